/*
 * Counts log records by their kind and name into public totals, which keep adding up over repeated
 * calls and are not reset here. Read parses a stream line by line and hands each object to Add;
 * Format then prints whatever has been counted so far.
 */
#include "platform/sdk/analytics_funnel.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fw::sdk {

// A missing kind or name reads as empty text; one that is present must be a string, since value()
// throws on another type.
void AnalyticsFunnel::Add(const nlohmann::json& record) {
    if (!record.is_object()) return;
    const std::string kind = record.value("kind", "");
    const std::string name = record.value("name", "");
    if (kind == "publisher") {
        if (name == "StartLevel") ++levelsBegun;
        if (name == "FinishLevel") ++levelsFinished;
        if (name == "FailLevel") ++levelsFailed;
    } else if (kind == "track") {
        ++trackedEvents;
    } else if (kind == "advert") {
        const auto place = record.find("place");
        if (place == record.end() || !place->is_string()) return;
        // The first record of a place creates its entry with all counts at zero, so the place is
        // reported even if the name matches none below.
        Place& p = places[place->get<std::string>()];
        if (name == "request") ++p.requested;
        if (name == "shown") ++p.shown;
        if (name == "watched") ++p.watched;
        if (name == "closed_early") ++p.closedEarly;
        if (name == "no_fill") ++p.noFill;
    }
}

void AnalyticsFunnel::Read(std::istream& lines) {
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // The false turns exceptions off: a broken line gives a discarded value and the reading
        // goes on.
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            ++unreadableLines;
            continue;
        }
        Add(record);
    }
}

std::string AnalyticsFunnel::Format() const {
    std::string out = fmt::format("levels begun {}, finished {}, failed {}; tracked events {}\n",
                                  levelsBegun, levelsFinished, levelsFailed, trackedEvents);
    if (places.empty()) out += "no advert requested\n";
    for (const auto& [name, p] : places)
        out += fmt::format(
            "advert {}: requested {}, shown {}, watched {}, closed early {}, no fill {}\n", name,
            p.requested, p.shown, p.watched, p.closedEarly, p.noFill);
    if (unreadableLines > 0) out += fmt::format("{} unreadable lines skipped\n", unreadableLines);
    return out;
}

}  // namespace fw::sdk
