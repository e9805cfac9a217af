/*
 * Gives the look of a bicycle type in two steps: StyleLook fills in the usual proportions of the
 * type's frame style, then Apply writes the few values the type's record changes. The records are
 * checked while compiling for exactly one per type and sorted into a table indexed by id. LookFor
 * reads that constant table and returns a fresh look on each call, so it shares no state that
 * could change and may run on several threads at once, as the parallel mesh building does.
 */
#include "content/rig/bicycle_look.h"

#include <array>
#include <cstddef>
#include <optional>

namespace fw::content {

namespace {

using engine::Color;

constexpr Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// The usual proportions and extras of a frame style, in the given colours.
BicycleLook StyleLook(FrameStyle style, Color paint, Color accent) {
    // Starts from BicycleLook's own defaults, and a case sets only what differs from them.
    // Changing a default there therefore changes the styles that do not set the field here.
    BicycleLook l;
    l.style = style;
    l.paint = paint;
    l.accent = accent;
    // There is no default case: a style added without one would keep the plain defaults with its
    // colours.
    switch (style) {
        case FrameStyle::Diamond:
            l.tyre = 0.03f;
            l.saddleHeight = 0.62f;
            l.barRise = 0.04f;
            break;
        case FrameStyle::Mountain:
            l.tyre = 0.055f;
            l.frontRadius = l.rearRadius = 0.37f;
            l.wheelbase = 1.12f;
            l.barRise = 0.08f;
            break;
        case FrameStyle::StepThrough:
            l.tyre = 0.045f;
            l.mudguards = true;
            l.wheelbase = 1.12f;
            l.saddleHeight = 0.55f;
            l.barRise = 0.2f;
            break;
        case FrameStyle::Bmx:
            l.frontRadius = l.rearRadius = 0.27f;
            l.tyre = 0.05f;
            l.wheelbase = 1.08f;
            l.saddleHeight = 0.42f;
            l.barRise = 0.24f;
            // The mesh builder draws more than three spokes as thin boxes across the whole wheel,
            // so 9 show as 18.
            l.spokes = 9;
            break;
        case FrameStyle::Fat:
            l.frontRadius = l.rearRadius = 0.38f;
            l.tyre = 0.1f;
            l.wheelbase = 1.14f;
            l.barRise = 0.1f;
            break;
        case FrameStyle::Tandem:
            l.frontRadius = l.rearRadius = 0.3f;
            l.tyre = 0.035f;
            l.wheelbase = 1.5f;
            // The long wheelbase above leaves room for the second saddle and crank, which the mesh
            // builder sets 0.62 behind the first.
            l.saddleHeight = 0.6f;
            break;
        case FrameStyle::PennyFarthing:
            l.frontRadius = 0.7f;
            l.rearRadius = 0.24f;
            l.tyre = 0.03f;
            l.wheelbase = 0.98f;
            l.spokes = 10;
            break;
        case FrameStyle::Boxy:
            l.squareWheels = true;
            l.frontRadius = l.rearRadius = 0.34f;
            l.tyre = 0.05f;
            l.wheelbase = 1.1f;
            // Two spokes count as wide arms in the mesh builder and stand opposite each other,
            // forming a single bar across the wheel.
            l.spokes = 2;
            break;
        case FrameStyle::Electro:
            // The battery flag also brings the motor in the rear hub, here and in any other style
            // that sets it.
            l.battery = l.headlight = l.mudguards = true;
            l.tyre = 0.05f;
            l.wheelbase = 1.12f;
            l.barRise = 0.14f;
            break;
        case FrameStyle::Moto:
            l.engine = l.headlight = l.mudguards = true;
            l.frontRadius = l.rearRadius = 0.36f;
            l.tyre = 0.08f;
            l.wheelbase = 1.22f;
            l.saddleHeight = 0.42f;
            l.barRise = 0.12f;
            l.spokes = 0;
            break;
        case FrameStyle::Concept:
            l.spokes = 0;
            l.tyre = 0.04f;
            l.wheelbase = 1.1f;
            l.barRise = 0.02f;
            break;
    }
    return l;
}

// What a bicycle type changes of its frame style's usual look (fields in BicycleLook's order).
struct LookChanges {
    // An empty field keeps the style's value. The records name their changes with designated
    // initialisers, which C++ requires in declaration order, so a new field has to be placed with
    // that in mind. It also needs its own Change line in Apply, or its value would have no effect.
    std::optional<float> frontRadius{};
    std::optional<float> rearRadius{};
    std::optional<float> wheelbase{};
    std::optional<float> tyre{};
    // Optional because 0 is a real value: it asks for solid disc wheels, which is not the same as
    // leaving the style's spokes alone.
    std::optional<int> spokes{};
    // An explicit false takes something away: one electric type drops the mudguards its style
    // would give it.
    std::optional<bool> mudguards{};
    std::optional<bool> basket{};
    std::optional<bool> battery{};
    std::optional<bool> engine{};
    std::optional<bool> headlight{};
    std::optional<bool> squareWheels{};
    std::optional<float> saddleHeight{};
    // May be negative: the racing bicycle's -0.02 puts the grips below the top of the head tube.
    std::optional<float> barRise{};
};

struct LookRecord {
    CycleId id = CycleId::Default;
    FrameStyle style = FrameStyle::Diamond;
    Color paint;
    Color accent;
    LookChanges changes;
};

using S = FrameStyle;
using C = CycleId;

// One record per bicycle type; the order is free, the lookup goes by the records' ids.
constexpr LookRecord kLookRecords[] = {
    {C::Default, S::Diamond, Rgb(0.95f, 0.35f, 0.10f), Rgb(0.95f, 0.95f, 0.95f), {}},
    {C::MTB, S::Mountain, Rgb(0.15f, 0.55f, 0.25f), Rgb(0.95f, 0.80f, 0.10f), {}},
    {C::BigWheel, S::PennyFarthing, Rgb(0.10f, 0.10f, 0.12f), Rgb(0.80f, 0.65f, 0.25f), {}},
    // A racing bicycle, the drop bar low.
    {C::HighWay,
     S::Diamond,
     Rgb(0.85f, 0.10f, 0.15f),
     Rgb(0.1f, 0.1f, 0.1f),
     {.frontRadius = 0.37f, .rearRadius = 0.37f, .tyre = 0.022f, .spokes = 0, .barRise = -0.02f}},
    {C::Square, S::Boxy, Rgb(0.95f, 0.75f, 0.10f), Rgb(0.2f, 0.2f, 0.25f), {}},
    {C::Electro, S::Electro, Rgb(0.10f, 0.65f, 0.85f), Rgb(0.20f, 0.95f, 0.40f), {}},
    {C::Moto, S::Moto, Rgb(0.80f, 0.12f, 0.10f), Rgb(0.15f, 0.15f, 0.17f), {}},
    {C::Old_Cycle_03,
     S::StepThrough,
     Rgb(0.20f, 0.35f, 0.25f),
     Rgb(0.85f, 0.80f, 0.65f),
     {.basket = true}},
    // An old roadster.
    {C::Old_Cycle_05,
     S::Diamond,
     Rgb(0.35f, 0.20f, 0.45f),
     Rgb(0.85f, 0.80f, 0.65f),
     {.frontRadius = 0.38f,
      .rearRadius = 0.38f,
      .tyre = 0.035f,
      .mudguards = true,
      .barRise = 0.2f}},
    {C::Noramal_cycle_1, S::Mountain, Rgb(0.20f, 0.30f, 0.80f), Rgb(0.90f, 0.90f, 0.95f), {}},
    {C::Noramal_cycle_3, S::Fat, Rgb(0.55f, 0.60f, 0.20f), Rgb(0.15f, 0.15f, 0.15f), {}},
    {C::Concept_Cycle_01, S::Concept, Rgb(0.92f, 0.92f, 0.95f), Rgb(0.10f, 0.85f, 0.95f), {}},
    {C::Concept_Cycle_02,
     S::Concept,
     Rgb(0.10f, 0.10f, 0.12f),
     Rgb(1.0f, 0.30f, 0.10f),
     {.frontRadius = 0.32f, .rearRadius = 0.40f}},
    // Three-spoke wheels.
    {C::Concept_Cycle_03,
     S::Concept,
     Rgb(0.95f, 0.20f, 0.55f),
     Rgb(0.98f, 0.90f, 0.20f),
     {.tyre = 0.05f, .spokes = 3}},
    {C::Concept_Cycle_04,
     S::Concept,
     Rgb(0.25f, 0.85f, 0.35f),
     Rgb(0.10f, 0.10f, 0.12f),
     {.battery = true, .headlight = true}},
    {C::Noramal_cycle_4,
     S::Diamond,
     Rgb(0.95f, 0.85f, 0.20f),
     Rgb(0.10f, 0.10f, 0.12f),
     {.mudguards = true}},
    {C::Noramal_cycle_7, S::StepThrough, Rgb(0.95f, 0.60f, 0.70f), Rgb(0.98f, 0.98f, 0.95f), {}},
    {C::Noramal_cycle_12, S::Mountain, Rgb(0.10f, 0.10f, 0.10f), Rgb(0.95f, 0.25f, 0.10f), {}},
    {C::Noramal_cycle_13, S::Tandem, Rgb(0.15f, 0.45f, 0.75f), Rgb(0.95f, 0.95f, 0.95f), {}},
    {C::V2_BMX, S::Bmx, Rgb(0.60f, 0.20f, 0.85f), Rgb(0.20f, 0.95f, 0.60f), {}},
    // A dirt motor cycle.
    {C::Concept_Cycle_05,
     S::Moto,
     Rgb(0.10f, 0.40f, 0.20f),
     Rgb(0.90f, 0.90f, 0.90f),
     {.frontRadius = 0.40f, .rearRadius = 0.38f, .tyre = 0.1f}},
    {C::Concept_Cycle_07,
     S::Fat,
     Rgb(0.95f, 0.45f, 0.10f),
     Rgb(0.15f, 0.15f, 0.15f),
     {.tyre = 0.12f, .headlight = true}},
    {C::Concept_Cycle_08,
     S::Electro,
     Rgb(0.95f, 0.95f, 0.95f),
     Rgb(0.10f, 0.55f, 0.95f),
     {.spokes = 0, .mudguards = false}},
    // Mag wheels.
    {C::Concept_Cycle_09,
     S::Bmx,
     Rgb(0.95f, 0.10f, 0.10f),
     Rgb(0.95f, 0.95f, 0.95f),
     {.spokes = 0}},
    // Square tubes, round wheels.
    {C::Concept_Cycle_10,
     S::Boxy,
     Rgb(0.30f, 0.30f, 0.35f),
     Rgb(0.95f, 0.55f, 0.10f),
     {.frontRadius = 0.36f, .rearRadius = 0.36f, .squareWheels = false}},
    // Compact.
    {C::Concept_Cycle_11,
     S::Concept,
     Rgb(0.55f, 0.10f, 0.75f),
     Rgb(0.95f, 0.30f, 0.85f),
     {.frontRadius = 0.30f, .rearRadius = 0.30f, .wheelbase = 1.0f}},
    {C::Concept_Cycle_12,
     S::PennyFarthing,
     Rgb(0.70f, 0.10f, 0.15f),
     Rgb(0.90f, 0.90f, 0.90f),
     {.frontRadius = 0.62f, .rearRadius = 0.28f}},
    {C::Concept_Cycle_13,
     S::Tandem,
     Rgb(0.95f, 0.55f, 0.65f),
     Rgb(0.35f, 0.25f, 0.15f),
     {.mudguards = true}},
    // A road motor cycle.
    {C::Concept_Cycle_16,
     S::Moto,
     Rgb(0.10f, 0.20f, 0.55f),
     Rgb(0.85f, 0.85f, 0.90f),
     {.wheelbase = 1.3f, .tyre = 0.07f}},
    // A fat electric bicycle.
    {C::Concept_Cycle_17,
     S::Electro,
     Rgb(0.15f, 0.15f, 0.18f),
     Rgb(0.95f, 0.85f, 0.10f),
     {.tyre = 0.09f}},
    // A big-wheeled trail bicycle.
    {C::Concept_Cycle_18,
     S::Mountain,
     Rgb(0.95f, 0.95f, 0.30f),
     Rgb(0.10f, 0.10f, 0.12f),
     {.frontRadius = 0.40f, .rearRadius = 0.38f, .wheelbase = 1.2f}},
    // Golden.
    {C::Concept_Cycle_21,
     S::Concept,
     Rgb(0.80f, 0.65f, 0.20f),
     Rgb(0.95f, 0.95f, 0.95f),
     {.tyre = 0.06f}},
    // A BMX cruiser.
    {C::Concept_Cycle_22,
     S::Bmx,
     Rgb(0.20f, 0.75f, 0.75f),
     Rgb(0.95f, 0.35f, 0.55f),
     {.frontRadius = 0.30f, .rearRadius = 0.30f, .wheelbase = 1.06f}},
    // A beach cruiser.
    {C::Concept_Cycle_24,
     S::StepThrough,
     Rgb(0.45f, 0.25f, 0.15f),
     Rgb(0.90f, 0.75f, 0.40f),
     {.frontRadius = 0.40f,
      .rearRadius = 0.40f,
      .wheelbase = 1.2f,
      .tyre = 0.06f,
      .barRise = 0.28f}},
    // A square electric bicycle.
    {C::Concept_Cycle_25,
     S::Boxy,
     Rgb(0.10f, 0.85f, 0.35f),
     Rgb(0.95f, 0.10f, 0.45f),
     {.battery = true, .headlight = true}},
};

// Every bicycle type has exactly one record.
constexpr bool EachTypeHasOneLook() {
    // Counts the records per id. The range test comes first, so a bad id is never used as an
    // index. The increment returns the old count: the first record of an id yields 0 and passes, a
    // second one yields 1 and fails.
    std::array<int, kCycleIdCount> seen{};
    for (const LookRecord& r : kLookRecords) {
        const int i = static_cast<int>(r.id);
        if (i < 0 || i >= kCycleIdCount || seen[static_cast<std::size_t>(i)]++ > 0) return false;
    }
    // Duplicates have already been turned away above, so what this loop finds is a type with no
    // record at all, whose count is still 0.
    for (int n : seen)
        if (n != 1) return false;
    return true;
}
// Adding a bicycle type without a record stops the build here. ById relies on this: it indexes by
// id without a check, and no slot is left with the empty record it starts from.
static_assert(EachTypeHasOneLook(), "every CycleId needs exactly one look record");

// The records placed by their ids.
constexpr std::array<LookRecord, kCycleIdCount> ById() {
    std::array<LookRecord, kCycleIdCount> byId{};
    for (const LookRecord& r : kLookRecords) byId[static_cast<std::size_t>(r.id)] = r;
    return byId;
}
// Computed while compiling, so the table is ready before any code runs and does not depend on the
// order in which other static objects are set up.
constexpr std::array<LookRecord, kCycleIdCount> kLooksById = ById();

template <typename T>
void Change(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

BicycleLook Apply(const LookRecord& r) {
    // The style has to come first, since it would overwrite the changes otherwise. For the racing
    // bicycle the diamond style sets tyre 0.03, bar rise 0.04 and saddle height 0.62; its record
    // then makes the tyre 0.022 and the rise -0.02, and the saddle height stays.
    BicycleLook l = StyleLook(r.style, r.paint, r.accent);
    const LookChanges& c = r.changes;
    Change(l.frontRadius, c.frontRadius);
    Change(l.rearRadius, c.rearRadius);
    Change(l.wheelbase, c.wheelbase);
    Change(l.tyre, c.tyre);
    Change(l.spokes, c.spokes);
    Change(l.mudguards, c.mudguards);
    Change(l.basket, c.basket);
    Change(l.battery, c.battery);
    Change(l.engine, c.engine);
    Change(l.headlight, c.headlight);
    // Switching this off on a boxy type rounds the wheels alone: the square tubes go by the style
    // and the two wide spokes stay.
    Change(l.squareWheels, c.squareWheels);
    Change(l.saddleHeight, c.saddleHeight);
    Change(l.barRise, c.barRise);
    return l;
}

}  // namespace

BicycleLook LookFor(CycleId id) {
    const int i = static_cast<int>(id);
    // An id outside the enumeration gets the look of the type numbered 0 instead of failing. The
    // mesh cache maps such ids to key 0 as well, so the two fallbacks have to be changed together.
    if (i < 0 || i >= kCycleIdCount) return Apply(kLooksById[0]);
    return Apply(kLooksById[static_cast<std::size_t>(i)]);
}

}  // namespace fw::content
