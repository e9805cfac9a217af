#pragma once
// The pause panel as the in-game screen reaches it: its restart button opens the panel, and the
// panel's exit button raises OnExitClick, on which the in-game screen restarts the level.
#include "platform/event.h"

namespace fw {

class IPauseView {
public:
    virtual ~IPauseView() = default;

    static engine::Event<>& OnExitClick() {
        static engine::Event<> event;
        return event;
    }

    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace fw
