// The dual-labelled edit: its labels follow the edit.
#include "chart_render.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

struct TPanel {
    std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
    TQVDualLabeledEdit *Edit = nullptr;

    TPanel()
    {
        Window->resize(400, 240);
        Edit = new TQVDualLabeledEdit(Window.get());
        Edit->SubLabelA()->SetCaption(QStringLiteral("传送速度"));
        Edit->SubLabelB()->SetCaption(QStringLiteral("mm/s"));
        Edit->setGeometry(150, 100, 80, 24);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
};

// The label's gap to the edit on its side, and whether it is centred or aligned.
void ExpectBeside(const QWidget *label, const QWidget *edit, TLabelPosition pos, int spacing)
{
    const QRect l = label->geometry(), e = edit->geometry();
    ASSERT_EQ(label->parentWidget(), edit->parentWidget());
    switch (pos) {
    case lpLeft:
        EXPECT_EQ(e.x() - (l.x() + l.width()), spacing);
        break;
    case lpRight:
        EXPECT_EQ(l.x() - (e.x() + e.width()), spacing);
        break;
    case lpAbove:
        EXPECT_EQ(e.y() - (l.y() + l.height()), spacing);
        EXPECT_EQ(l.x(), e.x());
        return;
    case lpBelow:
        EXPECT_EQ(l.y() - (e.y() + e.height()), spacing);
        EXPECT_EQ(l.x(), e.x());
        return;
    }
    EXPECT_LE(std::abs((l.y() + l.height() / 2) - (e.y() + e.height() / 2)), 1);
}

} // namespace

TEST(DualLabeledEdit, LabelsStandBesideAndFollowTheEdit)
{
    TPanel p;
    TQVDualLabeledEdit *e = p.Edit;
    EXPECT_EQ(e->SubLabelAPosition(), lpLeft);
    EXPECT_EQ(e->SubLabelBPosition(), lpRight);
    EXPECT_EQ(e->SubLabelA()->objectName(), "SubLabelA");
    EXPECT_EQ(e->SubLabelA()->buddy(), e);
    ExpectBeside(e->SubLabelA(), e, lpLeft, 8);
    ExpectBeside(e->SubLabelB(), e, lpRight, 8);

    e->SetSubLabelASpacing(12);
    ExpectBeside(e->SubLabelA(), e, lpLeft, 12);
    e->move(60, 30);
    ExpectBeside(e->SubLabelA(), e, lpLeft, 12);
    ExpectBeside(e->SubLabelB(), e, lpRight, 8);
    e->resize(120, 40);
    ExpectBeside(e->SubLabelB(), e, lpRight, 8);

    // A longer caption keeps the gap: the label grows away from the edit.
    e->SubLabelA()->SetCaption(QStringLiteral("传送速度 (设定值)"));
    ExpectBeside(e->SubLabelA(), e, lpLeft, 12);

    for (TLabelPosition pos : {lpAbove, lpBelow, lpLeft, lpRight}) {
        e->SetSubLabelBPosition(pos);
        ExpectBeside(e->SubLabelB(), e, pos, 8);
    }

    // Re-parented, the labels move to the new parent with it.
    QWidget other(p.Window.get());
    other.setGeometry(0, 0, 300, 200);
    other.show();
    e->setParent(&other);
    e->show();
    EXPECT_EQ(e->SubLabelA()->parentWidget(), &other);
    ExpectBeside(e->SubLabelA(), e, lpLeft, 12);
    EXPECT_TRUE(e->SubLabelA()->isVisible());
    e->setParent(p.Window.get());   // back before `other` goes
}

