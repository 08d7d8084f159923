/*
 * Add fills the opening list up to its limit, then appends to a deque whose oldest line is dropped
 * and counted once it exceeds its limit; Lines joins the opening lines, a count line and the
 * newest lines.
 */
#include "link/hv_vamir_havrel_log.h"

#include <algorithm>

// Limits below one are raised to one.
TVHVCommLog::TVHVCommLog(qsizetype headLines, qsizetype tailLines)
    : HeadLines_(std::max<qsizetype>(headLines, 1)), TailLines_(std::max<qsizetype>(tailLines, 1))
{
}

void TVHVCommLog::Clear()
{
    Head_.clear();
    Tail_.clear();
    Omitted_ = 0;
}

void TVHVCommLog::Add(const QString &line)
{
    if (Head_.size() < HeadLines_) {
        Head_ << line;
        return;
    }
    Tail_.push_back(line);
    if (static_cast<qsizetype>(Tail_.size()) > TailLines_) {
        Tail_.pop_front();
        ++Omitted_;
    }
}

QStringList TVHVCommLog::Lines() const
{
    QStringList lines = Head_;
    lines.reserve(Head_.size() + static_cast<qsizetype>(Tail_.size()) + 1);
    if (Omitted_ > 0)
        lines << QStringLiteral("%1 lines left out").arg(Omitted_);
    for (const QString &line : Tail_)
        lines << line;
    return lines;
}
