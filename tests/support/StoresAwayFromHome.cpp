// Before any test runs, the stores are pointed at a temporary folder, so a test that forgets
// its sandbox can never write into the real home.
#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

class StoresAwayFromHome : public ::testing::Environment {
 public:
  void SetUp() override { rp::test::PointStoresAwayFromHome(); }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new StoresAwayFromHome);

}  // namespace
