/*
 * Turns a bicycle look into meshes and into the part hierarchy of one bicycle. GeometryFor first
 * fixes where axles, crank, saddle and grips lie; the mesh functions draw around those points, the
 * moving parts about their own pivots, and BuildBicycle hangs the parts at the same points.
 * Finished sets stay in one map, filled ahead by PrepareBicycleMeshes or on demand by
 * BicycleMeshesFor. The map has no lock, so both belong on one thread; only the building itself is
 * spread over workers.
 */
#include "content/rig/bicycle_builder.h"

#include "content/rig/mesh_parts.h"
#include "platform/game_object.h"
#include "platform/parallel_work.h"
#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace fw::content {

namespace {

using engine::Color;
using engine::Vector3;
using render::Mesh;
using render::MeshBuilder;

const Color kDark{0.12f, 0.12f, 0.14f, 1.0f};
const Color kMetal{0.72f, 0.74f, 0.78f, 1.0f};
const Color kTyre{0.10f, 0.10f, 0.11f, 1.0f};
const Color kBrown{0.45f, 0.28f, 0.16f, 1.0f};
const Color kLamp{1.0f, 0.95f, 0.70f, 1.0f};

// Goes by the style and not by squareWheels: a boxy look with round wheels still gets square
// tubes.
bool Flat(const BicycleLook& l) {
    return l.style == FrameStyle::Boxy;
}

// A frame tube: square bars for the boxy style, round tubes otherwise.
void FrameTube(MeshBuilder& b, const BicycleLook& l, Vector3 from, Vector3 to, float radius,
               Color c) {
    if (Flat(l))
        Bar(b, from, to, radius * 2.2f, c);
    else
        Tube(b, from, to, radius, c);
}

// Builds a wheel about its own centre with the axle along x, so it can be placed at the axle and
// rolled about x. The outer radius includes the tyre: with outer 0.37 and tyre 0.055 the middle of
// the tyre's tube runs at 0.315.
Mesh Wheel(const BicycleLook& l, float outer, bool rear) {
    MeshBuilder b;
    float ring = outer - l.tyre;
    // The torus lies in the xz plane; turned about z it stands in the yz plane, axle along x.
    const Vector3 stand{0, 0, 90};
    if (l.squareWheels) {
        // Four segments make a square ring; turned by 45 degrees a side lies on the ground.
        float r = outer / std::cos(glm::radians(45.0f)) - l.tyre * 1.41f;
        // With outer 0.34 and tyre 0.05 the corners lie at r = 0.41, which puts the centre line of
        // a side 0.29 from the axle. That is outer - tyre, the same distance as on a round wheel.
        b.Add(MeshBuilder::Torus(r, l.tyre, 4, 4), At({0, 0, 0}, {45, 0, 90}), kTyre);
        // The factor is about cos 45, so ring now means the distance from the axle to a side,
        // 0.287 in that example. The disc or spokes sized from it below then fit between the
        // sides.
        ring = r * 0.7f;
    } else {
        int majors = l.tyre > 0.07f ? 16 : 20;
        b.Add(MeshBuilder::Torus(ring, l.tyre, majors, 6), At({0, 0, 0}, stand), kTyre);
        b.Add(MeshBuilder::Torus(ring - l.tyre * 0.8f, 0.012f, majors, 4), At({0, 0, 0}, stand),
              l.style == FrameStyle::Concept ? l.accent : kMetal);
    }
    float hub = l.style == FrameStyle::Moto ? 0.07f : 0.04f;
    b.Add(MeshBuilder::Cylinder(hub, 0.12f, 8), At({0, 0, 0}, stand), kMetal);
    // No spokes means a closed disc, not an empty wheel. The disc ends inside the tyre so that no
    // gap shows: outer 0.36 with tyre 0.08 gives a disc of 0.232, while the tyre reaches in to
    // 0.20.
    if (l.spokes == 0) {
        // A solid disc (concept and motor cycle wheels).
        Color disc = l.style == FrameStyle::Moto ? kDark : Shade(l.paint, 0.85f);
        b.Add(MeshBuilder::Cylinder(ring - l.tyre * 0.6f, 0.03f, 16), At({0, 0, 0}, stand), disc);
    } else {
        float span = (ring - l.tyre * 0.6f) * 2.0f;
        float width = l.spokes <= 3 ? 0.05f : 0.008f;
        int count = l.spokes;
        for (int i = 0; i < count; ++i) {
            // A thin spoke is one box across the whole diameter and shows at both ends, so half a
            // turn covers the wheel: 9 spokes stand 20 degrees apart and look like 18.
            float a = 180.0f * static_cast<float>(i) / static_cast<float>(count);
            if (l.spokes <= 3) {
                // Few wide spokes from the hub out (tri-spoke racing wheels).
                float a3 = 360.0f * static_cast<float>(i) / static_cast<float>(count);
                // A wide arm covers half the span, so these need the full turn: 3 stand at 0, 120
                // and 240 degrees, and 2 form one bar across. The right-hand matrix acts first and
                // moves the arm outwards, then the left one turns it about the axle; swapped, the
                // arms would all be centred on one point beside the hub.
                b.Add(MeshBuilder::Box({0.02f, span * 0.5f, width}),
                      At({0, 0, 0}, {a3, 0, 0}) * At({0, span * 0.25f, 0}), l.accent);
            } else {
                b.Add(MeshBuilder::Box({0.008f, span, width}), At({0, 0, 0}, {a, 0, 0}), kMetal);
            }
        }
    }
    if (rear && (l.battery || l.style == FrameStyle::Electro))
        b.Add(MeshBuilder::Cylinder(0.09f, 0.1f, 10), At({0, 0, 0}, stand), kDark);  // hub motor
    return b.Build();
}

// Measures the frame and the handlebar share: the frame's tube radius, the head tube's lean and
// the lower end of the head tube and the top of the seat tube.
struct FramePoints {
    float r = 0.0f;
    Vector3 lean{0.0f};
    Vector3 headBottom{0.0f};
    Vector3 seatTop{0.0f};
};

// FrameMesh and HandlebarMesh both call this, so the head tube and the fork crown meet at the same
// headBottom. The lean repeats the one in GeometryFor and has to change together with it, because
// the head top was placed along that line.
FramePoints PointsOf(const BicycleLook& l, const BicycleGeometry& g) {
    FramePoints p;
    p.r = Flat(l) ? 0.03f : (l.style == FrameStyle::Moto ? 0.04f : 0.026f);
    p.lean = glm::normalize(Vector3{0, 1, -0.32f});
    p.headBottom = g.headTop - p.lean * 0.16f;
    p.seatTop = g.saddle - Vector3{0, 0.08f, 0};
    return p;
}

// Everything that does not move, extras included.
Mesh FrameMesh(const BicycleLook& l, const BicycleGeometry& g) {
    const FramePoints p = PointsOf(l, g);
    const float r = p.r;
    const Color paint = l.paint, accent = l.accent;
    const Vector3 lean = p.lean, headBottom = p.headBottom, seatTop = p.seatTop;

    MeshBuilder f;
    // The switch draws the main tubes of a style; most of what follows goes by the look's flags
    // and can be added to several styles. A style without a case of its own gets the diamond frame
    // of the default.
    switch (l.style) {
        case FrameStyle::PennyFarthing: {
            // One curved backbone from the head over the big wheel down to the small one.
            Vector3 prev = g.headTop;
            for (int i = 1; i <= 6; ++i) {
                // The angle grows from a sixth of 1.9 radians to the full 1.9, about 109 degrees
                // back from straight up. With a front radius of 0.7 the third point has a = 0.95
                // and lies 0.45 above and 0.65 behind the axle, just outside the wheel.
                float a = static_cast<float>(i) / 6.0f * 1.9f;
                Vector3 p = g.frontAxle + Vector3{0, std::cos(a) * (l.frontRadius + 0.08f),
                                                  -std::sin(a) * (l.frontRadius + 0.1f)};
                // The last point leaves the curve for a spot just above the small wheel's axle, so
                // the backbone meets the short fork drawn below whatever the radii and wheelbase
                // are.
                if (i == 6) p = g.rearAxle + Vector3{0, 0.06f, 0.02f};
                FrameTube(f, l, prev, p, r * 1.1f, paint);
                prev = p;
            }
            for (float side : {-0.06f, 0.06f})
                Tube(f, g.rearAxle + Vector3{0, 0.06f, 0}, g.rearAxle + Vector3{side, 0, 0},
                     r * 0.6f, paint);
            Tube(f, g.saddle - Vector3{0, 0.06f, 0}, g.headTop + Vector3{0, 0, -0.12f}, r * 0.7f,
                 paint);
            break;
        }
        case FrameStyle::Concept: {
            // A single thick beam from the head to the rear axle, the saddle on a mast.
            Vector3 mid = g.bracket + Vector3{0, 0.05f, 0.05f};
            // The box is one metre long, so scaling z by the distance gives it the right length.
            // The scale acts first, then the turn, then the move to the middle of the beam;
            // scaling after the turn would skew the box.
            f.Add(MeshBuilder::Box({0.06f, 0.09f, 1.0f}),
                  glm::translate(glm::mat4(1.0f), (headBottom + mid) * 0.5f) *
                      glm::mat4_cast(engine::Quat::LookRotation(glm::normalize(headBottom - mid))) *
                      glm::scale(glm::mat4(1.0f), {1, 1, glm::length(headBottom - mid)}),
                  paint);
            Bar(f, mid, g.rearAxle + Vector3{0.05f, 0, 0}, 0.05f, paint);
            Bar(f, mid, g.rearAxle + Vector3{-0.05f, 0, 0}, 0.05f, paint);
            Bar(f, mid, seatTop, 0.05f, paint);
            Bar(f, mid + Vector3{0, 0.06f, 0.1f}, headBottom + Vector3{0, 0.06f, -0.05f}, 0.02f,
                accent);  // the glowing stripe
            break;
        }
        case FrameStyle::StepThrough: {
            // Low curved down tube: the rider steps through.
            Vector3 low = g.bracket + Vector3{0, 0.06f, 0.28f};
            FrameTube(f, l, g.bracket, seatTop, r, paint);
            FrameTube(f, l, g.bracket, low, r * 1.2f, paint);
            FrameTube(f, l, low, headBottom, r * 1.2f, paint);
            FrameTube(f, l, g.bracket + Vector3{0, 0.18f, 0.05f},
                      headBottom + Vector3{0, 0.08f, 0.02f}, r, paint);
            break;
        }
        case FrameStyle::Moto: {
            Vector3 tankFront = g.headTop - lean * 0.05f;
            FrameTube(f, l, headBottom, g.bracket + Vector3{0, 0, 0.2f}, r * 1.2f, paint);
            FrameTube(f, l, tankFront, seatTop, r, kDark);
            FrameTube(f, l, seatTop, g.rearAxle + Vector3{0, 0.12f, 0}, r, kDark);
            break;
        }
        default: {
            Vector3 topRear = seatTop + Vector3{0, -0.04f, 0.01f};
            if (l.style == FrameStyle::Mountain || l.style == FrameStyle::Bmx ||
                l.style == FrameStyle::Fat)
                topRear = g.bracket + (seatTop - g.bracket) * 0.7f;  // sloping top tube
            FrameTube(f, l, g.bracket, seatTop, r, paint);
            FrameTube(f, l, topRear, g.headTop - lean * 0.03f, r, paint);
            FrameTube(f, l, g.bracket, headBottom, r * 1.25f, paint);
            break;
        }
    }
    if (l.style != FrameStyle::PennyFarthing) {
        // Head tube, chain and seat stays.
        FrameTube(f, l, headBottom, g.headTop, r * 1.3f,
                  l.style == FrameStyle::Concept ? paint : accent);
        for (float side : {-0.06f, 0.06f}) {
            Vector3 axle = g.rearAxle + Vector3{side, 0, 0};
            FrameTube(f, l, g.bracket + Vector3{side * 0.5f, 0, 0}, axle, r * 0.7f, paint);
            if (l.style != FrameStyle::Concept)
                FrameTube(f, l, seatTop + Vector3{side * 0.3f, -0.04f, 0}, axle, r * 0.7f, paint);
        }
    }
    if (l.style == FrameStyle::Tandem) {
        // The stoker's saddle and bars behind the captain, with a second crank set.
        Vector3 bb2 = g.bracket + Vector3{0, 0, -0.62f};
        Vector3 seat2 = g.saddle + Vector3{0, 0, -0.62f};
        FrameTube(f, l, bb2, seat2 - Vector3{0, 0.08f, 0}, r, paint);
        FrameTube(f, l, bb2, g.bracket, r, paint);
        FrameTube(f, l, seat2 - Vector3{0, 0.1f, 0}, seatTop + Vector3{0, -0.02f, 0}, r, paint);
        f.Add(MeshBuilder::Box({0.13f, 0.05f, 0.26f}), At(seat2), kDark);
        Tube(f, seatTop, seatTop + Vector3{0, 0.02f, -0.2f}, 0.015f, kMetal);
        Tube(f, {-0.2f, seatTop.y + 0.03f, seatTop.z - 0.2f},
             {0.2f, seatTop.y + 0.03f, seatTop.z - 0.2f}, 0.015f, kMetal);
        // This crank set is part of the rigid frame mesh and does not turn with the Crank object.
        // Its right arm points up and its left one down, as in CrankMesh, so both sets agree at
        // rest.
        Tube(f, bb2 + Vector3{-0.1f, 0, 0}, bb2 + Vector3{0.1f, 0, 0}, 0.05f, kMetal, 8);
        Tube(f, bb2 + Vector3{0.1f, 0, 0}, bb2 + Vector3{0.1f, 0.15f, 0.04f}, 0.016f, kMetal);
        Tube(f, bb2 + Vector3{-0.1f, 0, 0}, bb2 + Vector3{-0.1f, -0.15f, -0.04f}, 0.016f, kMetal);
    }
    // Saddle and post (a long bench on motor cycles).
    if (l.style == FrameStyle::Moto) {
        f.Add(MeshBuilder::Box({0.22f, 0.08f, 0.55f}), At(g.saddle + Vector3{0, -0.03f, -0.12f}),
              kDark);
    } else {
        Tube(f, seatTop, g.saddle, r * 0.8f, kMetal);
        Color saddle = l.style == FrameStyle::StepThrough ? kBrown : kDark;
        f.Add(MeshBuilder::Box({0.13f, 0.05f, 0.26f}), At(g.saddle), saddle);
    }
    // Bottom bracket shell.
    if (g.crankLength > 0.0f)
        Tube(f, g.bracket + Vector3{-0.06f, 0, 0}, g.bracket + Vector3{0.06f, 0, 0}, 0.045f, kMetal,
             8);
    if (l.style == FrameStyle::Bmx)
        for (float side : {-0.09f, 0.09f})  // pegs
            Tube(f, g.rearAxle + Vector3{side, 0, 0}, g.rearAxle + Vector3{side * 1.8f, 0, 0},
                 0.025f, kMetal);
    if (l.mudguards) {
        float rr = l.rearRadius + 0.04f;
        for (int i = 0; i < 5; ++i) {
            // Angles count from straight behind the axle upwards: five pieces of 30 degrees run
            // from -10 over the top at 90 to 140 on the front side. A piece starts at the angle
            // where the last one ended, which keeps the arc closed.
            float a0 = glm::radians(-10.0f + 30.0f * i), a1 = glm::radians(20.0f + 30.0f * i);
            Vector3 p0 = g.rearAxle + Vector3{0, std::sin(a0) * rr, -std::cos(a0) * rr};
            Vector3 p1 = g.rearAxle + Vector3{0, std::sin(a1) * rr, -std::cos(a1) * rr};
            Bar(f, p0, p1, l.tyre * 2.4f, Shade(paint, 0.8f), 0.015f);
        }
    }
    // The basket belongs to the frame mesh, so it stays put when the handlebar turns.
    if (l.basket) {
        Vector3 c = g.headTop + Vector3{0, -0.02f, 0.2f};
        f.Add(MeshBuilder::Box({0.34f, 0.2f, 0.26f}), At(c), kBrown);
        f.Add(MeshBuilder::Box({0.30f, 0.02f, 0.22f}), At(c + Vector3{0, 0.1f, 0}),
              Shade(kBrown, 0.6f));
    }
    if (l.battery) {
        // A battery on the down tube, its charge light in the accent colour.
        Vector3 from = g.bracket + Vector3{0, 0.1f, 0.08f};
        Vector3 to = from + glm::normalize(headBottom - g.bracket) * 0.3f;
        Bar(f, from + Vector3{0, 0.05f, 0}, to + Vector3{0, 0.05f, 0}, 0.1f, kDark);
        f.Add(MeshBuilder::Box({0.105f, 0.03f, 0.05f}),
              At((from + to) * 0.5f + Vector3{0, 0.1f, 0}), accent);
    }
    if (l.engine) {
        // Engine block with cylinder fins, tank over the top tube, exhaust along the right.
        Vector3 e = g.bracket + Vector3{0, 0.06f, 0.12f};
        f.Add(MeshBuilder::Box({0.24f, 0.24f, 0.3f}), At(e), Shade(kMetal, 0.7f));
        for (int i = 0; i < 3; ++i)
            f.Add(MeshBuilder::Box({0.28f, 0.025f, 0.2f}),
                  At(e + Vector3{0, 0.14f + 0.045f * i, 0.02f}), kMetal);
        Vector3 tank = (g.headTop + seatTop) * 0.5f + Vector3{0, 0.02f, 0.05f};
        f.Add(MeshBuilder::UvSphere(0.16f, 8, 5), At(tank, {0, 0, 0}, {0.9f, 0.75f, 1.6f}), paint);
        Tube(f, e + Vector3{0.14f, -0.05f, 0.05f}, g.rearAxle + Vector3{0.16f, 0.05f, 0.1f}, 0.035f,
             kMetal);
        Tube(f, g.rearAxle + Vector3{0.16f, 0.05f, 0.1f}, g.rearAxle + Vector3{0.17f, 0.12f, -0.2f},
             0.05f, kMetal);
        // Front fender and number plate.
        f.Add(MeshBuilder::Box({0.08f, 0.15f, 0.26f}),
              At(g.saddle + Vector3{0, -0.06f, -0.45f}, {-20, 0, 0}), paint);
    }
    return f.Build();
}

// The handlebar part, in its own space with the pivot at the top of the head tube: stem,
// bars, grips, fork down to the front axle, the headlight and a front mudguard.
Mesh HandlebarMesh(const BicycleLook& l, const BicycleGeometry& g) {
    // All points below are taken relative to headTop, because BuildBicycle places the part there
    // and steering turns it about its origin. Fork, lamp and front mudguard therefore follow the
    // bars.
    const FramePoints p = PointsOf(l, g);
    const float r = p.r;
    const Color paint = l.paint, accent = l.accent;
    const Vector3 headBottom = p.headBottom;

    MeshBuilder h;
    Vector3 o = g.headTop;
    Vector3 grip{g.grip.x, g.grip.y - o.y, g.grip.z - o.z};
    Vector3 axle = g.frontAxle - o;
    Vector3 crown = headBottom - o;
    Tube(h, {0, 0, 0}, {0, grip.y, grip.z}, r, kMetal);
    Tube(h, {-grip.x, grip.y, grip.z}, {grip.x, grip.y, grip.z}, r * 0.9f, kMetal);
    if (l.style == FrameStyle::Bmx)  // the crossbar
        Tube(h, {-grip.x * 0.6f, grip.y - 0.1f, grip.z}, {grip.x * 0.6f, grip.y - 0.1f, grip.z},
             r * 0.7f, kMetal);
    for (float side : {-1.0f, 1.0f})
        Tube(h, {side * (grip.x - 0.08f), grip.y, grip.z},
             {side * (grip.x + 0.02f), grip.y, grip.z}, r * 1.5f,
             l.style == FrameStyle::Concept ? accent : kDark);
    float forkR =
        l.style == FrameStyle::Mountain || l.style == FrameStyle::Moto ? r * 1.3f : r * 0.8f;
    // The gap grows with the tyre so that the legs end beside the wheel: a tyre of 0.1 puts them
    // 0.15 to either side of the axle.
    float forkGap = 0.05f + l.tyre;
    for (float side : {-forkGap, forkGap}) {
        Tube(h, crown + Vector3{side * 0.5f, 0, 0}, axle + Vector3{side, 0, 0}, forkR,
             l.style == FrameStyle::Concept ? paint : kMetal);
        if (l.style == FrameStyle::Mountain || l.style == FrameStyle::Moto)
            Tube(h, crown + Vector3{side * 0.6f, -0.02f, 0},
                 (crown + axle) * 0.5f + Vector3{side, 0, 0}, forkR * 1.3f,
                 kDark);  // suspension stanchions
    }
    if (l.headlight) {
        Vector3 lamp = crown + Vector3{0, 0.08f, 0.09f};
        h.Add(MeshBuilder::Cylinder(0.06f, 0.07f, 10), At(lamp, {90, 0, 0}), kDark);
        h.Add(MeshBuilder::Cylinder(0.05f, 0.02f, 10), At(lamp + Vector3{0, 0, 0.035f}, {90, 0, 0}),
              kLamp);
    }
    if (l.mudguards) {
        float fr = l.frontRadius + 0.04f;
        for (int i = 0; i < 4; ++i) {
            // These angles count from straight ahead of the axle upwards, the opposite sense to
            // the rear mudguard: four pieces run from 40 degrees over the top to 160, reaching
            // lower behind than in front.
            float a0 = glm::radians(40.0f + 30.0f * i), a1 = glm::radians(70.0f + 30.0f * i);
            Vector3 p0 = axle + Vector3{0, std::sin(a0) * fr, std::cos(a0) * fr};
            Vector3 p1 = axle + Vector3{0, std::sin(a1) * fr, std::cos(a1) * fr};
            Bar(h, p0, p1, l.tyre * 2.4f, Shade(paint, 0.8f), 0.015f);
        }
    }
    return h.Build();
}

// The crank arms with the chain ring (a footpeg bar on motor cycles), in the crank's space.
Mesh CrankMesh(const BicycleLook& l, const BicycleGeometry& g) {
    MeshBuilder c;
    if (g.crankLength > 0.0f) {
        // The arm ends have to match the pedal positions in BuildBicycle: right up, left down. The
        // pedals are centred at 0.15 there and are 0.1 wide, so their inner edges touch the arms
        // at 0.1.
        Tube(c, {0.1f, 0, 0}, {0.1f, g.crankLength, 0}, 0.018f, kMetal);
        Tube(c, {-0.1f, 0, 0}, {-0.1f, -g.crankLength, 0}, 0.018f, kMetal);
        Tube(c, {-0.1f, 0, 0}, {0.1f, 0, 0}, 0.02f, kMetal);
        if (l.style != FrameStyle::PennyFarthing)
            c.Add(MeshBuilder::Cylinder(0.1f, 0.01f, 12), At({0.075f, 0, 0}, {0, 0, 90}),
                  Shade(kMetal, 0.8f));  // chain ring
    } else {
        Tube(c, {-0.2f, 0, 0}, {0.2f, 0, 0}, 0.018f, kMetal);  // footpeg bar
    }
    return c.Build();
}

}  // namespace

