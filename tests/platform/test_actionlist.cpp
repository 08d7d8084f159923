/*
 * Tests qv::TQVActionList and the TQVAction objects it creates with Add. An action's enabled state
 * comes from its update predicate, which is re-evaluated after each action runs and also on a
 * timer. Exceptions thrown by the execute or update handlers are contained. A tool bar button runs
 * its action on Alt plus its mnemonic letter, including after the caption is changed.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "platform/ui/qv_actionlist.h"

TEST(ActionList, ExecuteRunsOnlyWhileEnabled)
{
    QObject owner;
    qv::TQVActionList list(&owner);
    bool allowed = false;
    int runs = 0;
    // Add takes the caption, the work to run and the predicate that decides whether the action is
    // enabled.
    qv::TQVAction *a = list.Add("go", [&] { ++runs; }, [&] { return allowed; });
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(a->Execute());
    // A disabled action ignores trigger, so the handler must not run.
    a->trigger();
    EXPECT_EQ(runs, 0);

    allowed = true;   // Execute asks Update first
    EXPECT_TRUE(a->Execute());
    EXPECT_EQ(runs, 1);
}

TEST(ActionList, UpdatesAfterEachActionAndOnTheTimer)
{
    QObject owner;
    qv::TQVActionList list(&owner);
    bool done = false;
    qv::TQVAction *finish = list.Add("finish", [&] { done = true; });
    qv::TQVAction *after = list.Add("after", [] {}, [&] { return done; });
    EXPECT_FALSE(after->isEnabled());
    finish->Execute();
    EXPECT_TRUE(after->isEnabled());   // updated right after the action

    done = false;   // a change from outside is seen by the timer
    // The timer's period is not fixed here, so the test waits up to five seconds for it to notice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !after->isEnabled(); }, 5000));
}

TEST(ActionList, HandlersDoNotLetExceptionsOut)
{
    QObject owner;
    qv::TQVActionList list(&owner);
    qv::TQVAction *a = list.Add("throws", [] { throw std::runtime_error("boom"); },
                                [] () -> bool { throw std::runtime_error("update"); });
    EXPECT_NO_THROW(a->trigger());
    EXPECT_NO_THROW(list.UpdateAll());
}

// A tool bar button shows its action's caption with the letter marked and
// answers to Alt and it, also after the caption changed (a new language).
TEST(ActionList, ToolBarButtonsAnswerToTheirMnemonic)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    qv::TQVActionList list(&window);
    int runs = 0;
    qv::TQVAction *load = list.Add(QString::fromUtf8("载入(&L)"), [&] { ++runs; });
    auto *bar = new QToolBar(&window);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(load);
    layout->addWidget(bar);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(load));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8("载入(&L)"));
    // The "(&L)" in the caption makes Alt+L the shortcut that must run the action.
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 1000));

    // The new caption must reach the button, and its new letter O must replace L.
    load->setText("&Open");
    EXPECT_EQ(button->text(), "&Open");
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 2; }, 1000));
}
