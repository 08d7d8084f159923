// The editor with the reflow and wave kinds enabled, the statistic-column
// chooser, oven presets and the opening protocols.
#include "editor_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "editor_kind_fixtures.h"
#include "frame/hv_projectfile.h"
#include "process/ui/hv_customstatcolshowing.h"
#include "process/ui/hv_projecteditor_open.h"
#include "process/ui/hv_projecteditor_picture.h"
#include "test_util.h"

namespace {

TProjectDef SampleROProject()
{
    TProjectDef def;
    def.ProjectName = QStringLiteral("Reflow");
    def.OvenType = 0;
    def.ReflowOven.Velo = 0.8f;
    def.ReflowOven.VeloUnitLen = 2;
    def.ReflowOven.VeloUnitTime = 1;
    def.ReflowOven.Len = 4.5f;
    def.ReflowOven.LenUnit = 2;
    def.ReflowOven.TempZones = {{300, QStringLiteral("Z1"), 150, 150, 0}, {300, QStringLiteral("Z2"), 180, 180, 0}};
    for (int i = 0; i < 2; ++i)
        def.ReflowOven.Channels << DefaultROChannel(i);
    def.ReflowOven.Channels[0].ID = 3;
    def.ReflowOven.Channels[1].ID = 7;
    return def;
}

} // namespace

// With every kind enabled the three kind buttons sit 120 pixels apart: 8, then 8 + 120 = 128, then
// 128 + 120 = 248. The reflow part of the sample process is shown first.
TEST_F(EditorWindowTest, AllKindsPackTheirButtons)
{
    // The edition is switched before Open, so the editor is built with all kinds available.
    qv::Edition().EnableAll();
    TfHVProjectEditor &w = Open(SampleROProject(), Tech(QStringLiteral("r.hvsp")));
    EXPECT_EQ(w.rbReflowOven->x(), 8);
    EXPECT_EQ(w.rbWaveSolder->x(), 128);
    EXPECT_EQ(w.rbLaminator->x(), 248);
    EXPECT_EQ(w.CheckedKind(), 0);
    EXPECT_TRUE(w.gbBasicInf->isVisible());
    EXPECT_TRUE(w.gbReflowProject->isVisible());
    EXPECT_EQ(w.leTempZoneAmount->text(), QStringLiteral("2"));
    // Two zones plus the header row give 3 rows; the reflow zone grid has 4 columns here, against
    // 3 for the wave kind checked below.
    EXPECT_EQ(w.sgTempZones->RowCount(), 3);
    EXPECT_EQ(w.sgTempZones->ColCount(), 4);
    // Switching kinds keeps each kind's part.
    w.rbLaminator->click();
    EXPECT_EQ(w.CheckedKind(), 2);
    EXPECT_TRUE(w.gbLaminatorProject->isVisible());
    // The basic-information box belongs to the reflow and wave layouts only and is hidden while
    // the laminator is checked.
    EXPECT_FALSE(w.gbBasicInf->isVisible());
    w.rbWaveSolder->click();
    EXPECT_TRUE(w.cbWSDoubleWave->isVisible());
    EXPECT_EQ(w.sgTempZones->ColCount(), 3);
    // The screenshot is written through the fixture's Artifact path, so a failed save shows up as
    // a failed expectation.
    EXPECT_TRUE(w.grab().save(Artifact(QStringLiteral("projecteditor_wave.png"))));
    w.rbReflowOven->click();
    // After two switches the reflow part still holds the sample's two channels, so switching kinds
    // does not drop data.
    EXPECT_EQ(w.ProjectDef().ReflowOven.Channels.size(), 2);
}

