// The text loader's lookup rules: first row wins, an empty cell is not filled from English,
// missing texts show their key in percent signs, and a language switch is announced only when
// the language really changes.
#include "platform/resources.h"
#include "screens/localization/text_loader.h"
#include "testkit/engine_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>
#include <vector>

namespace fw {
namespace {

RELocalizationData Row(std::string id, std::string key,
                       std::initializer_list<std::pair<LanguageId, std::string>> cells) {
    RELocalizationData row;
    row.id = std::move(id);
    row.key = std::move(key);
    // Column gives a pointer to the member that holds the language's text, and row.* applies it to
    // this row. Languages not listed keep an empty cell, which the missing-text cases rely on.
    for (const auto& [language, text] : cells) row.*RELocalizationData::Column(language) = text;
    return row;
}

// Gives each test a loader holding a small table with deliberate irregularities. The table is
// handed over directly, so these tests need no file.
class TextLoaderTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        loader = Make("Game")->AddComponent<TextLoader>();
        RELocalization table;
        // Key "Track" appears under t1 and t3, and id t1 appears again with key "Other", which
        // separates first-row lookups by key from those by id. "Lose" has English text alone and
        // "Blank" has none. The key "Russian" equals a LanguageId member name, which the
        // enumeration test needs.
        table.dataArray = {
            Row("t1", "Track",
                {{LanguageId::English, "Track"},
                 {LanguageId::Russian, "Трасса"},
                 {LanguageId::ChineseSimp, "赛道"}}),
            Row("t2", "Lose", {{LanguageId::English, "You crashed!"}}),
            Row("t3", "Track",
                {{LanguageId::English, "Later row"}, {LanguageId::Russian, "Позже"}}),
            Row("t1", "Other", {{LanguageId::English, "Row with a repeated id"}}),
            Row("t5", "Blank", {}),
            Row("t6", "Russian",
                {{LanguageId::English, "Russian"}, {LanguageId::Russian, "Русский"}}),
        };
        loader->SetLocalization(std::move(table));
    }

    TextLoader* loader = nullptr;
};

