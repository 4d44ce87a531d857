// The relay's made-up loss and delay on a fixed clock: what is lost, when each message falls
// due, and that reliable messages survive every setting once and in order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/net/RelayFaults.h"

namespace rp::test {
namespace {

using net::Delivery;
using net::RelayFaults;
using net::RelayFaultSettings;

// Stores the number low byte first, so 300 becomes {44, 1} and NumberOf gives back 44 + 256. Two
// bytes hold 0 to 65535, enough for the 10000 messages of the loss test.
net::Bytes Numbered(int n) { return {std::uint8_t(n & 0xff), std::uint8_t(n >> 8)}; }
int NumberOf(const net::Bytes& b) { return b[0] | (b[1] << 8); }

TEST(RelayFaultSettingsCheck, RefusesValuesOutOfRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    RelayFaultSettings settings;
    const char* refusedFlag;  // nullptr: accepted
  };
  // The settings are loss in percent, delay and jitter in milliseconds, then the seed. Jitter may
  // equal the delay but not exceed it, so 50 with 51 is refused: delay minus jitter would be
  // negative.
  const Case cases[] = {
      {{0.0, 0, 0, 1}, nullptr},
      {{100.0, 5000, 5000, 1}, nullptr},
      {{2.5, 80, 20, 7}, nullptr},
      {{-0.1, 0, 0, 1}, "--loss"},
      {{100.1, 0, 0, 1}, "--loss"},
      {{nan, 0, 0, 1}, "--loss"},
      {{0.0, -1, 0, 1}, "--delay"},
      {{0.0, 5001, 0, 1}, "--delay"},
      {{0.0, 50, 51, 1}, "--jitter"},
      {{0.0, 50, -1, 1}, "--jitter"},
  };
  for (const Case& c : cases) {
    const auto why = net::CheckFaultSettings(c.settings);
    SCOPED_TRACE(net::DescribeFaults(c.settings));
    if (!c.refusedFlag) {
      EXPECT_FALSE(why) << *why;
    } else {
      ASSERT_TRUE(why);
      // rfind with position 0 can match only at the start, so the message must begin with the
      // flag's name.
      EXPECT_EQ(why->rfind(c.refusedFlag, 0), 0u) << *why;
    }
  }
}

TEST(RelayFaults, RefusedSettingsMeanNoFaults) {
  // The delay of 6000 is over the 5000 limit. The valid loss of 100 percent must be dropped along
  // with it, or the message pushed below would vanish.
  RelayFaults faults({100.0, 6000, 0, 1});
  EXPECT_FALSE(faults.settings().active());
  faults.Push(1, 2, Numbered(1), Delivery::Unreliable, 10.0);
  EXPECT_EQ(faults.TakeDue(10.0).size(), 1u) << "nothing lost, nothing held";
}

TEST(RelayFaults, DelayHoldsEachMessageUntilDue) {
  struct Case {
    int delayMs, jitterMs;
    double earliest, latest;  // seconds after the push
  };
  // The bounds are delay minus jitter and delay plus jitter: 100 and 40 give 0.060 to 0.140
  // seconds.
  const Case cases[] = {{0, 0, 0.0, 0.0}, {100, 0, 0.100, 0.100}, {100, 40, 0.060, 0.140}, {5000, 5000, 0.0, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.delayMs) + " +/- " + std::to_string(c.jitterMs));
    RelayFaults faults({0.0, c.delayMs, c.jitterMs, 3});
    double spreadLow = 1e9, spreadHigh = -1e9;
    for (int i = 0; i < 200; ++i) {
      const double now = 50.0 + i * 0.001;
      faults.Push(1, 2, Numbered(i), Delivery::Unreliable, now);
    }
    // The first push is at 50.0, so nothing can fall due before that plus the shortest wait; 1e-9
    // absorbs rounding.
    EXPECT_GE(*faults.NextDue(), 50.0 + c.earliest - 1e-9);
    // Walk the clock in 1 ms steps and note when each message comes out.
    std::map<int, double> cameAt;
    // The last push is at 50.199 and the longest wait is 10 seconds, so 61.0 leaves room for every
    // message to come out.
    for (double t = 50.0; t < 61.0 && cameAt.size() < 200; t += 0.001)
      for (const net::DueRelay& m : faults.TakeDue(t)) cameAt[NumberOf(m.bytes)] = t;
    ASSERT_EQ(cameAt.size(), 200u);
    for (const auto& [n, t] : cameAt) {
      const double waited = t - (50.0 + n * 0.001);
      spreadLow = std::min(spreadLow, waited);
      spreadHigh = std::max(spreadHigh, waited);
      // The clock moves in 1 ms steps, so a message may be noticed up to 1 ms after it is due; the
      // tolerance covers that and rounding.
      EXPECT_GE(waited, c.earliest - 0.0011) << "message " << n;
      EXPECT_LE(waited, c.latest + 0.0011) << "message " << n;
    }
    if (c.jitterMs > 0) {
      // Waits can differ by up to twice the jitter, and 200 messages should cover more than half
      // of that range.
      EXPECT_GT(spreadHigh - spreadLow, c.jitterMs / 1000.0) << "jitter spreads the delays";
    }
    EXPECT_EQ(faults.pending(), 0u);
  }
}

