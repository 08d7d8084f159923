// The device operations of the logger driver.
#include "link/hv_vamir_havrel.h"

#include <algorithm>
#include <cmath>

namespace {

// Time-outs: short replies get 250 ms, the period and erase writes get 10 s, and a download gets 2
// s of silence between chunks.
constexpr uint32_t kReplyMs = 250;
constexpr uint32_t kSlowWriteMs = 10000;
constexpr uint32_t kChunkMs = 2000;
constexpr uint8_t kPeriodParam = 4;
constexpr uint8_t kEraseParam = 4;

int Clamp(int v, int lo, int hi)
{
    return std::min(std::max(v, lo), hi);
}

// Seconds of a period in the logger's units of 0.05 s.
float PeriodOfUnits(int units)
{
    // For example 20 units give 1.0 s and 40000 units give 2000 s.
    return static_cast<float>(units * 0.05);
}

int Word(const std::vector<uint8_t> &d)
{
    // Big-endian value of data bytes 1 and 2, with byte 0 ignored; for example 0x01, 0x2C gives
    // 300.
    return d[1] * 256 + d[2];
}

// Year - 2000, month, day; 0 when they form no date.
qv::TDateTime DatePart(const std::vector<uint8_t> &d, bool &ok)
{
    qv::TDateTime v = 0;
    ok = qv::TryEncodeDate(d[0] + 2000, d[1], d[2], v);
    return ok ? v : 0;
}

qv::TDateTime TimePart(const std::vector<uint8_t> &d, bool &ok)
{
    qv::TDateTime v = 0;
    ok = qv::TryEncodeTime(d[0], d[1], d[2], 0, v);
    return ok ? v : 0;
}

} // namespace

// Precondition of every operation: an identified logger on an open port. Type 0 gives hvsNoDevice,
// a closed port gives hvsPortError, and any other type just fails.
bool TVamirHavrel::DeviceReady()
{
    if (DeviceType_ == 0) {
        Status_ = hvsNoDevice;
        return false;
    }
    if (!Serial_->Active()) {
        Status_ = hvsPortError;
        return false;
    }
    return DeviceType_ == 1;
}

bool TVamirHavrel::ReadTriple(uint8_t Sub, uint8_t P1, std::vector<uint8_t> &d)
{
    // Each of these small reads expects three data bytes within kReplyMs.
    return ReadRequest(Sub, P1, 0, 0, 3, d, kReplyMs);
}

// A clock that reads back as no valid date or time still returns true, with Valid false and When
// 0; only a failed read returns false.
bool TVamirHavrel::ReadClock(qv::TDateTime &When, bool &Valid)
{
    When = 0;
    Valid = false;
    Status_ = hvsBusy;
    if (!DeviceReady())
        return false;
    std::vector<uint8_t> date, time;
    if (!ReadTriple(0x05, 0, date) || !ReadTriple(0x06, 0, time))
        return false;
    bool dateOk = false, timeOk = false;
    qv::TDateTime d = DatePart(date, dateOk);
    qv::TDateTime t = TimePart(time, timeOk);
    Valid = dateOk && timeOk;
    When = Valid ? d + t : 0;
    return true;
}

bool TVamirHavrel::WriteClock(qv::TDateTime When)
{
    if (!DeviceReady())
        return false;
    // The year is sent as an offset from 2000 in one byte. The date goes before the time, and a
    // failed date write skips the time.
    qv::TDateTimeFields f = qv::DecodeDateTime(When);
    if (!WriteRequest(0x05, static_cast<uint8_t>(f.year - 2000), static_cast<uint8_t>(f.month),
                      static_cast<uint8_t>(f.day), kReplyMs))
        return false;
    return WriteRequest(0x06, static_cast<uint8_t>(f.hour), static_cast<uint8_t>(f.minute),
                        static_cast<uint8_t>(f.second), kReplyMs);
}

bool TVamirHavrel::ReadSamplePeriod(float &Seconds)
{
    Status_ = hvsBusy;
    Seconds = 0;
    if (!DeviceReady())
        return false;
    std::vector<uint8_t> d;
    if (!ReadTriple(0x01, kPeriodParam, d))
        return false;
    // The value read is clamped to 1..40000 units, so a zero read gives 0.05 s.
    Seconds = PeriodOfUnits(Clamp(Word(d), 1, 40000));
    return true;
}

