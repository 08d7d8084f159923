#pragma once
// Shared by the fuzz targets: the application object the readers expect, a
// scratch folder for the readers that take a file name, and a hard stop
// when a property fails.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QTemporaryDir &Scratch()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Qt's warnings about odd input (bad file names, null nodes) are noise here.
    static const auto quiet = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    (void)quiet;
    static QTemporaryDir dir;
    return dir;
}

inline QString ScratchPath(const QString &name)
{
    return Scratch().path() + QLatin1Char('/') + name;
}

inline QString WriteInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = ScratchPath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    return path;
}

inline QByteArray ReadBack(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A property of the reader does not hold: stop with the reason.
[[noreturn]] inline void Fail(const char *what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

} // namespace fuzz
