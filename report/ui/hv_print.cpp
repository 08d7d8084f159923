/*
 * Builds the report dialog: a toolbar of actions, a page row with page selection and the
 * section-data box, a scrolling preview and a status bar. All of them work on one THVPrintPages
 * that builds, positions and exports the pages. The first show maximizes the window and builds the
 * project report. Each rebuild hides the preview, regenerates the pages, then ShowBuildResult
 * updates the page row, repositions the pages, scrolls to page 1 and refreshes which actions are
 * enabled. Exports ask for a file and confirm replacement, and remember the folder only on
 * success. fHVPrint points at the live window.
 */
#include "report/ui/hv_print.h"

#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_guarded.h"
#include "report/hv_print_res.h"
#include "report/ui/hv_print_preview.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace hv_print_res;

TfHVPrint *fHVPrint = nullptr;

namespace {
constexpr QLatin1String kPdfKind("pdf");
constexpr QLatin1String kPngKind("png");
} // namespace

// HandOver is declared before FPages, so it is already constructed when FPages is built from it.
TfHVPrint::TfHVPrint(QWidget *parent) : QDialog(parent), FPages(std::make_unique<THVPrintPages>(HandOver))
{
    fHVPrint = this;
    setFont(QFont(UiFontName()));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    prPDFPrinter.SetUseOutlines(false);
    CreateActions();
    CreateLayout();
}

TfHVPrint::~TfHVPrint()
{
    // The global is cleared only if it still points here.
    if (fHVPrint == this)
        fHVPrint = nullptr;
}

void TfHVPrint::CreateActions()
{
    alPrint = new qv::TQVActionList(this);
    // Printing is hidden, and its enable callback always answers false.
    acPrint = alPrint->Add(acprint, [] {}, [] { return false; });
    acPrint->setVisible(false);   // there is no printing
    acExportPDF = alPrint->Add(
        acexportpdf, [this] { acExportPDFExecute(); }, [this] { return FPages->CanExport(); });
    acExportPic = alPrint->Add(
        acexportpic, [this] { acExportPicExecute(); }, [this] { return FPages->CanExport(); });
    acClose = alPrint->Add(acclose, [this] { reject(); });
    acProjectReport = alPrint->Add(acprojectreport, [this] {
        // The report runs only while its action is visible. The temperature homogeneity action is
        // made visible only for OvenType 0.
        if (acProjectReport->isVisible())
            GenProjectReportPages();
    });
    acTempHomoReport = alPrint->Add(actemphomoreport, [this] {
        if (acTempHomoReport->isVisible())
            GenTempHomoReportPages();
    });
    acGotoPage = alPrint->Add(
        acgotopage, [this] { sbPages->ScrollToPage(SelectedPage()); }, [this] { return SelectedPage() > 0; });
}

void TfHVPrint::CreateLayout()
{
    tbMain = new QToolBar(this);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbMain->addAction(acPrint);
    tbMain->addAction(acExportPDF);
    tbMain->addAction(acExportPic);
    tbMain->addAction(acClose);
    tbMain->addSeparator();
    tbMain->addAction(acProjectReport);
    tbMain->addAction(acTempHomoReport);

    pPageCtrl = new QWidget(this);
    lPageSel = new QLabel(lepagesel, pPageCtrl);
    lePageSel = new QLineEdit(pPageCtrl);
    lePageSel->setFixedWidth(48);
    lPageSel->setBuddy(lePageSel);
    lPageCount = new QLabel(pPageCtrl);
    bGotoPage = new QPushButton(acGotoPage->text(), pPageCtrl);
    connect(bGotoPage, &QPushButton::clicked, this, [this] { acGotoPage->Execute(); });
    connect(lePageSel, &QLineEdit::returnPressed, this, [this] { acGotoPage->Execute(); });
    // The button follows the action's enabled state.
    connect(acGotoPage, &QAction::enabledChanged, bGotoPage, &QWidget::setEnabled);
    cbShowSectionData = new QCheckBox(cbshowsectiondata, pPageCtrl);
    cbShowSectionData->setChecked(true);
    // Toggling rebuilds the project report inside qv::Guarded, under the "report window" label.
    connect(cbShowSectionData, &QCheckBox::toggled, this, [this] { qv::Guarded("report window", [this] { GenProjectReportPages(); }); });
    auto *pageRow = new QHBoxLayout(pPageCtrl);
    pageRow->setContentsMargins(4, 2, 4, 2);
    for (QWidget *w : {static_cast<QWidget *>(lPageSel), static_cast<QWidget *>(lePageSel),
                       static_cast<QWidget *>(lPageCount), static_cast<QWidget *>(bGotoPage)})
        pageRow->addWidget(w);
    pageRow->addSpacing(16);
    pageRow->addWidget(cbShowSectionData);
    pageRow->addStretch();

    // The scroll box keeps FPages, so it is created after FPages exists.
    sbPages = new TPrintScrollBox(*FPages, this);
    sbStatus = new QStatusBar(this);
    sbStatus->setSizeGripEnabled(false);
    lStatus = new QLabel(sbStatus);
    lStatus->setFixedWidth(100);
    sbStatus->addWidget(lStatus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbMain);
    layout->addWidget(pPageCtrl);
    layout->addWidget(sbPages, 1);
    layout->addWidget(sbStatus);
}

