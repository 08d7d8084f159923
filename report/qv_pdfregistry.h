#pragma once
// The registry of font and image classes, found by the names the reports use.
#include "report/qv_pdftypes.h"

#include <functional>

namespace qv {

class TPdfFont;
class TPdfImageCreator;

using TPdfFontFactory = std::function<std::unique_ptr<TPdfFont>(TPdfObjectMgr *, const QString &)>;
using TPdfImageCreatorFactory = std::function<std::unique_ptr<TPdfImageCreator>()>;

struct TPdfClass {
    QString Name;
    TPdfFontFactory CreateFont;                  // set for font classes
    TPdfImageCreatorFactory CreateImageCreator;  // set for image classes
};

// A later registration under the same name replaces the earlier one.
void RegisterPdfClass(const TPdfClass &cls);
// Fails with EClassNotFound "No class was found". The built-in fonts and the
// "Pdf-Bitmap" image class are registered before the first look-up.
TPdfClass FindPdfClass(const QString &name);

// The registry entry of a font class T made with (object table, name).
template <class T>
TPdfClass PdfFontClass(const char *name)
{
    return TPdfClass{QString::fromLatin1(name),
                     [](TPdfObjectMgr *xref, const QString &n) -> std::unique_ptr<TPdfFont> {
                         return std::make_unique<T>(xref, n);
                     },
                     {}};
}

// Registration of the built-in classes (each font and image unit has one).
void RegisterStandardFonts();
void RegisterGBFonts();
void RegisterJpFonts();
void RegisterPdfImages();

} // namespace qv
