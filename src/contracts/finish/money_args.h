#pragma once
// The records of the knock-off money: the new total, and what one knock-off just earned.
#include "platform/event.h"

namespace fw {

class MoneyChangeValueArgs : public engine::EventArgs {
public:
    explicit MoneyChangeValueArgs(int value) : value(value) {}
    int Value() const { return value; }

private:
    int value;
};

class TakeMoneyByEnemyDestroyArgs : public engine::EventArgs {
public:
    explicit TakeMoneyByEnemyDestroyArgs(int value) : value(value) {}
    int Value() const { return value; }

private:
    int value;
};

}  // namespace fw
