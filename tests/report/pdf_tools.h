#pragma once
// Outside PDF tools (qpdf, pdffonts, pdfimages, pdftotext, pdftoppm) run on written files.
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

} // namespace pdftools
