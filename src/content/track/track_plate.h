#pragma once
// What a finish plate object pays and how it behaves, as the track's data gives it; the finish
// components read it from the plate.
#include "content/track/track_layout.h"
#include "platform/component.h"

namespace fw::content {

class TrackPlate final : public engine::Component {
public:
    int awardAmount = 0;
    PlateType type = PlateType::Ruler;
    PlateLayout layout = PlateLayout::VerticalLine;
};

}  // namespace fw::content
