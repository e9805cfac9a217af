/*
 * Shows made-up adverts built from the platform's own widgets: a full-screen card, a bottom
 * banner, native adverts inside a given rectangle, and a store exit dialog. Card, banner and
 * dialog hang under one root that outlives scene loads and are built on first use, then hidden and
 * shown again; a native advert hangs under its rectangle and is built anew each time.
 * ShowFullScreen stops game time and sound and fills showing_, Tick counts the seconds, and the
 * close button leads to CloseCard, which undoes the pause and reports the outcome. shown_ counts
 * the cards opened so far and picks the product for each kind of advert.
 */
#include "platform/sdk/advert_overlay.h"

#include "platform/application.h"
#include "platform/audio/audio_listener.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget_builders.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace fw::sdk {

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// top and bottom are the ends of the sky gradient and accent is the band on the can. The name is
// both the caption and the key PictureFor searches by, so it has to be unique.
struct Product {
    const char* name;
    const char* slogan;
    Color top, bottom, accent;
};

// The advertisers of the local platform: invented, so every advert is plainly a stand-in.
const std::array<Product, 6> kProducts{{
    {"Frost Cola",
     "Ice cold from the first sip",
     {0.20f, 0.55f, 0.95f},
     {0.05f, 0.15f, 0.45f},
     {0.95f, 0.25f, 0.25f}},
    {"Pixel Farm",
     "Grow a village of your own",
     {0.55f, 0.85f, 0.35f},
     {0.15f, 0.45f, 0.15f},
     {0.98f, 0.80f, 0.20f}},
    {"Rocket Rush",
     "Blast off in three taps",
     {0.35f, 0.20f, 0.60f},
     {0.05f, 0.02f, 0.15f},
     {1.00f, 0.55f, 0.10f}},
    {"Moon Bakery",
     "Bake among the stars",
     {0.95f, 0.75f, 0.55f},
     {0.60f, 0.35f, 0.25f},
     {0.98f, 0.95f, 0.85f}},
    {"Turbo Tanks",
     "Roll out and win the arena",
     {0.70f, 0.70f, 0.55f},
     {0.30f, 0.32f, 0.20f},
     {0.90f, 0.20f, 0.15f}},
    {"Candy Kingdom",
     "Match three, rule them all",
     {1.00f, 0.60f, 0.80f},
     {0.65f, 0.20f, 0.55f},
     {1.00f, 0.95f, 0.35f}},
}};

const Color kShade{0.0f, 0.0f, 0.0f, 0.88f};
const Color kCardColor{0.97f, 0.97f, 0.99f, 1.0f};
const Color kInk{0.12f, 0.14f, 0.20f, 1.0f};
const Color kMuted{0.45f, 0.48f, 0.55f, 1.0f};
const Color kTag{0.98f, 0.78f, 0.16f, 1.0f};

render::Color32 To32(Color c) {
    return render::Color32::FromColor(c);
}

