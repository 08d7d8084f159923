/*
 * Runs the simulated logger: a worker thread polls the pty master, gathers bytes into 7-byte
 * request frames, builds each reply from State_ and sends it as the current Faults direct. Start
 * must succeed before the thread exists, and Stop sets Stop_, joins the thread and only then
 * closes both descriptors. State_, Faults_, Received_ and Requests_ are shared with the caller's
 * thread and touched only under Lock_, while Input_ and Streaming_ are used by the worker thread
 * alone. Answer copies Faults_ once per request, so a Configure call made during a slow reply
 * takes effect from the next request.
 */
#include "hvsim_core.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace hvsim {

namespace {

using Clock = std::chrono::steady_clock;

// Requests are framed by kReqHead and kReqTail, replies by kHead and kTail.
constexpr uint8_t kReqHead = 0x88, kReqTail = 0x99;
constexpr uint8_t kHead = 0x55, kTail = 0xAA;
// Received_ stops growing once it holds this many bytes (1 << 24).
constexpr size_t kMaxKept = 1 << 24;

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// A read reply carries at least three data bytes; shorter data is padded.
std::vector<uint8_t> ReadFrame(uint8_t sub, const std::vector<uint8_t> &data)
{
    // Frame is head, 'R', sub, data, tail; with three data bytes that is 7 bytes, and empty data
    // gets three zero bytes so it is 7 bytes too.
    std::vector<uint8_t> f{kHead, 'R', sub};
    f.insert(f.end(), data.begin(), data.end());
    f.resize(std::max<size_t>(f.size(), 6), 0);
    f.push_back(kTail);
    return f;
}

void AppendTenths(std::vector<uint8_t> &out, int tenths)
{
    auto b = EncodeTenths(tenths);
    out.push_back(b[0]);
    out.push_back(b[1]);
}

} // namespace

std::array<uint8_t, 2> EncodeTenths(int tenths)
{
    // Magnitude is clamped to 15 bits so the sign bit stays free: -53 gives {0x80, 0x35}, 40000
    // gives {0x7F, 0xFF} and -40000 gives {0xFF, 0xFF}.
    int mag = std::min(std::abs(tenths), 0x7FFF);
    uint8_t hi = static_cast<uint8_t>(mag >> 8);
    if (tenths < 0)
        hi |= 0x80;
    return {hi, static_cast<uint8_t>(mag & 0xFF)};
}

Recording MakeRecording(int channels, int samples, int seed)
{
    // Values are stored channel-major: sample i of channel c sits at c * samples + i.
    Recording r;
    r.samples = samples;
    r.tenths.reserve(static_cast<size_t>(channels) * static_cast<size_t>(samples));
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < samples; ++i) {
            // Dividing by max(samples, 1) avoids a division by zero; with no samples the loop body
            // never runs anyway.
            double t = static_cast<double>(i) / std::max(samples, 1);
            // Every 17th sample (i = 3, 20, ...) drops by 400; e.g. seed 1, channel 0, i = 0 gives
            // 263, and the cast to int truncates toward zero.
            double v = 250 + 2200 * std::sin(3.14159 * t) - 40 * c + 13 * seed - 400 * (i % 17 == 3);
            r.tenths.push_back(static_cast<int>(v));
        }
    }
    return r;
}

int Simulator::LiveTenthsAt(const State &s, int channel, int read)
{
    // A channel with no liveTenths entry starts from 0.
    int base = channel < static_cast<int>(s.liveTenths.size()) ? s.liveTenths[static_cast<size_t>(channel)] : 0;
    // With liveRampReads 600, read 601 is step 1, so channel 2 with liveRampTenths 5 reads base +
    // 3 * 5 * 1 = base + 15; with liveRampReads 0 the step never wraps.
    int step = s.liveRampReads > 0 ? read % s.liveRampReads : read;
    return base + (channel + 1) * s.liveRampTenths * step;
}

Simulator::Simulator()
{
    // Channel 1 starts at 200 + 15 - 305 = -90, a value below zero.
    for (int c = 0; c < State_.channels; ++c)
        State_.liveTenths.push_back(200 + 15 * c - (c == 1 ? 305 : 0));
    // records[1] keeps samples 0 and so reads as empty.
    State_.records[0] = MakeRecording(State_.channels, 10, 1);
    State_.records[2] = MakeRecording(State_.channels, 5, 2);
    State_.records[2].date = {25, 12, 31};
    State_.records[2].time = {23, 59, 58};
    State_.records[3] = MakeRecording(State_.channels, 3, 3);
    State_.records[3].date = {26, 1, 2};
    State_.records[3].time = {0, 0, 1};
}

