/*
 * Holds a mesh's vertices, optional attributes and triangle indices, and guards how they fit
 * together. The setters keep an attribute either empty or as long as the vertex list, and keep
 * indices below the vertex count, so vertices have to be set before the rest. Changes to the
 * geometry end in Touch, which takes a fresh version number by which a GPU cache can notice them.
 * A mesh marked render-only may drop its arrays, keeping just its counts and bounds.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/application.h"
#include "platform/log.h"

namespace fw::render {
namespace {

// One counter serves all meshes, so a number is not issued twice, even to a different mesh at a
// reused address. The first number is 1, so 0 can stand for nothing uploaded yet.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128, which ToColor turns back into about
// 0.502, so a round trip is not exact.
std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

// The normal follows the winding: it points to the side from which a, b, c run counter-clockwise
// in right-handed axes.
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
    // On each axis this is the gap to the nearer face, or 0 between the faces. For a box from 0 to
    // 1 and the point (3, 0.5, -2) the gaps are 2, 0 and 2, giving 8; a point inside gives 0.
    glm::vec3 d = glm::max(glm::max(min - p, p - max), glm::vec3(0.0f));
    return glm::dot(d, d);
}

Aabb Aabb::Transformed(const glm::mat4& m) const {
    Aabb out;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose max or min per axis, so 5 takes max x, min y and max z. The
        // result encloses all eight moved corners, so a rotated box usually grows: a unit cube
        // turned 45 degrees about y becomes about 1.41 wide in x and z.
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

Mesh::Mesh() : version_(NextVersion()) {}

Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      colors_(other.colors_),
      uv_(other.uv_),
      triangles_(other.triangles_),
      bounds_(other.bounds_),
      version_(NextVersion()),
      renderOnly_(other.renderOnly_),
      released_(other.released_),
      releasedVertices_(other.releasedVertices_),
      releasedTriangles_(other.releasedTriangles_) {}

// Touch has to run before CopyMarks, because it clears released_. The other way round, a copy of a
// released mesh would claim to hold data while its arrays are empty.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        name_ = other.name_;
        vertices_ = other.vertices_;
        normals_ = other.normals_;
        colors_ = other.colors_;
        uv_ = other.uv_;
        triangles_ = other.triangles_;
        bounds_ = other.bounds_;
        Touch();
        CopyMarks(other);
    }
    return *this;
}

// The version moves along with the content, whereas copying and both assignments take a new one.
Mesh::Mesh(Mesh&& other) noexcept
    : name_(std::move(other.name_)),
      vertices_(std::move(other.vertices_)),
      normals_(std::move(other.normals_)),
      colors_(std::move(other.colors_)),
      uv_(std::move(other.uv_)),
      triangles_(std::move(other.triangles_)),
      bounds_(other.bounds_),
      version_(other.version_),
      renderOnly_(other.renderOnly_),
      released_(other.released_),
      releasedVertices_(other.releasedVertices_),
      releasedTriangles_(other.releasedTriangles_) {
    // Moved-from vectors have no promised content, so clearing makes the source a proper empty
    // mesh with its own new version.
    other.Clear();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        name_ = std::move(other.name_);
        vertices_ = std::move(other.vertices_);
        normals_ = std::move(other.normals_);
        colors_ = std::move(other.colors_);
        uv_ = std::move(other.uv_);
        triangles_ = std::move(other.triangles_);
        bounds_ = other.bounds_;
        // The moved-in content was never seen at this address.
        Touch();
        CopyMarks(other);
        other.Clear();
    }
    return *this;
}

// Clearing released_ reflects that a changed mesh holds its current data in memory again. Its
// render-only mark stays, so ReleaseCpuData can drop the data once more.
void Mesh::Touch() {
    version_ = NextVersion();
    released_ = false;
}

void Mesh::CopyMarks(const Mesh& other) {
    renderOnly_ = other.renderOnly_;
    released_ = other.released_;
    releasedVertices_ = other.releasedVertices_;
    releasedTriangles_ = other.releasedTriangles_;
}

void Mesh::MarkRenderOnly() {
    renderOnly_ = true;
    const engine::Application* app = engine::Application::TryCurrent();
    // With no current application the data is kept, and a later ReleaseCpuData can still drop it.
    if (app && !app->keepsPresentationData()) ReleaseCpuData();
}

// Does nothing unless the mesh is render-only and still holds its data; a second call would
// otherwise overwrite the saved counts with zeros. The version and bounds stay as they were, so
// the release does not look like a change of content.
void Mesh::ReleaseCpuData() {
    if (!renderOnly_ || released_) return;
    const std::size_t vertexCount = vertices_.size();
    const std::size_t triangleCount = triangles_.size() / 3;
    // Swapped with empty vectors, so the memory itself goes, not just the elements.
    std::vector<glm::vec3>().swap(vertices_);
    std::vector<glm::vec3>().swap(normals_);
    std::vector<Color>().swap(colors_);
    std::vector<glm::vec2>().swap(uv_);
    std::vector<std::uint32_t>().swap(triangles_);
    released_ = true;
    releasedVertices_ = vertexCount;
    releasedTriangles_ = triangleCount;
}

void Mesh::MarkModified() {
    Touch();
}

bool Mesh::CheckAttributeLength(const char* what, std::size_t length) const {
    // Length 0 passes because an empty list is how a caller removes an attribute.
    if (length == 0 || length == vertices_.size()) return true;
    engine::Log::Error("Mesh '{}': {} has {} entries for {} vertices; not set", name_, what, length,
                       vertices_.size());
    return false;
}

void Mesh::DropMismatchedAttributes() {
    auto drop = [this](auto& attribute, const char* what) {
        if (!attribute.empty() && attribute.size() != vertices_.size()) {
            engine::Log::Warning("Mesh '{}': {} dropped, the vertex count changed to {}", name_,
                                 what, vertices_.size());
            attribute.clear();
        }
    };
    drop(normals_, "normals");
    drop(colors_, "colours");
    drop(uv_, "uvs");
}

// The new vertices go in first, since both the attribute check and the index check measure against
// them. Attributes of matching length survive unchanged, so normals are not recomputed for the new
// shape.
void Mesh::SetVertices(std::vector<glm::vec3> value) {
    vertices_ = std::move(value);
    DropMismatchedAttributes();
    std::size_t before = triangles_.size();
    std::vector<std::uint32_t> kept;
    kept.reserve(triangles_.size());
    // Only whole triangles within range are kept. Going from 4 vertices to 3, the list 0 1 2, 0 2
    // 3 keeps the first triangle and loses the second, which used vertex 3.
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        if (triangles_[t] < vertices_.size() && triangles_[t + 1] < vertices_.size() &&
            triangles_[t + 2] < vertices_.size()) {
            kept.insert(kept.end(), triangles_.begin() + t, triangles_.begin() + t + 3);
        }
    }
    if (kept.size() != before) {
        engine::Log::Warning("Mesh '{}': {} triangles dropped, they reached past {} vertices",
                             name_, (before - kept.size()) / 3, vertices_.size());
    }
    triangles_ = std::move(kept);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> value) {
    if (!CheckAttributeLength("normals", value.size())) return;
    normals_ = std::move(value);
    Touch();
}

void Mesh::SetColors(std::vector<Color> value) {
    if (!CheckAttributeLength("colours", value.size())) return;
    colors_ = std::move(value);
    Touch();
}

std::vector<Color32> Mesh::Colors32() const {
    std::vector<Color32> out;
    out.reserve(colors_.size());
    for (const Color& c : colors_) out.push_back(Color32::FromColor(c));
    return out;
}

void Mesh::SetColors32(const std::vector<Color32>& value) {
    if (!CheckAttributeLength("colours", value.size())) return;
    colors_.clear();
    colors_.reserve(value.size());
    for (const Color32& c : value) colors_.push_back(c.ToColor());
    Touch();
}

void Mesh::SetColor(const Color& value) {
    colors_.assign(vertices_.size(), value);
    Touch();
}

void Mesh::SetUv(std::vector<glm::vec2> value) {
    if (!CheckAttributeLength("uvs", value.size())) return;
    uv_ = std::move(value);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> value) {
    if (value.size() % 3 != 0) {
        engine::Log::Error("Mesh '{}': {} indices is not a whole number of triangles; cut to {}",
                           name_, value.size(), value.size() / 3 * 3);
        // Integer division drops the incomplete tail, so 7 indices become 6 and the loop below can
        // read three at a time.
        value.resize(value.size() / 3 * 3);
    }
    std::size_t bad = 0;
    std::size_t out = 0;
    for (std::size_t t = 0; t < value.size(); t += 3) {
        if (value[t] >= vertices_.size() || value[t + 1] >= vertices_.size() ||
            value[t + 2] >= vertices_.size()) {
            ++bad;
            continue;
        }
        // Good triangles slide down over dropped ones in the same array. The write position never
        // passes the read position, so nothing unread is overwritten.
        value[out] = value[t];
        value[out + 1] = value[t + 1];
        value[out + 2] = value[t + 2];
        out += 3;
    }
    if (bad > 0) {
        engine::Log::Error("Mesh '{}': {} triangles refer past {} vertices; dropped", name_, bad,
                           vertices_.size());
    }
    value.resize(out);
    triangles_ = std::move(value);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    bounds_.min = bounds_.max = vertices_[0];
    for (const glm::vec3& v : vertices_) bounds_.Encapsulate(v);
}

// Gives each triangle three vertices of its own, since a shared vertex could carry only one
// normal. A quad of 4 vertices and 6 indices ends up with 6 vertices and the indices 0 to 5.
// Vertices that no triangle uses disappear, and vertex numbers held by a caller no longer apply.
void Mesh::RecalculateFlatNormals() {
    std::vector<glm::vec3> newVertices;
    std::vector<glm::vec3> newNormals;
    std::vector<Color> newColors;
    std::vector<glm::vec2> newUv;
    std::size_t count = triangles_.size();
    newVertices.reserve(count);
    newNormals.reserve(count);
    if (!colors_.empty()) newColors.reserve(count);
    if (!uv_.empty()) newUv.reserve(count);
    std::vector<std::uint32_t> newTriangles(count);
    for (std::size_t t = 0; t < count; t += 3) {
        glm::vec3 n = FaceNormal(vertices_[triangles_[t]], vertices_[triangles_[t + 1]],
                                 vertices_[triangles_[t + 2]]);
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t src = triangles_[t + k];
            newTriangles[t + k] = static_cast<std::uint32_t>(newVertices.size());
            newVertices.push_back(vertices_[src]);
            newNormals.push_back(n);
            if (!colors_.empty()) newColors.push_back(colors_[src]);
            if (!uv_.empty()) newUv.push_back(uv_[src]);
        }
    }
    vertices_ = std::move(newVertices);
    normals_ = std::move(newNormals);
    colors_ = std::move(newColors);
    uv_ = std::move(newUv);
    triangles_ = std::move(newTriangles);
    RecalculateBounds();
    Touch();
}

// Adds up the directions of the faces around each vertex and normalises the sum. The vertex count
// stays the same, and triangles without area contribute nothing.
void Mesh::RecalculateSmoothNormals(bool weldEqualPositions) {
    std::vector<glm::vec3> sum(vertices_.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const glm::vec3 corner[3] = {vertices_[triangles_[t]], vertices_[triangles_[t + 1]],
                                     vertices_[triangles_[t + 2]]};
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
            // Rounding can push the cosine slightly past 1, where acos returns NaN, hence the
            // clamp. A square's corner split by the diagonal adds 45 + 45 degrees, the same as the
            // 90 degrees of an unsplit corner.
            float angle = std::acos(std::clamp(glm::dot(e1, e2) / (l1 * l2), -1.0f, 1.0f));
            sum[triangles_[t + k]] += n * angle;
        }
    }
    // Vertices doubled for a colour or texture seam share one sum here, so shading runs smoothly
    // across it. Positions have to match exactly; nearly equal ones stay apart.
    if (weldEqualPositions) {
        auto key = [](glm::vec3 p) { return std::make_tuple(p.x, p.y, p.z); };
        std::map<std::tuple<float, float, float>, glm::vec3> byPosition;
        for (std::size_t i = 0; i < vertices_.size(); ++i) byPosition[key(vertices_[i])] += sum[i];
        // A second pass is needed because a position's total is complete only after all vertices
        // have been added.
        for (std::size_t i = 0; i < vertices_.size(); ++i) sum[i] = byPosition[key(vertices_[i])];
    }
    normals_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        float len = glm::length(sum[i]);
        // Unused vertices, and those whose faces cancel out, have no direction and point up.
        normals_[i] = len > 1e-12f ? sum[i] / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    Touch();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform,
                  const std::optional<Color>& color) {
    // Growing the arrays below would change the very mesh being read, so self-append works from a
    // copy. The copy is a different object, so this recurses only once.
    if (&other == this) {
        Mesh copy(other);
        Append(copy, transform, color);
        return;
    }
    const std::size_t base = vertices_.size();
    const std::size_t added = other.vertices_.size();
    const bool hadVertices = base > 0;

    // Attributes present on only one side are filled with neutral values so both stay aligned.
    bool wantNormals = !normals_.empty() || !other.normals_.empty();
    // A given colour replaces the colours of the added part only; existing vertices keep theirs.
    bool wantColors = !colors_.empty() || !other.colors_.empty() || color.has_value();
    bool wantUv = !uv_.empty() || !other.uv_.empty();
    if (wantNormals && normals_.empty()) normals_.assign(base, glm::vec3(0.0f, 1.0f, 0.0f));
    if (wantColors && colors_.empty()) colors_.assign(base, Color{});
    if (wantUv && uv_.empty()) uv_.assign(base, glm::vec2(0.0f));

    glm::mat3 linear(transform);
    // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by 2
    // turns the normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the surface direction
    // (1, -1, 0), now (2, -1, 0).
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    bool mirrored = glm::determinant(linear) < 0.0f;

    // Geometric growth: a mesh merged from thousands of parts is copied a few times, not once
    // per part.
    auto grow = [](auto& v, std::size_t size) {
        // A capacity of 100 asked for 110 becomes 200, but asked for 300 becomes just 300.
        if (v.capacity() < size) v.reserve(std::max(size, 2 * v.capacity()));
        v.resize(size);
    };
    // Each attribute in one pass over the part, written in place.
    grow(vertices_, base + added);
    glm::vec3* vertices = vertices_.data() + base;
    for (std::size_t i = 0; i < added; ++i)
        vertices[i] = glm::vec3(transform * glm::vec4(other.vertices_[i], 1.0f));
    if (wantNormals) {
        grow(normals_, base + added);
        glm::vec3* normals = normals_.data() + base;
        const bool given = !other.normals_.empty();
        for (std::size_t i = 0; i < added; ++i) {
            glm::vec3 n = given ? other.normals_[i] : glm::vec3(0.0f, 1.0f, 0.0f);
            glm::vec3 m = normalMatrix * n;
            float len = glm::length(m);
            normals[i] = len > 1e-12f ? m / len : n;
        }
    }
    if (wantColors) {
        grow(colors_, base + added);
        Color* colors = colors_.data() + base;
        if (color) {
            std::fill(colors, colors + added, *color);
        } else if (other.colors_.empty()) {
            std::fill(colors, colors + added, Color{});
        } else {
            std::copy(other.colors_.begin(), other.colors_.end(), colors);
        }
    }
    if (wantUv) {
        grow(uv_, base + added);
        glm::vec2* uv = uv_.data() + base;
        if (other.uv_.empty()) {
            std::fill(uv, uv + added, glm::vec2(0.0f));
        } else {
            std::copy(other.uv_.begin(), other.uv_.end(), uv);
        }
    }
    const std::size_t whole = other.triangles_.size() / 3 * 3;
    const std::size_t first = triangles_.size();
    grow(triangles_, first + whole);
    std::uint32_t* triangles = triangles_.data() + first;
    const auto offset = static_cast<std::uint32_t>(base);
    for (std::size_t t = 0; t < whole; t += 3) {
        // Added indices move past the existing vertices, and a mirroring transform also swaps the
        // last two so the face keeps its outer side. With 4 vertices already here, 0 1 2 becomes 4
        // 5 6, or 4 6 5 when mirrored.
        std::uint32_t a = offset + other.triangles_[t];
        std::uint32_t b = offset + other.triangles_[t + 1];
        std::uint32_t c = offset + other.triangles_[t + 2];
        triangles[t] = a;
        triangles[t + 1] = mirrored ? c : b;
        triangles[t + 2] = mirrored ? b : c;
    }
    if (added > 0) {
        // The same box as growing it vertex by vertex (or, for the first part, recalculating it).
        glm::vec3 low = hadVertices ? bounds_.min : vertices[0];
        glm::vec3 high = hadVertices ? bounds_.max : vertices[0];
        for (std::size_t i = 0; i < added; ++i) {
            low = glm::min(low, vertices[i]);
            high = glm::max(high, vertices[i]);
        }
        bounds_.min = low;
        bounds_.max = high;
    } else if (!hadVertices) {
        RecalculateBounds();
    }
    Touch();
}

// Empties the geometry but keeps the name and the reserved memory, unlike ReleaseCpuData. The
// render-only mark goes too, so a refilled mesh keeps its data until it is marked again.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    renderOnly_ = false;
    Touch();
}

}  // namespace fw::render
