#include "link/hv_vamir_havrel_framer.h"

#include <algorithm>

namespace {

// Room for noise ahead of the reply beyond the stale bytes announced.
constexpr size_t kSlack = 4096;

} // namespace

TVHVRequest BuildRequest(uint8_t Cmd, uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3)
{
    return {kVHVRequestHead, Cmd, Sub, P1, P2, P3, kVHVRequestTail};
}

void TVHVReplyFramer::Start(const TVHVRequest &request, size_t n, size_t length, bool echo, size_t stale)
{
    Request_ = request;
    Echo_ = echo;
    N_ = n;
    Length_ = length;
    Limit_ = stale + length + kSlack;
    Scan_ = 0;
    TotalFed_ = 0;
    HasFrame_ = false;
    Buffer_.clear();
    Data_.assign(n, 0);
}

void TVHVReplyFramer::StartRead(const TVHVRequest &request, size_t n, size_t stale)
{
    Start(request, n, ReadReplyLength(n), false, stale);
}

void TVHVReplyFramer::StartEcho(const TVHVRequest &request, size_t stale)
{
    Start(request, 0, 7, true, stale);
}

bool TVHVReplyFramer::MatchAt(size_t p) const
{
    const uint8_t *b = Buffer_.data() + p;
    if (Echo_) {
        return b[0] == kVHVReplyHead && std::equal(Request_.begin() + 1, Request_.begin() + 6, b + 1) &&
               b[6] == kVHVReplyTail;
    }
    if (b[1] != Request_[1] || b[2] != Request_[2])
        return false;
    uint8_t head = b[0], tail = b[Length_ - 1];
    if (head == kVHVReplyHead && tail == kVHVReplyTail)
        return true;
    return Request_[2] == kVHVSubBattery && head == kVHVReplyTail && tail == kVHVReplyHead;
}

TVHVReplyFramer::TFeed TVHVReplyFramer::Feed(const uint8_t *bytes, size_t count)
{
    if (HasFrame_)
        return TFeed::Found;
    // Past the limit nothing can be the reply any more; a frame that ends
    // within it is still found.
    const size_t room = TotalFed_ < Limit_ ? Limit_ - TotalFed_ : 0;
    const size_t take = std::min(count, room);
    TotalFed_ += count;
    Buffer_.insert(Buffer_.end(), bytes, bytes + take);
    // Each start position is tested once, as soon as its last byte is here.
    while (Scan_ + Length_ <= Buffer_.size()) {
        if (MatchAt(Scan_)) {
            HasFrame_ = true;
            Found_ = Scan_;
            std::copy_n(Buffer_.begin() + static_cast<ptrdiff_t>(Scan_ + 3), N_, Data_.begin());
            return TFeed::Found;
        }
        ++Scan_;
    }
    // Tested positions cannot start the frame: drop them, a batch at a time.
    if (Scan_ > Length_ + kSlack) {
        Buffer_.erase(Buffer_.begin(), Buffer_.begin() + static_cast<ptrdiff_t>(Scan_));
        Scan_ = 0;
    }
    return TotalFed_ >= Limit_ ? TFeed::Overflow : TFeed::NeedMore;
}

std::vector<uint8_t> TVHVReplyFramer::Frame() const
{
    if (!HasFrame_)
        return {};
    auto at = Buffer_.begin() + static_cast<ptrdiff_t>(Found_);
    if (Echo_)
        return std::vector<uint8_t>(at, at + 7);
    std::vector<uint8_t> frame(at, at + 3);
    frame.insert(frame.end(), Data_.begin(), Data_.end());
    frame.push_back(at[static_cast<ptrdiff_t>(Length_ - 1)]);
    return frame;
}