// Derives the points in a fixed order, as later ones build on earlier ones: axles from the radii,
// bracket from the smaller wheel, saddle from the bracket, head top from the saddle, grips from
// the head top. A style's override has to stand before the first line that reads the value.
BicycleGeometry GeometryFor(const BicycleLook& l) {
    BicycleGeometry g;
    g.rearAxle = {0, l.rearRadius, -l.wheelbase * 0.5f};
    g.frontAxle = {0, l.frontRadius, l.wheelbase * 0.5f};
    if (l.style == FrameStyle::PennyFarthing) {
        // Pedalled at the front hub; the rider sits above the big wheel.
        g.bracket = g.frontAxle;
        g.crankLength = 0.13f;
        g.saddle = g.frontAxle + Vector3{0, 0.62f, -0.2f};
        g.headTop = g.frontAxle + Vector3{0, l.frontRadius + 0.08f, -0.06f};
        g.grip = {0.28f, g.headTop.y + 0.06f, g.headTop.z + 0.06f};
        return g;
    }
    // The crank sits a little below the lower axle: radius 0.37 gives 0.303. The floor catches
    // small wheels, where 0.27 would give 0.221; at 0.24 a crank of 0.16 still clears the ground
    // by 0.08.
    float bb = std::max(0.24f, std::min(l.rearRadius, l.frontRadius) * 0.82f);
    g.bracket = {0, bb, -l.wheelbase * 0.05f};
    // Moves the captain forward to make room for the stoker, whom FrameMesh puts 0.62 further
    // back. With a wheelbase of 1.5 the cranks lie at z = 0.12 and -0.50, ahead of the rear axle
    // at -0.75.
    if (l.style == FrameStyle::Tandem) g.bracket.z = l.wheelbase * 0.08f;
    if (l.style == FrameStyle::Moto) {
        // Zero is the mark for footpegs: FrameMesh leaves out the bracket shell, CrankMesh draws a
        // plain bar and BuildBicycle moves the pedals out to its ends.
        g.crankLength = 0.0f;
        g.bracket = {0, 0.34f, -0.05f};
    }
    g.saddle = g.bracket + Vector3{0, l.saddleHeight, -l.saddleHeight * 0.3f};
    if (l.style == FrameStyle::Moto) g.saddle = {0, 0.86f, -0.2f};
    // Head tube leans back from the front axle.
    Vector3 lean = glm::normalize(Vector3{0, 1, -0.32f});
    // Keeps the head above both the saddle and the front wheel. The tandem's saddle at 0.846 gives
    // 0.866; from its axle at 0.3 that is a rise of 0.566, and dividing by lean.y (0.952) gives t
    // = 0.594 along the leaning line, so the head top ends 0.18 behind the axle.
    float headHeight = std::max(g.saddle.y + 0.02f, l.frontRadius + 0.4f);
    if (l.style == FrameStyle::Bmx) headHeight = l.frontRadius + 0.42f;
    float t = (headHeight - l.frontRadius) / lean.y;
    g.headTop = g.frontAxle + lean * t;
    float halfWidth = l.style == FrameStyle::Bmx || l.style == FrameStyle::Mountain ? 0.34f : 0.28f;
    g.grip = {halfWidth, g.headTop.y + l.barRise, g.headTop.z - 0.04f};
    if (l.style == FrameStyle::StepThrough) g.grip.z -= 0.12f;  // swept-back cruiser bars
    return g;
}

