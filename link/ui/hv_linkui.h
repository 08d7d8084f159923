#pragma once
// Small widget pieces the device and download windows share.
#include <QStringList>
#include <QVector>

#include <memory>

#include "link/hv_vamir_havrel.h"
#include "platform/ui/qv_numedit.h"

class QAbstractButton;
class QListWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace qv {
class TQVAction;
class TQVActionList;
}

namespace linkui {

// The driver a window talks through: the one it was given, else the
// program's LoggerDevice, else one of its own.
class TWindowDriver {
public:
    explicit TWindowDriver(TVamirHavrel *given);
    TVamirHavrel &operator*() const { return *driver_; }
    TVamirHavrel *operator->() const { return driver_; }

private:
    std::unique_ptr<TVamirHavrel> own_;
    TVamirHavrel *driver_;
};

// One logger dialogue of a window, for the life of the object: while the
// driver waits, the window goes on repainting and answering the desktop
// (events other than user input are processed; user input waits until the
// dialogue is over), and none of the window's actions can run.
class TExchange {
public:
    TExchange(TVamirHavrel &driver, qv::TQVActionList *actions);
    ~TExchange();
    TExchange(const TExchange &) = delete;
    TExchange &operator=(const TExchange &) = delete;

private:
    TVamirHavrel &driver_;
    qv::TQVActionList *actions_;
    bool wasBlocked_;
};

// Width of the captions in front of the device values.
inline constexpr int kCaptionWidth = 90;

// A tool button showing a checkable action's state.
QToolButton *ActionToolButton(QWidget *parent, qv::TQVAction *action);
// A report-style list view with the given columns (width 0: fitted later).
QTreeWidget *ReportView(QWidget *parent, const QStringList &columns, const QVector<int> &widths);
// A check list laid out in two columns, items in rows left to right.
QListWidget *TwoColumnCheckList(QWidget *parent);
// A whole-number edit that clamps what is typed into its range on leaving.
qv::TQVIntEdit *IntEdit(QWidget *parent, int minimum, int maximum);

} // namespace linkui
