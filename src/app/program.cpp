/*
 * Turns a command line into one run of the game and a summary of it. The options are parsed and
 * checked first, and requests that just print stored data are answered before a window or an
 * application exists. Then a headless or SDL face is built and moved into the Application, the
 * scenes are registered and the first one is loaded. The options add helper objects that outlive
 * scene changes and do their work during app.Run. After the loop the helpers that are still alive
 * supply their parts of the summary and, for a recording, the exit status.
 */
#include "app/program.h"

#include "app/advert_presser.h"
#include "app/autopilot.h"
#include "app/autostart.h"
#include "app/bicycle_setup.h"
#include "app/frame_statistics.h"
#include "app/liveops_showcase.h"
#include "app/lobby_presser.h"
#include "app/path_recording.h"
#include "app/race_loop.h"
#include "app/results_showcase.h"
#include "app/ride_report.h"
#include "app/safe_area_preview.h"
#include "app/screen_showcase.h"
#include "app/settings_switches.h"
#include "contracts/shell/i_level_controller.h"
#include "shell/profile/user_config.h"

#include "content/feedback/track_sound.h"
#include "content/finish/finish_area.h"
#include "content/player_rig/player_rig.h"
#include "content/rivals/rival_field.h"
#include "content/showcase_scene.h"
#include "content/startup_scenes.h"
#include "content/track/track_scene_builder.h"
#include "content/ui_gallery.h"
#include "debug/debug_tools.h"
#include "platform/application.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/headless_audio.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/backends/sdl/clipboard.h"
#include "platform/backends/sdl/console_overlay.h"
#include "platform/backends/sdl/gl_ui_renderer.h"
#include "platform/backends/sdl/mixer_audio.h"
#include "platform/backends/sdl/pad_rumble.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/console/debug_console.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platform/review/review_service.h"
#include "platform/scene.h"
#include "platform/sdk/analytics_funnel.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/ui_module.h"
#include "shell/bootstrap/game.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fw {

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/freewheel; without it
// HOME=/home/me gives /home/me/.local/share/freewheel; with neither the folder is relative to the
// working directory.
std::string DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "freewheel").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local/share/freewheel").string();
    return "freewheel-data";
}

namespace {

// Shared by the dump and the game run, so both work on the same database for a given data folder.
std::string PrefsPath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "prefs.db").string();
}

int DumpPrefs(const std::string& dataDir) {
    if (!std::filesystem::exists(PrefsPath(dataDir))) return 0;  // nothing stored yet
    engine::SqlitePreferenceStore store(PrefsPath(dataDir));
    for (auto& [key, value] : store.Entries()) {
        std::string text = std::visit(
            [](auto& v) {
                // The branch must be chosen at compile time: for a number, return v would give the
                // lambda a second return type beside the string from fmt. This way each
                // alternative yields std::string, as std::visit requires.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    return v;
                else
                    return fmt::format("{}", v);
            },
            value);
        std::cout << key << '\t' << engine::PrefTypeName(value) << '\t' << text << '\n';
    }
    return 0;
}

// The player's funnel from the analytics log of the data folder.
int PrintAnalyticsReport(const std::string& dataDir) {
    const auto path = std::filesystem::path(dataDir) / sdk::AnalyticsLog::kFileName;
    std::ifstream in(path);
    // A missing log is an error with status 1, unlike missing preferences, which DumpPrefs treats
    // as an empty list with status 0.
    if (!in) {
        std::cerr << "freewheel: no analytics log at " << path.string() << "\n";
        return 1;
    }
    sdk::AnalyticsFunnel funnel;
    funnel.Read(in);
    std::cout << path.string() << ":\n" << funnel.Format();
    return 0;
}

}  // namespace

// Exactly three conversions must succeed. The fourth, rest, is there to catch trailing text:
// "414x896" converts three and passes, "414x896p" converts four and is refused, "414x" stops at
// two. On failure width and height keep their values, so a caller's defaults survive.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return false;
    // Both bounds are inclusive: 64 and 8192 are still accepted.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

