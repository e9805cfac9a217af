/*
 * Switches the SDK's push item and a widget's alpha and raycast flag in one call; without a
 * widget, only the SDK's item is switched.
 */
#include "liveops/ads/kx_push_item.h"

#include "platform/game_object.h"
#include "platform/sdk/push_item.h"
#include "platform/ui/widget.h"

namespace fw {

void KXPushItem::Awake() {
    // A group assigned beforehand is kept; the object's own widget is only the fallback.
    if (!canvasGroup) canvasGroup = GetComponent<ui::Widget>();
}

void KXPushItem::Show() {
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->raycastTarget = true;
    }
    sdk::PushItem::SetVisible(true);
}

void KXPushItem::Hide() {
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->raycastTarget = false;
    }
    sdk::PushItem::SetVisible(false);
}

}  // namespace fw
