#pragma once
// Numbers as the user types them into an edit: what the text is while it
// is being typed, and the value it stands for once the edit is left.
#include <QStringView>

namespace qv {

enum class TTypedText {
    Number,    // an optional sign, digits and at most one decimal separator
    Partial,   // made of a number's characters but no number (yet): empty,
               // a lone sign or separator, a separator of another locale
    Foreign,   // holds a character no number has
};

struct TTypedNumber {
    TTypedText Kind = TTypedText::Partial;
    double Value = 0;
    int Decimals = 0;   // digits after the separator
};

// Reads a typed text (blanks around it ignored) whose decimal separator is
// decimalPoint; no group separators, no exponent. Blanks, "+", "-", "." and
// "," are a number's characters in every locale.
TTypedNumber ReadTypedNumber(QStringView text, QStringView decimalPoint);

// The value a typed number stands for in an edit: rounded to `decimals`
// places, halves to even, then clamped into minimum..maximum.
double FitTypedNumber(double value, double minimum, double maximum, int decimals);

} // namespace qv
