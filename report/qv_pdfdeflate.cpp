/*
 * Compresses buffers into zlib-format data at the highest level. A buffer is cut into pieces of
 * kPiece bytes, each deflated raw and primed with up to 32 KiB of the data before it. Every piece
 * but the last is flushed to a byte boundary, so Join can concatenate them between a zlib header
 * and the combined Adler-32. TPdfDeflatePool keys jobs by buffer address and queues one task per
 * piece; worker threads start on the first Submit, and Take lets the calling thread run queued
 * tasks until its job is done. Buffers that fit in one piece skip the pool and go through
 * compress2.
 */
#include "report/qv_pdfdeflate.h"

#include <zlib.h>

#include <algorithm>

namespace qv {
namespace {

// A piece ends with an empty stored block that inflate reads without giving
// output. Were the pieces a round size, every piece would end exactly where a
// reader's output buffer of a power-of-two size is full; a reader whose input
// also stops there inflates once more with nothing to do and reports an error
// (qpdf: "input stream is complete but output may still be valid"). A prime
// size never ends a piece on a buffer's boundary.
constexpr size_t kPiece = 512 * 1024 - 1;
// Deflate matches reach back at most 32 KiB, so priming with more data would gain nothing.
constexpr size_t kWindow = 32 * 1024;

// The zlib trailer stores the Adler-32 most significant byte first.
void AppendBigEndian(TPdfOutput &out, uLong value)
{
    for (int shift : {24, 16, 8, 0})
        out += char((value >> shift) & 0xFF);
}

} // namespace

// Queued tasks are dropped under the lock. A worker that is mid-Run finishes its piece, then sees
// FStopping and returns before join.
TPdfDeflatePool::~TPdfDeflatePool()
{
    {
        std::lock_guard<std::mutex> guard(FLock);
        FStopping = true;
        FQueue.clear();
    }
    FWork.notify_all();
    for (auto &t : FThreads)
        t.join();
}

void TPdfDeflatePool::StartWorkers()
{
    // The thread that takes a result works too.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
    // hardware_concurrency may report 0. The count is clamped to 1..8 minus one, so 4 cores give 3
    // workers, and 1 core gives none, leaving Take to do all the work.
    for (unsigned w = 0; w < workers; ++w)
        FThreads.emplace_back([this] { WorkerLoop(); });
}

void TPdfDeflatePool::Submit(const TPdfOutput *in)
{
    {
        std::lock_guard<std::mutex> guard(FLock);
        // A buffer already pending is ignored, so submitting early and again later costs nothing.
        if (FJobs.count(in))
            return;
        auto job = std::make_unique<Job>();
        job->in = in;
        size_t begin = 0;
        // do-while gives an empty buffer one empty piece, so Join still makes a valid stream. A
        // buffer of 1,048,576 bytes yields pieces of 524,287, 524,287 and 2.
        do {
            size_t end = std::min(in->size(), begin + kPiece);
            job->pieces.push_back({begin, end, {}, 0});
            begin = end;
        } while (begin < in->size());
        job->remaining = job->pieces.size();
        for (size_t i = 0; i < job->pieces.size(); ++i)
            FQueue.emplace_back(job.get(), i);
        FJobs.emplace(in, std::move(job));
        if (FThreads.empty())
            StartWorkers();
    }
    FWork.notify_all();
}

void TPdfDeflatePool::WorkerLoop()
{
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
        FWork.wait(lock, [this] { return FStopping || !FQueue.empty(); });
        if (FStopping)
            return;
        Task task = FQueue.front();
        FQueue.pop_front();
        // The lock is released while compressing so that other threads can take tasks.
        lock.unlock();
        Run(task);
        lock.lock();
    }
}

