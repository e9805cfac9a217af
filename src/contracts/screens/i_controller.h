#pragma once

namespace fw {

// A screen controller: shows and hides its view and lets go of it at the end.
class IController {
public:
    virtual ~IController() = default;
    virtual void ShowView() = 0;
    virtual void HideView() = 0;
    virtual void Release() = 0;
};

}  // namespace fw
