// The tool bar's actions: loading through the browser or a file, the
// process editor, the report, file information, the two exports, save as
// and the axis dialog.
#include "analysis/ui/hv_dataanalysis.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>

#include "analysis/ui/hv_analysisdialogs.h"
#include "analysis/hv_analysisexport.h"
#include "analysis/hv_datasel_res.h"
#include "analysis/ui/hv_dataanalysis_actions_res.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/ui/hv_datasel.h"
#include "analysis/ui/hv_profileprediction.h"
#include "analysis/ui/hv_fileinf.h"
#include "analysis/ui/hv_setcurvecoord.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "frame/hv_projectfile_picture.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_savefile.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"
#include "process/ui/hv_projecteditor_open.h"
#include "report/ui/hv_print.h"
#include "report/ui/hv_print_chart.h"

using namespace hv_dataanalysis_actions_res;

namespace {

constexpr QLatin1String kCsvKind("csv");
constexpr QLatin1String kDataFileKind("hvsd");

void Bind(qv::TQVAction *a, std::function<void()> execute, std::function<bool()> update)
{
    a->onExecute = std::move(execute);
    a->onUpdate = std::move(update);
}

// A grid as the report reads it.
TPrintGridSnapshot Snapshot(const qv::TQVStringGrid &g)
{
    TPrintGridSnapshot s;
    s.SetSize(g.ColCount(), g.RowCount());
    for (int c = 0; c < g.ColCount(); ++c) {
        s.SetColumn(c, g.Column(c).Title, g.ColWidths(c), g.Column(c).Tag);
        for (int r = 0; r < g.RowCount(); ++r)
            s.SetCell(c, r, g.Cells(c, r));
    }
    s.PixelsPerInch = g.logicalDpiX();
    return s;
}

} // namespace

void TfHVDataAnalysis::BindActions()
{
    const auto always = [] { return true; };
    const auto loaded = [this] { return Data.DataLoaded; };
    const auto samples = [this] { return Data.DataLoaded && Data.DevData.SampleCount > 0; };
    Bind(acLoadData, [this] { acLoadDataExecute(); }, always);
    Bind(acLoadDataFromFile, [this] { acLoadDataFromFileExecute(); }, always);
    // A process of a kind the edition hides is not edited here either.
    Bind(acProject, [this] { acProjectExecute(); },
         [this] { return Data.DataLoaded && (!Data.ProjectLoaded || IsProjectOffered(Data.ProjectDef)); });
    Bind(acPrint, [this] { acPrintExecute(); }, loaded);
    Bind(acFileInf, [this] { acFileInfExecute(); }, loaded);
    Bind(acExportCurveData, [this] { acExportCurveDataExecute(); }, samples);
    Bind(acSaveAs, [this] { acSaveAsExecute(); }, loaded);
    Bind(acExportStatData, [this] { acExportStatDataExecute(); }, samples);
    Bind(acProfilePrediction, [this] { OpenProfilePrediction(*this); },
         [this] { return ProfilePredictionEnabled(*this); });
    // Axis settings only mean something for a loaded curve set.
    Bind(acSetCurveCoord, [this] { acSetCurveCoordExecute(); }, loaded);
    BindCurveModes();
    alMain->UpdateAll();
}

void TfHVDataAnalysis::acLoadDataExecute()
{
    TfHVDataSel browser(this);
    AnalysisDialogRunner()(browser);
    if (browser.Accepted)
        OpenDataFile(browser.SelectedFile);
}

void TfHVDataAnalysis::acLoadDataFromFileExecute()
{
    const QString file = qv::MessageSink().OpenFileName(title_opendatafile, DataPath, filter_datafile);
    if (!file.isEmpty() && QFileInfo(file).isFile())
        OpenDataFile(file);
}

bool TfHVDataAnalysis::OpenDataFile(const QString &Path)
{
    if (LoadDataFile(Path))
        return true;
    ShowErrorMsg(err_loaddatafilefailed);
    return false;
}

