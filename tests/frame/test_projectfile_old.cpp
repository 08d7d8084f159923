/*
 * Checks that LoadProjectFile reads the older process-file layouts (reflow, wave and laminator
 * versions 1 and 2, and the table layout with and without a version) into the current TProjectDef
 * record. Most tests load a fixture through LoadFixture and compare single fields. In these
 * fixtures, fields the older layout lacks stay at their defaults, and a record that breaks a range
 * or order rule is dropped or left at zero while the load still succeeds. The last test saves such
 * records and loads them again, so nothing an older layout accepted may get lost on the way.
 */
#include "projectfile_fixtures.h"

#include <QTemporaryDir>

#include "frame/hv_common_units.h"

TEST(ProjectFileOld, ReflowVersion1)
{
    const TProjectDef d = LoadFixture("reflow_v1.hvsp");
    EXPECT_EQ(d.ProjectName, QStringLiteral("Old reflow"));
    EXPECT_EQ(d.OvenManufacture, QStringLiteral("BTU"));
    // A Windows path in "Graph": only its file name counts, beside the process file.
    EXPECT_EQ(d.GraphFileName, ProjectFixture("board.png"));
    EXPECT_EQ(d.ValidDataStartBy, 0);            // no valid-data rules in this layout
    EXPECT_EQ(d.StartByTemp, 0.0f);
    const TReflowOvenProjectDef &ro = d.ReflowOven;
    EXPECT_FLOAT_EQ(ro.Len, 4000);
    ASSERT_EQ(ro.TempZones.size(), 1);
    EXPECT_FLOAT_EQ(ro.TempZones[0].Temp2, 170);   // one temperature per zone
    // Only the order is checked, no tags: equal ends and equal limits are kept.
    ASSERT_EQ(ro.HeatingTime.Recs.size(), 1);
    const TROHeatingTimeRec &h = ro.HeatingTime.Recs[0];
    EXPECT_FALSE(h.TempFromStart);
    // Equal low and high bounds (150 and 150) are kept here; in TableVersion2Reflow an equal time
    // range of 10 .. 10 removes its record instead.
    EXPECT_FLOAT_EQ(h.TempFromLow, 150);
    EXPECT_FLOAT_EQ(h.TempToHigh, 150);
    ASSERT_EQ(ro.AboveTemp.Recs.size(), 1);
    // A temperature of 5000 is stored as read: this layout applies no range check to it.
    EXPECT_FLOAT_EQ(ro.AboveTemp.Recs[0].Temp, 5000);
    ASSERT_EQ(ro.CoolingTime.Recs.size(), 1);
    EXPECT_FALSE(ro.CoolingTime.Recs[0].TempFromMax);
    EXPECT_FALSE(ro.CoolingTime.Recs[0].TempToEnd);
    EXPECT_FLOAT_EQ(ro.CoolingTime.Recs[0].TempFromHigh, 200);
    EXPECT_FLOAT_EQ(ro.CoolingTime.Recs[0].TempToLow, 100);
    // 250 above 240: the peak-temperature statistic is switched off.
    EXPECT_EQ(ro.TopTemp, TROTopTemp{});
    ASSERT_EQ(ro.HeatingSlopes.Recs.size(), 1);
    // The calculation period comes back exactly as 1, so it is compared with EXPECT_EQ rather than
    // as a float within tolerance.
    EXPECT_EQ(ro.HeatingSlopes.Recs[0].CalcPeriod, 1.0f);
    ASSERT_EQ(ro.CoolingSlopes.Recs.size(), 1);  // positive cooling slopes pass here
    EXPECT_FLOAT_EQ(ro.CoolingSlopes.Recs[0].SlopeUpperLimit, 3);
    EXPECT_FLOAT_EQ(ro.CurveValidTime.Temp2, 150);
    ASSERT_EQ(ro.Channels.size(), 1);
    EXPECT_EQ(ro.Channels[0].GROUP, 0);          // not read in this layout
    // A channel's column switches come from the file one by one, so a channel can show the
    // curve-valid time while hiding the above-temperature column.
    EXPECT_FALSE(ro.Channels[0].ShowAboveTemp);
    EXPECT_TRUE(ro.Channels[0].ShowCurveValidTime);
}