TEST_F(EditorWindowTest, MarkersShowOnlyForAnEnabledKind)
{
    // A reflow process reaches the editor in this edition through its curve
    // set; its channels get no markers, and none can be dragged.
    TProjectDef def = SampleROProject();
    // A plain white picture makes any drawn marker stand out as a non-white pixel.
    def.GraphFileName = WriteSamplePicture(dir.filePath(QStringLiteral("p.png")), Qt::white);
    // Position 0.5, 0.5 puts channel 0's marker at the centre of the picture rectangle that is
    // computed below.
    def.ReflowOven.Channels[0].POSX = def.ReflowOven.Channels[0].POSY = 0.5f;
    def.ReflowOven.Channels[0].Color = 0x0000FF;   // red
    TfHVProjectEditor &w = Open(def, Tech(QStringLiteral("r.hvsp")));
    TEditorPicture *pic = w.iGraph;
    ASSERT_TRUE(pic->PictureLoaded());
    const TRect r = pic->PictureRect();
    // The centre is the midpoint of the picture rectangle; the probe point five pixels up and left
    // lies inside the marker's box when a marker is drawn.
    const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    const QPoint inBox = centre + QPoint(-5, -5);
    // Still white: in this edition no marker is painted for the reflow channel.
    EXPECT_EQ(QColor(pic->Canvas().pixel(inBox)), QColor(Qt::white));
    QTest::mousePress(pic, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(pic->Dragging());
    // The release ends the press, so the second press below starts from a clean mouse state.
    QTest::mouseRelease(pic, Qt::LeftButton, {}, centre);

    qv::Edition().EnableAll();
    // The canvas is only repainted on request, so DrawPicture must run after the edition changes
    // for the marker to appear.
    w.DrawPicture();
    EXPECT_EQ(QColor(pic->Canvas().pixel(inBox)), QColor(Qt::red));
    QTest::mousePress(pic, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(pic->Dragging());
    QTest::mouseRelease(pic, Qt::LeftButton, {}, centre);
}

TEST_F(EditorWindowTest, ZoneCountIsCheckedBeforeTheGridChanges)
{
    qv::Edition().EnableAll();
    TfHVProjectEditor &w = Open(SampleROProject(), Tech(QStringLiteral("r.hvsp")));
    // Negative, non-numeric and two too-large counts each give the one message, leave the grid at
    // its 3 rows and return focus to the count edit.
    for (const char *bad : {"-1", "abc", "1000000", "100"}) {
        SCOPED_TRACE(bad);
        // The sink is cleared on every pass so each bad value is checked for exactly one message
        // of its own.
        sink.Clear();
        w.leTempZoneAmount->setText(QString::fromLatin1(bad));
        w.acSetTempZoneAmount->Execute();
        EXPECT_EQ(sink.Texts(), QStringList{QString::fromUtf8("请输入有效的温区数量。")});
        EXPECT_EQ(w.sgTempZones->RowCount(), 3);
        EXPECT_EQ(QApplication::focusWidget(), w.leTempZoneAmount);
    }
    // Another zone type rebuilds the grid from the count too: one message.
    sink.Clear();
    // The edit still holds "100" from the loop, so switching the zone type re-reads that count,
    // shows the message once and keeps the 4 columns.
    w.rbROTZTypeSingle->click();
    EXPECT_EQ(sink.Texts(), QStringList{QString::fromUtf8("请输入有效的温区数量。")});
    EXPECT_EQ(w.sgTempZones->ColCount(), 4);
    w.rbROTZTypeDual->click();
    w.leTempZoneAmount->setText(QStringLiteral("5"));
    w.acSetTempZoneAmount->Execute();
    // Five zones plus the header row give 6 rows.
    EXPECT_EQ(w.sgTempZones->RowCount(), 6);
    w.rbROTZTypeSingle->click();
    EXPECT_EQ(w.sgTempZones->ColCount(), 3);
    // The single zone type also disables the same-temperature check box.
    EXPECT_FALSE(w.cbROSameTemp->isEnabled());
    w.leTempZoneAmount->setText(QStringLiteral("0"));
    w.acSetTempZoneAmount->Execute();
    // Zero is an accepted count and empties the grid completely: no header row or column is left.
    EXPECT_EQ(w.sgTempZones->RowCount(), 0);
    EXPECT_EQ(w.sgTempZones->ColCount(), 0);
}

TEST_F(EditorWindowTest, ChannelCountsKeepExistingChannels)
{
    qv::Edition().EnableAll();
    TfHVProjectEditor &w = Open(SampleROProject(), Tech(QStringLiteral("r.hvsp")));
    // Widening from 2 to 8 and then narrowing to 4 keeps the first four channels, so the original
    // ID 3 stays first.
    w.cmbChannelCount->setCurrentText(QStringLiteral("8"));
    w.acSetChannelCount->Execute();
    w.cmbChannelCount->setCurrentText(QStringLiteral("4"));
    w.acSetChannelCount->Execute();
    ASSERT_EQ(w.ProjectDef().ReflowOven.Channels.size(), 4);
    EXPECT_EQ(w.ProjectDef().ReflowOven.Channels[0].ID, 3);
    w.cmbChannelCount->setCurrentText(QStringLiteral("8"));
    w.acSetChannelCount->Execute();
    const auto &channels = w.ProjectDef().ReflowOven.Channels;
    ASSERT_EQ(channels.size(), 8);
    // Eight channels plus the header row give 9 rows.
    EXPECT_EQ(w.sgROChannelDef->RowCount(), 9);
    // 3 and 7, then 8 and 9 from the first widening; the next numbers after.
    for (int i = 4; i < 8; ++i) {
        // New channels take their colour from DefaultCurveColors by position; grid row i + 1 is
        // channel i because row 0 is the header.
        EXPECT_EQ(channels[i].Color, static_cast<int32_t>(DefaultCurveColors[i]));
        // Worked numbers: i = 4 gives ID 10 and i = 7 gives ID 13, following 3, 7, 8 and 9.
        EXPECT_EQ(channels[i].ID, i + 6);
        EXPECT_EQ(w.sgROChannelDef->Cells(0, i + 1), QString::number(i + 6));
        EXPECT_EQ(w.sgROChannelDef->Cells(2, i + 1), QString::number(DefaultCurveColors[i]));
        // Column 3 holds the group text and new channels start in the "产品" group.
        EXPECT_EQ(w.sgROChannelDef->Cells(3, i + 1), QString::fromUtf8("产品"));
    }
    // Reading back keeps every channel's own number.
    w.sgROChannelDef->SetCells(3, 2, QString::fromUtf8("空气"));
    TProjectDef saved;
    // The save action returns true and its last message is the success text; LastSavedProject then
    // holds what was written.
    ASSERT_TRUE(w.acSave->Execute());
    ASSERT_EQ(sink.LastText(), QString::fromUtf8("保存工艺成功。"));
    EXPECT_EQ(w.LastSavedProject().ReflowOven.Channels[0].ID, 3);
    EXPECT_EQ(w.LastSavedProject().ReflowOven.Channels[1].ID, 7);
    EXPECT_EQ(w.LastSavedProject().ReflowOven.Channels[1].GROUP, 1);
}

namespace {

// A process whose channel definitions sit on the given logger channels,
// each with its own name, colour, place and show flags.
TProjectDef OnChannels(TProjectDef def, const QVector<int> &ids)
{
    // The lambda is generic so the same numbering serves both the wave and the laminator channel
    // vectors; std::decay_t of channels[0] gives the element type to append.
    auto number = [&ids](auto &channels) {
        channels.clear();
        for (int i = 0; i < ids.size(); ++i) {
            channels << std::decay_t<decltype(channels[0])>();
            channels[i].ID = static_cast<uint16_t>(ids[i]);
            channels[i].Name = QStringLiteral(" CH %1 ").arg(ids[i]);   // blanks kept unless retyped
            // Each channel gets a distinct colour and x position, e.g. i = 1 gives 0x204060 and
            // 0.2, so a swapped or renumbered channel would show in a comparison.
            channels[i].Color = 0x102030 * (i + 1);
            channels[i].POSX = 0.1f * (i + 1);
            channels[i].POSY = 0.3f;
        }
    };
    // OvenType 1 fills the wave part; any other type fills the laminator part.
    if (def.OvenType == 1) {
        number(def.WaveSolder.ChannelDefs);
        for (int i = 0; i < ids.size(); ++i) {
            TWSChannelDef &c = def.WaveSolder.ChannelDefs[i];
            // The show flags differ between channels so that a flag copied to the wrong channel
            // changes the saved file.
            c.POSZ = i == 1 ? 1 : 0;
            c.ShowMainWavePeakTemp = i != 0;
            c.ShowOutTemp = i == 2;
        }
    } else {
        number(def.Laminator.Channels);
        for (int i = 0; i < ids.size(); ++i) {
            TLMChannelDef &c = def.Laminator.Channels[i];
            c.ShowP1PeakTemp = i != 1;
            c.ShowP2AboveTemp = i == 2;
        }
    }
    return def;
}

// Collects the IDs in vector order, so comparisons check both the numbers and their order.
template <class Def> QVector<int> IdsOf(const QVector<Def> &channels)
{
    QVector<int> ids;
    for (const Def &c : channels)
        ids << c.ID;
    return ids;
}

} // namespace

TEST_F(EditorWindowTest, ChannelsKeepTheirOwnNumbersThroughASave)
{
    struct TCase {
        const char *what;
        bool allKinds;
        TProjectDef def;
        std::function<void(TfHVProjectEditor &)> changeOneLimit;
        QVector<int> added;   // numbers of the channels added by widening to 5
    };
    // Each case starts with 3 or 4 channels and widens to 5, so the added list holds 2 or 1
    // numbers; the first case mixes a large ID, 256, with small ones.
    const std::vector<TCase> cases = {
        {"laminator on 1, 256, 10", false, OnChannels(SampleLMProject(QString()), {1, 256, 10}),
         [](TfHVProjectEditor &w) { w.lmPhase[0].peakUpper->setText(QStringLiteral("170")); }, {2, 3}},
        {"wave on 3, 5, 7", true, OnChannels(FullWSProject(), {3, 5, 7}),
         [](TfHVProjectEditor &w) { w.wsEdits[pe::wfOutUpper]->setText(QStringLiteral("85")); }, {8, 9}},
        {"laminator on 1..4, as ever", false, SampleLMProject(QString()),
         [](TfHVProjectEditor &w) { w.lmPhase[0].peakUpper->setText(QStringLiteral("170")); }, {5}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The edition is reset on every pass so an EnableAll from an earlier case does not carry
        // over; only the wave case needs all kinds.
        qv::Edition().SetProduction();
        if (c.allKinds)
            qv::Edition().EnableAll();
        const QString file = Tech(QStringLiteral("ch.hvsp"));
        TfHVProjectEditor &w = Open(c.def, file);
        const int32_t kind = c.def.OvenType;
        // The channel grid and the ID list are chosen by the same kind test, so a wave process is
        // checked against the wave grid and a laminator one against the laminator grid.
        pe::TEditorGrid *grid = kind == 1 ? w.sgWSChannelDef : w.sgLMChannelDef;
        const QVector<int> ids =
            kind == 1 ? IdsOf(c.def.WaveSolder.ChannelDefs) : IdsOf(c.def.Laminator.Channels);
        // Column 0 of the grid shows each channel's own ID on row i + 1, not its position.
        for (int i = 0; i < ids.size(); ++i)
            EXPECT_EQ(grid->Cells(0, i + 1), QString::number(ids[i]));

        // One limit changed: the file differs from the process in that limit only.
        c.changeOneLimit(w);
        // Clearing first lets the check below require the success text as the only message of this
        // save.
        sink.Clear();
        ASSERT_TRUE(w.acSave->Execute());
        ASSERT_EQ(sink.Texts(), QStringList{QString::fromUtf8("保存工艺成功。")});
        TProjectDef back;
        ASSERT_TRUE(LoadProjectFile(file, back));
        if (kind == 1) {
            TWaveSolderProjectDef expected = c.def.WaveSolder;
            // The wave part read back must equal the opened one except for the edited
            // out-temperature upper limit of 85.
            expected.OutTemp.OutTempUpperLimit = 85;
            EXPECT_EQ(back.WaveSolder, expected);
        } else {
            EXPECT_EQ(back.Laminator.Phases[0].PeakTemp.TempUpperLimit, 170.0f);
            // For the laminator only the edited phase limit and the channel list are compared.
            EXPECT_EQ(back.Laminator.Channels, c.def.Laminator.Channels);
        }

        // Widening adds the next numbers not in use, shown in the grid.
        QComboBox *count = kind == 1 ? w.cmbWSChannelCount : w.cmbLMChannelCount;
        // ids.size() + c.added.size() is 5 in every case, e.g. 3 + 2 for the wave case.
        count->setCurrentText(QString::number(ids.size() + c.added.size()));
        ASSERT_TRUE((kind == 1 ? w.acSetWSChannelCount : w.acSetLMChannelCount)->Execute());
        const QVector<int> now = kind == 1 ? IdsOf(w.ProjectDef().WaveSolder.ChannelDefs)
                                           : IdsOf(w.ProjectDef().Laminator.Channels);
        // The IDs after widening are the original ones in order followed by the added ones, e.g.
        // {3, 5, 7} then {8, 9}.
        EXPECT_EQ(now, ids + c.added);
        for (int i = 0; i < now.size(); ++i)
            EXPECT_EQ(grid->Cells(0, i + 1), QString::number(now[i]));
        if (kind == 1) {
            // The channel tab is made current and events are processed so the screenshot shows the
            // channel grid.
            w.pcWaveProject->setCurrentWidget(w.tsWSChannelDef);
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(Artifact(QStringLiteral("projecteditor_wave_channels_357.png"))));
        }
        // A retyped name is trimmed as before.
        grid->SetCells(1, 1, QStringLiteral("  Left  "));
        // The second save writes the widened list, so the file must hold the same IDs as the
        // editor.
        ASSERT_TRUE(w.acSave->Execute());
        ASSERT_TRUE(LoadProjectFile(file, back));
        const QVector<int> saved =
            kind == 1 ? IdsOf(back.WaveSolder.ChannelDefs) : IdsOf(back.Laminator.Channels);
        EXPECT_EQ(saved, ids + c.added);
        // Only channel 0 was retyped, so only its name loses its blanks.
        EXPECT_EQ(kind == 1 ? back.WaveSolder.ChannelDefs[0].Name : back.Laminator.Channels[0].Name,
                  QStringLiteral("Left"));
    }
}

TEST_F(EditorWindowTest, ConveyorChecks)
{
    qv::Edition().EnableAll();
    TfHVProjectEditor &w = Open(SampleROProject(), Tech(QStringLiteral("r.hvsp")));
    // A speed of 0 is refused on save with its message and focus on the speed edit.
    w.leConveyorVelo->setText(QStringLiteral("0"));
    w.acSave->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("传送带速度应当大于0。"));
    EXPECT_EQ(QApplication::focusWidget(), w.leConveyorVelo);
    w.leConveyorVelo->setText(QStringLiteral("0.8"));
    w.leConveyorLen->setText(QStringLiteral("-1"));
    w.acSave->Execute();
    // A negative length is refused with its own message, after the speed check passes.
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("传送带长度应当大于等于0。"));
    w.leConveyorLen->setText(QString());
    sink.Clear();
    w.acSave->Execute();
    // An empty length is accepted and saved as 0, and the speed unit stays as loaded.
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("保存工艺成功。"));
    EXPECT_EQ(w.LastSavedProject().ReflowOven.Len, 0.0f);
    EXPECT_EQ(w.LastSavedProject().ReflowOven.VeloUnitLen, 2);
}

