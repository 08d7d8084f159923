#pragma once
// Outside PDF tools (qpdf, pdffonts, pdfimages, pdftotext, pdftoppm, mutool,
// gs, ps2pdf) run on written files.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pdftools {

struct ToolResult {
    int exitCode = -1;
    QString out, err;
};

inline ToolResult RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ToolResult r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline QString OutOf(const ToolResult &r) { return r.exitCode == 0 ? r.out : QString(); }

// How search, copy and indexing get a PDF's text back: the page's text as
// each extractor gives it; scratch is a file it may write.
struct TExtractor {
    const char *name;
    QString (*text)(const QString &pdf, const QString &scratch);
};

inline QString PopplerText(const QString &pdf, const QString &) { return OutOf(RunTool("pdftotext", {pdf, "-"})); }

inline QString PopplerLayoutText(const QString &pdf, const QString &)
{
    return OutOf(RunTool("pdftotext", {"-layout", pdf, "-"}));
}

inline QString MuPdfText(const QString &pdf, const QString &)
{
    return OutOf(RunTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", pdf}));
}

inline QString GhostscriptText(const QString &pdf, const QString &)
{
    return OutOf(RunTool("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-o", "-", pdf}));
}

// Printing and shrinking through Ghostscript rewrite the fonts.
inline QString RewrittenText(const QString &pdf, const QString &scratch)
{
    if (RunTool("ps2pdf", {pdf, scratch}).exitCode != 0)
        return {};
    return OutOf(RunTool("pdftotext", {scratch, "-"}));
}

inline const TExtractor kExtractors[] = {{"pdftotext", PopplerText},
                                         {"pdftotext -layout", PopplerLayoutText},
                                         {"mutool draw -F txt", MuPdfText},
                                         {"gs txtwrite", GhostscriptText},
                                         {"ps2pdf, then pdftotext", RewrittenText}};

// An extractor's text line by line, each without the spaces around it.
inline QStringList TrimmedLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split('\n'))
        lines << line.trimmed();
    return lines;
}

// A word of a page's text and where pdftotext puts it, in points from the
// page's top left corner.
struct TWord {
    QString text;
    QRectF box;
};

// The words of page page (from 1), or of every page with page 0; none when
// pdftotext fails.
inline std::vector<TWord> WordsOf(const QString &pdf, int page = 0)
{
    QStringList args = {"-bbox"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    QXmlStreamReader xml(OutOf(RunTool("pdftotext", args << pdf << "-")));
    std::vector<TWord> words;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            auto at = [&](const char *name) { return a.value(QLatin1String(name)).toDouble(); };
            const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            words.push_back({xml.readElementText(), box});
        }
    return words;
}

// The pixels a rectangle of points covers on a page drawn at dpi.
inline QRect PixelsOf(const QRectF &points, int dpi)
{
    const double k = dpi / 72.0;
    return QRect(QPoint(int(std::floor(points.left() * k)), int(std::floor(points.top() * k))),
                 QPoint(int(std::ceil(points.right() * k)) - 1, int(std::ceil(points.bottom() * k)) - 1));
}

// The three families of PDF readers on Linux: poppler (the desktop viewers),
// MuPDF and Ghostscript (printing through CUPS, ps2pdf).
enum class TReader { Poppler, MuPdf, Ghostscript };
inline const char *ReaderName(TReader r)
{
    return r == TReader::Poppler ? "pdftoppm" : r == TReader::MuPdf ? "mutool" : "gs";
}

// Page page (from 1) as the reader draws it at dpi; null when it fails.
inline QImage RenderPage(TReader reader, const QString &pdf, int page, int dpi, const QString &pngBase)
{
    const QString png = pngBase + "_" + ReaderName(reader) + ".png";
    const QString r = QString::number(dpi), n = QString::number(page);
    ToolResult result;
    switch (reader) {
    case TReader::Poppler:
        result = RunTool("pdftoppm", {"-r", r, "-f", n, "-l", n, "-png", "-singlefile", pdf, png.chopped(4)});
        break;
    case TReader::MuPdf:
        result = RunTool("mutool", {"draw", "-q", "-r", r, "-o", png, pdf, n});
        break;
    case TReader::Ghostscript:
        result = RunTool("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r" + r,
                                "-dTextAlphaBits=4", "-dGraphicsAlphaBits=4", "-dFirstPage=" + n,
                                "-dLastPage=" + n, "-o", png, pdf});
        break;
    }
    if (result.exitCode != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Dark pixels of a page, and the pixels a pixel or two from any ink. Readers
// smooth edges and scale pictures each in their own way: what one draws dark
// another may draw grey.
struct TDark {
    int width = 0, height = 0;
    std::vector<uint8_t> dark, near;
};

inline TDark DarkOf(const QImage &image, int reach)
{
    TDark d{image.width(), image.height(), {}, {}};
    d.dark.assign(size_t(d.width) * size_t(d.height), 0);
    d.near = d.dark;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            const int grey = qGray(image.pixel(x, y));
            d.dark[size_t(y) * size_t(d.width) + size_t(x)] = grey < 100;
            if (grey < 224)
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx)
                        if (x + dx >= 0 && x + dx < d.width && y + dy >= 0 && y + dy < d.height)
                            d.near[size_t(y + dy) * size_t(d.width) + size_t(x + dx)] = 1;
        }
    return d;
}

// The share of a's dark pixels with none of b's near them.
inline double Stray(const TDark &a, const TDark &b)
{
    size_t dark = 0, stray = 0;
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a.dark[size_t(y) * size_t(a.width) + size_t(x)]) {
                ++dark;
                stray += b.near[size_t(y) * size_t(b.width) + size_t(x)] ? 0 : 1;
            }
    return dark ? double(stray) / double(dark) : 0;
}

} // namespace pdftools
