#include "platform/ui/qv_numedit.h"

#include "platform/qv_typednum.h"

namespace qv {
namespace {

TTypedNumber Read(const QAbstractSpinBox &edit, const QString &text)
{
    return ReadTypedNumber(text, edit.locale().decimalPoint());
}

// Acceptable only for a number the edit can show as typed; other numbers
// wait for the edit to be left.
QValidator::State State(const TTypedNumber &n, double minimum, double maximum, int decimals)
{
    switch (n.Kind) {
    case TTypedText::Foreign: return QValidator::Invalid;
    case TTypedText::Partial: return QValidator::Intermediate;
    case TTypedText::Number: break;
    }
    const bool shown = n.Decimals <= decimals && n.Value >= minimum && n.Value <= maximum;
    return shown ? QValidator::Acceptable : QValidator::Intermediate;
}

} // namespace

QValidator::State TQVIntEdit::validate(QString &input, int &) const
{
    return State(Read(*this, input), minimum(), maximum(), 0);
}

void TQVIntEdit::fixup(QString &input) const
{
    const TTypedNumber n = Read(*this, input);
    if (n.Kind == TTypedText::Number)
        input = textFromValue(static_cast<int>(FitTypedNumber(n.Value, minimum(), maximum(), 0)));
}

int TQVIntEdit::valueFromText(const QString &text) const
{
    const TTypedNumber n = Read(*this, text);
    return n.Kind == TTypedText::Number ? static_cast<int>(FitTypedNumber(n.Value, minimum(), maximum(), 0))
                                        : value();
}

QValidator::State TQVFloatEdit::validate(QString &input, int &) const
{
    return State(Read(*this, input), minimum(), maximum(), decimals());
}

void TQVFloatEdit::fixup(QString &input) const
{
    const TTypedNumber n = Read(*this, input);
    if (n.Kind == TTypedText::Number)
        input = textFromValue(FitTypedNumber(n.Value, minimum(), maximum(), decimals()));
}

double TQVFloatEdit::valueFromText(const QString &text) const
{
    const TTypedNumber n = Read(*this, text);
    return n.Kind == TTypedText::Number ? FitTypedNumber(n.Value, minimum(), maximum(), decimals()) : value();
}

} // namespace qv
