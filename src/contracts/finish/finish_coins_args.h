#pragma once
// The records of the finish-coins events: a balance or a track's plate coins, the balance at
// start-up, a payment with the kind of plate that paid, and the level of a track just loaded.
#include "contracts/finish/finish_bonus_type.h"
#include "platform/event.h"

namespace fw {

// The wallet balance (AmountChange) or the plate coins of the track so far
// (AmountCurrentLevelChange).
class FinishCoinsSystemArgs : public engine::EventArgs {
public:
    explicit FinishCoinsSystemArgs(int value) : value(value) {}
    int Value() const { return value; }

private:
    int value;
};

// The wallet balance when the finish-coins system started.
class FinishCoinsLoadedArgs : public engine::EventArgs {
public:
    explicit FinishCoinsLoadedArgs(int value) : value(value) {}
    int Value() const { return value; }

private:
    int value;
};

// The track's plate coins after a payment, and the paying plate's kind.
class FinishCoinsClaimArgs : public engine::EventArgs {
public:
    FinishCoinsClaimArgs(int value, int finishType) : value(value), finishType(finishType) {}
    int Value() const { return value; }
    // A FinishBonusType value.
    int FinishType() const { return finishType; }

private:
    int value;
    int finishType;
};

// The level of the track just loaded.
class FinishCoinsSystemReadyArgs : public engine::EventArgs {
public:
    explicit FinishCoinsSystemReadyArgs(int levelId) : levelId(levelId) {}
    int LevelId() const { return levelId; }

private:
    int levelId;
};

}  // namespace fw
