// Reading one laminator phase back from its fields.
#include <gtest/gtest.h>

#include "editor_fixtures.h"
#include "process/hv_projecteditor_lmphase.h"

using namespace pe;

namespace {

// Builds the fields exactly as a load leaves them, texts with their held values, so they can be
// read back without edits.
TLMPhaseFields Unedited(const TLMPhase &p, int tempUnit, int timeUnit)
{
    return FieldsFromFill(FillLMPhase(p, tempUnit, timeUnit));
}

} // namespace

TEST(EditorLMPhase, UneditedFieldsReadBackEqualInEveryUnit)
{
    const TLMPhase p = SampleLMPhase(1);
    for (int temp : {0, 1})
        for (int time : {0, 1}) {
            // Traces 0, 1, 10 or 11, that is, temperature unit times ten plus time unit.
            SCOPED_TRACE(temp * 10 + time);
            TLMPhase back;
            TInputFailure failure;
            ASSERT_TRUE(ReadLMPhaseFields(Unedited(p, temp, time), temp, time, back, failure)) << failure.message.toStdString();
            // Equality of the whole phase needs every held value to win over its rounded text.
            EXPECT_EQ(back, p);
        }
}

TEST(EditorLMPhase, SettingsShowNoDecimals)
{
    const TLMPhaseFill f = FillLMPhase(SampleLMPhase(1), 1, 1);
    EXPECT_EQ(f.settings[0].text, QStringLiteral("3"));        // 150 s = 2.5 min
    EXPECT_EQ(f.settings[1].text, QStringLiteral("286"));      // 141 °C = 285.8 °F
    EXPECT_EQ(f.settings[6].text, QStringLiteral("-96"));      // pressures as stored
    // Above-temperature times keep one decimal, while the settings are rounded to whole numbers.
    EXPECT_EQ(f.aboveRows[0][1].text, QStringLiteral("2.0"));  // 120 s
}

TEST(EditorLMPhase, FailuresNameTheirField)
{
    struct TCase {
        const char *what;
        void (*edit)(TLMPhaseFields &);
        TLMField field;
        int col, row;
        const char *message;
    };
    // Settings index i reports column 0 and row i + 1, and above-table cell c of row r reports
    // column c + 1 and row r + 2, so clearing cells 1 and 2 of row 1 fails at column 2, row 3.
    const TCase cases[] = {
        {"negative plate temperature", [](TLMPhaseFields &f) { f.settings[1] = {QStringLiteral("-5"), {}}; },
         TLMField::kSetting, 0, 2, "请输入有效的温度数字。"},
        {"start time no number", [](TLMPhaseFields &f) { f.settings[0] = {QStringLiteral("abc"), {}}; },
         TLMField::kSetting, 0, 1, "请输入有效的时间数字。"},
        {"peak above range", [](TLMPhaseFields &f) { f.peakUpper = {QStringLiteral("1370.1"), {}}; },
         TLMField::kPeakUpper, 0, 0, "温度数值超出范围（有效区间 -40.0 ~ 1370.0 °C）。"},
        {"peak range reversed", [](TLMPhaseFields &f) { f.peakUpper = {QStringLiteral("100"), {}}; },
         TLMField::kPeakUpper, 0, 0, "温度上限应该大于温度下限。"},
        {"above row with a temperature only",
         [](TLMPhaseFields &f) { f.aboveRows[1].cells[1] = {}; f.aboveRows[1].cells[2] = {}; },
         TLMField::kAboveCell, 2, 3, "请输入有效的时间数字。"},
        {"above times reversed", [](TLMPhaseFields &f) { f.aboveRows[0].cells[2] = {QStringLiteral("1"), {}}; },
         TLMField::kAboveCell, 3, 2, "时间上限应该大于时间下限。"},
        {"band lower no number", [](TLMPhaseFields &f) { f.bandLower = {QStringLiteral("x"), {}}; },
         TLMField::kBandLower, 0, 0, "请输入有效的温度数字。"},
    };
    // Each case starts from the unedited sample phase, so only its one edit can fail.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TLMPhaseFields in = Unedited(SampleLMPhase(1), 0, 0);
        c.edit(in);
        TLMPhase back;
        TInputFailure failure;
        EXPECT_FALSE(ReadLMPhaseFields(in, 0, 0, back, failure));
        EXPECT_EQ(failure.field, c.field);
        EXPECT_EQ(failure.col, c.col);
        EXPECT_EQ(failure.row, c.row);
        EXPECT_EQ(failure.message, QString::fromUtf8(c.message));
    }
}

TEST(EditorLMPhase, OptionalValuesNeedNoMessage)
{
    TLMPhaseFields in = Unedited(SampleLMPhase(1), 0, 0);
    // Settings index 6 holds a pressure: text that is not a number reads as 0 with no failure, and
    // lamination times given in reverse order (upper 100, lower 200) both read as 0.
    in.settings[6] = {QStringLiteral("vac"), {}};
    in.timeUpper = {QStringLiteral("100"), {}};
    in.timeLower = {QStringLiteral("200"), {}};
    TLMPhase back;
    TInputFailure failure;
    ASSERT_TRUE(ReadLMPhaseFields(in, 0, 0, back, failure));
    EXPECT_EQ(back.UpperVacuumDegreeSetting, 0.0f);
    EXPECT_EQ(back.LaminatTime.TimeHighLimit, 0.0f);
    EXPECT_EQ(back.LaminatTime.TimeLowLimit, 0.0f);
    // Stored 0 / 0 comes back as two empty edits.
    const TLMPhaseFill again = FillLMPhase(back, 0, 0);
    EXPECT_FALSE(again.timeUpper.has_value());
    EXPECT_FALSE(again.timeLower.has_value());

    // Unchecked items keep nothing and need nothing.
    TLMPhaseFields off = Unedited(SampleLMPhase(1), 0, 0);
    // With the peak, above and lamination items unchecked, the junk peak text is never parsed; the
    // peak resets to its default and the above records are emptied.
    off.peakShow = off.aboveShow = off.lamShow = false;
    off.peakUpper = {QStringLiteral("junk"), {}};
    TLMPhase cleared;
    ASSERT_TRUE(ReadLMPhaseFields(off, 0, 0, cleared, failure));
    EXPECT_EQ(cleared.PeakTemp, TLMPeakTemp());
    EXPECT_TRUE(cleared.AboveTemp.Recs.isEmpty());
}