// The overlay's own sprites: a plain white square and a disc, so it needs no atlas of the game.
std::shared_ptr<ui::SpriteAtlas> BaseAtlas() {
    // The cache does not own the atlas: users share it for as long as one of them keeps it, and it
    // is painted again after the last has let go.
    static std::weak_ptr<ui::SpriteAtlas> cached;
    if (auto atlas = cached.lock()) return atlas;
    // The empty area is transparent white and not black, so smoothed sprite edges do not pick up a
    // dark fringe.
    render::Image image(128, 64, {255, 255, 255, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.Set(x, y, {255, 255, 255, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
            // Gives the disc a soft rim one pixel wide, measured from the centre at 31.5. Pixel
            // (0, 31) lies about 31.5 away, so its edge is about 0.5 and its alpha 126; up to
            // distance 31 the disc is solid, and from 32 on it is clear.
            const float edge = std::clamp(32.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.Set(64 + x, y, {255, 255, 255, static_cast<std::uint8_t>(edge * 255.0f)});
        }
    auto atlas = std::make_shared<ui::SpriteAtlas>("sdk_overlay", std::move(image));
    ui::SpriteData white;
    white.name = "white";
    // Takes the middle of the 8x8 white block, so that filtering at the sprite's border still
    // reads white pixels.
    white.x = 2, white.y = 2, white.width = 4, white.height = 4;
    atlas->AddSprite(white);
    ui::SpriteData disc;
    disc.name = "disc";
    disc.x = 64, disc.y = 0, disc.width = 64, disc.height = 64;
    atlas->AddSprite(disc);
    cached = atlas;
    return atlas;
}

// A product picture: the product's sky, a sun, a rolling hill and the product itself (a can
// with a band of the accent colour), drawn fresh for each advert.
constexpr int kPictureSize = 256;

// Each pixel is coloured in layers, a later one covering the earlier: sky, sun, hill, can. The
// seed moves only the sun and the hill.
render::Image ProductPicture(const Product& p, int seed) {
    constexpr int kSize = kPictureSize;
    render::Image image(kSize, kSize);
    // Keeps the sun's centre between 60 and 199. Seed 7 gives 259 % 140 = 119, so the sun stands
    // at 179.
    const float sunX = 60.0f + static_cast<float>((seed * 37) % 140);
    for (int y = 0; y < kSize; ++y) {
        const float t = static_cast<float>(y) / (kSize - 1);
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            Color c = Color::Lerp(p.top, p.bottom, t);
            const float sun = std::hypot(fx - sunX, fy - 60.0f);
            if (sun < 34.0f) c = Color::Lerp(c, {1.0f, 0.96f, 0.75f}, 0.85f);
            // The ridge swings between rows 172 and 208, and the seed slides the wave sideways.
            const float hill = 190.0f + 18.0f * std::sin((fx + seed * 13.0f) * 0.03f);
            if (fy > hill) c = Color::Lerp(p.bottom, {0.0f, 0.0f, 0.0f}, 0.35f);
            // The can: a rounded column in the middle with the accent band.
            const float cx = std::abs(fx - 128.0f);
            if (cx < 46.0f && fy > 70.0f && fy < 220.0f) {
                // Makes the flat column look round: the shade is 1 on the centre line and falls to
                // about 0.75 at the sides, 46 pixels out.
                const float shade = 0.75f + 0.25f * std::cos(cx / 46.0f * 1.57f);
                Color body{0.96f * shade, 0.96f * shade, 0.98f * shade, 1.0f};
                // The band is pure accent in the centre, where 1 - shade is 0, and a quarter body
                // colour at the sides.
                if (fy > 120.0f && fy < 165.0f) body = Color::Lerp(p.accent, body, 1.0f - shade);
                c = body;
            }
            // The colour blends may have changed alpha too, and the picture has to be opaque.
            c.a = 1.0f;
            image.Set(x, y, To32(c));
        }
    }
    return image;
}

// Everything the overlay draws starts from its own atlas. Picture boxes begin as "white" and are
// given a product atlas afterwards.
ui::Sprite* Box(const std::string& name, Transform* parent, const std::string& sprite, int w, int h,
                float x, float y, Color color, int depth) {
    return ui::MakeSprite(name, parent, BaseAtlas(), sprite, w, h, x, y, color, depth);
}

// A rounded button of the overlay: a disc-ended bar with a caption.
ui::Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption,
                       int w, float x, float y, Color color, int depth) {
    // Only the width varies, the height is fixed. The caption sits one depth above the bar, so a
    // caller has to leave depth + 1 free.
    ui::Sprite* bg = Box(name, parent, "white", w, 110, x, y, color, depth);
    auto* button = bg->gameObject()->AddComponent<ui::Button>();
    ui::MakeLabel("Caption", bg->transform(), caption, 44, 0, 0, {1, 1, 1, 1}, depth + 1, true);
    return button;
}

}  // namespace

AdvertOverlay::AdvertOverlay() = default;

// Only an open card changes time scale and sound, so there is something to put back only while
// showing_ is set.
AdvertOverlay::~AdvertOverlay() {
    // The application may already be gone (and the objects with it); the refs tell.
    if (showing_) {
        if (engine::Application::TryCurrent()) {
            engine::Time::SetTimeScale(savedTimeScale_);
            audio::AudioListener::SetPause(false);
        }
    }
}

// Creates the root on first use, and again if the earlier object has been destroyed.
Transform* AdvertOverlay::Root() {
    if (root_) return root_->transform();
    GameObject* go = GameObject::Create("PublisherSdk Overlay");
    auto* root = go->AddComponent<ui::UIRoot>();
    root->order = kRootOrder;
    // A new object belongs to the current creation scene, so without this move a Single load would
    // destroy the overlay along with that scene.
    if (auto* app = engine::Application::TryCurrent()) app->sceneManager().DontDestroyOnLoad(go);
    root_ = go;
    return go->transform();
}

std::shared_ptr<ui::SpriteAtlas> AdvertOverlay::PictureFor(const std::string& product, int seed) {
    // A name missing from the table falls back to the first product. The pointer leads into a
    // static table, so the painter below can still use it when it runs much later.
    const Product* p = &kProducts[0];
    for (const auto& candidate : kProducts)
        if (product == candidate.name) p = &candidate;
    // Painted when the card is first drawn: a run that draws nothing never paints it.
    auto atlas = std::make_shared<ui::SpriteAtlas>("sdk_product", kPictureSize, kPictureSize,
                                                   [p, seed] { return ProductPicture(*p, seed); });
    ui::SpriteData picture;
    picture.name = "product";
    picture.width = picture.height = kPictureSize;
    atlas->AddSprite(picture);
    return atlas;
}

// Builds the widgets once with empty texts; ShowFullScreen fills them in for each advert. The
// depths run from 0 for the shade to 5 for the close label, and the exit dialog starts above them
// at 10.
void AdvertOverlay::BuildCard() {
    Transform* root = Root();
    GameObject* card = ui::MakeNode("AdvertCard", root);
    card_ = card;
    // The shade takes every touch, so nothing of the game under the card reacts.
    ui::Sprite* shade = Box("Shade", card->transform(), "white", 848, 1812, 0, 0, kShade, 0);
    shade->raycastTarget = true;
    // Reaches 10 units past the root on each side, so no strip of the game stays uncovered at the
    // edges.
    shade->SetAnchor(root, -10, -10, 10, 10);
    ui::Sprite* panel = Box("Panel", card->transform(), "white", 700, 1120, 0, 0, kCardColor, 1);
    Transform* p = panel->transform();
    ui::Sprite* tag = Box("AdTag", p, "white", 84, 48, -290, 520, kTag, 2);
    ui::MakeLabel("Text", tag->transform(), "AD", 30, 0, 0, kInk, 3, true);
    picture_ = Box("Picture", p, "white", 560, 560, 0, 150, {1, 1, 1, 1}, 2);
    title_ = ui::MakeLabel("Product", p, "", 60, 0, -200, kInk, 2, true);
    slogan_ = ui::MakeLabel("Slogan", p, "", 36, 0, -270, kMuted, 2);
    countdown_ = ui::MakeLabel("Countdown", p, "", 40, 0, -420, kInk, 2);
    ui::Sprite* close = Box("Close", p, "disc", 96, 96, 290, 500, {0.15f, 0.15f, 0.18f, 0.9f}, 4);
    close_ = close->gameObject()->AddComponent<ui::Button>();
    closeLabel_ =
        ui::MakeLabel("Label", close->transform(), "\xC3\x97", 56, 0, 2, {1, 1, 1, 1}, 5, true);
    // Tests again whether closing is offered, so a click that arrives early or after the card has
    // closed does nothing.
    close_->onClick.Add([this](void*) {
        if (showing_ && showing_->CloseOffered()) CloseCard();
    });
}

bool AdvertOverlay::ShowFullScreen(const std::string& place, PlaceKind kind, float seconds,
                                   float closeAfter, std::function<void(bool)> onClosed) {
    // One card at a time. A refused call neither keeps nor calls onClosed; the caller learns of it
    // from the false result.
    if (showing_) {
        engine::Log::Warning("[PublisherSdk] advert `{}` refused: `{}` is still showing", place,
                             showing_->place);
        return false;
    }
    if (!card_) BuildCard();
    // Goes through the table in turn: with six products, the card opened when shown_ is 7 gets
    // index 1.
    const Product& product = kProducts[static_cast<std::size_t>(shown_) % kProducts.size()];
    showing_ = std::make_unique<Showing>();
    showing_->place = place;
    showing_->kind = kind;
    showing_->product = product.name;
    showing_->seconds = seconds;
    // A rewarded advert can be closed at the latest when its reward is earned: 15 seconds with a
    // closeAfter of 30 gives 15. Other kinds keep the value they were given.
    showing_->closeAfter = kind == PlaceKind::Rewarded ? std::min(closeAfter, seconds) : closeAfter;
    onClosed_ = std::move(onClosed);
    // The running count is also the seed, so a product that comes round again gets a different
    // picture.
    picture_->SetAtlas(PictureFor(product.name, shown_));
    picture_->SetSpriteName("product");
    title_->SetText(product.name);
    slogan_->SetText(product.slogan);
    ++shown_;
    card_->SetActive(true);
    // Sets the countdown and the close button at once; otherwise the last advert's texts would
    // show until the next Tick.
    RefreshCard();
    // The game stands still under the card, as a phone's advert pauses the game.
    savedTimeScale_ = engine::Time::timeScale();
    // The old scale is stored first, so a game running at 0.5 returns to 0.5. As a second card is
    // refused above, the stored value is never the 0 set here.
    engine::Time::SetTimeScale(0.0f);
    audio::AudioListener::SetPause(true);
    engine::Log::Info(
        "[PublisherSdk] advert `{}` ({}) shows \"{}\": {:.0f} s, close after {:.0f} s", place,
        PlaceKindName(kind), product.name, seconds, showing_->closeAfter);
    // Raised last, so listeners find the card open and the game already paused.
    adOpen_.Invoke(this);
    return true;
}

ui::Button* AdvertOverlay::CloseButton() const {
    if (!showing_ || !showing_->CloseOffered()) return nullptr;
    return close_.Get();
}

void AdvertOverlay::RefreshCard() {
    if (!showing_) return;
    const Showing& s = *showing_;
    // Rounded up, so the number reaches 0 only when the time is over: 5 seconds with 0.8 elapsed
    // leaves 4.2 and shows 5.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, s.seconds - s.elapsed)));
    if (s.kind == PlaceKind::Rewarded)
        countdown_->SetText(s.WatchedToEnd() ? std::string("Reward earned")
                                             : fmt::format("Reward in {} s", left));
    else
        countdown_->SetText(s.WatchedToEnd() ? std::string() : fmt::format("{} s", left));
    // The close button shows its own countdown until it is offered.
    const int toClose = static_cast<int>(std::ceil(std::max(0.0f, s.closeAfter - s.elapsed)));
    closeLabel_->SetText(s.CloseOffered() ? std::string("\xC3\x97") : fmt::format("{}", toClose));
    close_->SetIsEnabled(s.CloseOffered());
}

// Expects an open card, which the close button's handler checks first. Both the state and the
// callback are moved out before anything else runs, so a listener or the callback can open the
// next advert without being refused or having its own callback cleared.
void AdvertOverlay::CloseCard() {
    auto showing = std::move(showing_);
    auto onClosed = std::exchange(onClosed_, nullptr);
    if (card_) card_->SetActive(false);
    // Restored before anyone is told, so that an advert opened from a callback saves the game's
    // scale and not the paused 0.
    engine::Time::SetTimeScale(savedTimeScale_);
    audio::AudioListener::SetPause(false);
    const bool watched = showing->WatchedToEnd();
    engine::Log::Info("[PublisherSdk] advert `{}` closed after {:.1f} s{}", showing->place,
                      showing->elapsed,
                      showing->kind == PlaceKind::Rewarded
                          ? (watched ? ", reward earned" : " before its end, no reward")
                          : "");
    adClose_.Invoke(this);
    // Passes on whether the advert ran to its end, whatever its kind; the kind matters only to the
    // log line above.
    if (onClosed) onClosed(watched);
}

void AdvertOverlay::Tick(float unscaledSeconds) {
    if (!showing_) return;
    // Needs unscaled time, because the card itself sets the time scale to 0 and scaled seconds
    // would never end it. A negative step counts as none.
    showing_->elapsed += std::max(0.0f, unscaledSeconds);
    RefreshCard();
}

void AdvertOverlay::ShowBanner(const std::string& place) {
    // A banner built earlier comes back as it was, with the same product.
    if (banner_) {
        banner_->SetActive(true);
        return;
    }
    Transform* root = Root();
    ui::Sprite* strip = Box("AdvertBanner", root, "white", 828, kBannerHeight, 0, 0,
                            {0.10f, 0.12f, 0.18f, 0.96f}, 0);
    // Left and right are tied to the root's two sides, while bottom and top both hang on its lower
    // edge, giving a strip of full width and fixed height.
    strip->SetAnchor(root, 0.0f, 0, 0.0f, 0, 1.0f, 0, 0.0f, kBannerHeight);
    // A phone's banner sits on the home indicator's edge, not under it.
    strip->bottomAnchor.safeArea = strip->topAnchor.safeArea = true;
    // Called after the safe area flags are set, so that the first placement already takes them
    // into account.
    strip->UpdateAnchors();
    banner_ = strip->gameObject();
    // Counts from the end of the table, so the banner differs from the next card: with shown_ at 1
    // it takes index 4 while the card takes 1.
    const Product& product = kProducts[kProducts.size() - 1 - (shown_ % kProducts.size())];
    ui::Sprite* picture =
        Box("Picture", strip->transform(), "white", 104, 104, -340, 0, {1, 1, 1, 1}, 1);
    picture->SetAtlas(PictureFor(product.name, 7));
    picture->SetSpriteName("product");
    ui::Label* name = ui::MakeLabel("Product", strip->transform(), product.name, 40, -270, 18,
                                    {1, 1, 1, 1}, 1, true);
    // With a left pivot, x is where the text begins, so names of any length line up beside the
    // picture.
    name->SetPivot(ui::Pivot::Left);
    ui::Label* slogan = ui::MakeLabel("Slogan", strip->transform(), product.slogan, 28, -270, -26,
                                      {0.8f, 0.82f, 0.88f, 1}, 1);
    slogan->SetPivot(ui::Pivot::Left);
    ui::Sprite* tag = Box("AdTag", strip->transform(), "white", 64, 36, 360, 36, kTag, 1);
    ui::MakeLabel("Text", tag->transform(), "AD", 24, 0, 0, kInk, 2, true);
    engine::Log::Info("[PublisherSdk] banner `{}` shows \"{}\" along the bottom", place,
                      product.name);
}

// Only switches the banner off, so that ShowBanner can bring it back without building it again.
void AdvertOverlay::HideBanner() {
    if (banner_ && banner_->activeSelf()) {
        banner_->SetActive(false);
        engine::Log::Info("[PublisherSdk] banner closed");
    }
}

bool AdvertOverlay::IsBannerShowing() const {
    return banner_ && banner_->activeSelf();
}

void AdvertOverlay::ShowNative(Transform* rect, const std::string& place) {
    // A place holds one native advert at most, so the old one goes first. With a null rect the
    // call therefore just hides it.
    HideNative(place);
    if (!rect) return;
    const auto* area = rect->gameObject()->GetComponent<ui::Widget>();
    // Without a widget on the rectangle there is no size to read, so a default of 400x224 is used.
    const int w = area ? area->Width() : 400, h = area ? area->Height() : 224;
    const Product& product = kProducts[(shown_ + 2) % kProducts.size()];
    // Drawn over the rectangle and whatever the panel draws around it, as a phone's native
    // advert view lies over the game's.
    const int depth = std::max(50, (area ? area->Depth() : 0) + 50);
    // The depth is at least 50: a widget at depth 10 gives 60, and one at -20 still gives 50. As a
    // child of the rectangle, the advert is destroyed together with it.
    ui::Sprite* card = Box("NativeAdvert", rect, "white", w, h, 0, 0, kCardColor, depth);
    card->SetAnchor(rect, 0, 0, 0, 0);
    // The picture takes a third of the width unless the height, less a margin of 16, is smaller.
    // For 400x224 that is min(133, 208) = 133, which puts the picture from -192 to -59 and the
    // text at -43.
    const int side = std::max(8, std::min(w / 3, h - 16));
    ui::Sprite* picture = Box("Picture", card->transform(), "white", side, side,
                              -w * 0.5f + side * 0.5f + 8, 0, {1, 1, 1, 1}, depth + 1);
    picture->SetAtlas(PictureFor(product.name, 3));
    picture->SetSpriteName("product");
    const float textX = -w * 0.5f + side + 24.0f;
    // The text size follows whichever side is tighter, with a lower limit for tiny rectangles. At
    // 400x224 the name gets min(37, 28) = 28 and the slogan below min(24, 18) = 18.
    ui::Label* name = ui::MakeLabel("Product", card->transform(), product.name,
                                    std::max(12, std::min(h / 6, w / 14)), textX, h * 0.15f, kInk,
                                    depth + 2, true);
    name->SetPivot(ui::Pivot::Left);
    ui::Label* slogan =
        ui::MakeLabel("Slogan", card->transform(), product.slogan,
                      std::max(10, std::min(h / 9, w / 22)), textX, -h * 0.12f, kMuted, depth + 2);
    slogan->SetPivot(ui::Pivot::Left);
    ui::Sprite* tag = Box("AdTag", card->transform(), "white", 56, 30, w * 0.5f - 36, h * 0.5f - 22,
                          kTag, depth + 2);
    ui::MakeLabel("Text", tag->transform(), "AD", 20, 0, 0, kInk, depth + 3, true);
    natives_[place] = card->gameObject();
    engine::Log::Info("[PublisherSdk] native advert `{}` shows \"{}\" in {}x{}", place,
                      product.name, w, h);
}

void AdvertOverlay::HideNative(const std::string& place) {
    auto it = natives_.find(place);
    if (it == natives_.end()) return;
    // The advert may have gone already with its rectangle; then only the stale entry is removed.
    if (it->second) {
        engine::Object::Destroy(it->second.Get());
        engine::Log::Info("[PublisherSdk] native advert `{}` closed", place);
    }
    natives_.erase(it);
}

bool AdvertOverlay::IsNativeShowing(const std::string& place) const {
    auto it = natives_.find(place);
    // An object already marked for destruction can still exist for a while, so it is counted as
    // gone.
    return it != natives_.end() && it->second && !it->second->IsDestroyRequested();
}

void AdvertOverlay::ShowExitDialog(std::function<void(bool)> onAnswer) {
    // Stored on each call, while the widgets and their handlers are made only once. The handlers
    // therefore look up onExitAnswer_ at the click instead of capturing a callback.
    onExitAnswer_ = std::move(onAnswer);
    if (!exitDialog_) {
        Transform* root = Root();
        GameObject* dialog = ui::MakeNode("StoreExitDialog", root);
        exitDialog_ = dialog;
        ui::Sprite* shade =
            Box("Shade", dialog->transform(), "white", 848, 1812, 0, 0, {0, 0, 0, 0.6f}, 10);
        shade->raycastTarget = true;
        shade->SetAnchor(root, -10, -10, 10, 10);
        ui::Sprite* panel =
            Box("Panel", dialog->transform(), "white", 640, 420, 0, 0, kCardColor, 11);
        ui::MakeLabel("Title", panel->transform(), "Exit the game?", 48, 0, 110, kInk, 12, true);
        ui::MakeLabel("Store", panel->transform(), "Store dialog", 30, 0, 40, kMuted, 12);
        exitYes_ = MakeButton("Exit", panel->transform(), "Exit", 240, -140, -110,
                              {0.85f, 0.25f, 0.25f, 1}, 12);
        exitNo_ = MakeButton("Cancel", panel->transform(), "Cancel", 240, 140, -110,
                             {0.25f, 0.55f, 0.85f, 1}, 12);
        // Captures only this, so both buttons can hold their own copy of it for as long as the
        // dialog exists.
        auto answer = [this](bool exit) {
            if (exitDialog_) exitDialog_->SetActive(false);
            engine::Log::Info("[PublisherSdk] store exit dialog: {}", exit ? "exit" : "cancel");
            // The callback is taken out before it is called, so a second click cannot answer twice
            // and the callback itself may show the dialog again.
            if (auto cb = std::exchange(onExitAnswer_, nullptr)) cb(exit);
        };
        exitYes_->onClick.Add([answer](void*) { answer(true); });
        exitNo_->onClick.Add([answer](void*) { answer(false); });
    }
    exitDialog_->SetActive(true);
    engine::Log::Info("[PublisherSdk] store exit dialog shown");
}

bool AdvertOverlay::IsExitDialogShowing() const {
    return exitDialog_ && exitDialog_->activeSelf();
}

// Null while the dialog is hidden, so a caller cannot get hold of a button that is not on screen.
ui::Button* AdvertOverlay::ExitDialogButton(bool exit) const {
    if (!IsExitDialogShowing()) return nullptr;
    return exit ? exitYes_.Get() : exitNo_.Get();
}

}  // namespace fw::sdk