Simulator::~Simulator()
{
    Stop();
}

bool Simulator::Start()
{
    // Non-blocking descriptors let the worker poll and retry instead of blocking in read or write,
    // so it can see Stop_ between tries.
    Master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Master_ < 0 || ::grantpt(Master_) != 0 || ::unlockpt(Master_) != 0) {
        // Stop closes whatever was opened so far; no thread is joinable yet.
        Stop();
        return false;
    }
    char name[128];
    if (::ptsname_r(Master_, name, sizeof name) != 0) {
        Stop();
        return false;
    }
    Path_ = name;
    // Holding the slave keeps the master readable between connections and
    // raw mode keeps the line discipline from echoing our replies back.
    Slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Slave_ < 0) {
        Stop();
        return false;
    }
    termios t{};
    ::tcgetattr(Slave_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(Slave_, TCSANOW, &t);
    // Set before the thread starts so IdleMs counts from Start until the first request.
    LastRequest_ = NowMs();
    RequestCount_ = 0;
    Stop_ = false;
    Thread_ = std::thread([this] { Run(); });
    return true;
}

void Simulator::Stop()
{
    // The thread is joined before the descriptors close, so it never reads or writes a closed
    // descriptor; a second call finds nothing to join and both descriptors at -1.
    Stop_ = true;
    if (Thread_.joinable())
        Thread_.join();
    if (Slave_ >= 0)
        ::close(Slave_);
    if (Master_ >= 0)
        ::close(Master_);
    Slave_ = Master_ = -1;
}

void Simulator::Configure(const std::function<void(State &, Faults &)> &change)
{
    // change runs under Lock_, so it must not call Snapshot, Received, Requests, ClearTraffic or
    // Configure, which lock the same non-recursive mutex.
    std::lock_guard<std::mutex> guard(Lock_);
    change(State_, Faults_);
}

State Simulator::Snapshot() const
{
    std::lock_guard<std::mutex> guard(Lock_);
    return State_;
}

std::vector<uint8_t> Simulator::Received() const
{
    std::lock_guard<std::mutex> guard(Lock_);
    return Received_;
}

std::vector<std::array<uint8_t, 7>> Simulator::Requests() const
{
    std::lock_guard<std::mutex> guard(Lock_);
    return Requests_;
}

void Simulator::ClearTraffic()
{
    std::lock_guard<std::mutex> guard(Lock_);
    Received_.clear();
    Requests_.clear();
}

int64_t Simulator::IdleMs() const
{
    return NowMs() - LastRequest_;
}

void Simulator::Run()
{
    while (!Stop_) {
        Faults faults;
        {
            std::lock_guard<std::mutex> guard(Lock_);
            // Faults are copied once per pass so the lock is not held across poll, reads or
            // writes.
            faults = Faults_;
            // Turning endlessStream off ends a running stream on the next pass.
            if (!faults.endlessStream)
                Streaming_ = false;
        }
        pollfd p{Master_, POLLIN, 0};
        // While streaming, poll doubles as the pause between stream chunks (0 means none);
        // otherwise the 20 ms timeout bounds how long Stop_ goes unchecked.
        int wait = Streaming_ ? faults.streamPauseMs : 20;
        if (::poll(&p, 1, wait) > 0 && (p.revents & POLLIN))
            TakeInput();
        if (Streaming_)
            StreamChunk(faults);
    }
}

