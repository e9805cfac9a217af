/*
 * Draws the debug console and two diagnostic views over the game with Dear ImGui. Create starts
 * ImGui and its backends; the constructor then hooks the face's events and registers Draw with the
 * renderer, and the destructor undoes both before ImGui goes away. Events pass through
 * HandleEvent, whose result decides whether the game sees them too, while Draw builds and renders
 * one ImGui frame from the current state. Whether the console is open, its commands, its panel and
 * its log live in the DebugConsole singleton, so the windows here are rebuilt from it on each
 * drawn frame.
 */
#include "platform/backends/sdl/console_overlay.h"

#include "platform/backends/sdl/sdl_face.h"
#include "platform/console/debug_console.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <LinearMath/btIDebugDraw.h>

#include <map>
#include <string>
#include <vector>

namespace fw::engine {

namespace {

// A three-finger tap opens the console when the fingers lift this soon after the first touched.
constexpr unsigned kTapMs = 600;
// Physics shapes further than this from the camera are not drawn (metres).
constexpr float kShapeDistance = 80.0f;

// Bullet's shape drawing, projected through the main camera onto the overlay's background.
class ScreenLineDrawer final : public btIDebugDraw {
public:
    ScreenLineDrawer(const render::Camera& camera, ImDrawList& list, float screenHeight)
        : camera_(camera), list_(list), height_(screenHeight) {}

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        // Both ends are projected, with the depth in z. A line with either end behind or almost at
        // the camera is dropped whole, because a point behind it would project to a wrong place on
        // the screen.
        const Vector3 a = camera_.WorldToScreenPoint({from.x(), from.y(), from.z()});
        const Vector3 b = camera_.WorldToScreenPoint({to.x(), to.y(), to.z()});
        if (a.z <= 0.05f || b.z <= 0.05f) return;  // behind the camera
        // The engine counts pixels from the bottom, ImGui from the top.
        list_.AddLine({a.x, height_ - a.y}, {b.x, height_ - b.y},
                      ImGui::ColorConvertFloat4ToU32({color.x(), color.y(), color.z(), 0.9f}));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char* text) override { Log::Warning("[Physics] {}", text); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    const render::Camera& camera_;
    ImDrawList& list_;
    float height_;
    int mode_ = DBG_DrawWireframe;
};

// The fields of a command as widgets of their types, editing the command's own variables.
void FieldWidgets(console::ConsoleCommand& command) {
    // The value getters return pointers into the field, and ImGui writes through them, so an edit
    // takes effect at once and nothing has to be copied back.
    for (console::ConsoleField& f : command.Fields()) {
        ImGui::PushID(f.Name().c_str());
        switch (f.GetKind()) {
            case console::ConsoleField::Kind::Bool:
                ImGui::Checkbox(f.Name().c_str(), f.BoolValue());
                break;
            case console::ConsoleField::Kind::Int:
                ImGui::InputInt(f.Name().c_str(), f.IntValue());
                break;
            case console::ConsoleField::Kind::Float:
                ImGui::InputFloat(f.Name().c_str(), f.FloatValue(), 0.1f, 1.0f, "%.2f");
                break;
            case console::ConsoleField::Kind::Text:
                ImGui::InputText(f.Name().c_str(), f.TextValue());
                break;
            case console::ConsoleField::Kind::Choice: {
                int* v = f.IntValue();
                const auto& names = f.ChoiceNames();
                // An index outside the names shows as "?" and is left alone until the user picks
                // an entry.
                const char* shown =
                    *v >= 0 && *v < static_cast<int>(names.size()) ? names[*v].c_str() : "?";
                if (ImGui::BeginCombo(f.Name().c_str(), shown)) {
                    for (int i = 0; i < static_cast<int>(names.size()); ++i)
                        if (ImGui::Selectable(names[i].c_str(), i == *v)) *v = i;
                    ImGui::EndCombo();
                }
                break;
            }
        }
        ImGui::PopID();
    }
}

}  // namespace

// The window's GL context must be current on the calling thread, as the ImGui backends attach to
// it.
std::unique_ptr<ConsoleOverlay> ConsoleOverlay::Create(SdlFace& face) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // the layout is fixed; nothing to store
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(face.window(), SDL_GL_GetCurrentContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("[DebugConsole] the console cannot draw in this window; it stays closed");
        ImGui::DestroyContext();
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<ConsoleOverlay>(new ConsoleOverlay(face));
}

ConsoleOverlay::ConsoleOverlay(SdlFace& face) : face_(face) {
    // The filter captures this, so the overlay must stay at one address and the destructor has to
    // clear it.
    face_.SetEventFilter([this](const SDL_Event& e) { return HandleEvent(e); });
    // Above the widgets: the console covers the game's screens.
    overlayId_ = render::Renderer::Get().AddOverlay([this] { Draw(); }, 100);
    // As panel fields the two flags appear in DrawPanel beside the other switches; Draw tests the
    // flags themselves.
    auto& panel = console::DebugConsole::Get().Panel();
    panel.Add(console::ConsoleField::Bool("FrameStatistics", showFrameStatistics));
    panel.Add(console::ConsoleField::Bool("PhysicsShapes", showPhysicsShapes));
}

ConsoleOverlay::~ConsoleOverlay() {
    // The hooks go first, since both call into this object and into ImGui. The renderer is looked
    // up with Find because it may be gone by now. The backends shut down before the context that
    // holds their state is destroyed.
    face_.SetEventFilter({});
    if (auto* renderer = render::Renderer::Find()) renderer->RemoveOverlay(overlayId_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ConsoleOverlay::HandleEvent(const SDL_Event& e) {
    auto& console = console::DebugConsole::Get();
    // Key repeat is ignored, or holding F1 would flip the console open and shut. The press is
    // consumed before ImGui or the game can see it.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
        console.Toggle();
        return true;
    }
    if (e.type == SDL_FINGERDOWN) {
        // The first finger starts a new gesture and its clock.
        if (fingersDown_ == 0) {
            firstTouchMs_ = e.tfinger.timestamp;
            threeFingers_ = false;
        }
        // The flag stays set while fingers lift one after another, so the test at the last lift
        // still knows that three were down together.
        if (++fingersDown_ >= 3) threeFingers_ = true;
    } else if (e.type == SDL_FINGERUP && fingersDown_ > 0) {
        // With the first touch at 1000 ms, a last lift at 1400 toggles the console and one at 1700
        // does not. The unsigned subtraction stays right when the millisecond counter wraps. The
        // check on fingersDown_ above ignores a lift whose touch was never seen here.
        if (--fingersDown_ == 0 && threeFingers_ && e.tfinger.timestamp - firstTouchMs_ <= kTapMs)
            console.Toggle();
    }
    // ImGui also gets the events that arrive while the console is closed, but then none of them is
    // kept from the game.
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!console.IsOpen()) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            // ImGui works this flag out when it starts a frame, so the answer reflects the windows
            // as last drawn. Finger events take the default branch and always reach the game.
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void ConsoleOverlay::Draw() {
    const bool open = console::DebugConsole::Get().IsOpen();
    // With nothing to show no ImGui frame is started, so the overlay costs almost nothing.
    if (!open && !showFrameStatistics && !showPhysicsShapes) return;
    // The order is fixed: the backends supply the display size, time and input that
    // ImGui::NewFrame uses, and the draw data is valid only after Render.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (showPhysicsShapes) DrawPhysicsShapes();
    if (showFrameStatistics) DrawFrameStatistics();
    if (open) DrawConsole();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ConsoleOverlay::DrawConsole() {
    const ImGuiIO& io = ImGui::GetIO();
    // Placed only the first time, so the user can move and resize the window afterwards. A
    // 1280x720 display gives 1264x504.
    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Once);
    ImGui::SetNextWindowSize({io.DisplaySize.x - 16, io.DisplaySize.y * 0.7f}, ImGuiCond_Once);
    ImGui::SetNextWindowBgAlpha(0.9f);
    bool open = true;
    if (ImGui::Begin("Debug console (F1)", &open)) {
        if (ImGui::BeginTabBar("tabs")) {
            if (ImGui::BeginTabItem("Commands")) {
                DrawCommands();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Panel")) {
                DrawPanel();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Log")) {
                DrawLog();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    // End is due even when Begin returned false for a collapsed window; the tab calls above are
    // closed only when they returned true.
    ImGui::End();
    // Begin clears the flag when the window's close button is clicked.
    if (!open) console::DebugConsole::Get().SetOpen(false);
}

void ConsoleOverlay::DrawCommands() {
    auto& console = console::DebugConsole::Get();
    // The command last run from the command line shows its fields when the console opens.
    const std::string& last = console.LastRunPath();
    // Each folder of the paths once, opened as a tree node; the commands below their folder.
    std::vector<std::string> openFolders;
    // Runs parallel to openFolders: whether each folder's node is expanded, and so whether it owes
    // a TreePop.
    std::vector<bool> shown;
    for (console::ConsoleCommand* command : console.Commands()) {
        const std::string& path = command->Path();
        std::vector<std::string> parts;
        // Splits the path at its slashes; the last part is the command's own name. For that part
        // npos minus start is a huge count, which substr cuts to the end of the string.
        for (std::size_t start = 0;;) {
            std::size_t slash = path.find('/', start);
            parts.push_back(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // Close the folders this path leaves, then open the ones it enters.
        std::size_t common = 0;
        // After "game/shop/open", the path "game/map/go" shares one folder: shop is closed and map
        // opened. Only the previous command's folders are compared, so a folder appears once as
        // long as its commands are adjacent in the list.
        while (common < openFolders.size() && common + 1 < parts.size() &&
               openFolders[common] == parts[common])
            ++common;
        while (openFolders.size() > common) {
            if (shown.back()) ImGui::TreePop();
            openFolders.pop_back();
            shown.pop_back();
        }
        bool visible = shown.empty() || shown.back();
        // Below a collapsed folder no nodes are submitted, but the entries are still pushed as not
        // shown, so both vectors stay the same length.
        for (std::size_t i = common; i + 1 < parts.size(); ++i) {
            if (visible)
                visible = ImGui::TreeNodeEx(parts[i].c_str(), ImGuiTreeNodeFlags_DefaultOpen);
            openFolders.push_back(parts[i]);
            shown.push_back(visible);
        }
        if (!visible) continue;
        // The full path as ID keeps commands with the same last name, and their Run buttons,
        // apart.
        ImGui::PushID(path.c_str());
        // Once only, so the user can fold the command up again.
        if (path == last) ImGui::SetNextItemOpen(true, ImGuiCond_Once);
        if (ImGui::TreeNode(parts.back().c_str())) {
            // The fields come before the buttons, so a run uses the values as edited up to this
            // frame.
            FieldWidgets(*command);
            if (ImGui::Button("Run")) command->Execute();
            for (const auto& action : command->Actions()) {
                ImGui::SameLine();
                if (ImGui::Button(action.name.c_str())) action.run();
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    // The last command's folders are still open and must be popped to balance ImGui's tree stack.
    while (!shown.empty()) {
        if (shown.back()) ImGui::TreePop();
        shown.pop_back();
    }
}

void ConsoleOverlay::DrawPanel() {
    auto& switches = console::DebugConsole::Get().Panel().Switches();
    ImGui::TextUnformatted("Stored for the next start.");
    for (std::size_t i = 0; i < switches.size(); ++i) {
        console::ConsoleField& f = switches[i].field;
        ImGui::PushID(static_cast<int>(i));
        bool changed = false;
        // Only Bool and Choice switches have a widget here; another kind would draw nothing.
        if (f.GetKind() == console::ConsoleField::Kind::Bool) {
            changed = ImGui::Checkbox(f.Name().c_str(), f.BoolValue());
        } else if (f.GetKind() == console::ConsoleField::Kind::Choice) {
            int* v = f.IntValue();
            const auto& names = f.ChoiceNames();
            for (int c = 0; c < static_cast<int>(names.size()); ++c) {
                if (c > 0) ImGui::SameLine();
                // RadioButton stores c in *v when clicked. The |= keeps an earlier click and still
                // draws each remaining button, which a short-circuit || would not.
                changed |= ImGui::RadioButton(names[c].c_str(), v, c);
            }
            ImGui::SameLine();
            ImGui::TextUnformatted(f.Name().c_str());
        }
        // Reported by index and only on an edit, not on each frame.
        if (changed) console::DebugConsole::Get().Panel().Changed(i);
        ImGui::PopID();
    }
}

void ConsoleOverlay::DrawLog() {
    // The line is passed as an argument to "%s", so a percent sign in a log message is not read as
    // a format.
    for (const std::string& line : console::DebugConsole::Get().RecentLog())
        ImGui::TextWrapped("%s", line.c_str());
    // Follows new lines only while the view is already at the bottom; after scrolling up, the
    // user's place is kept.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
}

void ConsoleOverlay::DrawFrameStatistics() {
    const render::FrameStats& stats = render::Renderer::Get().stats();
    const ImGuiIO& io = ImGui::GetIO();
    // Top right: the bottom belongs to the banner advert, drawn over everything.
    ImGui::SetNextWindowPos({io.DisplaySize.x - 8, 8}, ImGuiCond_Always, {1, 0});
    ImGui::SetNextWindowBgAlpha(0.6f);
    // The position above is that of the window's top right corner, through the pivot {1, 0}.
    // NoInputs lets the pointer through, so this window does not take clicks from the game.
    ImGui::Begin("Frame statistics", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing);
    // ImGui's own average over recent frames, so the two numbers always agree: 60 frames/s goes
    // with 16.67 ms.
    ImGui::Text("%.1f frames/s  %.2f ms", io.Framerate, 1000.0f / io.Framerate);
    ImGui::Text("draw calls %d  triangles %lld", stats.drawCalls,
                static_cast<long long>(stats.triangles));
    ImGui::End();
}

void ConsoleOverlay::DrawPhysicsShapes() {
    const render::Camera* camera = render::Camera::main();
    auto* world = Application::Current().FindModule<physics::PhysicsWorld>();
    // Without a main camera or a physics world there is nothing to project or draw.
    if (!camera || !world) return;
    btDiscreteDynamicsWorld& bullet = world->bulletWorld();
    ScreenLineDrawer drawer(
        *camera, *ImGui::GetBackgroundDrawList(),
        ImGui::GetIO().DisplaySize.y * ImGui::GetIO().DisplayFramebufferScale.y);
    const Vector3 eye = camera->transform()->position();
    // The drawer lives on this stack frame, so Bullet must let go of it before the function
    // returns.
    bullet.setDebugDrawer(&drawer);
    const btCollisionObjectArray& objects = bullet.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const btCollisionShape* shape = o->getCollisionShape();
        // The terrain's height field is the ground the player sees anyway, and millions of lines.
        if (!shape || shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) continue;
        // The distance is measured to the object's origin, not to its nearest surface, so a large
        // shape centred beyond the limit is left out.
        const btVector3& p = o->getWorldTransform().getOrigin();
        if (glm::length(Vector3(p.x(), p.y(), p.z()) - eye) > kShapeDistance) continue;
        // Green for objects that push back on contact, orange for those that only detect overlap.
        const btVector3 color =
            o->hasContactResponse() ? btVector3(0.2f, 1.0f, 0.3f) : btVector3(1.0f, 0.8f, 0.2f);
        bullet.debugDrawObject(o->getWorldTransform(), shape, color);
    }
    bullet.setDebugDrawer(nullptr);
}

}  // namespace fw::engine
