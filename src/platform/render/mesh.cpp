#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/log.h"

namespace fw::render {
namespace {

std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A degenerate triangle has no direction; up is the least surprising for terrain and props.
    return len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool Aabb::Contains(glm::vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

void Aabb::Encapsulate(glm::vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

float Aabb::SqrDistance(glm::vec3 p) const {
    glm::vec3 d = glm::max(glm::max(min - p, p - max), glm::vec3(0.0f));
    return glm::dot(d, d);
}

Aabb Aabb::Transformed(const glm::mat4& m) const {
    Aabb out;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        if (i == 0) {
            out.min = out.max = p;
        } else {
            out.Encapsulate(p);
        }
    }
    return out;
}

Mesh::Mesh() : version(NextVersion()) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      colors(other.colors),
      uv(other.uv),
      triangles(other.triangles),
      bounds(other.bounds),
      version(NextVersion()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        name = other.name;
        vertices = other.vertices;
        normals = other.normals;
        colors = other.colors;
        uv = other.uv;
        triangles = other.triangles;
        bounds = other.bounds;
        Touch();
    }
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : name(std::move(other.name)),
      vertices(std::move(other.vertices)),
      normals(std::move(other.normals)),
      colors(std::move(other.colors)),
      uv(std::move(other.uv)),
      triangles(std::move(other.triangles)),
      bounds(other.bounds),
      version(other.version) {
    other.Clear();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        name = std::move(other.name);
        vertices = std::move(other.vertices);
        normals = std::move(other.normals);
        colors = std::move(other.colors);
        uv = std::move(other.uv);
        triangles = std::move(other.triangles);
        bounds = other.bounds;
        // The moved-in content was never seen at this address.
        Touch();
        other.Clear();
    }
    return *this;
}

void Mesh::Touch() {
    version = NextVersion();
}

void Mesh::MarkModified() {
    Touch();
}

bool Mesh::CheckAttributeLength(const char* what, std::size_t length) const {
    if (length == 0 || length == vertices.size()) return true;
    engine::Log::Error("Mesh '{}': {} has {} entries for {} vertices; not set", name, what, length,
                       vertices.size());
    return false;
}

void Mesh::DropMismatchedAttributes() {
    auto drop = [this](auto& attribute, const char* what) {
        if (!attribute.empty() && attribute.size() != vertices.size()) {
            engine::Log::Warning("Mesh '{}': {} dropped, the vertex count changed to {}", name,
                                 what, vertices.size());
            attribute.clear();
        }
    };
    drop(normals, "normals");
    drop(colors, "colours");
    drop(uv, "uvs");
}

void Mesh::SetVertices(std::vector<glm::vec3> value) {
    vertices = std::move(value);
    DropMismatchedAttributes();
    std::size_t before = triangles.size();
    std::vector<std::uint32_t> kept;
    kept.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (triangles[t] < vertices.size() && triangles[t + 1] < vertices.size() &&
            triangles[t + 2] < vertices.size()) {
            kept.insert(kept.end(), triangles.begin() + t, triangles.begin() + t + 3);
        }
    }
    if (kept.size() != before) {
        engine::Log::Warning("Mesh '{}': {} triangles dropped, they reached past {} vertices", name,
                             (before - kept.size()) / 3, vertices.size());
    }
    triangles = std::move(kept);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> value) {
    if (!CheckAttributeLength("normals", value.size())) return;
    normals = std::move(value);
    Touch();
}

void Mesh::SetColors(std::vector<Color> value) {
    if (!CheckAttributeLength("colours", value.size())) return;
    colors = std::move(value);
    Touch();
}

std::vector<Color32> Mesh::Colors32() const {
    std::vector<Color32> out;
    out.reserve(colors.size());
    for (const Color& c : colors) out.push_back(Color32::FromColor(c));
    return out;
}

void Mesh::SetColors32(const std::vector<Color32>& value) {
    if (!CheckAttributeLength("colours", value.size())) return;
    colors.clear();
    colors.reserve(value.size());
    for (const Color32& c : value) colors.push_back(c.ToColor());
    Touch();
}

void Mesh::SetColor(const Color& value) {
    colors.assign(vertices.size(), value);
    Touch();
}

void Mesh::SetUv(std::vector<glm::vec2> value) {
    if (!CheckAttributeLength("uvs", value.size())) return;
    uv = std::move(value);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> value) {
    if (value.size() % 3 != 0) {
        engine::Log::Error("Mesh '{}': {} indices is not a whole number of triangles; cut to {}",
                           name, value.size(), value.size() / 3 * 3);
        value.resize(value.size() / 3 * 3);
    }
    std::size_t bad = 0;
    std::size_t out = 0;
    for (std::size_t t = 0; t < value.size(); t += 3) {
        if (value[t] >= vertices.size() || value[t + 1] >= vertices.size() ||
            value[t + 2] >= vertices.size()) {
            ++bad;
            continue;
        }
        value[out] = value[t];
        value[out + 1] = value[t + 1];
        value[out + 2] = value[t + 2];
        out += 3;
    }
    if (bad > 0) {
        engine::Log::Error("Mesh '{}': {} triangles refer past {} vertices; dropped", name, bad,
                           vertices.size());
    }
    value.resize(out);
    triangles = std::move(value);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    bounds.min = bounds.max = vertices[0];
    for (const glm::vec3& v : vertices) bounds.Encapsulate(v);
}

void Mesh::RecalculateFlatNormals() {
    std::vector<glm::vec3> newVertices;
    std::vector<glm::vec3> newNormals;
    std::vector<Color> newColors;
    std::vector<glm::vec2> newUv;
    std::size_t count = triangles.size();
    newVertices.reserve(count);
    newNormals.reserve(count);
    if (!colors.empty()) newColors.reserve(count);
    if (!uv.empty()) newUv.reserve(count);
    std::vector<std::uint32_t> newTriangles(count);
    for (std::size_t t = 0; t < count; t += 3) {
        glm::vec3 n = FaceNormal(vertices[triangles[t]], vertices[triangles[t + 1]],
                                 vertices[triangles[t + 2]]);
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t src = triangles[t + k];
            newTriangles[t + k] = static_cast<std::uint32_t>(newVertices.size());
            newVertices.push_back(vertices[src]);
            newNormals.push_back(n);
            if (!colors.empty()) newColors.push_back(colors[src]);
            if (!uv.empty()) newUv.push_back(uv[src]);
        }
    }
    vertices = std::move(newVertices);
    normals = std::move(newNormals);
    colors = std::move(newColors);
    uv = std::move(newUv);
    triangles = std::move(newTriangles);
    RecalculateBounds();
    Touch();
}

