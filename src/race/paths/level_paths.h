#pragma once
// The rival settings of one track scene: its recorded rides and how densely rivals are scattered
// on them. The rides come from path files named in pathFiles (read when the component wakes,
// after any records the scene put into pathListWithRotation directly); a file that cannot be
// used is skipped with an error line and the others still load.
#include "contracts/race/i_level_path_provider.h"
#include "platform/behaviour.h"

#include <string>
#include <vector>

namespace fw {

class LevelPaths : public engine::Behaviour, public ILevelPathProvider {
public:
    // Scene data.
    PlayerPathList pathListWithRotation;
    float spawnRatio = 0.5f;         // platforms other than Android
    float spawnRatioAndroid = 0.5f;  // in force
    float finishDistance = 200.0f;   // m
    int skipFirstAmount = 5;
    // Resource paths below assets/ of the track's path files, in the order their points are
    // numbered.
    std::vector<std::string> pathFiles;

    void Awake() override;

    const PlayerPathList& PathList() const override { return pathListWithRotation; }
    float SpawnRatio() const override { return spawnRatio; }
    float SpawnRatioAndroid() const override { return spawnRatioAndroid; }
    float FinishDistance() const override { return finishDistance; }
    int SkipFirstAmount() const override { return skipFirstAmount; }
};

}  // namespace fw
