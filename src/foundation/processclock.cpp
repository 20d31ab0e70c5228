/*
 * Works out the process's age on Linux from its start time in /proc/self/stat and the boot-time
 * clock, both counted from boot.
 */
#include "foundation/processclock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

double processclock::sinceProcessStart() {
    FILE *stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1;
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, stat);
    std::fclose(stat);
    buf[n] = 0;
    // Field 22 (start time in clock ticks since boot) follows the closing parenthesis.
    const char *p = std::strrchr(buf, ')');
    if (!p)
        return -1;
    unsigned long long start = 0;
    // Counting starts after the last ")", so spaces in the command name cannot shift it. The blank
    // after ")" opens field 3.
    int field = 2;
    for (const char *q = p + 1; *q; ++q) {
        if (*q == ' ' && ++field == 22) {
            start = std::strtoull(q + 1, nullptr, 10);
            break;
        }
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
    // Ticks become milliseconds through the tick rate: 12345 ticks at 100 per second start the
    // process 123450 ms after boot.
    return nowMs - start * 1000.0 / sysconf(_SC_CLK_TCK);
}
