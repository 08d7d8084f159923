// Text and numbers as they are written into a PDF file.
#include "platform/qv_codepage.h"
#include "platform/qv_datetime.h"
#include "report/qv_pdftypes.h"

#include <atomic>
#include <charconv>
#include <cmath>

namespace qv {
namespace {

// The locale chosen here is shared by all threads and selects the code page for converted text.
std::atomic<int32_t> g_textLocale{2052};

void AppendPadded(QByteArray &out, int value, int width)
{
    // Zeros only pad up to width, so a longer number stays whole: the year 12345 keeps five
    // digits.
    QByteArray digits = QByteArray::number(value);
    out += QByteArray(std::max(0, width - int(digits.size())), '0');
    out += digits;
}

} // namespace

int32_t PdfTextLocale() { return g_textLocale.load(); }

void SetPdfTextLocale(int32_t lcid) { g_textLocale.store(lcid); }

int PdfCodePageOf(int32_t lcid)
{
    // Any locale other than these three gets code page 0, which converts through UnicodeToWinAnsi.
    switch (lcid) {
    case 2052: return CP_GBK;
    case 1028: return CP_BIG5;
    case 1033: return CP_LATIN1;
    default: return 0;
    }
}

char UnicodeToWinAnsi(char16_t unit, char replacement)
{
    // ASCII and 160..255 pass through as the same byte, and only the listed characters map into
    // 128..159. Every other unit, including 128..159 themselves, becomes replacement.
    if (unit <= 127 || (unit >= 160 && unit <= 255))
        return char(unit);
    switch (unit) {
    case 0x20AC: return char(128);
    case 0x201A: return char(130);
    case 0x0192: return char(131);
    case 0x201E: return char(132);
    case 0x2026: return char(133);
    case 0x2020: return char(134);
    case 0x2021: return char(135);
    case 0x02C6: return char(136);
    case 0x2030: return char(137);
    case 0x0160: return char(138);
    case 0x2039: return char(139);
    case 0x0152: return char(140);
    case 0x017D: return char(142);
    case 0x2018: return char(145);
    case 0x2019: return char(146);
    case 0x201C: return char(147);
    case 0x201D: return char(148);
    case 0x2022: return char(149);
    case 0x2013: return char(150);
    case 0x2014: return char(151);
    case 0x02DC: return char(152);
    case 0x2122: return char(153);
    case 0x0161: return char(154);
    case 0x203A: return char(155);
    case 0x0153: return char(156);
    case 0x017E: return char(158);
    case 0x0178: return char(159);
    default: return replacement;
    }
}

QByteArray ConvertPdfText(const QString &text, int codePage, char replacement)
{
    // On this path replacement is not used; ToCodePage alone handles unmappable characters.
    if (codePage != 0)
        return ToCodePage(text, codePage);
    QByteArray out;
    out.reserve(text.size());
    // Works per UTF-16 unit, so each half of a surrogate pair becomes its own replacement byte.
    for (QChar c : text)
        out += UnicodeToWinAnsi(c.unicode(), replacement);
    return out;
}

QByteArray ConvertPdfText(const QString &text, char replacement)
{
    return ConvertPdfText(text, PdfCodePageOf(PdfTextLocale()), replacement);
}

QByteArray EscapePdfBytes(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 8);
    // Only parentheses, backslash and the five control characters are escaped; every other byte,
    // 8-bit ones included, passes unchanged.
    for (char b : bytes) {
        switch (b) {
        case '(': out += "\\("; break;
        case ')': out += "\\)"; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default: out += b;
        }
    }
    return out;
}

QByteArray EscapePdfText(const QString &text) { return EscapePdfBytes(ConvertPdfText(text, '?')); }

QByteArray EscapePdfName(const QString &name)
{
    static const char hex[] = "0123456789ABCDEF";
    static const QByteArray special("#%()/<>[]{}");
    QByteArray out;
    // Works on UTF-8 bytes: a byte outside 33..126 or one of the delimiters becomes #XX, so a
    // space writes "#20".
    for (char c : name.toUtf8()) {
        auto b = static_cast<unsigned char>(c);
        if (b < 33 || b > 126 || special.contains(c)) {
            out += '#';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

void AppendPdfReal(TPdfOutput &out, double value)
{
    // Rounds half up to two decimals and truncates toward zero: 1.237 gives 1.24, -1.237 gives
    // -1.23, and -0.004 gives 0.
    double r = std::trunc(value * 100 + 0.5) / 100;
    if (r == 0 || !std::isfinite(r))
        r = 0;   // no "-0"; a non-number writes 0 rather than text no reader takes
    char text[64];
    // Fixed notation never has an exponent; should the text not fit the buffer, 0 is written
    // instead.
    auto res = std::to_chars(text, text + sizeof text, r, std::chars_format::fixed);
    if (res.ec != std::errc())
        out += '0';
    else
        out.append(text, res.ptr);
}

void AppendPdfInt(TPdfOutput &out, long long value)
{
    char text[24];
    auto res = std::to_chars(text, text + sizeof text, value);
    // 24 characters hold any long long, sign included, so the result is not checked.
    out.append(text, res.ptr);
}

QByteArray FormatPdfReal(double value)
{
    TPdfOutput out;
    AppendPdfReal(out, value);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QString PdfDateNow()
{
    TDateTimeFields f = DecodeDateTime(Now());
    QByteArray text("D:");
    AppendPadded(text, f.year, 4);
    // Month, day, hour, minute and second are two digits each, so the text is always 16 characters
    // for a four-digit year.
    for (int v : {f.month, f.day, f.hour, f.minute, f.second})
        AppendPadded(text, v, 2);
    return QString::fromLatin1(text);
}

// Counts only the space character, not tabs or other blanks.
int CountBlanks(const QString &text) { return int(text.count(QLatin1Char(' '))); }

} // namespace qv
