/*
 * Builds a fixed screen of widgets in code, section by section from top to bottom, under one root
 * object. The small helpers create an object, place it relative to its parent and return the
 * widget, so the builder can go on to set depth, pivot or colour. Positions are worked out by hand
 * from the widget sizes, so changing a size usually means changing its neighbours' numbers too.
 * The only state that outlives the build outside the widgets is the click count, which the Play
 * button's handler holds.
 */
#include "content/ui_gallery.h"

#include <fmt/format.h>

#include <memory>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_root.h"

namespace fw::content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

const Color kSky{0.74f, 0.89f, 0.98f, 1.0f};
const Color kNavy{0.18f, 0.27f, 0.41f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.24f, 1.0f};

ui::Sprite* MakeSprite(Transform* parent, const std::string& name, const std::string& sprite, int w,
                       int h, float x, float y, ui::SpriteType type = ui::SpriteType::Simple) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({x, y, 0.0f});
    auto* s = go->AddComponent<ui::Sprite>();
    s->SetSpriteName(sprite);
    s->SetType(type);
    s->SetDimensions(w, h);
    return s;
}

ui::Label* MakeLabel(Transform* parent, const std::string& name, const std::string& text, int size,
                     float x, float y, Color color = {1, 1, 1, 1}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({x, y, 0.0f});
    auto* l = go->AddComponent<ui::Label>();
    l->SetText(text);
    l->SetFontSize(size);
    l->SetColor(color);
    return l;
}

// The button sits on the background sprite's own object, with icon and caption as children above
// it at depths 1 and 2. An icon alone stands in the middle; with a caption it moves to -52 and the
// caption to 24. A caption without an icon stays centred.
ui::Button* MakeButton(Transform* parent, const std::string& name, const std::string& sprite,
                       float x, float y, const std::string& caption, const std::string& icon) {
    ui::Sprite* bg = MakeSprite(parent, name, sprite, 180, 96, x, y, ui::SpriteType::Sliced);
    auto* b = bg->gameObject()->AddComponent<ui::Button>();
    float textX = 0.0f;
    if (!icon.empty()) {
        float iconX = caption.empty() ? 0.0f : -52.0f;
        MakeSprite(bg->transform(), "Icon", icon, 56, 56, iconX, 4.0f)->SetDepth(1);
        textX = 24.0f;
    }
    if (!caption.empty()) {
        ui::Label* l = MakeLabel(bg->transform(), "Label", caption, 36, textX, 4.0f);
        l->SetFontStyle(ui::FontStyle::Bold);
        l->SetDepth(2);
        l->effect = ui::LabelEffect::Shadow;
        l->effectColor = {0, 0, 0, 0.35f};
    }
    return b;
}

}  // namespace

const std::vector<GallerySample>& UiGallerySamples() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and callers need not copy the list.
    static const std::vector<GallerySample> samples = {
        {"English", "en", "[ffc500]Race[-] down the hill and win!"},
        {"Russian", "ru", "Мчись с горы и побеждай!"},
        {"Spanish", "es", "¡Baja la montaña y gana!"},
        {"German", "de", "Fahr den Berg hinab und gewinne!"},
        {"French", "fr", "Dévale la pente et gagne !"},
        {"Italian", "it", "Scendi dalla montagna e vinci!"},
        {"Portuguese", "pt", "Desça a montanha e vença!"},
        {"Simplified Chinese", "zh-Hans", "冲下山坡，赢得比赛！"},
        {"Japanese", "ja", "坂を駆け下りて勝とう！"},
        {"Korean", "ko", "언덕을 내려가 승리하세요!"},
        {"Thai", "th", "ปั่นลงเขาแล้วคว้าชัยชนะ!"},
        {"Arabic", "ar", "انطلق من التل واربح السباق!"},
    };
    return samples;
}

// "Simplified Chinese" becomes "Lang_SimplifiedChinese". The builder names its labels through this
// function, so a lookup that uses it too cannot drift from them.
std::string GalleryLabelName(const GallerySample& sample) {
    std::string name = "Lang_";
    for (const char* c = sample.language; *c; ++c)
        if (*c != ' ') name += *c;
    return name;
}

