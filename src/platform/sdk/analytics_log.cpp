/*
 * Builds each record as an ordered JSON object, writes it to the file if one is open, then moves
 * it into a bounded queue that Count searches. Open may be called again to change the folder; it
 * closes the old file first and leaves the queue as it is.
 */
#include "platform/sdk/analytics_log.h"

#include "platform/application.h"
#include "platform/log.h"

#include <fmt/chrono.h>

#include <chrono>
#include <cmath>
#include <system_error>

namespace fw::sdk {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // The remainder is the part within the second: 12345 ms leaves 345. The seconds are floored
    // below, so the fraction appears only once.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", std::chrono::floor<std::chrono::seconds>(now),
                       ms);
}

}  // namespace

AnalyticsLog::~AnalyticsLog() {
    if (file_) std::fclose(file_);
}

void AnalyticsLog::Open(const std::filesystem::path& dataDirectory) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
    if (dataDirectory.empty()) return;
    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // fopen.
    std::filesystem::create_directories(dataDirectory, ec);
    const auto path = dataDirectory / kFileName;
    file_ = std::fopen(path.string().c_str(), "ab");
    if (!file_) {
        engine::Log::Error("[PublisherSdk] cannot append to {}; statistics stay in memory",
                           path.string());
        return;
    }
    path_ = path;
}

void AnalyticsLog::Append(std::string_view kind, std::string_view name,
                          const nlohmann::json& extra) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = UtcNow();
    // Seconds of real time since the start: game time stands still under an advert.
    auto* app = engine::Application::TryCurrent();
    // Rounded to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
    line["run_time"] = app ? std::round(app->clock().unscaledTime * 1000.0) / 1000.0 : 0.0;
    line["kind"] = kind;
    line["name"] = name;
    // The default `extra` is null and adds nothing. A key already set above, such as "name", is
    // overwritten in its place.
    if (extra.is_object())
        for (auto& [key, value] : extra.items()) line[key] = value;
    if (file_) {
        // Replace, not throw, on text that is not UTF-8: the line is for reading.
        const std::string text =
            line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        std::fwrite(text.data(), 1, text.size(), file_);
        // Flushed at once, so a killed process keeps everything it reported.
        std::fflush(file_);
    }
    records_.push_back(std::move(line));
    // Drops the oldest record, so Count covers at most the last 512.
    if (records_.size() > kKeptRecords) records_.pop_front();
}

int AnalyticsLog::Count(std::string_view kind, std::string_view name) const {
    int n = 0;
    for (const auto& r : records_)
        if (r.value("kind", "") == kind && r.value("name", "") == name) ++n;
    return n;
}

}  // namespace fw::sdk
