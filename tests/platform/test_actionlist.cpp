#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

#include "platform/ui/qv_actionlist.h"

TEST(ActionList, ExecuteRunsOnlyWhileEnabled)
{
    QObject owner;
    qv::TQVActionList list(&owner);
    bool allowed = false;
    int runs = 0;
    qv::TQVAction *a = list.Add("go", [&] { ++runs; }, [&] { return allowed; });
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(a->Execute());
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
