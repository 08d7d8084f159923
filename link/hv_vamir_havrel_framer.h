#pragma once
// Reply framing of the logger protocol over bytes that arrive in chunks:
// one byte at a time or all at once gives the same answer. The bytes ahead
// of the reply (the tail of an earlier reply, noise) are skipped and
// dropped, so the buffer stays bounded by the reply's length; the number of
// bytes without a frame is bounded too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using TVHVRequest = std::array<uint8_t, 7>;

constexpr uint8_t kVHVRequestHead = 0x88;
constexpr uint8_t kVHVRequestTail = 0x99;
constexpr uint8_t kVHVReplyHead = 0x55;
constexpr uint8_t kVHVReplyTail = 0xAA;
constexpr uint8_t kVHVRead = 0x52;
constexpr uint8_t kVHVWrite = 0x58;
constexpr uint8_t kVHVSubBattery = 0x0E;

TVHVRequest BuildRequest(uint8_t Cmd, uint8_t Sub, uint8_t P1, uint8_t P2, uint8_t P3);

// Length of a read reply with n data bytes.
inline size_t ReadReplyLength(size_t n) { return (n < 3 ? 3 : n) + 4; }

class TVHVReplyFramer {
public:
    enum class TFeed { NeedMore, Found, Overflow };

    // A read reply of n data bytes to the request; up to Stale bytes of
    // earlier replies may arrive ahead of it.
    void StartRead(const TVHVRequest &request, size_t n, size_t stale = 0);
    // The 7-byte echo of a write request.
    void StartEcho(const TVHVRequest &request, size_t stale = 0);
    TFeed Feed(const uint8_t *bytes, size_t count);

    const std::vector<uint8_t> &Data() const { return Data_; }       // d[0..N-1]
    std::vector<uint8_t> Frame() const;                              // head 3, data, tail
    // The latest bytes kept so far; older ones, which can no longer start
    // the frame, are dropped, so this never grows past about twice Limit.
    const std::vector<uint8_t> &Held() const { return Buffer_; }
    size_t TotalFed() const { return TotalFed_; }
    size_t ReplyLength() const { return Length_; }
    // Input beyond this without a frame in it cannot hold the reply any more:
    // the stale bytes, the reply and some room for noise.
    size_t Limit() const { return Limit_; }

private:
    void Start(const TVHVRequest &request, size_t n, size_t length, bool echo, size_t stale);
    bool MatchAt(size_t p) const;

    TVHVRequest Request_{};
    bool Echo_ = false;
    size_t N_ = 0;
    size_t Length_ = 0;
    size_t Limit_ = 0;
    size_t Scan_ = 0;        // first start position in Buffer_ not yet tested
    size_t TotalFed_ = 0;
    size_t Found_ = 0;
    bool HasFrame_ = false;
    std::vector<uint8_t> Buffer_;
    std::vector<uint8_t> Data_;
};