TEST_F(EditorWindowTest, OvenPresetIsApplied)
{
    qv::Edition().EnableAll();
    TfHVProjectEditor &w = Open(SampleROProject(), Tech(QStringLiteral("r.hvsp")));
    TOvenPreset preset;
    preset.Type = 1;
    preset.Manufacturer = QStringLiteral("WaveCo");
    preset.Model = QStringLiteral("W2");
    preset.WaveSolder.ConveyorVeloUnit_Len = 1;
    preset.WaveSolder.ConveyorVeloUnit_Time = 1;
    preset.WaveSolder.ConveyorLen = 2.5f;
    preset.WaveSolder.ConveyorLenUnit = 2;
    preset.WaveSolder.DualWave = true;
    preset.WaveSolder.LenUnit = 1;
    preset.WaveSolder.TempZones = {{40}, {55.5f}, {60}};
    int askedKind = -1;
    // The chooser hook stands in for the preset dialog; it records the kind it was asked with and
    // returns the wave preset.
    w.OvenPresetChooser = [&](int32_t kind) -> std::optional<TOvenPreset> {
        askedKind = kind;
        return preset;
    };
    ASSERT_TRUE(w.acOvenSel->Execute());
    // The chooser is asked with the kind checked at the time, reflow (0), and applying the wave
    // preset switches the editor to kind 1.
    EXPECT_EQ(askedKind, 0);
    EXPECT_EQ(w.CheckedKind(), 1);
    EXPECT_EQ(w.leManufacture->text(), QStringLiteral("WaveCo"));
    EXPECT_EQ(w.leModel->text(), QStringLiteral("W2"));
    EXPECT_EQ(w.cmbLenUnit1->currentIndex(), 1);
    EXPECT_EQ(w.cmbTimeUnit->currentIndex(), 1);
    // The preset's conveyor length is shown with two decimals, 2.5 as "2.50".
    EXPECT_EQ(w.leConveyorLen->text(), QStringLiteral("2.50"));
    EXPECT_EQ(w.cmbLenUnit2->currentIndex(), 2);
    EXPECT_TRUE(w.cbWSDoubleWave->isChecked());
    EXPECT_EQ(w.cmbTempZoneLenUnit->currentIndex(), 1);
    EXPECT_EQ(w.leTempZoneAmount->text(), QStringLiteral("3"));
    // Three preset zones plus the header row give 4 rows; zone 2's length 55.5 shows as "55.50"
    // and its column 0 stays empty.
    EXPECT_EQ(w.sgTempZones->RowCount(), 4);
    EXPECT_EQ(w.sgTempZones->Cells(1, 2), QStringLiteral("55.50"));
    EXPECT_TRUE(w.sgTempZones->Cells(0, 2).isEmpty());
    EXPECT_EQ(w.leConveyorVelo->text(), QStringLiteral("0.8"));   // the speed is not taken

    // A laminator preset sets the phase count; no choice changes nothing.
    TOvenPreset lam;
    lam.Type = 2;
    lam.PhaseAmount = 2;
    // ApplyOvenPreset is called directly here, bypassing the chooser.
    w.ApplyOvenPreset(lam);
    EXPECT_EQ(w.CheckedKind(), 2);
    EXPECT_EQ(w.LMPhaseCount(), 2);
    // Two phases give a phase grid of 3 columns.
    EXPECT_EQ(w.sgLMPhaseSetting->ColCount(), 3);
    // A chooser that returns no preset leaves the two phases in place.
    w.OvenPresetChooser = [](int32_t) { return std::optional<TOvenPreset>(); };
    w.acOvenSel->Execute();
    EXPECT_EQ(w.LMPhaseCount(), 2);

    // A preset of a kind the edition hides changes nothing.
    qv::Edition().SetProduction();
    w.leManufacture->setText(QStringLiteral("LamCo"));
    w.ApplyOvenPreset(preset);
    EXPECT_EQ(w.CheckedKind(), 2);
    EXPECT_EQ(w.leManufacture->text(), QStringLiteral("LamCo"));
    EXPECT_EQ(w.LMPhaseCount(), 2);
}

