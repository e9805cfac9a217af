#pragma once
// One name record a rival can carry: a nickname and its flag (data, one per nickname).
#include "contracts/race/i_enemy_title.h"

#include <memory>
#include <string>

namespace fw {

class EnemyTitle : public IEnemyTitle {
public:
    EnemyTitle() = default;
    EnemyTitle(std::string nickname, TagPicture flagImage)
        : flagImage(std::move(flagImage)), nickname(std::move(nickname)) {}

    TagPicture flagImage;
    std::string nickname;  // UTF-8

    const TagPicture& FlagImage() const override { return flagImage; }
    const std::string& Nickname() const override { return nickname; }
    TagPicture NamePicture() const override;

private:
    mutable TagPicture namePicture;
};

}  // namespace fw
