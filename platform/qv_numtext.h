#pragma once
// Number text for files and fixed formats: always "." as decimal separator,
// whatever the user's locale (Qt switches the C locale on start).
#include <QString>
#include <QStringView>

#include <cstdint>

namespace qv {

// "%.Nf" as the Pascal formatter writes it: halves round away from zero.
QString FormatFixed(double value, int decimals);
// Same, appended to a byte buffer (hot paths that write large files).
void AppendFixed(std::string &out, double value, int decimals);
QString FormatInt(long long value);
// The same as a text shown to the user: the system locale's decimal separator.
QString FormatFixedLocal(double value, int decimals);

// Strict parsers: the whole text must be an optional sign and digits (for
// reals an optional "." fraction and an optional exponent). No blanks, no
// "inf"/"nan", no hexadecimal, no "," as separator. They never throw; the
// value is written even when the answer is false (0 when nothing parsed).
bool TryParseInt(QStringView text, int32_t &value);
bool TryParseInt64(QStringView text, int64_t &value);
bool TryParseDouble(QStringView text, double &value);
bool TryParseSingle(QStringView text, float &value);

// The same over raw ASCII bytes [begin, end).
bool TryParseInt(const char *begin, const char *end, int32_t &value);
bool TryParseDouble(const char *begin, const char *end, double &value);

} // namespace qv
