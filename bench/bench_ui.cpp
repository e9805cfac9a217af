// Cost per frame of the widget toolkit on a busy screen: 300 widgets (panels, sliced, simple and
// filled sprites, buttons, a clipped scroll list, anchored bars) with 40 labels in mixed
// scripts. Measured: following anchors, laying out and building the draw list (what the toolkit
// does after LateUpdate each frame), with the text unchanged and with every label's text
// changing every frame; and the software rasteriser drawing that list.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/software_ui_renderer.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_root.h"

namespace {

using namespace fw;
using engine::GameObject;
using engine::Transform;

const char* kTexts[] = {
    "Race down the hill!",      "Мчись с горы!",        "¡Baja la montaña!",
    "Fahr den Berg hinab!",     "Dévale la pente !",    "Scendi e vinci!",
    "Desça a montanha!",        "冲下山坡，赢得比赛！", "坂を駆け下りて勝とう",
    "언덕을 내려가 승리하세요", "ปั่นลงเขาแล้วชนะ",        "انطلق من التل واربح",
};
const char* kLanguages[] = {"en", "ru",      "es", "de", "fr", "it",
                            "pt", "zh-Hans", "ja", "ko", "th", "ar"};
const char* kIcons[] = {"coin", "ad", "lock", "speed", "steering", "bonus", "settings", "crown"};

struct Screen {
    std::unique_ptr<engine::Application> app;
    ui::UIModule* module = nullptr;
    std::vector<ui::Label*> labels;
    int widgets = 0;
};

template <typename T>
T* Add(Screen& s, const std::string& name, Transform* parent, int w, int h, float x, float y) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({x, y, 0.0f});
    T* widget = go->AddComponent<T>();
    widget->SetDimensions(w, h);
    ++s.widgets;
    return widget;
}

ui::Sprite* AddSprite(Screen& s, Transform* parent, const char* sprite, int w, int h, float x,
                      float y, ui::SpriteType type = ui::SpriteType::Simple) {
    auto* sp = Add<ui::Sprite>(s, sprite, parent, w, h, x, y);
    sp->SetSpriteName(sprite);
    sp->SetType(type);
    return sp;
}

ui::Label* AddLabel(Screen& s, Transform* parent, int index, float x, float y) {
    auto* l = Add<ui::Label>(s, "Label", parent, 300, 44, x, y);
    l->SetText(kTexts[index % 12]);
    l->SetLanguage(kLanguages[index % 12]);
    l->SetFontSize(28 + (index % 3) * 4);
    l->SetOverflow(index % 4 == 0 ? ui::Overflow::ShrinkContent : ui::Overflow::ResizeFreely);
    if (index % 5 == 0) l->effect = ui::LabelEffect::Shadow;
    s.labels.push_back(l);
    return l;
}

