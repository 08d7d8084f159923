// The logger reply framer: the first bytes choose the request, the reply
// length and the stale bytes announced, the rest is the line. Fed whole or
// cut into chunks it gives the same answer; it keeps a bounded buffer.
#include <algorithm>
#include <vector>

#include "fuzz_common.h"
#include "link/hv_vamir_havrel_framer.h"

namespace {

using TFeed = TVHVReplyFramer::TFeed;

void StartFramer(TVHVReplyFramer &f, const uint8_t *head)
{
    const bool echo = head[0] & 1;
    const TVHVRequest request = BuildRequest(echo ? kVHVWrite : kVHVRead, head[1] & 0x0F, head[2], 0, 0);
    const size_t n = 3 + head[3] % 64;
    const size_t stale = head[4] * 16u;
    if (echo)
        f.StartEcho(request, stale);
    else
        f.StartRead(request, n, stale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    const uint8_t *head = data;
    const uint8_t cut = data[5];
    data += 6;
    size -= 6;
    TVHVReplyFramer whole, chunked;
    StartFramer(whole, head);
    StartFramer(chunked, head);
    TFeed a = whole.Feed(data, size);
    TFeed b = size == 0 ? chunked.Feed(data, 0) : TFeed::NeedMore;
    for (size_t at = 0, step = 1 + cut % 13; at < size && b == TFeed::NeedMore; at += step) {
        b = chunked.Feed(data + at, std::min(step, size - at));
        // Bytes that can no longer start the frame are dropped a batch at a
        // time; the chunk that completes the frame is kept whole.
        if (chunked.Held().size() > 2 * chunked.ReplyLength() + 4096 + step)
            fuzz::Fail("the framer holds more than its bound");
    }
    if (a != b)
        fuzz::Fail("chunks and the whole stream give different answers");
    if (a == TFeed::Found && (whole.Data() != chunked.Data() || whole.Frame() != chunked.Frame()))
        fuzz::Fail("chunks and the whole stream find different replies");
    if (a == TFeed::Found && whole.Frame().size() != whole.ReplyLength())
        fuzz::Fail("the frame found is not one reply long");
    return 0;
}
