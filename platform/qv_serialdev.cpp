/*
 * Wraps the POSIX terminal calls for one serial device. SerialOpen yields a non-blocking,
 * exclusive descriptor, and SerialConfigure puts it in raw mode at a rate from the baud table. The
 * read, write and wait calls then move bytes without blocking and map errno onto TSerialIo
 * outcomes. The table is the only link between integer rates and termios speed codes, used both to
 * set the line and to read it back. SerialClose clears the exclusive flag that SerialOpen sets.
 */
#include "platform/qv_serialdev.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qv {

namespace {

struct TBaudEntry {
    int baud;
    speed_t code;
};

// Only these rates are accepted: any other baud makes SerialConfigure fail, and a speed code
// missing here reads back as 0.
constexpr TBaudEntry kBauds[] = {
    {50, B50},       {75, B75},       {110, B110},       {134, B134},     {150, B150},
    {200, B200},     {300, B300},     {600, B600},       {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},     {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};

// Linear search; for a rate not listed, e.g. 14400, code is left untouched and the answer is
// false.
bool BaudCode(int baud, speed_t &code)
{
    for (const TBaudEntry &e : kBauds) {
        if (e.baud == baud) {
            code = e.code;
            return true;
        }
    }
    return false;
}

// Answers 0 for a speed code set outside this table.
int BaudOf(speed_t code)
{
    for (const TBaudEntry &e : kBauds) {
        if (e.code == code)
            return e.baud;
    }
    return 0;
}

// Any count outside 5..7 gives CS8; SerialConfigure rejects counts outside 5..8 before calling
// this, so here the default means 8.
tcflag_t SizeFlag(int dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

} // namespace

int SerialOpen(const std::string &path, int *error)
{
    // O_NONBLOCK keeps open and every later read or write from waiting; O_NOCTTY keeps the device
    // from becoming the process's controlling terminal.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    // A regular file or pipe is refused with ENOTTY; errno from the TIOCEXCL ioctl is reported
    // only when the descriptor is a terminal.
    if (!::isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0) {
        *error = ::isatty(fd) ? errno : ENOTTY;
        ::close(fd);
        return -1;
    }
    *error = 0;
    return fd;
}

bool SerialConfigure(int fd, const TSerialLine &line)
{
    speed_t code;
    // Checked before the device is touched, so a bad request leaves its settings unchanged.
    if (line.dataBits < 5 || line.dataBits > 8 || !BaudCode(line.baud, code))
        return false;
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    // Clears the software flow control and input parity checks, so received bytes pass through
    // unchecked.
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR);
    // CSIZE must be cleared before the size flag is ORed in, or bits of the old size would
    // survive; with HUPCL off, close does not drop the modem lines.
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | HUPCL);
    t.c_cflag |= CLOCAL | CREAD | SizeFlag(line.dataBits);
    // Any value but 1 sets two stop bits, so the 15 of one and a half goes out as 2.
    if (line.stopBits != 1)
        t.c_cflag |= CSTOPB;
    if (line.parity != TSerialParity::None)
        t.c_cflag |= PARENB;
    if (line.parity == TSerialParity::Odd)
        t.c_cflag |= PARODD;
    // With VMIN and VTIME zero, a read answers at once with whatever is buffered.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, code) != 0 || ::cfsetospeed(&t, code) != 0)
        return false;
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

bool SerialCurrentLine(int fd, TSerialLine &line)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    // The output speed stands for the line.
    line.baud = BaudOf(::cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5: line.dataBits = 5; break;
    case CS6: line.dataBits = 6; break;
    case CS7: line.dataBits = 7; break;
    default: line.dataBits = 8; break;
    }
    // CSTOPB can only tell 1 or 2, so a line asked for 15 reads back as 2.
    line.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    if (!(t.c_cflag & PARENB))
        line.parity = TSerialParity::None;
    else
        line.parity = (t.c_cflag & PARODD) ? TSerialParity::Odd : TSerialParity::Even;
    return true;
}

void SerialRaiseModemLines(int fd)
{
    // Each ioctl result is ignored, so DTR is still tried when RTS is refused.
    int rts = TIOCM_RTS;
    int dtr = TIOCM_DTR;
    (void)::ioctl(fd, TIOCMBIS, &rts);
    (void)::ioctl(fd, TIOCMBIS, &dtr);
}

void SerialPurge(int fd)
{
    (void)::tcflush(fd, TCIOFLUSH);
}

int SerialBytesWaiting(int fd)
{
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) != 0)
        return -1;
    return n;
}

int SerialOutputPending(int fd)
{
    int n = 0;
    // A failed TIOCOUTQ looks the same as an empty queue.
    if (::ioctl(fd, TIOCOUTQ, &n) != 0)
        return 0;
    return n;
}

TSerialIo SerialRead(int fd, uint8_t *buffer, size_t count, size_t *done, int *error)
{
    *done = 0;
    *error = 0;
    // A return of zero is taken as end of file, a hang-up; no pending input shows as EAGAIN
    // instead.
    ssize_t n = ::read(fd, buffer, count);
    if (n > 0) {
        *done = static_cast<size_t>(n);
        return TSerialIo::Ok;
    }
    if (n == 0)
        return TSerialIo::HungUp;
    // EINTR is treated like EAGAIN, so the caller retries rather than failing.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return TSerialIo::WouldBlock;
    *error = errno;
    return errno == EIO ? TSerialIo::HungUp : TSerialIo::Failed;
}

TSerialIo SerialWrite(int fd, const uint8_t *buffer, size_t count, size_t *done, int *error)
{
    *done = 0;
    *error = 0;
    // Unlike a read, zero bytes written is Ok with *done 0.
    ssize_t n = ::write(fd, buffer, count);
    if (n >= 0) {
        *done = static_cast<size_t>(n);
        return TSerialIo::Ok;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return TSerialIo::WouldBlock;
    *error = errno;
    return errno == EIO ? TSerialIo::HungUp : TSerialIo::Failed;
}

bool SerialWaitReadable(int fd, int timeoutMs, bool *hungUp)
{
    pollfd p{fd, POLLIN, 0};
    *hungUp = false;
    // A timeout or a failed poll answers false. When input and a hang-up arrive together, the
    // answer is readable, so remaining input is read before the hang-up shows.
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    *hungUp = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && !(p.revents & POLLIN);
    return true;
}

bool SerialWaitWritable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLOUT, 0};
    // An error or hang-up without POLLOUT counts as not writable, as a timeout does.
    return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLOUT);
}

void SerialClose(int fd)
{
    // Accepts the -1 from a failed SerialOpen.
    if (fd < 0)
        return;
    (void)::tcflush(fd, TCOFLUSH);
    // The exclusive flag belongs to the device, not to this descriptor: left
    // set, it outlives the close while another process holds the device open,
    // and the next open by a user who is not root fails.
    (void)::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

} // namespace qv
