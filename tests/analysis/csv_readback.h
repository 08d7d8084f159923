#pragma once
// Reading an exported CSV file back the way other programs will: Python's
// csv module and iconv. Empty results mean the tool is missing or failed.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

namespace csvcheck {

// The rows Python's csv reader gives (newline='', the given encoding);
// nullopt-like empty vector plus ok=false when Python cannot run.
inline QVector<QStringList> PythonRows(const QString &file, const QString &encoding, bool &ok)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv, json, sys\n"
                            "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                            "    print(json.dumps(list(csv.reader(f))))\n"),
             file, encoding});
    ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    QVector<QStringList> rows;
    if (!ok)
        return rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &f : row.toArray())
            fields << f.toString();
        rows << fields;
    }
    return rows;
}

// The file decoded by `iconv -f GBK -t UTF-8`; ok false when iconv refused it.
inline QString IconvFromGbk(const QString &file, bool &ok)
{
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("GBK"), QStringLiteral("-t"),
                                      QStringLiteral("UTF-8"), file});
    ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return ok ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

} // namespace csvcheck
