/*
 * Tests the reply framer that picks a reply frame out of received bytes, and the temperature
 * decoding. A framer is armed with StartRead or StartEcho. StartRead takes the request, the data
 * length and, optionally, a count of stale bytes to skip. Feed then answers NeedMore until it
 * finds a frame for that request, or Overflow when its bounded buffer gives up. The tests check
 * that feeding whole, byte by byte or in random chunks gives the same answer and data, that stray
 * and stale bytes are skipped, and that the buffer stays bounded.
 */
#include <gtest/gtest.h>

#include <random>

#include "link/hv_vamir_havrel.h"
#include "link/hv_vamir_havrel_framer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using TFeed = TVHVReplyFramer::TFeed;

// Feeds the stream whole and one byte at a time; both must agree.
struct Outcome {
    TFeed result;
    Bytes data;
};

Outcome FeedWhole(TVHVReplyFramer &f, const Bytes &in)
{
    TFeed r = f.Feed(in.data(), in.size());
    // Data is read only on Found, so every other outcome compares as empty.
    return {r, r == TFeed::Found ? f.Data() : Bytes{}};
}

Outcome FeedBytewise(TVHVReplyFramer &f, const Bytes &in)
{
    TFeed r = TFeed::NeedMore;
    for (uint8_t b : in) {
        r = f.Feed(&b, 1);
        // Feeding stops at the first answer other than NeedMore, and later bytes are never fed.
        if (r != TFeed::NeedMore)
            break;
    }
    return {r, r == TFeed::Found ? f.Data() : Bytes{}};
}

} // namespace

TEST(ReplyFramer, ChunksOrWholeGiveTheSameAnswer)
{
    const TVHVRequest clock = BuildRequest(kVHVRead, 0x05, 0, 0, 0);
    const TVHVRequest battery = BuildRequest(kVHVRead, 0x0E, 0, 0, 0);
    const TVHVRequest echoReq = BuildRequest(kVHVWrite, 0x09, 0, 0, 2);
    // Each case arms two framers alike. The cases cover a reply's tail and false starts before the
    // frame, an end byte one place late, a wrong sub-command, and swapped start and end bytes,
    // accepted only for the battery request. In the echo cases, the echo must repeat the written
    // value.
    struct Case {
        const char *name;
        TVHVRequest request;
        bool echo;
        Bytes in;
        TFeed result;
        Bytes data;
    } cases[] = {
        {"plain", clock, false, {0x55, 0x52, 0x05, 26, 5, 14, 0xAA}, TFeed::Found, {26, 5, 14}},
        {"tail of an earlier reply first", clock, false,
         {0x01, 0xAA, 0x55, 0x52, 0x05, 0x55, 0x52, 0x05, 26, 5, 14, 0xAA}, TFeed::Found, {26, 5, 14}},
        {"end byte off by one", clock, false, {0x55, 0x52, 0x05, 26, 5, 14, 0x00, 0xAA}, TFeed::NeedMore, {}},
        {"wrong sub-command", clock, false, {0x55, 0x52, 0x06, 1, 2, 3, 0xAA}, TFeed::NeedMore, {}},
        {"battery swapped", battery, false, {0xAA, 0x52, 0x0E, 0, 0, 77, 0x55}, TFeed::Found, {0, 0, 77}},
        {"swapped for another sub", clock, false, {0xAA, 0x52, 0x05, 26, 5, 14, 0x55}, TFeed::NeedMore, {}},
        {"echo", echoReq, true, {0x00, 0x55, 0x58, 0x09, 0, 0, 2, 0xAA}, TFeed::Found, {}},
        {"echo of other value", echoReq, true, {0x55, 0x58, 0x09, 0, 0, 1, 0xAA}, TFeed::NeedMore, {}},
    };
    for (const Case &c : cases) {
        TVHVReplyFramer a, b;
        if (c.echo) {
            a.StartEcho(c.request);
            b.StartEcho(c.request);
        } else {
            // Every read case expects 3 data bytes.
            a.StartRead(c.request, 3);
            b.StartRead(c.request, 3);
        }
        Outcome whole = FeedWhole(a, c.in), bytewise = FeedBytewise(b, c.in);
        EXPECT_EQ(whole.result, c.result) << c.name;
        EXPECT_EQ(bytewise.result, c.result) << c.name;
        EXPECT_EQ(whole.data, c.data) << c.name;
        EXPECT_EQ(bytewise.data, c.data) << c.name;
    }
}

