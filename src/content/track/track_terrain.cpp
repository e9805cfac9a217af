/*
 * Turns a track's shape into a height grid and answers placement questions from it. Construction
 * runs Build once: it samples the shape for each terrain row, sizes the grid to hold the whole
 * corridor with its banks and forest, then fills the heights row by row in parallel. Two noise
 * lattices add the relief. The per-row middle, cosine and half width stay behind as members,
 * because AcrossOf reads them later, while Ground reads the finished grid.
 */
#include "content/track/track_terrain.h"

#include "content/track/track_generator.h"
#include "content/track/track_noise.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <cmath>

namespace fw::content {
namespace {

using engine::Vector3;
using engine::Xorshift128;
using engine::Mathf::Rad2Deg;
using G = TrackGenerator;

// Smooth random relief over the ground: values in [-1, 1] on a square lattice.
class Noise2D {
public:
    // The lattice gets three points more than the rounded-up number of cells, so a sample near the
    // far edge still has a neighbour to blend with. An extent of 44 at spacing 22 gives 5 points.
    Noise2D(Xorshift128& rng, float spacing, float extentX, float extentZ) : spacing_(spacing) {
        columns_ = static_cast<int>(std::ceil(extentX / spacing)) + 3;
        rows_ = static_cast<int>(std::ceil(extentZ / spacing)) + 3;
        values_.resize(static_cast<std::size_t>(columns_) * rows_);
        for (float& v : values_) v = rng.value() * 2.0f - 1.0f;
    }
    // Where a distance along one axis falls on the lattice: the cell and the smoothed fraction.
    // Worked out once per grid column and once per grid row, not for every sample.
    struct Cell {
        int index = 0;
        float t = 0.0f;
    };
    Cell Column(float x) const { return Place(x, columns_); }
    Cell Row(float z) const { return Place(z, rows_); }
    // Blends along x on the two lattice rows around the sample, then between those results along
    // z. Both cells must come from this lattice's own Column and Row, since their indices are not
    // checked here.
    float At(Cell x, Cell z) const {
        auto v = [&](int cx, int cz) {
            return values_[static_cast<std::size_t>(cz) * columns_ + cx];
        };
        const int ix = x.index, iz = z.index;
        float a = v(ix, iz) + (v(ix + 1, iz) - v(ix, iz)) * x.t;
        float b = v(ix, iz + 1) + (v(ix + 1, iz + 1) - v(ix, iz + 1)) * x.t;
        return a + (b - a) * z.t;
    }

private:
    // Distances below 0 count as 0, and the index stops at count - 2 so that At can read the point
    // after it. At spacing 22, a distance of 33 gives f = 1.5, so cell 1 and Smooth01 of 0.5.
    Cell Place(float distance, int count) const {
        float f = std::max(distance, 0.0f) / spacing_;
        int i = std::min(static_cast<int>(f), count - 2);
        return {i, Smooth01(f - static_cast<float>(i))};
    }

