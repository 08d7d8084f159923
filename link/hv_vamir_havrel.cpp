#include "link/hv_vamir_havrel.h"

#include "platform/qv_savefile.h"

#include <algorithm>

#include "platform/qv_codepage.h"

namespace {

constexpr uint32_t kLineBaud = 115200;
constexpr uint32_t kPollSliceMs = 5;

// An upper bound on a whole reply wait, however often chunks restart the
// time-out: four time-outs plus twice the reply's time on the line.
uint32_t OverallDeadlineMs(uint32_t timeoutMs, size_t replyLength)
{
    uint64_t wireMs = (static_cast<uint64_t>(replyLength) * 10 * 1000 + kLineBaud - 1) / kLineBaud;
    return static_cast<uint32_t>(std::min<uint64_t>(4ull * timeoutMs + 2 * wireMs, 0x7FFFFFFF));
}

QString TimeOfDayStamp()
{
    qv::TDateTimeFields f = qv::DecodeDateTime(qv::Now());
    return QStringLiteral("%1:%2:%3:%4")
        .arg(f.hour, 2, 10, QChar(u'0'))
        .arg(f.minute, 2, 10, QChar(u'0'))
        .arg(f.second, 2, 10, QChar(u'0'))
        .arg(f.msec, 3, 10, QChar(u'0'));
}

} // namespace

TVamirHavrel *LoggerDevice = nullptr;

TVamirHavrel::TVamirHavrel() : Serial_(std::make_unique<TQVSerialCom>())
{
    Serial_->SetAutoRead(false);
    Reset();
}

TVamirHavrel::~TVamirHavrel()
{
    Disconnect();
}

void TVamirHavrel::Reset()
{
    ChannelCount_ = 0;
    Status_ = hvsOk;
    Model_.clear();
    PortName_.clear();
    DeviceType_ = 0;
    Flags_.fill(false);
}

// ---- traffic log ----

void TVamirHavrel::WriteLog(const QString &Msg, const uint8_t *Data, size_t Count)
{
    QString line = u'[' + TimeOfDayStamp() + u']' + Msg;
    if (Count > 0) {
        QString hex;
        hex.reserve(static_cast<qsizetype>(Count * 3));
        static const char kDigits[] = "0123456789ABCDEF";
        for (size_t i = 0; i < Count; ++i) {
            hex += QLatin1Char(kDigits[Data[i] >> 4]);
            hex += QLatin1Char(kDigits[Data[i] & 0x0F]);
            hex += u' ';
        }
        line += QStringLiteral("(%1 bytes): ").arg(Count) + hex;
    }
    CommLog_.Add(line);
}

void TVamirHavrel::WriteLog(const QString &Msg, const std::vector<uint8_t> &Data)
{
    WriteLog(Msg, Data.data(), Data.size());
}

void TVamirHavrel::SaveLog()
{
    QByteArray text;
    for (const QString &line : CommLog_.Lines())
        text += qv::ToAnsi(line) + "\r\n";
    qv::SaveBytesComplete(QStringLiteral("comm.log"), text);
}

// ---- connection ----

bool TVamirHavrel::OpenPort(const QString &Port)
{
    if (!ClosePort())
        return false;
    ClearLog();
    Status_ = hvsBusy;
    if (Port.isEmpty()) {
        Status_ = hvsNoDevice;
        return false;
    }
    WriteLog(QStringLiteral("open port %1").arg(Port));
    TQVCommSettings s{qvbr115200, qvdb8, qvsb1, qvpNone};
    if (Serial_->OpenWith(Port, s, qvcmAll)) {
        WriteLog(QStringLiteral("port %1 opened").arg(Port));
        Status_ = hvsOk;
        return true;
    }
    WriteLog(QStringLiteral("cannot open port %1").arg(Port));
    Status_ = hvsPortError;
    return false;
}

bool TVamirHavrel::ClosePort()
{
    if (Serial_->Active()) {
        WriteLog(QStringLiteral("close port %1").arg(Serial_->PortName()));
        SaveLog();
        Serial_->Close();
    }
    if (Serial_->Active()) {
        Status_ = hvsPortError;
        return false;
    }
    Status_ = hvsOk;
    return true;
}

bool TVamirHavrel::Identify(int32_t DeviceType, TVHVDev &Dev)
{
    Dev = TVHVDev{};
    Status_ = hvsBusy;
    if (DeviceType == 0) {
        Status_ = hvsNoDevice;
        return false;
    }
    if (!Serial_->Active()) {
        Status_ = hvsPortError;
        return false;
    }
    if (DeviceType != 1)
        return false;
    std::vector<uint8_t> d;
    if (!ReadRequest(0x00, 0, 0, 0, 3, d, 250))
        return false;
    Dev.DeviceType = 1;
    for (int i = 0; i < 2; ++i) {
        if (d[i] != 0)
            Dev.Model += QChar::fromLatin1(static_cast<char>(d[i]));
    }
    Dev.ChannelCount = d[2];
    Dev.Flags.fill(true);
    Dev.Flags[0] = false;
    return true;
}

