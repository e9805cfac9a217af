/*
 * Writes a race place into its display text with fmt; the pattern is parsed at the call, not at
 * compile time.
 */
#include "race/standing/place_helper.h"

#include <fmt/format.h>

namespace fw {

std::string PlaceHelper::Format(int place) {
    return fmt::format(fmt::runtime(kFormat), place);
}

}  // namespace fw
