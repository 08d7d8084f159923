// Header spans and the shared fields of the editor.
#include <gtest/gtest.h>

#include "process/hv_projecteditor_fields.h"
#include "process/hv_projecteditor_headers.h"

using namespace pe;

TEST(EditorHeaders, SpansOfTheStatisticHeaders)
{
    // Top and bottom caption rows; an empty top caption belongs to the caption on its left, and an
    // empty bottom caption to the caption above it.
    const QStringList r0 = SplitCaptions(QStringLiteral("序号,起止温度(°C),,斜率范围(°C/s),,计算周期"));
    const QStringList r1 = SplitCaptions(QStringLiteral(",起始(低),结束(高),下限,上限,"));
    // Spans read as first column, last column, first row, last row, caption; column 0 has no
    // bottom caption, so its top caption covers both rows from either cell.
    EXPECT_EQ(HeaderCellSpan(r0, r1, 0, 0), (THeaderSpan{0, 0, 0, 1, QStringLiteral("序号")}));
    EXPECT_EQ(HeaderCellSpan(r0, r1, 0, 1), (THeaderSpan{0, 0, 0, 1, QStringLiteral("序号")}));
    // Column 2 has an empty top caption, so the caption of column 1 spans columns 1 to 2.
    EXPECT_EQ(HeaderCellSpan(r0, r1, 1, 0), (THeaderSpan{1, 2, 0, 0, QString::fromUtf8("起止温度(°C)")}));
    EXPECT_EQ(HeaderCellSpan(r0, r1, 2, 0), (THeaderSpan{1, 2, 0, 0, QString::fromUtf8("起止温度(°C)")}));
    // A cell with its own bottom caption spans only itself.
    EXPECT_EQ(HeaderCellSpan(r0, r1, 2, 1), (THeaderSpan{2, 2, 1, 1, QString::fromUtf8("结束(高)")}));
    EXPECT_EQ(HeaderCellSpan(r0, r1, 4, 0), (THeaderSpan{3, 4, 0, 0, QString::fromUtf8("斜率范围(°C/s)")}));
    EXPECT_EQ(HeaderCellSpan(r0, r1, 5, 1), (THeaderSpan{5, 5, 0, 1, QString::fromUtf8("计算周期")}));

    const QStringList a0 = SplitCaptions(QStringLiteral("序号,温度(°C),时间(分),"));
    const QStringList a1 = SplitCaptions(QStringLiteral(",,下限,上限"));
    EXPECT_EQ(HeaderCellSpan(a0, a1, 1, 1), (THeaderSpan{1, 1, 0, 1, QString::fromUtf8("温度(°C)")}));
    // The trailing empty top caption joins column 3 to the time caption of column 2, which sits
    // above its two limits.
    EXPECT_EQ(HeaderCellSpan(a0, a1, 3, 0), (THeaderSpan{2, 3, 0, 0, QString::fromUtf8("时间(分)")}));
    EXPECT_EQ(HeaderCellSpan(a0, a1, 3, 1), (THeaderSpan{3, 3, 1, 1, QString::fromUtf8("上限")}));
}

