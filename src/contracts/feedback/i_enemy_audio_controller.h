#pragma once
// The sound of knocked-off rivals, as far as the other areas set it: whether every knock plays
// the one default sound instead of a random one (the EnemySound test's variants set it; each
// rival sound controller copies it when it starts).
namespace fw {

class IEnemyAudioController {
public:
    virtual ~IEnemyAudioController() = default;

    static inline bool UseDefaultSound = false;
};

}  // namespace fw
