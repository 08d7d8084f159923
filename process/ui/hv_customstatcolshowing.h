#pragma once
// TfHVCustomStatColShowing: the statistic-column chooser. The opener hands
// in a copy of one kind's channel definitions, calls the kind's filler, runs
// the window and takes the definitions back when Accepted.
#include <QDialog>

#include "frame/hv_common_project.h"
#include "platform/ui/qv_actionlist.h"
#include "process/hv_customstatcolshowing_cols.h"

class QLabel;
class QPushButton;
namespace qv {
class TQVStringGrid;
}

class TfHVCustomStatColShowing : public QDialog {
public:
    explicit TfHVCustomStatColShowing(QWidget *parent = nullptr);

    QVector<TROChannelDef> ROChannels;
    QVector<TWSChannelDef> WSChannels;
    QVector<TLMChannelDef> LMChannels;
    bool DoubleWave = false;
    bool Accepted = false;

    void InitROStatCols();
    void InitWSStatCols();
    void InitLMStatCols();

    qv::TQVActionList *alChooser = nullptr;
    qv::TQVAction *acOk = nullptr, *acCancel = nullptr, *acSelectAll = nullptr, *acSelectNone = nullptr;
    QLabel *lPrompt = nullptr;
    qv::TQVStringGrid *sgStatColShowing = nullptr;

    // The grid as a table ("1" / "0" in the check columns).
    pe::TStatColTable Table() const;
    void sgStatColShowingHeaderClick(int col);

private:
    void ShowTable(const pe::TStatColTable &table);
    void acOkExecute();

    enum class TMode { kNone, kReflow, kWave, kLaminator } mode_ = TMode::kNone;
    QStringList titles_;
};