TEST(ReplyFramer, EndlessInputIsBoundedAndOverflows)
{
    TVHVReplyFramer f;
    f.StartRead(BuildRequest(kVHVRead, 0x00, 0, 0, 0), 3);
    Bytes junk(1000, 0x33);
    TFeed r = TFeed::NeedMore;
    int feeds = 0;
    // Repeated 1000-byte blocks of a byte that cannot start a frame are fed until the framer gives
    // up; the cap of 1000 feeds keeps the loop finite.
    while (r == TFeed::NeedMore && feeds < 1000) {
        r = f.Feed(junk.data(), junk.size());
        ++feeds;
    }
    EXPECT_EQ(r, TFeed::Overflow);
    // The buffer never holds more than Limit, and Limit itself stays under 10000.
    EXPECT_LE(f.Held().size(), f.Limit());
    EXPECT_LT(f.Limit(), 10000u);
    // A frame after a few hundred stray bytes is still found.
    TVHVReplyFramer g;
    g.StartRead(BuildRequest(kVHVRead, 0x00, 0, 0, 0), 3);
    Bytes in(300, 0x33);
    // A complete frame after 300 stray bytes is still found, so this much noise does not cause an
    // overflow.
    for (int b : {0x55, 0x52, 0x00, int('H'), int('V'), 12, 0xAA})
        in.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(FeedWhole(g, in).result, TFeed::Found);
}

TEST(ReplyFramer, LongReplyFoundInChunks)
{
    // n = 1001 data bytes make a 1005-byte frame. It is fed in 64-byte steps, with the last step
    // cut to what remains.
    const size_t n = 2 * 500 + 1;
    TVHVReplyFramer f;
    f.StartRead(BuildRequest(kVHVRead, 0x03, 2, 0, 0), n);
    Bytes in{0x55, 0x52, 0x03};
    for (size_t i = 0; i < n; ++i)
        in.push_back(static_cast<uint8_t>(i * 7));
    in.push_back(0xAA);
    TFeed r = TFeed::NeedMore;
    for (size_t at = 0; at < in.size() && r == TFeed::NeedMore; at += 64)
        r = f.Feed(in.data() + at, std::min<size_t>(64, in.size() - at));
    ASSERT_EQ(r, TFeed::Found);
    // Data is the frame without its 3 leading bytes and its end byte; Frame is the whole frame.
    EXPECT_EQ(f.Data(), Bytes(in.begin() + 3, in.end() - 1));
    EXPECT_EQ(f.Frame(), in);
}

TEST(DecodeTemp, SignAndMagnitudeInTenths)
{
    // The top bit of the first byte is the sign and the remaining 15 bits the magnitude in tenths:
    // 0x04D2 = 1234 gives 123.4, and 0xFFFF gives sign plus 32767, so -3276.7.
    EXPECT_FLOAT_EQ(TVamirHavrel::DecodeTemp(0x80, 0x05), -0.5f);
    EXPECT_FLOAT_EQ(TVamirHavrel::DecodeTemp(0x04, 0xD2), 123.4f);
    EXPECT_FLOAT_EQ(TVamirHavrel::DecodeTemp(0x00, 0x00), 0.0f);
    EXPECT_FLOAT_EQ(TVamirHavrel::DecodeTemp(0xFF, 0xFF), -3276.7f);
}

