#pragma once
// Centres one child of a scroll view's content in the view: on request, and optionally the
// nearest child whenever a drag ends (a carousel that settles on an item).
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw::ui {

class ScrollView;

class CenterOnChild : public engine::Behaviour {
public:
    bool recenterOnDragEnd = false;
    // Stop at the content's ends instead of centring exactly.
    bool clamp = true;
    engine::Event<> onCenter;

    // The content's child it centred last (null before the first).
    engine::Transform* CenteredObject() const { return centered_.Get(); }
    // child: one of the content's children (or anything below the content).
    void CenterOn(engine::Transform* child, bool instant = false);
    // Centres the active child nearest to the view's centre.
    void Recenter(bool instant = false);

    void Start() override;
    void OnDestroy() override;

private:
    ScrollView* FindScrollView() const;
    engine::Ref<engine::Transform> centered_;
    engine::Connection dragConnection_;
};

}  // namespace fw::ui
