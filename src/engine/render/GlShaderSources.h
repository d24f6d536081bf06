#pragma once
// The GL back end's programs, written in the language GLSL 3.30 core and GLSL ES 3.00 share: each
// source follows the version line (and, on ES, the default precisions) that Header gives.

namespace engine::gl_shaders {

inline constexpr const char* DesktopHeader = "#version 330 core\n";
// Everything highp: the palette holds matrices, and the pictures must match the desktop's.
inline constexpr const char* EsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
inline const char* Header(bool es) { return es ? EsHeader : DesktopHeader; }

// Flat-shaded meshes drawn in batches: every vertex carries its mesh copy's slot in the palette, a
// uniform buffer of six vec4 a slot: the model-view-projection matrix (four columns), the colour,
// and flags (x: 1 for an unlit copy). The buffer is bound one block of PALETTE_SLOTS slots at a
// time (the back end defines it from the context's largest uniform block), so a vertex reads the
// slot's place in its block. Vertices are the meshes' corners, shared by the faces around them, so
// they carry no normal: the fragment shader takes the face's from how the view-space position
// changes from pixel to pixel (exact for a flat face), and lights it there by one directional light
// (given in view space) and the ambient term. Per-vertex colour x copy colour.
inline constexpr int PaletteTexelsPerSlot = 6;
inline constexpr int MaxPaletteSlotsPerBlock = 512;  // 48 KiB, the most a block needs
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aSlot;
layout(std140) uniform Palette { vec4 uPalette[PALETTE_SLOTS * 6]; };
uniform mat4 uInverseProjection;
out vec4 vColor;
out vec3 vView;
flat out float vUnlit;
void main() {
    int i = int(aSlot % uint(PALETTE_SLOTS)) * 6;
    mat4 modelViewProjection = mat4(uPalette[i], uPalette[i + 1], uPalette[i + 2], uPalette[i + 3]);
    gl_Position = modelViewProjection * vec4(aPosition, 1.0);
    vView = (uInverseProjection * gl_Position).xyz;
    vColor = aColor * uPalette[i + 4];
    vUnlit = uPalette[i + 5].x;
}
)";

// The face's normal is turned to the viewer (who stands at the view's origin): the sign of the
// derivatives' cross product depends on which way the framebuffer's rows run, and that differs
// between drivers. A face seen from behind (a double-sided one) turns it over again, so that it is
// lit as its outward side.
inline constexpr const char* MeshFragment = R"(
in vec4 vColor;
in vec3 vView;
flat in float vUnlit;
uniform vec3 uDirectionToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vView), dFdy(vView)));
    if (dot(n, vView) > 0.0) n = -n;
    if (!gl_FrontFacing) n = -n;
    vec4 color = vColor;
    if (vUnlit == 0.0) {
        float lambert = max(dot(n, uDirectionToLight), 0.0);
        color.rgb *= min(uAmbient + uLightColor * lambert, vec3(1.0));
    }
    fragColor = color;
}
)";

// The sky: one triangle over the viewport at the far plane, coloured by the height of the view
// direction. Drawn after the opaque items with the depth test, so only where nothing covers it.
inline constexpr const char* SkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;  // the far-plane point under the pixel, homogeneous: linear across the screen
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vFar.xyz / vFar.w - uCameraPosition);
    float y = clamp(direction.y, -1.0, 1.0);
    float t = pow(1.0 - abs(y), uExponent);
    fragColor = y >= 0.0 ? mix(uTop, uHorizon, t) : mix(uBottom, uHorizon, t);
}
)";

// Quads placed in world space (billboards, particles), drawn in batches of up to eight textures.
// Each vertex carries its quad's style: bits 0-2 the texture slot, 3 coverage (the texture holds
// coverage only), 4 round (faded to a soft disc), 5 drawn without the depth test.
inline constexpr const char* QuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aStyle;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out uint vStyle;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vStyle = aStyle;
}
)";

// The quads' fragment shader; with DEPTH_OVERRIDE (a batch that mixes
// quads with and without the depth test) an untested quad's fragments lie on the near plane, so
// that the depth test passes them; blended quads write no depth, so nothing else changes.
// Textures have no mip levels: level 0 is what texture() would sample.
inline constexpr const char* QuadFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
flat in uint vStyle;
uniform sampler2D uTextures[8];
uniform int uFlipV[8];
out vec4 fragColor;
void main() {
    int slot = int(vStyle & 7u);
    vec2 uv = uFlipV[slot] != 0 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 texel;
    if (slot == 0) texel = textureLod(uTextures[0], uv, 0.0);
    else if (slot == 1) texel = textureLod(uTextures[1], uv, 0.0);
    else if (slot == 2) texel = textureLod(uTextures[2], uv, 0.0);
    else if (slot == 3) texel = textureLod(uTextures[3], uv, 0.0);
    else if (slot == 4) texel = textureLod(uTextures[4], uv, 0.0);
    else if (slot == 5) texel = textureLod(uTextures[5], uv, 0.0);
    else if (slot == 6) texel = textureLod(uTextures[6], uv, 0.0);
    else texel = textureLod(uTextures[7], uv, 0.0);
    vec4 color = (vStyle & 8u) != 0u ? vec4(vColor.rgb, vColor.a * texel.a) : vColor * texel;
    if ((vStyle & 16u) != 0u) color.a *= 1.0 - smoothstep(0.4, 1.0, length(vUv * 2.0 - 1.0));
    fragColor = color;
#ifdef DEPTH_OVERRIDE
    gl_FragDepth = (vStyle & 32u) != 0u ? 0.0 : gl_FragCoord.z;
#endif
}
)";
inline constexpr unsigned QuadStyleCoverage = 8, QuadStyleRound = 16, QuadStyleNoDepthTest = 32;

inline constexpr const char* OverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Alpha8 textures are swizzled to (1, 1, 1, coverage), so one path serves pictures and glyphs.
// Render targets are stored bottom row first: uFlipV turns the top-down uv over.
inline constexpr const char* OverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
uniform int uFlipV;
out vec4 fragColor;
void main() {
    vec2 uv = uFlipV != 0 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 texel = texture(uTexture, uv);
    fragColor = uCoverage != 0 ? vec4(vColor.rgb, vColor.a * texel.a) : vColor * texel;
}
)";

// Commands without a texture (panels, bars, masks: most of the UI's pixels) take the vertex colour
// as it is, which is what the textured program gives with its white texel, without the sampling.
inline constexpr const char* OverlayFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace engine::gl_shaders
