#pragma once
#include "platform/input.h"

#include <string>
#include <vector>

namespace fw {

namespace engine {
class SceneManager;
}  // namespace engine

// What the command line asked for.
struct ProgramOptions {
    bool headless = false;
    int frameRate = 60;  // --frame-rate: simulated frames per second of a headless run
    bool gles = false;
    int frames = 0;  // 0: until the window closes
    int seed = 0;
    bool seedSet = false;
    std::string dataDir;
    bool dumpPrefs = false;
    bool uiGallery = false;
    bool autostart = false;
    float startDelay = 0.0f;  // seconds at the start before an autostarted ride
    std::string language;     // --language: instead of the system language
    std::string screenshot;   // write frame `frames` (or the first) as a PNG, then exit
    bool autoplay = false;    // the autopilot rides
    float autoplaySkill = 1.0f;
    int level = 0;           // --level: the level to ride (0: the stored progress decides)
    std::string recordPath;  // --record-path: write the finished ride as a path file
    std::string window;      // --window WxH: window size in screen coordinates
    std::string safeArea;    // --safe-area TOP,BOTTOM[,LEFT,RIGHT] or "phone"
    std::string bicycle;     // --bicycle: the CycleId name to ride
    std::vector<std::string> upgrades;  // --upgrade: KIND=N, bought before the ride
    std::string channel;        // --channel: the store channel instead of the configured one
    std::string ads = "watch";  // --ads watch|close|none|mixed
    std::string show;           // --show: a live-operations screen to open at the start
    std::string screen;         // --screen: a bonus or store screen to open at the start
    std::string exchangeCode;   // --exchange-code: typed into the shop's code field
    bool exchangeCodeSet = false;
    bool analyticsReport = false;      // --analytics-report: print the funnel and exit
    bool stats = false;                // --stats: frame statistics in the run summary
    int races = -1;                    // --races N with --autoplay: N races through the screens
    std::string sound;                 // --sound on|off: the settings panel's sound switch
    std::string vibration;             // --vibration on|off: its vibration switch
    std::vector<std::string> console;  // --console: debug command lines, run in order
    bool debugTools = false;           // --debug-tools: the console in a release build
    bool openConsole = false;          // --open-console: the console's window open at the start
};

// Registers the game's scenes (start chain, tracks with the player's rig and the rivals, widget
// gallery), as
// the program does before it loads the start scene; tests and benchmarks boot the game with it.
void RegisterGameScenes(engine::SceneManager& scenes);

// Reads "WIDTHxHEIGHT" (64 to 8192 each); false leaves width and height as they were.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Reads "TOP,BOTTOM" or "TOP,BOTTOM,LEFT,RIGHT" (0 to 2048 each, screen coordinates) or "phone"
// (the notch and home indicator of a 414 x 896 phone: 44 at the top, 34 at the bottom); false
// leaves insets as they were.
bool ParseSafeArea(const std::string& text, engine::SafeAreaInsets& insets);

// Parses the command line and runs the game; returns the process exit status.
int RunProgram(int argc, char** argv);

// The data directory of the current user: $XDG_DATA_HOME/freewheel or ~/.local/share/freewheel,
// the same place SDL's preference path names on Linux.
std::string DefaultDataDirectory();

}  // namespace fw
