#pragma once
// The SDK's store manager: whether the store brings its own exit dialog, that dialog, and the
// store's more-games page.
#include "platform/sdk/publisher_sdk.h"

namespace fw::sdk {

class PayManager {
public:
    static bool IsSupportExit() { return PublisherSdk::Get().IsSupportExit(); }
    // The store's dialog; its exit button ends the application.
    static void OpenExitGame() { PublisherSdk::Get().OpenExitGame(); }
    static void OpenMoreGame() { PublisherSdk::Get().OpenMoreGame(); }
};

}  // namespace fw::sdk
