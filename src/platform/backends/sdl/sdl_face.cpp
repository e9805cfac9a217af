#include "platform/backends/sdl/sdl_face.h"

#include "platform/ui/text_input.h"
#include "platform/ui/ui_module.h"

#include "platform/backends/headless/headless_face.h"
#include "platform/log.h"
#include "platform/render/renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

// Sanitizer builds only. Mesa's software rasteriser (the offscreen driver of the tests) keeps about
// 1 MB per GL context that it never frees; LeakSanitizer reads this list at start-up.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}
#endif

namespace fw::engine {

namespace {

// SDL unloads the GL driver when video stops; LeakSanitizer then cannot name the driver's frames
// and the suppression above misses them. Sanitizer builds keep the driver loaded for good.
void KeepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos ||
                name.find("libLLVM") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

KeyCode KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        // The phone's back key arrives as AC_BACK; on the desktop Escape plays its part.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_m:
            return KeyCode::M;
        case SDLK_t:
            return KeyCode::T;
        default:
            return KeyCode::None;
    }
}

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

SDL_Window* OpenWindow(const SdlFace::Options& o, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(1, o.width), std::max(1, o.height), flags);
}

}  // namespace

std::unique_ptr<SdlFace> SdlFace::Create(const Options& options) {
    // Touch must not also arrive as mouse events on the desktop, nor the mouse as touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: SDL video could not start: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    for (int samples : {4, 0}) {
        window = OpenWindow(options, samples);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) break;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window || !context) {
        Log::Error("Window: no {} window could be opened ({}): {}",
                   options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                   SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no video driver",
                   SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlFace>(new SdlFace(options, window, context));
}

SdlFace::SdlFace(const Options& options, SDL_Window* window, void* context)
    : options_(options), window_(window), context_(context) {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    KeepGlDriverLoaded();
    vsyncActive_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options_.vsync) SDL_GL_SetSwapInterval(0);
    glVersion_ = GlString(GL_VERSION);
    glRenderer_ = GlString(GL_RENDERER);
    RefreshDrawableSize();
    Log::Info("Window: {} x {} pixels, OpenGL {} on {} ({} driver)", drawableWidth_,
              drawableHeight_, glVersion_, glRenderer_, SDL_GetCurrentVideoDriver());
}

SdlFace::~SdlFace() {
    for (void* fence : framesInFlight_) glDeleteSync(static_cast<GLsync>(fence));
    framesInFlight_.clear();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlFace::RefreshDrawableSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = std::max(1, windowWidth_);
        drawableHeight_ = std::max(1, windowHeight_);
    }
}

Vector2 SdlFace::WindowToPixels(int x, int y) const {
    // SDL counts window coordinates from the top left; the engine's pixels start at the bottom.
    float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
    float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(drawableHeight_) - (static_cast<float>(y) + 0.5f) * sy};
}

Vector2 SdlFace::TouchToPixels(float nx, float ny) const {
    return {nx * static_cast<float>(drawableWidth_),
            (1.0f - ny) * static_cast<float>(drawableHeight_)};
}

void SdlFace::PollEvents(std::vector<InputEvent>& out) {
    // Typed text only flows while a text field has the focus (on the phone: the keyboard shows).
    auto* ui = ui::UIModule::TryGet();
    const bool typing = ui && ui->Focused();
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (eventFilter_ && eventFilter_(e)) continue;
        Translate(e, out);
    }
}

namespace {
// Editing keys for the focused text field; nothing for other keys.
std::optional<ui::EditKey> EditKeyFromSdl(const SDL_KeyboardEvent& k) {
    const bool ctrl = (k.keysym.mod & KMOD_CTRL) != 0;
    switch (k.keysym.sym) {
        case SDLK_BACKSPACE:
            return ui::EditKey::Backspace;
        case SDLK_DELETE:
            return ui::EditKey::Delete;
        case SDLK_LEFT:
            return ui::EditKey::Left;
        case SDLK_RIGHT:
            return ui::EditKey::Right;
        case SDLK_HOME:
            return ui::EditKey::Home;
        case SDLK_END:
            return ui::EditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ui::EditKey::Submit;
        case SDLK_v:
            return ctrl ? std::optional(ui::EditKey::Paste) : std::nullopt;
        case SDLK_c:
            return ctrl ? std::optional(ui::EditKey::Copy) : std::nullopt;
        default:
            return std::nullopt;
    }
}
}  // namespace

