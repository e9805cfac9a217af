/*
 * Settles the test group at start: Awake stores a hand-set group if there is one, then reads the
 * stored group back or draws and stores a new one, and reports the result. The first instance to
 * wake holds the static pointer; a later one returns at once and keeps its initial mode.
 */
#include "liveops/config/ab_test.h"

#include "liveops/analytics/stats_wrapper.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace fw {

ABTest* ABTest::instance = nullptr;

void ABTest::Awake() {
    if (instance) return;
    instance = this;
    constexpr int kModes = decltype(kABModeNames)::kCount;
    if (kModes == 0) {
        engine::Log::Error("Не установлены значения для A/B теста, enum ABMode пуст.");
        return;
    }
    if (!IsRandom) {
        engine::Log::Info("<color=red>Warning: </color>A/B тест задан в ручном режиме mode: `{}`.",
                          kABModeNames.NameOrNumber(ModeManual));
        // Written before the read below, so a hand-set group takes the same path as a saved one.
        engine::PlayerPrefs::SetInt(Key, static_cast<int>(ModeManual));
    }
    const int stored = engine::PlayerPrefs::GetInt(Key, -1);
    if (engine::PlayerPrefs::HasKey(Key) && stored >= 0 && stored < kModes) {
        mode = static_cast<ABMode>(stored);
        engine::Log::Info("Загружено значение A/B теста из PlayerPrefs, mode: `{}`.",
                          kABModeNames.Name(mode));
    } else {
        const std::int64_t session = StatsWrapper::SessionID();
        // Draws run from 1000 to 9998, so the remainder is a valid group index: with two groups,
        // 1001 % 2 = 1 picks the second.
        mode = static_cast<ABMode>(session % kModes);
        engine::Log::Info("Получено случайное значение A/B теста, mode: `{}`.",
                          kABModeNames.Name(mode));
        engine::PlayerPrefs::SetInt(Key, static_cast<int>(mode));
        engine::Log::Info("Сохраняем A/B mode: `{}`.", kABModeNames.Name(mode));
    }
    StatsWrapper::SetOnceUserProperty(Key, std::string(kABModeNames.Name(mode)));
}

void ABTest::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace fw