void Mesh::RecalculateSmoothNormals(bool weldEqualPositions) {
    std::vector<glm::vec3> sum(vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const glm::vec3 corner[3] = {vertices[triangles[t]], vertices[triangles[t + 1]],
                                     vertices[triangles[t + 2]]};
        glm::vec3 n = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
        float len = glm::length(n);
        if (len <= 1e-20f) continue;
        n /= len;
        // Weighting each face by its angle at the corner makes the result independent of how
        // the surface happens to be cut into triangles.
        for (std::size_t k = 0; k < 3; ++k) {
            glm::vec3 e1 = corner[(k + 1) % 3] - corner[k];
            glm::vec3 e2 = corner[(k + 2) % 3] - corner[k];
            float l1 = glm::length(e1), l2 = glm::length(e2);
            if (l1 <= 0.0f || l2 <= 0.0f) continue;
            float angle = std::acos(std::clamp(glm::dot(e1, e2) / (l1 * l2), -1.0f, 1.0f));
            sum[triangles[t + k]] += n * angle;
        }
    }
    if (weldEqualPositions) {
        auto key = [](glm::vec3 p) { return std::make_tuple(p.x, p.y, p.z); };
        std::map<std::tuple<float, float, float>, glm::vec3> byPosition;
        for (std::size_t i = 0; i < vertices.size(); ++i) byPosition[key(vertices[i])] += sum[i];
        for (std::size_t i = 0; i < vertices.size(); ++i) sum[i] = byPosition[key(vertices[i])];
    }
    normals.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        float len = glm::length(sum[i]);
        normals[i] = len > 1e-12f ? sum[i] / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    Touch();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform,
                  const std::optional<Color>& color) {
    if (&other == this) {
        Mesh copy(other);
        Append(copy, transform, color);
        return;
    }
    const std::size_t base = vertices.size();
    const std::size_t added = other.vertices.size();
    const bool hadVertices = base > 0;

    // Attributes present on only one side are filled with neutral values so both stay aligned.
    bool wantNormals = !normals.empty() || !other.normals.empty();
    bool wantColors = !colors.empty() || !other.colors.empty() || color.has_value();
    bool wantUv = !uv.empty() || !other.uv.empty();
    if (wantNormals && normals.empty()) normals.assign(base, glm::vec3(0.0f, 1.0f, 0.0f));
    if (wantColors && colors.empty()) colors.assign(base, Color{});
    if (wantUv && uv.empty()) uv.assign(base, glm::vec2(0.0f));

    glm::mat3 linear(transform);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    bool mirrored = glm::determinant(linear) < 0.0f;

    vertices.reserve(base + added);
    for (const glm::vec3& p : other.vertices)
        vertices.push_back(glm::vec3(transform * glm::vec4(p, 1.0f)));
    if (wantNormals) {
        for (std::size_t i = 0; i < added; ++i) {
            glm::vec3 n = other.normals.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : other.normals[i];
            glm::vec3 m = normalMatrix * n;
            float len = glm::length(m);
            normals.push_back(len > 1e-12f ? m / len : n);
        }
    }
    if (wantColors) {
        for (std::size_t i = 0; i < added; ++i) {
            colors.push_back(color ? *color : (other.colors.empty() ? Color{} : other.colors[i]));
        }
    }
    if (wantUv) {
        for (std::size_t i = 0; i < added; ++i)
            uv.push_back(other.uv.empty() ? glm::vec2(0.0f) : other.uv[i]);
    }
    triangles.reserve(triangles.size() + other.triangles.size());
    for (std::size_t t = 0; t + 2 < other.triangles.size(); t += 3) {
        std::uint32_t a = static_cast<std::uint32_t>(base + other.triangles[t]);
        std::uint32_t b = static_cast<std::uint32_t>(base + other.triangles[t + 1]);
        std::uint32_t c = static_cast<std::uint32_t>(base + other.triangles[t + 2]);
        triangles.push_back(a);
        triangles.push_back(mirrored ? c : b);
        triangles.push_back(mirrored ? b : c);
    }
    if (hadVertices) {
        for (std::size_t i = base; i < vertices.size(); ++i) bounds.Encapsulate(vertices[i]);
    } else {
        RecalculateBounds();
    }
    Touch();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    bounds = {};
    Touch();
}

}  // namespace fw::render
