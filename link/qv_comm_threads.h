#pragma once
// The worker threads of TQVSerialCom.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/qv_comm.h"

// Lengths of the packets that count queued bytes make with a packet size
// (0 = everything in one packet).
std::vector<int> SplitPackets(int count, uint32_t packetSize);

// Reads what is waiting, in chunks of at most 64 bytes. Stops at the first
// read that yields nothing; a hang-up or error is returned in *error (and the
// bytes of this pass are dropped).
std::string ReadWaiting(int fd, int *error, bool *hungUp);

class TQVComSendThread {
public:
    using ErrorFn = std::function<void(int32_t)>;
    TQVComSendThread(int fd, uint32_t packetSize, TQVCommCounters *counters, ErrorFn onError);
    ~TQVComSendThread();

    int Queue(const uint8_t *data, int count);
    int QueuedCount() const;
    void Terminate();
    void WaitFor();

private:
    void Execute();
    bool WaitOutputDrained();
    void WritePacket(const std::vector<uint8_t> &packet);
    std::vector<uint8_t> TakeHead(int n);

    int Fd_;
    uint32_t PacketSize_;
    TQVCommCounters *Counters_;
    ErrorFn OnError_;
    mutable std::mutex Lock_;
    std::condition_variable Wake_;
    TQVByteList Queue_;
    std::atomic<bool> Terminated_{false};
    std::thread Thread_;
};

class TQVComRecvThread {
public:
    using DataFn = std::function<void(const std::string &)>;
    using ErrorFn = std::function<void(int32_t)>;
    TQVComRecvThread(int fd, int pollIntervalMs, DataFn onData, ErrorFn onError);
    ~TQVComRecvThread();
    void Terminate();
    void WaitFor();

private:
    void Execute();

    int Fd_;
    int PollInterval_;
    DataFn OnData_;
    ErrorFn OnError_;
    std::atomic<bool> Terminated_{false};
    std::thread Thread_;
};
