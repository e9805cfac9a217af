#pragma once
// One entry of the upgrade showcase the lobby shows: whether the next upgrade of a kind can be
// bought for the bicycle shown, the level it reaches, its price and whether it needs a rewarded
// advert instead of coins. The store fills the three entries; the lobby keeps references to them.
#include <string>
#include <string_view>

namespace fw {

enum class ImprovementType {
    Speed = 0,
    Handling = 1,
    FinishBonus = 2,
};

// The kind's word in the channel statistics' upgrade reports.
constexpr std::string_view ImprovementKindWord(ImprovementType type) {
    switch (type) {
        case ImprovementType::Speed:
            return "speed";
        case ImprovementType::Handling:
            return "balance";
        case ImprovementType::FinishBonus:
            return "reward";
    }
    return {};
}

class IImprovement {
public:
    virtual ~IImprovement() = default;
    virtual std::string Description() const = 0;
};

class Improvement : public IImprovement {
public:
    virtual ImprovementType Type() const = 0;

    bool IsAvailable = false;
    // The level the next purchase reaches, -1 when none can be bought.
    int GradeLevel = -1;
    // Coins of the next purchase; 0 when a rewarded advert pays for it.
    int Price = 0;
    bool RewardedRequired = false;
};

class ImprovementSpeed : public Improvement {
public:
    ImprovementType Type() const override { return ImprovementType::Speed; }
    std::string Description() const override { return "Увеличение скорости велосипеда."; }
};

class ImprovementHandling : public Improvement {
public:
    ImprovementType Type() const override { return ImprovementType::Handling; }
    std::string Description() const override { return "Улучшение управляемости."; }
};

class ImprovementFinishBonus : public Improvement {
public:
    ImprovementType Type() const override { return ImprovementType::FinishBonus; }
    std::string Description() const override {
        return "Увеличение награды за финишную линейку/дартс.";
    }
};

// A price as coins or an advert; part of the model, no flow uses it.
class IImprovementCost {
public:
    virtual ~IImprovementCost() = default;
    virtual int CoinsNeeded() const = 0;
    virtual bool IsRewardNeeded() const = 0;
};

class ImprovementCost : public IImprovementCost {
public:
    ImprovementCost(int coinsNeeded, bool isRewardNeeded)
        : coinsNeeded(coinsNeeded), isRewardNeeded(isRewardNeeded) {}
    int CoinsNeeded() const override { return coinsNeeded; }
    bool IsRewardNeeded() const override { return isRewardNeeded; }

private:
    int coinsNeeded;
    bool isRewardNeeded;
};

// The three entries of the showcase, made once with the store and reused for its whole life.
struct ImprovementsStoreShowCase {
    ImprovementSpeed speed;
    ImprovementHandling handling;
    ImprovementFinishBonus finishBonus;
};

}  // namespace fw