// 300 widgets, 40 of them labels.
std::unique_ptr<Screen> BuildScreen() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto s = std::make_unique<Screen>();
    engine::Application::Options o;
    o.face = std::make_unique<engine::HeadlessFace>();
    s->app = std::make_unique<engine::Application>(std::move(o));
    s->module = &s->app->Module<ui::UIModule>();
    GameObject* rootObject = GameObject::Create("UI Root");
    rootObject->AddComponent<ui::UIRoot>();
    Transform* root = rootObject->transform();

    // A view anchored to the screen with a top and a bottom bar anchored to it.
    auto* view = Add<ui::Widget>(*s, "View", root, 10, 10, 0, 0);
    view->SetAnchor(root, -10, -10, 10, 10);
    auto* top = AddSprite(*s, view->transform(), "bar", 828, 140, 0, 0, ui::SpriteType::Sliced);
    top->SetAnchor(view->transform(), 0.0f, 0, 1.0f, -140, 1.0f, 0, 1.0f, 0);
    auto* bottom = AddSprite(*s, view->transform(), "bar", 828, 220, 0, 0, ui::SpriteType::Sliced);
    bottom->SetAnchor(view->transform(), 0.0f, 0, 0.0f, 0, 1.0f, 0, 0.0f, 220);
    int label = 0;
    for (int i = 0; i < 4; ++i) AddLabel(*s, top->transform(), label++, -300.0f + 200.0f * i, 0);

    // Eight cards: a sliced panel, an icon, a filled gauge, a button with a caption and a label.
    for (int c = 0; c < 8; ++c) {
        float x = (c % 2) ? 200.0f : -200.0f, y = 560.0f - 150.0f * (c / 2);
        auto* card =
            AddSprite(*s, view->transform(), "panel", 380, 140, x, y, ui::SpriteType::Sliced);
        for (int k = 0; k < 6; ++k)
            AddSprite(*s, card->transform(), kIcons[(c + k) % 8], 40, 40, -160.0f + 32.0f * k, 40);
        auto* gauge =
            AddSprite(*s, card->transform(), "circle", 60, 60, 150, 30, ui::SpriteType::Filled);
        gauge->SetFillAmount(0.1f * c + 0.2f);
        auto* btn = AddSprite(*s, card->transform(), "button_green", 140, 56, 100, -36,
                              ui::SpriteType::Sliced);
        btn->gameObject()->AddComponent<ui::Button>();
        AddSprite(*s, btn->transform(), "coin", 32, 32, -44, 0);
        AddLabel(*s, btn->transform(), label++, 10, 0);
        AddLabel(*s, card->transform(), label++, -80, -36);
        for (int k = 0; k < 8; ++k)
            AddSprite(*s, card->transform(), "star", 16, 16, -170.0f + 18.0f * k, -64);
    }

    // A clipped list of twelve rows.
    auto* list = Add<ui::Panel>(*s, "List", view->transform(), 760, 420, 0, -360);
    list->clipping = ui::Clipping::Clip;
    list->gameObject()->AddComponent<ui::ScrollView>();
    GameObject* rows = GameObject::Create("Rows", list->transform());
    rows->transform()->SetLocalPosition({0, 160, 0});
    list->gameObject()->GetComponent<ui::ScrollView>()->SetContent(rows->transform());
    auto* grid = rows->AddComponent<ui::Grid>();
    grid->arrangement = ui::Grid::Arrangement::Vertical;
    grid->cellHeight = 96;
    for (int r = 0; r < 12; ++r) {
        auto* row = AddSprite(*s, rows->transform(), r % 2 ? "button_blue" : "button_purple", 720,
                              84, 0, 0, ui::SpriteType::Sliced);
        AddSprite(*s, row->transform(), "flag_de", 72, 48, -300, 0);
        AddSprite(*s, row->transform(), "coin", 40, 40, 180, 0);
        for (int k = 0; k < 4; ++k)
            AddSprite(*s, row->transform(), "star", 20, 20, -60.0f + 24.0f * k, 0);
        if (r < 8) AddLabel(*s, row->transform(), label++, -140, 0);
    }
    grid->Reposition();
    // Fill up to 300 with small decorations on the bottom bar.
    for (; label < 40; ++label)
        AddLabel(*s, bottom->transform(), label, -300.0f + 150.0f * static_cast<float>(label % 5),
                 40);
    int k = 0;
    while (s->widgets < 300) {
        AddSprite(*s, bottom->transform(), kIcons[k % 8], 36, 36, -390.0f + 26.0f * (k % 30),
                  -60.0f + 40.0f * static_cast<float>(k / 30));
        ++k;
    }
    s->app->RunFrame();
    s->app->RunFrame();
    return s;
}

void Report(benchmark::State& state, const Screen& s) {
    state.counters["widgets"] = s.widgets;
    state.counters["labels"] = static_cast<double>(s.labels.size());
    state.counters["triangles"] = static_cast<double>(s.module->DrawList().TriangleCount());
    state.counters["commands"] = static_cast<double>(s.module->DrawList().commands.size());
}

// The toolkit's frame with nothing changed: anchors, cached text layouts, the draw list.
void BM_UiFrameStaticText(benchmark::State& state) {
    auto s = BuildScreen();
    for (auto _ : state) {
        s->module->Rebuild();
        benchmark::DoNotOptimize(s->module->DrawList().vertices.data());
    }
    Report(state, *s);
}
BENCHMARK(BM_UiFrameStaticText)->Unit(benchmark::kMicrosecond);

// Every label gets new text every frame (counters, timers): each is shaped again.
void BM_UiFrameAllTextChanging(benchmark::State& state) {
    auto s = BuildScreen();
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (std::size_t i = 0; i < s->labels.size(); ++i)
            s->labels[i]->SetText(fmt::format("{} {}", kTexts[i % 12], n % 1000));
        s->module->Rebuild();
        benchmark::DoNotOptimize(s->module->DrawList().vertices.data());
    }
    Report(state, *s);
}
BENCHMARK(BM_UiFrameAllTextChanging)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the player loop with that screen (input, buttons, scroll view).
void BM_UiPlayerLoopFrame(benchmark::State& state) {
    auto s = BuildScreen();
    for (auto _ : state) s->app->RunFrame();
    Report(state, *s);
}
BENCHMARK(BM_UiPlayerLoopFrame)->Unit(benchmark::kMicrosecond);

// The software rasteriser drawing that screen's list into 828 x 1792 pixels (tests only).
void BM_UiSoftwareRaster(benchmark::State& state) {
    auto s = BuildScreen();
    ui::SoftwareUIRenderer r;
    for (auto _ : state) r.Draw(s->module->DrawList());
    Report(state, *s);
}
BENCHMARK(BM_UiSoftwareRaster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
