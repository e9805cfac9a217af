/*
 * Turns tab-separated text into localization rows in one pass. RecordReader cuts the text into
 * records; the first one is matched against the known column names, which gives a member pointer
 * per position, and every later record is checked and has its cells moved into a row through those
 * pointers. A fault in a data row costs at most that row, except an unclosed quote, which ends the
 * reading. An unusable header yields a table without rows. Load only fetches the text and hands it
 * to Parse.
 */
#include "screens/localization/re_localization.h"

#include "platform/log.h"
#include "platform/resources.h"
#include "screens/localization/utf8.h"

#include <filesystem>
#include <map>

namespace fw {
namespace {

using Member = std::string RELocalizationData::*;

// One record of the file: its cells and where it starts, for error lines.
struct Record {
    std::vector<std::string> cells;
    int row = 0;   // spreadsheet row, the header being row 1
    int line = 0;  // text line the row starts on
    // Empty while the record is well formed, otherwise the wording for the error line.
    std::string fault;
    // Set when the text ended inside quotes; the reader has then used up everything, so no later
    // record can follow.
    bool unterminated = false;
};

// Splits tab-separated text into records. Cells that begin with a quote are read the way
// spreadsheets write them, so they may hold tabs, line breaks and doubled quotes.
class RecordReader {
public:
    explicit RecordReader(std::string_view text) : text_(text) {}

    // Fills r with the next record and returns false once the text is used up. A line break at the
    // very end of the text gives no extra empty record, because the position is already at the end
    // by then.
    bool Next(Record& r) {
        if (pos_ >= text_.size()) return false;
        r = Record{};
        r.row = ++row_;
        r.line = line_;
        std::string cell;
        // A quote opens a quoted cell only as the cell's first character; in a"b it is kept as
        // ordinary text.
        bool atCellStart = true;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (atCellStart && c == '"') {
                ++pos_;
                if (!ReadQuoted(cell)) {
                    r.cells.push_back(std::move(cell));
                    r.unterminated = true;
                    r.fault = "a quoted cell is never closed";
                    return true;
                }
                atCellStart = false;
                // Only a tab, a line break or the end of the text may follow a closing quote.
                // After noting the fault the loop keeps reading, so the rest of this record is
                // consumed and the next one starts in the right place.
                if (pos_ < text_.size() && text_[pos_] != '\t' && text_[pos_] != '\n' &&
                    text_[pos_] != '\r')
                    r.fault = "text follows the closing quote of a cell";
                continue;
            }
            ++pos_;
            atCellStart = false;
            if (c == '\t') {
                r.cells.push_back(std::move(cell));
                cell.clear();
                atCellStart = true;
            } else if (c == '\n' || c == '\r') {
                // CR LF, a lone CR and a lone LF each end the record once. Without skipping the
                // LF, a CR LF file would show a blank record after each row and the row numbers
                // would double.
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
                ++line_;
                break;
            } else {
                cell += c;
            }
        }
        // The last cell has no tab behind it and is added here, so a line that ends in a tab
        // yields a final empty cell: one letter and a tab make two cells.
        r.cells.push_back(std::move(cell));
        return true;
    }

private:
    // Reads up to the closing quote; false when the text ends first.
    bool ReadQuoted(std::string& cell) {
        while (pos_ < text_.size()) {
            const char q = text_[pos_++];
            if (q == '"') {
                // Two quotes in a row stand for one and do not close the cell: "say ""hi""" is
                // read as say "hi".
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    cell += '"';
                    ++pos_;
                    continue;
                }
                return true;
            }
            // CR LF inside quotes is stored as LF alone, so a text does not depend on the line
            // endings the file was saved with.
            if (q == '\r' && pos_ < text_.size() && text_[pos_] == '\n') continue;
            // Line breaks inside a cell advance the line but not the row, which is how the two
            // numbers drift apart.
            if (q == '\n') ++line_;
            cell += q;
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int row_ = 0;
    int line_ = 1;
};

std::string Where(std::string_view source, const Record& r) {
    if (r.line == r.row) return fmt::format("{} row {}", source, r.row);
    return fmt::format("{} row {} (line {})", source, r.row, r.line);
}

// Looks at the contents and not at the number of cells, so a line of nothing but tabs is blank
// too.
bool IsBlank(const Record& r) {
    for (auto& c : r.cells)
        if (!c.empty()) return false;
    return true;
}

struct NamedMember {
    std::string_view name;
    Member member;
};

// The id and key entries must stay in front of the languages, because ReadHeader recognises the
// required columns by an index below 2.
std::vector<NamedMember> KnownColumns() {
    std::vector<NamedMember> known = {{"id", &RELocalizationData::id},
                                      {"key", &RELocalizationData::key}};
    for (LanguageId l : AllLanguageIds())
        known.push_back({LanguageColumnName(l), RELocalizationData::Column(l)});
    return known;
}

// Maps each header cell to the member it fills (null: ignored). False when the table cannot
// be read at all.
bool ReadHeader(const Record& header, std::string_view source, std::vector<Member>& columns) {
    const auto known = KnownColumns();
    // Runs parallel to the known columns, not to the header's cells.
    std::vector<bool> seen(known.size(), false);
    // One entry per header cell. Starting from null means that unknown and repeated columns need
    // no further handling to be ignored.
    columns.assign(header.cells.size(), nullptr);
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        const std::string& name = header.cells[i];
        std::size_t k = 0;
        while (k < known.size() && known[k].name != name) ++k;
        if (k == known.size()) {
            engine::Log::Warning("[RELocalization] {}: unknown column '{}' is ignored",
                                 Where(source, header), name);
        } else if (seen[k]) {
            engine::Log::Warning(
                "[RELocalization] {}: column '{}' appears twice; the second "
                "one is ignored",
                Where(source, header), name);
        } else {
            seen[k] = true;
            columns[i] = known[k].member;
        }
    }
    bool readable = true;
    for (std::size_t k = 0; k < known.size(); ++k) {
        if (seen[k]) continue;
        // Indexes 0 and 1 are id and key, without which the table is refused; a missing language
        // only costs its texts. The loop carries on either way, so one read reports each absent
        // column.
        if (k < 2) {
            engine::Log::Error(
                "[RELocalization] {}: the header has no '{}' column; no texts "
                "are read",
                Where(source, header), known[k].name);
            readable = false;
        } else {
            engine::Log::Error(
                "[RELocalization] {}: the header has no '{}' column; those "
                "texts are missing",
                Where(source, header), known[k].name);
        }
    }
    return readable;
}

// The reverse of the header mapping, needed to word the error about a bad cell. It rebuilds the
// column list on each call, so it does not belong in the normal path of a row.
std::string_view ColumnNameOf(Member m) {
    for (const auto& k : KnownColumns())
        if (k.member == m) return k.name;
    return {};
}

}  // namespace

