#pragma once
// A rival's name record: a nickname and the flag shown beside it on the name tag.
#include "platform/mathf.h"

#include <memory>
#include <string>

namespace fw {

namespace render {
class Texture;
}  // namespace render

// A picture of the name tag (the flag, the drawn nickname): a texture and the part of it that
// is the picture (the whole texture unless the pictures share an atlas), and its size in pixels
// (0: the whole texture's).
struct TagPicture {
    std::shared_ptr<render::Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};
    int width = 0;
    int height = 0;
};

class IEnemyTitle {
public:
    virtual ~IEnemyTitle() = default;

    virtual const TagPicture& FlagImage() const = 0;
    // UTF-8.
    virtual const std::string& Nickname() const = 0;
    // The nickname drawn with the interface's fonts (every script reads), made on first use and
    // shared by every rival carrying the record; null without the interface's fonts.
    virtual TagPicture NamePicture() const = 0;
};

}  // namespace fw
