#pragma once
// The installed Chinese faces that the report's Chinese fonts carry in the
// PDF. The engine lays out every GBK byte 500 thousandths of the size wide;
// a TrueType face whose half-width Latin characters are 500 and whose
// ideographs are 1000 thousandths of an em wide is preferred, as its glyphs
// stand where the engine measured them as they are. Another TrueType face
// serves too, each glyph wider than its cell narrowed to fit. Without any,
// the fonts stay unembedded.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace qv {

class TPdfEmbedFace {
public:
    // The face of a font file (index counts the faces of a collection), or
    // none when there is no such face, it has no TrueType outlines or it
    // cannot be subset.
    static std::shared_ptr<const TPdfEmbedFace> Open(const QString &file, int index);
    ~TPdfEmbedFace();
    TPdfEmbedFace(const TPdfEmbedFace &) = delete;
    TPdfEmbedFace &operator=(const TPdfEmbedFace &) = delete;

    const QString &File() const { return FFile; }
    int Index() const { return FIndex; }
    const QString &PostScriptName() const { return FPostScriptName; }
    unsigned UnitsPerEm() const;
    // Half-width Latin 500 and ideographs 1000 thousandths of an em.
    bool KeepsEngineWidths() const { return FKeepsEngineWidths; }
    // The glyph of a character; 0 (the missing glyph) when the face has none.
    uint32_t GlyphOf(char32_t c) const;
    // A TrueType font of these glyphs (the missing glyph comes first) with
    // the characters mapped; newGlyphs[i] becomes the index of glyphs[i] in
    // it. Fails with EPdfError.
    QByteArray Subset(const std::vector<uint32_t> &glyphs, const std::vector<char32_t> &characters,
                      std::vector<uint16_t> &newGlyphs) const;

private:
    TPdfEmbedFace() = default;
    QString FFile;
    int FIndex = 0;
    QString FPostScriptName;
    bool FKeepsEngineWidths = false;
    hb_blob_t *FBlob = nullptr;
    hb_face_t *FFace = nullptr;
    hb_font_t *FFont = nullptr;
};

// The first installed Chinese face, in the order of file and index, that
// keeps the engine's widths, else the first other one; looked for once, then
// remembered. None when no such face is installed.
std::shared_ptr<const TPdfEmbedFace> PdfEmbedFace();
// An installed face that has a character the chosen face lacks, as
// fontconfig ranks them; none when no face has it.
std::shared_ptr<const TPdfEmbedFace> PdfFallbackFace(char32_t c);
// Tests choose the face: this file and index, or none with an empty file.
void SetPdfEmbedFaceFile(const QString &file, int index);
// Back to the installed faces.
void ResetPdfEmbedFace();

} // namespace qv
