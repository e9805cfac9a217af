#pragma once
// The name records of the scene, from which every rival draws its name when it is created.
#include "contracts/race/i_enemy_titles_dictionary.h"
#include "platform/behaviour.h"
#include "race/rivals/enemy_title.h"

#include <memory>
#include <vector>

namespace fw {

class EnemyTitlesDictionary : public engine::Behaviour, public IEnemyTitlesDictionary {
public:
    // Scene data; must not be empty, every rival needs a name.
    std::vector<std::shared_ptr<const EnemyTitle>> EnemyTitiles;

    const IEnemyTitle* GetRandomTitle() const override;
};

}  // namespace fw
