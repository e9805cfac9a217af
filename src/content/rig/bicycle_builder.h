#pragma once
// Low-poly bicycles, one look per bicycle type: a table of frame styles, wheel sizes, colours and
// extras (battery, engine, headlight) turned into meshes and a small hierarchy of parts the ride
// code poses (handlebar with the front wheel, rear wheel, crank with pedals).
#include "contracts/game/cycle_id.h"
#include "platform/mathf.h"
#include "platform/render/mesh.h"

#include <memory>

namespace fw::engine {
class GameObject;
class Transform;
}  // namespace fw::engine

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

// Where the rider touches the bicycle, in the bicycle's space (metres, ground at y = 0, forward
// +z).
struct BicycleGeometry {
    engine::Vector3 rearAxle{0.0f};
    engine::Vector3 frontAxle{0.0f};
    engine::Vector3 bracket{0.0f};  // crank centre
    engine::Vector3 saddle{0.0f};   // top of the saddle
    engine::Vector3 headTop{0.0f};  // pivot of the handlebar
    engine::Vector3 grip{0.0f};     // right grip (the left one is mirrored in x)
    float crankLength = 0.16f;      // metres; 0: footpegs
};

struct BicycleMeshes {
    BicycleGeometry geometry;
    std::shared_ptr<render::Mesh> frame;      // everything that does not move, extras included
    std::shared_ptr<render::Mesh> handlebar;  // stem, bars, fork; in the handlebar's space
    std::shared_ptr<render::Mesh> frontWheel;
    std::shared_ptr<render::Mesh> rearWheel;
    std::shared_ptr<render::Mesh> crank;  // arms; in the crank's space
    std::shared_ptr<render::Mesh> pedal;
};

BicycleLook LookFor(CycleId id);
BicycleGeometry GeometryFor(const BicycleLook& look);
// Meshes of a look; the same look gives the same meshes.
BicycleMeshes BuildBicycleMeshes(const BicycleLook& look);
// The meshes of a bicycle type, built once and shared by every rig of that type.
const BicycleMeshes& BicycleMeshesFor(CycleId id);

// Fills root with a bicycle of the type: children "Frame", "Handlebar" (with "FrontWheel"),
// "RearWheel", "Crank" (with "LeftPedal", "RightPedal") and "Center". The wheels stand on y = 0.
void BuildBicycle(engine::GameObject& root, CycleId id);

// The whole bicycle as one mesh (falling bicycle, previews).
render::Mesh BicycleAsOneMesh(CycleId id);

}  // namespace fw::content
