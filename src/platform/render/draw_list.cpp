/*
 * Turns what one camera sees into an ordered list of draw runs with their instance and vertex
 * data. Build stores the camera's view, collects mesh renderers, particles and sprites that pass
 * their visibility tests, sorts them, and merges neighbours that can share a draw call. Opaque
 * meshes come first, grouped by state; transparent meshes and sprites follow by render queue and
 * then far to near. The stages pass data through the member vectors, and entries and runs point
 * into them, so the order of the stages is fixed and the item vectors must not change once sorting
 * has begun.
 */
#include "platform/render/draw_list.h"

#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_billboard.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace fw::render {

namespace {

// The six planes of a view volume, normals pointing inwards.
struct Frustum {
    // In each plane xyz is the normal and w the offset: a point q is on the inner side when
    // dot(xyz, q) + w >= 0.
    std::array<glm::vec4, 6> planes;

    // glm stores columns, so each row is gathered across them. A point is inside when -w <= x <= w
    // in clip space, and likewise for y and z, so each sum or difference with row3 is one plane.
    // Dividing by the normal's length turns the plane equation into a distance in world units.
    static Frustum FromMatrix(const glm::mat4& m) {
        Frustum f;
        glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (auto& p : f.planes) p /= glm::length(glm::vec3(p));
        return f;
    }
    // r is how far the box reaches along the plane's normal. With extents (1, 2, 3) and normal (1,
    // 0, 0) it is 1: a centre 0.5 outside the plane is kept, one 1.5 outside is rejected. A box
    // near a corner of the volume can pass without being visible, which costs a draw but loses
    // nothing.
    bool Intersects(const Aabb& box) const {
        glm::vec3 c = box.Center(), e = box.Extents();
        for (const auto& p : planes) {
            glm::vec3 n(p);
            float r = glm::dot(e, glm::abs(n));
            if (glm::dot(n, c) + p.w < -r) return false;
        }
        return true;
    }
};

// The & 31 keeps the shift within the 32 bits of the mask; layer 33 would use bit 1.
bool LayerShown(const Camera& camera, int layer) {
    return (camera.cullingMask() & (1u << (layer & 31))) != 0;
}

// Beyond its layer's culling distance (0: the far plane decides).
bool BeyondLayerDistance(const Camera& camera, int layer, float distance) {
    float limit = camera.layerCullDistances()[static_cast<std::size_t>(layer & 31)];
    return limit > 0.0f && distance > limit;
}

void PackColor(std::uint8_t out[4], const Color& c) {
    Color32 c32 = Color32::FromColor(c);
    out[0] = c32.r, out[1] = c32.g, out[2] = c32.b, out[3] = c32.a;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Billboards of a system without a material: transparent, unlit, fogged.
const Material& DefaultParticleMaterial() {
    // Made on first use and kept, so the reference handed out stays valid and systems without a
    // material share it.
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Particles");
        mat->lit = false;
        mat->blend = BlendMode::Transparent;
        return mat;
    }();
    return *m;
}

// Sprites are drawn in the blended part of the list, so Opaque is replaced there; other modes pass
// through.
BlendMode SpriteBlend(BlendMode blend) {
    return blend == BlendMode::Opaque ? BlendMode::Transparent : blend;
}

// An entry has exactly one of its two pointers set, and a null mesh means a sprite.
float Distance(const DrawEntry& e) {
    return e.mesh ? e.mesh->distance : e.sprite->distance;
}

// Sprites count as queue 0, so a transparent mesh with a negative queue is drawn before them and
// one with a positive queue after them, at any distance.
int RenderQueue(const DrawEntry& e) {
    return e.mesh ? e.mesh->material->renderQueue : 0;
}

}  // namespace

