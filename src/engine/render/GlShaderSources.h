#pragma once
// GLSL 3.30 core sources of the GL back end's four programs.

namespace engine::gl_shaders {

// Flat-shaded meshes: per-vertex colour x material colour, lit per vertex (every triangle has its
// own vertices, so this is per face) by one directional light and the ambient term.
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uDirectionToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 vColor;
void main() {
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
    vec4 color = aColor * uColor;
    if (uUnlit == 0) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        float lambert = max(dot(n, uDirectionToLight), 0.0);
        color.rgb *= min(uAmbient + uLightColor * lambert, vec3(1.0));
    }
    vColor = color;
}
)";

inline constexpr const char* MeshFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The sky: one triangle over the viewport, coloured by the height of the view direction.
inline constexpr const char* SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
    vec4 p = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(p.xyz / p.w - uCameraPosition);
    float y = clamp(direction.y, -1.0, 1.0);
    float t = pow(1.0 - abs(y), uExponent);
    fragColor = y >= 0.0 ? mix(uTop, uHorizon, t) : mix(uBottom, uHorizon, t);
}
)";

// Quads placed in world space (billboards, particles) and in window pixels (the 2D overlay) share
// the fragment shader.
inline constexpr const char* QuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* OverlayVertex = R"(#version 330 core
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
inline constexpr const char* QuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
uniform int uRound;
uniform int uFlipV;
out vec4 fragColor;
void main() {
    vec2 uv = uFlipV != 0 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 texel = texture(uTexture, uv);
    vec4 color = uCoverage != 0 ? vec4(vColor.rgb, vColor.a * texel.a) : vColor * texel;
    if (uRound != 0) color.a *= 1.0 - smoothstep(0.4, 1.0, length(vUv * 2.0 - 1.0));
    fragColor = color;
}
)";

}  // namespace engine::gl_shaders
