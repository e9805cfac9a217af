#pragma once
// What a bicycle type looks like: its frame style, wheel sizes, colours and extras (battery,
// engine, headlight). Each type's look is a record of the looks table kept under its CycleId: the
// frame style's usual proportions with the few values that type changes.
#include "contracts/game/cycle_id.h"
#include "platform/mathf.h"

namespace fw::content {

enum class FrameStyle {
    Diamond,        // road and hybrid bicycles
    Mountain,       // sloping top tube, suspension fork, knobbly tyres
    StepThrough,    // low curved down tube (cruisers, old town bicycles)
    Bmx,            // small wheels, short frame, high bars, pegs
    Fat,            // very wide tyres
    Tandem,         // two saddles, two crank sets, long frame
    PennyFarthing,  // huge front wheel driven at the hub, tiny rear wheel
    Boxy,           // square section tubes and square wheels
    Electro,        // town bicycle with a battery, hub motor and headlight
    Moto,           // motor cycle: engine, tank, long seat, fenders, headlight
    Concept,        // single beam frame, disc wheels, glowing accents
};

struct BicycleLook {
    FrameStyle style = FrameStyle::Diamond;
    float frontRadius = 0.36f;  // outer tyre radius, metres
    float rearRadius = 0.36f;   // metres
    float wheelbase = 1.06f;    // metres, axle to axle
    float tyre = 0.045f;        // metres, tyre tube radius
    engine::Color paint{0.95f, 0.35f, 0.10f, 1.0f};
    engine::Color accent{0.95f, 0.95f, 0.95f, 1.0f};
    int spokes = 6;  // spoke pairs; 0 for solid discs
    bool mudguards = false;
    bool basket = false;
    bool battery = false;
    bool engine = false;
    bool headlight = false;
    bool squareWheels = false;
    float saddleHeight = 0.58f;  // metres above the bottom bracket
    float barRise = 0.10f;       // metres, bars above the head tube
};

// The look of a bicycle type; a value outside the list gets the default bicycle's.
BicycleLook LookFor(CycleId id);

}  // namespace fw::content
