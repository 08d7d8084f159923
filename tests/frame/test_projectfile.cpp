/*
 * Checks LoadProjectFile against fixture files of the three oven kinds and against files it must
 * refuse. Each fixture test loads one file through LoadFixture and checks how every stored value
 * is read, clamped to its range, defaulted when missing, or dropped when it fails validation. Only
 * the part of the active oven kind is filled; the other kinds stay equal to empty records.
 * RefusedFiles and MinimalFilesLoadWithDefaults write small XML texts to a temporary file and
 * check which ones load. DamagedFilesNeverCrash cuts and corrupts every fixture to check that
 * loading only ever succeeds or fails.
 */
#include "projectfile_fixtures.h"

#include <QTemporaryDir>

#include "frame/hv_common_settings.h"

namespace {

// Streamed after the combined flag check, so a failure names what was expected.
const char *kAllFlagsTrue = "all flags true";

} // namespace

TEST(ProjectFile, ReflowVersion3)
{
    const TProjectDef d = LoadFixture("reflow_v3.hvsp");
    EXPECT_EQ(d.ProjectName, QStringLiteral("无铅回流 Lead-free"));
    EXPECT_EQ(d.OvenManufacture, QStringLiteral("Heller"));
    EXPECT_EQ(d.OvenModel, QStringLiteral("1809 MK III"));
    EXPECT_EQ(d.GraphFileName, ProjectFixture("board.png"));
    EXPECT_EQ(d.OvenType, 0);
    // Start by temperature; the stop rule 7 is clamped to "by time".
    EXPECT_EQ(d.ValidDataStartBy, 1);
    EXPECT_FLOAT_EQ(d.StartByTemp, 50.5f);
    EXPECT_EQ(d.StartByTime, 0.0f);
    EXPECT_EQ(d.ValidDataStopBy, 2);
    EXPECT_EQ(d.StopByTemp, 0.0f);
    EXPECT_FLOAT_EQ(d.StopByTime, 300.25f);

    const TReflowOvenProjectDef &ro = d.ReflowOven;
    EXPECT_FLOAT_EQ(ro.Velo, 75.5f);
    EXPECT_EQ(ro.VeloUnitLen, 1);
    EXPECT_EQ(ro.VeloUnitTime, 1);
    EXPECT_EQ(ro.Len, 0.0f);
    EXPECT_EQ(ro.LenUnit, 2);
    EXPECT_EQ(ro.TempZoneType, 0);
    // TempZoneDualTempSame reads true here, and zone 0 keeps a separate Temp2 of 160.
    EXPECT_TRUE(ro.TempZoneDualTempSame);
    EXPECT_EQ(ro.TempZoneLenUnit, 0);   // 9 is out of range
    ASSERT_EQ(ro.TempZones.size(), 2);  // the negative length is dropped
    EXPECT_EQ(ro.TempZones[0].Name, QStringLiteral("Z1"));
    EXPECT_FLOAT_EQ(ro.TempZones[0].Temp2, 160);
    EXPECT_EQ(ro.TempZones[1].Len, 0.0f);
    EXPECT_EQ(ro.TempZones[1].Name, QStringLiteral("Peak"));

    ASSERT_TRUE(ro.HeatingTime.ShowCol);
    ASSERT_EQ(ro.HeatingTime.Recs.size(), 2);   // equal temperatures fail the validator
    const TROHeatingTimeRec &tagged = ro.HeatingTime.Recs[1];
    // Both "from start" and "to max" tags are set, so the numeric bounds they stand in for stay at
    // 0.
    EXPECT_TRUE(tagged.TempFromStart);
    EXPECT_TRUE(tagged.TempToMax);
    EXPECT_EQ(tagged.TempFromLow, 0.0f);         // not read behind a tag
    EXPECT_EQ(tagged.TempToHigh, 0.0f);
    EXPECT_FALSE(ro.AboveTemp.ShowCol);
    EXPECT_TRUE(ro.AboveTemp.Recs.isEmpty());    // rows behind ShowCol 0 are lost
    ASSERT_EQ(ro.CoolingTime.Recs.size(), 1);
    EXPECT_TRUE(ro.CoolingTime.Recs[0].TempFromMax);
    // A record starting "from max" still keeps a numeric lower end of 100.
    EXPECT_FLOAT_EQ(ro.CoolingTime.Recs[0].TempToLow, 100);
    EXPECT_TRUE(ro.TopTemp.ShowCol);
    EXPECT_TRUE(ro.TopTemp.ShowTopTempDiff);     // missing reads true
    EXPECT_FLOAT_EQ(ro.TopTemp.Temp2, 250);
    ASSERT_EQ(ro.HeatingSlopes.Recs.size(), 1);
    EXPECT_EQ(ro.HeatingSlopes.Recs[0].CalcPeriod, 1.0f);
    ASSERT_EQ(ro.CoolingSlopes.Recs.size(), 1);  // an upper limit of 0.5 is refused
    EXPECT_TRUE(ro.CoolingSlopes.Recs[0].TempToEnd);
    // The one cooling-slope record that remains keeps its own calculation period of 2.5.
    EXPECT_FLOAT_EQ(ro.CoolingSlopes.Recs[0].CalcPeriod, 2.5f);
    EXPECT_TRUE(ro.CurveValidTime.ShowCol);
    EXPECT_TRUE(ro.CurveValidTime.ColTitle.isEmpty());   // written, never read back
    EXPECT_FLOAT_EQ(ro.CurveValidTime.Temp2, 200);

    ASSERT_EQ(ro.Channels.size(), 2);
    const TROChannelDef &c1 = ro.Channels[0];
    EXPECT_EQ(c1.ID, 1);
    EXPECT_EQ(c1.Name, QStringLiteral("左上"));
    // GROUP is read per channel: channel 1 has 1, while channel 3 falls back to 0.
    EXPECT_EQ(c1.GROUP, 1);
    EXPECT_TRUE(c1.ShowHeatingTime);             // from "ShowHeaitingTime"
    EXPECT_FALSE(c1.ShowAboveTemp);
    EXPECT_FALSE(c1.ShowTopTemp);                // "yes" is not "1"
    EXPECT_TRUE(c1.ShowCoolingSlope);
    const TROChannelDef &c3 = ro.Channels[1];
    EXPECT_EQ(c3.ID, 3);
    EXPECT_EQ(c3.POSX, 100.0f);                  // the right edge is kept, 150 is not
    // The colour is compared as the whole 24-bit value, with every bit set.
    EXPECT_EQ(c3.Color, 0xFFFFFF);
    EXPECT_EQ(c3.GROUP, 0);
    EXPECT_TRUE(c3.ShowHeatingTime && c3.ShowAboveTemp && c3.ShowCoolingTime && c3.ShowTopTemp
                && c3.ShowHeatingSlope && c3.ShowCoolingSlope && c3.ShowCurveValidTime)
        << kAllFlagsTrue;
    // The other kinds stay cleared.
    EXPECT_EQ(d.WaveSolder, TWaveSolderProjectDef{});
    EXPECT_EQ(d.Laminator, TLaminatorProjectDef{});
}

