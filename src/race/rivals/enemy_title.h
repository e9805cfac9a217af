#pragma once
// One name record a rival can carry: a nickname and its flag (data, one per nickname).
#include "contracts/race/i_enemy_title.h"

#include <memory>
#include <string>

namespace fw {

class EnemyTitle : public IEnemyTitle {
public:
    EnemyTitle() = default;
    EnemyTitle(std::string nickname, FlagPicture flagImage)
        : flagImage(std::move(flagImage)), nickname(std::move(nickname)) {}

    FlagPicture flagImage;
    std::string nickname;  // UTF-8

    const FlagPicture& FlagImage() const override { return flagImage; }
    const std::string& Nickname() const override { return nickname; }
    std::shared_ptr<render::Texture> NamePicture() const override;

private:
    mutable std::shared_ptr<render::Texture> namePicture;
};

}  // namespace fw