// The geometry travels with the meshes because BuildBicycle needs the very pivots they were drawn
// around. Nothing here touches the cache, which lets PrepareBicycleMeshes run it on several
// workers at once.
BicycleMeshes BuildBicycleMeshes(const BicycleLook& l) {
    BicycleMeshes out;
    const BicycleGeometry g = GeometryFor(l);
    out.geometry = g;
    out.frame = Share(FrameMesh(l, g));
    out.handlebar = Share(HandlebarMesh(l, g));
    out.frontWheel = Share(Wheel(l, l.frontRadius, false));
    out.rearWheel = Share(Wheel(l, l.rearRadius, true));
    out.crank = Share(CrankMesh(l, g));
    out.pedal = Share(MeshBuilder::Box({0.1f, 0.02f, 0.07f}, {render::Shading::Flat, kDark}));
    return out;
}

namespace {

// A std::map leaves its elements in place when others are added, so the references handed out by
// BicycleMeshesFor stay valid while the cache grows.
std::map<int, BicycleMeshes>& BicycleMeshCache() {
    static std::map<int, BicycleMeshes> cache;
    return cache;
}

// An id out of range shares slot 0, the same fallback LookFor uses, so the key and the look always
// agree.
int BicycleMeshKey(CycleId id) {
    const int key = static_cast<int>(id);
    return key < 0 || key >= kCycleIdCount ? 0 : key;
}

}  // namespace

