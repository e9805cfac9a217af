// Every view the game ships (each layout file under assets/LoomUI), built by the view loader in
// each of the twelve languages at three screen shapes (9:16, 9:21, 3:4): no label may overflow
// its box or be clipped (lines dropped, cut by the screen's edge or by a clipping panel, a label
// that sizes itself spilling out of the widget it sits on), and no two buttons a player could
// press may overlap within a view. (Two views on the screen together, the lobby over the race's
// HUD, place their top rows by code at run time; the lobby layout test checks them in the real
// game.) A label shows the table's
// text in the language where its placeholder is a text of the table (the English cell), as the
// screens fill it; buttons a screen shows later (revive, no thanks) are shown too, and panels that
// slide in are looked at once they are in.
#include "content/startup_scenes.h"
#include "contracts/game/language_id.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"
#include "screens/bonus_results/bonus_result_view.h"
#include "screens/bonus_results/bonus_view_components.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/in_game/in_game_view.h"
#include "screens/localization/text_loader.h"
#include "screens/shop/offer_view.h"
#include "screens/shop/shop_view_components.h"
#include "testkit/engine_fixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fw {
namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;  // pixels
};
constexpr Shape kShapes[] = {{"9:16", 900, 1600}, {"9:21", 900, 2100}, {"3:4", 900, 1200}};

// The toolkit's language tag of each interface language, in the enumeration's order.
constexpr const char* kTags[kLanguageCount] = {"en", "ru", "es", "de", "fr", "it",
                                               "pt", "zh", "ja", "ko", "th", "ar"};

// Slack for rounding, in UI units.
constexpr float kSlack = 2.0f;

struct Box {
    float left, bottom, right, top;
    bool Inside(const Box& outer) const {
        return left >= outer.left - kSlack && right <= outer.right + kSlack &&
               bottom >= outer.bottom - kSlack && top <= outer.top + kSlack;
    }
    // Two buttons in one place are alternatives (the screen shows one of them), not an overlap.
    bool SamePlace(const Box& other) const {
        return std::fabs(left - other.left) <= kSlack && std::fabs(right - other.right) <= kSlack &&
               std::fabs(bottom - other.bottom) <= kSlack && std::fabs(top - other.top) <= kSlack;
    }
    bool Overlaps(const Box& other) const {
        return std::min(right, other.right) - std::max(left, other.left) > kSlack &&
               std::min(top, other.top) - std::max(bottom, other.bottom) > kSlack;
    }
};

Box BoxOf(const ui::Widget& w) {
    const auto c = w.RootCorners();
    const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [bottom, top] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return {left, bottom, right, top};
}

