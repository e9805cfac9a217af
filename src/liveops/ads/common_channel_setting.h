#pragma once
// The "common" channel's start grant: while the preference "IsFirstInApp" is 1 (1 when absent,
// and nothing in the game clears it) every start sets the wallet to 999999 coins.
#include "platform/behaviour.h"

namespace fw {

class CommonChannelSetting : public engine::Behaviour {
public:
    static constexpr const char* key = "IsFirstInApp";
    static constexpr int kGrantedCoins = 999999;

    void Start() override;
};

}  // namespace fw