TEST(ProjectFile, WaveVersion3)
{
    const TProjectDef d = LoadFixture("wave_v3.hvsp");
    EXPECT_EQ(d.OvenType, 1);
    // A picture name is kept only when the file exists. Compare the reflow fixture, whose
    // board.png is resolved next to the fixtures.
    EXPECT_TRUE(d.GraphFileName.isEmpty());      // the picture file does not exist
    // Start by time (2) keeps StartByTime 12.5 and zeroes StartByTemp.
    EXPECT_EQ(d.ValidDataStartBy, 2);
    EXPECT_FLOAT_EQ(d.StartByTime, 12.5f);
    EXPECT_EQ(d.StartByTemp, 0.0f);
    EXPECT_FLOAT_EQ(d.StopByTemp, 80);
    const TWaveSolderProjectDef &ws = d.WaveSolder;
    EXPECT_FLOAT_EQ(ws.Velo, 1.2f);
    EXPECT_EQ(ws.LenUnit, 2);
    EXPECT_TRUE(ws.DoubleWave);
    EXPECT_FLOAT_EQ(ws.PresetSolderTemp, 260);
    EXPECT_FLOAT_EQ(ws.SolderTempThreshold, 183);
    // TempZoneLenUnit 1 is within range here, unlike the 9 of the reflow fixture.
    EXPECT_EQ(ws.TempZoneLenUnit, 1);
    ASSERT_EQ(ws.TempZones.size(), 2);
    EXPECT_EQ(ws.TempZones[1].Name, QStringLiteral("P3"));
    EXPECT_TRUE(ws.Heating.ShowCol_Slope);
    EXPECT_EQ(ws.Heating.SlopeCalcPeriod, 1.0f);  // -2 becomes 1
    EXPECT_FLOAT_EQ(ws.Heating.TimeUpperLimit, 90);
    EXPECT_TRUE(ws.BeforeSolder.ShowCol_PeakTemp);
    EXPECT_FALSE(ws.BeforeSolder.ShowCol_TempBeforeSolder);   // not written means 0
    EXPECT_TRUE(ws.BeforeSolder.ShowCol_TempFall);
    EXPECT_FLOAT_EQ(ws.BeforeSolder.BottomTempUpperLimit, 130);
    EXPECT_TRUE(ws.SubWave.ShowCol_PeakTemp);
    EXPECT_TRUE(ws.SubWave.ShowCol_FirstSolder);
    EXPECT_FLOAT_EQ(ws.SubWave.TempUpperLimit, 250);
    EXPECT_FALSE(ws.MainWave.ShowCol_PeakTemp);
    EXPECT_TRUE(ws.MainWave.ShowCol_TotalSolder);
    EXPECT_FLOAT_EQ(ws.MainWave.ParallelUpperLimit, 0.5f);
    EXPECT_TRUE(ws.TotalSolderingTime.ShowCol_TotalSolderingTime);
    EXPECT_FLOAT_EQ(ws.TotalSolderingTime.SolderTimeUpperLimit, 6);
    EXPECT_FLOAT_EQ(ws.TopMaxTemp.TopMaxTempUpperLimit, 200);
    // The cooling period also reads exactly 1, the value the heating period is clamped to.
    EXPECT_EQ(ws.Cooling.SlopeCalcPeriod, 1.0f);
    EXPECT_FLOAT_EQ(ws.Cooling.FromHighTemp, 200);
    EXPECT_FLOAT_EQ(ws.OutTemp.OutTempLowerLimit, 60);
    // Stored 7, 3, 5 (and 257, dropped); listed in ascending order.
    ASSERT_EQ(ws.ChannelDefs.size(), 3);
    EXPECT_EQ(ws.ChannelDefs[0].ID, 3);
    EXPECT_EQ(ws.ChannelDefs[1].ID, 5);
    EXPECT_EQ(ws.ChannelDefs[2].ID, 7);
    const TWSChannelDef &c3 = ws.ChannelDefs[0];
    EXPECT_EQ(c3.POSZ, 0);                       // 4 is no board side
    EXPECT_FALSE(c3.ShowHeatingTime);
    EXPECT_TRUE(c3.ShowOutTemp);
    EXPECT_FALSE(c3.ShowTotalSolderingTime);
    const TWSChannelDef &c7 = ws.ChannelDefs[2];
    // Channel 7 holds a valid board side of 1, while channel 3's 4 was reset to 0.
    EXPECT_EQ(c7.POSZ, 1);
    EXPECT_FALSE(c7.ShowHeatingSlope);
    EXPECT_TRUE(c7.ShowTotalSolderingTime);
    EXPECT_TRUE(c7.ShowOutTemp);                 // missing reads true
    // A wave file leaves the reflow part empty.
    EXPECT_EQ(d.ReflowOven, TReflowOvenProjectDef{});
}

