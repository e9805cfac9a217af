#pragma once
// Records the ride for a path file (--record-path): a recorder rides on the player's rig from
// the moment the track is there, and at the finish what it sampled is written as a path file
// the rivals can ride. A crash writes nothing (a rival must not ride into the trees) and says so.
// The numbers are written with millimetre precision, which keeps the files small.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"

#include <string>

namespace fw {

class IPlayer;
class WayPathRecorderNew;
struct PlayerPathWithRotation;

class PathRecording : public engine::Behaviour {
public:
    enum class Result { Recording, Written, Crashed, Failed };

    std::string file;  // where the path goes, a plain file path

    void Update() override;
    void OnDisable() override;

    Result result() const { return result_; }

    // The file text of a path, every number rounded to three decimals.
    static std::string RoundedText(const PlayerPathWithRotation& path);

private:
    void Finished();
    void Crashed();

    Result result_ = Result::Recording;
    engine::Ref<IPlayer> player_;
    engine::Ref<WayPathRecorderNew> recorder_;
    engine::ScopedConnection finish_;
    engine::ScopedConnection die_;
};

}  // namespace fw
