#pragma once
// The loading cover as the shell drives it over the first track load: at full opacity at once
// when the main scene starts, then faded in before the load begins.
#include <functional>

namespace fw {

class ILoadingController {
public:
    virtual ~ILoadingController() = default;

    // The cover at full opacity at once, without animation and without a callback.
    virtual void ImmediatelyShow() = 0;
    // Shows the cover with its fade; `onComplete` runs once when the fade has ended.
    virtual void ShowThen(std::function<void()> onComplete) = 0;
};

}  // namespace fw