TEST(EditorFields, ValidDataRules)
{
    TValidDataRule rule;
    // 100 °C shows 212.00 in °F and is stored back as 100.
    const TValidDataRuleFill fill = FillValidDataRule(1, 100, 0, 1);
    ASSERT_TRUE(fill.temp.has_value());
    EXPECT_EQ(fill.temp->text, QStringLiteral("212.00"));
    EXPECT_FALSE(fill.time.has_value());
    // The fill is passed back as text plus held value, so the read returns the stored Celsius
    // value instead of converting 212.00 again.
    EXPECT_TRUE(ReadValidDataRule(1, {fill.temp->text, fill.temp}, {}, 1, rule).ok);
    EXPECT_EQ(rule.by, 1);
    EXPECT_EQ(rule.temp, 100.0f);
    // 100.004 °C shows 212.01 and is still stored back exactly when unchanged.
    const TValidDataRuleFill odd = FillValidDataRule(1, 100.004f, 0, 1);
    ReadValidDataRule(1, {odd.temp->text, odd.temp}, {}, 1, rule);
    EXPECT_EQ(rule.temp, 100.004f);

    // A failure names the slot of the field to focus and the message to show.
    const TFieldRead badTemp = ReadValidDataRule(1, {QStringLiteral("abc"), {}}, {}, 0, rule);
    EXPECT_FALSE(badTemp.ok);
    EXPECT_EQ(badTemp.slot, TFieldSlot::kTempEdit);
    EXPECT_EQ(badTemp.message, QString::fromUtf8("请输入有效的温度数字。"));
    const TFieldRead badTime = ReadValidDataRule(2, {}, {QString(), {}}, 0, rule);
    EXPECT_EQ(badTime.slot, TFieldSlot::kTimeEdit);
    EXPECT_EQ(badTime.message, QString::fromUtf8("请输入有效的时间数字。"));
    // By time (2), the temperature text is never parsed, and a negative time is accepted.
    EXPECT_TRUE(ReadValidDataRule(2, {QStringLiteral("junk"), {}}, {QStringLiteral("-5"), {}}, 0, rule).ok);
    EXPECT_EQ(rule.time, -5.0f);
    // By 0, neither field is read; only the mode is stored.
    EXPECT_TRUE(ReadValidDataRule(0, {QStringLiteral("junk"), {}}, {}, 0, rule).ok);
    EXPECT_EQ(rule.by, 0);
}

TEST(EditorFields, Conveyor)
{
    float v = 7;
    // Each failed read leaves v at 7: the speed must parse and be above 0, and a length unit of -1
    // or a time unit of 2 is refused.
    EXPECT_EQ(ReadConveyorSpeed(QStringLiteral("0"), 0, 0, v).message, QString::fromUtf8("传送带速度应当大于0。"));
    EXPECT_EQ(ReadConveyorSpeed(QStringLiteral("x"), 0, 0, v).message, QString::fromUtf8("请输入一个有效的速度值。"));
    EXPECT_EQ(ReadConveyorSpeed(QStringLiteral("1"), -1, 0, v).slot, TFieldSlot::kLenUnit);
    EXPECT_EQ(ReadConveyorSpeed(QStringLiteral("1"), 0, 2, v).message, QString::fromUtf8("请选择有效的时间单位"));
    EXPECT_EQ(v, 7.0f);
    EXPECT_TRUE(ReadConveyorSpeed(QStringLiteral("0.75"), 2, 1, v).ok);
    EXPECT_EQ(v, 0.75f);
    float len = 3;
    // Blank text reads as length 0 rather than as a failure.
    EXPECT_TRUE(ReadConveyorLength({QStringLiteral("  "), {}}, 0, len).ok);
    EXPECT_EQ(len, 0.0f);
    EXPECT_EQ(ReadConveyorLength({QStringLiteral("-1"), {}}, 0, len).message,
              QString::fromUtf8("传送带长度应当大于等于0。"));
    EXPECT_EQ(ReadConveyorLength({QStringLiteral("a"), {}}, 0, len).message, QString::fromUtf8("请输入一个有效的长度值。"));
    // GeneralNumberText must give text that parses back to the identical float, including
    // repeating fractions and small exponents.
    for (float f : {0.1f, 1234.5f, 3.3333333f, 1e-5f}) {
        float back = 0;
        ASSERT_TRUE(ReadConveyorLength({GeneralNumberText(f), {}}, 0, back).ok) << GeneralNumberText(f).toStdString();
        EXPECT_EQ(back, f);
    }
    EXPECT_EQ(GeneralNumberText(0.1f), QStringLiteral("0.1"));
    // A length filled with fewer decimals keeps its value until retyped.
    const TFieldInput held{QStringLiteral("4.13"), THeldValue{QStringLiteral("4.13"), 4.126f}};
    ASSERT_TRUE(ReadConveyorLength(held, 0, len).ok);
    EXPECT_EQ(len, 4.126f);
    // Once the text differs from the held text, the typed 4.1 is parsed.
    ASSERT_TRUE(ReadConveyorLength({QStringLiteral("4.1"), held.held}, 0, len).ok);
    EXPECT_EQ(len, 4.1f);
}
