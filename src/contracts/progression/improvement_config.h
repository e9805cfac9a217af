#pragma once
// The upgrade table of one bicycle: per kind (top speed, finish bonus, handling) one entry per
// level, the entry's value being the effect at that level and its price what the step from the
// level below costs. Level 0 is a new bicycle, its price never charged. Look-ups past the end
// read the last entry, so a bicycle can be upgraded without end at the last price.
#include <algorithm>
#include <vector>

namespace fw {

struct DataPair {
    int price = 0;       // coins
    float value = 0.0f;  // the effect: a fraction (0.05 = +5 %)
};

class ImprovementConfig {
public:
    std::vector<DataPair> maxSpeed;
    std::vector<DataPair> finishBonus;
    std::vector<DataPair> handling;

    // The entry of a level; a level below 0 reads level 0, one past the end the last entry. An
    // empty array reads an all-zero entry.
    DataPair GetMaxSpeed(int index) const { return Get(maxSpeed, index); }
    DataPair GetFinishBonus(int index) const { return Get(finishBonus, index); }
    DataPair GetHandling(int index) const { return Get(handling, index); }
    // As above, but a level below 0 (or an empty array) reports failure.
    bool TryGetMaxSpeed(int index, DataPair& dataPair) const {
        return TryGet(maxSpeed, index, dataPair);
    }
    bool TryGetFinishBonus(int index, DataPair& dataPair) const {
        return TryGet(finishBonus, index, dataPair);
    }
    bool TryGetHandling(int index, DataPair& dataPair) const {
        return TryGet(handling, index, dataPair);
    }

private:
    static DataPair Get(const std::vector<DataPair>& list, int index) {
        DataPair out;
        TryGet(list, index, out);
        return out;
    }
    static bool TryGet(const std::vector<DataPair>& list, int index, DataPair& out) {
        if (list.empty()) {
            out = {};
            return false;
        }
        const int last = static_cast<int>(list.size()) - 1;
        out = list[static_cast<std::size_t>(std::clamp(index, 0, last))];
        return index >= 0;
    }
};

}  // namespace fw