TEST_F(EditorWindowTest, PresetLengthsKeepTheirValueWhileUnchanged)
{
    qv::Edition().EnableAll();
    const QString file = Tech(QStringLiteral("r.hvsp"));
    TfHVProjectEditor &w = Open(SampleROProject(), file);
    TOvenPreset preset;
    preset.Type = 0;
    preset.ReflowOven.ConveyorLen = 4.126f;
    preset.ReflowOven.ConveyorLenUnit = 2;
    // Zone mode 1 gives the 3-column grid, and it comes back as TempZoneType 1 in the saved file.
    preset.ReflowOven.TempZoneMode = 1;
    preset.ReflowOven.LenUnit = 1;
    preset.ReflowOven.TempZones = {{30.126f}, {45.555f}, {60.004f}};
    w.ApplyOvenPreset(preset);
    // Shown like a loaded zone grid, two decimals.
    EXPECT_EQ(w.leConveyorLen->text(), QStringLiteral("4.13"));
    EXPECT_EQ(w.sgTempZones->ColCount(), 3);
    EXPECT_EQ(w.sgTempZones->Cells(1, 1), QStringLiteral("30.13"));
    EXPECT_EQ(w.sgTempZones->Cells(1, 2), QStringLiteral("45.56"));
    EXPECT_EQ(w.sgTempZones->Cells(1, 3), QStringLiteral("60.00"));
    EXPECT_TRUE(w.sgTempZones->Cells(2, 1).isEmpty());
    // Column 2 starts empty for every zone row, so each row gets a value there before the save.
    for (int row = 1; row <= 3; ++row)
        w.sgTempZones->SetCells(2, row, QStringLiteral("200"));
    w.sgTempZones->SetCells(1, 3, QStringLiteral("61"));   // typed: taken as typed
    sink.Clear();
    ASSERT_TRUE(w.acSave->Execute());
    ASSERT_EQ(sink.LastText(), QString::fromUtf8("保存工艺成功。"));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(file, back));
    // The exact float 4.126f comes back, not 4.13, so an untouched field keeps the preset value
    // rather than its rounded text.
    EXPECT_EQ(back.ReflowOven.Len, 4.126f);
    ASSERT_EQ(back.ReflowOven.TempZones.size(), 3);
    EXPECT_EQ(back.ReflowOven.TempZones[0].Len, 30.126f);
    EXPECT_EQ(back.ReflowOven.TempZones[1].Len, 45.555f);
    // The retyped third zone is saved as 61 while the untouched ones keep 30.126 and 45.555.
    EXPECT_EQ(back.ReflowOven.TempZones[2].Len, 61.0f);
    EXPECT_EQ(back.ReflowOven.TempZoneType, 1);
}

