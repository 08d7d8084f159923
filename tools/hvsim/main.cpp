// hvsim: a simulated temperature logger on a pseudo-terminal. Prints the
// port's path, answers until it has been idle for the given time.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hvsim_core.h"

namespace {

// Written only by OnSignal and read by the main loop; sig_atomic_t is the type a handler may store
// to.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

// Takes the stream so the same text serves --help on stdout and errors on stderr.
void Usage(std::FILE *to)
{
    std::fprintf(to,
                 "usage: hvsim [--channels N] [--samples N] [--pace BAUD] [--delay MS]\n"
                 "             [--silent] [--garbage N] [--chunk BYTES] [--pause MS]\n"
                 "             [--wrong-end] [--stream] [--random-stream] [--swapped-battery]\n"
                 "             [--bad-clock] [--bad-record-date] [--idle SECONDS]\n"
                 "             [--ramp TENTHS] [--ramp-reads N] [--silent-after N]\n");
}

void Help()
{
    Usage(stdout);
    std::printf("\n"
                "A simulated logger on a pseudo-terminal: prints the port's path, then answers\n"
                "the program's requests there. It quits once it has had no request for\n"
                "--idle seconds (60 by default): start it again, or give a longer --idle,\n"
                "when the program says it finds no device.\n"
                "\n"
                "  --channels N        channels (6)\n"
                "  --samples N         samples of the first recording (10)\n"
                "  --idle SECONDS      quit after this long without a request (60)\n"
                "  --ramp TENTHS       live values climb this many tenths a read\n"
                "  --ramp-reads N      reads a climb lasts (600)\n"
                "  --silent-after N    stop answering after N requests\n"
                "  --pace BAUD         send replies at this line speed\n"
                "  --delay MS          wait before each reply\n"
                "  --silent            never answer\n"
                "  --garbage N         send N stray bytes ahead of each reply\n"
                "  --chunk BYTES       send replies in pieces of this size,\n"
                "  --pause MS          with this pause between them\n"
                "  --wrong-end         end replies with a wrong byte\n"
                "  --stream            after a request, send bytes without end;\n"
                "  --random-stream     random ones\n"
                "  --swapped-battery   frame the battery reply 0xAA ... 0x55\n"
                "  --bad-clock         report an impossible month\n"
                "  --bad-record-date   date the first recording on 30 February\n");
}

} // namespace

int main(int argc, char **argv)
{
    int channels = 6, samples = 10, pace = 0, delay = 0, idleSeconds = 60;
    int garbage = 0, chunk = 0, pause = 0, ramp = 0, rampReads = 600, silentAfter = -1;
    bool silent = false, wrongEnd = false, stream = false, randomStream = false, swapped = false,
         badClock = false, badRecordDate = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A value option given last has no value, falls through to the final else and exits with
        // 2.
        bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            Help();
            return 0;
        } else if (a == "--silent") {
            silent = true;
        } else if (a == "--wrong-end") {
            wrongEnd = true;
        } else if (a == "--stream") {
            stream = true;
        } else if (a == "--random-stream") {
            // --random-stream turns on the stream as well.
            stream = randomStream = true;
        } else if (a == "--swapped-battery") {
            swapped = true;
        } else if (a == "--bad-clock") {
            badClock = true;
        } else if (a == "--bad-record-date") {
            badRecordDate = true;
        } else if (hasValue && a == "--garbage") {
            // atoi gives 0 for text that is not a number, so such a value passes as 0.
            garbage = std::atoi(argv[++i]);
        } else if (hasValue && a == "--chunk") {
            chunk = std::atoi(argv[++i]);
        } else if (hasValue && a == "--pause") {
            pause = std::atoi(argv[++i]);
        } else if (hasValue && a == "--channels") {
            channels = std::atoi(argv[++i]);
        } else if (hasValue && a == "--samples") {
            samples = std::atoi(argv[++i]);
        } else if (hasValue && a == "--pace") {
            pace = std::atoi(argv[++i]);
        } else if (hasValue && a == "--delay") {
            delay = std::atoi(argv[++i]);
        } else if (hasValue && a == "--idle") {
            idleSeconds = std::atoi(argv[++i]);
        } else if (hasValue && a == "--ramp") {
            ramp = std::atoi(argv[++i]);
        } else if (hasValue && a == "--ramp-reads") {
            rampReads = std::atoi(argv[++i]);
        } else if (hasValue && a == "--silent-after") {
            silentAfter = std::atoi(argv[++i]);
        } else {
            Usage(stderr);
            return 2;
        }
    }
    // Channel count goes out as one byte and sample count as two in the replies, hence the 255 and
    // 65535 limits; --idle and --ramp are not checked.
    if (channels < 0 || channels > 255 || samples < 0 || samples > 65535 || garbage < 0 ||
        garbage > 4096 || chunk < 0 || pause < 0 || delay < 0 || pace < 0 || rampReads < 0 ||
        silentAfter < -1) {
        Usage(stderr);
        return 2;
    }
    hvsim::Simulator sim;
    // Applied before Start so the first request already sees these settings.
    sim.Configure([&](hvsim::State &s, hvsim::Faults &f) {
        s.channels = channels;
        // Existing channels keep their constructor values; added channels start at 215 and extra
        // ones are dropped.
        s.liveTenths.resize(static_cast<size_t>(channels), 215);
        // Recording 0 is always rebuilt with --samples and the new channel count, records 2 and 3
        // keep their sample counts, and the empty record 1 stays empty. A rebuilt recording gets
        // Recording's default date and time and seed r + 1.
        for (int r = 0; r < 4; ++r) {
            if (s.records[r].samples > 0 || r == 0)
                s.records[r] = hvsim::MakeRecording(channels, r == 0 ? samples : s.records[r].samples, r + 1);
        }
        if (badClock)
            s.date[1] = 13;
        if (badRecordDate)
            s.records[0].date = {26, 2, 30};
        f.paceBaud = pace;
        f.replyDelayMs = delay;
        f.noReply = silent;
        // Each stray byte is 0x5A.
        f.garbage.assign(static_cast<size_t>(garbage), 0x5A);
        f.chunkSize = static_cast<size_t>(chunk);
        f.chunkPauseMs = pause;
        f.wrongEndByte = wrongEnd;
        f.endlessStream = stream;
        f.streamRandom = randomStream;
        f.batterySwapped = swapped;
        s.liveRampTenths = ramp;
        s.liveRampReads = rampReads;
        f.silentAfter = silentAfter;
    });
    if (!sim.Start()) {
        std::fprintf(stderr, "hvsim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    // Handlers are installed only after the pty is open; they just set g_stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("%s\n", sim.Path().c_str());
    // Flushed at once so a process reading stdout through a pipe gets the path before any request.
    std::fflush(stdout);
    // Checked every 100 ms: with --idle 60 the loop ends after 60000 ms without a request, and a
    // zero or negative --idle ends it at once.
    while (!g_stop && sim.IdleMs() < static_cast<int64_t>(idleSeconds) * 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Only the idle exit is reported; a signal quits quietly.
    if (!g_stop)
        std::fprintf(stderr, "hvsim: no request for %d s, quitting\n", idleSeconds);
    // Joins the worker and closes the pty, so the path stops working.
    sim.Stop();
    return 0;
}
