#pragma once
// The profile prediction window "曲线模拟": the new conveyor speed and zone
// temperatures of a reflow-oven run, and the measured and predicted curves
// shown together in the analysis window's chart, with both process-window
// indexes. Modeless, on top, reused until the analysis window goes; a tool
// window of the analysis window, so that window's modal run leaves it
// working. The computation is hv_profileprediction_calc.
#include <QString>
#include <QWidget>

#include "analysis/hv_profileprediction_calc.h"

class QGroupBox;
class QPushButton;
class TfHVDataAnalysis;
class TQVDualLabeledEdit;

namespace qv {
class TQVAction;
class TQVActionList;
class TQVStringGrid;
} // namespace qv

class TfHVProfilePrediction : public QWidget {
public:
    explicit TfHVProfilePrediction(TfHVDataAnalysis *analysisWindow);
    ~TfHVProfilePrediction() override;

    // Set before showing; then InitFromMeasured and ShowSettings.
    TfHVDataAnalysis *AnalysisWindow = nullptr;
    THVProfilePrediction Prediction;   // PredictionData, NewSettings and the curves
    QString SavedTitle;                // the chart's title when the window was shown

    void InitFromMeasured();
    void ShowSettings();
    // The last run's curves in the analysis window's chart, its statistics
    // and both process-window indexes.
    void ShowResult();

    // ---- controls ----
    qv::TQVActionList *alMain = nullptr;
    qv::TQVAction *acPrediction = nullptr;
    qv::TQVAction *acClose = nullptr;
    QGroupBox *gbPWI = nullptr;
    TQVDualLabeledEdit *leOrgPWI = nullptr;
    TQVDualLabeledEdit *leNewPWI = nullptr;
    QGroupBox *gbConveyorVelo = nullptr;
    TQVDualLabeledEdit *leOrgConveyorVelo = nullptr;
    TQVDualLabeledEdit *leNewConveyorVelo = nullptr;
    QGroupBox *gbTempZoneSetting = nullptr;
    qv::TQVStringGrid *sgTempZoneSetting = nullptr;
    QPushButton *bPrediction = nullptr;
    QPushButton *bClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateLayout();
    void Predict();
    void ShowRefusal(const TPredictionError &error);
    void RestoreAnalysis();
};

// The window while it exists (created by the first prediction of an
// analysis window, freed with it), or null.
extern TfHVProfilePrediction *fHVProfilePrediction;

// ---- the analysis window's side ----
// acProfilePrediction's enabled state: data, a process, a reflow oven.
bool ProfilePredictionEnabled(const TfHVDataAnalysis &w);
// acProfilePrediction: time axis, the measured set handed over, the window
// created on first use and shown.
void OpenProfilePrediction(TfHVDataAnalysis &w);
// Closes a shown prediction window of w with its restore, so the chart and
// statistics show the measured set again; nothing when none shows.
void CloseProfilePrediction(TfHVDataAnalysis &w);
