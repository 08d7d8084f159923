#pragma once
// The installed Chinese face that the report's Chinese fonts carry in the
// PDF. The engine lays out every GBK byte 500 thousandths of the size wide,
// so only a TrueType face whose half-width Latin characters are 500 and whose
// ideographs are 1000 thousandths of an em wide keeps every glyph where it
// stood; without such a face the fonts stay unembedded.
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
    // none when there is no such face or its widths are not the engine's.
    static std::shared_ptr<const TPdfEmbedFace> Open(const QString &file, int index);
    ~TPdfEmbedFace();
    TPdfEmbedFace(const TPdfEmbedFace &) = delete;
    TPdfEmbedFace &operator=(const TPdfEmbedFace &) = delete;

    const QString &File() const { return FFile; }
    int Index() const { return FIndex; }
    const QString &PostScriptName() const { return FPostScriptName; }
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
    hb_blob_t *FBlob = nullptr;
    hb_face_t *FFace = nullptr;
    hb_font_t *FFont = nullptr;
};

// The first installed face, in the order of file and index, that keeps the
// engine's widths; looked for once, then remembered. None when no such face
// is installed.
std::shared_ptr<const TPdfEmbedFace> PdfEmbedFace();
// Tests choose the face: this file and index, or none with an empty file.
void SetPdfEmbedFaceFile(const QString &file, int index);
// Back to the installed faces.
void ResetPdfEmbedFace();

} // namespace qv