TEST(ProjectFile, LaminatorVersion3)
{
    const TProjectDef d = LoadFixture("laminator_v3.hvsp");
    EXPECT_EQ(d.OvenType, 2);
    // An absent manufacturer reads as an empty string, not as a failure.
    EXPECT_TRUE(d.OvenManufacture.isEmpty());
    const TLaminatorProjectDef &lm = d.Laminator;
    ASSERT_EQ(lm.Phases.size(), 2);              // the empty "Rec" is skipped
    const TLMPhase &p1 = lm.Phases[0];
    EXPECT_FLOAT_EQ(p1.PlateTempSetting, 145);
    EXPECT_FLOAT_EQ(p1.UpperVacuumDegreeSetting, -95.5f);
    EXPECT_TRUE(p1.PeakTemp.ShowCol);
    EXPECT_FLOAT_EQ(p1.PeakTemp.TempUpperLimit, 150);
    ASSERT_EQ(p1.AboveTemp.Recs.size(), 1);      // equal limits kept, reversed ones dropped
    EXPECT_EQ(p1.AboveTemp.Recs[0].ColTitle, QStringLiteral("above 120"));
    EXPECT_FLOAT_EQ(p1.LaminatTime.TimeHighLimit, 600);
    const TLMPhase &p2 = lm.Phases[1];
    EXPECT_FALSE(p2.PeakTemp.ShowCol);
    // With ShowCol off, phase 2's limits stay at 0.
    EXPECT_EQ(p2.PeakTemp.TempLowerLimit, 0.0f);
    EXPECT_TRUE(p2.LaminatTime.ShowCol);
    EXPECT_FLOAT_EQ(p2.LaminatTime.TempRangeTo, 120);
    EXPECT_EQ(p2.LaminatTime.TimeLowLimit, 0.0f);   // 50..50 is no range
    EXPECT_EQ(p2.LaminatTime.TimeHighLimit, 0.0f);
    // Time points computed over both phases.
    EXPECT_FLOAT_EQ(p1.StartTimePoint, 10);
    EXPECT_FLOAT_EQ(p1.VacuumizingTimePoint, 30);
    EXPECT_FLOAT_EQ(p1.LaminatTimePoint, 60);
    EXPECT_FLOAT_EQ(p1.AirInflationTimePoint, 100);
    // Phase 2 starts at 105, after phase 1's last point of 100, so the time points run on from one
    // phase to the next instead of restarting at 0.
    EXPECT_FLOAT_EQ(p2.StartTimePoint, 105);
    EXPECT_FLOAT_EQ(p2.AirInflationTimePoint, 120);
    ASSERT_EQ(lm.Channels.size(), 2);            // file order, not sorted
    const TLMChannelDef &c2 = lm.Channels[0];
    EXPECT_EQ(c2.ID, 2);
    EXPECT_TRUE(c2.ShowP1PeakTemp);
    EXPECT_FALSE(c2.ShowP1AboveTemp);
    EXPECT_FALSE(c2.ShowP2PeakTemp);
    EXPECT_FALSE(c2.ShowP3AboveTemp);
    EXPECT_TRUE(c2.ShowP3LaminatTime);           // empty reads true
    const TLMChannelDef &c1 = lm.Channels[1];
    EXPECT_TRUE(c1.ShowP1PeakTemp && c1.ShowP2AboveTemp && c1.ShowP3LaminatTime);
    // POSY is read as 1.0 for channel 1.
    EXPECT_EQ(c1.POSY, 1.0f);
}