TEST(RelayFaults, LossTakesItsShareOfUnreliableMessagesOnly) {
  struct Case {
    double lossPercent;
    double lowShare, highShare;  // of 10000 unreliable messages lost
  };
  // At 50 percent the standard deviation over 10000 messages is 0.005, so the band reaches six
  // deviations each way. At 0 and 100 percent the share must be exact.
  const Case cases[] = {{0.0, 0.0, 0.0}, {5.0, 0.04, 0.06}, {50.0, 0.47, 0.53}, {100.0, 1.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lossPercent);
    RelayFaults faults({c.lossPercent, 0, 0, 11});
    for (int i = 0; i < 10000; ++i) {
      faults.Push(1, 2, Numbered(i), Delivery::Unreliable, 1.0);
      faults.Push(1, 2, Numbered(i), Delivery::Reliable, 1.0);
    }
    int unreliable = 0, reliable = 0;
    // With no delay everything is due at the time it was pushed, so one call drains the queue; the
    // conditional picks which counter to raise.
    for (const net::DueRelay& m : faults.TakeDue(1.0)) (m.delivery == Delivery::Reliable ? reliable : unreliable)++;
    EXPECT_EQ(reliable, 10000) << "a reliable message is never lost";
    const double lost = 1.0 - unreliable / 10000.0;
    EXPECT_GE(lost, c.lowShare);
    EXPECT_LE(lost, c.highShare);
    EXPECT_EQ(faults.stats().lost, std::uint64_t(10000 - unreliable));
  }
}

// Which of 500 unreliable messages a run with this seed loses.
std::vector<int> Survivors(std::uint64_t seed) {
  RelayFaults faults({30.0, 20, 10, seed});
  for (int i = 0; i < 500; ++i) faults.Push(1, 2, Numbered(i), Delivery::Unreliable, i * 0.01);
  std::vector<int> kept;
  // The last push is at 4.99 and waits at most 30 ms, so by 100.0 all that was kept is due.
  for (const net::DueRelay& m : faults.TakeDue(100.0)) kept.push_back(NumberOf(m.bytes));
  return kept;
}

TEST(RelayFaults, TheSeedRepeatsARun) {
  EXPECT_EQ(Survivors(7), Survivors(7));
  EXPECT_NE(Survivors(7), Survivors(8));
}

TEST(RelayFaults, ReliableMessagesStayInOrderPerSenderUnderJitter) {
  // Jitter as wide as the delay, messages 1 ms apart: without the ordering many would overtake.
  RelayFaults faults({0.0, 200, 200, 5});
  const net::ClientId senders[] = {1, 3};
  for (int i = 0; i < 300; ++i)
    for (net::ClientId from : senders) {
      faults.Push(from, 2, Numbered(i), Delivery::Reliable, i * 0.001);
      faults.Push(from, 2, Numbered(i), Delivery::Unreliable, i * 0.001);
    }
  std::map<net::ClientId, std::vector<int>> reliableSeen;
  int unreliableOvertakes = 0, lastUnreliable = -1;
  // The last push is at 0.299 and may wait up to 0.4 seconds, so two seconds let everything out.
  for (double t = 0.0; t < 2.0; t += 0.001)
    for (const net::DueRelay& m : faults.TakeDue(t)) {
      if (m.delivery == Delivery::Reliable) {
        reliableSeen[m.from].push_back(NumberOf(m.bytes));
      } else if (m.from == 1) {
        // Compares with the highest number seen so far: an arrival order of 5, 8, 6 counts one
        // overtake, for the 6.
        if (NumberOf(m.bytes) < lastUnreliable) ++unreliableOvertakes;
        lastUnreliable = std::max(lastUnreliable, NumberOf(m.bytes));
      }
    }
  std::vector<int> expected(300);
  for (int i = 0; i < 300; ++i) expected[std::size_t(i)] = i;
  for (net::ClientId from : senders) EXPECT_EQ(reliableSeen[from], expected) << "once and in order from " << from;
  EXPECT_GT(unreliableOvertakes, 0) << "the jitter really reorders what may be reordered";
}

TEST(RelayFaults, ForgettingAReceiverDropsOnlyItsMessages) {
  RelayFaults faults({0.0, 100, 0, 1});
  faults.Push(1, 2, Numbered(1), Delivery::Reliable, 0.0);
  faults.Push(1, 3, Numbered(2), Delivery::Reliable, 0.0);
  faults.Push(2, 3, Numbered(3), Delivery::Unreliable, 0.0);
  // Client 2 is the receiver of the first message and the sender of the third; only the first may
  // go.
  faults.Forget(2);
  const auto due = faults.TakeDue(1.0);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].to, 3u);
  EXPECT_EQ(due[1].to, 3u);
  EXPECT_EQ(due[1].from, 2u) << "what it sent before still goes out";
}

TEST(RelayFaults, AFullQueueDropsUnreliableButKeepsReliable) {
  RelayFaults faults({0.0, 1000, 0, 1});
  // All pushes share time 0 and wait a second, so the queue is exactly full when the next two
  // arrive.
  for (std::size_t i = 0; i < net::kMaxPendingRelays; ++i) faults.Push(1, 2, {}, Delivery::Unreliable, 0.0);
  faults.Push(1, 2, Numbered(1), Delivery::Unreliable, 0.0);
  faults.Push(1, 2, Numbered(2), Delivery::Reliable, 0.0);
  EXPECT_EQ(faults.stats().overflow, 1u);
  // The extra unreliable message is the one overflow, while the reliable one is taken beyond the
  // limit, hence the plus one.
  EXPECT_EQ(faults.pending(), net::kMaxPendingRelays + 1);
  EXPECT_TRUE(faults.TakeDue(0.999).empty());
  // A message is due at exactly its time, not only after it.
  EXPECT_EQ(faults.TakeDue(1.0).size(), net::kMaxPendingRelays + 1);
}

}  // namespace
}  // namespace rp::test
