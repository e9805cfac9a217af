#pragma once
// The rivals' name records as the game ships them: assets/rivals/nicknames.json, a list of
// nicknames each with the name of its flag sprite in the interface atlas. Read once and shared
// by every track; a record without a nickname or with a flag the atlas lacks is logged and left
// out, the others still serve.
#include "race/rivals/enemy_title.h"

#include <memory>
#include <string>
#include <vector>

namespace fw::content {

using EnemyTitleList = std::vector<std::shared_ptr<const EnemyTitle>>;

// The shipped records (read at the first call).
const EnemyTitleList& RivalTitles();
// The records in a file's text; `name` names the file in the error lines. Flags come from the
// interface atlas; without it the records keep empty flag pictures.
EnemyTitleList ParseRivalTitles(const std::string& text, const std::string& name);

}  // namespace fw::content
