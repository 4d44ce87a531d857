/*
 * Makes objects from registered factories, looked up by path in one map that both directions
 * share. Create serves this device: it checks the request, sends an Instantiate message and then
 * runs the factory with the local id as owner. Received serves the other side, running the factory
 * with the sender as owner once mayCreate agrees. A path has to be registered before either is
 * called, since an unknown one yields nullptr and a log line.
 */
#include "onlinematch/NetworkedObjects.h"

#include "onlinematch/MatchLink.h"
#include "onlinematch/OnlineMessages.h"
#include "platform/core/Log.h"

namespace rp::online {

std::string TemplatePath(const std::string& folder, const std::string& name) {
  return folder + kPathSeparator + name;
}

void NetworkedObjects::Register(const std::string& path, Factory factory) { factories_[path] = std::move(factory); }

Object* NetworkedObjects::Create(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                                 int group) {
  const auto found = factories_.find(path);
  if (found == factories_.end()) {
    Log::Error("networked object: no template \"" + path + "\"; nothing made");
    return nullptr;
  }
  if (group != 0) {
    Log::Error("networked object: group " + std::to_string(group) + " is not used; nothing made");
    return nullptr;
  }
  if (!link) {
    Log::Error("networked object: no network link handed in; nothing made");
    return nullptr;
  }
  Instantiate message;
  message.path = path;
  message.position = position;
  // The message holds the quaternion as x, y, z, w, while glm's constructor takes w first;
  // Received has to undo this same order.
  message.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
  message.group = 0;
  const net::Bytes payload = EncodePayload(MatchMessage{message});
  link->Send(static_cast<std::uint8_t>(MatchMessageType::Instantiate), payload, net::Delivery::Reliable);
  return found->second(position, rotation, link->localId());
}

Object* NetworkedObjects::Received(const Instantiate& message, net::ClientId sender) {
  const auto found = factories_.find(message.path);
  if (found == factories_.end()) {
    Log::Error("networked object from client " + std::to_string(sender) + ": no template \"" + message.path +
               "\"; ignored");
    return nullptr;
  }
  if (mayCreate && !mayCreate(message.path, sender)) {
    Log::Error("networked object \"" + message.path + "\" from client " + std::to_string(sender) +
               ", which may not make it; ignored");
    return nullptr;
  }
  // Normalized because the four received numbers need not have length one, and a factory expects a
  // pure rotation.
  const glm::quat rotation(message.rotation.w, message.rotation.x, message.rotation.y, message.rotation.z);
  return found->second(message.position, glm::normalize(rotation), sender);
}

}  // namespace rp::online
