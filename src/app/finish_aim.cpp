#include "app/finish_aim.h"

#include "finish/plates/finish_plate.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

using engine::Vector3;

// Metres kept from a plate's or a ramp's edge: the ride wavers a little across its lane.
constexpr float kLaneMargin = 0.7f;
// Metres kept from a plate's near and far ends, for the error of the guessed flight.
constexpr float kLandingMargin = 0.8f;

// Metres the ride flies beyond a free throw from the lip, as measured on the tracks' ramps: the
// sphere leaves the ramp a little after its centre passed the lip.
constexpr float kLaunchAllowance = 0.7f;

}  // namespace

bool FinishAim::Read(const content::TrackLayout& layout) {
    plates_.clear();
    ramps_.clear();
    const content::FinishArea& f = layout.finish;
    finishLineZ_ = f.finishLineCenter.z;
    rampFootZ_ = finishLineZ_;
    for (FinishPlate* plate : engine::FindObjectsOfType<FinishPlate>()) {
        if (!plate->IsActive()) continue;
        const auto* box = plate->GetComponent<physics::BoxCollider>();
        if (!box) continue;
        Plate p;
        p.size = box->size();
        p.centre = plate->transform()->position() + Vector3(0.0f, p.size.y * 0.5f, 0.0f);
        p.amount = plate->Amount();
        plates_.push_back(p);
    }
    if (!f.hasRamps) return !plates_.empty();
    // The objects stand where the swap put them; their shapes are the layout's.
    const std::pair<const char*, const content::RampPlacement*> ramps[] = {
        {"FinishRampLeft", &f.rampLeft}, {"FinishRampRight", &f.rampRight}};
    for (const auto& [name, placement] : ramps) {
        const engine::GameObject* go = engine::GameObject::Find(name);
        if (!go) continue;
        Ramp r;
        r.position = go->transform()->position();
        r.width = placement->width;
        r.length = placement->length;
        r.height = placement->highHeight;
        ramps_.push_back(r);
        rampFootZ_ = std::min(rampFootZ_, r.position.z - r.length * 0.5f);
    }
    return !plates_.empty();
}

std::optional<FinishAim::Choice> FinishAim::Choose(float speed, float gravity) const {
    return Choose(plates_, ramps_, speed, gravity);
}

float FinishAim::JumpLength(const Ramp& ramp, float plateTop, float speed, float gravity) {
    const float angle = std::atan2(ramp.height, ramp.length);
    const float vy = speed * std::sin(angle), vz = speed * std::cos(angle);
    // The sphere's centre flies a radius above the lip and lands a radius above the plate.
    const float drop = std::max(0.0f, ramp.position.y + ramp.height - plateTop);
    const float g = std::max(gravity, 0.1f);
    const float t = (vy + std::sqrt(vy * vy + 2.0f * g * drop)) / g;
    return vz * t + kLaunchAllowance;
}

std::optional<FinishAim::Choice> FinishAim::Choose(const std::vector<Plate>& plates,
                                                   const std::vector<Ramp>& ramps, float speed,
                                                   float gravity) {
    std::optional<Choice> best;
    auto consider = [&best](float x, int amount, bool jump) {
        if (!best || amount > best->amount) best = Choice{x, amount, jump};
    };
    // Over a ramp: the plate under the landing point pays.
    for (const Ramp& ramp : ramps) {
        const float lip = ramp.position.z + ramp.length * 0.5f;
        const float rampLo = ramp.position.x - ramp.width * 0.5f + kLaneMargin;
        const float rampHi = ramp.position.x + ramp.width * 0.5f - kLaneMargin;
        for (const Plate& p : plates) {
            const float land = lip + JumpLength(ramp, p.centre.y, speed, gravity);
            const float near = p.centre.z - p.size.z * 0.5f + kLandingMargin;
            const float far = p.centre.z + p.size.z * 0.5f - kLandingMargin;
            if (land < near || land > far) continue;
            const float lo = std::max(rampLo, p.centre.x - p.size.x * 0.5f + kLaneMargin);
            const float hi = std::min(rampHi, p.centre.x + p.size.x * 0.5f - kLaneMargin);
            if (lo > hi) continue;
            // The middle of what the ramp and the plate share leaves most room either side.
            consider((lo + hi) * 0.5f, p.amount, true);
        }
    }
    // Rolling on the ground in a lane clear of the ramps: the first plate of the lane pays.
    for (const Plate& p : plates) {
        const float x = p.centre.x;
        bool onRamp = false;
        for (const Ramp& ramp : ramps)
            onRamp = onRamp || std::fabs(x - ramp.position.x) < ramp.width * 0.5f + kLaneMargin;
        if (onRamp) continue;
        const Plate* first = nullptr;
        for (const Plate& q : plates)
            if (std::fabs(x - q.centre.x) < q.size.x * 0.5f &&
                (!first || q.centre.z < first->centre.z))
                first = &q;
        if (first) consider(x, first->amount, false);
    }
    return best;
}

}  // namespace fw
