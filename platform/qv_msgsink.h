#pragma once
// Every message box, question and file dialog of the program goes through
// one replaceable sink, so tests can record and answer them headless.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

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
    // The chooser confirms no replacement: the caller asks, on the name it
    // writes (ConfirmReplaceFiles).
    virtual QString SaveFileName(const QString &title, const QString &fileName, const QString &filter) = 0;
    virtual QString FolderName(const QString &title, const QString &folder) = 0;
    // Colour chooser; colours are 0x00BBGGRR. True with `color` set when the
    // user confirmed. A sink without a chooser answers "cancelled".
    virtual bool ChooseColor(uint32_t &color, const QList<uint32_t> &customColors)
    {
        (void)color;
        (void)customColors;
        return false;
    }
};

// Records everything and answers from queues; the default until a window
// sink is installed, and what tests use.
class TRecordingSink : public IMessageSink {
public:
    struct Entry {
        enum Kind { kInfo, kError, kQuestion, kOpen, kSave, kFolder, kColor } kind;
        QString text;
        QString start;   // where a file or folder chooser opened
    };
    QList<Entry> entries;
    QList<bool> answers;       // answers to questions, first first (default No)
    QStringList fileAnswers;   // answers to file and folder choosers
    // Answers to colour choosers, first first; nullopt or an empty queue
    // means cancelled. The entry's text is the offered colour ("%d").
    QList<std::optional<uint32_t>> colorAnswers;

    void Info(const QString &text) override;
    void Error(const QString &text) override;
    bool Question(const QString &text) override;
    QString OpenFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString SaveFileName(const QString &title, const QString &fileName, const QString &filter) override;
    QString FolderName(const QString &title, const QString &folder) override;
    bool ChooseColor(uint32_t &color, const QList<uint32_t> &customColors) override;

    QStringList Texts() const;
    QString LastText() const { return entries.isEmpty() ? QString() : entries.last().text; }
    void Clear() { entries.clear(); }

private:
    QString NextFileAnswer();
};

IMessageSink &MessageSink();
// Installs a sink (not owned); nullptr restores the built-in recording sink.
void SetMessageSink(IMessageSink *sink);

// A file-dialog filter "Name|*.a;*.b|Other|*.c" as Qt's dialogs take it
// ("Name (*.a *.b);;Other (*.c)"); a filter without "|" is returned as is.
QString QtFileFilter(const QString &filter);

// Line breaks normalised to CR LF, as the message boxes show them.
QString NormalizeLineBreaks(const QString &text);

} // namespace qv
