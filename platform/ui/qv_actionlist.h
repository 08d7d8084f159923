#pragma once
// A window's action list. Each action has an Execute handler, run only while
// the action is enabled, and an optional Update handler that computes the
// enabled state; the list runs every Update handler after each action and on
// a short timer. No exception leaves a handler.
#include <QAction>
#include <QList>
#include <QTimer>

#include <functional>

class QPushButton;
class QWidget;

namespace qv {

class TQVActionList;

class TQVAction : public QAction {
    Q_OBJECT
public:
    TQVAction(TQVActionList *list, const QString &text);

    std::function<void()> onExecute;
    std::function<bool()> onUpdate;   // answers the enabled state

    // Runs the Execute handler when the action is enabled and its list is
    // not blocked; true when it ran.
    bool Execute();
    void Update();

private:
    TQVActionList *list_;
};

class TQVActionList : public QObject {
    Q_OBJECT
public:
    static constexpr int kUpdateIntervalMs = 200;

    explicit TQVActionList(QObject *parent);
    TQVAction *Add(const QString &text, std::function<void()> onExecute,
                   std::function<bool()> onUpdate = {});
    const QList<TQVAction *> &Actions() const { return actions_; }
    void UpdateAll();
    // While blocked (its window waits for a device) no action of the list
    // executes, whatever starts it.
    void SetBlocked(bool blocked) { blocked_ = blocked; }
    bool Blocked() const { return blocked_; }

private:
    friend class TQVAction;
    QList<TQVAction *> actions_;
    QTimer timer_;
    bool blocked_ = false;
};

// A push button bound to an action: a click executes it, and the button
// follows the action's text and enabled state.
QPushButton *ActionButton(QWidget *parent, TQVAction *action);

} // namespace qv
