#pragma once
// A headless engine with a UI root on its 828 x 1792 screen (one UI unit per pixel, the origin
// at the centre), a small in-memory sprite atlas, and helpers that press and move the scripted
// pointer at UI coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/game_object.h"
#include "platform/render/image.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "testkit/engine_fixture.h"

namespace fw::ui {

class UITest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        ui = &app->Module<UIModule>();
        ui->SetDefaultAtlas(MakeTestAtlas());
        rootObject = Make("UI Root");
        root = rootObject->AddComponent<UIRoot>();
    }

    // 16 x 16 texels: "red" (a 4 x 4 solid red square), "frame" (8 x 8 with 2-texel borders:
    // blue edges around a green middle), "white".
    static std::shared_ptr<SpriteAtlas> MakeTestAtlas() {
        render::Image img(16, 16, {0, 0, 0, 0});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) img.Set(x, y, {255, 0, 0, 255});
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool edge = x < 2 || y < 2 || x >= 6 || y >= 6;
                img.Set(8 + x, y,
                        edge ? render::Color32{0, 0, 255, 255} : render::Color32{0, 255, 0, 255});
            }
        for (int y = 12; y < 16; ++y)
            for (int x = 0; x < 4; ++x) img.Set(x, y, {255, 255, 255, 255});
        auto atlas = std::make_shared<SpriteAtlas>("test", std::move(img));
        atlas->AddSprite({"red", 0, 0, 4, 4});
        atlas->AddSprite({"frame", 8, 0, 8, 8, 2, 2, 2, 2});
        atlas->AddSprite({"white", 0, 12, 4, 4});
        return atlas;
    }

    template <typename T = Widget>
    T* AddWidget(const std::string& name, engine::Transform* parent, int w, int h, float x = 0,
                 float y = 0, int depth = 0) {
        engine::GameObject* go = Make(name, parent ? parent : rootObject->transform());
        go->transform()->SetLocalPosition({x, y, 0.0f});
        T* widget = go->AddComponent<T>();
        widget->SetDimensions(w, h);
        widget->SetDepth(depth);
        return widget;
    }

    // UI units to the screen's pixels (828 x 1792, one pixel per unit).
    static engine::Vector2 Px(float x, float y) { return {x + 414.0f, y + 896.0f}; }
    void Down(float x, float y) { face->PointerDown(Px(x, y)); }
    void Move(float x, float y) { face->PointerMove(Px(x, y)); }
    void Up(float x, float y) { face->PointerUp(Px(x, y)); }

    UIModule* ui = nullptr;
    engine::GameObject* rootObject = nullptr;
    UIRoot* root = nullptr;
};

}  // namespace fw::ui