TEST_F(EditorWindowTest, StatColumnChooser)
{
    // No edition change is made: the laminator editor and its chooser are available in the
    // fixture's default edition.
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("c.hvsp")));
    const auto before = w.ProjectDef().Laminator.Channels;
    // Cancel after "全不选(&N)" changes nothing.
    w.StatColChooserRunner = [](TfHVCustomStatColShowing &c) {
        c.acSelectNone->Execute();
        c.acCancel->Execute();
    };
    // The action returns true even when the chooser is cancelled, and the channel list stays equal
    // to the loaded one.
    ASSERT_TRUE(w.acLMCustomStatColShowing->Execute());
    EXPECT_EQ(w.ProjectDef().Laminator.Channels, before);
    // A title clicked twice leaves its column; OK takes the marks back.
    w.sgLMChannelDef->SetCells(1, 2, QStringLiteral("renamed"));
    w.StatColChooserRunner = [this](TfHVCustomStatColShowing &c) {
        // The chooser shows the unsaved name typed into the editor grid.
        EXPECT_EQ(c.sgStatColShowing->Cells(1, 2), QStringLiteral("renamed"));   // the grid was read first
        const pe::TStatColTable start = c.Table();
        // A header click toggles its column, so two clicks on column 3 restore the table.
        c.sgStatColShowingHeaderClick(3);
        c.sgStatColShowingHeaderClick(3);
        EXPECT_EQ(c.Table().rows, start.rows);
        // Column 1 is one of the fixed columns; clicking its header changes no marks.
        c.sgStatColShowingHeaderClick(1);
        EXPECT_EQ(c.Table().rows, start.rows);
        c.sgStatColShowingHeaderClick(2);   // "显示1段峰值温度" off for every channel
        c.show();
        EXPECT_TRUE(c.grab().save(Artifact(QStringLiteral("statcolchooser.png"))));
        c.acOk->Execute();
    };
    ASSERT_TRUE(w.acLMCustomStatColShowing->Execute());
    for (const TLMChannelDef &ch : w.ProjectDef().Laminator.Channels)
        EXPECT_FALSE(ch.ShowP1PeakTemp);
    // After OK the channel keeps the name typed in the grid.
    EXPECT_EQ(w.ProjectDef().Laminator.Channels[1].Name, QStringLiteral("renamed"));
    // Columns that were not clicked keep their loaded flags.
    EXPECT_EQ(w.ProjectDef().Laminator.Channels[2].ShowP2AboveTemp, before[2].ShowP2AboveTemp);
}

