#pragma once
// A simulated temperature logger on a pseudo-terminal. It answers the
// logger's requests from its own state and can be told to misbehave.
// Runs as a thread inside a test or as the hvsim program.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace hvsim {

struct Recording {
    // Start date and time as the logger sends them (year - 2000, ...),
    // kept raw so a test can store an impossible one.
    std::array<uint8_t, 3> date{26, 3, 14};
    std::array<uint8_t, 3> time{9, 30, 0};
    int samples = 0;                 // per channel
    std::vector<int> tenths;         // channel by channel, samples each
};

struct State {
    std::array<char, 2> model{'H', 'V'};
    int channels = 6;
    std::array<uint8_t, 3> date{26, 5, 14};   // year - 2000, month, day
    std::array<uint8_t, 3> time{10, 20, 30};
    int periodUnits = 20;                      // 0.05 s each
    int startMode = 0, startDelay = 10, startTemp = 50;
    int internalTenths = 253;
    int battery = 87;
    std::vector<int> liveTenths;               // one per channel
    // Live values that move: each live read moves channel c (0-based) on by
    // (c + 1) times liveRampTenths, for liveRampReads reads (0: no end), then
    // the ramps start again from liveTenths.
    int liveRampTenths = 0;
    int liveRampReads = 0;
    int liveReads = 0;                         // live reads asked so far
    std::array<Recording, 4> records;
};

struct Faults {
    int replyDelayMs = 0;            // before each reply starts
    bool noReply = false;            // stay silent
    std::vector<uint8_t> garbage;    // sent ahead of each reply
    size_t chunkSize = 0;            // split replies into chunks of this size...
    int chunkPauseMs = 0;            // ...with this pause after each chunk
    bool wrongEndByte = false;       // last byte of each reply replaced
    bool batterySwapped = false;     // battery frame as 0xAA ... 0x55
    bool endlessStream = false;      // after a request, bytes without end
    int streamPauseMs = 0;           // pause between stream chunks
    bool streamRandom = false;       // the stream's bytes are random, not one value
    int paceBaud = 0;                // 0: as fast as the pty goes; else 10 bits per byte
    int onlySub = -1;                // the faults above hit only this sub-command (-1: all)
    int silentAfter = -1;            // answers only this many requests since Start (-1: all)
};

// Sample values of a recording: a smooth profile per channel, some below 0.
Recording MakeRecording(int channels, int samples, int seed);
// Sign and magnitude in tenths of a degree, high byte first.
std::array<uint8_t, 2> EncodeTenths(int tenths);

class Simulator {
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Opens the pseudo-terminal and starts answering; false when no pty.
    bool Start();
    void Stop();
    std::string Path() const { return Path_; }

    // Changes state or faults under the simulator's lock.
    void Configure(const std::function<void(State &, Faults &)> &change);
    State Snapshot() const;
    std::vector<uint8_t> Received() const;
    std::vector<std::array<uint8_t, 7>> Requests() const;
    void ClearTraffic();
    // Milliseconds since the last request (or since the start).
    int64_t IdleMs() const;
    // Requests received since Start (ClearTraffic leaves it).
    int64_t RequestCount() const { return RequestCount_; }
    // The live value of a channel, in tenths of a degree, at the given read.
    static int LiveTenthsAt(const State &s, int channel, int read);

private:
    void Run();
    void TakeInput();
    void Answer(const std::array<uint8_t, 7> &request);
    std::vector<uint8_t> Reply(const std::array<uint8_t, 7> &request, bool &known);
    void Emit(const std::vector<uint8_t> &bytes, const Faults &faults);
    bool WriteAll(const uint8_t *data, size_t count);
    void StreamChunk(const Faults &faults);

    int Master_ = -1;
    int Slave_ = -1;
    std::string Path_;
    mutable std::mutex Lock_;
    State State_;
    Faults Faults_;
    std::vector<uint8_t> Received_;
    std::vector<std::array<uint8_t, 7>> Requests_;
    std::vector<uint8_t> Input_;
    bool Streaming_ = false;
    std::mt19937 StreamRng_{20260514};
    std::atomic<bool> Stop_{false};
    std::atomic<int64_t> LastRequest_{0};
    std::atomic<int64_t> RequestCount_{0};
    std::thread Thread_;
};

} // namespace hvsim
