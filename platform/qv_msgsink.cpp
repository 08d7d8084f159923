/*
 * Provides the sink that the program's messages and dialogs pass through. A recording sink logs
 * each call as an entry and answers from queues filled beforehand, and a global pointer can put
 * another sink in its place. Two text helpers convert file filters and line breaks. MessageSink
 * returns the installed sink, or a recording sink made on first use when none is set.
 */
#include "platform/qv_msgsink.h"

#include <QRegularExpression>

#include <cstdio>

namespace qv {
namespace {

TRecordingSink &DefaultSink()
{
    static TRecordingSink sink;
    return sink;
}

// SetMessageSink only stores this pointer, so the sink must outlive its use; setting null brings
// back the default.
IMessageSink *g_sink = nullptr;

} // namespace

void TRecordingSink::Info(const QString &text)
{
    entries.append({Entry::kInfo, text, {}});
}

void TRecordingSink::Error(const QString &text)
{
    entries.append({Entry::kError, text, {}});
    // Only errors are also written to stderr.
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

bool TRecordingSink::Question(const QString &text)
{
    entries.append({Entry::kQuestion, text, {}});
    // With no answer queued, a question is answered no.
    return answers.isEmpty() ? false : answers.takeFirst();
}

QString TRecordingSink::NextFileAnswer()
{
    // Open, save and folder dialogs share one queue; an empty queue answers with an empty name.
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString TRecordingSink::OpenFileName(const QString &title, const QString &folder, const QString &)
{
    entries.append({Entry::kOpen, title, folder});
    return NextFileAnswer();
}

QString TRecordingSink::SaveFileName(const QString &title, const QString &fileName, const QString &)
{
    entries.append({Entry::kSave, title, fileName});
    return NextFileAnswer();
}

QString TRecordingSink::FolderName(const QString &title, const QString &folder)
{
    entries.append({Entry::kFolder, title, folder});
    return NextFileAnswer();
}

bool TRecordingSink::ChooseColor(uint32_t &color, const QList<uint32_t> &)
{
    entries.append({Entry::kColor, QString::number(color), {}});
    const std::optional<uint32_t> answer = colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
    if (!answer)
        return false;
    // Only the low 24 bits of the answer are kept. An empty queue or a queued nullopt leaves color
    // unchanged and returns false.
    color = *answer & 0xFFFFFFu;
    return true;
}

QStringList TRecordingSink::Texts() const
{
    QStringList out;
    for (const Entry &e : entries)
        out << e.text;
    return out;
}

IMessageSink &MessageSink()
{
    return g_sink ? *g_sink : DefaultSink();
}

void SetMessageSink(IMessageSink *sink)
{
    g_sink = sink;
}

QString QtFileFilter(const QString &filter)
{
    // A filter without '|' is taken to be in Qt's form already.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts pair up as description and patterns: "Text|*.txt;*.log|All|*.*" gives "Text (*.txt
    // *.log);;All (*.*)". An unpaired last part is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString NormalizeLineBreaks(const QString &text)
{
    QString s = text;
    // CRLF is first folded to LF so it is not doubled, lone CRs then become LF, and every LF
    // becomes CRLF: "a\rb\nc" gives "a\r\nb\r\nc".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

} // namespace qv
