#pragma once

namespace processclock {

// Milliseconds since the kernel started this process (before the loader ran); -1 when unknown.
// The start-up benchmark compares programs by it, so they must all read it the same way.
double sinceProcessStart();

} // namespace processclock
