#include "race/rivals/enemy_title.h"

#include "platform/ui/text_picture.h"

namespace fw {

TagPicture EnemyTitle::NamePicture() const {
    // Only a picture that was made is kept: without the fonts now, there may be fonts later.
    if (!namePicture.texture) {
        const ui::AtlasPicture packed = ui::TextPicture::Packed(nickname);
        namePicture = {packed.texture, packed.uvRect, packed.width, packed.height};
    }
    return namePicture;
}

}  // namespace fw
