#pragma once
// Number edits that take what is typed. A plain spin box refuses a key that
// would leave its range, so typing 120 into 25..100 leaves "12", and on
// leaving it quietly falls back to its earlier value. These accept any
// number while it is typed and, when the edit is left (or interpretText()
// runs, as an action does before it reads the value), round it to the
// decimals shown and clamp it into the range. A text that is no number then
// gives the earlier value back; keys no number holds are refused.
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <type_traits>

#include "platform/qv_typednum.h"

namespace qv {

// Acceptable only for a number the edit can show as typed; other numbers
// wait for the edit to be left.
QValidator::State TypedNumberState(const TTypedNumber &n, double minimum, double maximum, int decimals);

template <class SpinBox>
class TQVTypedEdit : public SpinBox {
public:
    using SpinBox::SpinBox;
    using Value = std::remove_cv_t<decltype(std::declval<const SpinBox &>().value())>;

protected:
    QValidator::State validate(QString &input, int &) const override
    {
        return TypedNumberState(Read(input), this->minimum(), this->maximum(), Decimals());
    }
    void fixup(QString &input) const override
    {
        const TTypedNumber n = Read(input);
        if (n.Kind == TTypedText::Number)
            input = this->textFromValue(Fit(n.Value));
    }
    Value valueFromText(const QString &text) const override
    {
        const TTypedNumber n = Read(text);
        return n.Kind == TTypedText::Number ? Fit(n.Value) : this->value();
    }

private:
    TTypedNumber Read(const QString &text) const { return ReadTypedNumber(text, this->locale().decimalPoint()); }
    int Decimals() const
    {
        if constexpr (std::is_integral_v<Value>)
            return 0;
        else
            return this->decimals();
    }
    Value Fit(double typed) const
    {
        return static_cast<Value>(FitTypedNumber(typed, this->minimum(), this->maximum(), Decimals()));
    }
};

using TQVIntEdit = TQVTypedEdit<QSpinBox>;
using TQVFloatEdit = TQVTypedEdit<QDoubleSpinBox>;

} // namespace qv
