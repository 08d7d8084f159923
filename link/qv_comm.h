#pragma once
// TQVSerialCom: one serial port with its send thread (and, with AutoRead, a
// receive thread). Device calls live in platform/qv_serialdev.
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "link/qvu_commonclass.h"
#include "platform/qv_datetime.h"

enum TQVCommBaudRate : int32_t {
    qvbr75, qvbr110, qvbr150, qvbr300, qvbr600, qvbr1200, qvbr1800, qvbr2400, qvbr4800,
    qvbr7200, qvbr9600, qvbr14400, qvbr19200, qvbr38400, qvbr56000, qvbr57600, qvbr115200,
    qvbr128000
};
enum TQVCommDataBits : int32_t { qvdb5, qvdb6, qvdb7, qvdb8 };
enum TQVCommStopBits : int32_t { qvsb1, qvsb1_5, qvsb2 };
enum TQVCommParity : int32_t { qvpNone, qvpOdd, qvpEven };

struct TQVCommSettings {
    TQVCommBaudRate BaudRate = qvbr9600;
    TQVCommDataBits DataBits = qvdb8;
    TQVCommStopBits StopBits = qvsb1;
    TQVCommParity Parity = qvpNone;
};

// Settings mask bits.
constexpr int qvcmBaudRate = 1;
constexpr int qvcmDataBits = 2;
constexpr int qvcmStopBits = 4;
constexpr int qvcmParity = 8;
constexpr int qvcmAll = 15;

// Error codes of the component itself; others are errno values.
constexpr int32_t qvceNoPortName = 2;
constexpr int32_t qvceCannotOpen = 4;
constexpr int32_t qvceBadSettings = 7;

int BaudRateValue(TQVCommBaudRate rate);

class TQVSerialCom;
using TQVENotify = std::function<void(TQVSerialCom *Sender)>;
using TQVEOnReceieveData = std::function<void(TQVSerialCom *Sender, TQVByteList &RecvBuf)>;
using TQVEOnPortOpen = std::function<void(TQVSerialCom *Sender, bool &AllowOpen)>;
using TQVEOnPortClose = std::function<void(TQVSerialCom *Sender, bool &AllowClose)>;
using TQVEOnError = std::function<void(TQVSerialCom *Sender, int32_t ErrorCode)>;

struct TQVCommCounters {
    std::atomic<uint64_t> Sent{0};
    std::atomic<uint64_t> Received{0};
    std::atomic<uint64_t> Dropped{0};
};

class TQVComSendThread;
class TQVComRecvThread;

// Serial ports of the machine, in the order the logger search tries them.
int EnumSerialPorts(QStringList &List);

class TQVSerialCom {
public:
    TQVSerialCom();
    ~TQVSerialCom();
    TQVSerialCom(const TQVSerialCom &) = delete;
    TQVSerialCom &operator=(const TQVSerialCom &) = delete;

    bool OpenWith(const QString &Port, const TQVCommSettings &Settings, int Mask);
    bool Open();
    bool Close();
    void SetActive(bool on);
    bool Active() const { return Active_; }

    // Queues bytes for the send thread; never waits for them to be written.
    int Send(const uint8_t *Buffer, int Count);
    int Send(std::string_view Bytes);
    // Polled read (only while open with AutoRead off): every byte waiting.
    int ReadData(std::string &Data);
    // Waits at most ms for input to arrive (returns at once after a hang-up).
    void WaitForData(int ms);
    // The far end hung up (a read saw end of file or EIO) since the open.
    bool HungUp() const { return HungUp_; }

    QString PortName() const { return PortName_; }
    void SetPortName(const QString &name);
    TQVCommBaudRate BaudRate() const { return Settings_.BaudRate; }
    void SetBaudRate(TQVCommBaudRate v);
    TQVCommDataBits DataBits() const { return Settings_.DataBits; }
    void SetDataBits(TQVCommDataBits v);
    TQVCommStopBits StopBits() const { return Settings_.StopBits; }
    void SetStopBits(TQVCommStopBits v);
    TQVCommParity Parity() const { return Settings_.Parity; }
    void SetParity(TQVCommParity v);
    int32_t MaxTXBufSize() const { return MaxTXBufSize_; }
    void SetMaxTXBufSize(int32_t n);
    int32_t MaxRXBufSize() const { return MaxRXBufSize_; }
    void SetMaxRXBufSize(int32_t n);
    bool AutoRead() const { return AutoRead_; }
    void SetAutoRead(bool on);

    bool IsTXBufEmpty() const;
    bool IsRXBufEmpty() const;
    int TXBufLen() const;
    int32_t LastError() const { return LastError_; }
    qv::TDateTime OpenTime() const { return OpenTime_; }
    uint64_t BytesSent() const { return Counters_.Sent; }
    uint64_t BytesReceived() const { return Counters_.Received; }
    uint64_t BytesDropped() const { return Counters_.Dropped; }
    // The descriptor while open (-1 closed); for tests that inspect the line.
    int Handle() const { return Fd_; }

    TQVENotify OnPortOpened;
    TQVENotify OnPortClosed;
    TQVEOnPortOpen OnPortOpen;
    TQVEOnPortClose OnPortClose;
    TQVEOnReceieveData OnReceieveData;
    TQVEOnError OnError;

private:
    bool ApplySettings(int mask);
    void DoError(int32_t code);
    void StartRecvThread();
    void StopRecvThread();
    void ReceivedBytes(const std::string &bytes);
    template <class F, class... A> void Fire(const F &handler, A &&...args);

    int Fd_ = -1;
    qv::TDateTime OpenTime_ = 0;
    std::atomic<int32_t> LastError_{0};
    mutable std::recursive_mutex RecvLock_;
    TQVByteList RecvBuf_;
    TQVCommCounters Counters_;
    bool Active_ = false;
    QString PortName_ = QStringLiteral("/dev/ttyS0");
    TQVCommSettings Settings_;
    int32_t MaxTXBufSize_ = 0;
    int32_t MaxRXBufSize_ = 0;
    bool AutoRead_ = true;
    bool HungUp_ = false;
    std::unique_ptr<TQVComRecvThread> RecvThread_;
    std::unique_ptr<TQVComSendThread> SendThread_;
};
