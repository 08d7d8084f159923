#include "platform/ui/qv_actionlist.h"

#include "platform/ui/qv_guarded.h"

#include <QPushButton>


namespace qv {

TQVAction::TQVAction(TQVActionList *list, const QString &text)
    : QAction(text, list), list_(list)
{
    connect(this, &QAction::triggered, this, [this] { Execute(); });
    // Tool buttons (tool bars too) show the icon text, which Qt derives from
    // the text without its mnemonic: with the mnemonic kept, a tool button
    // underlines the letter and answers to Alt and it, as a push button does.
    setIconText(text);
    connect(this, &QAction::changed, this, [this] {
        if (iconText() != this->text())
            setIconText(this->text());
    });
}

bool TQVAction::Execute()
{
    if (list_ && list_->Blocked())
        return false;
    Update();
    if (!isEnabled() || !onExecute)
        return false;
    Guarded("action", [this] { onExecute(); });
    if (list_)
        list_->UpdateAll();
    return true;
}

void TQVAction::Update()
{
    if (!onUpdate)
        return;
    bool enabled = isEnabled();
    Guarded("action update", [&] { enabled = onUpdate(); });
    setEnabled(enabled);
}

TQVActionList::TQVActionList(QObject *parent) : QObject(parent)
{
    timer_.setInterval(kUpdateIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &TQVActionList::UpdateAll);
    timer_.start();
}

TQVAction *TQVActionList::Add(const QString &text, std::function<void()> onExecute,
                              std::function<bool()> onUpdate)
{
    auto *action = new TQVAction(this, text);
    action->onExecute = std::move(onExecute);
    action->onUpdate = std::move(onUpdate);
    actions_.append(action);
    action->Update();
    return action;
}

void TQVActionList::UpdateAll()
{
    // The list may change while an Update handler runs (a window closing).
    const QList<TQVAction *> snapshot = actions_;
    for (TQVAction *a : snapshot)
        a->Update();
}

QPushButton *ActionButton(QWidget *parent, TQVAction *action)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setAutoDefault(false);
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    });
    return button;
}

} // namespace qv
