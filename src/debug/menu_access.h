#pragma once
// How the debug commands reach the screens: through the bootstrap of the main scene, its screen
// scenario and a controller's interface. A screen that is not there (not loaded yet, or not part
// of this build) is an error line naming it and the command does nothing else.
#include "contracts/screens/i_menu.h"
#include "platform/log.h"

#include <string_view>

namespace fw {

class MenuAccess {
public:
    // The screen scenario of the running game; null, with an error line naming `command`, when
    // the main scene is not up.
    static IMenu* Menu(std::string_view command);

    // The screen controller implementing T; null, with an error line naming the screen, when
    // the scenario holds none.
    template <typename T>
    static T* Screen(std::string_view screen, std::string_view command) {
        IMenu* menu = Menu(command);
        if (!menu) return nullptr;
        if (!menu->ContainsController<T>()) {
            engine::Log::Error("[DebugConsole] {}: the screen {} is missing; nothing is shown",
                               command, screen);
            return nullptr;
        }
        return menu->GetController<T>();
    }
};

}  // namespace fw
