#pragma once
// Two small classes of the serial link: a byte list that may be bounded and
// a millisecond time-out on the 32-bit tick counter.
#include <cstdint>
#include <string_view>
#include <vector>

class TQVByteList {
public:
    TQVByteList() = default;

    bool Add(uint8_t b);
    // Appends in order until one byte is refused; returns how many went in.
    int AddString(std::string_view text);
    int AddBytes(const uint8_t *data, int count);
    uint8_t GetByte(int index) const;   // 0 outside the list
    int Count() const { return static_cast<int>(Bytes_.size()); }
    bool Delete(int index);
    int DeleteRange(int start, int n);
    void Clear() { Bytes_.clear(); }
    void SetMaxSize(int32_t n);
    int32_t MaxSize() const { return MaxSize_; }
    const std::vector<uint8_t> &Bytes() const { return Bytes_; }

private:
    int32_t MaxSize_ = 0;   // 0 = unlimited
    std::vector<uint8_t> Bytes_;
};

class TQVTickTimer {
public:
    void Start(uint32_t timeoutMs);
    // Current tick minus the start tick, modulo 2^32 (right across a wrap).
    uint32_t Elapsed() const;
    // Timeout > 0 and Elapsed > Timeout; kept in TimedOut.
    bool IsTimeout();

    bool TimedOut = false;
    uint32_t StartTick = 0;
    uint32_t Timeout = 0;   // 0 = never
};
