#pragma once
// Reply framing of the logger protocol over bytes that arrive in chunks:
// one byte at a time or all at once gives the same answer, and the buffer
// never holds more than a bound derived from the reply's length.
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

    // A read reply of n data bytes to the request.
    void StartRead(const TVHVRequest &request, size_t n);
    // The 7-byte echo of a write request.
    void StartEcho(const TVHVRequest &request);
    TFeed Feed(const uint8_t *bytes, size_t count);

    const std::vector<uint8_t> &Data() const { return Data_; }       // d[0..N-1]
    std::vector<uint8_t> Frame() const;                              // head 3, data, tail
    const std::vector<uint8_t> &Held() const { return Buffer_; }     // bytes kept so far
    size_t TotalFed() const { return TotalFed_; }
    size_t ReplyLength() const { return Length_; }
    // Input beyond this without a frame in it cannot hold the reply any more.
    size_t Limit() const { return Limit_; }

private:
    void Start(const TVHVRequest &request, size_t n, size_t length, bool echo);
    bool MatchAt(size_t p) const;

    TVHVRequest Request_{};
    bool Echo_ = false;
    size_t N_ = 0;
    size_t Length_ = 0;
    size_t Limit_ = 0;
    size_t Scan_ = 0;        // first start position not yet tested
    size_t TotalFed_ = 0;
    size_t Found_ = 0;
    bool HasFrame_ = false;
    std::vector<uint8_t> Buffer_;
    std::vector<uint8_t> Data_;
};
