#pragma once
// Runs the store's in-app review flow: requests a review flow, launches it with what the request
// gave, and raises ShowPopup once the store's dialog has been shown. Each wait is a per-frame
// wait on the main thread; a failed request or launch ends the attempt quietly.
#include "platform/behaviour.h"
#include "platform/event.h"

#include <memory>

namespace fw {

namespace review {
class ReviewOperation;
}  // namespace review

class AndroidRateUs : public engine::Behaviour {
public:
    static AndroidRateUs* instance;
    static engine::Event<>& ShowPopup() {
        static engine::Event<> event;
        return event;
    }

    // Starts one review attempt when an AndroidRateUs exists.
    static void ShowRaterPopup();
    // One review attempt (a second one while one runs is ignored).
    void Show();
    bool IsRunning() const { return step != Step::Idle; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Step { Idle, Requesting, Launching };
    void Finish();

    Step step = Step::Idle;
    bool isSuccessfullyShown = true;
    std::shared_ptr<review::ReviewOperation> request;
    std::shared_ptr<review::ReviewOperation> launch;
};

}  // namespace fw
