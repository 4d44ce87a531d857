#pragma once
// Networked objects: an object made from a template on every device of the room. The device
// that asks makes it at once and tells the room (a reliable Instantiate message with the
// template's resource path, the position, the rotation and group 0); every other device makes
// the same object from the same template when the message arrives. The templates a scene
// offers are registered here by path; a path nobody registered, or numbers that are not a
// place on the court, are logged and nothing is made.
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/net/NetTypes.h"

namespace rp::online {

class MatchLink;
struct Instantiate;

// The folder of the online player templates and the path separator of resource paths.
inline constexpr const char* kTemplateFolder = "NetsynPrefabs";
inline constexpr char kPathSeparator = '/';
std::string TemplatePath(const std::string& folder, const std::string& name);

class NetworkedObjects : public Component {
 public:
  // The network the Instantiate messages go out on (the match's own link).
  MatchLink* link = nullptr;

  // Makes the object of a template here. `owner` is the device that asked for it (this
  // device's id for its own objects).
  using Factory = std::function<Object*(const glm::vec3& position, const glm::quat& rotation, net::ClientId owner)>;
  void Register(const std::string& path, Factory factory);
  bool Offers(const std::string& path) const { return factories_.count(path) > 0; }

  // Makes the object here and asks every other device of the room to make it; nullptr (and
  // nothing sent) for a template not offered or a group other than 0.
  Object* Create(const std::string& path, const glm::vec3& position, const glm::quat& rotation, int group);
  // An Instantiate message from `sender` (already decoded and range-checked).
  Object* Received(const Instantiate& message, net::ClientId sender);

  // Who may ask for a template (the match allows each player template to one device); unset:
  // anyone. A refused request is logged and nothing is made.
  std::function<bool(const std::string& path, net::ClientId sender)> mayCreate;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace rp::online
