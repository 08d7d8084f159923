// What the user types into the editors' edits stays as typed (no key is
// refused or completed into another number) and is checked or stored when
// the editor acts on it.
#include <QRadioButton>

#include "controls/ui/qv_compext_labeledit.h"
#include "editor_window_fixture.h"
#include "frame/hv_projectfile.h"
#include "typing_util.h"

TEST_F(EditorWindowTest, EveryEditOfEveryKindKeepsWhatIsTyped)
{
    qv::Edition().EnableAll();
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("t.hvsp")));
    for (QRadioButton *kind : {w.rbLaminator, w.rbReflowOven, w.rbWaveSolder}) {
        kind->setChecked(true);
        QApplication::processEvents();
        for (const QString &typed : {QStringLiteral("3"), QStringLiteral("-12.5")})
            EXPECT_EQ(typing::EditsNotKeeping(&w, typed), QStringList()) << kind->text().toStdString();
    }
}

// Typed text, the text shown after leaving, what the editor makes of it.
TEST_F(EditorWindowTest, TypedValuesAreStoredOrRefusedAsTyped)
{
    g_editorTestUnits.TEMPUNIT = 1;
    TfHVProjectEditor &w = Open(SampleLMProject(QString()), Tech(QStringLiteral("t.hvsp")));
    EXPECT_EQ(typing::TypeAndLeave(w.cmbLMChannelCount, QStringLiteral("3")), "3");
    w.acSetLMChannelCount->Execute();
    EXPECT_EQ(w.ProjectDef().Laminator.Channels.size(), 3);   // not the 32 of the pick list
    EXPECT_EQ(typing::TypeAndLeave(w.cmbLMChannelCount, QStringLiteral("300")), "300");
    w.acSetLMChannelCount->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("通道数量超出范围。"));
    EXPECT_EQ(w.ProjectDef().Laminator.Channels.size(), 3);
    EXPECT_EQ(w.cmbLMChannelCount->count(), 5);   // the pick list keeps its own entries

    EXPECT_EQ(typing::TypeAndLeave(w.leValidDataStartByTemp, QStringLiteral("212")), "212");
    EXPECT_EQ(typing::TypeAndLeave(w.lmPhase[0].peakUpper, QStringLiteral("300.2")), "300.2");
    sink.Clear();
    w.acSave->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("保存工艺成功。"));
    TProjectDef back;
    ASSERT_TRUE(LoadProjectFile(Tech(QStringLiteral("t.hvsp")), back));
    EXPECT_FLOAT_EQ(back.StartByTemp, 100);
    EXPECT_FLOAT_EQ(back.Laminator.Phases[0].PeakTemp.TempUpperLimit, 149);
    EXPECT_EQ(back.Laminator.Channels.size(), 3);
}