TEST_F(EditorWindowTest, WaveChooserWithoutDoubleWave)
{
    qv::Edition().EnableAll();
    TProjectDef def = SampleROProject();
    def.OvenType = 1;
    def.WaveSolder.Velo = 1;
    def.WaveSolder.ChannelDefs = {DefaultWSChannel(0), DefaultWSChannel(1)};
    def.WaveSolder.ChannelDefs[0].ShowSubWavePeakTemp = false;
    TfHVProjectEditor &w = Open(def, Tech(QStringLiteral("w.hvsp")));
    EXPECT_FALSE(w.cbWSDoubleWave->isChecked());
    w.StatColChooserRunner = [](TfHVCustomStatColShowing &c) {
        // The chooser keeps 13 columns for a process without the double wave.
        EXPECT_EQ(c.sgStatColShowing->ColCount(), 13);   // two fixed and eleven check columns
        c.acSelectNone->Execute();
        c.acOk->Execute();
    };
    ASSERT_TRUE(w.acWSCustomStatColShowing->Execute());
    // After select-none and OK every channel has all three sub-wave flags set, including channel
    // 0, which was loaded with its sub-wave peak flag off, while the main-wave peak flag is
    // cleared.
    for (const TWSChannelDef &ch : w.ProjectDef().WaveSolder.ChannelDefs) {
        EXPECT_TRUE(ch.ShowSubWavePeakTemp && ch.ShowSubWaveFirstSoldering && ch.ShowSubWaveTotalSoldering);
        EXPECT_FALSE(ch.ShowMainWavePeakTemp);
    }
}