GameObject* BuildUiGallery() {
    GameObject* rootObject = GameObject::Create("UI Root");
    rootObject->AddComponent<ui::UIRoot>();
    Transform* root = rootObject->transform();

    // Sky background and the title bar follow the screen's edges.
    ui::Sprite* sky = MakeSprite(root, "Background", "white", 828, 1792, 0, 0);
    sky->SetColor(kSky);
    sky->SetDepth(-10);
    sky->SetAnchor(root, 0, 0, 0, 0);
    ui::Sprite* bar = MakeSprite(root, "TopBar", "bar", 828, 120, 0, 836, ui::SpriteType::Sliced);
    // The pairs are a fraction of the root and an offset, for left, bottom, right and top: the bar
    // spans the full width and reaches from 120 below the top edge up to it.
    bar->SetAnchor(root, 0.0f, 0, 1.0f, -120, 1.0f, 0, 1.0f, 0);
    ui::Label* title = MakeLabel(bar->transform(), "Title", "Freewheel widgets", 52, 0, 0);
    title->SetFontStyle(ui::FontStyle::Bold);
    title->effect = ui::LabelEffect::Outline;
    title->effectColor = kNavy;
    title->SetDepth(1);

    // A sliced panel with one line per language, laid out by a grid.
    ui::Sprite* panel =
        MakeSprite(root, "LanguagePanel", "panel", 780, 696, 0, 418, ui::SpriteType::Sliced);
    GameObject* lines = GameObject::Create("Languages", panel->transform());
    lines->transform()->SetLocalPosition({-360.0f, 297.0f, 0.0f});
    auto* grid = lines->AddComponent<ui::Grid>();
    grid->arrangement = ui::Grid::Arrangement::Vertical;
    grid->cellHeight = 54.0f;
    grid->pivot = ui::Pivot::TopLeft;
    for (const GallerySample& s : UiGallerySamples()) {
        ui::Label* l = MakeLabel(lines->transform(), GalleryLabelName(s), s.text, 34, 0, 0, kNavy);
        l->SetPivot(ui::Pivot::Left);
        // Translations differ in length, so a line too long for its 720 by 50 box is shrunk
        // instead of running out of the panel.
        l->SetOverflow(ui::Overflow::ShrinkContent);
        l->SetDimensions(720, 50);
        // Chinese and Japanese share code points that are drawn differently, so the text alone
        // does not tell which glyphs are wanted.
        l->SetLanguage(s.tag);
        l->SetDepth(1);
    }

    // The game's icons.
    const char* icons[] = {"coin",  "coins",    "ad",       "lock",         "speed",   "steering",
                           "bonus", "settings", "sound_on", "vibration_on", "restart", "crown"};
    GameObject* iconRow = GameObject::Create("Icons", root);
    // Twelve icons 64 apart run from -352 to 352, centred on the root, with 8 between neighbours.
    float x = -352.0f;
    for (const char* icon : icons) {
        MakeSprite(iconRow->transform(), icon, icon, 56, 56, x, 0.0f);
        x += 64.0f;
    }

    // Buttons: they tint on hover and press; the disabled one ignores the pointer.
    GameObject* buttons = GameObject::Create("Buttons", root);
    buttons->transform()->SetLocalPosition({0.0f, -110.0f, 0.0f});
    ui::Button* play =
        MakeButton(buttons->transform(), "Play", "button_green", -292, 0, "Play", "play");
    MakeButton(buttons->transform(), "Shop", "button_orange", -97, 0, "Shop", "coin");
    MakeButton(buttons->transform(), "Settings", "button_blue", 97, 0, "", "settings");
    ui::Button* locked =
        MakeButton(buttons->transform(), "Locked", "button_grey", 292, 0, "", "lock");
    locked->SetIsEnabled(false);
    ui::Label* clicks = MakeLabel(root, "Clicks", "Clicks: 0", 28, 0, -185, kNavy);
    // Clicks arrive after this function has returned, so the handler shares ownership of the
    // counter instead of referring to a local. The label is held by a Ref and looked up on each
    // click; once it is gone, the handler does nothing and the count stays as it is.
    auto count = std::make_shared<int>(0);
    engine::Ref<ui::Label> clicksRef(clicks);
    play->onClick.Add([count, clicksRef](void*) {
        if (ui::Label* l = clicksRef.Get()) l->SetText(fmt::format("Clicks: {}", ++*count));
    });

    // A radial fill with its percentage, a horizontal progress bar and a text field.
    ui::Sprite* dial = MakeSprite(root, "RadialBack", "circle", 150, 150, -250, -300);
    dial->SetColor(kNavy);
    ui::Sprite* radial =
        MakeSprite(root, "RadialFill", "circle", 150, 150, -250, -300, ui::SpriteType::Filled);
    radial->SetColor(kGold);
    radial->SetFillDirection(ui::FillDirection::Radial360);
    // The fill and the "72%" label below are set separately, so a change to one needs the same
    // change to the other.
    radial->SetFillAmount(0.72f);
    radial->SetDepth(1);
    // Painted in the background's colour over the fill, this smaller disc leaves a ring 23 wide.
    // It must match the sky colour to look like a hole, and the depths must keep the order back,
    // fill, hole, text.
    ui::Sprite* hole = MakeSprite(root, "RadialHole", "circle", 104, 104, -250, -300);
    hole->SetColor(kSky);
    hole->SetDepth(2);
    MakeLabel(root, "RadialValue", "72%", 34, -250, -300, kNavy)->SetDepth(3);

    ui::Sprite* barBack =
        MakeSprite(root, "ProgressBack", "progress_bg", 420, 48, 120, -260, ui::SpriteType::Sliced);
    // A bar grows by its width, so its rounded ends keep their shape.
    ui::Sprite* barFill = MakeSprite(barBack->transform(), "ProgressFill", "progress_fill", 247, 40,
                                     -206, 0, ui::SpriteType::Sliced);
    // With the pivot at the left, -206 is where the fill begins, 4 inside the back's edge at -210.
    // A full bar would be 412 wide, so 247 shows about 60 percent.
    barFill->SetPivot(ui::Pivot::Left);
    barFill->SetDepth(1);

    ui::Sprite* field =
        MakeSprite(root, "CodeInput", "tooltip", 420, 72, 120, -340, ui::SpriteType::Sliced);
    ui::Label* fieldText = MakeLabel(field->transform(), "Text", "", 32, -190, 0, kNavy);
    fieldText->SetPivot(ui::Pivot::Left);
    fieldText->SetOverflow(ui::Overflow::ClampContent);
    fieldText->SetDimensions(380, 44);
    fieldText->SetDepth(1);
    auto* input = field->gameObject()->AddComponent<ui::TextInput>();
    // The label and the length limit are in place before the value is set. The sample text has 9
    // characters, within the limit of 16.
    input->label = fieldText;
    input->maxLength = 16;
    input->SetValue("FREEWHEEL");

    // A clipped list that scrolls with the pointer.
    GameObject* listObject = GameObject::Create("List", root);
    listObject->transform()->SetLocalPosition({0.0f, -666.0f, 0.0f});
    auto* clip = listObject->AddComponent<ui::Panel>();
    clip->clipping = ui::Clipping::Clip;
    clip->SetDimensions(760, 380);
    clip->SetDepth(1);
    ui::Sprite* listBack = MakeSprite(listObject->transform(), "ListBack", "panel_dark", 760, 380,
                                      0, 0, ui::SpriteType::Sliced);
    listBack->SetDepth(-1);
    auto* scroll = listObject->AddComponent<ui::ScrollView>();
    GameObject* rows = GameObject::Create("Rows", listObject->transform());
    // The view's top edge is at 190, so a row 84 high centred at 142 starts 6 below it. Twelve
    // rows at a step of 96 take 1140, three times the view's height, which gives the list
    // something to scroll.
    rows->transform()->SetLocalPosition({0.0f, 142.0f, 0.0f});
    // Only the rows are the scrolled content. The dark back is their sibling, not their child, so
    // it is not part of what moves.
    scroll->SetContent(rows->transform());
    auto* rowGrid = rows->AddComponent<ui::Grid>();
    rowGrid->arrangement = ui::Grid::Arrangement::Vertical;
    rowGrid->cellHeight = 96.0f;
    const char* flags[] = {"flag_gb", "flag_ru", "flag_es", "flag_de", "flag_fr", "flag_it",
                           "flag_br", "flag_cn", "flag_jp", "flag_kr", "flag_th", "flag_sa"};
    // The count must match the flags array, which is indexed by i. Row names are padded to two
    // digits, "Row01" to "Row12", so they also sort in list order. Colours alternate from blue,
    // and the amounts fall from 3000 to 250.
    for (int i = 0; i < 12; ++i) {
        ui::Sprite* row = MakeSprite(rows->transform(), fmt::format("Row{:02}", i + 1),
                                     i % 2 ? "button_purple" : "button_blue", 720, 84, 0, 0,
                                     ui::SpriteType::Sliced);
        row->gameObject()->AddComponent<ui::Button>();
        MakeSprite(row->transform(), "Flag", flags[i], 72, 48, -300, 2)->SetDepth(1);
        MakeLabel(row->transform(), "Name", fmt::format("Rider {}", i + 1), 34, -130, 2)
            ->SetDepth(1);
        MakeSprite(row->transform(), "Coin", "coin", 48, 48, 180, 2)->SetDepth(1);
        MakeLabel(row->transform(), "Amount", fmt::format("{}", (12 - i) * 250), 34, 260, 2)
            ->SetDepth(1);
    }
    return rootObject;
}

void RegisterUiGalleryScene(engine::SceneRegistry& registry) {
    // The builder has no use for the scene it is handed, because new objects already go into the
    // scene being built, and it drops the returned root.
    registry.Register(kUiGalleryScene, -1, [](engine::Scene&) { BuildUiGallery(); });
}

}  // namespace fw::content
