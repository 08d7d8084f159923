#pragma once
// The installed Chinese faces that the report's Chinese fonts carry in the
// PDF. The engine lays out every GBK byte 500 thousandths of the size wide;
// a TrueType face whose half-width Latin characters are 500 and whose
// ideographs are 1000 thousandths of an em wide is preferred, as its glyphs
// stand where the engine measured them as they are; next a face whose Latin
// letters share one width, then any other face of TrueType or CFF outlines,
// each glyph fitted to its cell. Of a collection or family with faces for
// several regions, the one made for Simplified Chinese serves first: the
// report font is a Simplified Chinese face, and the others draw many
// characters in forms Chinese readers take for wrong. Without any, the
// fonts stay unembedded.
#include "platform/qv_chinesefaces.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace qv {

class TPdfEmbedFace {
public:
    // The face of a font file (index counts the faces of a collection), or
    // none when there is no such face, it has neither TrueType nor CFF
    // outlines or it cannot be subset.
    static std::shared_ptr<const TPdfEmbedFace> Open(const QString &file, int index);
    ~TPdfEmbedFace();
    TPdfEmbedFace(const TPdfEmbedFace &) = delete;
    TPdfEmbedFace &operator=(const TPdfEmbedFace &) = delete;

    const QString &File() const { return FFile; }
    int Index() const { return FIndex; }
    const QString &PostScriptName() const { return FPostScriptName; }
    // The family by which the machine's font configuration knows it.
    const QString &Family() const { return FFamily; }
    unsigned UnitsPerEm() const;
    // Half-width Latin 500 and ideographs 1000 thousandths of an em.
    bool KeepsEngineWidths() const { return FKeepsEngineWidths; }
    // Latin letters and digits all of one width.
    bool SharesLatinWidth() const { return FSharesLatinWidth; }
    // Made for Simplified Chinese: a region in its English family name says
    // so ("AR PL UMing CN", "Sarasa Mono SC"), or without one, the face names
    // its family in Chinese (PRC or Singapore).
    bool SimplifiedChinese() const { return FSimplifiedChinese; }
    // Its English family without the words that name a region, which the
    // faces of a family made for several regions share ("Noto Sans Mono CJK").
    const QString &RegionlessFamily() const { return FRegionlessFamily; }
    // The glyph of a character; 0 (the missing glyph) when the face has none
    // or its outline cannot be read.
    uint32_t GlyphOf(char32_t c) const;
    // Whether its outlines are CFF ones, which go in drawn as TrueType glyphs.
    bool CffOutlines() const { return FCffOutlines; }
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
    QString FFamily;
    bool OutlineReadable(uint32_t glyph) const;
    bool FCffOutlines = false;
    bool FKeepsEngineWidths = false;
    bool FSharesLatinWidth = false;
    bool FSimplifiedChinese = false;
    QString FRegionlessFamily;
    QByteArray FLoca, FGlyf;   // views of the face's tables
    bool FLongLoca = false;
    hb_blob_t *FBlob = nullptr;
    hb_blob_t *FLocaBlob = nullptr, *FGlyfBlob = nullptr;
    hb_face_t *FFace = nullptr;
    hb_font_t *FFont = nullptr;
};

// The installed faces that have the Chinese characters of the reports, in
// the order they serve: those that keep the engine's widths, then those
// whose Latin letters share one width, then the others, each kind as
// fontconfig ranks them for a Chinese typewriter face, except that a face
// made for Simplified Chinese comes before the faces of its collection or
// family made for other regions. A document takes the first whose font
// program can be built; looked for once, then remembered.
std::vector<std::shared_ptr<const TPdfEmbedFace>> PdfEmbedFaces();
// The first of them; none when no such face is installed.
std::shared_ptr<const TPdfEmbedFace> PdfEmbedFace();
// The first few installed faces that have a character: those whose Latin
// letters share one width first, each as fontconfig ranks them with the
// faces made for Simplified Chinese first as above; empty when no face has
// it.
std::vector<std::shared_ptr<const TPdfEmbedFace>> PdfLendingFaces(char32_t c);
// The families the screen draws the Chinese fonts with: the face documents
// embed, then the face that lends it the letters and digits it lacks; empty
// when no face is installed.
QStringList PdfScreenFamilies();
// Tests choose the face: this file and index, or none with an empty file;
// characters it lacks come from the installed faces.
void SetPdfEmbedFaceFile(const QString &file, int index);
// Tests choose the faces as if only these were installed: ranked as above to
// embed (in the order given where fontconfig's would count), and in the
// order given to lend characters.
void SetPdfEmbedFaceFiles(const std::vector<std::pair<QString, int>> &faces);
// Back to the installed faces.
void ResetPdfEmbedFace();

// Of faces in the order they would serve, each collection's or family's own
// keep the places they hold among the others, those made for Simplified
// Chinese taking the first of them (the installed faces' preference).
void PreferSimplifiedChinese(std::vector<std::shared_ptr<const TPdfEmbedFace>> &faces);

} // namespace qv