void DrawList::Build(const Camera& camera, const DrawSources& sources) {
    Clear();
    const engine::Transform* t = camera.transform();
    const glm::quat rotation = t->rotation();
    view_.pixelRect = camera.pixelRect();
    view_.clearFlags = camera.clearFlags();
    view_.background = camera.backgroundColor();
    // The collectors read the view's matrix, position and axes, so these must be filled in before
    // the first of them runs.
    view_.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    view_.position = t->position();
    view_.right = rotation * glm::vec3(1, 0, 0);
    view_.up = rotation * glm::vec3(0, 1, 0);

    CollectMeshRenderers(camera, sources.meshRenderers, sources.batchKeys);
    CollectParticles(camera, sources.particleSystems, sources.batchKeys);
    CollectSprites(camera, sources.sprites);
    // Mesh particles are included here, one for each particle, because they sit in the same two
    // vectors as the renderers.
    counts_.visibleRenderers = static_cast<int>(opaque_.size() + transparent_.size());
    Sort();
    Batch();
}

// Entries and runs hold pointers into the item vectors, so all of them are emptied together.
void DrawList::Clear() {
    opaque_.clear();
    transparent_.clear();
    sprites_.clear();
    spriteVertices_.clear();
    entries_.clear();
    runs_.clear();
    instances_.clear();
    counts_ = DrawCounts{};
}

void DrawList::CollectMeshRenderers(const Camera& camera, std::span<MeshRenderer* const> renderers,
                                    IMeshBatchKeys* keys) {
    const Frustum frustum = Frustum::FromMatrix(view_.viewProjection);
    const glm::vec3 eye = view_.position;
    for (MeshRenderer* mr : renderers) {
        int layer = mr->gameObject()->layer();
        if (!LayerShown(camera, layer)) {
            ++counts_.culledRenderers;
            continue;
        }
        MeshFilter* filter = mr->filter();
        // A renderer with nothing to draw is passed over without being counted as culled.
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->Empty()) continue;
        glm::mat4 model = mr->transform()->localToWorldMatrix();
        Aabb bounds = filter->sharedMesh()->Bounds().Transformed(model);
        if (!frustum.Intersects(bounds)) {
            ++counts_.culledRenderers;
            continue;
        }
        // This distance runs to the box, not its centre, so a large object is judged by its
        // nearest part for the layer limit and the level of detail. The item stores the distance
        // to the centre instead, which is what sorting uses.
        float distance = std::sqrt(bounds.SqrDistance(eye));
        if (BeyondLayerDistance(camera, layer, distance)) {
            ++counts_.culledRenderers;
            continue;
        }
        // The item keeps the address of this shared_ptr as well as the raw mesh pointer, so both
        // must stay valid for as long as the list is used.
        const std::shared_ptr<Mesh>& mesh = filter->MeshForLod(filter->LodForDistance(distance));
        // The GPU cache holds nothing for an empty level of detail: it is not drawn.
        if (!mesh || mesh->Empty()) continue;
        const Material* material = mr->sharedMaterial().get();
        // Items with the same material and batch key can be merged into one run. Without a key
        // provider the mesh's own address is the key, so only instances of the same mesh merge.
        MeshItem item{material,    mesh.get(),
                      &mesh,       model,
                      mr->color(), glm::length(bounds.Center() - eye),
                      mr,          keys ? keys->BatchKey(mesh, *material) : mesh.get()};
        (material->IsTransparent() ? transparent_ : opaque_).push_back(item);
    }
}

// Corners go around the quad, with a at uv0 and c at uv1: for (0, 0) and (1, 1) the four get (0,
// 0), (1, 0), (1, 1) and (0, 1). Four vertices are written per quad, and the quad indices
// elsewhere rely on that when they divide by 4.
void DrawList::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color,
                       glm::vec2 uv0, glm::vec2 uv1) {
    std::uint8_t packed[4];
    PackColor(packed, color);
    const glm::vec3 corners[4] = {a, b, c, d};
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        SpriteVertex v;
        std::memcpy(v.position, &corners[i], sizeof v.position);
        std::memcpy(v.color, packed, 4);
        v.uv[0] = uvs[i].x;
        v.uv[1] = uvs[i].y;
        spriteVertices_.push_back(v);
    }
}

