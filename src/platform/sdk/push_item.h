#pragma once
// The SDK's promotion item: a small promotion the store shows over the game when asked.
#include "platform/sdk/publisher_sdk.h"

namespace fw::sdk {

class PushItem {
public:
    static void SetVisible(bool isVisible) { PublisherSdk::Get().SetPushItemVisible(isVisible); }
    static bool IsVisible() { return PublisherSdk::Get().PushItemVisible(); }
};

}  // namespace fw::sdk