TEST_F(EditorWindowTest, OpeningProtocols)
{
    TProjectDef def = SampleLMProject(QString());
    const QString companion = dir.filePath(QStringLiteral("curve.hvsp"));
    QString caption;
    // EditorRunner() returns a shared hook; this one saves a new model text and then closes the
    // editor.
    pe::EditorRunner() = [&](TfHVProjectEditor &w) {
        caption = w.windowTitle();
        w.show();
        w.leModel->setText(QStringLiteral("from analysis"));
        w.acSave->Execute();
        w.acClose->Execute();
    };
    // EditCurveSetProject returns the edited process after save and close; the caption carries the
    // process name in brackets.
    const std::optional<TProjectDef> back = pe::EditCurveSetProject(nullptr, def, true, companion);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->OvenModel, QStringLiteral("from analysis"));
    EXPECT_EQ(caption, QString::fromUtf8("修改工艺[Lam A]"));
    // The save inside the editing session writes the companion file.
    EXPECT_TRUE(QFile::exists(companion));

    // Cancelled: nothing comes back and the companion is as it was.
    const QByteArray bytes = testutil::ReadFile(companion);
    // This run saves and then cancels, so nothing is returned and the companion file keeps its
    // earlier bytes.
    pe::EditorRunner() = [](TfHVProjectEditor &w) {
        w.show();
        w.leModel->setText(QStringLiteral("again"));
        w.acSave->Execute();
        w.acCancel->Execute();
    };
    EXPECT_FALSE(pe::EditCurveSetProject(nullptr, *back, true, companion).has_value());
    EXPECT_EQ(testutil::ReadFile(companion), bytes);
    // The hook is shared state, so it is set back to a modal exec for the tests that follow.
    pe::EditorRunner() = [](TfHVProjectEditor &w) { w.exec(); };
}

TEST_F(EditorWindowTest, SwitchingALaminatorProcessToReflowAsksNothing)
{
    qv::Edition().EnableAll();
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("l.hvsp")));
    sink.Clear();
    w.rbReflowOven->click();
    // Switching from the laminator to reflow posts no message at all.
    EXPECT_TRUE(sink.entries.isEmpty());
    EXPECT_EQ(w.CheckedKind(), 0);
    // The reflow part is filled with four default channels, while the laminator's three phases
    // stay in memory.
    EXPECT_EQ(w.ProjectDef().ReflowOven.Channels.size(), 4);   // four default channels
    EXPECT_EQ(w.ProjectDef().Laminator.Phases.size(), 3);      // the laminator part stays in memory
}
