#pragma once
// TVamirHavrel: the temperature logger's driver. Finds the logger on the
// serial ports, speaks its request/reply protocol, decodes the replies and
// keeps a traffic log of each connection ("comm.log").
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "link/hv_vamir_havrel_framer.h"
#include "link/hv_vamir_havrel_log.h"
#include "link/qv_comm.h"
#include "link/qvu_commonclass.h"
#include "platform/qv_datetime.h"

using TVHVFlags = std::array<bool, 9>;

struct TVHVDev {
    QString Port;
    QString Model;
    int32_t ChannelCount = 0;
    int32_t DeviceType = 0;
    TVHVFlags Flags{};
};
using TVHVDevs = QVector<TVHVDev>;

struct TVHVRecordInf {
    int32_t Index = 0;
    qv::TDateTime StartTime = 0;
    int32_t SampleCount = 0;
};
using TVHVRecordInfs = QVector<TVHVRecordInf>;

struct TVHVStartMode {
    int32_t Mode = 0;        // 0 button, 1 delay, 2 temperature
    int32_t StartTemp = 0;   // °C, 25..100
    int32_t Delay = 0;       // 1..200
};

// The download's progress indicator; SetPosition repaints at once.
class TVHVProgress {
public:
    virtual ~TVHVProgress() = default;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetPosition(int position) = 0;
};

// Status codes.
constexpr int32_t hvsOk = 0;
constexpr int32_t hvsBusy = 1;
constexpr int32_t hvsNoDevice = 3;
constexpr int32_t hvsPortError = 4;
constexpr int32_t hvsTimeout = 5;

class TVamirHavrel {
public:
    TVamirHavrel();
    ~TVamirHavrel();
    TVamirHavrel(const TVamirHavrel &) = delete;
    TVamirHavrel &operator=(const TVamirHavrel &) = delete;

    void Reset();
    bool OpenPort(const QString &Port);
    bool ClosePort();
    bool Identify(int32_t DeviceType, TVHVDev &Dev);
    bool Connect(const QString &Port, int32_t DeviceType, TVHVDev &Dev);
    bool Disconnect();
    bool TryPort(const QString &Port, TVHVDev &Dev, bool KeepOpen);
    bool FindDevice(TVHVDev &Dev);
    bool ScanDevices(TVHVDevs &Devs);

    bool ReadClock(qv::TDateTime &When, bool &Valid);
    bool WriteClock(qv::TDateTime When);
    bool ReadSamplePeriod(float &Seconds);
    bool WriteSamplePeriod(float Seconds);
    bool ReadStartMode(TVHVStartMode &Mode);
    bool WriteStartMode(const TVHVStartMode &Mode);
    bool ReadInternalTemp(float &Temp);
    bool ReadBattery(int32_t &Percent);
    bool ReadRealtimeTemps(QVector<float> &Temps);
    bool ReadRecordSampleCount(int32_t Rec, int32_t &Count);
    bool ReadRecordList(TVHVRecordInfs &Recs);
    // Values: Count samples of each channel, channel by channel
    // (Values.size() == Count * ChannelCount on success; empty otherwise).
    bool DownloadRecord(int32_t Rec, QVector<float> &Values, int32_t &Count,
                        TVHVProgress *Progress = nullptr);
    bool ClearRecords();

    static float DecodeTemp(uint8_t Hi, uint8_t Lo);
    // The logger's units of 0.05 s for a period: rounded, within 1..40000.
    static int32_t SamplePeriodUnits(float Seconds);
    // What the logger holds, as a read gives it back, once written: the
    // period in whole units; the start delay and temperature clamped.
    static float HeldSamplePeriod(float Seconds);
    static TVHVStartMode HeldStartMode(const TVHVStartMode &Mode);

    // Run while the caller waits for the logger: after every chunk a
    // download receives, and at least every kWaitHookMs of any wait or
    // pause. A window sets it for the length of a dialogue on its own
    // thread to keep answering the desktop; empty (the default) runs
    // nothing.
    static constexpr uint32_t kWaitHookMs = 40;
    void SetWaitHook(std::function<void()> Hook);
    // A pause of Ms milliseconds between two requests, running the wait hook.
    void Pause(uint32_t Ms);

    int32_t Status() const { return Status_; }
    int32_t ChannelCount() const { return ChannelCount_; }
    QString Model() const { return Model_; }
    QString PortName() const { return PortName_; }
    int32_t DeviceType() const { return DeviceType_; }
    const TVHVFlags &Flags() const { return Flags_; }
    QStringList CommLog() const { return CommLog_.Lines(); }
    TQVSerialCom &Serial() { return *Serial_; }

private:
    bool DeviceReady();
    bool QueueRequest(const TVHVRequest &request, bool logged);
    enum class TWait { Found, Timeout, Overflow, HungUp };
    // logChunks: the download's wait, which logs and reports every chunk.
    TWait AwaitReply(TVHVReplyFramer &framer, uint32_t timeoutMs, bool logChunks, TVHVProgress *progress);
    static QString WaitFailureText(TWait wait, size_t received, bool withTotal);
    bool ReadRequest(uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3, size_t N,
                     std::vector<uint8_t> &Data, uint32_t TimeoutMs);
    bool WriteRequest(uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3, uint32_t TimeoutMs);
    bool ReadTriple(uint8_t Sub, uint8_t P1, std::vector<uint8_t> &d);
    void WriteLog(const QString &Msg, const uint8_t *Data = nullptr, size_t Count = 0);
    void WriteLog(const QString &Msg, const std::vector<uint8_t> &Data);
    void ClearLog() { CommLog_.Clear(); }
    void SaveLog();
    // The wait hook: always, or when kWaitHookMs passed since it last ran.
    void RunWaitHook(bool always);

    TVHVCommLog CommLog_;
    int32_t ChannelCount_ = 0;
    int32_t Status_ = 0;
    QString Model_;
    QString PortName_;
    int32_t DeviceType_ = 0;
    TVHVFlags Flags_{};
    std::unique_ptr<TQVSerialCom> Serial_;
    TQVTickTimer Timer_;
    TVHVReplyFramer Framer_;
    size_t Owed_ = 0;   // bytes of abandoned replies the logger may still send
    std::function<void()> WaitHook_;
    uint32_t WaitHookTick_ = 0;
};

// The program's one logger driver: created by the start-up right after the
// settings, freed at exit; null until then.
extern TVamirHavrel *LoggerDevice;
