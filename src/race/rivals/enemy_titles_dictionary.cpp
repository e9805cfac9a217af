/*
 * Draws one name record at random, repeats allowed; the list keeps ownership, and an empty one
 * yields null.
 */
#include "race/rivals/enemy_titles_dictionary.h"

#include "platform/random.h"

namespace fw {

const IEnemyTitle* EnemyTitlesDictionary::GetRandomTitle() const {
    if (EnemyTitiles.empty()) return nullptr;
    return EnemyTitiles[engine::Random::Range(0, static_cast<int>(EnemyTitiles.size()))].get();
}

}  // namespace fw
