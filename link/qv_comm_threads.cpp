/*
 * Runs the two worker threads of a serial port and the helpers they share. The send thread waits
 * on a condition variable for queued bytes. It splits them into packets, waits for the driver's
 * output queue to drain before each one, and writes each packet without blocking so that
 * termination is noticed. The receive thread loops over ReadWaiting and hands each non-empty batch
 * to its data callback. Between empty polls it waits for input or sleeps. Both threads report
 * errors through a callback and stop once Terminate sets their flag and WaitFor joins them.
 */
#include "link/qv_comm_threads.h"

#include <cerrno>
#include <chrono>

#include "platform/qv_serialdev.h"

namespace {

constexpr int kReadChunk = 64;
constexpr int kLookAgainMs = 50;

} // namespace

std::vector<int> SplitPackets(int count, uint32_t packetSize)
{
    std::vector<int> packets;
    if (count <= 0)
        return packets;
    // Zero, or a size that covers count, gives one packet. Otherwise count 10 with size 4 gives 4,
    // 4, 2.
    if (packetSize == 0 || packetSize >= static_cast<uint32_t>(count)) {
        packets.push_back(count);
        return packets;
    }
    for (int left = count; left > 0; left -= static_cast<int>(packetSize))
        packets.push_back(std::min(left, static_cast<int>(packetSize)));
    return packets;
}

std::string ReadWaiting(int fd, int *error, bool *hungUp)
{
    *error = 0;
    *hungUp = false;
    std::string data;
    int avail = qv::SerialBytesWaiting(fd);
    bool hup = false;
    // If the query fails, errno is returned, and EIO also sets the hang-up flag.
    if (avail < 0) {
        *error = errno;
        *hungUp = errno == EIO;   // a hung-up terminal refuses every request
        return data;
    }
    // Nothing waiting: a hung-up line looks the same until a read says so.
    if (avail == 0 && !(qv::SerialWaitReadable(fd, 0, &hup) && hup))
        return data;
    // With nothing reported waiting but the line hung up, one byte is requested so that a read
    // surfaces the hang-up. For example, 150 waiting bytes are read as 64, 64 and 22.
    int want = avail > 0 ? avail : 1;
    uint8_t chunk[kReadChunk];
    while (static_cast<int>(data.size()) < want) {
        size_t n = static_cast<size_t>(std::min(kReadChunk, want - static_cast<int>(data.size())));
        size_t done = 0;
        int err = 0;
        qv::TSerialIo r = qv::SerialRead(fd, chunk, n, &done, &err);
        // On failure the bytes gathered in this pass are discarded. A failure without an errno
        // value is reported as EIO.
        if (r == qv::TSerialIo::HungUp || r == qv::TSerialIo::Failed) {
            *error = err != 0 ? err : EIO;
            *hungUp = r == qv::TSerialIo::HungUp;
            data.clear();
            return data;
        }
        if (r == qv::TSerialIo::WouldBlock || done == 0)
            break;   // nothing more now: never spin on an empty read
        data.append(reinterpret_cast<const char *>(chunk), done);
    }
    return data;
}

// ---- send thread ----

TQVComSendThread::TQVComSendThread(int fd, uint32_t packetSize, TQVCommCounters *counters,
                                   ErrorFn onError)
    : Fd_(fd), PacketSize_(packetSize), Counters_(counters), OnError_(std::move(onError))
{
    // The thread starts in the constructor, so every member it uses must already be initialised.
    Thread_ = std::thread([this] { Execute(); });
}

TQVComSendThread::~TQVComSendThread()
{
    Terminate();
    WaitFor();
}

// Returns how many bytes the queue accepted, then wakes Execute.
int TQVComSendThread::Queue(const uint8_t *data, int count)
{
    int queued;
    {
        std::lock_guard<std::mutex> guard(Lock_);
        queued = Queue_.AddBytes(data, count);
    }
    Wake_.notify_one();
    return queued;
}

int TQVComSendThread::QueuedCount() const
{
    std::lock_guard<std::mutex> guard(Lock_);
    return Queue_.Count();
}

