#pragma once
// The debug console's window in the SDL face, drawn with Dear ImGui over the game: F1 (or a
// three-finger tap in the window) opens and closes it. It lists the registered commands as a
// tree by path, shows each command's fields as widgets of their type with a run button for the
// command and one per action, and holds the debug panel's switches and the last log lines. Two
// of the panel's switches are its own: frame statistics in a corner of the screen and the
// physics shapes drawn over the scene. While the pointer is over its window, or one of its text
// boxes has the keyboard, the game does not see those events.
#include <memory>

union SDL_Event;

namespace fw::engine {

class SdlFace;

class ConsoleOverlay {
public:
    // Starts ImGui on the face's window and GL context and hooks the face's events; null, with
    // an error line, when ImGui cannot draw there.
    static std::unique_ptr<ConsoleOverlay> Create(SdlFace& face);
    ~ConsoleOverlay();
    ConsoleOverlay(const ConsoleOverlay&) = delete;
    ConsoleOverlay& operator=(const ConsoleOverlay&) = delete;

    // Handles one event; true when it is the overlay's alone.
    bool HandleEvent(const SDL_Event& event);
    // Draws the overlay's windows (nothing when all are off); called as a renderer overlay.
    void Draw();

    // Panel switches the overlay draws itself (stored with the panel).
    bool showFrameStatistics = false;
    bool showPhysicsShapes = false;

private:
    explicit ConsoleOverlay(SdlFace& face);
    void DrawConsole();
    void DrawCommands();
    void DrawPanel();
    void DrawLog();
    void DrawFrameStatistics();
    void DrawPhysicsShapes();

    SdlFace& face_;
    int overlayId_ = 0;
    // The three-finger tap: fingers down now, and whether three were down at once since the
    // first one touched (with the time it did, in ms).
    int fingersDown_ = 0;
    bool threeFingers_ = false;
    unsigned firstTouchMs_ = 0;
};

}  // namespace fw::engine
