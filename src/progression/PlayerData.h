#pragma once
// The saved progression record: what the progression file holds. The field order is the
// order of the members in the file.
namespace rp {

struct PlayerData {
  // Copies the seven progression values of PlayerMovementStatics as they are now.
  PlayerData();

  int level;
  float exp;
  int points;
  int spdBST;
  int accBST;
  int pwrBST;
  int nrgBST;
  bool musicBool = false;  // always false; never read
  bool firstBool = false;  // always false; never read
};

}  // namespace rp
