#pragma once
// The rivals' templates: riders on repainted bicycles of the three kinds (town bicycles, BMX and
// the "cool" mountain and fat bicycles), in outfits of their own, so a rival never looks like
// the player. Each template is registered by name; the path mover creates copies of them on the
// recorded paths. A copy holds:
//
//   root                the copy, placed 0.35 m below the path line (the ride sphere's centre)
//     "Rider"           NewEnemy; moved along the path by the path mover
//       "Bicycle"       EnemyBicycle, kinematic Rigidbody, trigger and solid BoxColliders, layer
//                       RideLayers::kRival; the bicycle of the look ("Frame", "Handlebar" with
//                       "FrontWheel", "RearWheel", "Crank", "Center")
//         "Outfits"     BodySkinSelector over "Casual", "Skate", "Tennis" (the rider's meshes)
//         "Body"        where the rider's pelvis sits: a thrown ragdoll starts from its pose
//       "NameTag"       turned to the camera by the path mover, with "Name" (a picture of the
//                       nickname) and "Flag" (the flag picture)
//
// Also the wreck bicycles and the rider bodies that take a knocked-off rival's place.
#include "contracts/race/vehicle_type.h"

#include <string>
#include <vector>

namespace fw::engine {
class GameObject;
}

namespace fw::content {

struct RivalTemplate {
    std::string name;  // the registered template name
    VehicleType type;
};

// Every rival template, in the order the path mover draws from.
const std::vector<RivalTemplate>& RivalTemplates();
std::vector<std::string> RivalTemplateNames();

// Fills root with the rival of a template (an index into RivalTemplates()).
void BuildRival(engine::GameObject& root, int templateIndex);
// A loose wreck bicycle of a kind (Gorod or BMX): one simulated body, layer RideLayers::kWreck.
void BuildRivalWreck(engine::GameObject& root, VehicleType type);
// A loose rider body: the ragdoll with its RagdollController and outfit switch, layer
// RideLayers::kWreck.
void BuildRivalRagdoll(engine::GameObject& root);

// Registers the templates by name; call once.
void RegisterRivalTemplates();

}  // namespace fw::content