void DrawList::CollectParticles(const Camera& camera, std::span<ParticleSystem* const> systems,
                                IMeshBatchKeys* keys) {
    const glm::vec3 eye = view_.position;
    const glm::vec3 cameraRight = view_.right, cameraUp = view_.up;
    for (ParticleSystem* ps : systems) {
        if (ps->particles().empty()) continue;
        if (ps->render.mode == ParticleRenderMode::Screen) continue;
        int layer = ps->gameObject()->layer();
        if (!LayerShown(camera, layer)) continue;
        // The layer limit is tested once for the whole system, from its own position and not from
        // each particle's. No frustum test is made here.
        float distance = glm::length(ps->transform()->position() - eye);
        if (BeyondLayerDistance(camera, layer, distance)) continue;
        const auto& render = ps->render;
        if (render.mode == ParticleRenderMode::Mesh) {
            if (!render.mesh || render.mesh->Empty()) continue;
            const Material* material =
                render.material ? render.material.get() : Material::DefaultVertexColored().get();
            const void* batchKey =
                keys ? keys->BatchKey(render.mesh, *material) : render.mesh.get();
            // In local space the particles turn with their emitter; otherwise the identity
            // rotation leaves only their own spin.
            glm::quat emitter = ps->main.simulationSpace == SimulationSpace::Local
                                    ? ps->transform()->rotation()
                                    : glm::quat(1, 0, 0, 0);
            for (const Particle& p : ps->particles()) {
                glm::vec3 pos = ps->WorldPosition(p);
                float size = ps->CurrentSize(p);
                glm::quat spin = glm::angleAxis(glm::radians(p.rotation), p.axis);
                // Read from right to left: the mesh is scaled, spun, turned with the emitter and
                // then moved into place.
                glm::mat4 model = glm::translate(glm::mat4(1.0f), pos) *
                                  glm::mat4_cast(emitter * spin) *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(size));
                // Each mesh particle is an item of its own with its own distance, so transparent
                // ones sort individually among the other blended items.
                MeshItem item{material,
                              render.mesh.get(),
                              &render.mesh,
                              model,
                              ps->CurrentColor(p),
                              glm::length(pos - eye),
                              nullptr,
                              batchKey};
                (material->IsTransparent() ? transparent_ : opaque_).push_back(item);
            }
            counts_.particles += ps->particleCount();
            continue;
        }
        const Material& material = render.material ? *render.material : DefaultParticleMaterial();
        // A billboard system becomes a single item, sorted as a whole by the system's distance,
        // and its quads keep the order of the particles. The quad count starts at 0 and is set
        // after the loop.
        SpriteItem item{distance,
                        spriteVertices_.size() / 4,
                        0,
                        material.texture,
                        SpriteBlend(material.blend),
                        render.roundParticles,
                        material.fog,
                        ps};
        for (const Particle& p : ps->particles()) {
            glm::vec3 c = ps->WorldPosition(p);
            float size = ps->CurrentSize(p);
            Color color = Multiply(ps->CurrentColor(p), material.color);
            float half = size * 0.5f;
            float angle = glm::radians(p.rotation);
            float cs = std::cos(angle), sn = std::sin(angle);
            if (render.mode == ParticleRenderMode::StretchedBillboard) {
                glm::vec3 v = p.velocity;
                if (ps->main.simulationSpace == SimulationSpace::Local)
                    v = ps->transform()->rotation() * v;
                float speed = glm::length(v);
                // A particle that hardly moves has no direction of travel, so it is stretched
                // along the camera's up.
                glm::vec3 axis = speed > 1e-4f ? v / speed : cameraUp;
                // The width lies across both the direction of travel and the line of sight, which
                // turns the flat side to the camera. For a particle flying straight at the eye the
                // cross product vanishes, and the camera's right is used.
                glm::vec3 side = glm::cross(axis, c - eye);
                float sideLength = glm::length(side);
                side = sideLength > 1e-5f ? side / sideLength : cameraRight;
                // Size 0.2 with length scale 2, and speed 5 with velocity scale 0.1, give 0.4 +
                // 0.5 = 0.9. The quad trails that far behind the particle's position, which is its
                // leading edge.
                float length = size * render.lengthScale + speed * render.velocityScale;
                glm::vec3 tail = c - axis * length;
                AddQuad(tail - side * half, tail + side * half, c + side * half, c - side * half,
                        color, {0, 0}, {1, 1});
            } else {
                glm::vec3 right, up;
                if (render.mode == ParticleRenderMode::HorizontalBillboard) {
                    // The quad lies flat in the world's xz plane whatever the camera does; at
                    // angle 0 its right is +x and its up is +z.
                    right = glm::vec3(cs, 0, -sn);
                    up = glm::vec3(sn, 0, cs);
                } else {
                    // The camera's axes are turned within the screen plane, so the quad keeps
                    // facing the view while it spins.
                    right = cameraRight * cs + cameraUp * sn;
                    up = -cameraRight * sn + cameraUp * cs;
                }
                right *= half;
                up *= half;
                AddQuad(c - right - up, c + right - up, c + right + up, c - right + up, color,
                        {0, 0}, {1, 1});
            }
        }
        item.quads = spriteVertices_.size() / 4 - item.firstQuad;
        counts_.particles += static_cast<int>(item.quads);
        sprites_.push_back(std::move(item));
    }
}

