#pragma once
// The transition cover: a full-screen view kept hidden unless a debug command shows it.
#include "screens/framework/cover_view.h"

#include <functional>

namespace fw {

using TransitionDelegate = std::function<void()>;

class TransitionView : public CoverView {};

}  // namespace fw
