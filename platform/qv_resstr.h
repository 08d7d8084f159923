#pragma once
// Resource strings: user-visible texts keyed "unit.ident", holding the
// built-in Simplified Chinese text. The translator replaces them by key at
// run time. Declare them in a unit's header:
//   namespace hv_common_res { inline constexpr qv::TResString unit_mm{"hv_common.unit_mm", "毫米"}; }
// and read them with .Str() (or the QString conversion).
#include <QHash>
#include <QString>

namespace qv {

struct TResString {
    const char *key;
    const char *text;   // built-in text, UTF-8

    QString Str() const;
    operator QString() const { return Str(); }
    QString Builtin() const { return QString::fromUtf8(text); }
};

// The replacement table of the translator.
void SetResOverrides(const QHash<QString, QString> &overrides);
void ClearResOverrides();
QString ResOverride(const QString &key);  // empty when none

} // namespace qv
