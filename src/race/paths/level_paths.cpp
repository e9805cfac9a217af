#include "race/paths/level_paths.h"

#include "platform/parallel_work.h"
#include "race/paths/player_path_file.h"

namespace fw {

void LevelPaths::Awake() {
    // The recordings are read side by side (each into its own slot), kept in the files' order.
    auto loaded = engine::ParallelWork::Map(
        pathFiles.size(), [&](std::size_t i) { return PlayerPathFile::Load(pathFiles[i]); });
    for (auto& path : loaded)
        if (path) pathListWithRotation.push_back(std::move(path));
}

}  // namespace fw