const BicycleMeshes& BicycleMeshesFor(CycleId id) {
    auto& cache = BicycleMeshCache();
    const int key = BicycleMeshKey(id);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, BuildBicycleMeshes(LookFor(CycleId(key)))).first;
    return it->second;
}

void PrepareBicycleMeshes(std::span<const CycleId> ids) {
    auto& cache = BicycleMeshCache();
    std::vector<int> missing;
    for (CycleId id : ids) {
        const int key = BicycleMeshKey(id);
        // The second test drops repeated ids, and different unknown ids that fall back to the same
        // key, so no type is built twice in one call.
        if (!cache.contains(key) && std::find(missing.begin(), missing.end(), key) == missing.end())
            missing.push_back(key);
    }
    // Each type's meshes are built from its look alone, into a slot of their own.
    auto built = engine::ParallelWork::Map(missing.size(), [&](std::size_t i) {
        return BuildBicycleMeshes(LookFor(CycleId(missing[i])));
    });
    // The map is written here on the calling thread, after the parallel part has delivered its
    // results; the workers only read the list of missing keys.
    for (std::size_t i = 0; i < missing.size(); ++i) cache.emplace(missing[i], std::move(built[i]));
}

void BuildBicycle(engine::GameObject& root, CycleId id) {
    BuildBicycle(root, BicycleMeshesFor(id));
}

