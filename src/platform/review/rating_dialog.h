#pragma once
// The store's rating dialog as the local platform draws it with the widget toolkit, on a UI root
// of its own above the game: a card with five stars, a submit button (once a star is chosen) and
// a not-now button. Either button closes it.
#include "platform/object.h"

#include <functional>
#include <vector>

namespace fw::engine {
class GameObject;
}  // namespace fw::engine

namespace fw::ui {
class Button;
class Sprite;
}  // namespace fw::ui

namespace fw::review {

class RatingDialog {
public:
    static constexpr int kRootOrder = 1001;

    // `onClosed` hears the stars chosen (0 for not now).
    void Show(std::function<void(int stars)> onClosed);
    bool IsShowing() const;
    int Stars() const { return stars_; }

    // The dialog's buttons while it shows (the autopilot and the tests press them); star 1..5.
    ui::Button* StarButton(int star) const;
    ui::Button* SubmitButton() const;
    ui::Button* NotNowButton() const;

private:
    void Build();
    void Choose(int stars);
    void Close(int stars);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> dialog_;
    std::vector<engine::Ref<ui::Button>> starButtons_;
    std::vector<engine::Ref<ui::Sprite>> starSprites_;
    engine::Ref<ui::Button> submit_, notNow_;
    std::function<void(int)> onClosed_;
    int stars_ = 0;
};

}  // namespace fw::review