void Simulator::TakeInput()
{
    uint8_t buf[512];
    ssize_t n = ::read(Master_, buf, sizeof buf);
    if (n <= 0)
        return;
    std::vector<std::array<uint8_t, 7>> frames;
    {
        std::lock_guard<std::mutex> guard(Lock_);
        // The size check comes before the insert, so Received_ may pass kMaxKept by up to one
        // read.
        if (Received_.size() < kMaxKept)
            Received_.insert(Received_.end(), buf, buf + n);
    }
    // Input_ keeps a partial frame across reads; fewer than 7 bytes stay there until more arrive.
    Input_.insert(Input_.end(), buf, buf + n);
    // Frames are 0x88 ... 0x99; anything else is skipped a byte at a time.
    while (Input_.size() >= 7) {
        if (Input_[0] == kReqHead && Input_[6] == kReqTail) {
            std::array<uint8_t, 7> f;
            std::copy_n(Input_.begin(), 7, f.begin());
            Input_.erase(Input_.begin(), Input_.begin() + 7);
            frames.push_back(f);
        } else {
            // E.g. one stray byte ahead of a request is dropped, then the next 7 bytes match head
            // and tail and form a frame.
            Input_.erase(Input_.begin());
        }
    }
    // Frames are answered after the lock is released, since Answer takes the lock itself and may
    // sleep.
    for (const auto &f : frames)
        Answer(f);
}

void Simulator::Answer(const std::array<uint8_t, 7> &request)
{
    auto arrived = Clock::now();
    LastRequest_ = NowMs();
    // The request is counted and logged, and its state change applied, before any fault decides
    // whether to answer, so silent requests still show in Requests() and RequestCount().
    const int64_t number = ++RequestCount_;
    Faults faults;
    std::vector<uint8_t> reply;
    bool known = false;
    {
        std::lock_guard<std::mutex> guard(Lock_);
        Requests_.push_back(request);
        faults = Faults_;
        reply = Reply(request, known);
    }
    // With silentAfter 2, requests 1 and 2 are answered and every later one is not.
    if (faults.silentAfter >= 0 && number > faults.silentAfter)
        return;
    // For other sub-commands only pacing and the battery flag survive; every other fault is back
    // at its default.
    if (faults.onlySub >= 0 && faults.onlySub != request[2]) {
        Faults plain;
        plain.paceBaud = faults.paceBaud;
        plain.batterySwapped = faults.batterySwapped;
        faults = plain;
    }
    if (faults.noReply || !known)
        return;
    if (faults.paceBaud > 0) {
        // The request itself took its time on the line.
        std::this_thread::sleep_until(arrived + std::chrono::microseconds(7LL * 10 * 1000000 / faults.paceBaud));
    }
    if (faults.replyDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(faults.replyDelayMs));
    if (faults.endlessStream) {
        // The reply is dropped and Run starts sending stream chunks instead.
        Streaming_ = true;
        return;
    }
    if (faults.wrongEndByte && !reply.empty())
        reply.back() = 0x00;
    std::vector<uint8_t> bytes = faults.garbage;
    bytes.insert(bytes.end(), reply.begin(), reply.end());
    Emit(bytes, faults);
}

