/*
 * Reads a particle layout node into a particle system and a widget, then draws the system's
 * particles as sprite quads. Create fills in the system's settings first and adds the widget after
 * it. Each OnFill resolves the system, atlas and sprite again and draws nothing if one is absent.
 * Particle positions are used directly as the widget's local units, and UIGeometry maps the
 * finished quads to pixels.
 */
#include "platform/ui/ui_particles.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/view_field_reader.h"

namespace fw::ui {

using engine::Vector2;
using nlohmann::json;

namespace {

constexpr NamedValue<render::ParticleShape> kShapes[] = {
    {"Point", render::ParticleShape::Point},
    {"Sphere", render::ParticleShape::Sphere},
    {"Hemisphere", render::ParticleShape::Hemisphere},
    {"Cone", render::ParticleShape::Cone},
    {"Box", render::ParticleShape::Box}};

// A number (constant) or [min, max].
std::optional<render::MinMax> ReadMinMax(const ViewFieldReader& r, const json& node,
                                         const char* key) {
    // A missing key gives nothing and no message, so the caller keeps the system's own value; a
    // wrong type or length also gives nothing but is reported. 3 gives a constant, [2, 5] a range.
    auto it = node.find(key);
    if (it == node.end()) return std::nullopt;
    if (auto n = NumberAs<float>(*it)) return render::MinMax(*n);
    if (it->is_array() && it->size() == 2) {
        auto lo = NumberAs<float>((*it)[0]), hi = NumberAs<float>((*it)[1]);
        if (lo && hi) return render::MinMax(*lo, *hi);
    }
    r.Bad(key, *it);
    return std::nullopt;
}

// [[time, value], ...] in rising time.
std::vector<Vector2> ReadKeys(const ViewFieldReader& r, const json& node, const char* key) {
    std::vector<Vector2> keys;
    auto it = node.find(key);
    if (it == node.end()) return keys;
    if (it->is_array())
        for (const json& k : *it) {
            auto t = k.is_array() && k.size() == 2 ? NumberAs<float>(k[0]) : std::nullopt;
            auto v = k.is_array() && k.size() == 2 ? NumberAs<float>(k[1]) : std::nullopt;
            if (!t || !v) {
                r.Bad(key, *it);
                // One bad pair discards the whole list, so [[0, 1], [1]] yields no keys rather
                // than half a curve.
                return {};
            }
            keys.push_back({*t, *v});
        }
    else
        r.Bad(key, *it);
    return keys;
}

}  // namespace

UIParticles* UIParticles::Create(engine::GameObject& go, const ViewFieldReader& r) {
    auto* ps = go.AddComponent<render::ParticleSystem>();
    ps->render.mode = render::ParticleRenderMode::Screen;
    const json& node = r.Node();
    auto& m = ps->main;
    // Each current setting is passed as its own fallback, so the defaults stay defined in the
    // particle system alone.
    m.duration = r.Value<float>("duration", m.duration);
    m.looping = r.Value<bool>("looping", m.looping);
    m.playOnAwake = r.Value<bool>("playOnAwake", m.playOnAwake);
    m.startDelay = r.Value<float>("startDelay", m.startDelay);
    m.useUnscaledTime = r.Value<bool>("unscaledTime", m.useUnscaledTime);
    m.maxParticles = r.Value<int>("maxParticles", m.maxParticles);
    m.randomSeed = r.Value<std::uint32_t>("seed", m.randomSeed);
    if (auto v = ReadMinMax(r, node, "lifetime")) m.startLifetime = *v;
    if (auto v = ReadMinMax(r, node, "speed")) m.startSpeed = *v;
    if (auto v = ReadMinMax(r, node, "size")) m.startSize = *v;
    if (auto v = ReadMinMax(r, node, "startRotation")) m.startRotation = *v;
    if (auto v = ReadMinMax(r, node, "angularVelocity")) m.angularVelocity = *v;
    m.drag = r.Value<float>("drag", m.drag);
    if (auto it = node.find("colors"); it != node.end() && it->is_array())
        for (const json& c : *it) {
            // ColorValue looks a colour up by key, so each entry is wrapped in a one-key object. A
            // bad entry is reported and skipped while the others are kept.
            const json one = {{"color", c}};
            if (auto color = ViewFieldReader(one, r.Context(), "colors").ColorValue("color"))
                m.startColors.push_back(*color);
        }
    ps->emission.rateOverTime = r.Value<float>("rate", ps->emission.rateOverTime);
    // x is the time and y the count, whose fraction is cut off: [0.5, 12.9] asks for 12 particles.
    for (const Vector2& b : ReadKeys(r, node, "bursts"))
        ps->emission.bursts.push_back({b.x, static_cast<int>(b.y), 1, 0.01f});
    if (auto v = r.Enum("shape", kShapes)) ps->shape.shape = *v;
    ps->shape.radius = r.Value<float>("radius", ps->shape.radius);
    ps->shape.angle = r.Value<float>("angle", ps->shape.angle);
    // Vector also accepts a single number, so a drift of 5 means 5 along both x and y; its z is
    // ignored.
    if (auto v = r.Vector("drift")) ps->overLifetime.velocity = {v->x, v->y, 0.0f};
    for (const Vector2& k : ReadKeys(r, node, "sizeOverLife"))
        ps->overLifetime.size.keys.push_back(k);
    // The keys are white and so carry only alpha: [0.5, 0.2] becomes time 0.5 with colour (1, 1,
    // 1, 0.2).
    for (const Vector2& k : ReadKeys(r, node, "alphaOverLife"))
        ps->overLifetime.color.keys.push_back({k.x, {1.0f, 1.0f, 1.0f, k.y}});
    // Added after the system because the widget's Awake looks it up; the other way round, the
    // lookup could fail and log its warning.
    auto* w = go.AddComponent<UIParticles>();
    if (auto v = r.Get<std::string>("atlas")) w->SetAtlas(SpriteAtlas::Load(*v));
    if (auto v = r.Get<std::string>("sprite")) w->SetSpriteName(*v);
    return w;
}

// Covers widgets added without Create, whose system may still be in another mode.
void UIParticles::Awake() {
    if (render::ParticleSystem* ps = System()) ps->render.mode = render::ParticleRenderMode::Screen;
}

// The lookup is repeated while it finds nothing, so a system added later is still picked up;
// warned_ limits only the message.
render::ParticleSystem* UIParticles::System() {
    if (!system_) system_ = GetComponent<render::ParticleSystem>();
    if (!system_ && !warned_) {
        warned_ = true;
        engine::Log::Warning("UIParticles '{}': no particle system on the object",
                             gameObject()->name());
    }
    return system_.Get();
}

const SpriteAtlas* UIParticles::ResolveAtlas() const {
    if (atlas_) return atlas_.get();
    return UIModule::Get().DefaultAtlas().get();
}

void UIParticles::OnFill(UIGeometry& g) {
    render::ParticleSystem* ps = System();
    if (!ps || ps->particles().empty()) return;
    const SpriteAtlas* atlas = ResolveAtlas();
    const SpriteData* s = atlas && !spriteName_.empty() ? atlas->GetSprite(spriteName_) : nullptr;
    if (!s) return;
    g.SetTexture(atlas->Texture());
    const float tx = static_cast<float>(s->x), ty = static_cast<float>(s->y);
    const float tw = static_cast<float>(s->width), th = static_cast<float>(s->height);
    // Texel rows grow downwards: the quad's bottom takes the sprite's last row.
    const Vector2 uv[4] = {{tx, ty + th}, {tx, ty}, {tx + tw, ty}, {tx + tw, ty + th}};
    for (const render::Particle& p : ps->particles()) {
        const float half = ps->CurrentSize(p) * 0.5f;
        // Written as a negation so that NaN is skipped along with zero and negative sizes.
        if (!(half > 0.0f)) continue;
        const float a = p.rotation * engine::Mathf::Deg2Rad;
        // right and up are half the quad's sides, up being right turned a quarter
        // counter-clockwise. With size 10 and rotation 90, right is (0, 5) and up (-5, 0), so the
        // sprite's bottom-left corner lands at c + (5, -5).
        const Vector2 right{std::cos(a) * half, std::sin(a) * half};
        const Vector2 up{-right.y, right.x};
        const Vector2 c{p.position.x, p.position.y};
        const Vector2 pos[4] = {c - right - up, c - right + up, c + right + up, c + right - up};
        const engine::Color pc = ps->CurrentColor(p);
        // Particle and widget colours multiply per channel; Tint then applies the inherited alpha
        // and clamps the result.
        g.AddQuad(pos, uv,
                  g.Tint({pc.r * color_.r, pc.g * color_.g, pc.b * color_.b, pc.a * color_.a}));
    }
}

}  // namespace fw::ui
