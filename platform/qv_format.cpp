/*
 * Expands a Pascal-style pattern: Format walks the text, copies plain characters, turns %% into a
 * percent sign and hands each directive that ParseDirective accepts to ArgText, which picks the
 * text by the argument's type. The result is then padded to the directive's width. Arguments are
 * used in order, one for each directive.
 */
#include "platform/qv_format.h"

#include <cmath>
#include <vector>

#include "platform/qv_numtext.h"

namespace qv {
namespace {

struct TDirective {
    bool left = false;
    int width = 0;
    int precision = -1;   // -1: none given
    QChar type;
};

// Parses the directive after '%' at pos; false when it is not one.
bool ParseDirective(const QString &p, int &pos, TDirective &d)
{
    int i = pos;
    if (i < p.size() && p[i] == QLatin1Char('-')) {
        d.left = true;
        ++i;
    }
    // Width and precision stop growing once they pass 999, so a long run of digits cannot
    // overflow. In "%99999d" the width stops at 9999, the fifth 9 is not a type letter, and the
    // directive fails.
    while (i < p.size() && p[i].isDigit() && d.width < 1000)
        d.width = d.width * 10 + p[i++].digitValue();
    if (i < p.size() && p[i] == QLatin1Char('.')) {
        ++i;
        d.precision = 0;
        while (i < p.size() && p[i].isDigit() && d.precision < 1000)
            d.precision = d.precision * 10 + p[i++].digitValue();
    }
    // A directive cut off by the end of the pattern is not one, so Format writes its '%' as text.
    if (i >= p.size())
        return false;
    // Type letters match in either case: %D is the same as %d.
    QChar t = p[i].toLower();
    if (t != QLatin1Char('d') && t != QLatin1Char('s') && t != QLatin1Char('f'))
        return false;
    d.type = t;
    pos = i + 1;
    return true;
}

QString IntText(long long v, int precision)
{
    // Negating as unsigned keeps the size of the smallest long long, whose negation as a signed
    // value would overflow.
    QString digits = QString::number(v < 0 ? -static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
    // Precision pads with zeros: -42 with precision 4 gives -0042. A precision of -1, or one no
    // larger than the digit count, adds nothing.
    if (precision > digits.size())
        digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

QString ArgText(const TFormatArg &a, const TDirective &d)
{
    // Text is written as it is, whatever the directive.
    if (const QString *s = std::get_if<QString>(&a.v))
        return *s;
    if (d.type == QLatin1Char('s')) {
        if (const long long *n = std::get_if<long long>(&a.v))
            return QString::number(*n);
        // A double given for %s gets two decimals in the locale's form.
        return FormatFixedLocal(std::get<double>(a.v), 2);
    }
    if (d.type == QLatin1Char('d')) {
        if (const long long *n = std::get_if<long long>(&a.v))
            return IntText(*n, d.precision);
        double x = std::get<double>(a.v);
        // Doubles given for %d are cut toward zero: 3.9 gives 3 and -3.9 gives -3. Infinities and
        // NaN have no integer, so they go to FormatFixedLocal with no decimals.
        return std::isfinite(x) ? IntText(static_cast<long long>(std::trunc(x)), d.precision) : FormatFixedLocal(x, 0);
    }
    double x = std::holds_alternative<long long>(a.v) ? static_cast<double>(std::get<long long>(a.v))
                                                      : std::get<double>(a.v);
    // %f gets two decimals when no precision is given, and at most 18 otherwise.
    return FormatFixedLocal(x, d.precision < 0 ? 2 : std::min(d.precision, 18));
}

} // namespace

QString Format(const QString &pattern, std::initializer_list<TFormatArg> args)
{
    // Pointers into the initializer list let the arguments be taken by index.
    std::vector<const TFormatArg *> list;
    for (const TFormatArg &a : args)
        list.push_back(&a);
    size_t next = 0;
    QString out;
    out.reserve(pattern.size() + 16);
    for (int i = 0; i < pattern.size();) {
        QChar c = pattern[i];
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        int pos = i + 1;
        TDirective d;
        // A directive that fails to parse writes only its '%' and scanning resumes at the next
        // character, so "%x" comes out as "%x".
        if (!ParseDirective(pattern, pos, d)) {
            out += c;
            ++i;
            continue;
        }
        // next advances even past the end of the list, so each missing argument writes nothing but
        // is still padded to its width.
        QString text = next < list.size() ? ArgText(*list[next], d) : QString();
        ++next;
        // Width pads with spaces, on the right when '-' was given: "%-5s" with "ab" gives "ab   ".
        if (text.size() < d.width) {
            QString pad(d.width - text.size(), QLatin1Char(' '));
            text = d.left ? text + pad : pad + text;
        }
        out += text;
        i = pos;
    }
    return out;
}

} // namespace qv