void BuildBicycle(engine::GameObject& root, const BicycleMeshes& m) {
    const BicycleGeometry& g = m.geometry;
    engine::Transform* t = root.transform();
    MeshObject("Frame", m.frame, t);
    engine::GameObject* bar = MeshObject("Handlebar", m.handlebar, t);
    bar->transform()->SetLocalPosition(g.headTop);
    engine::GameObject* front = MeshObject("FrontWheel", m.frontWheel, bar->transform());
    // The wheel is a child of the handlebar, so the bar's own offset is taken off again.
    // Unsteered, the wheel lands exactly on frontAxle, and it swings with the bars when they turn.
    front->transform()->SetLocalPosition(g.frontAxle - g.headTop);
    engine::GameObject* rear = MeshObject("RearWheel", m.rearWheel, t);
    rear->transform()->SetLocalPosition(g.rearAxle);
    engine::GameObject* crank = MeshObject("Crank", m.crank, t);
    crank->transform()->SetLocalPosition(g.bracket);
    float reach = g.crankLength > 0.0f ? 0.15f : 0.2f;
    engine::GameObject* left = MeshObject("LeftPedal", m.pedal, crank->transform());
    left->transform()->SetLocalPosition({-reach, -g.crankLength, 0});
    engine::GameObject* right = MeshObject("RightPedal", m.pedal, crank->transform());
    right->transform()->SetLocalPosition({reach, g.crankLength, 0});
    engine::GameObject* centre = engine::GameObject::Create("Center", t);
    centre->transform()->SetLocalPosition({0, (g.saddle.y + g.bracket.y) * 0.5f, 0});
}