int32_t TVamirHavrel::SamplePeriodUnits(float Seconds)
{
    // Rounded to the nearest unit, then held to 1..40000. For example 1.02 s gives 20.4, which
    // rounds to 20; 0 or NaN give 1; 5000 s gives 40000.
    double units = std::nearbyint(static_cast<double>(Seconds) / 0.05);
    if (!(units >= 1))   // also NaN
        units = 1;
    return static_cast<int32_t>(std::min(units, 40000.0));
}

float TVamirHavrel::HeldSamplePeriod(float Seconds)
{
    return PeriodOfUnits(SamplePeriodUnits(Seconds));
}

TVHVStartMode TVamirHavrel::HeldStartMode(const TVHVStartMode &Mode)
{
    return {Mode.Mode, Clamp(Mode.StartTemp, 25, 100), Clamp(Mode.Delay, 1, 200)};
}

bool TVamirHavrel::WriteSamplePeriod(float Seconds)
{
    if (!DeviceReady())
        return false;
    const int u = SamplePeriodUnits(Seconds);
    // Units are sent high byte first; for example 300 goes as 1 and 44.
    return WriteRequest(0x01, kPeriodParam, static_cast<uint8_t>(u / 256), static_cast<uint8_t>(u % 256),
                        kSlowWriteMs);
}

bool TVamirHavrel::ReadStartMode(TVHVStartMode &Mode)
{
    Mode = TVHVStartMode{};
    Status_ = hvsBusy;
    // These defaults stay when the mode needs no extra read.
    Mode.Delay = 1;
    Mode.StartTemp = 25;
    if (!DeviceReady())
        return false;
    std::vector<uint8_t> d;
    if (!ReadTriple(0x09, 0, d))
        return false;
    // The mode byte is clamped to 0..2, and only modes 1 and 2 need a second request.
    Mode.Mode = Clamp(d[2], 0, 2);
    if (Mode.Mode == 1) {
        if (!ReadTriple(0x0A, 0, d))
            return false;
        Mode.Delay = Clamp(d[2], 1, 200);
    } else if (Mode.Mode == 2) {
        if (!ReadTriple(0x0B, 0, d))
            return false;
        Mode.StartTemp = Clamp(d[2], 25, 100);
    }
    return true;
}

bool TVamirHavrel::WriteStartMode(const TVHVStartMode &Mode)
{
    if (!DeviceReady())
        return false;
    if (!WriteRequest(0x09, 0, 0, static_cast<uint8_t>(Mode.Mode), kReplyMs))
        return false;
    // The delay or start temperature is clamped by HeldStartMode before it is sent; mode 0 sends
    // nothing more.
    const TVHVStartMode held = HeldStartMode(Mode);
    if (Mode.Mode == 1)
        return WriteRequest(0x0A, 0, 0, static_cast<uint8_t>(held.Delay), kReplyMs);
    if (Mode.Mode == 2)
        return WriteRequest(0x0B, 0, 0, static_cast<uint8_t>(held.StartTemp), kReplyMs);
    return true;
}

bool TVamirHavrel::ReadInternalTemp(float &Temp)
{
    Status_ = hvsBusy;
    Temp = 0;
    if (!DeviceReady())
        return false;
    std::vector<uint8_t> d;
    if (!ReadTriple(0x08, 0, d))
        return false;
    Temp = DecodeTemp(d[1], d[2]);
    return true;
}

bool TVamirHavrel::ReadBattery(int32_t &Percent)
{
    Status_ = hvsBusy;
    Percent = 0;
    if (!DeviceReady())
        return false;
    std::vector<uint8_t> d;
    // The framer also accepts this sub-command's reply with head and tail swapped.
    if (!ReadTriple(kVHVSubBattery, 0, d))
        return false;
    Percent = Clamp(d[2], 0, 100);
    return true;
}

