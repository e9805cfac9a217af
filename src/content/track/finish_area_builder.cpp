/*
 * Lays out the end of the track around the finish line: the field's bounds, the finish zone and
 * gate and, if the description asks for plates, two ramps and four arrangements of award plates.
 * Positions follow from the shape's length and the terrain's ground, widths from the half width at
 * the line. Plates are appended, so BuildFinish expects a layout whose plate lists are still
 * empty.
 */
#include "content/track/finish_area_builder.h"

#include "content/track/track_generator.h"

#include <cmath>

namespace fw::content {

using engine::Vector3;
using G = TrackGenerator;

void FinishAreaBuilder::BuildFinish(TrackLayout& layout) const {
    const float L = shape_.Length();
    FinishArea& f = layout.finish;
    float fieldWidth = 2.0f * shape_.HalfWidth(L);
    Vector3 line = terrain_.Ground(0.0f, L);
    f.finishLineCenter = line;
    f.destinationArrowTarget = line + Vector3(0.0f, 3.0f, 0.0f);
    f.fieldWidth = fieldWidth;
    f.fieldStartZ = L + 2.0f;
    f.fieldEndZ = L + G::kFieldLength;
    // The zone ends at the finish line, so the ride finishes on the lip of the ramps.
    f.finishZone.centre = line + Vector3(0.0f, 10.0f, -1.5f);
    f.finishZone.size = Vector3(fieldWidth + 2.0f * G::kBankWidth, 24.0f, 3.0f);
    Vector3 gate = terrain_.Ground(0.0f, L - G::kGateDistance);
    f.finishGate.centre = gate + Vector3(0.0f, 10.0f, 0.0f);
    f.finishGate.size = Vector3(fieldWidth + 2.0f * G::kBankWidth, 24.0f, 2.0f);

    f.hasPlates = description_.finishPlates;
    f.hasRamps = description_.finishPlates;
    // Without plates the ramps and the four plate lists stay as they were in the layout.
    if (!f.hasPlates) return;

    // Two kickers of different heights side by side with a gap between them.
    const float gap = 2.0f, margin = 1.0f, rampLength = 12.0f;
    // A field 24 m wide gives ramps of 10 m, centred at x = -6 and 6: each runs from 1 to 11 m off
    // the middle, leaving the 2 m gap and a 1 m margin.
    float rampWidth = (fieldWidth - gap - 2.0f * margin) * 0.5f;
    auto makeRamp = [&](float x, float high) {
        RampPlacement r;
        r.position = terrain_.Ground(x, L - rampLength * 0.5f);
        r.position.y -= 0.05f;
        r.width = rampWidth;
        r.length = rampLength;
        r.lowHeight = 0.0f;
        r.highHeight = high;
        return r;
    };
    float rampX = gap * 0.5f + rampWidth * 0.5f;
    f.rampLeft = makeRamp(-rampX, 2.8f);
    f.rampRight = makeRamp(rampX, 1.8f);

    const int base = description_.plateBase, step = description_.plateStep;
    const float thick = 0.3f;
    auto plate = [&](float x, float z, float sx, float sz, int amount, PlateType type) {
        PlatePlacement p;
        p.position = terrain_.Ground(x, z) + Vector3(0.0f, thick * 0.5f, 0.0f);
        p.size = Vector3(sx, thick, sz);
        p.awardAmount = amount;
        p.type = type;
        return p;
    };
    auto rank = [](int i, int count) {  // 0 in the middle, growing outwards
        float mid = 0.5f * static_cast<float>(count - 1);
        // The cast drops the half of an even count: six plates rank 2, 1, 0, 0, 1, 2.
        return static_cast<int>(std::fabs(static_cast<float>(i) - mid) + 0.001f);
    };
    const float z0 = L;
    auto& vline = f.layouts[static_cast<int>(PlateLayout::VerticalLine)];
    // Plates 3.6 m long every 4 m leave gaps of 0.4 m; awards run from base to base + 9 * step.
    for (int i = 0; i < 10; ++i)
        vline.push_back(plate(0.0f, z0 + 5.8f + 4.0f * static_cast<float>(i), 8.0f, 3.6f,
                              base + step * i, PlateType::Ruler));
    auto& hline = f.layouts[static_cast<int>(PlateLayout::HorizontalLine)];
    for (int i = 0; i < 6; ++i)
        hline.push_back(plate((static_cast<float>(i) - 2.5f) * 4.7f, z0 + 14.0f, 4.4f, 16.0f,
                              base + step * rank(i, 6), PlateType::Ruler));
    auto& vquads = f.layouts[static_cast<int>(PlateLayout::VerticalQuads)];
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 2; ++col)
            vquads.push_back(plate(col == 0 ? -2.4f : 2.4f,
                                   z0 + 6.0f + 4.8f * static_cast<float>(row), 4.4f, 4.4f,
                                   base + step * (2 * row + col), PlateType::Darts));
    auto& hquads = f.layouts[static_cast<int>(PlateLayout::HorizontalQuads)];
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
            hquads.push_back(plate((static_cast<float>(col) - 2.5f) * 4.7f,
                                   z0 + 8.0f + 4.8f * static_cast<float>(row), 4.4f, 4.4f,
                                   base + step * (rank(col, 6) + 3 * row), PlateType::Darts));
}

}  // namespace fw::content