void TfHVDataAnalysis::acProjectExecute()
{
    TProjectDef def = Data.ProjectDef;
    if (!Data.ProjectLoaded)
        def.ProjectName = NewProcessNameOf(Data);
    const std::optional<TProjectDef> saved =
        pe::EditCurveSetProject(this, def, Data.ProjectLoaded, CompanionProjectFile(Data.DataFilePath));
    if (saved)
        TakeEditedProject(*saved);
}

void TfHVDataAnalysis::TakeEditedProject(const TProjectDef &Def)
{
    // A shown prediction belongs to the process before: back to the measured set first.
    CloseProfilePrediction(*this);
    Data.ProjectDef = Def;
    if (Data.ProjectDef.OvenType == 2)
        LMPhaseDurationsToTimes(Data.ProjectDef.Laminator.Phases);
    // The editor wrote the companion file: the set has its process now,
    // also when it had none before.
    Data.ProjectLoaded = true;
    Data.ProjectFilePath = CompanionProjectFile(Data.DataFilePath);
    const bool distances = Data.ProjectDef.OvenType != 2;
    if (!distances && qv::RadioIndex(rgXAxisMarkMode) != 0) {
        qv::SetRadioIndex(rgXAxisMarkMode, 0);
        UpdateXAxisCaption();
    }
    rgXAxisMarkMode->setEnabled(distances);
    TRedrawPause pause(scTempCurve);
    ClearChannelGrid();
    FillChannelGrid();
    ResetCurveControl();
    BuildCurveTitle();
    SetupCurves();
    ClearStatGrids();
    RefreshStatistics();
    ClearProjectPicture();
    DrawProjectPicture();
}

THVPrintHandOver TfHVDataAnalysis::PrintHandOver() const
{
    THVPrintHandOver h;
    h.DrawChart = PrintChartDrawer(scTempCurve);
    h.StatGrid = Snapshot(*sgStatData);
    h.ZoneStatGrid = Snapshot(*sgROStatData2);
    h.CellMarks = CellMarks();
    h.ShowRefValue = cbShowRefValue->isChecked();
    h.DevData = Data.DevData;
    h.ProjectDef = Data.ProjectDef;
    h.DataFilePath = Data.DataFilePath;
    return h;
}

QVector<QVector<int32_t>> TfHVDataAnalysis::CellMarks() const
{
    const TQVCurves &curves = scTempCurve->Curves();
    return BuildCellMarks(sgStatData->ColCount(), sgStatData->RowCount(), FlaggedCells, cbShowRefValue->isChecked(),
                          StatRowMap, [&curves](int i) -> int32_t {
                              const TQVCurve *c = i >= 0 && i < curves.Count() ? curves.Items(i) : nullptr;
                              return c ? static_cast<int32_t>(c->LineStyle().Color()) : 0;
                          });
}

void TfHVDataAnalysis::acPrintExecute() { RunPrintWindow(PrintHandOver(), this); }

void TfHVDataAnalysis::acFileInfExecute()
{
    TfHVFileInf info(this);
    info.DevData = Data.DevData;
    AnalysisDialogRunner()(info);
    if (!info.Accepted)
        return;
    Data.DevData = info.DevData;
    if (!SaveCurveDataFile(Data.DataFilePath, Data.DevData))
        ShowErrorMsg(err_savedatafilefailed);
    BuildCurveTitle();
}

QVector<QStringList> TfHVDataAnalysis::StatGridTexts() const
{
    QVector<QStringList> rows;
    const qv::TQVStringGrid &g = *sgStatData;
    for (int r = 0; r < g.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.ColCount(); ++c)
            row << (r == 0 && c > 0 ? g.Column(c).Title : g.Cells(c, r));
        rows << row;
    }
    return rows;
}

