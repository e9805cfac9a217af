#pragma once
// The scene object "FlyingCoinsView" the reward bursts are drawn in: the container the coins are
// parented to (over every screen), the kinds of coin with how many of each the pool makes in
// advance, and the shapes of the burst and of the flight.
#include "platform/tween/animation_curve.h"
#include "screens/framework/ui_element.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {

class FlyingCoinsView : public UIElement {
public:
    static constexpr const char* kObjectName = "FlyingCoinsView";

    // One kind of coin: its sprite, its size (UI units) and the number made in advance.
    struct CoinKind {
        std::string sprite = "coin";
        int size = 64;
        int quantity = 0;
    };

    engine::Ref<engine::Transform> container;
    std::vector<CoinKind> coins;
    tween::AnimationCurve spawnCurve;
    tween::AnimationCurve flyCurve;
    // The burst's radius range (UI units), when the view's data sets one.
    std::optional<engine::Vector2> spawnDistance;

    // The layout component "FlyingCoinsView" (fields: "container": a name; "coins": [{"sprite",
    // "size", "quantity"}]; "spawnCurve", "flyCurve": [[time, value], ...]; "spawnDistance":
    // [min, max]).
    static void RegisterViewComponent();

    // The container the coins go under (the view itself without one).
    engine::Transform* Container() { return container ? container.Get() : transform(); }
};

}  // namespace fw
