#pragma once
// Pascal-style Format for user-visible texts whose pattern is a resource
// string ("名称：%s", "%.1f-%.1fs", "T%d-T%d = %s"). Numbers take the decimal
// separator of the system locale, as the texts the user reads always did;
// file text uses the fixed forms of qv_numtext.
#include <QString>

#include <initializer_list>
#include <variant>

namespace qv {

struct TFormatArg {
    std::variant<long long, double, QString> v;
    TFormatArg(int x) : v(static_cast<long long>(x)) {}
    TFormatArg(long x) : v(static_cast<long long>(x)) {}
    TFormatArg(long long x) : v(x) {}
    TFormatArg(double x) : v(x) {}
    TFormatArg(float x) : v(static_cast<double>(x)) {}
    TFormatArg(const QString &x) : v(x) {}
    TFormatArg(const char *x) : v(QString::fromUtf8(x)) {}
};

// Directives: %% and %[-][width][.precision]type with type d, s or f.
// "%f" has two decimals; "%.nd" pads with zeros to n digits; halves of
// "%.nf" round away from zero. A translated pattern that asks for more or
// other arguments than given never fails: a missing argument writes
// nothing, a number given for %s writes its plain text, text given for a
// number directive is written as it is.
QString Format(const QString &pattern, std::initializer_list<TFormatArg> args);

} // namespace qv
