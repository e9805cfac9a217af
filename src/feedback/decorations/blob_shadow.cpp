/*
 * Builds one disc mesh and one material on first use and hangs a child object carrying both below
 * each rider. From then on LateUpdate does the work: it finds the terrain under the parent, shifts
 * the patch along the level heading, samples the ground there, and sets alpha, tilt and position.
 * The pose is worked out anew each time, so a parent that is suddenly moved needs no reset.
 */
#include "feedback/decorations/blob_shadow.h"

#include "platform/game_object.h"
#include "platform/physics/terrain.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

namespace fw {

using engine::Vector3;

const std::shared_ptr<render::Mesh>& BlobShadow::Disc() {
    static const std::shared_ptr<render::Mesh> mesh = [] {
        // A unit disc in the xz plane: dark in the middle, fading out to the rim.
        constexpr int kRim = 16;
        std::vector<glm::vec3> vertices{{0, 0, 0}};
        std::vector<render::Color> colors{{1, 1, 1, 1}};
        // Alpha falls from 1 at the centre to 0.75 at 0.55 of the radius and 0 at the rim. With
        // the centre first, the inner ring is vertices 1 to 16 and the outer ring 17 to 32.
        for (float ring : {0.55f, 1.0f})
            for (int i = 0; i < kRim; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kRim;
                vertices.push_back({std::sin(a) * ring, 0.0f, std::cos(a) * ring});
                colors.push_back({1, 1, 1, ring < 1.0f ? 0.75f : 0.0f});
            }
        std::vector<std::uint32_t> triangles;
        for (std::uint32_t i = 0; i < kRim; ++i) {
            // The modulo closes the ring: for i = 15, a is 16 and b wraps to 1, with 32 and 17 as
            // their partners on the outer ring.
            const std::uint32_t a = 1 + i, b = 1 + (i + 1) % kRim;
            triangles.insert(triangles.end(), {0, b, a});
            triangles.insert(triangles.end(), {a, b, b + kRim, a, b + kRim, a + kRim});
        }
        auto m = std::make_shared<render::Mesh>();
        m->SetName("BlobShadow");
        m->SetVertices(std::move(vertices));
        m->SetColors(std::move(colors));
        m->SetTriangles(std::move(triangles));
        m->SetNormals(std::vector<glm::vec3>(1 + 2 * kRim, glm::vec3(0, 1, 0)));
        return m;
    }();
    return mesh;
}

const std::shared_ptr<render::Material>& BlobShadow::ShadowMaterial() {
    static const std::shared_ptr<render::Material> material = [] {
        auto m = render::Material::Create("BlobShadow", {0.05f, 0.06f, 0.12f, 0.55f});
        m->lit = false;
        m->blend = render::BlendMode::Transparent;
        m->doubleSided = true;
        // Before everything else that blends: the patches on the ground go out as one draw.
        m->renderQueue = -1;
        return m;
    }();
    return material;
}

BlobShadow* BlobShadow::Attach(engine::GameObject& parent, float length, float width,
                               float forward) {
    engine::GameObject* go = engine::GameObject::Create("BlobShadow", parent.transform());
    go->SetLayer(parent.layer());
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(Disc());
    go->AddComponent<render::MeshRenderer>()->SetSharedMaterial(ShadowMaterial());
    auto* shadow = go->AddComponent<BlobShadow>();
    shadow->length = length;
    shadow->width = width;
    shadow->forward = forward;
    // The disc has radius 1, so half the size is the scale: a width of 0.8 gives 0.4 and spans 0.8
    // m. This is set once, so changing length or width later does not resize the patch.
    go->transform()->SetLocalScale({width * 0.5f, 1.0f, length * 0.5f});
    return shadow;
}

physics::Terrain* BlobShadow::GroundUnder(Vector3 p) {
    // A scene behind the one ridden (the lobby's backdrop) may have a terrain of its own: the
    // ground is the one under the point whose surface lies nearest to it.
    physics::Terrain* best = nullptr;
    float nearest = 0.0f;
    for (physics::Terrain* t : physics::Terrain::activeTerrains()) {
        const engine::Vector2 uv = t->NormalisedPosition(p);
        if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) continue;
        const float gap = std::fabs(p.y - (t->SampleHeight(p) + t->GetPosition().y));
        if (!best || gap < nearest) best = t, nearest = gap;
    }
    return best;
}

void BlobShadow::LateUpdate() {
    engine::Transform* parent = transform()->parent();
    physics::Terrain* terrain = parent ? GroundUnder(parent->position()) : nullptr;
    auto* renderer = GetComponent<render::MeshRenderer>();
    if (!parent || !renderer) return;
    if (!terrain) {
        // Only the alpha goes to zero; the renderer stays enabled, and the next frame over a
        // terrain sets the alpha again below.
        renderer->SetColor({1, 1, 1, 0});
        return;
    }
    Vector3 heading = parent->rotation() * Vector3(0, 0, 1);
    heading.y = 0.0f;
    const float run = std::hypot(heading.x, heading.z);
    // A parent pointing straight up or down has no level heading to normalise, so world +z stands
    // in and a division by zero is avoided.
    heading = run > 1e-4f ? heading / run : Vector3(0, 0, 1);
    Vector3 at = parent->position() + heading * forward;
    const float base = terrain->GetPosition().y;
    // SampleHeight is relative to the terrain object, so its base is added to get a world height.
    auto ground = [&](float x, float z) { return terrain->SampleHeight({x, 0.0f, z}) + base; };
    const float y = ground(at.x, at.z);
    // The slope under the patch, from the ground half a metre around it.
    constexpr float d = 0.5f;
    // Height differences across 2d give the normal. On ground rising 0.1 m per metre along +x the
    // vector is (-0.1, 1, 0) before normalising, leaning back from the climb.
    const Vector3 normal =
        glm::normalize(Vector3(ground(at.x - d, at.z) - ground(at.x + d, at.z), 2.0f * d,
                               ground(at.x, at.z - d) - ground(at.x, at.z + d)));
    // With fadeHeight 4, a parent 1 m above the ground gives a fade of 0.75. A parent below the
    // surface counts as height 0 and keeps the patch at full strength.
    const float above = std::max(0.0f, parent->position().y - y);
    const float fade = std::clamp(1.0f - above / fadeHeight, 0.0f, 1.0f);
    renderer->SetColor({1, 1, 1, fade});
    // The right-hand rotation acts first: the patch is turned to the heading while flat, then
    // tilted onto the slope.
    const engine::Quaternion turn = engine::Quat::FromToRotation(Vector3(0, 1, 0), normal) *
                                    engine::Quat::LookRotation(heading);
    // Set in world space, so the parent's lean and pitch do not tip the patch off the ground.
    transform()->SetPositionAndRotation({at.x, y + kLift, at.z}, turn);
}

}  // namespace fw