TEST(ProjectFileOld, WaveVersion1SensorSlots)
{
    const TProjectDef d = LoadFixture("wave_v1.hvsp");
    EXPECT_EQ(d.OvenType, 1);
    EXPECT_TRUE(d.OvenManufacture.isEmpty());
    const TWaveSolderProjectDef &ws = d.WaveSolder;
    EXPECT_FALSE(ws.DoubleWave);
    EXPECT_FALSE(ws.SubWave.ShowCol_PeakTemp);   // single wave: the sub wave is not read
    EXPECT_FLOAT_EQ(ws.MainWave.TempLowerLimit, 240);
    EXPECT_FALSE(ws.TotalSolderingTime.ShowCol_TotalSolderingTime);   // not in this layout
    EXPECT_EQ(ws.TotalSolderingTime.SolderTimeUpperLimit, 0.0f);
    // LTS 3 and RTS 1 become channels 1 and 3; LBS 0, MBS 300 and RBS without ID do not.
    ASSERT_EQ(ws.ChannelDefs.size(), 2);
    // The channels come out sorted by ID, not by slot: RTS with ID 1 is first and LTS with ID 3 is
    // second.
    const TWSChannelDef &right = ws.ChannelDefs[0];
    const TWSChannelDef &left = ws.ChannelDefs[1];
    EXPECT_EQ(right.ID, 1);
    EXPECT_EQ(right.Name, QStringLiteral("right top"));
    // 33554432 is no colour the current layout keeps: the channel's default.
    EXPECT_EQ(right.Color, static_cast<int32_t>(DefaultCurveColor(1)));
    EXPECT_EQ(left.ID, 3);
    EXPECT_EQ(left.Name, QStringLiteral("left top"));
    // A top slot gives POSZ 0; in TableVersion2Wave the bottom slots LBS and RBS give POSZ 1.
    EXPECT_EQ(left.POSZ, 0);
    EXPECT_FALSE(left.ShowHeatingSlope);
    EXPECT_FALSE(left.ShowOutTemp);
    EXPECT_TRUE(left.ShowCoolingSlope);
    EXPECT_FALSE(left.ShowTotalSolderingTime);
    EXPECT_EQ(left.POSX, 0.0f);
}

TEST(ProjectFileOld, WaveVersion2ReadsLikeVersion3WithoutRules)
{
    const TProjectDef d = LoadFixture("wave_v2.hvsp");
    // Version 2 has no valid-data rules, so the stop rule and its time stay 0. Unlike version 1,
    // it does carry the total-soldering-time column.
    EXPECT_EQ(d.ValidDataStopBy, 0);
    EXPECT_EQ(d.StopByTime, 0.0f);
    EXPECT_TRUE(d.WaveSolder.TotalSolderingTime.ShowCol_TotalSolderingTime);
    ASSERT_EQ(d.WaveSolder.ChannelDefs.size(), 2);
    EXPECT_EQ(d.WaveSolder.ChannelDefs[0].ID, 2);
    EXPECT_EQ(d.WaveSolder.ChannelDefs[1].POSZ, 1);
}