void SdlFace::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            out.push_back({T::Quit});
            break;
        case SDL_TEXTINPUT:
            if (auto* ui = ui::UIModule::TryGet(); ui && ui->Focused()) ui->SubmitText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.type == SDL_KEYDOWN) {
                auto* ui = ui::UIModule::TryGet();
                if (auto edit = EditKeyFromSdl(e.key); edit && ui && ui->Focused()) {
                    ui->SubmitKey(*edit);  // repeats too: holding backspace keeps deleting
                    break;
                }
            }
            if (e.key.repeat) break;
            KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            out.push_back({e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, {}, k});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come through the finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                           WindowToPixels(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back({T::PointerMove, WindowToPixels(e.motion.x, e.motion.y)});
            break;
        case SDL_FINGERDOWN:
            // The first finger down is the primary pointer until it lifts; others are ignored
            // (the game plays with one finger).
            if (primaryFinger_ != -1) break;
            primaryFinger_ = static_cast<std::int64_t>(e.tfinger.fingerId);
            out.push_back({T::PointerDown, TouchToPixels(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            if (static_cast<std::int64_t>(e.tfinger.fingerId) != primaryFinger_) break;
            out.push_back({T::PointerMove, TouchToPixels(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERUP:
            if (static_cast<std::int64_t>(e.tfinger.fingerId) != primaryFinger_) break;
            primaryFinger_ = -1;
            out.push_back({T::PointerUp, TouchToPixels(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                RefreshDrawableSize();
                InputEvent r{T::Resize};
                r.width = drawableWidth_;
                r.height = drawableHeight_;
                out.push_back(r);
            }
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back({T::FocusLost});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    out.push_back({T::FocusGained});
                    break;
                default:
                    break;
            }
            break;
        // A phone's own life cycle: another app in front, the screen off, and back.
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back({T::FocusLost});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back({T::FocusGained});
            break;
        default:
            break;
    }
}

double SdlFace::NextFrameTime(int targetFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (options_.fixedFrameTime > 0.0) return options_.fixedFrameTime;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (firstFrame_) {
        firstFrame_ = false;
        lastFrameCounter_ = now;
        return targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
    }
    // A swap that waits for a display refreshing no faster than the target paces by itself;
    // waiting here as well would miss every other refresh.
    SDL_DisplayMode mode{};
    bool displayPaces = vsyncActive_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 &&
                        mode.refresh_rate > 0 && mode.refresh_rate <= targetFrameRate;
    if (targetFrameRate > 0 && !displayPaces) {
        // Sleep most of what is left of the frame and spin the last millisecond, so frames keep
        // their pace even where the swap does not wait for the display.
        const double period = 1.0 / targetFrameRate;
        for (;;) {
            now = SDL_GetPerformanceCounter();
            double left = period - static_cast<double>(now - lastFrameCounter_) / frequency;
            if (left <= 0.0) break;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    double elapsed = static_cast<double>(now - lastFrameCounter_) / frequency;
    lastFrameCounter_ = now;
    return elapsed;
}

void SdlFace::Present() {
    // Screenshots are read here, after every module and overlay has drawn, before the swap
    // leaves the back buffer undefined.
    if (auto* renderer = render::Renderer::Find()) renderer->BeforePresent();
    SDL_GL_SwapWindow(window_);
    // Nothing else bounds the frames a driver queues (a software one queues hundreds, each
    // holding its commands and buffers): like a phone's driver, at most two frames are in
    // flight, and the CPU waits for the oldest before it runs further ahead.
    if (!context_) return;
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))
        framesInFlight_.push_back(fence);
    while (framesInFlight_.size() > kFramesInFlight) {
        auto oldest = static_cast<GLsync>(framesInFlight_.front());
        framesInFlight_.pop_front();
        constexpr GLuint64 kSecond = 1'000'000'000;
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        glDeleteSync(oldest);
    }
}

ScreenInfo SdlFace::screen() const {
    ScreenInfo s;
    s.width = drawableWidth_;
    s.height = drawableHeight_;
    float ddpi = 0.0f;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    float pixelRatio = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        s.dpi = ddpi * pixelRatio;
    else
        s.dpi = options_.fallbackDpi * pixelRatio;
    // A desktop window has no notch or rounded corners: only simulated insets make part of it
    // unsafe.
    const SafeAreaInsets& in = options_.safeAreaInsets;
    s.insets = {in.left * pixelRatio, in.top * pixelRatio, in.right * pixelRatio,
                in.bottom * pixelRatio};
    s.safeArea = SafeAreaOf(s.width, s.height, s.insets);
    return s;
}

std::string SdlFace::systemLanguage() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result = "Unknown";
    if (locales) {
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string tag = l->language;
            if (l->country) tag += std::string("_") + l->country;
            std::string name = LanguageNameFromLocale(tag);
            if (name != "Unknown") {
                result = name;
                break;
            }
        }
        SDL_free(locales);
    }
    return result;
}

}  // namespace fw::engine
