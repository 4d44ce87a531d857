/*
 * Works out who serves and which marker each slot takes, from the parity of a score and one
 * formation bit per side. FirstDoublesService sets the bits for a new game,
 * DoublesServiceAfterRally carries them from rally to rally, and DoublesServeLayoutFor turns them
 * into markers. Both sides run through the same code, with their differences held in SideSpots.
 * Only the choice for a new game draws random numbers.
 */
#include "scoring/ServiceRules.h"

#include "platform/core/Random.h"

namespace rp {
namespace {

// Parities share the values 0 and 1 with the formation bits, which lets the helpers below compare
// the two directly.
constexpr int kEven = 0;
constexpr int kOdd = 1;

struct SideSpots {
  int evenBox;
  int oddBox;
  int partnerBox;
  int lowerSlot;   // 1 or 2: the slot a formation bit of 0 puts in the even court
  int higherSlot;  // 3 or 4
};
constexpr SideSpots kRed{5, 4, 6, 1, 3};
constexpr SideSpots kBlue{8, 7, 9, 2, 4};

// None would give Blue's spots, so callers return early on None or pass a slot from 1 to 4.
const SideSpots& SpotsOf(Side side) { return side == Side::Red ? kRed : kBlue; }
Side Other(Side side) { return side == Side::Red ? Side::Blue : Side::Red; }
int Parity(int score) { return score % 2 == 0 ? kEven : kOdd; }

// The player of a side standing in the court of the parity, by the side's formation bit.
int PlayerInCourt(const SideSpots& side, int bit, int parity) {
  // Red with bit 0 and an odd score gives slot 3; with bit 1 it gives slot 1.
  return bit == parity ? side.lowerSlot : side.higherSlot;
}
int PartnerOf(const SideSpots& side, int slot) { return slot == side.lowerSlot ? side.higherSlot : side.lowerSlot; }
// The formation bit that puts `slot` in the court of the parity.
int BitPutting(const SideSpots& side, int slot, int parity) { return slot == side.lowerSlot ? parity : 1 - parity; }

}  // namespace

SinglesServeSpots SinglesSpotsForScore(int winnerScore) {
  return Parity(winnerScore) == kEven ? SinglesServeSpots{1, 2} : SinglesServeSpots{0, 3};
}

std::optional<DoublesServeLayout> DoublesServeLayoutFor(int server, int servingScore, int p1LastSide,
                                                        int p2LastSide) {
  const Side serving = SideOfSlot(server);
  if (serving == Side::None) return std::nullopt;
  const Side receiving = Other(serving);
  const SideSpots& serveSide = SpotsOf(serving);
  const SideSpots& receiveSide = SpotsOf(receiving);
  const int parity = Parity(servingScore);

  DoublesServeLayout layout;
  layout.p1LastSide = p1LastSide;
  layout.p2LastSide = p2LastSide;
  // Refers into the layout, so the derived bit is returned to the caller along with the markers.
  int& servingBit = serving == Side::Red ? layout.p1LastSide : layout.p2LastSide;
  const int receivingBit = serving == Side::Red ? layout.p2LastSide : layout.p1LastSide;
  // For server 3 at score 5, parity is 1 and slot 3 is the higher slot, so the bit becomes 1 - 1 =
  // 0.
  servingBit = BitPutting(serveSide, server, parity);
  const int receiver = PlayerInCourt(receiveSide, receivingBit, parity);

  const int serverPartner = PartnerOf(serveSide, server);
  const int receiverPartner = PartnerOf(receiveSide, receiver);
  // Continuing with server 3 at score 5 and Blue's bit at 0: slot 4 receives, slot 3 goes to box
  // 4, slot 4 to box 7, and partners 1 and 2 to boxes 6 and 9.
  const int courtOfServer = parity == kEven ? serveSide.evenBox : serveSide.oddBox;
  const int courtOfReceiver = parity == kEven ? receiveSide.evenBox : receiveSide.oddBox;
  layout.boxOfSlot[server] = courtOfServer;
  layout.boxOfSlot[receiver] = courtOfReceiver;
  layout.boxOfSlot[serverPartner] = serveSide.partnerBox;
  layout.boxOfSlot[receiverPartner] = receiveSide.partnerBox;

  layout.homePointOfSlot[server] = 0;
  layout.homePointOfSlot[receiver] = 0;
  layout.homePointOfSlot[serverPartner] = 1;
  layout.homePointOfSlot[receiverPartner] = 1;
  // Has to follow the four writes above, one of which has already given slot 1 a 0 or 1.
  layout.homePointOfSlot[1] = -1;
  layout.boxOfSlot[0] = -1;
  layout.homePointOfSlot[0] = -1;

  layout.receiver = receiver;
  return layout;
}

DoublesService DoublesServiceAfterRally(Side winner, int winnerScore, DoublesService before) {
  if (winner == Side::None) return before;
  const SideSpots& side = SpotsOf(winner);
  int& bit = winner == Side::Red ? before.p1LastSide : before.p2LastSide;
  // Swapping the bit keeps the same server in the right court, because the raised score has the
  // other parity: slot 1 serving at 2 with bit 0 goes to 3 with bit 1. If the service passes to
  // Blue at score 3 with bit 0, slot 4 serves.
  if (SideOfSlot(before.server) == winner)
    bit = 1 - bit;
  else
    before.server = PlayerInCourt(side, bit, Parity(winnerScore));
  return before;
}

int FirstSinglesServer(Side lastGameWinner) {
  if (lastGameWinner == Side::Red) return 1;
  if (lastGameWinner == Side::Blue) return 2;
  // Relies on Range leaving out its upper bound, so the draw is slot 1 or 2.
  return Random::Range(1, 3);
}

DoublesService FirstDoublesService(Side lastGameWinner) {
  DoublesService service{};
  if (lastGameWinner == Side::Red)
    service.server = Random::Range(0, 2) == 0 ? 1 : 3;
  else if (lastGameWinner == Side::Blue)
    service.server = Random::Range(0, 2) == 0 ? 2 : 4;
  else
    service.server = Random::Range(1, 5);
  const Side serving = SideOfSlot(service.server);
  // A new game is at 0, which is even, so server 3 gives bit 1 and server 1 gives bit 0.
  const int servingBit = BitPutting(SpotsOf(serving), service.server, kEven);
  const int otherBit = Random::Range(0, 2);
  service.p1LastSide = serving == Side::Red ? servingBit : otherBit;
  service.p2LastSide = serving == Side::Blue ? servingBit : otherBit;
  return service;
}

}  // namespace rp