TEST(ProjectFileOld, LaminatorVersion2HasTwoPhases)
{
    const TProjectDef d = LoadFixture("laminator_v2.hvsp");
    const TLaminatorProjectDef &lm = d.Laminator;
    ASSERT_EQ(lm.Phases.size(), 2);
    const TLMPhase &p1 = lm.Phases[0];
    EXPECT_FLOAT_EQ(p1.PlateTempSetting, 140);
    EXPECT_FLOAT_EQ(p1.PeakTemp.TempUpperLimit, 145);
    ASSERT_EQ(p1.AboveTemp.Recs.size(), 1);
    EXPECT_EQ(p1.AboveTemp.Recs[0].ColTitle, QStringLiteral("over 100"));
    EXPECT_EQ(p1.LaminatTime.TimeLowLimit, 0.0f);   // -1 .. 100 is refused
    EXPECT_EQ(p1.LaminatTime.TimeHighLimit, 0.0f);
    EXPECT_FLOAT_EQ(p1.AirInflationTimePoint, 100);
    // The second phase must equal a default phase whose four time points are all 100, so every
    // other setting of that phase is left cleared.
    TLMPhase cleared;
    cleared.StartTimePoint = cleared.VacuumizingTimePoint = 100;
    cleared.LaminatTimePoint = cleared.AirInflationTimePoint = 100;
    EXPECT_EQ(lm.Phases[1], cleared);
    ASSERT_EQ(lm.Channels.size(), 1);
    const TLMChannelDef &c = lm.Channels[0];
    EXPECT_FALSE(c.ShowP1PeakTemp);
    EXPECT_TRUE(c.ShowP1AboveTemp);
    EXPECT_FALSE(c.ShowP2LaminatTime);
    EXPECT_TRUE(c.ShowP3PeakTemp && c.ShowP3AboveTemp && c.ShowP3LaminatTime);   // set, not read
}

TEST(ProjectFileOld, OlderLaminatorWithoutPhaseGroupsLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.hvsp"));
    // A hand-written version-1 laminator with an empty Phase2 element and no phase groups still
    // loads. It yields two phases, and the first stays at the TLMPhase defaults.
    ASSERT_TRUE(WriteAll(path, "<ProjectDef><FileVer>1</FileVer><ProjectName>L</ProjectName>"
                               "<OvenType>2</OvenType><Phase2/></ProjectDef>"));
    TProjectDef d;
    ASSERT_TRUE(LoadProjectFile(path, d));
    ASSERT_EQ(d.Laminator.Phases.size(), 2);
    EXPECT_EQ(d.Laminator.Phases[0], TLMPhase{});
}

TEST(ProjectFileOld, TableWithoutVersion)
{
    // With no FileVer element, the file is read as the table layout; OvenType 0 selects the reflow
    // part.
    const TProjectDef d = LoadFixture("table_nover.hvsp");
    EXPECT_EQ(d.OvenType, 0);
    EXPECT_EQ(d.ProjectName, QStringLiteral("Table reflow"));
    EXPECT_EQ(d.GraphFileName, ProjectFixture("board.png"));
    const TReflowOvenProjectDef &ro = d.ReflowOven;
    EXPECT_FLOAT_EQ(ro.Velo, 12.5f);
    // Both velocity units and the length unit are 0 after loading this file.
    EXPECT_EQ(ro.VeloUnitLen, 0);
    EXPECT_EQ(ro.VeloUnitTime, 0);
    EXPECT_FLOAT_EQ(ro.Len, 3000);
    EXPECT_EQ(ro.LenUnit, 0);
    // Kept: Area1 (empty name) and Area4 (length 0); dropped: no upper
    // temperature, 2000 °C, no name element.
    ASSERT_EQ(ro.TempZones.size(), 2);
    EXPECT_TRUE(ro.TempZones[0].Name.isEmpty());
    EXPECT_FLOAT_EQ(ro.TempZones[0].Temp2, 155);
    EXPECT_EQ(ro.TempZones[1].Name, QStringLiteral("Peak"));
    EXPECT_TRUE(ro.HeatingTime.ShowCol);
    ASSERT_EQ(ro.HeatingTime.Recs.size(), 1);
    EXPECT_TRUE(ro.HeatingTime.Recs[0].ColTitle.isEmpty());
    EXPECT_FLOAT_EQ(ro.HeatingTime.Recs[0].TimeUpperLimit, 60);
    ASSERT_EQ(ro.AboveTemp.Recs.size(), 1);
    ASSERT_EQ(ro.CoolingTime.Recs.size(), 1);
    EXPECT_FLOAT_EQ(ro.CoolingTime.Recs[0].TempFromHigh, 200);
    EXPECT_TRUE(ro.TopTemp.ShowCol);
    EXPECT_FALSE(ro.TopTemp.ShowTopTempDiff);
    EXPECT_FLOAT_EQ(ro.TopTemp.Temp1, 235);      // the first item only
    EXPECT_FLOAT_EQ(ro.TopTemp.Temp2, 250);
    ASSERT_EQ(ro.HeatingSlopes.Recs.size(), 1);
    EXPECT_FLOAT_EQ(ro.HeatingSlopes.Recs[0].CalcPeriod, -2);   // taken as read
    ASSERT_EQ(ro.CoolingSlopes.Recs.size(), 1);
    EXPECT_FLOAT_EQ(ro.CoolingSlopes.Recs[0].SlopeLowerLimit, -3);
    EXPECT_TRUE(ro.CurveValidTime.ShowCol);      // present, but 150 > 100 is not stored
    EXPECT_EQ(ro.CurveValidTime.Temp1, 0.0f);
    ASSERT_EQ(ro.Channels.size(), 2);
    EXPECT_EQ(ro.Channels[0].ID, 2);
    EXPECT_EQ(ro.Channels[0].Name, QStringLiteral("TC2"));
    // POSX comes back exactly as 100, so it is compared with EXPECT_EQ.
    EXPECT_EQ(ro.Channels[0].POSX, 100.0f);
    EXPECT_FALSE(ro.Channels[0].ShowHeatingTime);
    EXPECT_EQ(ro.Channels[1].Color, static_cast<int32_t>(DefaultCurveColor(1)));   // -5 in the file
}

