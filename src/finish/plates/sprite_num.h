#pragma once
// A plate's number display, with one face or two.
#include <cstdint>

namespace fw {

class ISpriteNum {
public:
    virtual ~ISpriteNum() = default;

    virtual void Set(std::int64_t number) = 0;
};

}  // namespace fw
