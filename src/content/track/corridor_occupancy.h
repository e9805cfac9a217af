#pragma once
// What already takes up room in a track's corridor while its features are placed: the ramps
// with the lanes for running up to them and landing behind them, and every obstacle and coin
// group placed so far, so that the next one keeps its distance from them (x and z, metres).
#include <vector>

namespace fw::content {

class CorridorOccupancy {
public:
    // Takes up a round spot.
    void Add(float x, float z, float radius);
    // A ramp on the racing line at z: its lanes stay free.
    void AddRamp(float z);

    // Whether a round spot keeps clear of everything taken up.
    bool Clear(float x, float z, float radius) const;
    // Runs up to and landings behind the ramps stay free of obstacles near the line (offset
    // across the corridor from it).
    bool OutsideRampLanes(float z, float offset, float radius) const;
    const std::vector<float>& RampZ() const { return rampZ_; }

private:
    struct Spot {
        float x, z, radius;
    };
    std::vector<Spot> occupied_;
    std::vector<float> rampZ_;
};

}  // namespace fw::content