void TPdfDeflatePool::Run(const Task &task)
{
    Job &job = *task.first;
    Piece &piece = job.pieces[task.second];
    const TPdfOutput &in = *job.in;
    std::exception_ptr error;
    z_stream z{};
    // Negative window bits make raw deflate with no per-piece header or checksum; Join supplies
    // them once.
    int rc = deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    try {
        if (rc != Z_OK)
            throw EPdfError(zError(rc));
        const auto *data = reinterpret_cast<const Bytef *>(in.data());
        if (piece.begin > 0) {
            size_t from = piece.begin > kWindow ? piece.begin - kWindow : 0;
            deflateSetDictionary(&z, data + from, uInt(piece.begin - from));
        }
        // Only the last piece is finished, which sets the final-block bit. Z_SYNC_FLUSH ends the
        // others on a byte boundary so they can be joined.
        const bool last = piece.end == in.size();
        // The output is sized so that one deflate call must take all input. Leftover input, or a
        // status other than the expected one, fails the piece.
        piece.deflated.resize(deflateBound(&z, uLong(piece.end - piece.begin)) + 16);
        z.next_in = const_cast<Bytef *>(data + piece.begin);
        z.avail_in = uInt(piece.end - piece.begin);
        z.next_out = reinterpret_cast<Bytef *>(piece.deflated.data());
        z.avail_out = uInt(piece.deflated.size());
        rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        if (last ? rc != Z_STREAM_END : rc != Z_OK || z.avail_in != 0)
            throw EPdfError(zError(rc == Z_OK ? Z_BUF_ERROR : rc));
        piece.deflated.resize(z.total_out);
        piece.adler = adler32(adler32(0, nullptr, 0), data + piece.begin, uInt(piece.end - piece.begin));
    } catch (...) {
        error = std::current_exception();
    }
    deflateEnd(&z);
    {
        std::lock_guard<std::mutex> guard(FLock);
        // Only the first error is kept. remaining drops even on failure, so Take never waits
        // forever.
        if (error && !job.error)
            job.error = error;
        --job.remaining;
    }
    FDone.notify_all();
}

TPdfOutput TPdfDeflatePool::Join(Job &job)
{
    TPdfOutput out = "\x78\xDA";   // deflate, 32 KiB window, highest level
    uLong adler = adler32(0, nullptr, 0);
    for (Piece &p : job.pieces) {
        out += p.deflated;
        // adler32_combine needs the byte length of the part being appended.
        adler = adler32_combine(adler, p.adler, z_off_t(p.end - p.begin));
    }
    AppendBigEndian(out, adler);
    return out;
}

TPdfOutput TPdfDeflatePool::Take(const TPdfOutput *in)
{
    // Submit comes first, so Take also works on a buffer that was never submitted.
    Submit(in);
    std::unique_lock<std::mutex> lock(FLock);
    Job *job = FJobs.at(in).get();
    while (job->remaining > 0) {
        // The helping thread runs whatever task is first in the queue, even one of another job,
        // and sleeps on FDone only when the queue is empty.
        if (!FQueue.empty()) {
            Task task = FQueue.front();
            FQueue.pop_front();
            lock.unlock();
            Run(task);
            lock.lock();
        } else {
            FDone.wait(lock);
        }
    }
    // The job is removed so the same buffer can be submitted again later.
    std::unique_ptr<Job> done = std::move(FJobs.at(in));
    FJobs.erase(in);
    lock.unlock();
    if (done->error)
        std::rethrow_exception(done->error);
    return Join(*done);
}

void PdfDeflateAll(const std::vector<const TPdfOutput *> &inputs, std::vector<TPdfOutput> &outputs)
{
    TPdfDeflatePool pool;
    // Every buffer is queued before the first wait, so all pieces can run together. Outputs keep
    // the input order.
    for (const TPdfOutput *in : inputs)
        pool.Submit(in);
    outputs.clear();
    for (const TPdfOutput *in : inputs)
        outputs.push_back(pool.Take(in));
}

TPdfOutput PdfDeflate(const TPdfOutput &in)
{
    if (in.size() <= kPiece) {
        // One piece: no threads needed.
        uLongf size = compressBound(uLong(in.size()));
        TPdfOutput out(size, '\0');
        int rc = compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                           reinterpret_cast<const Bytef *>(in.data()), uLong(in.size()), Z_BEST_COMPRESSION);
        if (rc != Z_OK)
            throw EPdfError(zError(rc));
        out.resize(size);
        return out;
    }
    std::vector<TPdfOutput> out;
    PdfDeflateAll({&in}, out);
    return std::move(out[0]);
}

} // namespace qv
