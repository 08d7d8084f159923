#include "report/qv_pdfdeflate.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace qv {
namespace {

constexpr size_t kPiece = 512 * 1024;
constexpr size_t kWindow = 32 * 1024;

struct Piece {
    size_t input;          // which buffer
    size_t begin, end;     // byte range of that buffer
    TPdfOutput deflated;   // raw deflate data, ending on a byte boundary
};

void DeflatePiece(const TPdfOutput &in, Piece &piece)
{
    z_stream z{};
    int rc = deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK)
        throw EPdfError(zError(rc));
    const auto *data = reinterpret_cast<const Bytef *>(in.data());
    if (piece.begin > 0) {
        size_t from = piece.begin > kWindow ? piece.begin - kWindow : 0;
        deflateSetDictionary(&z, data + from, uInt(piece.begin - from));
    }
    const bool last = piece.end == in.size();
    piece.deflated.resize(deflateBound(&z, uLong(piece.end - piece.begin)) + 16);
    z.next_in = const_cast<Bytef *>(data + piece.begin);
    z.avail_in = uInt(piece.end - piece.begin);
    z.next_out = reinterpret_cast<Bytef *>(piece.deflated.data());
    z.avail_out = uInt(piece.deflated.size());
    rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
    piece.deflated.resize(z.total_out);
    deflateEnd(&z);
    if (!ok)
        throw EPdfError(zError(rc == Z_OK ? Z_BUF_ERROR : rc));
}

std::vector<Piece> CutIntoPieces(const std::vector<const TPdfOutput *> &inputs)
{
    std::vector<Piece> pieces;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const size_t size = inputs[i]->size();
        size_t begin = 0;
        do {
            size_t end = std::min(size, begin + kPiece);
            pieces.push_back({i, begin, end, {}});
            begin = end;
        } while (begin < size);
    }
    return pieces;
}

void RunPieces(const std::vector<const TPdfOutput *> &inputs, std::vector<Piece> &pieces)
{
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    workers = std::min<unsigned>(workers, unsigned(pieces.size()));
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> errors(workers);
    auto work = [&](unsigned w) {
        try {
            for (size_t i = next++; i < pieces.size(); i = next++)
                DeflatePiece(*inputs[pieces[i].input], pieces[i]);
        } catch (...) {
            errors[w] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w)
        threads.emplace_back(work, w);
    work(0);
    for (auto &t : threads)
        t.join();
    for (auto &e : errors)
        if (e)
            std::rethrow_exception(e);
}

void AppendBigEndian(TPdfOutput &out, uLong value)
{
    for (int shift : {24, 16, 8, 0})
        out += char((value >> shift) & 0xFF);
}

} // namespace

void PdfDeflateAll(const std::vector<const TPdfOutput *> &inputs, std::vector<TPdfOutput> &outputs)
{
    std::vector<Piece> pieces = CutIntoPieces(inputs);
    RunPieces(inputs, pieces);
    outputs.assign(inputs.size(), TPdfOutput());
    for (size_t i = 0; i < inputs.size(); ++i)
        outputs[i] = "\x78\xDA";   // deflate, 32 KiB window, highest level
    for (Piece &p : pieces)
        outputs[p.input] += p.deflated;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const TPdfOutput &in = *inputs[i];
        AppendBigEndian(outputs[i], adler32(adler32(0, nullptr, 0),
                                            reinterpret_cast<const Bytef *>(in.data()), uInt(in.size())));
    }
}

TPdfOutput PdfDeflate(const TPdfOutput &in)
{
    std::vector<TPdfOutput> out;
    PdfDeflateAll({&in}, out);
    return std::move(out[0]);
}

} // namespace qv