// Random streams, some holding a reply: every way of cutting them into
// chunks gives the answer of feeding them whole.
TEST(ReplyFramer, RandomStreamsAgreeHoweverTheyAreCut)
{
    // A fixed seed makes any failing round repeat.
    std::mt19937 rng(20260514);
    const TVHVRequest request = BuildRequest(kVHVRead, 0x07, 0, 0, 0);
    const size_t n = 2 * 4 + 1;
    for (int round = 0; round < 300; ++round) {
        // Streams are 0 to 39 bytes long, and half of them get a 13-byte frame inserted anywhere
        // from front to end.
        Bytes in(rng() % 40);
        for (uint8_t &b : in)   // biased towards the frame bytes
            b = static_cast<uint8_t>(rng() % 3 == 0 ? (rng() % 2 ? 0x55 : 0xAA) : rng() % 256);
        if (rng() % 2) {
            Bytes frame{0x55, 0x52, 0x07};
            for (size_t i = 0; i < n; ++i)
                frame.push_back(static_cast<uint8_t>(rng() % 256));
            frame.push_back(0xAA);
            in.insert(in.begin() + static_cast<ptrdiff_t>(rng() % (in.size() + 1)), frame.begin(), frame.end());
        }
        TVHVReplyFramer whole;
        whole.StartRead(request, n);
        Outcome expected = FeedWhole(whole, in);
        TVHVReplyFramer cut;
        cut.StartRead(request, n);
        TFeed r = TFeed::NeedMore;
        for (size_t at = 0; at < in.size() && r == TFeed::NeedMore;) {
            // Chunks are 1 to 5 bytes, cut to what remains.
            size_t len = std::min<size_t>(1 + rng() % 5, in.size() - at);
            r = cut.Feed(in.data() + at, len);
            at += len;
        }
        ASSERT_EQ(r, expected.result) << round;
        if (r == TFeed::Found) {
            ASSERT_EQ(cut.Data(), expected.data) << round;
        }
    }
}

// The tail of an earlier reply ahead of the one awaited: skipped when
// announced, however long; the buffer keeps only what can still start the
// frame; without the announcement the noise allowance ends the wait.
TEST(ReplyFramer, StaleBytesAreSkippedWithABoundedBuffer)
{
    const TVHVRequest request = BuildRequest(kVHVRead, 0x0E, 0, 0, 0);
    // A 50000-byte tail follows the pattern i·31 mod 251, so it is far longer than any allowance
    // for noise.
    Bytes tail(50000);
    for (size_t i = 0; i < tail.size(); ++i)
        tail[i] = static_cast<uint8_t>(i * 31 % 251);
    const Bytes reply{0x55, 0x52, 0x0E, 0, 0, 64, 0xAA};
    for (size_t announced : {tail.size(), size_t(0)}) {
        TVHVReplyFramer f;
        // The third argument announces how many stale bytes come before the reply; the second pass
        // announces none.
        f.StartRead(request, 3, announced);
        TFeed r = TFeed::NeedMore;
        size_t most = 0;
        for (size_t at = 0; at < tail.size() && r == TFeed::NeedMore; at += 100) {
            r = f.Feed(tail.data() + at, 100);
            // The largest held size is tracked after every 100-byte feed.
            most = std::max(most, f.Held().size());
        }
        if (r == TFeed::NeedMore)
            r = f.Feed(reply.data(), reply.size());
        // An announced tail is skipped whatever its length. Without the announcement, the noise
        // allowance runs out first.
        EXPECT_EQ(r, announced ? TFeed::Found : TFeed::Overflow) << announced;
        // The buffer stays under twice the reply length plus 4096, plus one 100-byte feed.
        EXPECT_LE(most, 2 * f.ReplyLength() + 4096 + 100) << announced;
        if (announced) {
            EXPECT_EQ(f.Data(), (Bytes{0, 0, 64}));
            EXPECT_EQ(f.Frame(), reply);
        }
    }
}
