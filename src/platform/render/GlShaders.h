#pragma once
// GLSL 330 sources of the renderer's programs.
namespace rp::shaders {

// Lambert and ambient, tinted vertex colours, optional shadow map with 2x2 filtered taps.
// Drawn instanced: each instance brings its model matrix, normal matrix and tint, so every
// copy of one mesh in one draw state is a single draw.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec3 iTint;
layout(location = 11) in uint iVolumes;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vNormal;
out vec3 vColour;
out vec4 vLightSpace;
flat out vec3 vTint;
flat out uint vVolumes;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vVolumes = iVolumes;
  vNormal = iNormalMatrix * aNormal;
  vColour = aColour;
  vTint = iTint;
  vLightSpace = uLightMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// The lit fragment program's body; kLitFragmentPlain and kLitFragmentShadowed put a header
// before it. The software rasteriser runs both sides of a branch, so a shadow lookup behind an
// `if` still costs every pixel: surfaces out of the casters' reach use the plain variant, which
// has no lookup code at all.
inline constexpr const char* kLitFragmentBody = R"(
in vec3 vNormal;
in vec3 vColour;
in vec4 vLightSpace;
flat in vec3 vTint;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform int uUnlit;
#if SHADOWED
uniform int uShadowTaps;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
// Where in the map casters lie; a point outside all of them is lit.
uniform vec4 uShadowRects[8];
uniform int uShadowRectCount;
// The shadow volumes' screen rectangles (x, y, width, height in pixels) and, per instance, the
// volumes the item reaches into: a pixel is redrawn only inside a rectangle of one of those.
flat in uint vVolumes;
uniform ivec4 uVolumeRects[4];
uniform int uVolumeRectCount;
#endif
out vec4 fragColour;

float Sunlit(float facing) {
#if SHADOWED
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  bool covered = false;
  for (int i = 0; i < uShadowRectCount; ++i) {
    vec4 r = uShadowRects[i];
    covered = covered || (p.x >= r.x && p.y >= r.y && p.x <= r.z && p.y <= r.w);
  }
  if (!covered) return 1.0;
  // Steeper surfaces need more bias to keep their own depth from shadowing them.
  p.z -= mix(0.004, 0.0012, facing);
  if (uShadowTaps <= 1) return texture(uShadowMap, p);
  float sum = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      sum += texture(uShadowMap, p + vec3((vec2(x, y) - 0.5) * uShadowTexel, 0.0));
  return sum * 0.25;
#else
  return 1.0;
#endif
}

void main() {
#if SHADOWED
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  bool inside = false;
  for (int v = 0; v < uVolumeRectCount; ++v) {
    ivec4 r = uVolumeRects[v];
    inside = inside || ((vVolumes & (1u << uint(v))) != 0u && pixel.x >= r.x && pixel.y >= r.y &&
                        pixel.x < r.x + r.z && pixel.y < r.y + r.w);
  }
  if (!inside) discard;
#endif
  vec3 albedo = vTint * vColour;
  if (uUnlit != 0) {
    fragColour = vec4(albedo, 1.0);
    return;
  }
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float facing = max(dot(n, uToLight), 0.0);
  float lit = facing > 0.0 ? Sunlit(facing) : 1.0;
  fragColour = vec4(albedo * (uAmbient + uLightColour * facing * lit), 1.0);
}
)";
inline constexpr const char* kLitFragmentPlain = "#version 330 core\n#define SHADOWED 0\n";
inline constexpr const char* kLitFragmentShadowed = "#version 330 core\n#define SHADOWED 1\n";

// One colour, no light: blob shadows, and depth-only passes into the shadow map. Drawn
// instanced: each instance brings its whole model-view-projection matrix and its colour.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModelViewProjection;
layout(location = 7) in vec4 iColour;
flat out vec4 vColour;
void main() {
  vColour = iColour;
  gl_Position = iModelViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
flat in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

}  // namespace rp::shaders
