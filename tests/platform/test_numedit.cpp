// Number edits take what is typed and fit it to their range on leaving.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>

#include "platform/qv_typednum.h"
#include "platform/ui/qv_numedit.h"
#include "typing_util.h"

using namespace qv;

// Surrounding spaces are ignored and a trailing point counts no decimals; Partial covers empty
// text, a lone sign, a misplaced minus and the separator the caller did not pass, while Foreign
// covers exponents and letters.
TEST(TypedNumber, WhatATypedTextIs)
{
    struct Case {
        const char *text;
        const char *point;
        TTypedText kind;
        double value;
        int decimals;
    };
    const Case cases[] = {
        {"120", ".", TTypedText::Number, 120, 0},
        {" -1.25 ", ".", TTypedText::Number, -1.25, 2},
        {"+.5", ".", TTypedText::Number, 0.5, 1},
        {"7.", ".", TTypedText::Number, 7, 0},
        {"1,5", ",", TTypedText::Number, 1.5, 1},
        {"1,5", ".", TTypedText::Partial, 0, 0},   // another locale's separator
        {"1.5", ",", TTypedText::Partial, 0, 0},
        {"", ".", TTypedText::Partial, 0, 0},
        {"-", ".", TTypedText::Partial, 0, 0},
        {"1-2", ".", TTypedText::Partial, 0, 0},
        {"1e3", ".", TTypedText::Foreign, 0, 0},
        {"12a", ".", TTypedText::Foreign, 0, 0},
    };
    for (const Case &c : cases) {
        const TTypedNumber n = ReadTypedNumber(QString::fromLatin1(c.text), QString::fromLatin1(c.point));
        EXPECT_EQ(n.Kind, c.kind) << c.text;
        EXPECT_DOUBLE_EQ(n.Value, c.value) << c.text;
        EXPECT_EQ(n.Decimals, c.decimals) << c.text;
    }
}

TEST(TypedNumber, FittedToTheEditsDecimalsAndRange)
{
    // FitTypedNumber(value, min, max, decimals) rounds to the decimals before clamping, so 100.4
    // becomes 100 and 24.6 becomes 25, both inside the range.
    EXPECT_DOUBLE_EQ(FitTypedNumber(120, 25, 100, 0), 100);
    EXPECT_DOUBLE_EQ(FitTypedNumber(12, 25, 100, 0), 25);
    EXPECT_DOUBLE_EQ(FitTypedNumber(100.4, 25, 100, 0), 100);
    EXPECT_DOUBLE_EQ(FitTypedNumber(24.6, 25, 100, 0), 25);
    // 40.5 lies exactly halfway and goes to the even 40.
    EXPECT_DOUBLE_EQ(FitTypedNumber(40.5, 25, 100, 0), 40);   // halves to even
    EXPECT_DOUBLE_EQ(FitTypedNumber(1.234, 0.05, 2000, 2), 1.23);
    // A huge value still clamps to the maximum, 2000.
    EXPECT_DOUBLE_EQ(FitTypedNumber(1e300, 0.05, 2000, 2), 2000);
}

namespace {

// An edit beside a line edit, the focus free to move between them.
struct EditForm {
    QWidget form;
    QLineEdit other{&form};
    // The edit is reparented to the form, which then owns it; the second line edit gives focus
    // somewhere to go, so the edit can be left.
    explicit EditForm(QAbstractSpinBox *edit)
    {
        edit->setParent(&form);
        auto *layout = new QHBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(&other);
        form.show();
    }
};

struct Row {
    const char *typed;   // "." stands for the locale's separator
    const char *shown;
    double value;
};

// The other of "." and ",": a separator the locale does not read.
QString ForeignSeparator(const char *typed)
{
    // Any "!" in the typed text becomes whichever of "." and "," the current locale does not use.
    const QChar own = QLocale().decimalPoint().at(0);
    return QString::fromLatin1(typed).replace(u'!', own == u',' ? u'.' : u',');
}

} // namespace

TEST(NumberEdits, AWholeNumberEditTakesWhatIsTypedAndClampsItOnLeaving)
{
    auto *edit = new TQVIntEdit;
    edit->setRange(25, 100);
    EditForm f(edit);
    // Text that is empty or not a number keeps the value from the row before, as "1!5" keeps 60.
    const Row rows[] = {
        {"120", "100", 100}, {"12", "25", 25},   {"70", "70", 70},   {"100.4", "100", 100},
        {"24.6", "25", 25},  {"-5", "25", 25},   {"", "25", 25},     {"60", "60", 60},
        {"1!5", "60", 60},   // another locale's separator: no number, the earlier value
    };
    for (const Row &r : rows) {
        // typing::Local puts the locale's separator where "." stands, then ForeignSeparator puts
        // the other one where "!" stands.
        const QString typed = ForeignSeparator(typing::Local(r.typed).toLatin1().constData());
        QString whileTyping;
        EXPECT_EQ(typing::TypeAndLeave(edit, typed, &whileTyping), typing::Local(r.shown)) << r.typed;
        EXPECT_EQ(whileTyping, typed) << r.typed;   // no key refused
        EXPECT_EQ(edit->value(), r.value) << r.typed;
    }
    // Keys no number holds are refused as they come.
    typing::TypeAndLeave(edit, QStringLiteral("8x0"));
    // The x is refused, so the edit holds 80.
    EXPECT_EQ(edit->value(), 80);
}

TEST(NumberEdits, ADecimalEditRoundsToItsDecimalsAndClampsOnLeaving)
{
    auto *edit = new TQVFloatEdit;
    edit->setDecimals(2);
    edit->setRange(0.05, 2000);
    edit->setValue(1);
    EditForm f(edit);
    const Row rows[] = {
        {"1.23", "1.23", 1.23},      {"1.234", "1.23", 1.23}, {"3000", "2000.00", 2000}, {"0.01", "0.05", 0.05},
        {"-1", "0.05", 0.05},        {"2.5", "2.50", 2.5},    {"", "2.50", 2.5},
    };
    for (const Row &r : rows) {
        const QString typed = typing::Local(r.typed);
        QString whileTyping;
        EXPECT_EQ(typing::TypeAndLeave(edit, typed, &whileTyping), typing::Local(r.shown)) << r.typed;
        EXPECT_EQ(whileTyping, typed) << r.typed;
        EXPECT_DOUBLE_EQ(edit->value(), r.value) << r.typed;
    }
    // Read before the edit is left, as an action reads it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("4500"));
    // interpretText applies the same fitting without leaving the edit, so 4500 reads as the
    // maximum, 2000.
    edit->interpretText();
    EXPECT_DOUBLE_EQ(edit->value(), 2000);
}
