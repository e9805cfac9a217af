#pragma once
// The store's rating dialog as the local platform draws it with the widget toolkit, on a UI root
// of its own above the game: a card with five stars, a submit button (once a star is chosen) and
// a not-now button. Either button closes it.
#include "platform/object.h"

#include <functional>
#include <string>
#include <vector>

namespace fw::engine {
class GameObject;
}  // namespace fw::engine

namespace fw::ui {
class Button;
class Label;
class Sprite;
}  // namespace fw::ui

namespace fw::review {

class RatingDialog {
public:
    static constexpr int kRootOrder = 1001;

    // The dialog's texts, in the app's language (the store shows them in the player's).
    struct Texts {
        std::string title = "Enjoying the game?";
        std::string message = "Tap a star to rate it in the store.";
        std::string submit = "Submit";
        std::string later = "Not now";
    };
    // Taken by the next Show.
    void SetTexts(Texts texts) { texts_ = std::move(texts); }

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
    engine::Ref<ui::Label> title_, message_, submitLabel_, laterLabel_;
    Texts texts_;
    std::function<void(int)> onClosed_;
    int stars_ = 0;
};

}  // namespace fw::review
