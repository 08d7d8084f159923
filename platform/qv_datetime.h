#pragma once
// TDateTime: a double counting days since 1899-12-30, the fraction being the
// time of day, with no time zone. Fields are split after rounding to whole
// milliseconds. Negative values keep the Pascal meaning: the integer part is
// the day, the fraction's absolute value the time of that day.
#include <QString>

#include <cstdint>
#include <functional>

namespace qv {

using TDateTime = double;

struct TDateTimeFields {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

bool IsValidDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime &result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result);
// Date plus time of day; false (result 0) when a field is out of range.
bool TryEncodeDateTime(const TDateTimeFields &f, TDateTime &result);
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0, int msec = 0);
TDateTimeFields DecodeDateTime(TDateTime value);
TDateTime DateOf(TDateTime value);

// Fixed texts, independent of the user's locale.
QString FormatDate(TDateTime value);       // yyyy-mm-dd
QString FormatTime(TDateTime value);       // hh:mm:ss
QString FormatFileStamp(TDateTime value);  // yyyymmdd hhmmss
QString FormatLogStamp(TDateTime value);   // yy-mm-dd hh:mm:ss
// Parse "yyyy-mm-dd" and "hh:mm:ss" (the curve data file's fields).
bool TryParseDate(QStringView text, TDateTime &result);
bool TryParseTime(QStringView text, TDateTime &result);

// Whole milliseconds between two timestamps:
// trunc((|a - b| + 2.2204460493e-16) * 86400000).
int64_t MilliSecondsBetween(TDateTime a, TDateTime b);

// The replaceable clock: "now" and the 32-bit millisecond tick counter.
TDateTime Now();
uint32_t GetTickCount32();
void SetNowSource(std::function<TDateTime()> source);   // empty = system
void SetTickSource(std::function<uint32_t()> source);   // empty = system

} // namespace qv
