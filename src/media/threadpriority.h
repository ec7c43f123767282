#pragma once

namespace velastra {

// Puts the calling thread steps of the machine's niceness (up to 19, the last) behind where it
// stands; on Linux the threads it starts then inherit it. On Windows, where they do not, it goes to
// idle for 19 steps and one step below normal for fewer.
void lower_this_thread_priority(int steps = 19);
// Whether the threads a thread starts take its priority (Linux), not normal priority (Windows).
bool started_threads_take_priority();

} // namespace velastra
