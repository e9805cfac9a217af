#pragma once
// The number of a plate seen from one side only.
#include "finish/plates/finish_plate_num.h"
#include "finish/plates/sprite_num.h"
#include "platform/component.h"
#include "platform/object.h"

namespace fw {

class FinishPlateSingleNum final : public engine::Component, public ISpriteNum {
public:
    engine::Ref<FinishPlateNum> front;

    void Set(std::int64_t number) override {
        if (auto* f = front.Get()) f->Set(number);
    }
};

}  // namespace fw
