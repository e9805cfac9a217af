#pragma once
// The number of a plate that shows on both sides, for plates that tumble when knocked loose.
#include "finish/plates/finish_plate_num.h"
#include "finish/plates/sprite_num.h"
#include "platform/component.h"
#include "platform/object.h"

namespace fw {

class FinishPlateDoubleNum final : public engine::Component, public ISpriteNum {
public:
    engine::Ref<FinishPlateNum> front;
    engine::Ref<FinishPlateNum> back;

    void Set(std::int64_t number) override {
        if (auto* f = front.Get()) f->Set(number);
        if (auto* b = back.Get()) b->Set(number);
    }
};

}  // namespace fw