// Reads the insets in the order top, bottom, left, right, while the struct is filled as left, top,
// right, bottom. insets is assigned on success alone. The option's check calls this with a
// throw-away value, and RunProgram calls it again for the real one.
bool ParseSafeArea(const std::string& text, engine::SafeAreaInsets& insets) {
    if (text == "phone") {
        insets = {0.0f, 44.0f, 0.0f, 34.0f};
        return true;
    }
    // Whole numbers between commas, nothing else.
    std::vector<int> v;
    std::size_t start = 0;
    // The comparison includes the end of the text so that an empty last piece is still looked at:
    // for "44," start becomes 3, equal to the size, and the empty piece is refused. An empty text
    // fails the same way. With "44,34" start ends at 6, past the size of 5, and the loop stops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int value = -1;
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars takes no leading blanks or plus sign, and end != last refuses a piece with
        // something after the number, such as "44px". The range is 0 to 2048, both included.
        if (first == last || error != std::errc() || end != last || value < 0 || value > 2048)
            return false;
        v.push_back(value);
        start = comma + 1;
    }
    // Two or four numbers are accepted, three are not. With two, the resize fills left and right
    // with zero. "44,34,10,20" becomes left 10, top 44, right 20, bottom 34.
    if (v.size() != 2 && v.size() != 4) return false;
    v.resize(4, 0);
    insets = {static_cast<float>(v[2]), static_cast<float>(v[0]), static_cast<float>(v[3]),
              static_cast<float>(v[1])};
    return true;
}

namespace {

// What was heard and felt: the clips the sound device started and the haptic patterns played.
std::string FeedbackSummary() {
    // Each part is added only if its module is there, so the text may be empty. The clip count
    // also needs the headless sound device, which a run with the mixer does not offer here. Each
    // part begins with a comma because RunProgram appends it to a line already begun.
    std::string out;
    if (auto* m = audio::AudioModule::Existing(); m && m->headless())
        out += fmt::format(", {} clips started", m->headless()->PlayCount());
    if (auto* h = haptics::Haptics::Existing()) {
        using haptics::HapticKind;
        out += fmt::format(", {} haptic events (success {}, light {}, heavy {}, phone {})",
                           h->events().size(), h->Count(HapticKind::Success),
                           h->Count(HapticKind::LightImpact), h->Count(HapticKind::HeavyImpact),
                           h->Count(HapticKind::PhoneShock));
    }
    return out;
}

}  // namespace

// Has to run before the first LoadScene, since scenes are loaded by the index or name under which
// they are registered here.
void RegisterGameScenes(engine::SceneManager& scenes) {
    // The start scene (index 0) opens the chain: "FakeLobby", then the main scene (index 1),
    // which loads the tracks by name.
    content::RegisterStartupScenes(scenes.registry());
    content::RegisterTrackScenes(scenes.registry());
    content::RegisterPlayerRig();
    content::RegisterRivals();
    content::RegisterFinishArea();
    content::RegisterTrackSound();
    content::RegisterUiGalleryScene(scenes.registry());
}