TEST(DualLabeledEdit, LabelsHideAndDisableWithTheEdit)
{
    TPanel p;
    TQVDualLabeledEdit *e = p.Edit;
    EXPECT_TRUE(e->SubLabelA()->isVisible());
    e->hide();
    EXPECT_FALSE(e->SubLabelA()->isVisible());
    EXPECT_FALSE(e->SubLabelB()->isVisible());
    e->show();
    EXPECT_TRUE(e->SubLabelB()->isVisible());
    e->setEnabled(false);
    EXPECT_FALSE(e->SubLabelA()->isEnabled());
    EXPECT_FALSE(e->SubLabelB()->isEnabled());
    e->setEnabled(true);
    EXPECT_TRUE(e->SubLabelA()->isEnabled());

    // The labels take the edit's writing direction and keep their sides.
    e->setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(e->SubLabelA()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(e->SubLabelB()->layoutDirection(), Qt::RightToLeft);
    ExpectBeside(e->SubLabelA(), e, lpLeft, 8);
    e->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(e->SubLabelB()->layoutDirection(), Qt::LeftToRight);

    // An edit made before its window shows brings its labels along.
    QWidget later;
    auto *e2 = new TQVDualLabeledEdit(&later);
    e2->setGeometry(100, 10, 60, 22);
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    EXPECT_TRUE(e2->SubLabelA()->isVisible());
    ExpectBeside(e2->SubLabelA(), e2, lpLeft, 8);
    // One hidden before the window shows keeps its labels hidden.
    QWidget hiddenFirst;
    auto *e3 = new TQVDualLabeledEdit(&hiddenFirst);
    e3->hide();
    hiddenFirst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hiddenFirst));
    EXPECT_FALSE(e3->SubLabelA()->isVisible());
}

TEST(DualLabeledEdit, LabelsGoWithTheEditAndMayGoAlone)
{
    QWidget window;
    auto *e = new TQVDualLabeledEdit(&window);
    QPointer<QLabel> a = e->SubLabelA();
    delete e->SubLabelB();
    EXPECT_EQ(e->SubLabelB(), nullptr);
    e->move(50, 50);   // positions the remaining label only
    e->SetSubLabelBSpacing(20);
    delete e;
    EXPECT_TRUE(a.isNull());

    // Without a parent the labels never show as windows of their own.
    TQVDualLabeledEdit lone;
    lone.show();
    EXPECT_FALSE(lone.SubLabelA()->isVisible());

    // Captions follow the name while they still show it.
    TQVDualLabeledEdit named;
    named.SetName("leSpeed");
    EXPECT_EQ(named.SubLabelA()->Caption(), "leSpeed");
    named.SubLabelB()->SetCaption("mm/s");
    named.SetName("leLength");
    EXPECT_EQ(named.SubLabelA()->Caption(), "leLength");
    EXPECT_EQ(named.SubLabelB()->Caption(), "mm/s");
}

TEST(DualLabeledEdit, Screenshot)
{
    TPanel p;
    p.Window->setAutoFillBackground(true);
    p.Edit->setText("1200");
    auto *above = new TQVDualLabeledEdit(p.Window.get());
    above->SubLabelA()->SetCaption(QStringLiteral("峰值温度上限"));
    above->SetSubLabelAPosition(lpAbove);
    above->SubLabelB()->SetCaption(QStringLiteral("°C"));
    above->setGeometry(150, 40, 80, 24);
    above->setText("245.0");
    above->show();
    auto *disabled = new TQVDualLabeledEdit(p.Window.get());
    disabled->SubLabelA()->SetCaption(QStringLiteral("链长"));
    disabled->SubLabelB()->SetCaption(QStringLiteral("cm"));
    disabled->setGeometry(150, 160, 80, 24);
    disabled->setText("350");
    disabled->setEnabled(false);
    disabled->show();
    QTest::qWait(20);
    const QImage shot = p.Window->grab().toImage();
    EXPECT_TRUE(shot.save(ArtifactDir() + "/dual_labeled_edit.png"));
    // Each caption is drawn where its label stands; those of the disabled
    // edit are greyed with it.
    const auto darkest = [&shot](const QWidget *label) {
        int v = 255;
        const QRect r = label->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                v = std::min(v, qGray(shot.pixel(x, y)));
        return v;
    };
    for (const QWidget *label : {above->SubLabelA(), above->SubLabelB(), p.Edit->SubLabelA(), p.Edit->SubLabelB()})
        EXPECT_LT(darkest(label), 90) << label->property("text").toString().toStdString();
    EXPECT_GT(darkest(disabled->SubLabelA()), darkest(p.Edit->SubLabelA()) + 60);
    EXPECT_GT(darkest(disabled->SubLabelB()), darkest(p.Edit->SubLabelB()) + 60);
}
