#pragma once
// Thin POSIX layer under the serial component: a device path opened with
// termios, raw and exclusive, non-blocking so that no call can hang.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

enum class TSerialParity { None, Odd, Even };

struct TSerialLine {
    int baud = 9600;        // one of the standard rates
    int dataBits = 8;       // 5..8
    int stopBits = 1;       // 1, 15 (one and a half) or 2
    TSerialParity parity = TSerialParity::None;
};

// Opens the path verbatim for reading and writing, exclusively (TIOCEXCL),
// without becoming the controlling terminal. Returns the descriptor or -1
// with errno kept in *error.
int SerialOpen(const std::string &path, int *error);
// Raw mode, no flow control, receiver on, modem lines ignored. False when
// the device refuses the line settings (or the rate is not a standard one).
bool SerialConfigure(int fd, const TSerialLine &line);
// Reads back the line settings the device holds.
bool SerialCurrentLine(int fd, TSerialLine &line);
// Raises RTS, then DTR. A device without modem lines (a pseudo-terminal)
// refuses them; that is not an error, so nothing is reported.
void SerialRaiseModemLines(int fd);
// Discards unread input and unsent output.
void SerialPurge(int fd);
// Bytes waiting to be read; -1 on error.
int SerialBytesWaiting(int fd);
// Bytes not yet sent by the device; 0 when it cannot tell.
int SerialOutputPending(int fd);

enum class TSerialIo { Ok, WouldBlock, HungUp, Failed };
// One non-blocking read or write of at most count bytes; *done is the
// number transferred. A read of zero bytes at end of file is HungUp.
TSerialIo SerialRead(int fd, uint8_t *buffer, size_t count, size_t *done, int *error);
TSerialIo SerialWrite(int fd, const uint8_t *buffer, size_t count, size_t *done, int *error);
// Waits at most timeoutMs for input (true) or a hang-up (true, *hungUp set).
bool SerialWaitReadable(int fd, int timeoutMs, bool *hungUp);
bool SerialWaitWritable(int fd, int timeoutMs);
// Drops unsent output first so that closing never waits for a line that
// does not drain, and clears the exclusive flag.
void SerialClose(int fd);

} // namespace qv
