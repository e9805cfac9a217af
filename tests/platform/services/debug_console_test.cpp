// The debug console's registry and runner: command lines reach a command's fields by name and
// run it (or one of its actions), a path with blanks is found, a mistake names what is wrong and
// changes nothing, queued lines run in order, and the panel's switches survive a restart.
#include "testkit/engine_fixture.h"

#include "platform/console/debug_console.h"
#include "platform/prefs.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {
namespace {

using console::ConsoleField;
using console::DebugConsole;

// A command that records its runs with the fields as they were.
class Probe : public console::ConsoleCommand {
public:
    // Each field is bound to the member passed with it, so a parsed value lands directly in that
    // member and is still there at the next run.
    explicit Probe(std::string path, std::vector<std::string>* runs)
        : ConsoleCommand(std::move(path)), runs(runs) {
        AddField(ConsoleField::Bool("isShow", isShow));
        AddField(ConsoleField::Int("track", track));
        AddField(ConsoleField::Float("TimeScale", scale));
        AddField(ConsoleField::Text("name", name));
        // A choice is kept as the index of its name: English is 0, Russian 1 and Thai 2.
        AddField(ConsoleField::Choice("languageId", language, {"English", "Russian", "Thai"}));
        // The this-> is needed because the plain name would mean the constructor's parameter,
        // which the lambda does not capture.
        AddAction("Second", [this] { this->runs->push_back(Path() + " @Second"); });
    }
    void Execute() override {
        // Bools print as true or false, a scale of 1.0 prints as 1, and an empty name leaves two
        // blanks in a row, which the expected strings below rely on.
        runs->push_back(
            fmt::format("{} {} {} {} {} {}", Path(), isShow, track, scale, name, language));
    }
    bool isShow = false;
    int track = 0;
    float scale = 1.0f;
    std::string name;
    int language = 0;
    // Not owned: it points to the fixture's list, which both registered commands share, so the
    // list gives the order of runs across them.
    std::vector<std::string>* runs;
};

class DebugConsoleTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        console = &DebugConsole::Get();
        // The pointer is kept so that tests can read the fields directly, without going through a
        // run.
        probe = &console->Register<Probe>("_UI/Debreifing", &runs);
        console->Register<Probe>("Language/Select Langauage", &runs);
    }
    DebugConsole* console = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> runs;
};

TEST_F(DebugConsoleTest, FieldsTakeTheValuesOfTheirTypes) {
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string t;
    int c = 0;
    struct Case {
        ConsoleField field;
        const char* text;
        bool ok;
        // The value the field holds after the attempt, which for a refused text is the one from
        // before.
        const char* shown;
    };
    // The rows build on each other because fields of one type share a variable: "maybe" is refused
    // and still shows the 1 left by "on". Numbers must be used up whole and fit, so 12abc and
    // 99999999999 fail, and a float must be finite. A choice takes a name in any case or an index,
    // and with two names the index 2 is already out of range.
    const Case cases[] = {
        {ConsoleField::Bool("b", b), "1", true, "1"},
        {ConsoleField::Bool("b", b), "false", true, "0"},
        {ConsoleField::Bool("b", b), "on", true, "1"},
        {ConsoleField::Bool("b", b), "maybe", false, "1"},
        {ConsoleField::Int("i", i), "5000", true, "5000"},
        {ConsoleField::Int("i", i), "-3", true, "-3"},
        {ConsoleField::Int("i", i), "12abc", false, "-3"},
        {ConsoleField::Int("i", i), "99999999999", false, "-3"},
        {ConsoleField::Float("f", f), "0.25", true, "0.25"},
        {ConsoleField::Float("f", f), "nan", false, "0.25"},
        {ConsoleField::Float("f", f), "inf", false, "0.25"},
        {ConsoleField::Text("t", t), "Привет", true, "Привет"},
        {ConsoleField::Choice("c", c, {"English", "Russian"}), "russian", true, "Russian"},
        {ConsoleField::Choice("c", c, {"English", "Russian"}), "0", true, "English"},
        {ConsoleField::Choice("c", c, {"English", "Russian"}), "2", false, "English"},
        {ConsoleField::Choice("c", c, {"English", "Russian"}), "Klingon", false, "English"},
    };
    for (const Case& k : cases) {
        // The cases are const, so a copy does the parsing. It still writes to the same variable,
        // which is how a later row sees the value of an earlier one.
        ConsoleField field = k.field;
        SCOPED_TRACE(std::string(field.Name()) + "=" + k.text);
        EXPECT_EQ(field.Parse(k.text), k.ok);
        EXPECT_EQ(field.Format(), k.shown);
    }
}

TEST_F(DebugConsoleTest, ALineSetsTheNamedFieldsAndRunsTheCommandKeepingTheValues) {
    EXPECT_TRUE(console->RunLine("_UI/Debreifing isShow=1 track=9 TimeScale=0.5 name=Rex"));
    // Extra blanks at the ends and between the parts are ignored. Only track is named, so the
    // other fields keep what the first line gave them.
    EXPECT_TRUE(console->RunLine("  _UI/Debreifing   track=10 "));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], "_UI/Debreifing true 9 0.5 Rex 0");
    EXPECT_EQ(runs[1], "_UI/Debreifing true 10 0.5 Rex 0") << "the last values stay for the run";
    // The path cannot simply end at the first blank, since this one contains a blank itself. Thai
    // is stored as 2, the last number in the record.
    EXPECT_TRUE(console->RunLine("Language/Select Langauage languageId=Thai"));
    EXPECT_EQ(runs.back(), "Language/Select Langauage false 0 1  2") << "a path with a blank";
    EXPECT_TRUE(console->RunLine("_UI/Debreifing place=2 @Second") == false)
        << "Probe has no field place";
    EXPECT_TRUE(console->RunLine("_UI/Debreifing track=3 @Second"));
    EXPECT_EQ(runs.back(), "_UI/Debreifing @Second") << "an action runs instead of the command";
    // The fields on the line are set before the action runs, so track changes even though Execute
    // was not called.
    EXPECT_EQ(probe->track, 3);
}

