#pragma once
// Every message box, question and file dialog of the program goes through
// one replaceable sink, so tests can record and answer them headless.
#include <QString>
#include <QStringList>

namespace qv {

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual void Info(const QString &text) = 0;
    virtual void Error(const QString &text) = 0;
    // Yes/No question, "No" the default; true only for "Yes".
    virtual bool Question(const QString &text) = 0;
    // File and folder choosers; an empty answer means cancelled.
    virtual QString OpenFileName(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString SaveFileName(const QString &title, const QString &fileName, const QString &filter) = 0;
    virtual QString FolderName(const QString &title, const QString &folder) = 0;
};

// Records everything and answers from queues; the default until a window
// sink is installed, and what tests use.
class TRecordingSink : public IMessageSink {
public:
    struct Entry {
        enum Kind { kInfo, kError, kQuestion, kOpen, kSave, kFolder } kind;
        QString text;
    };
    QList<Entry> entries;
    QList<bool> answers;       // answers to questions, first first (default No)
    QStringList fileAnswers;   // answers to file and folder choosers

    void Info(const QString &text) override;
    void Error(const QString &text) override;
    bool Question(const QString &text) override;
    QString OpenFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString SaveFileName(const QString &title, const QString &fileName, const QString &filter) override;
    QString FolderName(const QString &title, const QString &folder) override;

    QStringList Texts() const;
    QString LastText() const { return entries.isEmpty() ? QString() : entries.last().text; }
    void Clear() { entries.clear(); }

private:
    QString NextFileAnswer();
};

IMessageSink &MessageSink();
// Installs a sink (not owned); nullptr restores the built-in recording sink.
void SetMessageSink(IMessageSink *sink);

// Line breaks normalised to CR LF, as the message boxes show them.
QString NormalizeLineBreaks(const QString &text);

} // namespace qv