// All cases share one loader. On a miss the result is the argument itself in percent signs, not
// the key of a row that was found: in Russian, id t2 finds the "Lose" row, its cell is empty, and
// the answer is "%t2%".
TEST_F(TextLoaderTest, LookupsFollowTheTableRules) {
    struct Case {
        const char* what;
        LanguageId language;
        bool byId;
        const char* argument;
        const char* expected;
    };
    const Case cases[] = {
        {"cell of the current language", LanguageId::English, false, "Track", "Track"},
        {"cell of another language", LanguageId::Russian, false, "Track", "Трасса"},
        {"cell with CJK text", LanguageId::ChineseSimp, false, "Track", "赛道"},
        {"a repeated key uses the first row", LanguageId::Russian, false, "Track", "Трасса"},
        {"an empty cell is not filled from English", LanguageId::Russian, false, "Lose", "%Lose%"},
        {"the same row in English", LanguageId::English, false, "Lose", "You crashed!"},
        {"a language without any cell", LanguageId::Japanese, false, "Track", "%Track%"},
        {"a row without cells", LanguageId::English, false, "Blank", "%Blank%"},
        {"a missing key", LanguageId::English, false, "Missing", "%Missing%"},
        {"keys are case-sensitive", LanguageId::English, false, "track", "%track%"},
        {"an id is not a key", LanguageId::English, false, "t1", "%t1%"},
        {"the empty key", LanguageId::English, false, "", "%%"},
        {"by id", LanguageId::Russian, true, "t3", "Позже"},
        {"a repeated id uses the first row", LanguageId::English, true, "t1", "Track"},
        {"ids are case-sensitive", LanguageId::English, true, "T1", "%T1%"},
        {"a key is not an id", LanguageId::English, true, "Track", "%Track%"},
        {"an empty cell by id", LanguageId::Russian, true, "t2", "%t2%"},
        {"a value outside the languages has no column", static_cast<LanguageId>(42), false, "Track",
         "%Track%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every case, because the loader keeps the language of the previous one.
        loader->SetLanguage(c.language);
        // Get with a string view looks up by id, and GetByKey looks up by key. The explicit
        // conversion selects the string overload of Get, which also accepts enumeration values.
        EXPECT_EQ(c.byId ? loader->Get(std::string_view(c.argument)) : loader->GetByKey(c.argument),
                  c.expected);
    }
}

// HasKey searches keys and Has searches ids, so "t5" is found by Has and its key "Blank" by
// HasKey. Both report that a row exists, not that a text does: "Blank" is found although looking
// it up shows "%Blank%".
TEST_F(TextLoaderTest, HasAnswersForAnyRowWhateverItsCells) {
    struct Case {
        const char* argument;
        bool hasKey;
        bool hasId;
    };
    const Case cases[] = {
        {"Blank", true, false},  {"Lose", true, false}, {"Missing", false, false},
        {"track", false, false}, {"t5", false, true},   {"t1", false, true},
        {"T1", false, false},    {"", false, false},
    };
    // "Lose" has no Russian cell, so its case also shows that the current language does not affect
    // the answer.
    loader->SetLanguage(LanguageId::Russian);
    for (const Case& c : cases) {
        EXPECT_EQ(loader->HasKey(c.argument), c.hasKey) << c.argument;
        EXPECT_EQ(loader->Has(c.argument), c.hasId) << c.argument;
    }
}

// The value is turned into its name and that name is looked up as a key, so TextId::Track finds
// the row "Track". Title is a real member without a row in this table, and 99 has no member name,
// so its number becomes the key.
TEST_F(TextLoaderTest, EnumValuesAreLookedUpByMemberName) {
    loader->SetLanguage(LanguageId::Russian);
    EXPECT_EQ(loader->Get(TextId::Track), "Трасса");
    EXPECT_EQ(loader->Get(TextId::Title), "%Title%");
    EXPECT_EQ(loader->Get(static_cast<TextId>(99)), "%99%");
    // Any enumeration with a member name works the same way.
    EXPECT_EQ(loader->Get(LanguageId::Russian), "Русский");
    EXPECT_EQ(loader->Get(LanguageId::Arabic), "%Arabic%");
}

TEST_F(TextLoaderTest, SwitchingLanguageIsAnnouncedOnlyOnChange) {
    int raised = 0;
    std::vector<LanguageId> seenInHandler;
    // Reading Language() inside the handler fixes the order within SetLanguage: the new language
    // must be stored before the event is raised, or listeners would refresh their texts in the old
    // one.
    auto connection = loader->EventLanguageChanged.Add([&](void* sender) {
        EXPECT_EQ(sender, loader);
        ++raised;
        seenInHandler.push_back(loader->Language());
    });
    EXPECT_EQ(loader->Language(), LanguageId::English);

    struct Step {
        LanguageId set;
        int raisedAfter;
        const char* track;
    };
    // The steps build on one another, and raisedAfter is the running total since the handler was
    // added. Setting Russian twice leaves it at 1.
    const Step steps[] = {
        {LanguageId::English, 0, "Track"},     // the language it starts with
        {LanguageId::Russian, 1, "Трасса"},    // a change
        {LanguageId::Russian, 1, "Трасса"},    // the same language again
        {LanguageId::ChineseSimp, 2, "赛道"},  // another change
        {LanguageId::English, 3, "Track"},     // and back
    };
    for (const Step& s : steps) {
        loader->SetLanguage(s.set);
        EXPECT_EQ(raised, s.raisedAfter);
        EXPECT_EQ(loader->Language(), s.set);
        EXPECT_EQ(loader->GetByKey("Track"), s.track);
    }
    // Three entries for five steps: the initial English and the repeated Russian raise nothing.
    const std::vector<LanguageId> expected = {LanguageId::Russian, LanguageId::ChineseSimp,
                                              LanguageId::English};
    EXPECT_EQ(seenInHandler, expected) << "the handler sees the new language";
    // The handler refers to local variables of this test, while the loader belongs to the fixture
    // and outlives them, so the connection ends here.
    connection.Disconnect();
}

TEST_F(TextLoaderTest, CollectCharsKeepsFirstOccurrenceOrderOverRows) {
    RELocalization table;
    table.dataArray = {
        Row("a", "A", {{LanguageId::English, "hello"}, {LanguageId::Russian, "да"}}),
        Row("b", "B", {{LanguageId::Russian, "дом"}, {LanguageId::ChineseSimp, "赛道"}}),
        Row("c", "C", {{LanguageId::English, "world!"}, {LanguageId::ChineseSimp, "道路 赛"}}),
        Row("d", "A", {{LanguageId::English, "zz"}}),  // repeated keys still count
    };
    // Replaces the table from SetUp completely; characters from its rows must not appear in the
    // results below.
    loader->SetLocalization(std::move(table));
    // "hello" gives h, e, l, o; "world!" adds w, r, d and the exclamation mark; "zz" adds a single
    // z. The last comes from a row whose key repeats "A", which a lookup by key would not reach.
    EXPECT_EQ(loader->CollectChars(LanguageId::English), "helowrd!z");
    EXPECT_EQ(loader->CollectChars(LanguageId::Russian), "даом");
    // Works on whole characters rather than bytes, since each of these Chinese characters takes
    // three bytes in UTF-8. The space counts as a character too and is kept at the end, where it
    // first occurs.
    EXPECT_EQ(loader->CollectChars(LanguageId::ChineseSimp), "赛道路 ");
    EXPECT_EQ(loader->CollectChars(LanguageId::Thai), "");
    // 12 is one past the last language, Arabic, and gives an empty result like a language without
    // cells.
    EXPECT_EQ(loader->CollectChars(static_cast<LanguageId>(12)), "");
    // The current language plays no part.
    loader->SetLanguage(LanguageId::Russian);
    EXPECT_EQ(loader->CollectChars(LanguageId::English), "helowrd!z");
}

// The table comes from the resource named by localizationPath when the loader wakes.
class TextLoaderAwakeTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The resource roots are shared by the whole process, so they are remembered here and put
        // back in TearDown; otherwise later tests would search this test's deleted directory.
        savedRoots = engine::Resources::roots();
        // The process id and the test name keep the directories of tests running at the same time
        // apart.
        dir = std::filesystem::temp_directory_path() /
              ("fw-l10n-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "localization");
        // The temporary directory becomes the sole root, so the shipped table cannot be picked up
        // by accident.
        engine::Resources::SetRoots({dir});
    }
    // Undoes SetUp in reverse: the roots stop pointing at the directory before it is deleted, and
    // the base fixture goes last.
    void TearDown() override {
        engine::Resources::SetRoots(savedRoots);
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // The object is deactivated before the loader is added, because the loader reads its table on
    // waking. This lets a test set the path or hand over a table first; holder->SetActive(true)
    // then starts the reading.
    TextLoader* AddInactive() {
        holder = Make("Game");
        holder->SetActive(false);
        return holder->AddComponent<TextLoader>();
    }

    std::vector<std::filesystem::path> savedRoots;
    std::filesystem::path dir;
    engine::GameObject* holder = nullptr;
};

TEST_F(TextLoaderAwakeTest, ReadsTheTableFromItsPathWhenItWakes) {
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before the loader opens it.
    std::ofstream(dir / "localization/small.tsv")
        << "id\tkey\tenglish\trussian\tspanish\tgerman\tfrench\titalian\tportuguese\tchinesesimp"
           "\tjapanese\tkorean\tthai\tarabic\n"
           "txt_001\tTrack\tTrack\tТрасса\t\t\t\t\t\t\t\t\t\t\n";
    TextLoader* loader = AddInactive();
    loader->localizationPath = "localization/small.tsv";
    holder->SetActive(true);
    // Checked right after activation: the table is loaded within SetActive, without waiting for a
    // frame. The ASSERT guards the lookups that follow.
    ASSERT_EQ(loader->Localization().dataArray.size(), 1u);
    loader->SetLanguage(LanguageId::Russian);
    EXPECT_EQ(loader->GetByKey("Track"), "Трасса");
    EXPECT_EQ(loader->Localization().SheetName, "small");
}

TEST_F(TextLoaderAwakeTest, MissingTableLeavesNoRowsAndTheKeysShow) {
    // Must exist before the object is activated, since the error is logged during that call.
    testing::LogCapture log;
    TextLoader* loader = AddInactive();  // the default path does not exist below `dir`
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains("localization/localization.tsv")) << "the error names the file";
    EXPECT_TRUE(loader->Localization().dataArray.empty());
    EXPECT_EQ(loader->Get(TextId::Track), "%Track%");
    EXPECT_FALSE(loader->HasKey("Track"));
}

// Waking must not overwrite a table that was set earlier. No file exists under the temporary root,
// so an attempted load would leave the "cannot be read" message checked for at the end.
TEST_F(TextLoaderAwakeTest, ATableHandedOverBeforeWakingIsKept) {
    TextLoader* loader = AddInactive();
    RELocalization table;
    table.dataArray = {Row("x", "Track", {{LanguageId::English, "Given"}})};
    loader->SetLocalization(std::move(table));
    testing::LogCapture log;
    holder->SetActive(true);
    EXPECT_EQ(loader->GetByKey("Track"), "Given");
    EXPECT_FALSE(log.Contains("cannot be read")) << "no load was attempted";
}

}  // namespace
}  // namespace fw
