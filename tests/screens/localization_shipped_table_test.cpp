// The localization table the game ships: it must read without a single complaint, hold every
// fixed text key, and be complete and consistent in all twelve languages.
#include "contracts/game/text_id.h"
#include "platform/resources.h"
#include "screens/localization/re_localization.h"
#include "testkit/engine_fixture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fw {
namespace {

constexpr const char* kPath = "localization/localization.tsv";

// Rows whose text may read the same as the English one in other languages:
// - Title: the brand name, kept in Latin letters wherever the script is Latin or Cyrillic;
// - SpeedUnit, DistanceFormat: SI unit symbols ("km/h", "m"), written alike in many languages;
// - MultiplierFormat: "x{0}", a symbol rather than a word.
// Rows whose English text has no letters at all ("{0}%", "+10%") may read the same everywhere.
const std::set<std::string> kSameAsEnglishAllowed = {"Title", "SpeedUnit", "DistanceFormat",
                                                     "MultiplierFormat"};

// Texts the screens print exactly as written here; the table's Chinese cells must agree.
const std::map<std::string, std::string> kVerbatimChinese = {
    {"PlaceFormat", "第{0}名"},
    {"LockAdsFormat", "观看{0}次广告解锁"},
    {"LockCode", "通过兑换码解锁"},
    {"LobbyRVUnlockFormat", "解锁{0}/{1}"},
    {"UpgradeFree", "免费升级"},
    {"UnlockLabel", "解锁"},
    {"TryLabel", "试用"},
    {"ShopRVUnlockFormat", "免费解锁{0}/{1}"},
    {"TipRedeemOk", "兑换成功！"},
    {"TipRedeemWrong", "兑换码错误，请重新输入"},
    {"TipCopied", "复制成功，请进行兑换！"},
};

// The "{...}" placeholders of a text, in order.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        found.push_back(text.substr(open, close - open + 1));
    }
    std::sort(found.begin(), found.end());  // word order may differ between languages
    return found;
}

// Whether a text has letters outside its placeholders (any non-ASCII byte belongs to one).
bool HasLetter(const std::string& text) {
    bool inPlaceholder = false;
    for (unsigned char c : text) {
        if (c == '{') inPlaceholder = true;
        if (!inPlaceholder && (c >= 0x80 || std::isalpha(c))) return true;
        if (c == '}') inPlaceholder = false;
    }
    return false;
}

bool IsStableId(const std::string& id) {
    return id.size() == 7 && id.starts_with("txt_") &&
           std::all_of(id.begin() + 4, id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class ShippedTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::LogCapture log;
        table = RELocalization::Load(kPath);
        complaints = log.lines();
    }
    RELocalization table;
    std::vector<std::string> complaints;
};

TEST_F(ShippedTableTest, ReadsCleanlyWithTheColumnsInLanguageOrder) {
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    ASSERT_FALSE(table.dataArray.empty());
    auto text = engine::Resources::LoadText(kPath);
    ASSERT_TRUE(text.has_value());
    std::string expected = "id\tkey";
    for (LanguageId l : AllLanguageIds()) expected.append("\t").append(LanguageColumnName(l));
    EXPECT_EQ(text->substr(0, text->find('\n')), expected);
}

TEST_F(ShippedTableTest, HoldsEveryFixedTextKeyOnceWithStableIds) {
    std::set<std::string> keys, ids;
    for (const auto& row : table.dataArray) {
        EXPECT_TRUE(keys.insert(row.key).second) << "repeated key " << row.key;
        EXPECT_TRUE(ids.insert(row.id).second) << "repeated id " << row.id;
        EXPECT_TRUE(IsStableId(row.id)) << row.id;
    }
    for (TextId id : AllTextIds())
        EXPECT_TRUE(keys.contains(std::string(TextIdName(id)))) << TextIdName(id);
}

TEST_F(ShippedTableTest, EveryLanguageIsCompleteAndConsistentWithEnglish) {
    const std::set<LanguageId> nonLatinScripts = {LanguageId::ChineseSimp, LanguageId::Japanese,
                                                  LanguageId::Korean, LanguageId::Thai,
                                                  LanguageId::Arabic};
    for (const auto& row : table.dataArray) {
        for (LanguageId l : AllLanguageIds()) {
            const std::string& cell = row.Cell(l);
            SCOPED_TRACE(row.key + " / " + std::string(LanguageColumnName(l)) + ": " + cell);
            ASSERT_FALSE(cell.empty());
            EXPECT_FALSE(std::isspace(static_cast<unsigned char>(cell.front()))) << "leading blank";
            EXPECT_FALSE(std::isspace(static_cast<unsigned char>(cell.back()))) << "trailing blank";
            EXPECT_EQ(Placeholders(cell), Placeholders(row.english)) << "placeholders differ";
            if (l == LanguageId::English || kSameAsEnglishAllowed.contains(row.key)) continue;
            if (HasLetter(row.english)) {
                EXPECT_NE(cell, row.english) << "left in English";
            }
            if (nonLatinScripts.contains(l)) {
                const bool latin = std::any_of(cell.begin(), cell.end(), [](char c) {
                    return std::isalpha(static_cast<unsigned char>(c)) != 0;
                });
                EXPECT_FALSE(latin) << "Latin letters left in a non-Latin script";
            }
        }
    }
}

TEST_F(ShippedTableTest, TextsThatScreensPrintVerbatimAgreeWithTheTable) {
    for (const auto& [key, chinese] : kVerbatimChinese) {
        auto row = std::find_if(table.dataArray.begin(), table.dataArray.end(),
                                [&](const RELocalizationData& r) { return r.key == key; });
        ASSERT_NE(row, table.dataArray.end()) << key;
        EXPECT_EQ(row->chinesesimp, chinese) << key;
    }
}

}  // namespace
}  // namespace fw
