#pragma once
// The traffic log of one connection, bounded: a monitoring run reads the
// logger back to back for hours, so only the opening lines and the newest
// ones are kept; the lines between are counted and stand as one line.
#include <QString>
#include <QStringList>

#include <deque>

class TVHVCommLog {
public:
    static constexpr qsizetype kHeadLines = 100;
    static constexpr qsizetype kTailLines = 20000;

    explicit TVHVCommLog(qsizetype headLines = kHeadLines, qsizetype tailLines = kTailLines);

    void Clear();
    void Add(const QString &line);
    bool IsEmpty() const { return Head_.isEmpty(); }
    // Lines left out between the opening lines and the newest ones.
    qsizetype Omitted() const { return Omitted_; }
    // The log as it is written: the opening lines, then "N lines left out"
    // when lines were dropped, then the newest lines.
    QStringList Lines() const;

private:
    qsizetype HeadLines_;
    qsizetype TailLines_;
    QStringList Head_;
    std::deque<QString> Tail_;
    qsizetype Omitted_ = 0;
};
