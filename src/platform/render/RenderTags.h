#pragma once
// Component::lookupTag values of the components the renderer gathers each frame.
namespace rp::render_tags {
constexpr int kMeshRenderer = 1;
constexpr int kCamera = 2;
constexpr int kLight = 3;
}  // namespace rp::render_tags
