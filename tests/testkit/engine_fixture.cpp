/*
 * Implements the log recorder and the set-up and tear-down of the test engine. Both register
 * callbacks that hold a pointer to their own object, so each must unregister before that object
 * goes away.
 */
#include "testkit/engine_fixture.h"

#include "platform/prefs.h"

namespace fw::testing {

LogCapture::LogCapture() {
    id_ = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view m) { lines_.emplace_back(m); });
}
LogCapture::~LogCapture() {
    engine::Log::RemoveSink(id_);
}
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    for (auto& l : lines_) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::unique_ptr<engine::Application> HeadlessApplication(bool keepPresentationData) {
    engine::Application::Options o;
    o.face = std::make_unique<engine::HeadlessFace>();
    o.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    o.keepPresentationData = keepPresentationData;
    return std::make_unique<engine::Application>(std::move(o));
}

void EngineTest::SetUp() {
    engine::Application::Options o;
    auto f = std::make_unique<engine::HeadlessFace>();
    // Taken before the move, since the application owns the face from then on; the pointer is good
    // only while the application lives.
    face = f.get();
    o.face = std::move(f);
    o.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    o.keepPresentationData = keepPresentationData;
    app = std::make_unique<engine::Application>(std::move(o));
    engine::Log::SetAssertHandler([this](std::string_view m) { assertions.emplace_back(m); });
}

void EngineTest::TearDown() {
    // The application goes first, so assertions raised while it shuts down are still recorded.
    app.reset();
    engine::Log::SetAssertHandler(nullptr);
}

}  // namespace fw::testing
