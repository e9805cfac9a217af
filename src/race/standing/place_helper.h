#pragma once
// The text of a place in the race: the digits between the two characters of "第{0}名".
#include <string>

namespace fw {

class PlaceHelper {
public:
    static constexpr const char* kFormat = "第{0}名";

    // Any int, 0 and negative ones included, is written in decimal digits without a check.
    static std::string Format(int place);
};

}  // namespace fw
