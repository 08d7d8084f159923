/*
 * Represents a moment as a double counting days from 1899-12-30, where the size of the fraction is
 * the time of day, and converts it to and from fields through QDate's Julian day numbers. The
 * encoders validate their input and give 0 on failure; the formatters and parsers are built on the
 * decoder and encoders. Now and GetTickCount32 read the system clocks unless a source set under a
 * shared mutex replaces them.
 */
#include "platform/qv_datetime.h"

#include <QDate>
#include <QDateTime>

#include <chrono>
#include <cmath>
#include <mutex>

#include "platform/qv_numtext.h"

namespace qv {
namespace {

constexpr int64_t kMsPerDay = 86400000;
const qint64 kJulianOfEpoch = 2415019; // 1899-12-30

// Pads with zeros to at least width digits; rightJustified does not truncate, so 12345 stays five
// digits.
QString Pad(int v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

std::mutex g_clockLock;
std::function<TDateTime()> g_now;
std::function<uint32_t()> g_tick;

bool ParseFields(QStringView text, QChar sep, int widths[3], int out[3])
{
    int pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != sep)
                return false;
            ++pos;
        }
        int start = pos;
        while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 0x80)
            ++pos;
        int len = pos - start;
        // Each field takes 1 to width ASCII digits: with widths 4, 2, 2, "2024-3-7" gives 2024, 3
        // and 7, while "2024-003-07" and "2024-03-07 " both fail.
        if (len < 1 || len > widths[i])
            return false;
        int32_t v = 0;
        if (!TryParseInt(text.mid(start, len), v))
            return false;
        out[i] = v;
    }
    return pos == text.size();
}

} // namespace

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    result = 0;
    if (!IsValidDate(year, month, day))
        return false;
    // 1900-01-01 has Julian day 2415021, so it encodes as 2.
    result = static_cast<double>(QDate(year, month, day).toJulianDay() - kJulianOfEpoch);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result)
{
    result = 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // For example, 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    result = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
    return true;
}

bool TryEncodeDateTime(const TDateTimeFields &f, TDateTime &result)
{
    TDateTime d = 0, t = 0;
    if (!TryEncodeDate(f.year, f.month, f.day, d) || !TryEncodeTime(f.hour, f.minute, f.second, f.msec, t)) {
        result = 0;
        return false;
    }
    // Before the epoch the time is subtracted: 1899-12-29 06:00 becomes -1 - 0.25 = -1.25, so the
    // fraction's size is the time of day.
    result = d >= 0 ? d + t : d - t;
    return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    TDateTime r = 0;
    TryEncodeDateTime({year, month, day, hour, minute, second, msec}, r);
    return r;
}

TDateTimeFields DecodeDateTime(TDateTime value)
{
    TDateTimeFields f;
    // The bound lies past 9999-12-31, which is 2958465; beyond it, or for NaN and infinities, f is
    // returned as constructed.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return f;
    int64_t day = 0, ms = 0;
    if (value >= 0) {
        // Rounding to the millisecond first lets a value a hair below midnight carry into the next
        // day.
        int64_t total = std::llround(value * kMsPerDay);
        day = total / kMsPerDay;
        ms = total % kMsPerDay;
    } else {
        // Truncation toward zero keeps the day, so -1.25 gives day -1 at 06:00. A fraction that
        // rounds to a whole day moves one day further back: -1.9999999999 gives day -2 at 00:00.
        day = static_cast<int64_t>(std::trunc(value));
        ms = std::llround(std::fabs(value - day) * kMsPerDay);
        if (ms >= kMsPerDay) {
            ms -= kMsPerDay;
            --day;
        }
    }
    QDate d = QDate::fromJulianDay(kJulianOfEpoch + day);
    f.year = d.year();
    f.month = d.month();
    f.day = d.day();
    f.hour = static_cast<int>(ms / 3600000);
    f.minute = static_cast<int>(ms / 60000 % 60);
    f.second = static_cast<int>(ms / 1000 % 60);
    f.msec = static_cast<int>(ms % 1000);
    return f;
}

TDateTime DateOf(TDateTime value)
{
    // The time is dropped by re-encoding only the date, so -1.25 becomes -1.
    TDateTimeFields f = DecodeDateTime(value);
    TDateTime d = 0;
    TryEncodeDate(f.year, f.month, f.day, d);
    return d;
}

QString FormatDate(TDateTime value)
{
    TDateTimeFields f = DecodeDateTime(value);
    return Pad(f.year, 4) + QLatin1Char('-') + Pad(f.month, 2) + QLatin1Char('-') + Pad(f.day, 2);
}

QString FormatTime(TDateTime value)
{
    TDateTimeFields f = DecodeDateTime(value);
    return Pad(f.hour, 2) + QLatin1Char(':') + Pad(f.minute, 2) + QLatin1Char(':') + Pad(f.second, 2);
}

QString FormatFileStamp(TDateTime value)
{
    TDateTimeFields f = DecodeDateTime(value);
    return Pad(f.year, 4) + Pad(f.month, 2) + Pad(f.day, 2) + QLatin1Char(' ') + Pad(f.hour, 2) + Pad(f.minute, 2) +
           Pad(f.second, 2);
}

QString FormatLogStamp(TDateTime value)
{
    TDateTimeFields f = DecodeDateTime(value);
    // The year is printed with two digits, so 2024 appears as 24.
    return Pad(f.year % 100, 2) + QLatin1Char('-') + Pad(f.month, 2) + QLatin1Char('-') + Pad(f.day, 2) +
           QLatin1Char(' ') + FormatTime(value);
}

bool TryParseDate(QStringView text, TDateTime &result)
{
    int widths[3] = {4, 2, 2};
    int v[3] = {0, 0, 0};
    result = 0;
    return ParseFields(text, QLatin1Char('-'), widths, v) && TryEncodeDate(v[0], v[1], v[2], result);
}

bool TryParseTime(QStringView text, TDateTime &result)
{
    int widths[3] = {2, 2, 2};
    int v[3] = {0, 0, 0};
    result = 0;
    return ParseFields(text, QLatin1Char(':'), widths, v) && TryEncodeTime(v[0], v[1], v[2], 0, result);
}

int64_t MilliSecondsBetween(TDateTime a, TDateTime b)
{
    // Adds 2.2204460493e-16 days (about 1.9e-8 ms) to the absolute difference, then truncates
    // toward zero rather than rounding.
    return static_cast<int64_t>(std::trunc((std::fabs(a - b) + 2.2204460493e-16) * kMsPerDay));
}

TDateTime Now()
{
    {
        std::lock_guard<std::mutex> guard(g_clockLock);
        // The source runs with g_clockLock held, so it must not call Now, GetTickCount32 or the
        // setters. The real clock is read only after the lock is released.
        if (g_now)
            return g_now();
    }
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

uint32_t GetTickCount32()
{
    {
        std::lock_guard<std::mutex> guard(g_clockLock);
        if (g_tick)
            return g_tick();
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits of steady_clock's milliseconds, so the value wraps every 2^32 ms
    // (about 49.7 days) and only differences between readings mean anything.
    return static_cast<uint32_t>(ms);
}

void SetNowSource(std::function<TDateTime()> source)
{
    std::lock_guard<std::mutex> guard(g_clockLock);
    // Passing an empty function brings the system clock back.
    g_now = std::move(source);
}

void SetTickSource(std::function<uint32_t()> source)
{
    std::lock_guard<std::mutex> guard(g_clockLock);
    g_tick = std::move(source);
}

} // namespace qv
