#pragma once
// Finding the objects a scene was built with by name, inactive ones included (views are often
// placed inactive until their screen is shown).
#include "platform/game_object.h"

#include <string_view>

namespace fw {

// The first object of that name in the loaded scenes (hierarchy order), active or not.
engine::GameObject* FindSceneObject(std::string_view name);

}  // namespace fw
