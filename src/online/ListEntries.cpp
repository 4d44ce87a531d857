/*
 * Makes list entries from a template under a container, and hides and unparents them before the
 * scene is told to destroy them.
 */
#include "online/ListEntries.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace rp {

Object& AddEntry(Scene& scene, const Template& make, Transform& container) {
  Object& entry = scene.Instantiate(make);
  entry.SetParent(&container.object(), false);
  return entry;
}

void RemoveEntry(Scene& scene, Object& entry) {
  entry.SetActive(false);
  entry.SetParent(nullptr, false);
  scene.Destroy(entry);
}

}  // namespace rp