bool TVamirHavrel::Connect(const QString &Port, int32_t DeviceType, TVHVDev &Dev)
{
    Reset();
    Dev = TVHVDev{};
    if (!OpenPort(Port) || !Identify(DeviceType, Dev))
        return false;
    Dev.Port = Port;
    PortName_ = Port;
    DeviceType_ = Dev.DeviceType;
    Model_ = Dev.Model;
    ChannelCount_ = Dev.ChannelCount;
    Flags_ = Dev.Flags;
    return true;
}

bool TVamirHavrel::Disconnect()
{
    if (!ClosePort())
        return false;
    Reset();
    return true;
}

bool TVamirHavrel::TryPort(const QString &Port, TVHVDev &Dev, bool KeepOpen)
{
    Dev = TVHVDev{};
    if (Port.isEmpty())
        return false;
    if (Connect(Port, 1, Dev)) {
        if (!KeepOpen)
            Disconnect();
        return true;
    }
    Disconnect();
    return false;
}

bool TVamirHavrel::FindDevice(TVHVDev &Dev)
{
    Dev = TVHVDev{};
    QStringList ports;
    EnumSerialPorts(ports);
    if (!PortName_.isEmpty() && ports.contains(PortName_)) {
        ports.removeAll(PortName_);
        ports.prepend(PortName_);
    }
    for (const QString &port : ports) {
        if (TryPort(port, Dev, true))
            return true;
    }
    // No logger answered: say so, not the close's "port closed".
    Status_ = hvsNoDevice;
    return false;
}

bool TVamirHavrel::ScanDevices(TVHVDevs &Devs)
{
    Devs.clear();
    QStringList ports;
    EnumSerialPorts(ports);
    for (const QString &port : ports) {
        TVHVDev dev;
        if (TryPort(port, dev, false))
            Devs << dev;
    }
    if (Devs.isEmpty())
        Status_ = hvsNoDevice;
    return !Devs.isEmpty();
}

// ---- requests ----

bool TVamirHavrel::QueueRequest(const TVHVRequest &request, bool logged)
{
    if (logged)
        WriteLog(QStringLiteral("send data"), request.data(), request.size());
    if (Serial_->Send(request.data(), static_cast<int>(request.size())) < static_cast<int>(request.size())) {
        if (logged)
            WriteLog(QStringLiteral("data send failed"));
        Status_ = hvsPortError;
        return false;
    }
    if (logged)
        WriteLog(QStringLiteral("data send"));
    return true;
}

// Polls for the reply. The time-out restarts with every chunk; the whole
// wait is still bounded, by a deadline and by the framer's byte limit, so a
// device that never stops sending cannot hold the caller. A hang-up ends it.
TVHVReplyFramer::TFeed TVamirHavrel::AwaitReply(TVHVReplyFramer &framer, uint32_t timeoutMs,
                                                bool logChunks, TVHVProgress *progress)
{
    TQVTickTimer overall;
    overall.Start(OverallDeadlineMs(timeoutMs, framer.ReplyLength()));
    Timer_.Start(timeoutMs);
    std::string chunk;
    while (!Timer_.IsTimeout() && !overall.IsTimeout()) {
        if (Serial_->ReadData(chunk) == 0) {
            if (Serial_->HungUp())
                break;
            Serial_->WaitForData(static_cast<int>(kPollSliceMs));
            continue;
        }
        const auto *bytes = reinterpret_cast<const uint8_t *>(chunk.data());
        if (logChunks)
            WriteLog(QStringLiteral("recv data:"), bytes, chunk.size());
        TVHVReplyFramer::TFeed r = framer.Feed(bytes, chunk.size());
        if (progress)
            progress->SetPosition(static_cast<int>(std::min<size_t>(framer.TotalFed(), 0x7FFFFFFF)));
        if (r != TVHVReplyFramer::TFeed::NeedMore)
            return r;
        Timer_.Start(timeoutMs);
    }
    return TVHVReplyFramer::TFeed::NeedMore;
}

bool TVamirHavrel::ReadRequest(uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3, size_t N,
                               std::vector<uint8_t> &Data, uint32_t TimeoutMs)
{
    TVHVRequest request = BuildRequest(kVHVRead, Sub, P1, P2, P3);
    Data.assign(N, 0);
    if (!QueueRequest(request, true))
        return false;
    Framer_.StartRead(request, N);
    if (AwaitReply(Framer_, TimeoutMs, false, nullptr) == TVHVReplyFramer::TFeed::Found) {
        Data = Framer_.Data();
        WriteLog(QStringLiteral("recv data"), Framer_.Frame());
        return true;
    }
    Status_ = hvsTimeout;
    WriteLog(QStringLiteral("timeout"), Framer_.Held());
    return false;
}

bool TVamirHavrel::WriteRequest(uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3, uint32_t TimeoutMs)
{
    TVHVRequest request = BuildRequest(kVHVWrite, Sub, P1, P2, P3);
    if (!QueueRequest(request, false))
        return false;
    Framer_.StartEcho(request);
    if (AwaitReply(Framer_, TimeoutMs, false, nullptr) == TVHVReplyFramer::TFeed::Found)
        return true;
    Status_ = hvsTimeout;
    return false;
}

float TVamirHavrel::DecodeTemp(uint8_t Hi, uint8_t Lo)
{
    float value = static_cast<float>(((Hi & 0x7F) * 256 + Lo) / 10.0);
    return (Hi & 0x80) ? -value : value;
}