void DrawList::CollectSprites(const Camera& camera, std::span<SpriteBillboard* const> sprites) {
    const glm::vec3 eye = view_.position;
    for (SpriteBillboard* sb : sprites) {
        int layer = sb->gameObject()->layer();
        if (!LayerShown(camera, layer)) continue;
        const engine::Transform* t = sb->transform();
        glm::vec3 c = t->position();
        // Measured before any growth below, so enlarging a sprite changes neither its layer test
        // nor its place in the sorting.
        float distance = glm::length(c - eye);
        if (BeyondLayerDistance(camera, layer, distance)) continue;
        glm::vec3 scale = t->lossyScale();
        if (sb->growBeyond > 0.0f) {
            const glm::vec3 anchor = t->parent() ? t->parent()->position() : c;
            const float seen = glm::length(anchor - eye);
            if (seen > sb->growBeyond) {
                // With growBeyond 10 and maxGrowth 3, an anchor 20 away gives k = 2, which cancels
                // the shrinking by perspective; at 50 away k stops at 3. The lower bound of 1
                // keeps a small maxGrowth from shrinking the sprite.
                const float k = std::min(std::max(sb->maxGrowth, 1.0f), seen / sb->growBeyond);
                // The offset from the parent grows along with the size, so the sprite keeps its
                // place relative to the parent on screen.
                c = anchor + (c - anchor) * k;
                scale *= k;
            }
        }
        glm::vec3 right = view_.right, up = view_.up;
        if (sb->lockUpAxis) {
            // Dropping the height leaves a turn about the vertical axis only, so the sprite stays
            // upright. With the eye straight above or below there is no direction left, and a
            // fixed one is used.
            glm::vec3 toCamera = eye - c;
            toCamera.y = 0;
            float len = glm::length(toCamera);
            glm::vec3 facing = len > 1e-5f ? toCamera / len : glm::vec3(0, 0, -1);
            up = glm::vec3(0, 1, 0);
            right = glm::cross(facing, up);  // camera's right as seen from the sprite
        }
        right *= sb->size.x * scale.x;
        up *= sb->size.y * scale.y;
        // The pivot is a fraction of the sprite's size: (0.5, 0.5) centres it on its position,
        // (0.5, 0) stands it there on its bottom edge.
        glm::vec3 origin = c - right * sb->pivot.x - up * sb->pivot.y;
        SpriteItem item{distance,
                        spriteVertices_.size() / 4,
                        1,
                        sb->texture,
                        SpriteBlend(sb->blend),
                        sb->round,
                        sb->fog,
                        sb};
        Rect uv = sb->uvRect;
        AddQuad(origin, origin + right, origin + right + up, origin + up, sb->color, {uv.x, uv.y},
                {uv.x + uv.width, uv.y + uv.height});
        counts_.particles += 1;
        sprites_.push_back(std::move(item));
    }
}

