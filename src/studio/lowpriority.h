#pragma once

namespace velastra {

// Puts the calling thread behind all others of the machine: on Linux the threads it starts then
// inherit it; on Windows they do not.
void lower_this_thread_priority();

} // namespace velastra
