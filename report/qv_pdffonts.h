#pragma once
// Fonts of a PDF document: the twelve standard Type 1 fonts, the Chinese CID
// fonts "SimSun" and "SimHei" and the Japanese CID fonts. Each builds its
// dictionaries in the object table and answers character widths for measuring.
#include "report/qv_pdftypes.h"

#include <functional>
#include <memory>
#include <set>

namespace qv {

class TPdfFont : public TPdfDictionaryWrapper {
public:
    TPdfFont(TPdfObjectMgr *xref, const QString &name) : FXref(xref), FName(name) {}
    const QString &Name() const { return FName; }
    int32_t UnderlinePosition() const { return FUnderlinePosition; }     // thousandths of the size
    int32_t UnderlineThickness() const { return FUnderlineThickness; }
    // Width in thousandths of the size of the byte at position pos (1-based)
    // of a converted text.
    virtual int32_t GetCharWidth(const QByteArray &text, int pos) const;
    // The 8-bit text this font shows: by the conversion locale.
    virtual QByteArray ConvertText(const QString &text, char replacement) const;
    // Converted text shown in this font: an embedded font keeps the glyphs it needs.
    virtual void NoteShown(const QByteArray &) {}
    // Before the document is written: an embedded font writes its font program.
    virtual void FinishEmbedding() {}

protected:
    TPdfObjectMgr *FXref;
    QString FName;
    int32_t FUnderlinePosition = -150;
    int32_t FUnderlineThickness = 50;
};

class TPdfType1Font : public TPdfFont {
public:
    // widths: 224 entries for the codes 32 ... 255.
    TPdfType1Font(TPdfObjectMgr *xref, const QString &name, const QString &baseFont,
                  const uint16_t *widths, int32_t underlinePosition, int32_t underlineThickness);
    int32_t GetCharWidth(const QByteArray &text, int pos) const override;

private:
    void ReadWidths();
    uint8_t FFirstChar = 32;
    uint8_t FLastChar = 255;
    uint16_t FWidths[256] = {};
};

#define QV_PDF_FONT_CLASS(cls, base)                                            \
    class cls : public base {                                                   \
    public:                                                                     \
        cls(TPdfObjectMgr *xref, const QString &name);                          \
    };

QV_PDF_FONT_CLASS(TPdfFixedWidth, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfFixedWidthBold, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfFixedWidthItalic, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfFixedWidthBoldItalic, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfArial, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfArialBold, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfArialItalic, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfArialBoldItalic, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfTimesRoman, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfTimesBold, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfTimesItalic, TPdfType1Font)
QV_PDF_FONT_CLASS(TPdfTimesBoldItalic, TPdfType1Font)

struct TPdfCIDWidthItem {
    int32_t FirstCID;
    int32_t LastCID;
    uint16_t Width;
};

// What a CID font class puts into its dictionaries.
struct TPdfCIDFontInfo {
    QString Encoding;                 // "GBK-EUC-H", "90ms-RKSJ-H", ...
    QString Ordering;                 // "GB1", "Japan1"
    int32_t Supplement = 2;
    int32_t Flags = 5;
    int32_t ItalicAngle = 0;
    int32_t StemV = 78;
    std::function<TPdfArray *(TPdfObjectMgr *)> MakeW;   // the "W" item
};

class TPdfType0Font : public TPdfFont {
public:
    TPdfType0Font(TPdfObjectMgr *xref, const QString &name, const TPdfCIDFontInfo &info);
    int32_t GetCharWidth(const QByteArray &text, int pos) const override;
    // The CID of the byte at pos (1-based); -1 for the second byte of a two-byte code.
    virtual int32_t CodeToCID(const QByteArray &text, int pos) const = 0;
    const std::vector<TPdfCIDWidthItem> &Widths() const { return FWidths; }
    uint16_t DW() const { return FDW; }
    uint16_t MissingWidth() const { return FMissingWidth; }

private:
    void ReadWidths(TPdfDictionary *cidFont, TPdfDictionary *descriptor);
    std::vector<TPdfCIDWidthItem> FWidths;
    uint16_t FDW = 1000;
    uint16_t FMissingWidth = 500;
};

class TPdfEmbedFace;

// Chinese fonts: every byte is a one-byte code of CID 0, so it measures the
// missing width; their text is always GBK, whatever the interface language.
// Where a Chinese TrueType face is installed (qv_pdfembedface.h), the
// document carries a subset of it: the GBK codes shown map to CIDs of their
// own through an embedded CMap, so the strings stay the GBK bytes.
class TPdfGBFont : public TPdfType0Font {
public:
    TPdfGBFont(TPdfObjectMgr *xref, const QString &name, const TPdfCIDFontInfo &info);
    ~TPdfGBFont() override;
    int32_t CodeToCID(const QByteArray &text, int pos) const override;
    QByteArray ConvertText(const QString &text, char replacement) const override;
    void NoteShown(const QByteArray &text) override;
    void FinishEmbedding() override;
    // The face the written document carries; none for the unembedded form.
    const std::shared_ptr<const TPdfEmbedFace> &EmbeddedFace() const { return FEmbeddedFace; }

private:
    void MakeEmbeddedParts();
    QByteArray BuildProgram(const std::shared_ptr<const TPdfEmbedFace> &face, const std::vector<uint16_t> &codes,
                            const std::vector<char32_t> &chars, std::vector<uint16_t> &glyphs) const;
    bool FMayEmbed = false;
    std::shared_ptr<const TPdfEmbedFace> FEmbeddedFace;
    std::set<uint16_t> FCodes;   // one-byte codes below 0x81, two-byte codes from 0x8140
    TPdfStream *FEncoding = nullptr, *FToUnicode = nullptr, *FCIDToGIDMap = nullptr, *FFontFile = nullptr;
};

class TPdfGBFixedFont : public TPdfGBFont {
public:
    TPdfGBFixedFont(TPdfObjectMgr *xref, const QString &name);
};

QV_PDF_FONT_CLASS(TPDFSimSun, TPdfGBFixedFont)
QV_PDF_FONT_CLASS(TPDFSimHei, TPdfGBFixedFont)

class TPdfJpFont : public TPdfType0Font {
public:
    TPdfJpFont(TPdfObjectMgr *xref, const QString &name, const TPdfCIDFontInfo &info)
        : TPdfType0Font(xref, name, info) {}
    int32_t CodeToCID(const QByteArray &text, int pos) const override;

protected:
    struct TCodeRange {
        uint8_t First, Last;
        uint16_t FirstCID;
    };
    virtual const std::vector<TCodeRange> &CodeRanges() const = 0;
};

class TPdfJpFixedFont : public TPdfJpFont {
public:
    TPdfJpFixedFont(TPdfObjectMgr *xref, const QString &name, int32_t flags, int32_t italicAngle,
                    int32_t stemV);

protected:
    const std::vector<TCodeRange> &CodeRanges() const override;
};

class TPdfJpProportionalFont : public TPdfJpFont {
public:
    TPdfJpProportionalFont(TPdfObjectMgr *xref, const QString &name, int32_t flags,
                           int32_t italicAngle, int32_t stemV);

protected:
    const std::vector<TCodeRange> &CodeRanges() const override;
};

QV_PDF_FONT_CLASS(TPdfGothic, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfGothicBold, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfGothicItalic, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfGothicBoldItalic, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfMincyo, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfMincyoBold, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfMincyoItalic, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfMincyoBoldItalic, TPdfJpFixedFont)
QV_PDF_FONT_CLASS(TPdfPGothic, TPdfJpProportionalFont)
QV_PDF_FONT_CLASS(TPdfPGothicBold, TPdfJpProportionalFont)
QV_PDF_FONT_CLASS(TPdfPGothicItalic, TPdfJpProportionalFont)
QV_PDF_FONT_CLASS(TPdfPGothicBoldItalic, TPdfJpProportionalFont)
QV_PDF_FONT_CLASS(TPdfPMincyo, TPdfJpProportionalFont)
QV_PDF_FONT_CLASS(TPdfPMincyoBold, TPdfJpProportionalFont)
QV_PDF_FONT_CLASS(TPdfPMincyoItalic, TPdfJpProportionalFont)
QV_PDF_FONT_CLASS(TPdfPMincyoBoldItalic, TPdfJpProportionalFont)

#undef QV_PDF_FONT_CLASS

// The standard fonts' widths for the codes 32 ... 255 (generated source).
namespace pdfwidths {
extern const uint16_t Courier[224], CourierBold[224], CourierOblique[224], CourierBoldOblique[224];
extern const uint16_t Helvetica[224], HelveticaBold[224], HelveticaOblique[224],
    HelveticaBoldOblique[224];
extern const uint16_t TimesRoman[224], TimesBold[224], TimesItalic[224], TimesBoldItalic[224];
} // namespace pdfwidths

} // namespace qv
