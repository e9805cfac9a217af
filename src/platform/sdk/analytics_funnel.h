#pragma once
// A player's funnel read back from an analytics log: the levels begun, finished and failed (the
// publisher's level calls) and, per advert place, how many adverts were requested, shown,
// watched to the end, closed early or had no fill. The report command prints it.
#include <nlohmann/json_fwd.hpp>

#include <istream>
#include <map>
#include <string>

namespace fw::sdk {

class AnalyticsFunnel {
public:
    struct Place {
        int requested = 0, shown = 0, watched = 0, closedEarly = 0, noFill = 0;
    };

    // Adds one record of the log.
    void Add(const nlohmann::json& record);
    // Every line of a log; lines that are no JSON object are counted as unreadable and skipped.
    void Read(std::istream& lines);

    int levelsBegun = 0, levelsFinished = 0, levelsFailed = 0;
    int trackedEvents = 0;
    int unreadableLines = 0;
    std::map<std::string, Place> places;

    // The report as printed: one line for the levels, one line a place.
    std::string Format() const;
};

}  // namespace fw::sdk