// The view files, as resource paths ("LoomUI/FailView/FailView").
std::vector<std::string> ViewPaths() {
    std::vector<std::string> paths;
    const fs::path dir = fs::path(FW_SOURCE_DIR) / "assets";
    for (const auto& e : fs::recursive_directory_iterator(dir / "LoomUI"))
        if (e.is_regular_file() && e.path().extension() == ".json")
            paths.push_back(fs::relative(e.path(), dir).replace_extension().generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string PathOf(engine::Transform* t, engine::Transform* view) {
    std::string path;
    for (; t && t != view->parent(); t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

bool IsButton(engine::GameObject& go) {
    return go.GetComponent<ui::Button>() || go.GetComponent<UIButtonTrigger>();
}

class EveryViewLayout : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The game's view components, as the start-up scenes and the screens register them.
        engine::SceneRegistry registry;
        content::RegisterStartupScenes(registry);
        InGameView::RegisterViewComponents();
        RegisterBonusViewComponents();
        RegisterShopViewComponents();
        texts = Make("Texts")->AddComponent<TextLoader>();
        texts->EnsureLoaded();
        root = Make("UI Root")->AddComponent<ui::UIRoot>();
        probe = engine::GameObject::Create("Probe")->AddComponent<ui::Label>();
        probe->transform()->SetParent(root->transform(), false);
        probe->SetAlpha(0.0f);
    }

    // The table's text in the current language for a placeholder that is a text of the table;
    // how many labels took one.
    int Localize(engine::GameObject& view) {
        const auto& rows = texts->Localization().dataArray;
        int localized = 0;
        for (ui::Label* label : view.GetComponentsInChildren<ui::Label>(true)) {
            for (const auto& row : rows) {
                if (row.english.empty() || row.english != label->Text()) continue;
                const std::string& cell = row.Cell(texts->Language());
                if (!cell.empty()) {
                    label->SetText(cell);
                    ++localized;
                }
                break;
            }
        }
        return localized;
    }

    // Views whose panels slide in are looked at once they are in.
    void ShowSlidingPanels(engine::GameObject& view) {
        auto* bonus = view.GetComponent<BonusResultView>();
        auto* offer = view.GetComponent<SpecialOfferView>();
        if (!bonus && !offer) return;
        if (bonus) bonus->Show();
        if (offer) offer->Show();
        face->SetFrameTime(0.1);
        Frames(8);
        face->SetFrameTime(1.0 / 60.0);
    }

    // Buttons a screen hides until their moment (revive, no thanks) are shown: the player sees
    // them together with the others.
    static void ShowHiddenButtons(engine::GameObject& view) {
        for (engine::Transform* t : view.GetComponentsInChildren<engine::Transform>(true)) {
            engine::GameObject& go = *t->gameObject();
            if (!go.activeSelf() && IsButton(go) && t->parent() &&
                t->parent()->gameObject()->activeInHierarchy())
                go.SetActive(true);
        }
    }

    // The size the label's text needs at its drawn size and width: wider than the box (a word
    // that cannot break), or taller (lines dropped).
    engine::Vector2 Needed(ui::Label& label) {
        probe->SetText(label.Text());
        probe->SetFontSize(
            std::max(1, static_cast<int>(std::floor(label.DrawnFontSize() + 0.01f))));
        probe->SetFontStyle(label.GetFontStyle());
        probe->SetLineSpacing(label.LineSpacing());
        probe->SetSupportEncoding(label.SupportEncoding());
        probe->SetLanguage(label.Language());
        probe->SetMaxLineCount(0);
        probe->SetOverflow(ui::Overflow::ResizeHeight);
        probe->SetWidth(label.Width());
        const engine::Vector2 size = probe->PrintedSize();
        const int lines = static_cast<int>(probe->Layout().lines.size());
        return {size.x, label.MaxLineCount() > 0 && lines > label.MaxLineCount()
                            ? 1e6f
                            : static_cast<float>(probe->Height())};
    }

    void Check(engine::GameObject& view, std::vector<std::string>& faults) {
        const Box screen{-root->Size().x / 2, -root->Size().y / 2, root->Size().x / 2,
                         root->Size().y / 2};
        for (ui::Label* label : view.GetComponentsInChildren<ui::Label>()) {
            if (label->PlainText().empty()) continue;
            const std::string where = PathOf(label->transform(), view.transform());
            const Box box = BoxOf(*label);
            if (label->GetOverflow() != ui::Overflow::ResizeFreely) {
                const engine::Vector2 need = Needed(*label);
                if (need.x > static_cast<float>(label->Width()) + kSlack)
                    faults.push_back(where + ": the text overflows its box");
                else if (need.y > static_cast<float>(label->Height()) + kSlack)
                    faults.push_back(where + ": lines are clipped");
            } else {
                // A label that takes its text's size must stay on the widget it sits on.
                for (engine::Transform* up = label->transform()->parent();
                     up && up != root->transform(); up = up->parent()) {
                    auto* holder = up->gameObject()->GetComponent<ui::Widget>();
                    if (!holder || holder->Width() <= 0 || holder->Height() <= 0) continue;
                    if (!box.Inside(BoxOf(*holder)))
                        faults.push_back(where + ": the text spills out of " +
                                         up->gameObject()->name());
                    break;
                }
            }
            // A label wholly off the screen waits for its panel to slide in; one partly off is cut.
            if (box.Overlaps(screen) && !box.Inside(screen))
                faults.push_back(where + ": cut by the screen's edge");
            for (engine::Transform* up = label->transform()->parent(); up; up = up->parent())
                if (auto* panel = up->gameObject()->GetComponent<ui::Panel>();
                    panel && panel->Clips() && !box.Inside(BoxOf(*panel))) {
                    faults.push_back(where + ": cut by the clipping panel " +
                                     up->gameObject()->name());
                    break;
                }
        }
        const auto buttons = Buttons(view);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (Overlap(buttons[i], buttons[j]))
                    faults.push_back(buttons[i].first + " overlaps the button " + buttons[j].first);
    }

    using Placed = std::pair<std::string, Box>;
    // The buttons a player could press, by path in the view, in tree order.
    static std::vector<Placed> Buttons(engine::GameObject& view) {
        std::vector<Placed> buttons;
        for (engine::Transform* t : view.GetComponentsInChildren<engine::Transform>()) {
            auto* widget = t->gameObject()->GetComponent<ui::Widget>();
            if (widget && IsButton(*t->gameObject()) && widget->Width() > 0)
                buttons.emplace_back(PathOf(t, view.transform()), BoxOf(*widget));
        }
        return buttons;
    }
    // A button inside another (a row and its own button) is no overlap.
    static bool Overlap(const Placed& a, const Placed& b) {
        return a.first.rfind(b.first + "/", 0) != 0 && b.first.rfind(a.first + "/", 0) != 0 &&
               a.second.Overlaps(b.second) && !a.second.SamePlace(b.second);
    }

    engine::GameObject* Build(const std::string& path, int language) {
        engine::GameObject* view = ui::ViewLoader::Instantiate(path, root->transform());
        if (!view) return nullptr;
        localized[language] += Localize(*view);
        ShowSlidingPanels(*view);
        ShowHiddenButtons(*view);
        Frames(1);  // anchors and text layout
        return view;
    }

    TextLoader* texts = nullptr;
    ui::UIRoot* root = nullptr;
    ui::Label* probe = nullptr;
    int localized[kLanguageCount] = {};
};

TEST_F(EveryViewLayout, NoLabelOverflowsOrIsClippedAndNoButtonsOverlap) {
    const std::vector<std::string> views = ViewPaths();
    ASSERT_GE(views.size(), 15u);
    // A fault with the cases it shows in, so that one layout fault is one line.
    std::map<std::string, std::set<std::string>> found;
    for (int l = 0; l < kLanguageCount; ++l) {
        const auto language = static_cast<LanguageId>(l);
        texts->SetLanguage(language);
        ui::UIModule::Get().SetDefaultLanguage(kTags[l]);
        for (const Shape& shape : kShapes) {
            engine::InputEvent resize{engine::InputEvent::Type::Resize};
            resize.width = shape.width;
            resize.height = shape.height;
            face->Queue(resize);
            Frames(1);
            const std::string shown = std::string(LanguageIdName(language)) + " " + shape.name;
            for (const std::string& path : views) {
                engine::GameObject* view = Build(path, l);
                ASSERT_NE(view, nullptr) << path;
                std::vector<std::string> faults;
                Check(*view, faults);
                for (const std::string& fault : faults) found[path + ": " + fault].insert(shown);
                engine::Object::DestroyImmediate(view);
            }
        }
    }
    // The placeholders are the table's English texts: every language has its texts to lay out.
    for (int l = 0; l < kLanguageCount; ++l)
        EXPECT_GT(localized[l], 100) << LanguageIdName(static_cast<LanguageId>(l));
    std::string report;
    for (const auto& [fault, cases] : found) {
        report += "\n  " + fault + " [" + std::to_string(cases.size()) + " cases: ";
        int shown = 0;
        for (const std::string& c : cases)
            if (shown++ < 4) report += (shown > 1 ? ", " : "") + c;
        report += cases.size() > 4 ? ", ...]" : "]";
    }
    EXPECT_TRUE(found.empty()) << found.size() << " layout faults:" << report;
}

}  // namespace
}  // namespace fw