TEST(ProjectFileOld, TableVersion1IgnoresKindAndBadZoneType)
{
    const TProjectDef d = LoadFixture("table_v1.hvsp");
    // In table version 1 the element named "OvenType" is ignored, so the kind stays at reflow (0).
    EXPECT_EQ(d.OvenType, 0);                     // "OvenType" 1 does not count
    EXPECT_TRUE(d.GraphFileName.isEmpty());
    // The velocity is not read from this layout and stays 0.
    EXPECT_EQ(d.ReflowOven.Velo, 0.0f);
    EXPECT_TRUE(d.ReflowOven.TempZones.isEmpty());   // "TempAreaType" 2
    EXPECT_FALSE(d.ReflowOven.TopTemp.ShowCol);   // an empty group is missing
    // The curve-valid-time group is still read in version 1, unlike the top-temperature group.
    EXPECT_FLOAT_EQ(d.ReflowOven.CurveValidTime.Temp2, 150);
}

TEST(ProjectFileOld, TableVersion2Reflow)
{
    const TProjectDef d = LoadFixture("table_v2_reflow.hvsp");
    const TReflowOvenProjectDef &ro = d.ReflowOven;
    // Version 2 reads the zone type; with type 1 each zone has one temperature.
    EXPECT_EQ(ro.TempZoneType, 1);
    ASSERT_EQ(ro.TempZones.size(), 1);
    EXPECT_EQ(ro.TempZones[0].Temp2, 0.0f);       // one temperature: Temp2 stays 0
    EXPECT_TRUE(ro.HeatingTime.ShowCol);
    EXPECT_TRUE(ro.HeatingTime.Recs.isEmpty());   // 10 .. 10 fails the time rule
}

