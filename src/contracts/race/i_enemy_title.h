#pragma once
// A rival's name record: a nickname and the flag shown beside it on the name tag.
#include "platform/mathf.h"

#include <memory>
#include <string>

namespace fw {

namespace render {
class Texture;
}  // namespace render

// A flag as the name tag's picture draws it: a texture and the part of it that is the flag
// (the whole texture unless the flags share an atlas).
struct FlagPicture {
    std::shared_ptr<render::Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};
};

class IEnemyTitle {
public:
    virtual ~IEnemyTitle() = default;

    virtual const FlagPicture& FlagImage() const = 0;
    // UTF-8.
    virtual const std::string& Nickname() const = 0;
    // The nickname drawn with the interface's fonts (every script reads), made on first use and
    // shared by every rival carrying the record; null without the interface's fonts.
    virtual std::shared_ptr<render::Texture> NamePicture() const = 0;
};

}  // namespace fw
