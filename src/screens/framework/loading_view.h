#pragma once
// The loading cover: hides scene changes behind a full-screen view with a spinner.
#include "screens/framework/cover_view.h"

#include <functional>

namespace fw {

using LoadingDelegate = std::function<void()>;

class LoadingView : public CoverView {};

}  // namespace fw