QString TfHVDataAnalysis::AskSaveName(const QString &Title, const QString &Kind, const QString &Filter) const
{
    return AskSaveFileName(Title, SaveDialogFolder(Kind, Data.DataFilePath), Filter);
}

void TfHVDataAnalysis::ExportCsv(const QByteArray &Bytes, const QString &FileName)
{
    if (!ConfirmReplaceFiles({FileName}))
        return;
    if (qv::SaveBytesComplete(FileName, Bytes)) {
        RememberSaveFolder(kCsvKind, FileName);
        ShowInfoMsg(hint_exportsucceed);
    } else {
        ShowErrorMsg(err_exportfailed);
    }
}

void TfHVDataAnalysis::acExportCurveDataExecute()
{
    const QString file = AskSaveName(title_exportdata, kCsvKind, filter_csv);
    if (!file.isEmpty())
        ExportCsv(CurveDataCsv(Data.DevData, CurrentDisplayUnits().TEMPUNIT, SystemCsvSeparators()), file);
}

void TfHVDataAnalysis::acExportStatDataExecute()
{
    const QString file = AskSaveName(title_exportdata, kCsvKind, filter_csv);
    if (!file.isEmpty())
        ExportCsv(StatDataCsv(StatGridTexts()), file);
}

void TfHVDataAnalysis::acSaveAsExecute()
{
    const QString chosen = AskSaveName(title_saveas, kDataFileKind, filter_datafile);
    if (chosen.isEmpty())
        return;
    const QString file = SaveAsDataFileName(chosen);
    const QString companion = CompanionProjectFile(file);
    // A set without process gets no process file: a blank one would pass
    // for the set's process from then on. Nor may an older process file
    // stay under the new name, or the new curves would be judged by it: it
    // is replaced by none, after the same question. The set's own process
    // file stays whatever happens: when it did not load (damaged, too
    // large, a newer version) it is still the user's. The window keeps its
    // own process (and its picture) as loaded.
    const bool ownProcess = projectfile::IsSameFile(companion, CompanionProjectFile(Data.DataFilePath));
    const bool removeCompanion = !Data.ProjectLoaded && !ownProcess && QFileInfo(companion).isFile();
    TProjectDef copy = Data.ProjectDef;
    QStringList written{file};
    if (Data.ProjectLoaded)
        written << projectfile::FilesWrittenBySave(companion, copy);
    else if (removeCompanion)
        written << companion;
    if (!ConfirmReplaceFiles(written))
        return;
    if (!SaveCurveDataFile(file, Data.DevData)) {
        ShowErrorMsg(err_savedatafilefailed);
        return;
    }
    RememberSaveFolder(kDataFileKind, file);
    if (Data.ProjectLoaded && !SaveProjectFile(companion, copy)) {
        ShowErrorMsg(err_saveprojectfilefailed);
        return;
    }
    if (removeCompanion && !QFile::remove(companion)) {
        ShowErrorMsg(hv_datasel_res::hint_removedatafilefailed);
        return;
    }
    ShowInfoMsg(hint_datafilesaved);
}

void TfHVDataAnalysis::acSetCurveCoordExecute()
{
    TfHVSetCurveCoord dialog(this);
    const float speed = ConveyorSpeedMm(Data);
    dialog.DistanceAllowed = rgXAxisMarkMode->isEnabled() && speed > 0;
    dialog.XAxisByTime = qv::RadioIndex(rgXAxisMarkMode) != 1;
    dialog.ConveyorSpeed = speed;
    dialog.SamplePeriod = Data.DevData.SamplePeriod;
    dialog.AxisSettings = Data.AxisSettings;
    AnalysisDialogRunner()(dialog);
    if (!dialog.Accepted)
        return;
    Data.AxisSettings = dialog.AxisSettings;
    // The picture follows the new axis, the statistics stay over the valid
    // range, and the channel list's choice stays.
    RebuildChart();
}
