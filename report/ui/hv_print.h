#pragma once
// The report window: the analysis of one curve set as landscape A4 pages in
// a scrolling preview, exported as a PDF document or one PNG picture. The
// analysis window creates it, sets HandOver, shows it modally and frees it.
#include "report/hv_print_pages.h"
#include "report/qv_preport.h"
#include "platform/ui/qv_actionlist.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class TPrintScrollBox;

class TfHVPrint : public QDialog {
    Q_OBJECT
public:
    explicit TfHVPrint(QWidget *parent = nullptr);
    ~TfHVPrint() override;

    // Set before the modal run; the window reads it, never writes it.
    THVPrintHandOver HandOver;

    void GenProjectReportPages();
    void GenTempHomoReportPages();
    THVPrintPages &Pages() { return *FPages; }

    qv::TQVActionList *alPrint = nullptr;
    qv::TQVAction *acPrint = nullptr;
    qv::TQVAction *acExportPDF = nullptr;
    qv::TQVAction *acExportPic = nullptr;
    qv::TQVAction *acClose = nullptr;
    qv::TQVAction *acProjectReport = nullptr;
    qv::TQVAction *acTempHomoReport = nullptr;
    qv::TQVAction *acGotoPage = nullptr;
    QToolBar *tbMain = nullptr;
    QWidget *pPageCtrl = nullptr;
    QLabel *lPageSel = nullptr;
    QLineEdit *lePageSel = nullptr;
    QLabel *lPageCount = nullptr;
    QPushButton *bGotoPage = nullptr;
    QCheckBox *cbShowSectionData = nullptr;
    TPrintScrollBox *sbPages = nullptr;
    QStatusBar *sbStatus = nullptr;
    QLabel *lStatus = nullptr;
    qv::TPReport prPDFPrinter;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void CreateActions();
    void CreateLayout();
    void ShowBuildResult();
    int SelectedPage() const;
    // A save dialog for a file of Kind, opened where such a file was saved
    // last, else in the set's folder.
    QString AskExportName(const QString &Title, const QString &Kind, const QString &Filter) const;
    void acExportPDFExecute();
    void acExportPicExecute();

    std::unique_ptr<THVPrintPages> FPages;
    bool FShown = false;
};

extern TfHVPrint *fHVPrint;

// Creates the window with the hand-over, shows it modally and frees it.
void RunPrintWindow(const THVPrintHandOver &handOver, QWidget *parent = nullptr);
