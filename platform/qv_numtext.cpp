/*
 * Formats and parses the locale-free number text of files. AppendFixed does its own rounding over
 * a long std::to_chars expansion, and FormatFixed and FormatFixedLocal wrap it. The QStringView
 * parsers first reduce the text to ASCII, then check its shape by hand before std::from_chars,
 * which takes no leading "+", so that sign is stepped over first.
 */
#include "platform/qv_numtext.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace qv {
namespace {

// Shape check shared by the real parsers: sign, digits, ".", digits, exponent.
bool IsRealShape(const char *b, const char *e)
{
    const char *p = b;
    if (p < e && (*p == '+' || *p == '-'))
        ++p;
    int digits = 0;
    while (p < e && *p >= '0' && *p <= '9') { ++p; ++digits; }
    if (p < e && *p == '.') {
        ++p;
        while (p < e && *p >= '0' && *p <= '9') { ++p; ++digits; }
    }
    // Integer and fraction digits count together: "5." and ".5" pass, while a lone "." or a bare
    // sign fails.
    if (digits == 0)
        return false;
    if (p < e && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < e && (*p == '+' || *p == '-'))
            ++p;
        int expDigits = 0;
        while (p < e && *p >= '0' && *p <= '9') { ++p; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    // Anything left over, such as a blank or a second point, fails the shape.
    return p == e;
}

// Text to ASCII bytes; any non-ASCII character makes the text invalid.
bool ToAscii(QStringView text, std::string &out)
{
    out.clear();
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
        out.push_back(static_cast<char>(c.unicode()));
    }
    return true;
}

} // namespace

void AppendFixed(std::string &out, double value, int decimals)
{
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
        return;
    }
    if (decimals < 0)
        decimals = 0;
    // Many digits past the last one kept, so a true half can be seen and
    // rounded away from zero the way the Pascal formatter does.
    char buf[512];
    // to_chars always writes decimals + 20 fraction digits, so frac[decimals] below is always the
    // first dropped digit.
    const int extra = 20;
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals + extra);
    std::string digits(buf, res.ptr);
    size_t dot = digits.find('.');
    std::string intPart = digits.substr(0, dot);
    std::string frac = digits.substr(dot + 1);
    std::string kept = intPart + frac.substr(0, decimals);
    // Example: 0.125 with 2 decimals gives kept "012" and next digit '5', so "013" and "0.13";
    // 2.675 is stored just below the half and stays "2.67".
    if (frac[decimals] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[i] == '9') { kept[i] = '0'; --i; }
            else { ++kept[i]; break; }
        }
        // A carry through every digit adds a leading one: 9.5 with 0 decimals turns "9" into "0"
        // and then "10".
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    size_t intLen = kept.size() - decimals;
    bool allZero = kept.find_first_not_of('0') == std::string::npos;
    // No minus sign when the rounded digits are all zero, so -0.001 with 2 decimals prints "0.00".
    if (value < 0 && !allZero)
        out.push_back('-');
    out.append(kept, 0, intLen);
    if (decimals > 0) {
        out.push_back('.');
        out.append(kept, intLen, decimals);
    }
}

QString FormatFixed(double value, int decimals)
{
    std::string s;
    AppendFixed(s, value, decimals);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString FormatFixedLocal(double value, int decimals)
{
    // Replacing after formatting keeps the rounding identical to the file text; only the separator
    // differs.
    return FormatFixed(value, decimals).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

QString FormatInt(long long value)
{
    return QString::number(value);
}

bool TryParseInt(const char *begin, const char *end, int32_t &value)
{
    value = 0;
    const char *p = begin;
    if (p < end && *p == '+')
        ++p;
    if (p == end)
        return false;
    // One leading "+" is stepped over, and "-" is allowed only as the very first character, so
    // "+-5" and "++5" fail while "-5" goes to from_chars.
    if (*p == '+' || !((*p >= '0' && *p <= '9') || *p == '-'))
        return false;
    if (*p == '-' && p != begin)
        return false;
    auto res = std::from_chars(p, end, value);
    // On trailing characters the answer is false but value keeps the number read so far ("12a"
    // leaves 12); on overflow or a lone "-" it is reset to 0.
    if (res.ec != std::errc() || res.ptr != end) {
        if (res.ec != std::errc())
            value = 0;
        return false;
    }
    return true;
}

bool TryParseDouble(const char *begin, const char *end, double &value)
{
    value = 0;
    if (!IsRealShape(begin, end))
        return false;
    const char *p = begin;
    if (*p == '+')
        ++p;
    auto res = std::from_chars(p, end, value);
    // from_chars leaves value untouched on a range error, so it stays 0 here.
    if (res.ec == std::errc::result_out_of_range)
        return false;
    return res.ec == std::errc() && res.ptr == end && std::isfinite(value);
}

bool TryParseInt(QStringView text, int32_t &value)
{
    std::string s;
    if (!ToAscii(text, s)) {
        value = 0;
        return false;
    }
    return TryParseInt(s.data(), s.data() + s.size(), value);
}

bool TryParseInt64(QStringView text, int64_t &value)
{
    value = 0;
    std::string s;
    if (!ToAscii(text, s) || s.empty())
        return false;
    const char *p = s.data();
    const char *end = p + s.size();
    if (*p == '+')
        ++p;
    // The same sign rule as TryParseInt: "-" counts only as the first character.
    if (p == end || !((*p >= '0' && *p <= '9') || (*p == '-' && p == s.data())))
        return false;
    auto res = std::from_chars(p, end, value);
    return res.ec == std::errc() && res.ptr == end;
}

bool TryParseDouble(QStringView text, double &value)
{
    std::string s;
    if (!ToAscii(text, s)) {
        value = 0;
        return false;
    }
    return TryParseDouble(s.data(), s.data() + s.size(), value);
}

bool TryParseSingle(QStringView text, float &value)
{
    double d = 0;
    bool ok = TryParseDouble(text, d);
    // 3.4028234663852886e38 is the largest float; larger magnitudes fail rather than becoming
    // infinity in the cast.
    if (ok && std::fabs(d) > 3.4028234663852886e38)
        ok = false;
    value = ok ? static_cast<float>(d) : 0.0f;
    return ok;
}

} // namespace qv
