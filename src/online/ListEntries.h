#pragma once
// The lobby's room buttons and the room's player entries are made from templates under a
// container. A removed entry leaves its container at once (a destroyed object would stay
// among the children until the frame ends), so the container's children always match the
// list they show.
#include "platform/core/Scene.h"

namespace rp {

class Transform;

Object& AddEntry(Scene& scene, const Template& make, Transform& container);
void RemoveEntry(Scene& scene, Object& entry);

}  // namespace rp
