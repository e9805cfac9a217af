#include "race/rivals/enemy_title.h"

#include "platform/ui/text_picture.h"

namespace fw {

std::shared_ptr<render::Texture> EnemyTitle::NamePicture() const {
    // Only a picture that was made is kept: without the fonts now, there may be fonts later.
    if (!namePicture) namePicture = ui::TextPicture::Texture(nickname);
    return namePicture;
}

}  // namespace fw
