/*
 * Checks how the active edition turns machine kinds and the reflow, wave and laminator item
 * queries on and off. The item queries are gathered in two tables of function pointers so that
 * each one is checked the same way. Each test changes the process-wide edition returned by
 * qv::Edition(), and the fixture puts the saved copy back in TearDown so that no edition carries
 * into the next test.
 */
#include <gtest/gtest.h>

#include "frame/hv_common_edition.h"
#include "platform/qv_edition.h"

namespace {

using TQuery = bool (*)();

// Queries that the production edition keeps off, even when the reflow kind is enabled.
const TQuery kReflowWaveItems[] = {
    IsROHeatingTimeEnabled, IsROAboveTempEnabled, IsROCoolingTimeEnabled, IsROTopTempEnabled,
    IsROHeatingSlopeEnabled, IsROCoolingSlopeEnabled, IsROCurveValidTimeEnabled, IsWSHeatingEnabled,
    IsWSBeforeSolderEnabled, IsWSMainWaveEnabled, IsWSSubWaveEnabled, IsWSTotalSolderingTimeEnabled,
    IsWSTopMaxTempEnabled, IsWSCoolingEnabled, IsWSOutTempEnabled,
};
const TQuery kLaminatorItems[] = {
    IsLMPhase1Enabled, IsLMPhase2Enabled, IsLMPhase3Enabled, IsLMP1PeakTempEnabled, IsLMP1AboveTempEnabled,
    IsLMP1LaminatTimeEnabled, IsLMP2PeakTempEnabled, IsLMP2AboveTempEnabled, IsLMP2LaminatTimeEnabled,
    IsLMP3PeakTempEnabled, IsLMP3AboveTempEnabled, IsLMP3LaminatTimeEnabled,
};

struct EditionFixture : ::testing::Test {
    qv::TEdition saved = qv::Edition();
    void TearDown() override { qv::Edition() = saved; }
};

} // namespace

TEST_F(EditionFixture, ProductionEnablesTheLaminatorAlone)
{
    qv::Edition().SetProduction();
    EXPECT_FALSE(IsReflowEnabled());
    EXPECT_FALSE(IsWaveEnabled());
    EXPECT_TRUE(IsLaminatorEnabled());
    EXPECT_TRUE(IsMachineKindEnabled(2));
    EXPECT_FALSE(IsMachineKindEnabled(0));
    EXPECT_FALSE(IsMachineKindEnabled(3));
    // Kind numbers outside the ones tested, including a negative one, report false.
    EXPECT_FALSE(IsMachineKindEnabled(-1));
    for (TQuery q : kReflowWaveItems)
        EXPECT_FALSE(q());
    for (TQuery q : kLaminatorItems)
        EXPECT_TRUE(q());

    // The reflow and wave items stay off even with their kinds enabled.
    qv::Edition().mask = 0x7;
    EXPECT_TRUE(IsReflowEnabled());
    EXPECT_TRUE(IsMachineKindEnabled(1));
    for (TQuery q : kReflowWaveItems)
        EXPECT_FALSE(q());
}

TEST_F(EditionFixture, TestEditionAndEmptyMask)
{
    qv::Edition().EnableAll();
    for (TQuery q : kReflowWaveItems)
        EXPECT_TRUE(q());
    // A zero mask disables every kind, and the laminator items follow their kind even under the
    // edition that EnableAll set.
    qv::Edition().mask = 0;
    EXPECT_FALSE(IsMachineKindEnabled(2));
    for (TQuery q : kLaminatorItems)
        EXPECT_FALSE(q());
}
