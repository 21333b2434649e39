// The other program's writer of the mailbox, for the two-writer tests:
//   signalwriter <root>
// For every line "<pause in microseconds> <code>" read from its input it waits the pause,
// writes the code into the mailbox under <root> (SignalFile::write, with its lock) and answers
// with one line: the monotonic time, in nanoseconds, at which the write began. It ends with
// its input.
#include "locations.h"
#include "signalfile.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

namespace {
long long monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    Locations::setRoot(QString::fromLocal8Bit(argv[1]));
    long long pauseUs = 0;
    int code = 0;
    while (std::cin >> pauseUs >> code) {
        // Spun, not slept: a sleep of a few hundred microseconds overshoots by as much again.
        const long long start = monotonicNs() + pauseUs * 1000;
        while (monotonicNs() < start) {
        }
        const long long began = monotonicNs();
        SignalFile::write(code);
        std::printf("%lld\n", began);
        std::fflush(stdout);
    }
    return 0;
}
