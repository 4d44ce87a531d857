#pragma once
// Shared by the balance benchmarks: tells, for every shot, whether it went in.
#include <cmath>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace rp::bench {

// Judges each shot by what happens next: returned by the other side or landing in its court
// (or on its body) is in; landing out, in the hitter's own court or on the hitter's own body
// is not.
struct ShotJudge : Component {
  int pendingSide = 0;  // 1 Red, 2 Blue, 0 none
  std::string pendingKind;
  int shots[3] = {0, 0, 0};
  int in[3] = {0, 0, 0};
  std::map<std::string, int>* failures = nullptr;  // "side shot/state -> tag", counted
  float sideLine = 3.46f;  // |z| of the side lines, to tell wide from long (units)
  void Hit(int side, const std::string& kind) {
    if (pendingSide != 0 && pendingSide != side) ++in[pendingSide];
    pendingSide = side;
    pendingKind = kind;
    ++shots[side];
  }
  void OnCollisionEnter(Collision& c) override {
    if (pendingSide == 0) return;
    const std::string& tag = c.tag();
    const bool redShot = pendingSide == 1;
    if (tag == "In" || tag == "BotCollision") {
      if (redShot) ++in[1];
    } else if (tag == "In2" || tag == "PlayerCollision") {
      if (!redShot) ++in[2];
    } else if (tag != "Out") {
      return;  // net, posts: the flight goes on
    }
    const bool good = (redShot && (tag == "In" || tag == "BotCollision")) || (!redShot && (tag == "In2" || tag == "PlayerCollision"));
    if (good && failures) ++(*failures)[std::string(redShot ? "Red " : "Blue ") + pendingKind + " wins: " + tag];
    if (!good && failures) {
      const glm::vec3 at = transform().position();
      const char* where = tag != "Out" ? "" : (std::fabs(at.z) > sideLine ? " wide" : " long");
      ++(*failures)[std::string(redShot ? "Red " : "Blue ") + pendingKind + " -> " + tag + where];
    }
    pendingSide = 0;
  }
};

}  // namespace rp::bench
