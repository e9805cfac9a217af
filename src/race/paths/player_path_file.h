#pragma once
// Recorded rides as data files. A path file is one JSON object:
//
//   {
//     "LevelName": "Track_01",
//     "Positions": [[x, y, z], ...],
//     "Rotations": [[x, y, z, w], ...]
//   }
//
// Positions are world coordinates in metres; Rotations are unit quaternions written x, y, z, w
// (the vector part first), one for every position. Every number must be finite, every position
// three numbers, every rotation four numbers of length 1 (within 0.01; they are normalised on
// reading), and both lists equally long. Other fields are ignored. A file that breaks any of
// this is refused as a whole, with an error line naming the file: a rival must never ride half a
// path or a path whose headings do not match its points.
#include "contracts/race/player_path_with_rotation.h"

#include <memory>
#include <optional>
#include <string>

namespace fw {

class PlayerPathFile {
public:
    // The path in the file at a resource path below assets/; null (and an error line naming the
    // file) when the file is missing, malformed or breaks the rules above.
    static std::shared_ptr<const PlayerPathWithRotation> Load(const std::string& resourcePath);
    // The path in a file's text; `name` only names the file in the error lines.
    static std::shared_ptr<const PlayerPathWithRotation> Parse(const std::string& text,
                                                               const std::string& name);
    // The file text of a path (for the recording tool), read back exactly by Parse.
    static std::string ToText(const PlayerPathWithRotation& path);
    // What is wrong with a path's data (the lists' lengths and numbers), or nothing.
    static std::optional<std::string> Problem(const PlayerPathWithRotation& path);
};

}  // namespace fw