TEST(ProjectFile, RefusedFiles)
{
    struct TCase {
        const char *what;
        const char *xml;
    };
    // kConv is a conveyor block that passes validation, with the element name spelled as the
    // loader expects it. Appending it makes every case valid except for the one fault its label
    // names.
    const char *kConv = "<Converyor><Velo>1</Velo><VeloUnitLen>0</VeloUnitLen><VeloUnitTime>0"
                        "</VeloUnitTime><Len>0</Len><LenUnit>0</LenUnit></Converyor>";
    const QByteArray conv(kConv);
    // Each entry breaks one rule. FileVer must be present, numeric and not above 3. ProjectName
    // must not be blank. OvenType must be present and within 0..2, even for version 1 files. Velo
    // must be above 0 and LenUnit within range, a wave process needs a conveyor, and a laminator
    // needs a non-empty phase. The root must be exactly ProjectDef, or one of the accepted Table
    // forms.
    const QList<std::pair<const char *, QByteArray>> cases = {
        {"no FileVer", "<ProjectDef><ProjectName>A</ProjectName><OvenType>0</OvenType>" + conv
                           + "</ProjectDef>"},
        {"FileVer 4", "<ProjectDef><FileVer>4</FileVer><ProjectName>A</ProjectName><OvenType>0"
                      "</OvenType>" + conv + "</ProjectDef>"},
        {"FileVer text", "<ProjectDef><FileVer>three</FileVer><ProjectName>A</ProjectName>"
                         "<OvenType>0</OvenType>" + conv + "</ProjectDef>"},
        {"no ProjectName", "<ProjectDef><FileVer>3</FileVer><OvenType>0</OvenType>" + conv
                               + "</ProjectDef>"},
        {"blank ProjectName", "<ProjectDef><FileVer>3</FileVer><ProjectName> </ProjectName>"
                              "<OvenType>0</OvenType>" + conv + "</ProjectDef>"},
        {"no OvenType", "<ProjectDef><FileVer>3</FileVer><ProjectName>A</ProjectName>" + conv
                            + "</ProjectDef>"},
        {"OvenType 3", "<ProjectDef><FileVer>3</FileVer><ProjectName>A</ProjectName>"
                       "<OvenType>3</OvenType>" + conv + "</ProjectDef>"},
        {"no OvenType, old", "<ProjectDef><FileVer>1</FileVer><ProjectName>A</ProjectName>"
                             "</ProjectDef>"},
        {"Velo 0", "<ProjectDef><FileVer>3</FileVer><ProjectName>A</ProjectName><OvenType>0"
                   "</OvenType><Converyor><Velo>0</Velo><VeloUnitLen>0</VeloUnitLen>"
                   "<VeloUnitTime>0</VeloUnitTime><Len>0</Len><LenUnit>0</LenUnit></Converyor>"
                   "</ProjectDef>"},
        {"LenUnit 5", "<ProjectDef><FileVer>3</FileVer><ProjectName>A</ProjectName><OvenType>1"
                      "</OvenType><Converyor><Velo>1</Velo><VeloUnitLen>0</VeloUnitLen>"
                      "<VeloUnitTime>0</VeloUnitTime><Len>0</Len><LenUnit>5</LenUnit></Converyor>"
                      "</ProjectDef>"},
        {"wave without conveyor", "<ProjectDef><FileVer>3</FileVer><ProjectName>A</ProjectName>"
                                  "<OvenType>1</OvenType></ProjectDef>"},
        {"empty Phases", "<ProjectDef><FileVer>3</FileVer><ProjectName>A</ProjectName><OvenType>2"
                         "</OvenType><Phases><Rec/></Phases></ProjectDef>"},
        {"other root", "<Process><FileVer>3</FileVer></Process>"},
        {"lower-case root", "<projectdef><FileVer>3</FileVer><ProjectName>A</ProjectName>"
                            "<OvenType>2</OvenType><Phases><Rec><ID>1</ID></Rec></Phases>"
                            "</projectdef>"},
        {"broken XML", "<ProjectDef><FileVer>3</FileVer><ProjectName>A</ProjectName"},
        {"not XML", "\x89PNG\r\n"},
        {"empty file", ""},
        {"Table OVENTYPE 2", "<Table><FileVer>2</FileVer><OVENTYPE>2</OVENTYPE>"
                             "<ProjectName>A</ProjectName></Table>"},
        {"Table v2 without OVENTYPE", "<Table><FileVer>2</FileVer><ProjectName>A</ProjectName>"
                                      "</Table>"},
        {"Table FileVer 3", "<Table><FileVer>3</FileVer><ProjectName>A</ProjectName></Table>"},
        {"Table without name", "<Table><Speed>1</Speed></Table>"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each case overwrites the same file. The label streamed with the failure tells which case
    // loaded when it should not have.
    for (const auto &[what, xml] : cases) {
        const QString path = dir.filePath(QStringLiteral("case.hvsp"));
        ASSERT_TRUE(WriteAll(path, xml));
        TProjectDef def;
        EXPECT_FALSE(LoadProjectFile(path, def)) << what;
    }
    TProjectDef def;
    // A missing file, an empty path and a folder path all return false.
    EXPECT_FALSE(LoadProjectFile(dir.filePath(QStringLiteral("missing.hvsp")), def));
    EXPECT_FALSE(LoadProjectFile(QString(), def));
    EXPECT_FALSE(LoadProjectFile(dir.path(), def));   // a folder
}

TEST(ProjectFile, MinimalFilesLoadWithDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.hvsp"));
    // One phase, no channels, no common extras.
    ASSERT_TRUE(WriteAll(path, "<ProjectDef><fILEvER>3</fILEvER><projectname>Lam</projectname>"
                               "<OVENTYPE>2</OVENTYPE><Phases><rec><ID>1</ID></rec></Phases>"
                               "</ProjectDef>"));
    TProjectDef def;
    // The stale value shows that the loader clears def before reading, so fields missing from the
    // file come back empty.
    def.OvenModel = QStringLiteral("stale");
    ASSERT_TRUE(LoadProjectFile(path, def));
    EXPECT_EQ(def.ProjectName, QStringLiteral("Lam"));
    EXPECT_TRUE(def.OvenModel.isEmpty());        // cleared before reading
    EXPECT_EQ(def.Laminator.Phases.size(), 1);
    EXPECT_TRUE(def.Laminator.Channels.isEmpty());
    // A reflow conveyor of length 0 is fine.
    ASSERT_TRUE(WriteAll(path, "<ProjectDef><FileVer>3</FileVer><ProjectName>R</ProjectName>"
                               "<OvenType>0</OvenType><Converyor><Velo>0.01</Velo><VeloUnitLen>4"
                               "</VeloUnitLen><VeloUnitTime>1</VeloUnitTime><Len>0</Len><LenUnit>"
                               "0</LenUnit></Converyor></ProjectDef>"));
    ASSERT_TRUE(LoadProjectFile(path, def));
    // Without column elements in the file the reflow columns stay hidden and no channels are
    // created.
    EXPECT_FALSE(def.ReflowOven.HeatingTime.ShowCol);
    EXPECT_TRUE(def.ReflowOven.Channels.isEmpty());
}

// Cut or garbled copies of every fixture load or fail, never crash.
TEST(ProjectFile, DamagedFilesNeverCrash)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.hvsp"));
    const QStringList fixtures = QDir(ProjectFixtureDir()).entryList({QStringLiteral("*.hvsp")});
    // The fixture count is pinned, so adding or removing a fixture forces this test to be looked
    // at again.
    ASSERT_EQ(fixtures.size(), 11);
    for (const QString &name : fixtures) {
        const QByteArray xml = ReadFile(ProjectFixtureDir() + u'/' + name);
        // Cuts fall at 0, 61, 122, … below the size. Cut 0 writes an empty file.
        for (qsizetype cut = 0; cut < xml.size(); cut += 61) {
            QByteArray damaged = xml.left(cut);
            ASSERT_TRUE(WriteAll(path, damaged));
            TProjectDef def;
            // A cut copy must load only if it still holds the final '>'. Example: a 490-byte file
            // whose last '>' is at offset 485 loads when cut at 488, because bytes 0..487 are
            // kept, but it must fail when cut at 427.
            const bool closed = cut > xml.lastIndexOf('>');
            EXPECT_EQ(LoadProjectFile(path, def), closed) << name.toStdString() << " cut at " << cut;
            damaged = xml;
            // XOR with 0x5A changes the byte at the cut offset of the full file. The result is not
            // checked; loading only has to return.
            damaged[cut] = static_cast<char>(damaged[cut] ^ 0x5A);
            ASSERT_TRUE(WriteAll(path, damaged));
            LoadProjectFile(path, def);
        }
    }
}
