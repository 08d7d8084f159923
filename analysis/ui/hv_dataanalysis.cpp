// The analysis window: creation, show and the launcher's opener.
#include "analysis/ui/hv_dataanalysis.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QShowEvent>

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_radiogroup.h"
#include "platform/ui/qv_stringgrid.h"

using namespace hv_dataanalysis_res;

TfHVDataAnalysis *fHVDataAnalysis = nullptr;

TfHVDataAnalysis::TfHVDataAnalysis(QWidget *parent) : QDialog(parent)
{
    // The global points at the newest window; the destructor clears it only while it still points
    // here.
    fHVDataAnalysis = this;
    setWindowTitle(caption);
    QFont f = font();
    f.setFamily(UiFontName());
    f.setPixelSize(12);
    setFont(f);
    ClearProjectDef(Data.ProjectDef);

    CreateActions();
    CreateLayout();
    SetupChart();
    SetupGrids();
    BindStatGridDrawing();

    // The zone-line and time-unit controls start from the saved settings.
    cbShowTempZoneLine->setChecked(SysCfg.SHOWTEMPAREALINE);
    cbTempZoneLineColor->SetColor(SysCfg.TEMPAREALINECOLOR);
    qv::SetRadioItems(rgTimeUnit, TimeUnitPickList().split(QLatin1Char(',')));
    qv::SetRadioIndex(rgTimeUnit, SysCfg.TIMEUNIT);
    qv::SetRadioItems(rgXAxisMarkMode, item_xaxismarkmode.Str().split(QLatin1Char(',')));
    qv::SetRadioIndex(rgXAxisMarkMode, 0);
    // The x axis starts by time; loading a process with distances enables the choice.
    rgXAxisMarkMode->setEnabled(false);   // distances need a loaded process
    BindControls();
    BindChartMarks();
    BindActions();
    BindChartEvents();

    ApplyXAxisMode();
    ResetCurveControl();
    ClearChannelGrid();
    ClearStatGrids();
    // Without reflow in the edition, the prediction and the PWI checkbox are hidden.
    if (!IsReflowEnabled()) {
        acProfilePrediction->setVisible(false);
        cbShowPWI->setVisible(false);
    }
    alMain->UpdateAll();
}

TfHVDataAnalysis::~TfHVDataAnalysis()
{
    if (fHVDataAnalysis == this)
        fHVDataAnalysis = nullptr;
}

void TfHVDataAnalysis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore, and leave the window
    // as it is; only a show the program asks for resets the axis choice and maximises.
    if (event->spontaneous())
        return;
    qv::Guarded("analysis", [this] {
        qv::SetRadioItems(rgXAxisMarkMode, item_xaxismarkmode.Str().split(QLatin1Char(',')));
        qv::SetRadioIndex(rgXAxisMarkMode, 0);
        setWindowState(windowState() | Qt::WindowMaximized);
        // The picture area has its size now: draw what a load before the
        // show prepared, instead of leaving it blank.
        SizeProjectPicture();
    });
}

bool TfHVDataAnalysis::eventFilter(QObject *watched, QEvent *event)
{
    // Each resize of the picture box rebuilds its bitmap and picture to the new size.
    if (watched == iGraph && event->type() == QEvent::Resize)
        qv::Guarded("analysis", [this] { SizeProjectPicture(); });
    return QDialog::eventFilter(watched, event);
}

void TfHVDataAnalysis::SizeProjectPicture()
{
    // At least 1 by 1, so the bitmap never has an empty size.
    const QSize size = iGraph->size().expandedTo(QSize(1, 1));
    // The bitmap is replaced only when its size changed; the picture is cleared and redrawn every
    // time.
    if (iGraph->Bitmap.size() != size) {
        iGraph->Bitmap = QImage(size, QImage::Format_RGB32);
        iGraph->Bitmap.fill(Qt::white);
    }
    ClearProjectPicture();
    if (Data.ProjectLoaded)
        DrawProjectPicture();
}

void OpenDataAnalysis(const QString &dataFile)
{
    // A stack window, parented to the active window, so it is freed when exec() returns.
    TfHVDataAnalysis window(QApplication::activeWindow());
    if (!dataFile.isEmpty())
        window.OpenDataFile(dataFile);
    window.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    window.exec();
}
