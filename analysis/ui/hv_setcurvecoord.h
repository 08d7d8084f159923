#pragma once
// The axis dialog: the analysis chart's vertical grid step, X length and Y
// range, each automatic or manual, with the X values typed in seconds or
// millimetres and the Y values in °C or °F. The opener sets the fields,
// runs the dialog and reads AxisSettings back when Accepted.
#include <QDialog>

#include "analysis/hv_analysisset.h"
#include "analysis/hv_setcurvecoord_logic.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TQVDualLabeledEdit;
namespace qv {
class TQVAction;
class TQVActionList;
} // namespace qv

class TfHVSetCurveCoord : public QDialog {
public:
    explicit TfHVSetCurveCoord(QWidget *parent = nullptr);

    CurveAxisSettings AxisSettings;   // YMin, YMax in °C
    bool DistanceAllowed = false;     // X values may be typed as distances
    bool XAxisByTime = true;          // the X entry mode preselected with distances
    float SamplePeriod = 0;           // seconds
    float ConveyorSpeed = 0;          // millimetres per second
    bool Accepted = false;

    qv::TQVActionList *alSetCurveCoord = nullptr;
    qv::TQVAction *acOk = nullptr;
    qv::TQVAction *acCancel = nullptr;
    QGroupBox *rgXAxisSettingMode = nullptr;
    QGroupBox *rgYAxisUnit = nullptr;
    QGroupBox *gbXAxisGridMode = nullptr;
    QRadioButton *rbXAxisGridAuto = nullptr;
    QRadioButton *rbXAxisGridManual = nullptr;
    TQVDualLabeledEdit *dleXRes = nullptr;
    QGroupBox *gbXAxisRange = nullptr;
    QRadioButton *rbXAxisRangeAuto = nullptr;
    QRadioButton *rbXAxisRangeManual = nullptr;
    TQVDualLabeledEdit *dleXMax = nullptr;
    QGroupBox *gbYAxisRange = nullptr;
    QRadioButton *rbYAxisRangeAuto = nullptr;
    QRadioButton *rbYAxisRangeManual = nullptr;
    TQVDualLabeledEdit *dleYMin = nullptr;
    TQVDualLabeledEdit *dleYMax = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void FillFromSettings();
    void UpdateXUnitLabels();
    void UpdateXResEnabled();
    void UpdateXMaxEnabled();
    void UpdateYUnitLabels();
    void UpdateYEnabled();
    TAxisUnits Units() const;
    void acOkExecute();

    TAxisEntry FHeld;   // what the edits were filled from
};