bool TVamirHavrel::ReadRealtimeTemps(QVector<float> &Temps)
{
    // Temps is sized to the channel count first, so it holds zeros on failure. The reply has
    // 2*channels+1 data bytes with byte 0 skipped; for example 4 channels read 9 bytes, and
    // channel 2 comes from bytes 5 and 6.
    Temps.fill(0.0f, ChannelCount_);
    Status_ = hvsBusy;
    if (!DeviceReady())
        return false;
    std::vector<uint8_t> d;
    if (!ReadRequest(0x07, 0, 0, 0, 2 * static_cast<size_t>(ChannelCount_) + 1, d, kReplyMs))
        return false;
    for (int i = 0; i < ChannelCount_; ++i)
        Temps[i] = DecodeTemp(d[2 * i + 1], d[2 * i + 2]);
    return true;
}

bool TVamirHavrel::ReadRecordSampleCount(int32_t Rec, int32_t &Count)
{
    Status_ = hvsBusy;
    Count = 0;
    if (!DeviceReady())
        return false;
    std::vector<uint8_t> d;
    if (!ReadTriple(0x02, static_cast<uint8_t>(Rec), d))
        return false;
    Count = Word(d);
    return true;
}

bool TVamirHavrel::ReadRecordList(TVHVRecordInfs &Recs)
{
    Status_ = hvsBusy;
    Recs.clear();
    if (!DeviceReady())
        return false;
    // Records 0..3 are probed. A record that is empty, or whose start cannot be read, is left out,
    // and the call still returns true.
    for (int rec = 0; rec < 4; ++rec) {
        int32_t count = 0;
        std::vector<uint8_t> date, time;
        if (!ReadRecordSampleCount(rec, count) || count <= 0)
            continue;
        if (!ReadTriple(0x0C, static_cast<uint8_t>(rec), date) ||
            !ReadTriple(0x0D, static_cast<uint8_t>(rec), time))
            continue;
        bool ok = false;
        Recs << TVHVRecordInf{rec, DatePart(date, ok) + TimePart(time, ok), count};
    }
    return true;
}

bool TVamirHavrel::DownloadRecord(int32_t Rec, QVector<float> &Values, int32_t &Count,
                                  TVHVProgress *Progress)
{
    Status_ = hvsBusy;
    Values.clear();
    Count = 0;
    if (!DeviceReady())
        return false;
    int32_t samples = 0;
    if (!ReadRecordSampleCount(Rec, samples) || samples <= 0)
        return false;
    // For example 100 samples of 4 channels give s = 400 values and n = 801 data bytes, so the
    // reply is 805 bytes, which the log line gives as n + 4.
    const size_t s = static_cast<size_t>(samples) * static_cast<size_t>(ChannelCount_);
    const size_t n = 2 * s + 1;
    // The request is sent directly instead of through ReadRequest, so the wait can log every
    // chunk, report progress and allow kChunkMs between chunks.
    TVHVRequest request = BuildRequest(kVHVRead, 0x03, static_cast<uint8_t>(Rec), 0, 0);
    if (!QueueRequest(request, true))
        return false;
    WriteLog(QStringLiteral("wait for %1 bytes").arg(n + 4));
    if (Progress) {
        Progress->SetRange(0, static_cast<int>(n + 5));
        Progress->SetPosition(0);
    }
    Framer_.StartRead(request, n, Owed_);
    if (TWait wait = AwaitReply(Framer_, kChunkMs, true, Progress); wait != TWait::Found) {
        Status_ = hvsTimeout;
        WriteLog(WaitFailureText(wait, Framer_.TotalFed(), true));
        WriteLog(QStringLiteral("recv data"), Framer_.Held());
        return false;
    }
    const std::vector<uint8_t> &d = Framer_.Data();
    Values.resize(static_cast<qsizetype>(s));
    // Value i decodes bytes 2i+1 and 2i+2, skipping byte 0 as the live read does.
    for (size_t i = 0; i < s; ++i)
        Values[static_cast<qsizetype>(i)] = DecodeTemp(d[2 * i + 1], d[2 * i + 2]);
    Count = samples;
    return true;
}

bool TVamirHavrel::ClearRecords()
{
    if (!DeviceReady())
        return false;
    return WriteRequest(0x04, kEraseParam, 0, 0, kSlowWriteMs);
}
