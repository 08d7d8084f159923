#include "frame/hv_common_datafile_samples.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/qv_numtext.h"

namespace {

struct TMasks {
    uint64_t comma = 0;
    uint64_t special = 0;   // '"' or CR
};

// Bit i set when byte i of the block [P, P + N), N <= 64, is a comma.
TMasks BlockMasks(const char *p, int n)
{
    TMasks m;
#if defined(__SSE2__)
    if (n == 64) {
        const __m128i comma = _mm_set1_epi8(','), quote = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r');
        for (int i = 0; i < 4; ++i) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
            uint64_t c = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)));
            uint64_t s = static_cast<uint32_t>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, cr))));
            m.comma |= c << (16 * i);
            m.special |= s << (16 * i);
        }
        return m;
    }
#endif
    for (int i = 0; i < n; ++i) {
        if (p[i] == ',')
            m.comma |= uint64_t(1) << i;
        else if (p[i] == '"' || p[i] == '\r')
            m.special |= uint64_t(1) << i;
    }
    return m;
}

// "[-]d{1,5}.d" of known length, eight bytes at a time; false for any other
// shape (the general parser decides then).
inline bool SwarField(const char *b, const char *e, const char *bufEnd, float &value)
{
    const bool negative = b < e && *b == '-';
    const char *q = b + (negative ? 1 : 0);
    const long n = e - q;
    if (n < 3 || n > 7 || bufEnd - q < 8)
        return false;
    const int k = static_cast<int>(n) - 2;   // integer digits
    uint64_t w;
    std::memcpy(&w, q, 8);
    constexpr uint64_t k30 = 0x3030303030303030ull, kF0 = 0xF0F0F0F0F0F0F0F0ull;
    constexpr uint64_t k7F = 0x7F7F7F7F7F7F7F7Full, k80 = 0x8080808080808080ull;
    // Per byte: zero for a digit, then the high bit marks each non-digit.
    const uint64_t x = ((w & kF0) ^ k30) | (((w + 0x0606060606060606ull) & kF0) ^ k30);
    const uint64_t nonDigit = (((x & k7F) + k7F) | x) & k80;
    const uint64_t inField = (uint64_t(1) << (8 * (k + 2))) - 1;
    if ((nonDigit & inField) != (uint64_t(0x80) << (8 * k)) || static_cast<char>(w >> (8 * k)) != '.')
        return false;
    uint64_t d = (w - k30) << (8 * (8 - k));   // integer digits right-aligned
    d = (d * 10) + (d >> 8);
    d = (((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
         + (((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
    const uint64_t mantissa = d * 10 + ((w >> (8 * (k + 1))) & 0xFF) - '0';
    // mantissa < 10^6: mantissa * 0.1 lies within 2^-52 of mantissa / 10,
    // far closer than mantissa / 10 ever comes to a point halfway between
    // two singles, so the single is the one the full parser gives.
    const double v = static_cast<double>(negative ? -static_cast<int64_t>(mantissa)
                                                  : static_cast<int64_t>(mantissa)) * 0.1;
    value = static_cast<float>(v);
    return true;
}

} // namespace

bool ParseSampleField(const char *b, const char *e, const char *bufEnd, float &value)
{
    if (SwarField(b, e, bufEnd, value))
        return true;
    double d = 0;
    if (!qv::TryParseDouble(b, e, d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(d);
    return true;
}

TSampleLine ParseSampleLine(const char *b, const char *e, const char *bufEnd, float *samples,
                            int32_t count)
{
    if (b == e)
        return TSampleLine::Ok;
    int32_t i = 0;
    const char *fieldStart = b;
    const char *block = b;
    for (; block < e && i < count; block += 64) {
        const int n = static_cast<int>(std::min<long>(64, e - block));
        TMasks m = BlockMasks(block, n);
        if (m.special != 0)
            return std::memchr(block, '"', static_cast<size_t>(n)) ? TSampleLine::Quoted
                                                                  : TSampleLine::LoneCR;
        // Comma positions are known up front, so fields parse independently.
        for (uint64_t c = m.comma; c != 0 && i < count; c &= c - 1) {
            const char *comma = block + std::countr_zero(c);
            float &v = samples[i++];
            if (!SwarField(fieldStart, comma, bufEnd, v) && !ParseSampleField(fieldStart, comma, bufEnd, v))
                return TSampleLine::Bad;
            fieldStart = comma + 1;
        }
    }
    // A CR past the last counted field still ends the line there.
    if (block < e && std::memchr(block, '\r', static_cast<size_t>(e - block)))
        return TSampleLine::LoneCR;
    if (i < count && !ParseSampleField(fieldStart, e, bufEnd, samples[i]))
        return TSampleLine::Bad;
    return TSampleLine::Ok;
}
