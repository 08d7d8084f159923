#pragma once
// Outside PDF tools (qpdf, pdffonts, pdfimages, pdftotext, pdftoppm, mutool,
// gs) run on written files.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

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

} // namespace pdftools
