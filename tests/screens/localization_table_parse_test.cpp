// Reading the tab-separated localization table: what a spreadsheet writes is understood, and
// every malformed row is reported with the file and the row while the readable rows are kept.
#include "screens/localization/re_localization.h"
#include "testkit/engine_fixture.h"

#include <string>
#include <vector>

namespace fw {
namespace {

// Fourteen columns: id, key and twelve languages. The cell counts used by Row and EmptyCells
// below, and the "14" in the expected messages, depend on this number.
const std::string kHeader =
    "id\tkey\tenglish\trussian\tspanish\tgerman\tfrench\titalian\tportuguese\tchinesesimp\t"
    "japanese\tkorean\tthai\tarabic\n";

// A well-formed row whose cells are "<key>-<column number>" after the id and key.
std::string Row(const std::string& id, const std::string& key, int cells = 14) {
    std::string row = id + "\t" + key;
    // The count includes id and key as columns 0 and 1, so filling starts at 2. Row("1", "A", 5)
    // gives the cells 1, A, A-2, A-3 and A-4, and a count of 15 makes a row one cell too long.
    for (int i = 2; i < cells; ++i) row += "\t" + key + "-" + std::to_string(i);
    return row + "\n";
}

// Ends a row with n more empty cells.
std::string EmptyCells(int n) {
    // The caller's text already ends in a cell, so n tabs open n further empty ones. Three written
    // cells plus EmptyCells(11) make a full row of 14.
    return std::string(static_cast<std::size_t>(n), '\t') + "\n";
}

// Keeps table order and repeated keys, so a comparison shows which rows were kept as well as how
// they are ordered.
std::vector<std::string> Keys(const RELocalization& table) {
    std::vector<std::string> keys;
    for (auto& row : table.dataArray) keys.push_back(row.key);
    return keys;
}

TEST(RELocalizationParseTest, ReadsWhatSpreadsheetsWrite) {
    testing::LogCapture log;
    // A byte order mark, CRLF line ends, a blank spreadsheet row, columns in another order,
    // and quoted cells holding a tab, line breaks and quotes.
    const std::string text =
        "\xEF\xBB\xBFkey\tid\tenglish\tthai\trussian\tspanish\tgerman\tfrench\titalian\t"
        "portuguese\tchinesesimp\tjapanese\tkorean\tarabic\r\n"
        "Track\ttxt_"
        "1\tTrack\tด่าน\tТрасса\tPista\tStrecke\tPiste\tPista\tPista\t赛道\tコース\t트랙\t"
        "المسار\r\n"
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
        "Rate\ttxt_2\t\"Say \"\"hi\"\"\tthen\nrate\r\nus\"\t\t\t\t\t\t\t\t\t\t\t\"\"\r\n";
    // The header puts key before id and thai right after english, so cells must be assigned by
    // header name, not by position. The row made of tabs alone has to vanish silently, unlike a
    // row that has cells but no key, which is reported.
    RELocalization table = RELocalization::Parse(text, "localization/sheet.tsv");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_EQ(Keys(table), (std::vector<std::string>{"Track", "Rate"}));
    const RELocalizationData& track = table.dataArray[0];
    EXPECT_EQ(track.id, "txt_1");
    EXPECT_EQ(track.english, "Track");
    EXPECT_EQ(track.thai, "ด่าน");
    EXPECT_EQ(track.russian, "Трасса");
    EXPECT_EQ(track.chinesesimp, "赛道");
    EXPECT_EQ(track.arabic, "المسار");
    // Inside quotes a doubled quote becomes a single one and a tab is plain text. The CRLF between
    // "rate" and "us" is reduced to a single line feed.
    EXPECT_EQ(table.dataArray[1].english, "Say \"hi\"\tthen\nrate\nus");
    EXPECT_EQ(table.dataArray[1].arabic, "");
    // SheetName is the file name without directory and extension, while WorksheetName keeps the
    // path exactly as it was passed to Parse.
    EXPECT_EQ(table.SheetName, "sheet");
    EXPECT_EQ(table.WorksheetName, "localization/sheet.tsv");
}

// Some faults drop the row, some drop one cell, and some are just reported while the row stays.
// The keys column of the cases tells which, so changing how a fault is handled means changing both
// the message and the keys.
TEST(RELocalizationParseTest, MalformedRowsAreReportedAndTheRestIsRead) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> messages;  // each must appear in one error or warning line
        std::vector<std::string> keys;      // the rows that were read
    };
    const Case cases[] = {
        {"a stray tab shifts the cells",
         kHeader + Row("1", "A") + Row("2", "B", 15) + Row("3", "C"),
         {"t.tsv row 3: 15 cells where the header has 14; the row is skipped"},
         {"A", "C"}},
        {"trailing cells cut off",
         kHeader + Row("1", "A", 5) + Row("2", "B"),
         {"t.tsv row 2: 5 cells where the header has 14; the missing cells count as empty"},
         {"A", "B"}},
        {"a row without key",
         kHeader + Row("1", "") + Row("2", "B"),
         {"t.tsv row 2: the row has no key; it is skipped"},
         {"B"}},
        {"a row without id",
         kHeader + Row("", "A"),
         {"t.tsv row 2: the row with key 'A' has no id"},
         {"A"}},
        {"a quote never closed",
         kHeader + Row("1", "A") + "2\tB\t\"open\tx\n" + Row("3", "C"),
         {"t.tsv row 3: a quoted cell is never closed; the rest of the file is ignored"},
         {"A"}},
        {"text after a closing quote",
         kHeader + "1\tA\t\"quoted\"tail" + EmptyCells(11) + Row("2", "B"),
         {"t.tsv row 2: text follows the closing quote of a cell; the row is skipped"},
         {"B"}},
        {"line numbers differ from rows after a multi-line cell",
         kHeader + "1\tA\t\"two\nthree\nlines\"" + EmptyCells(11) + Row("2", "B", 3),
         {"t.tsv row 3 (line 5): 3 cells where the header has 14"},
         {"A", "B"}},
        {"a cell that is not UTF-8",
         kHeader + "1\tA\ten\tru\tes\t\xC3\x28" + EmptyCells(8),
         {"t.tsv row 2: the 'german' cell is not valid UTF-8; it counts as empty"},
         {"A"}},
        {"a repeated key",
         kHeader + Row("1", "A") + Row("2", "A"),
         {"t.tsv row 3: key 'A' repeats row 2; lookups use row 2"},
         {"A", "A"}},
        {"a repeated id",
         kHeader + Row("1", "A") + Row("1", "B"),
         {"t.tsv row 3: id '1' repeats row 2; lookups use row 2"},
         {"A", "B"}},
        {"no key column",
         "id\tenglish\trussian\tspanish\tgerman\tfrench\titalian\tportuguese\tchinesesimp\t"
         "japanese\tkorean\tthai\tarabic\n" +
             Row("1", "A", 13),
         {"t.tsv row 1: the header has no 'key' column; no texts are read"},
         {}},
        {"a language column missing",
         "id\tkey\tenglish\trussian\tspanish\tgerman\tfrench\titalian\tportuguese\tchinesesimp\t"
         "japanese\tkorean\tarabic\n" +
             Row("1", "A", 13),
         {"t.tsv row 1: the header has no 'thai' column; those texts are missing"},
         {"A"}},
        {"unknown and repeated columns",
         "id\tkey\tnotes\tenglish\tenglish\trussian\tspanish\tgerman\tfrench\titalian\t"
         "portuguese\tchinesesimp\tjapanese\tkorean\tthai\tarabic\n" +
             Row("1", "A", 16),
         {"t.tsv row 1: unknown column 'notes' is ignored",
          "t.tsv row 1: column 'english' appears twice; the second one is ignored"},
         {"A"}},
        {"an empty file", "", {"t.tsv row 1: no header row; no texts are read"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so the line count below covers the messages of this Parse
        // call alone.
        testing::LogCapture log;
        RELocalization table = RELocalization::Parse(c.text, "t.tsv");
        EXPECT_EQ(Keys(table), c.keys);
        // Contains accepts a part of a line, so expected messages may stop early. Comparing the
        // counts as well makes an additional, unexpected complaint fail the case.
        EXPECT_EQ(log.lines().size(), c.messages.size());
        for (const std::string& m : c.messages)
            EXPECT_TRUE(log.Contains("[RELocalization] " + m)) << m;
    }
}

// The case table above checks just messages and keys; here the contents of the damaged rows are
// checked.
TEST(RELocalizationParseTest, CellsOfReadableRowsLandInTheirColumns) {
    testing::LogCapture log;
    // Five cells cover id, key, english, russian and spanish. Spanish, in column 4, is thus the
    // last one filled with "A-4", and german is the first one cut off.
    RELocalization cut = RELocalization::Parse(kHeader + Row("1", "A", 5), "t.tsv");
    ASSERT_EQ(cut.dataArray.size(), 1u);
    EXPECT_EQ(cut.dataArray[0].english, "A-2");
    EXPECT_EQ(cut.dataArray[0].german, "") << "a cut-off cell is empty";
    EXPECT_EQ(cut.dataArray[0].spanish, "A-4");

    // The invalid bytes stand in the german column with "fr" right after them, so a parser that
    // removed the cell instead of emptying it would shift "fr" into german. Seven written cells
    // and seven empty ones make 14.
    RELocalization badByte =
        RELocalization::Parse(kHeader + "1\tA\ten\tru\tes\t\xC3\x28\tfr" + EmptyCells(7), "t.tsv");
    ASSERT_EQ(badByte.dataArray.size(), 1u);
    EXPECT_EQ(badByte.dataArray[0].german, "") << "the broken cell is dropped";
    EXPECT_EQ(badByte.dataArray[0].french, "fr") << "its neighbours stay";
}

// A failed load is reported through the log and still returns a usable table without rows. The
// message carries the path as it was given.
TEST(RELocalizationLoadTest, AMissingFileIsAnErrorNamingIt) {
    testing::LogCapture log;
    RELocalization table = RELocalization::Load("localization/no-such-table.tsv");
    EXPECT_TRUE(table.dataArray.empty());
    EXPECT_TRUE(
        log.Contains("[RELocalization] localization/no-such-table.tsv: the table cannot "
                     "be read"));
}

}  // namespace
}  // namespace fw