RELocalization RELocalization::Parse(std::string_view text, std::string_view source) {
    RELocalization table;
    table.SheetName = std::filesystem::path(std::string(source)).stem().string();
    table.WorksheetName = std::string(source);

    // Spreadsheets often write a byte order mark before the first cell.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    RecordReader reader(text);
    Record header;
    // The names are expected in the very first record; blank rows in front of the header are not
    // skipped as they are between data rows.
    if (!reader.Next(header) || IsBlank(header)) {
        engine::Log::Error("[RELocalization] {} row 1: no header row; no texts are read", source);
        return table;
    }
    if (!header.fault.empty()) {
        engine::Log::Error("[RELocalization] {}: {}; no texts are read", Where(source, header),
                           header.fault);
        return table;
    }
    std::vector<Member> columns;
    if (!ReadHeader(header, source, columns)) return table;

    // The row where each key and id first appeared, kept for the duplicate warnings alone. A
    // repeating row is still added to the table.
    std::map<std::string, int, std::less<>> keyRows, idRows;
    Record r;
    while (reader.Next(r)) {
        // Tested before the blank check: a lone opening quote at the end of the file gives one
        // empty cell, and the record would otherwise pass as an empty row without an error line.
        if (r.unterminated) {
            engine::Log::Error("[RELocalization] {}: {}; the rest of the file is ignored",
                               Where(source, r), r.fault);
            break;
        }
        if (IsBlank(r)) continue;  // an empty spreadsheet row
        if (!r.fault.empty()) {
            engine::Log::Error("[RELocalization] {}: {}; the row is skipped", Where(source, r),
                               r.fault);
            continue;
        }
        if (r.cells.size() > columns.size()) {
            // A stray tab shifts every later cell into the wrong language.
            engine::Log::Error(
                "[RELocalization] {}: {} cells where the header has {}; the row "
                "is skipped",
                Where(source, r), r.cells.size(), columns.size());
            continue;
        }
        // A short row is kept, unlike a long one, because the cells it does have still stand under
        // their own headers.
        if (r.cells.size() < columns.size())
            engine::Log::Error(
                "[RELocalization] {}: {} cells where the header has {}; the "
                "missing cells count as empty",
                Where(source, r), r.cells.size(), columns.size());

        RELocalizationData row;
        // Longer rows were skipped above, so i stays within columns.
        for (std::size_t i = 0; i < r.cells.size(); ++i) {
            if (!columns[i]) continue;
            if (!IsValidUtf8(r.cells[i])) {
                engine::Log::Error(
                    "[RELocalization] {}: the '{}' cell is not valid UTF-8; it "
                    "counts as empty",
                    Where(source, r), ColumnNameOf(columns[i]));
                continue;
            }
            // The cell can be moved out because Next resets the record before filling it again,
            // and the messages below take only row and line from it.
            row.*columns[i] = std::move(r.cells[i]);
        }
        // This also catches a row whose key cell was dropped by the UTF-8 check.
        if (row.key.empty()) {
            engine::Log::Error("[RELocalization] {}: the row has no key; it is skipped",
                               Where(source, r));
            continue;
        }
        if (row.id.empty())
            engine::Log::Error("[RELocalization] {}: the row with key '{}' has no id",
                               Where(source, r), row.key);
        // try_emplace leaves the first entry in place: with one key on rows 5, 9 and 12, the
        // warnings for 9 and 12 both name row 5.
        if (auto [it, added] = keyRows.try_emplace(row.key, r.row); !added)
            engine::Log::Warning("[RELocalization] {}: key '{}' repeats row {}; lookups use row {}",
                                 Where(source, r), row.key, it->second, it->second);
        // Empty ids are left out, since they would be reported as duplicates of each other on top
        // of the error above.
        if (!row.id.empty())
            if (auto [it, added] = idRows.try_emplace(row.id, r.row); !added)
                engine::Log::Warning(
                    "[RELocalization] {}: id '{}' repeats row {}; lookups use "
                    "row {}",
                    Where(source, r), row.id, it->second, it->second);
        table.dataArray.push_back(std::move(row));
    }
    return table;
}

// When the read fails, the table still gets its two names, so callers receive an ordinary table
// that simply has no rows.
RELocalization RELocalization::Load(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(
            "[RELocalization] {}: the table cannot be read; every text shows "
            "its key instead",
            path);
        RELocalization table;
        table.SheetName = std::filesystem::path(path).stem().string();
        table.WorksheetName = path;
        return table;
    }
    return Parse(*text, path);
}

}  // namespace fw