// The logger's side of the protocol. Called with the lock held.
std::vector<uint8_t> Simulator::Reply(const std::array<uint8_t, 7> &r, bool &known)
{
    const uint8_t cmd = r[1], sub = r[2], p1 = r[3], p2 = r[4], p3 = r[5];
    State &s = State_;
    known = true;
    if (cmd == 'X') {
        switch (sub) {
        // Setting the period also empties all four recordings.
        case 0x01: s.periodUnits = p2 * 256 + p3; for (auto &rec : s.records) rec = Recording{}; break;
        case 0x04: for (auto &rec : s.records) rec = Recording{}; break;
        case 0x05: s.date = {p1, p2, p3}; break;
        case 0x06: s.time = {p1, p2, p3}; break;
        case 0x09: s.startMode = p3; break;
        case 0x0A: s.startDelay = p3; break;
        case 0x0B: s.startTemp = p3; break;
        default: known = false; return {};
        }
        // A write is acknowledged by echoing command, sub and all three parameters between kHead
        // and kTail.
        return {kHead, r[1], r[2], r[3], r[4], r[5], kTail};
    }
    if (cmd != 'R') {
        known = false;
        return {};
    }
    const Recording empty;
    // p1 picks a recording 0 to 3; any other value reads as an empty one.
    const Recording &rec = p1 < 4 ? s.records[p1] : empty;
    std::vector<uint8_t> d;
    switch (sub) {
    case 0x00: d = {static_cast<uint8_t>(s.model[0]), static_cast<uint8_t>(s.model[1]),
                    static_cast<uint8_t>(s.channels)}; break;
    case 0x01: d = {0, static_cast<uint8_t>(s.periodUnits >> 8), static_cast<uint8_t>(s.periodUnits)}; break;
    case 0x02: d = {0, static_cast<uint8_t>(rec.samples >> 8), static_cast<uint8_t>(rec.samples)}; break;
    case 0x03:
        d = {0};
        // Sends samples × State channels values, padding with 0 where tenths is short: 10 samples
        // on 6 channels is 60 values, 121 data bytes and a 125-byte frame.
        for (size_t i = 0; i < static_cast<size_t>(rec.samples) * static_cast<size_t>(s.channels); ++i)
            AppendTenths(d, i < rec.tenths.size() ? rec.tenths[i] : 0);
        break;
    case 0x05: d = {s.date[0], s.date[1], s.date[2]}; break;
    case 0x06: d = {s.time[0], s.time[1], s.time[2]}; break;
    case 0x07:
        d = {0};
        for (int c = 0; c < s.channels; ++c)
            AppendTenths(d, LiveTenthsAt(s, c, s.liveReads));
        ++s.liveReads;
        break;
    case 0x08: d = {0}; AppendTenths(d, s.internalTenths); break;
    case 0x09: d = {0, 0, static_cast<uint8_t>(s.startMode)}; break;
    case 0x0A: d = {0, 0, static_cast<uint8_t>(s.startDelay)}; break;
    case 0x0B: d = {0, 0, static_cast<uint8_t>(s.startTemp)}; break;
    case 0x0C: d = {rec.date[0], rec.date[1], rec.date[2]}; break;
    case 0x0D: d = {rec.time[0], rec.time[1], rec.time[2]}; break;
    case 0x0E: d = {0, 0, static_cast<uint8_t>(s.battery)}; break;
    default: known = false; return {};
    }
    std::vector<uint8_t> f = ReadFrame(sub, d);
    if (sub == 0x0E && Faults_.batterySwapped)
        std::swap(f.front(), f.back());
    return f;
}

// Writes the reply, in chunks with pauses and at the line rate when asked.
void Simulator::Emit(const std::vector<uint8_t> &bytes, const Faults &faults)
{
    const size_t pacedChunk = 8;
    // Chunks default to chunkSize, else 8 bytes when paced, else the whole reply in one write.
    size_t chunk = faults.chunkSize > 0 ? faults.chunkSize : (faults.paceBaud > 0 ? pacedChunk : bytes.size());
    auto start = Clock::now();
    for (size_t at = 0; at < bytes.size() && !Stop_; at += chunk) {
        size_t n = std::min(chunk, bytes.size() - at);
        if (faults.paceBaud > 0) {
            // Each chunk is due when all bytes up to its end would have left the line: at 9600
            // baud the first 8-byte chunk is due 8 * 10 * 1000000 / 9600 = 8333 µs after start.
            auto due = std::chrono::microseconds(static_cast<int64_t>((at + n) * 10 * 1000000ULL / faults.paceBaud));
            std::this_thread::sleep_until(start + due);
        }
        if (!WriteAll(bytes.data() + at, n))
            return;
        // No pause follows the last chunk.
        if (faults.chunkPauseMs > 0 && at + n < bytes.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(faults.chunkPauseMs));
    }
}

bool Simulator::WriteAll(const uint8_t *data, size_t count)
{
    // Partial writes advance the pointer; a full pty or EINTR waits up to 20 ms for room and
    // retries, and Stop_ ends the loop with false.
    while (count > 0 && !Stop_) {
        ssize_t n = ::write(Master_, data, count);
        if (n > 0) {
            data += n;
            count -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd p{Master_, POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
    return count == 0;
}

// Bytes that never form a reply, as fast as the line takes them.
void Simulator::StreamChunk(const Faults &faults)
{
    std::vector<uint8_t> junk(64, 0x33);
    // Random bytes come from StreamRng_, which only this thread uses.
    if (faults.streamRandom) {
        for (uint8_t &b : junk)
            b = static_cast<uint8_t>(StreamRng_());
    }
    if (faults.paceBaud > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(64LL * 10 * 1000000 / faults.paceBaud));
    // Bytes the pty does not take are dropped; a full pty only waits up to 20 ms.
    ssize_t n = ::write(Master_, junk.data(), junk.size());
    if (n < 0 && errno == EAGAIN) {
        pollfd p{Master_, POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
}

} // namespace hvsim
