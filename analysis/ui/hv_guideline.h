#pragma once
// The guide-line dialog: creates or edits one user guide line of the
// analysis chart. A vertical line is typed as a time from the curve start
// or, with a conveyor, as a travelled distance; a horizontal line as a
// temperature. The opener sets the fields, calls one set-up, runs the
// dialog and reads the fields back.
#include <QDialog>

#include <cstdint>

class QRadioButton;
class QPushButton;
class TQVDualLabeledEdit;
namespace qv {
class TQVAction;
class TQVActionList;
} // namespace qv

class TfHVGuideLine : public QDialog {
public:
    explicit TfHVGuideLine(QWidget *parent = nullptr);

    // ---- set by the opener, read back after the run ----
    int32_t MinIndex = 0;
    int32_t MaxIndex = 0;
    int32_t PointIndex = 0;      // the vertical line's sample index
    float SamplePeriod = 0;      // seconds per sample
    float ConveyorSpeed = 0;     // millimetres per second
    float MinTemp = 0;
    float MaxTemp = 0;
    float TempValue = 0;         // the horizontal line's value, display unit
    bool RemoveRequested = false;
    bool Accepted = false;       // OK or remove
    int32_t LineKind = 0;        // 0 horizontal, 1 vertical

    // ---- set-up calls (the opener shows the dialog afterwards) ----
    void EditHorGuideLine();
    // Distance entry is offered with HasProcess (a conveyor) and preselected with ByDistance.
    void EditVerGuideLine(bool HasProcess, bool ByDistance);
    void NewGuideLine(bool HasProcess, bool ByDistance);
    // Edits shown and enabled by their options, filled from the fields.
    void RefreshEdits();

    qv::TQVActionList *alGuideLine = nullptr;
    qv::TQVAction *acRemove = nullptr;
    qv::TQVAction *acOk = nullptr;
    qv::TQVAction *acCancel = nullptr;
    QRadioButton *rbVerGuideLineInTime = nullptr;
    QRadioButton *rbVerGuideLineInLen = nullptr;
    QRadioButton *rbHorGuideLine = nullptr;
    TQVDualLabeledEdit *leTimeMin = nullptr;
    TQVDualLabeledEdit *leTimeSec = nullptr;
    TQVDualLabeledEdit *leLen = nullptr;
    TQVDualLabeledEdit *leTemp = nullptr;
    QPushButton *bRemove = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void SetDistanceOption(bool HasProcess, bool ByDistance);
    void acOkExecute();
    bool OkByTime();
    bool OkByDistance();
    bool OkByTemp();
    void Finish();
    // The texts RefreshEdits wrote: a text left as it was keeps its value.
    QString FFilledMin, FFilledSec, FFilledLen, FFilledTemp;
};
