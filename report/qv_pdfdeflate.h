#pragma once
// Deflate in zlib format at the highest level. Large buffers are cut into
// pieces that several threads compress at once, each primed with the 32 KiB
// before it, and joined into one zlib stream (as pigz does).
#include "report/qv_pdftypes.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace qv {

// Worker threads that deflate submitted buffers in the background, so that
// a document compresses its images while the next pages are built.
class TPdfDeflatePool {
public:
    TPdfDeflatePool() = default;
    // Waits for pieces being compressed, drops the rest.
    ~TPdfDeflatePool();
    TPdfDeflatePool(const TPdfDeflatePool &) = delete;
    TPdfDeflatePool &operator=(const TPdfDeflatePool &) = delete;

    // Starts on a buffer, which must stay unchanged until it is taken.
    void Submit(const TPdfOutput *in);
    // The deflated buffer (submitted now when it was not); the calling
    // thread helps until it is done. Failures of zlib come out here.
    TPdfOutput Take(const TPdfOutput *in);

private:
    struct Piece {
        size_t begin, end;     // byte range of the buffer
        TPdfOutput deflated;   // raw deflate data, ending on a byte boundary
        unsigned long adler = 0;
    };
    struct Job {
        const TPdfOutput *in;
        std::vector<Piece> pieces;
        size_t remaining;
        std::exception_ptr error;
    };
    using Task = std::pair<Job *, size_t>;
    void StartWorkers();
    void WorkerLoop();
    void Run(const Task &task);
    static TPdfOutput Join(Job &job);

    std::mutex FLock;
    std::condition_variable FWork, FDone;
    std::deque<Task> FQueue;
    std::map<const TPdfOutput *, std::unique_ptr<Job>> FJobs;
    std::vector<std::thread> FThreads;
    bool FStopping = false;
};

TPdfOutput PdfDeflate(const TPdfOutput &in);
// outputs[i] becomes the deflated inputs[i].
void PdfDeflateAll(const std::vector<const TPdfOutput *> &inputs, std::vector<TPdfOutput> &outputs);

} // namespace qv
