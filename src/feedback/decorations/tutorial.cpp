#include "feedback/decorations/tutorial.h"

#include "platform/ui/sprite.h"

namespace fw {

void Tutorial::DragEvent() {
    if (tipImage) tipImage->SetSpriteName(dragSprite);
}

void Tutorial::RotateEvent() {
    if (tipImage) tipImage->SetSpriteName(rotateImage);
}

}  // namespace fw