TEST(ProjectFileOld, TableVersion2Wave)
{
    const TProjectDef d = LoadFixture("table_v2_wave.hvsp");
    EXPECT_EQ(d.OvenType, 1);
    // The picture name resolves beside the process file, as it does for the reflow table files.
    EXPECT_EQ(d.GraphFileName, ProjectFixture("board.png"));
    const TWaveSolderProjectDef &ws = d.WaveSolder;
    EXPECT_FLOAT_EQ(ws.Velo, 15);
    EXPECT_FLOAT_EQ(ws.Len, 2000);
    ASSERT_EQ(ws.TempZones.size(), 2);            // the blank name is dropped
    EXPECT_FLOAT_EQ(ws.TempZones[1].Len, -500);   // no range check
    EXPECT_TRUE(ws.DoubleWave);
    EXPECT_FLOAT_EQ(ws.PresetSolderTemp, 265);
    // Fractional settings such as 183.5 are kept unrounded.
    EXPECT_FLOAT_EQ(ws.SolderTempThreshold, 183.5f);
    EXPECT_TRUE(ws.Heating.ShowCol_Slope && ws.Heating.ShowCol_Time);
    EXPECT_EQ(ws.Heating.SlopeCalcPeriod, 0.0f);  // taken as read
    EXPECT_FLOAT_EQ(ws.Heating.SlopeUpperLimit, 2.5f);
    EXPECT_TRUE(ws.BeforeSolder.ShowCol_PeakTemp && ws.BeforeSolder.ShowCol_TempBeforeSolder
                && ws.BeforeSolder.ShowCol_TempFall);
    EXPECT_TRUE(ws.SubWave.ShowCol_Parallel && ws.SubWave.ShowCol_FirstSolder);
    EXPECT_FLOAT_EQ(ws.SubWave.ParallelUpperLimit, 0.3f);
    EXPECT_FLOAT_EQ(ws.MainWave.SolderTimeUpperLimit, 4);
    EXPECT_FALSE(ws.TopMaxTemp.ShowCol);
    EXPECT_TRUE(ws.OutTemp.ShowCol);
    EXPECT_FALSE(ws.Cooling.ShowCol_Slope);
    EXPECT_FALSE(ws.TotalSolderingTime.ShowCol_TotalSolderingTime);
    // LTS 6, LBS 2, RBS 4; MTS 0 is skipped; sorted by ID.
    ASSERT_EQ(ws.ChannelDefs.size(), 3);
    EXPECT_EQ(ws.ChannelDefs[0].ID, 2);
    EXPECT_EQ(ws.ChannelDefs[0].POSZ, 1);
    // The colour 65280 is within the kept range and passes through unchanged; the wave_v1 value
    // 33554432 falls back to the channel default.
    EXPECT_EQ(ws.ChannelDefs[0].Color, 65280);
    EXPECT_EQ(ws.ChannelDefs[1].ID, 4);
    EXPECT_EQ(ws.ChannelDefs[1].POSZ, 1);
    EXPECT_EQ(ws.ChannelDefs[2].ID, 6);
    EXPECT_EQ(ws.ChannelDefs[2].POSZ, 0);
    const TWSChannelDef &c = ws.ChannelDefs[2];
    EXPECT_TRUE(c.Name.isEmpty());
    EXPECT_TRUE(c.ShowHeatingSlope && c.ShowOutTemp && c.ShowMainWavePeakTemp);
    // The total-soldering-time switch stays off, matching the group switch being off for this
    // layout.
    EXPECT_FALSE(c.ShowTotalSolderingTime);
}

TEST(ProjectFileOld, ChannelsWithOddColoursSurviveASave)
{
    // Older layouts take any colour; the current reader drops a channel whose
    // colour is out of range, so a loaded channel must stay loadable once saved.
    for (const char *name : {"wave_v1.hvsp", "table_nover.hvsp"}) {
        TProjectDef d = LoadFixture(name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("again.hvsp"));
        // GraphFileName is cleared so the save has no picture to copy beside the temporary file.
        d.GraphFileName.clear();
        ASSERT_TRUE(SaveProjectFile(path, d)) << name;
        TProjectDef again;
        ASSERT_TRUE(LoadProjectFile(path, again)) << name;
        // wave_v1 fills the wave channel list and table_nover the reflow list. Both counts are
        // compared for each fixture, so a channel dropped on reload from either list fails.
        EXPECT_EQ(again.WaveSolder.ChannelDefs.size(), d.WaveSolder.ChannelDefs.size()) << name;
        EXPECT_EQ(again.ReflowOven.Channels.size(), d.ReflowOven.Channels.size()) << name;
    }
}
