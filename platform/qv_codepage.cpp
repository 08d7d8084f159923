/*
 * Converts between QString and the GBK, Big5 and Windows-1252 code pages through iconv. It keeps
 * one lazily opened descriptor per code page and direction in a static table. Each conversion
 * locks its descriptor, resets the shift state and converts in 4096-byte chunks, replacing what
 * cannot be converted. When no descriptor opens, Latin-1 is used instead.
 */
#include "platform/qv_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace qv {
namespace {

const char *IconvName(int codePage)
{
    switch (codePage) {
    case CP_GBK: return "CP936";
    case CP_BIG5: return "CP950";
    case CP_LATIN1: return "CP1252";
    default: return nullptr;
    }
}

// One conversion descriptor per direction and code page; iconv_t is not
// thread-safe, so each use takes the lock of its slot.
struct Converter {
    std::mutex lock;
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    bool tried = false;
};

Converter &Slot(int codePage, bool toCodePage)
{
    static Converter table[3][2];
    // The rows are GBK, Big5, and then every other code page number, which all share CP_LATIN1's
    // row; column 1 converts into the code page.
    int i = codePage == CP_GBK ? 0 : codePage == CP_BIG5 ? 1 : 2;
    return table[i][toCodePage ? 1 : 0];
}

bool Open(Converter &c, int codePage, bool toCodePage)
{
    // The open is tried once at first use; a failed open is remembered, so later calls return
    // false without retrying.
    if (!c.tried) {
        c.tried = true;
        const char *name = IconvName(codePage);
        if (name)
            c.cd = toCodePage ? iconv_open(name, "UTF-8") : iconv_open("UTF-8", name);
    }
    return c.cd != reinterpret_cast<iconv_t>(-1);
}

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
int Utf8Length(unsigned char b)
{
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

} // namespace

QByteArray ToCodePage(const QString &text, int codePage)
{
    QByteArray in = text.toUtf8();
    if (in.isEmpty())
        return {};
    Converter &c = Slot(codePage, true);
    std::lock_guard<std::mutex> guard(c.lock);
    if (!Open(c, codePage, true))
        return text.toLatin1();
    // Resets any shift state a previous call left in the shared descriptor.
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    out.reserve(in.size() * 2);
    char buf[4096];
    char *src = in.data();
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char *dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, dst - buf);
        if (r == static_cast<size_t>(-1)) {
            // E2BIG only means buf filled up; its bytes are already appended, so the loop goes on
            // with an empty buffer.
            if (errno == E2BIG)
                continue;
            // A character the code page cannot hold (or broken UTF-8).
            size_t skip = std::min<size_t>(Utf8Length(static_cast<unsigned char>(*src)), srcLeft);
            src += skip;
            srcLeft -= skip;
            out.append('?');
        }
    }
    char *dst = buf;
    size_t dstLeft = sizeof buf;
    // This flush writes any closing shift sequence the code page needs.
    iconv(c.cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, dst - buf);
    return out;
}

QString FromCodePage(const QByteArray &bytes, int codePage)
{
    if (bytes.isEmpty())
        return {};
    Converter &c = Slot(codePage, false);
    std::lock_guard<std::mutex> guard(c.lock);
    if (!Open(c, codePage, false))
        return QString::fromLatin1(bytes);
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray in = bytes;
    QByteArray out;
    out.reserve(in.size() * 2);
    char buf[4096];
    char *src = in.data();
    size_t srcLeft = in.size();
    static const char replacement[] = "\xEF\xBF\xBD";
    while (srcLeft > 0) {
        char *dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, dst - buf);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // Invalid or truncated sequence: one byte becomes U+FFFD.
            ++src;
            --srcLeft;
            out.append(replacement, 3);
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return QString::fromUtf8(out);
}

} // namespace qv
