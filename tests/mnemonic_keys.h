#pragma once
// Alt and the letter of each caption a window shows with a mnemonic
// (push, tool, check and radio buttons, tool bar buttons), pressed on the
// shown window as the user does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "english_texts.h"
#include "platform/qv_resstr.h"
#include "platform/ui/qv_actionlist.h"

namespace testutil {

struct TMnemonicPress {
    QString caption;
    bool shared = false;     // another caption of the window has its letter: not pressed
    bool answered = false;   // its action ran (a button without one: it was clicked)
};

// Shows the window and presses the mnemonic of every visible caption that
// has one. The window's actions are all enabled meanwhile and record that
// they ran instead of doing their work.
inline QList<TMnemonicPress> PressMnemonics(QWidget &window)
{
    QList<qv::TQVAction *> actions, ran;
    for (qv::TQVActionList *list : window.findChildren<qv::TQVActionList *>()) {
        for (qv::TQVAction *a : list->Actions()) {
            a->onExecute = [&ran, a] { ran << a; };
            a->onUpdate = [] { return true; };
            actions << a;
        }
        list->UpdateAll();
    }
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

    // A tool button shows its action's caption.
    auto captionOf = [](QAbstractButton *b) {
        auto *tool = qobject_cast<QToolButton *>(b);
        return tool && tool->defaultAction() ? tool->defaultAction()->text() : b->text();
    };
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if (b->isVisible() && !QKeySequence::mnemonic(captionOf(b)).isEmpty())
            buttons << b;
    QList<TMnemonicPress> presses;
    for (QAbstractButton *b : buttons) {
        TMnemonicPress press;
        press.caption = captionOf(b);
        const QKeySequence key = QKeySequence::mnemonic(press.caption);
        for (QAbstractButton *other : buttons)
            press.shared = press.shared || (other != b && QKeySequence::mnemonic(captionOf(other)) == key);
        if (!press.shared && b->isEnabled()) {
            QList<qv::TQVAction *> bound;
            for (qv::TQVAction *a : actions)
                if (a->text() == press.caption)
                    bound << a;
            bool clicked = false;
            const auto connection = QObject::connect(b, &QAbstractButton::clicked, [&clicked] { clicked = true; });
            ran.clear();
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &window ? focus : &window, key[0].key(),
                            key[0].keyboardModifiers());
            auto answered = [&] {
                if (bound.isEmpty())
                    return clicked;
                for (qv::TQVAction *a : bound)
                    if (ran.contains(a))
                        return true;
                return false;
            };
            press.answered = QTest::qWaitFor(answered, 1000);
            QObject::disconnect(connection);
        }
        presses << press;
    }
    return presses;
}

// Every caption of the window that no other caption shares answers to its
// mnemonic, and the captions named are among them.
inline void ExpectMnemonicsAnswer(QWidget &window, const std::vector<qv::TResString> &named)
{
    const QList<TMnemonicPress> presses = PressMnemonics(window);
    for (const TMnemonicPress &p : presses)
        EXPECT_TRUE(p.shared || p.answered) << "Alt and the letter of " << p.caption.toStdString() << " in "
                                            << window.windowTitle().toStdString();
    for (const qv::TResString &caption : named) {
        bool pressed = false;
        for (const TMnemonicPress &p : presses)
            pressed = pressed || (p.caption == caption.Str() && !p.shared);
        EXPECT_TRUE(pressed) << caption.Str().toStdString() << " is not shown alone with its letter in "
                             << window.windowTitle().toStdString();
    }
}

// A window to try, made anew for each language, and the captions that must
// be among those that answer.
struct TMnemonicWindow {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<qv::TResString> captions;
};

// Every window of the table, in Chinese and then in English.
inline void ExpectMnemonicsAnswerInBothLanguages(const std::vector<TMnemonicWindow> &windows)
{
    for (bool english : {false, true}) {
        std::optional<TEnglishTexts> texts;
        if (english)
            texts.emplace();
        for (const TMnemonicWindow &w : windows) {
            SCOPED_TRACE(std::string(w.name) + (english ? " in English" : " in Chinese"));
            std::unique_ptr<QWidget> window = w.make();
            ExpectMnemonicsAnswer(*window, w.captions);
        }
    }
}

} // namespace testutil
