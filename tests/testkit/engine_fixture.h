#pragma once
// A headless engine for tests: in-memory preferences, scripted input, fixed 1/60 s frames.
#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fw::testing {

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

// A headless application for a test that needs no fixture, with an in-memory store; it keeps
// the CPU copies of what is only drawn or heard unless told otherwise.
std::unique_ptr<engine::Application> HeadlessApplication(bool keepPresentationData = true);

class EngineTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of the player loop.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    engine::GameObject* Make(const std::string& name = "GameObject",
                             engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

    // Set before SetUp to run as the headless program does, without the CPU copies of what is
    // only drawn or heard.
    bool keepPresentationData = true;
    engine::HeadlessFace* face = nullptr;
    std::unique_ptr<engine::Application> app;
    std::vector<std::string> assertions;  // failed assertion messages (development builds)
};

}  // namespace fw::testing
