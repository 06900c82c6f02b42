// The layer tables exist for every raster test, as they do for the running program.

#include <gtest/gtest.h>

#include "raster/layer/LayerTables.h"

namespace {

class CLayerTablesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(0, BuildDivTables()); }
  void TearDown() override { FreeDivTables(); }
};

const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CLayerTablesEnvironment);

}  // namespace
