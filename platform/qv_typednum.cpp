/*
 * Classifies edit text as Foreign, Partial or Number. Any character no number has is rejected
 * first; then the sign, digits, one separator and more digits are walked, and the rebuilt ASCII
 * text goes to TryParseDouble. FitTypedNumber rounds to the edit's decimals before clamping.
 */
#include "platform/qv_typednum.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "platform/qv_numtext.h"

namespace qv {
namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsNumberChar(QChar c, QStringView decimalPoint)
{
    // '.' and ',' pass in every locale, so another locale's separator leaves the text Partial, not
    // Foreign.
    return IsDigit(c) || c == u'+' || c == u'-' || c == u'.' || c == u',' || c == u' ' ||
           decimalPoint.contains(c);
}

} // namespace

TTypedNumber ReadTypedNumber(QStringView text, QStringView decimalPoint)
{
    TTypedNumber n;
    for (QChar c : text)
        if (!IsNumberChar(c, decimalPoint)) {
            n.Kind = TTypedText::Foreign;
            return n;
        }
    const QStringView t = text.trimmed();
    qsizetype p = 0;
    QString ascii;
    if (p < t.size() && (t[p] == u'+' || t[p] == u'-'))
        ascii += t[p++];
    int digits = 0;
    while (p < t.size() && IsDigit(t[p])) {
        ascii += t[p++];
        ++digits;
    }
    // With decimalPoint ",", "-1,5" becomes "-1.5"; with ".", the ',' stops the walk and the text
    // is Partial.
    if (!decimalPoint.isEmpty() && t.mid(p).startsWith(decimalPoint)) {
        p += decimalPoint.size();
        ascii += u'.';
        while (p < t.size() && IsDigit(t[p])) {
            ascii += t[p++];
            ++digits;
            ++n.Decimals;
        }
    }
    // A lone "-" or ".", or anything left after the number, such as "1 2", gives Partial.
    if (digits == 0 || p != t.size()) {
        n.Decimals = 0;
        return n;   // Partial
    }
    if (!TryParseDouble(ascii, n.Value))
        return TTypedNumber{};   // more digits than a double holds
    n.Kind = TTypedText::Number;
    return n;
}

double FitTypedNumber(double value, double minimum, double maximum, int decimals)
{
    // Negative decimals count as zero; nearbyint in the default rounding mode rounds halves to
    // even, so 2.5 with 0 decimals gives 2.
    const double scale = std::pow(10.0, std::max(decimals, 0));
    const double scaled = value * scale;
    // A number too large to scale is beyond any range anyway.
    const double rounded = std::isfinite(scaled) ? std::nearbyint(scaled) / scale : value;
    return std::clamp(rounded, minimum, maximum);
}

} // namespace qv
