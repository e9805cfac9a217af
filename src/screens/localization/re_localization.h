#pragma once
// The localization table shipped with the game: a tab-separated file (one row per key, one
// column per language) that is edited in a spreadsheet and read at start.
#include "screens/localization/re_localization_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

class RELocalization {
public:
    // Where the table came from (informational): the file's name without folder and extension,
    // and the resource path it was read from.
    std::string SheetName;
    std::string WorksheetName;
    // The rows, in file order.
    std::vector<RELocalizationData> dataArray;

    // Reads the table from a resource path below assets/. A missing file gives an empty table;
    // a malformed one gives the rows that could be read. Every fault is an error line naming
    // the file and the row.
    static RELocalization Load(const std::string& path);

    // Reads tab-separated text whose first row names the columns ("id", "key" and one column
    // per language, in any order). A cell may be quoted the way spreadsheets write it
    // ("..." with "" for a quote), so texts can hold tabs and line breaks. `source` names the
    // text in log lines.
    static RELocalization Parse(std::string_view text, std::string_view source);
};

}  // namespace fw
