/*
 * Holds the shader text for meshes, sprites and the sky as compile-time strings. Mesh vertices go
 * through a model matrix assembled from four column attributes, while sprite vertices arrive in
 * world space and only need the view projection. Both pass the world position on, because their
 * fragment stages measure fog from it with the shared fog function pasted in front. The sky needs
 * no vertex buffer: gl_VertexID yields the corners (-1,-1), (3,-1) and (-1,3), a triangle that
 * covers the view, and z equal to w puts it on the far plane.
 */
#pragma once
// The renderer's GLSL, in the subset that "#version 330 core" and "#version 300 es" share
// (explicit attribute locations, in/out, texture(), derivatives); ShaderProgram adds the header.
#include <string_view>

namespace fw::render::shaders {

// Meshes. Variants by define: SMOOTH (vertex normals instead of the face normal), TEXTURED, LIT.
inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform float uVertexColors;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifdef SMOOTH
    vNormal = transpose(inverse(mat3(model))) * aNormal;
#else
    vNormal = vec3(0.0, 1.0, 0.0);
#endif
    vColor = mix(vec4(1.0), aColor, uVertexColors) * uColor * iColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Fog shared by the mesh and sprite fragment stages: visibility 1 near, 0 fully fogged.
#define FW_FOG_FUNCTION                                                                          \
    "uniform int uFogMode;\n"                                                                    \
    "uniform vec3 uFogParams;\n"                                                                 \
    "uniform vec3 uFogColor;\n"                                                                  \
    "uniform vec3 uCameraPosition;\n"                                                            \
    "float FogVisibility(vec3 world) {\n"                                                        \
    "    float d = length(world - uCameraPosition);\n"                                           \
    "    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, " \
    "0.0001), 0.0, 1.0);\n"                                                                      \
    "    if (uFogMode == 2) return exp(-uFogParams.x * d);\n"                                    \
    "    if (uFogMode == 3) { float x = uFogParams.x * d; return exp(-x * x); }\n"               \
    "    return 1.0;\n"                                                                          \
    "}\n"

// Lighting applies only with LIT. Interpolation shortens vNormal, so SMOOTH normalizes it again,
// then flips it on back faces. uLightDirection points the way the light travels, hence the minus
// sign in the diffuse term. The ambient term follows n.y: 1 takes the sky colour, -1 the ground
// colour, and 0 an equal mix. Fog comes after lighting, so distant surfaces reach the plain fog
// colour; uFogAmount 0 turns it off, and alpha is left alone so that blending still works.
inline constexpr std::string_view kMeshFragment = FW_FOG_FUNCTION R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uFogAmount;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
#ifdef SMOOTH
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#else
    // The face's own normal from the screen-space slopes of the position: the faceted look
    // whatever normals the mesh carries. It always faces the viewer.
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
#endif
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    rgb *= ambient + uLightColor * diffuse;
#endif
    float visibility = mix(1.0, FogVisibility(vWorld), uFogAmount);
    rgb = mix(uFogColor, rgb, visibility);
    fragColor = vec4(rgb, base.a);
}
)";

// Camera-facing quads of particles and sprites, built on the CPU in world space.
inline constexpr std::string_view kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// For round sprites the texture coordinates are mapped to -1..1, and r is the squared distance
// from the centre. Alpha stays full up to r = 0.75 and then falls to 0 at r = 1, which softens the
// rim: r = 0.9 leaves 0.4 of it. Additive colour is scaled towards black, which adds nothing to
// the picture; mixing in the fog colour instead would make far glows brighten the fog behind them.
inline constexpr std::string_view kSpriteFragment = FW_FOG_FUNCTION R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uRound;
uniform float uFogAmount;
uniform float uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uRound > 0.5) {
        vec2 q = vUv * 2.0 - 1.0;
        float r = dot(q, q);
        if (r > 1.0) discard;
        c.a *= clamp((1.0 - r) * 4.0, 0.0, 1.0);
    }
    if (c.a <= 0.004) discard;
    float visibility = mix(1.0, FogVisibility(vWorld), uFogAmount);
    // Additive glows fade out with distance; blended ones fade into the fog colour.
    if (uAdditive > 0.5) c.rgb *= visibility;
    else c.rgb = mix(uFogColor, c.rgb, visibility);
    fragColor = c;
}
)";

// The sky: one triangle over the whole view, coloured by the height of the view direction.
inline constexpr std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Above the horizon the blend follows the height of the direction: with an exponent of 0.6, d.y =
// 0.25 is about 44% of the way to the top colour. Below it, -d.y keeps the base of pow from being
// negative, where GLSL leaves the result undefined; the square root turns 0.25 into 0.5.
// uSunDirection points towards the sun, so s is 1 at its centre. The power of 8 gives a wide,
// faint halo and the power of 256 a small bright core.
inline constexpr std::string_view kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunGlow;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c;
    if (d.y >= 0.0) c = mix(uHorizon, uTop, pow(d.y, uExponent));
    else c = mix(uHorizon, uBottom, pow(-d.y, 0.5));
    float s = max(dot(d, uSunDirection), 0.0);
    c += uSunColor * uSunGlow * (pow(s, 8.0) * 0.35 + pow(s, 256.0));
    fragColor = vec4(c, 1.0);
}
)";

#undef FW_FOG_FUNCTION

}  // namespace fw::render::shaders