TEST_F(DebugConsoleTest, AMistakeIsAnErrorLineNamingItAndNothingRuns) {
    struct Case {
        const char* line;
        // A part of the message to look for in the log, not the whole line.
        const char* error;
    };
    // In two rows a valid track comes before the mistake. They show that a line is checked as a
    // whole before any field is written, otherwise track would end up as 9 or 4.
    const Case cases[] = {
        {"_Cheats/Nothing MoneyAmount=1", "no command `_Cheats/Nothing`"},
        {"_UI/Debreifing knocks=7", "has no field `knocks`"},
        {"_UI/Debreifing track=9 isShow=perhaps", "field `isShow` of command `_UI/Debreifing`"},
        {"_UI/Debreifing @Third", "has no action `Third`"},
        {"_UI/Debreifing track=4 loose", "`loose` of command `_UI/Debreifing` is no field=value"},
        {"   ", "names no command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets its own capture, so a message from an earlier line cannot satisfy this
        // one.
        testing::LogCapture log;
        EXPECT_FALSE(console->RunLine(c.line));
        // On failure the last logged line is shown, with a guard for a log that stayed empty.
        EXPECT_TRUE(log.Contains(c.error)) << (log.lines().empty() ? "" : log.lines().back());
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(probe->track, 0) << "a line with a mistake sets none of its fields";
    EXPECT_FALSE(probe->isShow);
}

TEST_F(DebugConsoleTest, QueuedLinesRunInOrderAndCountTheirFailures) {
    console->Enqueue("_UI/Debreifing track=1");
    console->Enqueue("_UI/Nope");
    console->Enqueue("_UI/Debreifing track=2");
    EXPECT_TRUE(console->HasQueued());
    // The result is the number of lines that failed. The unknown command in the middle counts as 1
    // and does not stop the line after it.
    EXPECT_EQ(console->RunQueued(), 1);
    EXPECT_FALSE(console->HasQueued());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(probe->track, 2);
    EXPECT_EQ(console->LastRunPath(), "_UI/Debreifing");
}

TEST_F(DebugConsoleTest, PanelSwitchesAreStoredAndReadBackAtTheNextStart) {
    bool unlockAll = false;
    int outcome = 0;
    int applied = 0;
    // The callback runs once when the switch is added and again when a value is set, so code that
    // depends on the switch also learns its starting value.
    console->Panel().Add(ConsoleField::Bool("IsUnlockAllBicycles", unlockAll), [&] { ++applied; });
    console->Panel().Add(
        ConsoleField::Choice("AdvertOutcome", outcome, {"watch", "close", "none"}));
    EXPECT_EQ(applied, 1) << "applied when added";
    // Adding a switch only reads the store; a value is written when it is set.
    EXPECT_FALSE(app->prefs().HasKey("DebugPanel.IsUnlockAllBicycles")) << "nothing stored yet";
    EXPECT_TRUE(console->Panel().Set("IsUnlockAllBicycles", "1"));
    EXPECT_TRUE(console->Panel().Set("AdvertOutcome", "none"));
    // A name that was never added is refused.
    EXPECT_FALSE(console->Panel().Set("IsShowSpecialOffer", "1"));
    EXPECT_TRUE(unlockAll);
    // Only the first switch has a callback, so the count is one for adding it and one for setting
    // it; AdvertOutcome adds nothing.
    EXPECT_EQ(applied, 2);

    // The next start: fresh variables, the same store.
    bool unlockAgain = false;
    int outcomeAgain = 0;
    {
        // A second set of switches on the same prefs plays the part of the restarted program and
        // picks up the stored value in Add.
        console::PanelSwitches next;
        next.Add(ConsoleField::Bool("IsUnlockAllBicycles", unlockAgain));
        // The stored choice is none, index 2, so a 0 afterwards shows that the store was not read
        // for this switch.
        next.Add(ConsoleField::Choice("AdvertOutcome", outcomeAgain, {"watch", "close", "none"}),
                 {}, /*readStored=*/false);
    }
    EXPECT_TRUE(unlockAgain);
    EXPECT_EQ(outcomeAgain, 0) << "the command line's choice wins over the stored one";

    // This replaces the value stored earlier with text that is no bool. The variable must stay
    // false, and the log must name the key.
    app->prefs().Set("DebugPanel.IsUnlockAllBicycles", engine::PrefValue(std::string("garbage")));
    bool fromGarbage = false;
    // The capture has to exist before Add, because that is where the stored value is read and
    // reported.
    testing::LogCapture log;
    console::PanelSwitches third;
    third.Add(ConsoleField::Bool("IsUnlockAllBicycles", fromGarbage));
    EXPECT_FALSE(fromGarbage) << "an odd stored value keeps the default";
    EXPECT_TRUE(log.Contains("DebugPanel.IsUnlockAllBicycles"));
}

}  // namespace
}  // namespace fw
