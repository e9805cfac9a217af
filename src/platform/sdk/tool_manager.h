#pragma once
// The SDK's tool manager: one short vibration of the phone (logged and counted on the desktop).
#include "platform/sdk/publisher_sdk.h"

namespace fw::sdk {

class ToolManager {
public:
    static void ShockPhone() { PublisherSdk::Get().ShockPhone(); }
};

}  // namespace fw::sdk
