#include "race/paths/level_paths.h"

#include "race/paths/player_path_file.h"

namespace fw {

void LevelPaths::Awake() {
    for (const std::string& file : pathFiles)
        if (auto path = PlayerPathFile::Load(file)) pathListWithRotation.push_back(std::move(path));
}

}  // namespace fw