void TQVComSendThread::Terminate()
{
    {
        std::lock_guard<std::mutex> guard(Lock_);
        Terminated_ = true;
    }
    Wake_.notify_one();
}

void TQVComSendThread::WaitFor()
{
    if (Thread_.joinable())
        Thread_.join();
}

std::vector<uint8_t> TQVComSendThread::TakeHead(int n)
{
    std::lock_guard<std::mutex> guard(Lock_);
    n = std::min(n, Queue_.Count());
    // Removes from the front under the lock, so bytes queued meanwhile keep their order behind it.
    std::vector<uint8_t> head(Queue_.Bytes().begin(), Queue_.Bytes().begin() + n);
    Queue_.DeleteRange(0, n);
    return head;
}

bool TQVComSendThread::WaitOutputDrained()
{
    // Rechecks every 50 ms, and returns false once termination is requested so the packet loop
    // stops.
    while (!Terminated_ && qv::SerialOutputPending(Fd_) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(kLookAgainMs));
    return !Terminated_;
}

// Writes without blocking so that termination is seen within one look.
void TQVComSendThread::WritePacket(const std::vector<uint8_t> &packet)
{
    size_t sent = 0;
    while (sent < packet.size() && !Terminated_) {
        size_t done = 0;
        int err = 0;
        qv::TSerialIo r = qv::SerialWrite(Fd_, packet.data() + sent, packet.size() - sent, &done, &err);
        if (r == qv::TSerialIo::Ok) {
            sent += done;
        } else if (r == qv::TSerialIo::WouldBlock) {
            qv::SerialWaitWritable(Fd_, kLookAgainMs);
        } else {
            if (OnError_)
                OnError_(err != 0 ? err : EIO);
            return;
        }
    }
    // Sent is credited only for a packet written in full; a packet cut short by termination or an
    // error adds nothing.
    if (sent == packet.size())
        Counters_->Sent += sent;
}

void TQVComSendThread::Execute()
{
    while (!Terminated_) {
        int count;
        {
            std::unique_lock<std::mutex> lock(Lock_);
            // Wakes on a notify or after 50 ms at the latest, so the termination flag is seen even
            // without a notify.
            Wake_.wait_for(lock, std::chrono::milliseconds(kLookAgainMs),
                           [this] { return Terminated_ || Queue_.Count() > 0; });
            // Only the bytes present at this moment are split. Bytes queued later wait for the
            // next pass.
            count = Queue_.Count();
        }
        if (Terminated_ || count == 0)
            continue;
        for (int size : SplitPackets(count, PacketSize_)) {
            if (!WaitOutputDrained())
                break;
            WritePacket(TakeHead(size));
        }
    }
}

// ---- receive thread ----

TQVComRecvThread::TQVComRecvThread(int fd, int pollIntervalMs, DataFn onData, ErrorFn onError)
    : Fd_(fd), PollInterval_(pollIntervalMs), OnData_(std::move(onData)), OnError_(std::move(onError))
{
    Thread_ = std::thread([this] { Execute(); });
}

TQVComRecvThread::~TQVComRecvThread()
{
    Terminate();
    WaitFor();
}

void TQVComRecvThread::Terminate()
{
    // Sets the flag only; the loop notices it within one poll interval plus any read in progress.
    Terminated_ = true;
}

void TQVComRecvThread::WaitFor()
{
    if (Thread_.joinable())
        Thread_.join();
}

void TQVComRecvThread::Execute()
{
    while (!Terminated_) {
        int err = 0;
        bool hup = false;
        std::string data = ReadWaiting(Fd_, &err, &hup);
        if (err != 0 && OnError_)
            OnError_(err);
        if (!data.empty()) {
            // After data, the loop reads again at once without waiting.
            OnData_(data);
            continue;
        }
        // Between empty polls wait the interval; after a hang-up poll() would
        // return at once, so sleep instead of spinning.
        bool hungUp = false;
        // A timed-out wait sleeps 0 ms; after a hang-up it sleeps PollInterval_.
        if (hup || !qv::SerialWaitReadable(Fd_, PollInterval_, &hungUp) || hungUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(hup || hungUp ? PollInterval_ : 0));
    }
}
