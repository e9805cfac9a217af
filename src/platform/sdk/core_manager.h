#pragma once
// The SDK's core manager: which store channel the game runs in, its project id, and the privacy
// policy and user agreement pages.
#include "platform/sdk/publisher_sdk.h"

#include <string>

namespace fw::sdk {

class CoreManager {
public:
    static const std::string& GetChannel() { return PublisherSdk::Get().Config().channel; }
    static const std::string& GetPrjid() { return PublisherSdk::Get().Config().projectId; }
    static void OpenPrivacyPolicy() {
        auto& sdk = PublisherSdk::Get();
        sdk.OpenPage("privacy policy", sdk.Config().privacyPolicyUrl);
    }
    static void OpenUserAgreementByWeb() {
        auto& sdk = PublisherSdk::Get();
        sdk.OpenPage("user agreement", sdk.Config().userAgreementUrl);
    }
};

}  // namespace fw::sdk