// Merges the parts in their rest pose, without the pedals. With no hierarchy here, the front wheel
// goes straight to frontAxle. The vertices of the shared meshes are read, so this belongs before
// MarkBicycleRenderOnly, which leaves them to the renderer alone.
render::Mesh BicycleAsOneMesh(CycleId id) {
    const BicycleMeshes& m = BicycleMeshesFor(id);
    const BicycleGeometry& g = m.geometry;
    MeshBuilder b;
    b.Add(*m.frame);
    b.Add(*m.handlebar, At(g.headTop));
    b.Add(*m.frontWheel, At(g.frontAxle));
    b.Add(*m.rearWheel, At(g.rearAxle));
    b.Add(*m.crank, At(g.bracket));
    return b.Build();
}

void MarkBicycleRenderOnly(const BicycleMeshes& meshes, bool frame) {
    render::Renderer* renderer = render::Renderer::Find();
    for (const auto* part : {&meshes.frame, &meshes.handlebar, &meshes.frontWheel,
                             &meshes.rearWheel, &meshes.crank, &meshes.pedal}) {
        // Compares the addresses of the members, not the meshes, to find the frame. With frame
        // false it stays readable for a collider that is still to be made from it.
        if (part == &meshes.frame && !frame) continue;
        (*part)->MarkRenderOnly();
        // Every track builds every bicycle's thrown body, so the parts of bicycles nobody
        // rides would otherwise stay on the CPU, unshown, for the whole run.
        if (renderer) renderer->UploadRenderOnly(*part);
    }
}

}  // namespace fw::content
