/*
 * Holds a byte vector with an optional bound and a millisecond timer.
 */
#include "link/qvu_commonclass.h"

#include "platform/qv_datetime.h"

bool TQVByteList::Add(uint8_t b)
{
    // A negative bound refuses every byte, 0 means no bound, and otherwise bytes are refused once
    // Count reaches it.
    if (MaxSize_ < 0 || (MaxSize_ > 0 && Count() >= MaxSize_))
        return false;
    Bytes_.push_back(b);
    return true;
}

int TQVByteList::AddString(std::string_view text)
{
    return AddBytes(reinterpret_cast<const uint8_t *>(text.data()), static_cast<int>(text.size()));
}

int TQVByteList::AddBytes(const uint8_t *data, int count)
{
    int added = 0;
    // Stops at the first refused byte, so the earlier bytes stay and the rest are not attempted.
    while (added < count && Add(data[added]))
        ++added;
    return added;
}

uint8_t TQVByteList::GetByte(int index) const
{
    if (index < 0 || index >= Count())
        return 0;
    return Bytes_[static_cast<size_t>(index)];
}

bool TQVByteList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return false;
    Bytes_.erase(Bytes_.begin() + index);
    return true;
}

int TQVByteList::DeleteRange(int start, int n)
{
    if (start < 0 || start >= Count() || n <= 0)
        return 0;
    // The range is clipped to the end: with 10 bytes, start 8 and n 5 remove 2.
    if (n > Count() - start)
        n = Count() - start;
    Bytes_.erase(Bytes_.begin() + start, Bytes_.begin() + start + n);
    return n;
}

void TQVByteList::SetMaxSize(int32_t n)
{
    if (n < 0 || n == MaxSize_)
        return;
    MaxSize_ = n;
    // Truncation keeps the oldest n bytes and drops the tail.
    if (n > 0 && Count() > n)
        Bytes_.resize(static_cast<size_t>(n));
}

void TQVTickTimer::Start(uint32_t timeoutMs)
{
    StartTick = qv::GetTickCount32();
    Timeout = timeoutMs;
    TimedOut = false;
}

uint32_t TQVTickTimer::Elapsed() const
{
    // Unsigned subtraction stays correct across a wrap of the tick counter.
    return qv::GetTickCount32() - StartTick;
}

bool TQVTickTimer::IsTimeout()
{
    // The comparison is strict, so Timeout 100 needs at least 101 elapsed ms.
    TimedOut = Timeout > 0 && Elapsed() > Timeout;
    return TimedOut;
}
