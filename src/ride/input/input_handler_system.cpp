/*
 * Finds the steering source among the loaded objects on each call, keyboard first, and keeps no
 * result between calls.
 */
#include "ride/input/input_handler_system.h"

#include "platform/game_object.h"
#include "ride/input/input_handler.h"
#include "ride/input/input_handler_mobile.h"

namespace fw {

IInputHandler* InputHandlerSystem::GetHandler() const {
    if (auto* keyboard = engine::FindObjectOfType<InputHandler>()) return keyboard;
    return engine::FindObjectOfType<InputHandlerMobile>();
}

}  // namespace fw