void DrawList::Sort() {
    // Opaque: fewest state changes; the depth buffer puts them in order on screen.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshItem& a, const MeshItem& b) {
        // Equal materials and batch keys end up side by side, which Batch needs because it
        // compares an item with the latest run only.
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
        return a.batchKey < b.batchKey;
    });
    entries_.reserve(opaque_.size() + transparent_.size() + sprites_.size());
    // Addresses are taken only now, after the opaque items have reached their final places;
    // sorting or growing those vectors later would leave the entries pointing at the wrong items.
    for (const MeshItem& m : opaque_) entries_.push_back({&m, nullptr});
    // The rest blends over what is behind it: far to near.
    const auto far = static_cast<std::ptrdiff_t>(entries_.size());
    // Meshes are added before sprites, and the stable sort keeps that order when queue and
    // distance are equal.
    for (const MeshItem& m : transparent_) entries_.push_back({&m, nullptr});
    for (const SpriteItem& s : sprites_) entries_.push_back({nullptr, &s});
    // A lower render queue goes first whatever its distance (the shadows lying on the ground
    // under the riders, all in one draw, before the name tags above them).
    std::stable_sort(entries_.begin() + far, entries_.end(),
                     [](const DrawEntry& a, const DrawEntry& b) {
                         if (RenderQueue(a) != RenderQueue(b))
                             return RenderQueue(a) < RenderQueue(b);
                         return Distance(a) > Distance(b);
                     });
}

// Joins neighbouring entries into runs without changing their order. Three matching sprites with a
// mesh between the second and third give three runs, since merging across the mesh would break the
// far-to-near blending.
void DrawList::Batch() {
    // The sprites' quads are laid out anew in drawing order, so that every run of consecutive
    // sprites sharing texture and blending (the name tags of a field of rivals far to near)
    // goes out as one draw call, whichever order they were collected in.
    std::vector<SpriteVertex>& ordered = orderedSpriteVertices_;
    ordered.clear();
    ordered.reserve(spriteVertices_.size());
    for (const DrawEntry& e : entries_) {
        if (e.mesh) {
            const MeshItem& item = *e.mesh;
            // Each instance is 16 matrix floats followed by 4 tint floats, and kInstanceFloats has
            // to equal that total for this index to be right.
            std::size_t index = instances_.size() / kInstanceFloats;
            const float* m = glm::value_ptr(item.model);
            instances_.insert(instances_.end(), m, m + 16);
            instances_.insert(instances_.end(),
                              {item.tint.r, item.tint.g, item.tint.b, item.tint.a});
            DrawRun* last = runs_.empty() ? nullptr : &runs_.back();
            if (last && last->mesh && last->mesh->material == item.material &&
                last->mesh->batchKey == item.batchKey) {
                // Instances are appended in entry order, so a run's data is contiguous and a first
                // index with a count describes it.
                ++last->count;
            } else {
                runs_.push_back({&item, index, 1, nullptr, 0, 0});
            }
            continue;
        }
        const SpriteItem& s = *e.sprite;
        if (s.quads == 0) continue;
        // The run needs its position in the new layout, while firstQuad still refers to the order
        // of collection.
        const std::size_t first = ordered.size() / 4;
        const auto from = spriteVertices_.begin() + static_cast<std::ptrdiff_t>(s.firstQuad * 4);
        ordered.insert(ordered.end(), from, from + static_cast<std::ptrdiff_t>(s.quads * 4));
        DrawRun* last = runs_.empty() ? nullptr : &runs_.back();
        if (last && last->sprite && last->sprite->texture == s.texture &&
            last->sprite->blend == s.blend && last->sprite->round == s.round &&
            last->sprite->fog == s.fog) {
            last->quads += s.quads;
        } else {
            runs_.push_back({nullptr, 0, 0, &s, first, s.quads});
        }
    }
    // After the swap the runs' quad indices match the vertices, and the items' firstQuad values no
    // longer do. The old buffer is kept for its capacity.
    spriteVertices_.swap(ordered);
}

}  // namespace fw::render