// Exit status: 0 for a completed run or report, 1 when the window, the screenshot or the analytics
// log fails, 2 for options that are refused after parsing, 3 when a recording was asked for and no
// path was written. Errors found by the parser itself return the status that CLI11 gives them.
int RunProgram(int argc, char** argv) {
    ProgramOptions o;
    CLI::App cli{"Freewheel: a downhill bicycle race.", "freewheel"};
    cli.add_flag("--headless", o.headless, "Run without a window or sound, as fast as possible");
    // Read in the headless branch alone; a window run ignores it.
    cli.add_option("--frame-rate", o.frameRate,
                   "Headless: frames per second of the simulated clock (default 60). Every wait "
                   "of a headless run (adverts, screens, rides) already passes on this clock, "
                   "not in real time; a lower rate, as on a slow phone, runs fewer frames for "
                   "the same game time (the physics step stays 0.02 s), so long unattended runs "
                   "take less wall time")
        ->check(CLI::Range(10, 240));
    cli.add_option("--frames", o.frames, "Stop after this many frames (0: run until closed)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed,
                   "Seed of the game's random generator (every track load reseeds it with 777, "
                   "so the track and its field of rivals follow from the level alone)");
    cli.add_option("--data-dir", o.dataDir, "Folder of the stored preferences and logs");
    cli.add_flag("--dump-prefs", o.dumpPrefs,
                 "Print every stored preference (key, type, value) and exit");
    cli.add_option("--screenshot", o.screenshot,
                   "Write frame --frames (default 1) as a PNG file, then exit");
    cli.add_flag("--ui-gallery", o.uiGallery, "Open the widget gallery instead of the game");
    cli.add_flag("--autostart", o.autostart,
                 "For tests and benchmarks: start the ride as soon as the first track is ready, "
                 "without the lobby (a player starts from the lobby's play button)");
    cli.add_option("--start-delay", o.startDelay,
                   "With --autostart: seconds the rider waits at the start, the camera circling "
                   "round, before the ride starts (default 0)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", o.autoplay,
                 "The autopilot rides, with the same finger gestures a player makes; it starts "
                 "from the lobby, pressing its buttons as a player does (sometimes an upgrade it "
                 "can afford, the carousel arrows, then play), or at once with --autostart. A "
                 "headless run with --frames 0 ends 2 s after the finish or the crash (or after "
                 "10 minutes without either)");
    cli.add_option("--autoplay-skill", o.autoplaySkill,
                   "How precisely the autopilot rides, 0 to 1 (default 1); below 1 it strays "
                   "from the racing line, reacts late and overshoots; 0 ignores the line and "
                   "rides straight into the trees ahead (a sure crash)")
        ->check(CLI::Range(0.0f, 1.0f));
    // The number is written to the preferences in the data folder, so it outlasts this run: after
    // --level 5 the stored finished level is 4, and a later run without the option carries on from
    // what is stored.
    cli.add_option("--level", o.level,
                   "Ride level N: stores N-1 as the finished level (the stored preference "
                   "finishedLevelId) before the start, so the game loads level N")
        ->check(CLI::PositiveNumber);
    cli.add_option("--language", o.language,
                   "Interface language by the platform's name (\"Russian\", "
                   "\"Chinese (Traditional)\", ...) instead of the system language");
    cli.add_option("--record-path", o.recordPath,
                   "Record the ride (alone, without rivals) and write it at the finish as a path "
                   "file the rivals ride (a crash writes nothing)");
    cli.add_flag("--gles", o.gles,
                 "Render through an OpenGL ES 3.0 context, as on a phone, instead of desktop "
                 "OpenGL 3.3 core");
    // The check parses into local variables just to refuse bad text while the command line is
    // read. The text itself is kept and parsed again when the window options are filled.
    cli.add_option("--window", o.window,
                   "Window size WIDTHxHEIGHT in screen coordinates (default 414x896, half the "
                   "828x1792 phone the screens are laid out for)")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            return ParseWindowSize(text, w, h) ? std::string() : "expected WIDTHxHEIGHT";
        });
    cli.add_option("--safe-area", o.safeArea,
                   "Simulate a phone's safe-area insets (the notch or cut-out at the top, the "
                   "home indicator at the bottom) as TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in screen "
                   "coordinates like --window, or \"phone\" (44 at the top, 34 at the bottom, as "
                   "on a 414x896 phone); the screens keep within what is left, and a window "
                   "draws what the insets cover in black (headless: two pixels of the 828x1792 "
                   "screen a coordinate)")
        ->check([](const std::string& text) {
            engine::SafeAreaInsets insets;
            return ParseSafeArea(text, insets) ? std::string()
                                               : "expected TOP,BOTTOM[,LEFT,RIGHT] or phone";
        });
    cli.add_option("--bicycle", o.bicycle,
                   "Ride this bicycle (its CycleId name, e.g. MTB): selects it in the catalogue "
                   "before the ride; a locked bicycle starts no ride");
    // take_all keeps each value when the option is repeated, so speed and handling can be bought
    // in the same run. The form KIND=N is not checked here but by AddUpgrades after parsing.
    cli.add_option("--upgrade", o.upgrades,
                   "KIND=N (speed, handling or finish): buys N upgrades of the kind for the "
                   "ridden bicycle before the ride, paid as by rewarded adverts; they are stored")
        ->take_all();
    cli.add_option("--channel", o.channel,
                   "The store channel the publisher platform reports (vivo, oppo, huawei, sucai, "
                   "common, ...) instead of the one in assets/sdk.json");
    cli.add_option("--ads", o.ads,
                   "Adverts: watch (every advert watched to its end), close (closed as soon as "
                   "the close button shows; a rewarded video then earns nothing), none (no "
                   "fill) or mixed (the three mixed: one advert request in three, drawn, has no "
                   "fill, every other advert shown is closed early). Headless and autoplay runs "
                   "press the advert's buttons by themselves (default watch)")
        ->check(CLI::IsMember({"watch", "close", "none", "mixed"}));
    // One option serves two helpers: further down, ResultsShowcase is asked whether it knows the
    // name, and the other names go to LiveOpsShowcase. A new name has to be added to this list as
    // well, or the parser refuses it.
    cli.add_option("--show", o.show,
                   "Open a screen once the first track is ready: rewarded, interstitial, pause, "
                   "exit, rate or settings (the in-game settings panel); or, once the lobby has "
                   "opened, a result screen with a sample result: win, coins (the win screen "
                   "paying out), fail or progress")
        ->check(CLI::IsMember({"rewarded", "interstitial", "pause", "exit", "rate", "settings",
                               "win", "coins", "fail", "progress"}));
    cli.add_option("--screen", o.screen,
                   "Open a bonus or store screen once the first track is ready and the lobby has "
                   "opened: bonus-win, "
                   "bonus-fail, shop (at the first locked exchange bicycle, its code revealed) "
                   "or offer")
        ->check(CLI::IsMember({"bonus-win", "bonus-fail", "shop", "offer"}));
    // The option's pointer is kept because its count, not the text, tells later whether a code was
    // given.
    auto* code = cli.add_option("--exchange-code", o.exchangeCode,
                                "With --screen shop: type this text into the code field of the "
                                "first locked exchange bicycle and exchange it");
    cli.add_flag("--analytics-report", o.analyticsReport,
                 "Print the player's funnel (levels begun, finished and failed; adverts per "
                 "place) from analytics.jsonl in the data folder and exit");
    cli.add_flag("--stats", o.stats,
                 "Add the frame statistics to the run summary: draw calls and triangles of a "
                 "rendered frame and the frame time, each as the mean and the largest");
    cli.add_option("--races", o.races,
                   "With --autoplay: ride N races one after another through the result screens "
                   "(win or crash, the reward or the revive, the bonus-track progress, the next "
                   "track), the autopilot pressing their buttons and taking every branch in turn "
                   "(every fourth race and every other bonus track are ridden carelessly, to "
                   "crash); a line per race and a total at the end. 0: until stopped")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--sound", o.sound,
                   "Switch the sound on or off as the settings panel does (stored: later runs "
                   "keep it)")
        ->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--vibration", o.vibration,
                   "Switch the vibration on or off as the settings panel does (stored: later "
                   "runs keep it)")
        ->check(CLI::IsMember({"on", "off"}));
    // Without allow_extra_args(false) an option that fills a list would also take the words after
    // its first value. Here each --console takes one argument, so a command with several fields
    // must be quoted as a whole.
    cli.add_option("--console", o.console,
                   "Run a debug console command once the first track is ready and the lobby has "
                   "opened: \"PATH field=value "
                   "...\" (e.g. \"_Cheats/AddMoney MoneyAmount=5000\"), with \"@Action\" to run "
                   "one of the command's actions instead; repeatable, run in order")
        ->allow_extra_args(false);
    cli.add_flag("--debug-tools", o.debugTools,
                 "Enable the debug console (F1) and the debug panel in a release build "
                 "(development builds always have them)");
    cli.add_flag("--open-console", o.openConsole,
                 "Open the debug console's window at the start (screenshots of it)");
    try {
        // CLI11 also throws for --help. cli.exit prints the help or the error message and gives
        // the matching status, zero for help.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Both are taken from the number of times the option appeared, not from its value: any number
    // can be a wanted seed, and an empty exchange code given on purpose is still to be typed.
    o.seedSet = cli.count("--seed") > 0;
    o.exchangeCodeSet = code->count() > 0;
    BicycleRequest setup;
    if (!o.bicycle.empty()) {
        // The name is resolved before a window is opened, so a misspelt bicycle ends the run at
        // once instead of starting a ride on another one.
        setup.bicycle = kCycleIdNames.FromName(o.bicycle);
        if (!setup.bicycle) {
            std::cerr << "freewheel: --bicycle " << o.bicycle << " names no bicycle\n";
            return 2;
        }
    }
    // AddUpgrades reports a problem as text and success as an empty string. The requests add up in
    // setup, and the first bad one ends the program before any of them is applied.
    for (const std::string& u : o.upgrades)
        if (std::string error = setup.AddUpgrades(u); !error.empty()) {
            std::cerr << "freewheel: --upgrade " << u << ": " << error << "\n";
            return 2;
        }
    // Settled before the two reports below, which read from this folder too.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDirectory();

    if (o.dumpPrefs) return DumpPrefs(o.dataDir);
    if (o.analyticsReport) return PrintAnalyticsReport(o.dataDir);

    // Zero is a real value here, meaning races until stopped, so the loop is asked for by any
    // number from 0 up and the unset value must be negative.
    const bool raceLoop = o.races >= 0;
    if (raceLoop && !o.autoplay) {
        std::cerr << "freewheel: --races needs --autoplay\n";
        return 2;
    }
    const bool screenshot = !o.screenshot.empty();
    if (screenshot && o.headless) {
        std::cerr << "freewheel: --screenshot needs the window; leave out --headless\n";
        return 2;
    }
    // Zero frames would mean running until closed, with no frame number to capture. One frame is
    // the default that the option's help promises.
    if (screenshot && o.frames == 0) o.frames = 1;

    engine::Application::Options ao;
    if (o.headless) {
        // The order is the POSIX one for messages: LC_ALL, then LC_MESSAGES, then LANG, with an
        // empty value passed over. With LC_ALL empty, LC_MESSAGES unset and LANG=de_DE.UTF-8, the
        // last one decides the language.
        const char* locale = std::getenv("LC_ALL");
        if (!locale || !*locale) locale = std::getenv("LC_MESSAGES");
        if (!locale || !*locale) locale = std::getenv("LANG");
        engine::ScreenInfo screen;
        engine::SafeAreaInsets insets;
        // The insets are doubled from coordinates to pixels: "phone" gives 88 pixels at the top
        // and 68 at the bottom. The safe area is then computed from the doubled values, so it has
        // to come after them.
        if (!o.safeArea.empty() && ParseSafeArea(o.safeArea, insets)) {
            // The headless screen is the 828 x 1792 phone at two pixels per screen coordinate.
            screen.insets = {insets.left * 2.0f, insets.top * 2.0f, insets.right * 2.0f,
                             insets.bottom * 2.0f};
            screen.safeArea = engine::SafeAreaOf(screen.width, screen.height, screen.insets);
        }
        auto face = std::make_unique<engine::HeadlessFace>(
            screen, engine::LanguageNameFromLocale(locale ? locale : ""));
        // The simulated clock advances by this much each frame. At 10 frames per second that is
        // 0.1 s, which holds five physics steps of 0.02 s; at 60 it is about 0.0167 s, so some
        // frames have no physics step.
        face->SetFrameTime(1.0 / o.frameRate);
        ao.face = std::move(face);
        // Nothing is drawn or heard: only what the ride reads is kept.
        ao.keepPresentationData = false;
    } else {
        engine::SdlFace::Options fo;
        // The results can be ignored because the options' checks have already refused text that
        // does not parse. Without the options the defaults in fo stay.
        if (!o.window.empty()) ParseWindowSize(o.window, fo.width, fo.height);
        if (!o.safeArea.empty()) ParseSafeArea(o.safeArea, fo.safeAreaInsets);
        fo.gles = o.gles;
        if (screenshot) {
            // The same picture on every machine: fixed frame time, no waiting for the display.
            fo.fixedFrameTime = 1.0 / 60.0;
            fo.vsync = false;
        }
        auto face = engine::SdlFace::Create(fo);
        if (!face) {
            std::cerr << "freewheel: no window could be opened (see the log above); "
                         "--headless runs without one\n";
            return 1;
        }
        ao.face = std::move(face);
        // A screenshot run is a silent capture; a played one is heard.
        if (!screenshot) audio::UseMixerAudio();
        haptics::UsePadRumble();
    }
    // The face and this store are owned by ao and pass with it into the application, so from then
    // on the face is reached through app.face().
    ao.prefs = std::make_unique<engine::SqlitePreferenceStore>(PrefsPath(o.dataDir));
    ao.dataDirectory = o.dataDir;
    Game::SetSystemLanguageOverride(o.language);
    // An unknown or absent name falls back to Watch. The same mode goes to the publisher SDK here
    // and to AdvertPresser below, so what the adverts offer and how they are closed follow one
    // setting.
    const sdk::AdsMode adsMode = sdk::AdsModeFromName(o.ads).value_or(sdk::AdsMode::Watch);
    sdk::PublisherSdk::SetLaunchOptions({o.channel, adsMode});
    // ao is moved from here and must not be read again. The scene manager, the helper objects and
    // the overlays below need this application, and as a local declared before them it is also
    // destroyed after them.
    engine::Application app(std::move(ao));
    // The platform services exist before the first frame steps them.
    app.Module<sdk::PublisherSdk>();
    app.Module<review::ReviewService>();
    app.Module<haptics::Haptics>();
    if (o.seedSet) engine::Random::InitState(o.seed);
    // Stored like the game stores a finish, so the level flow itself picks the level.
    if (o.level > 0) engine::PlayerPrefs::SetInt(UserConfig::keyFinishedLevelId, o.level - 1);

    // A recorded ride is the player's own line: no rival may push it off.
    content::SetRivalsSuppressed(!o.recordPath.empty());
    // Registration comes before either LoadScene call below.
    RegisterGameScenes(app.sceneManager());
    if (o.uiGallery)
        app.sceneManager().LoadScene(content::kUiGalleryScene);
    else
        app.sceneManager().LoadScene(0);
    // A player starts from the lobby's play button; tests and benchmarks may start at once (the
    // race loop starts its own races).
    if (o.autostart && !raceLoop) {
        // The helpers below are built the same way: a GameObject of their own, marked
        // DontDestroyOnLoad, with the component's fields filled in before app.Run. Without the
        // mark the object would go with its scene when the game moves on from the start scene
        // towards a track.
        auto* starter = engine::GameObject::Create("Autostart");
        app.sceneManager().DontDestroyOnLoad(starter);
        starter->AddComponent<Autostart>()->startDelay = o.startDelay;
    }

    // Upgrades alone are enough to need the helper: without --bicycle they go to the bicycle being
    // ridden, and setup.bicycle stays empty.
    if (setup.bicycle || !o.upgrades.empty()) {
        auto* go = engine::GameObject::Create("BicycleSetup");
        app.sceneManager().DontDestroyOnLoad(go);
        go->AddComponent<BicycleSetup>()->request = setup;
    }

    if (!o.sound.empty() || !o.vibration.empty()) {
        auto* go = engine::GameObject::Create("SettingsSwitches");
        app.sceneManager().DontDestroyOnLoad(go);
        auto* switches = go->AddComponent<SettingsSwitches>();
        // Only a switch named on the command line is assigned. With --sound off alone, vibration
        // keeps the component's default.
        if (!o.sound.empty()) switches->sound = o.sound == "on";
        if (!o.vibration.empty()) switches->vibration = o.vibration == "on";
    }

    // Left out of headless runs, which draw nothing that could be blacked out; there the insets
    // already went into the screen description.
    if (!o.safeArea.empty() && !o.headless) {
        auto* preview = engine::GameObject::Create("SafeAreaPreview");
        app.sceneManager().DontDestroyOnLoad(preview);
        preview->AddComponent<SafeAreaPreview>();
    }

    auto* reporter = engine::GameObject::Create("RideReport");
    app.sceneManager().DontDestroyOnLoad(reporter);
    // Kept as a Ref and tested again after the run, because the object may have been destroyed
    // while the game was running.
    engine::Ref<RideReport> report(reporter->AddComponent<RideReport>());
    engine::Ref<FrameStatistics> frameStats;
    if (o.stats) {
        auto* counter = engine::GameObject::Create("FrameStatistics");
        app.sceneManager().DontDestroyOnLoad(counter);
        frameStats = counter->AddComponent<FrameStatistics>();
    }
    // Stays empty without --record-path, and that is how the end of the run knows whether a
    // missing path matters for the exit status.
    engine::Ref<PathRecording> recording;
    if (!o.recordPath.empty()) {
        auto* recorder = engine::GameObject::Create("PathRecording");
        app.sceneManager().DontDestroyOnLoad(recorder);
        recording = recorder->AddComponent<PathRecording>();
        recording->file = o.recordPath;
    }
    // Nobody sits at a headless or autopiloted run to close its adverts.
    if (o.headless || o.autoplay) {
        auto* presser = engine::GameObject::Create("AdvertPresser");
        app.sceneManager().DontDestroyOnLoad(presser);
        presser->AddComponent<AdvertPresser>()->mode = adsMode;
    }
    // The result screens are looked up first. A name that is not empty and not known there goes to
    // LiveOpsShowcase, so at most one of the two helpers is created.
    if (ResultsShowcase::IsKnown(o.show)) {
        auto* showcase = engine::GameObject::Create("ResultsShowcase");
        app.sceneManager().DontDestroyOnLoad(showcase);
        showcase->AddComponent<ResultsShowcase>()->what = o.show;
    } else if (!o.show.empty()) {
        auto* showcase = engine::GameObject::Create("LiveOpsShowcase");
        app.sceneManager().DontDestroyOnLoad(showcase);
        showcase->AddComponent<LiveOpsShowcase>()->what = o.show;
    }
    if (!o.screen.empty()) {
        auto* showcase = engine::GameObject::Create("ScreenShowcase");
        app.sceneManager().DontDestroyOnLoad(showcase);
        auto* screen = showcase->AddComponent<ScreenShowcase>();
        screen->what = o.screen;
        screen->exchangeCode = o.exchangeCode;
        // Carried apart from the text so that an empty code that was really given can be told from
        // no code.
        screen->typeCode = o.exchangeCodeSet;
    }
    engine::Ref<RaceLoop> loop;
    if (o.autoplay) {
        // The lobby presser and the race loop sit on the same object as the autopilot, so
        // destroying the object named Autopilot, as the console's switch does, removes all of them
        // together.
        auto* pilot = engine::GameObject::Create("Autopilot");
        app.sceneManager().DontDestroyOnLoad(pilot);
        auto* autopilot = pilot->AddComponent<Autopilot>();
        autopilot->SetSkill(o.autoplaySkill);
        // The autopilot and the lobby presser get the same seed, narrowed to 32 bits. Without
        // --seed neither is told one.
        if (o.seedSet) autopilot->SetSeed(static_cast<std::uint32_t>(o.seed));
        // Set only when nothing else would end the run: with --frames the frame limit does, and a
        // race loop has its own count of races.
        if (o.headless && o.frames == 0 && !raceLoop) autopilot->SetQuitAfterRide(2.0f);
        // Without --autostart the ride has to be started from the lobby, so something must press
        // its buttons. With both --autostart and --races neither this presser nor the Autostart
        // helper is added, and the race loop does the starting.
        if (!o.autostart) {
            auto* presser = pilot->AddComponent<LobbyPresser>();
            if (o.seedSet) presser->SetSeed(static_cast<std::uint32_t>(o.seed));
        }
        if (raceLoop) {
            loop = pilot->AddComponent<RaceLoop>();
            loop->races = o.races;
            loop->autopilot = autopilot;
        }
    }

    // Has to precede the calls to Enabled() below, which decide whether commands are accepted and
    // whether the tools and the console window are created.
    if (o.debugTools) console::DebugConsole::EnableInRelease(true);
    if (!o.console.empty() && !console::DebugConsole::Enabled()) {
        std::cerr << "freewheel: --console: the debug console is off in a release build; "
                     "--debug-tools enables it\n";
        return 2;
    }
    if (console::DebugConsole::Enabled()) {
        auto& console = console::DebugConsole::Get();
        // Queued in command-line order before the first frame; running them is left to the console
        // once the game is ready.
        for (const std::string& line : o.console) console.Enqueue(line);
        // Held until adsFromCommandLine is set, so that DebugTools does not wake without it. It is
        // ended by hand because the scope goes on well past that point.
        engine::AwakeSuspension held;
        auto* tools = engine::GameObject::Create("DebugTools");
        app.sceneManager().DontDestroyOnLoad(tools);
        tools->AddComponent<DebugTools>()->adsFromCommandLine = cli.count("--ads") > 0;
        held.End();
        // The autopilot rides the player's bicycle from the panel too; the command line's
        // --autoplay wins over the stored switch.
        static bool autopilotOn = false;
        // The variable is static because the callback below uses it without a capture after this
        // block has ended. The assignment stands apart from the definition since a static is
        // initialised once, and a second call of RunProgram in one process must take its own
        // --autoplay.
        autopilotOn = o.autoplay;
        console.Panel().Add(
            console::ConsoleField::Bool("Autopilot", autopilotOn),
            [] {
                // Brings the scene into line with the switch: on without a pilot creates one, off
                // with a pilot destroys it, and the other two cases change nothing, so repeated
                // calls do no more. A pilot made here gets no lobby presser, no seed and no skill
                // from the command line.
                engine::GameObject* pilot = engine::GameObject::Find("Autopilot");
                if (autopilotOn && !pilot) {
                    pilot = engine::GameObject::Create("Autopilot");
                    engine::Application::Current().sceneManager().DontDestroyOnLoad(pilot);
                    pilot->AddComponent<Autopilot>();
                } else if (!autopilotOn && pilot) {
                    engine::Object::Destroy(pilot);
                }
            },
            !o.autoplay);
    }

    // In a window the widgets are drawn by GL over the 3D view, after every camera.
    std::unique_ptr<engine::GlUIRenderer> uiPass;
    if (!o.headless) {
        uiPass = std::make_unique<engine::GlUIRenderer>();
        ui::UIModule::Get().SetClipboard(std::make_unique<engine::SystemClipboard>());
        // The overlay holds uiPass by reference, so the pointer must live as long as frames are
        // drawn. As a local of RunProgram it outlasts app.Run, and being declared after app it is
        // destroyed before the application and its face. Without a UI module the pass draws
        // nothing.
        render::Renderer::Get().AddOverlay([&uiPass] {
            if (auto* ui = ui::UIModule::TryGet()) uiPass->Draw(ui->DrawList());
        });
    }
    // The console's window over everything else; a headless run has the commands only.
    std::unique_ptr<engine::ConsoleOverlay> consoleOverlay;
    if (!o.headless && console::DebugConsole::Enabled()) {
        // The cast relies on the branch above: without --headless the face was made by
        // SdlFace::Create.
        consoleOverlay = engine::ConsoleOverlay::Create(static_cast<engine::SdlFace&>(app.face()));
        if (o.openConsole) console::DebugConsole::Get().SetOpen(true);
    }
    // The same number schedules the picture and limits the run, so the captured frame is the last
    // one: --frames 30 writes frame 30 and stops.
    if (screenshot) render::Renderer::Get().ScheduleScreenshot(o.screenshot, o.frames);
    app.Run(o.frames);
    // The picture is taken inside the loop, so its success can be asked about only now. A failure
    // ends with status 1 and without the run summary.
    if (screenshot && !render::Renderer::Get().screenshotWritten()) {
        std::cerr << "freewheel: the screenshot " << o.screenshot << " was not written\n";
        return 1;
    }

    // The line is left open: the parts that follow add their text to it, and the newline comes
    // after the statistics path.
    std::cout << fmt::format("freewheel: {} frames, {} fixed steps, {:.2f} s game time",
                             app.clock().frameCount, app.fixedStepCount(), app.clock().time);
    // What was being played: the track scene and its level.
    if (auto* level = engine::FindObjectOfType<ILevelController>()) {
        std::string track;
        // rfind with position 0 tests for the prefix: "Track_A" matches, "MyTrack_A" does not. If
        // several track scenes are loaded, the last one in the list is named.
        for (engine::Scene* s : app.sceneManager().LoadedScenes())
            if (s->name().rfind("Track_", 0) == 0) track = s->name();
        std::cout << fmt::format(", scene {}, level {}{}", track.empty() ? "(none)" : track,
                                 level->CurrentLevelId(), level->IsBonusTrack() ? " (bonus)" : "");
    }
    if (report) std::cout << report->Summary();
    if (frameStats) std::cout << frameStats->Summary();
    std::cout << FeedbackSummary();
    // FindModule may give null, so the module is tested before its log path is read, and an empty
    // path is left out of the line.
    if (auto* sdk = app.FindModule<sdk::PublisherSdk>();
        sdk && !sdk->Analytics().FilePath().empty())
        std::cout << ", statistics in " << sdk->Analytics().FilePath().string();
    std::cout << '\n';
    // Comes after the newline, so the race total stands on a line of its own.
    if (loop) std::cout << loop->TotalLine() << '\n';
    if (recording) {
        // Only a ride still being recorded is reported here, because Finished and Crashed print
        // their own message when they fail. The status below covers all three cases.
        if (recording->result() == PathRecording::Result::Recording)
            std::cerr << "freewheel: the ride did not finish; no path written to " << o.recordPath
                      << "\n";
        // The recording tool tells a kept ride from a lost one by the status.
        if (recording->result() != PathRecording::Result::Written) return 3;
    }
    return 0;
}

}  // namespace fw
