/*
 * Builds a modal star-rating card from widgets on first use, then shows and hides the same
 * widgets. Show takes over the callback, fills in the texts and clears the choice; a press on a
 * star goes to Choose, and the two lower buttons go to Close, which hides the card and reports the
 * result. The chosen count in stars_ drives both the star colours and whether submitting is
 * possible. The artwork is drawn in code, so no image file is needed.
 */
#include "platform/review/rating_dialog.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget_builders.h"

#include <cmath>
#include <numbers>

namespace fw::review {

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

const Color kCard{0.98f, 0.98f, 1.0f, 1.0f};
const Color kInk{0.12f, 0.14f, 0.20f, 1.0f};
const Color kStarOff{0.80f, 0.82f, 0.86f, 1.0f};
const Color kStarOn{1.0f, 0.74f, 0.10f, 1.0f};

// The dialog's own sprites: a white square and a five-pointed star.
std::shared_ptr<ui::SpriteAtlas> DialogAtlas() {
    // Holds no ownership: the atlas is shared while someone else keeps it, and is drawn again
    // after the last owner lets go.
    static std::weak_ptr<ui::SpriteAtlas> cached;
    if (auto atlas = cached.lock()) return atlas;
    constexpr int kStar = 96;
    // The background is white with zero alpha, so filtering at the star's edge fades it out
    // without darkening it.
    render::Image image(kStar + 16, kStar, {255, 255, 255, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.Set(kStar + 4 + x % 8, y, {255, 255, 255, 255});
    // A point is inside the star when its radius is within the star's outline at its angle.
    for (int y = 0; y < kStar; ++y)
        for (int x = 0; x < kStar; ++x) {
            // Offsets from the centre to the middle of the pixel, with dy pointing up: x = 0 gives
            // -47.5 and x = 95 gives 47.5.
            const float dx = x - kStar * 0.5f + 0.5f, dy = kStar * 0.5f - y - 0.5f;
            const float r = std::hypot(dx, dy);
            float a = std::atan2(dx, dy);  // 0 at the top
            const float sector = 2.0f * std::numbers::pi_v<float> / 5.0f;
            // Adding a full turn keeps fmod's input positive, as atan2 also returns negative
            // angles. Each fifth of the circle then maps to the same 0..1 range, with a tip at
            // both ends and a notch at 0.5.
            a = std::fmod(a + 2.0f * std::numbers::pi_v<float>, sector) / sector;  // 0..1
            const float t = std::abs(a - 0.5f) * 2.0f;                             // 1 at a point
            // At a tip t is 1 and the radius is 96 * 0.48 = 46.08, just inside the 48-pixel half
            // size; at a notch t is 0 and it is 19.2. Halfway, at t = 0.5, it is 25.92, so the
            // square pulls the sides inward.
            const float outline = kStar * (0.2f + 0.28f * t * t);
            if (r <= outline) image.Set(x, y, {255, 255, 255, 255});
        }
    auto atlas = std::make_shared<ui::SpriteAtlas>("review_dialog", std::move(image));
    ui::SpriteData white;
    white.name = "white";
    // Takes the middle 4x4 of the 8x8 white block at columns 100..107, leaving two white pixels
    // around it so that filtering does not pick up the transparent background.
    white.x = kStar + 6, white.y = 2, white.width = 4, white.height = 4;
    atlas->AddSprite(white);
    ui::SpriteData star;
    star.name = "star";
    star.width = star.height = kStar;
    atlas->AddSprite(star);
    cached = atlas;
    return atlas;
}

ui::Sprite* Box(const std::string& name, Transform* parent, const std::string& sprite, int w, int h,
                float x, float y, Color color, int depth) {
    return ui::MakeSprite(name, parent, DialogAtlas(), sprite, w, h, x, y, color, depth);
}

}  // namespace

void RatingDialog::Build() {
    GameObject* rootObject = GameObject::Create("StoreReview Overlay");
    rootObject->AddComponent<ui::UIRoot>()->order = kRootOrder;
    if (auto* app = engine::Application::TryCurrent())
        app->sceneManager().DontDestroyOnLoad(rootObject);
    root_ = rootObject;
    Transform* root = rootObject->transform();
    GameObject* dialog = GameObject::Create("RatingDialog", root);
    dialog_ = dialog;
    ui::Sprite* shade =
        Box("Shade", dialog->transform(), "white", 848, 1812, 0, 0, {0, 0, 0, 0.6f}, 0);
    shade->raycastTarget = true;
    shade->SetAnchor(root, -10, -10, 10, 10);
    ui::Sprite* card = Box("Card", dialog->transform(), "white", 700, 560, 0, 0, kCard, 1);
    Transform* c = card->transform();
    title_ = ui::MakeLabel("Title", c, "", 52, 0, 190, kInk, 2, true);
    message_ = ui::MakeLabel("Text", c, "", 32, 0, 120, {0.45f, 0.48f, 0.55f, 1}, 2, false);
    for (int i = 1; i <= 5; ++i) {
        // Star centres run from -240 to 240 in steps of 120 with star 3 at 0; at 100 wide,
        // neighbours are 20 apart.
        ui::Sprite* star = Box(fmt::format("Star{}", i), c, "star", 100, 100,
                               -240.0f + 120.0f * (i - 1), 10, kStarOff, 2);
        auto* button = star->gameObject()->AddComponent<ui::Button>();
        // The number is captured by value, but the dialog by bare pointer, so this object must
        // stay at its address as long as its buttons can fire.
        button->onClick.Add([this, i](void*) { Choose(i); });
        starSprites_.emplace_back(star);
        starButtons_.emplace_back(button);
    }
    ui::Sprite* submit =
        Box("Submit", c, "white", 280, 100, 160, -170, {0.20f, 0.62f, 0.35f, 1}, 2);
    submitLabel_ =
        ui::MakeLabel("Caption", submit->transform(), "", 40, 0, 0, {1, 1, 1, 1}, 3, true);
    submit_ = submit->gameObject()->AddComponent<ui::Button>();
    submit_->onClick.Add([this](void*) {
        if (stars_ > 0) Close(stars_);
    });
    ui::Sprite* later =
        Box("NotNow", c, "white", 280, 100, -160, -170, {0.55f, 0.58f, 0.64f, 1}, 2);
    laterLabel_ = ui::MakeLabel("Caption", later->transform(), "", 40, 0, 0, {1, 1, 1, 1}, 3, true);
    notNow_ = later->gameObject()->AddComponent<ui::Button>();
    notNow_->onClick.Add([this](void*) { Close(0); });
}

void RatingDialog::Show(std::function<void(int)> onClosed) {
    if (!dialog_) Build();
    onClosed_ = std::move(onClosed);
    title_->SetText(texts_.title);
    message_->SetText(texts_.message);
    submitLabel_->SetText(texts_.submit);
    laterLabel_->SetText(texts_.later);
    // Clears the choice left from the last showing, since Close does not reset stars_.
    Choose(0);
    dialog_->SetActive(true);
    engine::Log::Info("[StoreReview] rating dialog shown");
}

bool RatingDialog::IsShowing() const {
    return dialog_ && dialog_->activeSelf();
}

void RatingDialog::Choose(int stars) {
    stars_ = stars;
    // Stars are counted from 1 and the list from 0: choosing 3 lights indices 0, 1 and 2.
    for (std::size_t i = 0; i < starSprites_.size(); ++i)
        if (auto* s = starSprites_[i].Get())
            s->SetColor(static_cast<int>(i) < stars ? kStarOn : kStarOff);
    if (submit_) submit_->SetIsEnabled(stars > 0);
}

void RatingDialog::Close(int stars) {
    if (dialog_) dialog_->SetActive(false);
    engine::Log::Info("[StoreReview] rating dialog closed: {}",
                      stars > 0 ? fmt::format("{} stars", stars) : std::string("not now"));
    // The callback is taken out before it is called, so it runs at most once and may call Show
    // again without its new callback being wiped.
    if (auto cb = std::exchange(onClosed_, nullptr)) cb(stars);
}

ui::Button* RatingDialog::StarButton(int star) const {
    if (!IsShowing() || star < 1 || star > static_cast<int>(starButtons_.size())) return nullptr;
    return starButtons_[static_cast<std::size_t>(star - 1)].Get();
}

ui::Button* RatingDialog::SubmitButton() const {
    return IsShowing() ? submit_.Get() : nullptr;
}

ui::Button* RatingDialog::NotNowButton() const {
    return IsShowing() ? notNow_.Get() : nullptr;
}

}  // namespace fw::review
