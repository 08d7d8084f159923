#pragma once
// Typing into an edit as a user does: the edit takes the focus, its text is
// selected and replaced key by key, then the focus moves on.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>

namespace typing {

inline QString ShownText(QWidget *edit)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit))
        return spin->text();
    if (auto *combo = qobject_cast<QComboBox *>(edit))
        return combo->currentText();
    return qobject_cast<QLineEdit *>(edit)->text();
}

// Types `text` into the edit and leaves it; the text it then shows.
// whileTyping: the text it showed before it was left.
inline QString TypeAndLeave(QWidget *edit, const QString &text, QString *whileTyping = nullptr)
{
    QWidget *window = edit->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(edit->hasFocus()) << edit->objectName().toStdString();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit))
        spin->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(edit))
        combo->lineEdit()->selectAll();
    else
        qobject_cast<QLineEdit *>(edit)->selectAll();
    if (text.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);   // the selection goes
    QTest::keyClicks(QApplication::focusWidget(), text);
    if (whileTyping)
        *whileTyping = ShownText(edit);
    edit->clearFocus();
    EXPECT_FALSE(edit->hasFocus());
    return ShownText(edit);
}

// The text in the user's decimal separator.
inline QString Local(QString text)
{
    return text.replace(u'.', QLocale().decimalPoint());
}

// The edits the user can type into now: visible, enabled and writable line
// edits, an editable combo box standing for its own; those of spin boxes
// (which fit what is typed to their range) left out.
inline QList<QWidget *> TypableEdits(QWidget *window)
{
    QList<QWidget *> edits;
    for (QLineEdit *line : window->findChildren<QLineEdit *>()) {
        if (!line->isVisible() || !line->isEnabled() || line->isReadOnly() ||
            qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
            continue;
        auto *combo = qobject_cast<QComboBox *>(line->parentWidget());
        edits << (combo ? static_cast<QWidget *>(combo) : line);
    }
    return edits;
}

// Types `text` into every edit the user can reach, page by page of the
// window's tab widgets, and leaves it; the names of the edits that then show
// anything else.
inline QStringList EditsNotKeeping(QWidget *window, const QString &text)
{
    QStringList changed;
    QSet<QWidget *> done;
    auto typeInto = [&] {
        for (QWidget *edit : TypableEdits(window)) {
            if (done.contains(edit))
                continue;
            done.insert(edit);
            const QString shown = TypeAndLeave(edit, text);
            if (shown != text)
                changed << edit->objectName() + QStringLiteral(": ") + shown;
        }
    };
    typeInto();
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            typeInto();
        }
    return changed;
}

} // namespace typing
