#pragma once
// The rate prompt's entry as the screens and the profile reach it: a button starts one review
// attempt; ShowPopup is raised after the store's review dialog was shown, and the profile
// remembers it.
#include "platform/event.h"

namespace fw {

class IGameRater {
public:
    virtual ~IGameRater() = default;

    static engine::Event<>& ShowPopup() {
        static engine::Event<> event;
        return event;
    }

    virtual void Show() = 0;
};

}  // namespace fw
