#pragma once
// Where the publisher's statistics calls and the game's tracked events end up on this desktop:
// one JSON object a line ("time" in UTC, "run_time" in seconds since the start, "kind", "name",
// then "label" or "properties"), appended to analytics.jsonl in the data folder, so a person can
// read what a player did and the funnel report can count it. The last lines are also kept in
// memory for the tests and the run summary. Without a data folder it only keeps them in memory.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

namespace fw::sdk {

class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Lines kept in memory.
    static constexpr std::size_t kKeptRecords = 512;

    AnalyticsLog() = default;
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // Appends to analytics.jsonl in that folder from now on (creating the folder); empty: memory
    // only. A folder that cannot be written is logged once and the log stays in memory.
    void Open(const std::filesystem::path& dataDirectory);
    const std::filesystem::path& FilePath() const { return path_; }

    // One record; `extra` holds the label or the properties (an object, merged into the line).
    void Append(std::string_view kind, std::string_view name, const nlohmann::json& extra = {});

    // Each line's fields in the order written: time, run time, kind, name, then the rest.
    const std::deque<nlohmann::ordered_json>& Records() const { return records_; }
    // How many kept records are of that kind and name.
    int Count(std::string_view kind, std::string_view name) const;

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::deque<nlohmann::ordered_json> records_;
};

}  // namespace fw::sdk
