#pragma once
// The bootstrap of the main scene as the screens and services reach it: the entity/system
// engine it drives, the root every screen view is built under, the texts and the screen
// scenario.
#include "platform/ecs/engine.h"

namespace fw {

namespace engine {
class Transform;
}  // namespace engine

class IMenu;
class ITextLoader;

class IGame {
public:
    virtual ~IGame() = default;

    virtual ecs::Engine* Engine() const = 0;
    // The transform of the scene object "UI Root".
    virtual engine::Transform* UIRoot() const = 0;
    virtual ITextLoader* TextLoader() const = 0;
    // The engine's screen scenario (null before the creation step).
    virtual IMenu* GetMenu() const = 0;
};

}  // namespace fw