    float spacing_;
    int columns_ = 0, rows_ = 0;
    std::vector<float> values_;
};

}  // namespace

TrackTerrain::TrackTerrain(const TrackShape& shape, std::uint32_t seed, TerrainGrid& grid)
    : shape_(shape), grid_(grid) {
    Build(seed);
}

void TrackTerrain::Build(std::uint32_t seed) {
    TerrainGrid& grid = grid_;
    const float zMin = shape_.ZMin(), zMax = shape_.ZMax();
    const float cell = G::kCellSize;
    int rows = static_cast<int>(std::ceil((zMax - zMin) / cell)) + 1;

    rowX_.resize(static_cast<std::size_t>(rows));
    rowCos_.resize(rowX_.size());
    rowHalf_.resize(rowX_.size());
    std::vector<float> rowBase(rowX_.size()), rowCalm(rowX_.size()), rowBankL(rowX_.size()),
        rowBankR(rowX_.size());
    // The running height y is stored before the row's own descent is taken off, so row 0 lies at 0
    // and each later row at the sum of the drops before it. That dependence is why this loop runs
    // in order.
    float minX = 0.0f, maxX = 0.0f, maxHalf = 0.0f, y = 0.0f;
    for (int r = 0; r < rows; ++r) {
        float z = zMin + static_cast<float>(r) * cell;
        auto i = static_cast<std::size_t>(r);
        rowX_[i] = shape_.X(z);
        rowCos_[i] = std::cos(shape_.Heading(z));
        rowHalf_[i] = shape_.HalfWidth(z);
        rowBase[i] = y;
        rowCalm[i] = shape_.Calm(z);
        rowBankL[i] = shape_.LeftBank(z);
        rowBankR[i] = shape_.RightBank(z);
        y -= shape_.Descent(z) * cell;
        minX = std::min(minX, rowX_[i]);
        maxX = std::max(maxX, rowX_[i]);
        maxHalf = std::max(maxHalf, rowHalf_[i]);
    }
    // The widest half width is used on both sides of the line's extremes, so no row's corridor,
    // banks or forest are cut off at the grid's edge.
    float side = maxHalf + G::kBankWidth + G::kForestDepth;
    const float xMin = std::floor(minX - side);
    float xMax = std::ceil(maxX + side);
    int columns = static_cast<int>(std::ceil((xMax - xMin) / cell)) + 1;

    Xorshift128 reliefRng = MakeTrackStream(seed, TrackStream::Relief);
    float extentX = static_cast<float>(columns) * cell, extentZ = static_cast<float>(rows) * cell;
    // Both lattices draw from one stream, so their order and sizes are part of what a seed means:
    // changing the broad one also changes the values the fine one gets.
    Noise2D broad(reliefRng, 22.0f, extentX, extentZ);
    Noise2D fine(reliefRng, 7.0f, extentX, extentZ);

    grid.cellSize = cell;
    grid.columns = columns;
    grid.rows = rows;
    grid.heights.assign(static_cast<std::size_t>(columns) * rows, 0.0f);
    const float dish = 0.8f;  // the corridor's edges stand a little higher than its middle
    std::vector<float> columnX(static_cast<std::size_t>(columns));
    std::vector<Noise2D::Cell> broadColumn(columnX.size()), fineColumn(columnX.size());
    for (int c = 0; c < columns; ++c) {
        auto k = static_cast<std::size_t>(c);
        columnX[k] = xMin + static_cast<float>(c) * cell;
        broadColumn[k] = broad.Column(columnX[k] - xMin);
        fineColumn[k] = fine.Column(columnX[k] - xMin);
    }
    // Rows are independent: each is worked out side by side with its own lowest point.
    std::vector<float> rowLowest(static_cast<std::size_t>(rows), INFINITY);
    // A row writes only its own slice of heights and its own rowLowest entry, and otherwise reads
    // shared data, so the rows need no locking.
    engine::ParallelWork::For(static_cast<std::size_t>(rows), [&](std::size_t i) {
        float z = zMin + static_cast<float>(i) * cell;
        float hw = rowHalf_[i], calm = rowCalm[i];
        const Noise2D::Cell broadRow = broad.Row(z - zMin), fineRow = fine.Row(z - zMin);
        float lowestHere = INFINITY;
        for (int c = 0; c < columns; ++c) {
            auto k = static_cast<std::size_t>(c);
            float x = columnX[k];
            // The cosine turns a distance along x into one square to the heading: at 60 degrees,
            // 10 m along x is 5 m across the corridor.
            float across = (x - rowX_[i]) * rowCos_[i];
            float a = std::fabs(across);
            float h = rowBase[i];
            if (a <= hw) {
                float t = a / hw;
                h += dish * calm * t * t;
            } else {
                float bank = across < 0.0f ? rowBankL[i] : rowBankR[i];
                // At the corridor's edge both branches give dish * calm, so the ground has no step
                // there. Past the bank it keeps climbing by 0.22 per metre, 2.2 m after 10 m.
                h += dish * calm + bank * Smooth01((a - hw) / G::kBankWidth) +
                     std::max(0.0f, a - hw - G::kBankWidth) * 0.22f;
            }
            float relief =
                0.7f * broad.At(broadColumn[k], broadRow) + 0.3f * fine.At(fineColumn[k], fineRow);
            // Relief is at most 0.12 m in the corridor and none where calm is 0. It starts to grow
            // 2 m inside the edge and reaches 2.6 m at 2 m beyond the bank.
            float amplitude = 0.12f * calm + (2.6f - 0.12f * calm) *
                                                 Smooth01((a - hw + 2.0f) / (G::kBankWidth + 4.0f));
            h += relief * amplitude;
            grid.heights[i * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)] = h;
            lowestHere = std::min(lowestHere, h);
        }
        rowLowest[i] = lowestHere;
    });
    const float lowest = *std::min_element(rowLowest.begin(), rowLowest.end());
    // The stored heights start at 0, and the amount taken off goes into the origin's y so that it
    // is not lost.
    for (float& h : grid.heights) h -= lowest;
    grid.origin = Vector3(xMin, lowest, zMin);
}

Vector3 TrackTerrain::Ground(float x, float z) const {
    return {x, grid_.SurfaceHeight(x, z), z};
}

// The heading turns from +z towards +x, so right is (cos, -sin) in x and z. At 30 degrees an
// offset of 10 moves the point 8.66 in x and -5 in z.
Vector3 TrackTerrain::AcrossAt(float z, float offset) const {
    float heading = shape_.Heading(z);
    float x = shape_.X(z) + offset * std::cos(heading);
    float pz = z - offset * std::sin(heading);
    return Ground(x, pz);
}

// Compares the ground 4 m before and after z, which evens out small relief. A fall of 2 m over a
// run of 8 m gives about 14 degrees; uphill comes out negative.
float TrackTerrain::PitchAt(float z) const {
    Vector3 back = Ground(shape_.X(z - 4.0f), z - 4.0f);
    Vector3 front = Ground(shape_.X(z + 4.0f), z + 4.0f);
    float run = std::hypot(front.x - back.x, front.z - back.z);
    return std::atan2(back.y - front.y, run) * Rad2Deg;
}

// Uses the nearest terrain row, without blending, and measures across as Build does. A z beyond
// either end takes the end row's values.
float TrackTerrain::AcrossOf(float x, float z, float& halfWidth) const {
    int r = std::clamp(static_cast<int>(std::lround((z - shape_.ZMin()) / G::kCellSize)), 0,
                       static_cast<int>(rowX_.size()) - 1);
    auto i = static_cast<std::size_t>(r);
    halfWidth = rowHalf_[i];
    return (x - rowX_[i]) * rowCos_[i];
}

}  // namespace fw::content
