/*
 * Sends one event without properties when its component starts.
 */
#include "liveops/analytics/game_start_event.h"

#include "liveops/analytics/stats_wrapper.h"

namespace fw {

void GameStartEvent::Start() {
    StatsWrapper::Track(TrackID::GameStarted);
}

}  // namespace fw