void TfHVPrint::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show builds pages; later shows leave them.
    if (FShown)
        return;
    FShown = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    qv::Guarded("report window", [this] {
        const int kind = HandOver.ProjectDef.OvenType;
        acProjectReport->setVisible(true);
        acTempHomoReport->setVisible(kind == 0);
        GenProjectReportPages();
    });
}

void TfHVPrint::GenProjectReportPages()
{
    // The preview stays hidden while the pages are rebuilt and repositioned.
    sbPages->hide();
    FPages->GenProjectReportPages(cbShowSectionData->isChecked());
    cbShowSectionData->setVisible(true);
    ShowBuildResult();
    sbPages->show();
}

void TfHVPrint::GenTempHomoReportPages()
{
    sbPages->hide();
    FPages->GenTempHomoReportPages();
    // The section-data box belongs to the project report only, so it is hidden here.
    cbShowSectionData->setVisible(false);
    ShowBuildResult();
    sbPages->show();
}

void TfHVPrint::ShowBuildResult()
{
    // On failure the status shows the hint and the page row is hidden; pages are still positioned
    // and scrolled.
    if (FPages->LastResult() == TPrintBuildResult::brFailed) {
        lStatus->setText(hint_genpagesfailed);
        pPageCtrl->hide();
    } else {
        const int count = int(FPages->Pages().size());
        lStatus->clear();
        lPageSel->setText(lepagesel);
        lPageCount->setText(FillFormat(fmt_pagecount, {QString::number(count)}));
        // The selection resets to 1, matching the scroll to page 1 below.
        lePageSel->setText(QStringLiteral("1"));
        pPageCtrl->show();
    }
    // Positioning comes after the rebuild so ScrollToPage uses the new page tops.
    sbPages->PositionPages();
    sbPages->ScrollToPage(1);
    alPrint->UpdateAll();
}

int TfHVPrint::SelectedPage() const
{
    // Action enable checks may run before CreateLayout has made the edit; they get 0.
    if (!lePageSel)
        return 0;
    bool ok = false;
    const int n = lePageSel->text().toInt(&ok);
    // Text that is not a number, or is out of range, gives 0. With 3 pages, "4" gives 0 and "2"
    // gives 2.
    return ok && n >= 1 && n <= int(FPages->Pages().size()) ? n : 0;
}

QString TfHVPrint::AskExportName(const QString &Title, const QString &Kind, const QString &Filter) const
{
    return AskSaveFileName(Title, SaveDialogFolder(Kind, HandOver.DataFilePath), Filter);
}

void TfHVPrint::acExportPDFExecute()
{
    const QString fileName = AskExportName(title_exportpdf, kPdfKind, hv_common_res::filter_pdf);
    if (fileName.isEmpty() || !ConfirmReplaceFiles({fileName}))
        return;
    const bool done = FPages->ExportPdf(prPDFPrinter, fileName);
    // The preview is repainted after an export, whether or not it succeeded.
    sbPages->View()->update();
    if (done)
        RememberSaveFolder(kPdfKind, fileName);
    else
        qv::MessageSink().Error(hint_exportpdffailed);
}

void TfHVPrint::acExportPicExecute()
{
    const QString fileName = AskExportName(title_exportpic, kPngKind, hv_common_res::filter_png);
    if (fileName.isEmpty() || !ConfirmReplaceFiles({fileName}))
        return;
    if (FPages->ExportPicture(fileName))
        RememberSaveFolder(kPngKind, fileName);
    else
        qv::MessageSink().Error(hint_exportpicfailed);
}

void RunPrintWindow(const THVPrintHandOver &handOver, QWidget *parent)
{
    TfHVPrint window(parent);
    // HandOver is set before exec, so the first showEvent already reads it.
    window.HandOver = handOver;
    window.exec();
}
