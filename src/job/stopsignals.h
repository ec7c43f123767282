#pragma once

#include <csignal>

// Windows has no SIGHUP: there the console's closing, logoff and shutdown stand for it.
#ifndef SIGHUP
#define SIGHUP 1
#endif

namespace velastra {

// Calls stop with the signal for every request to stop the program early: SIGINT, SIGTERM and SIGHUP
// on Linux. On Windows Ctrl+C is SIGINT; Ctrl+Break and taskkill without /F (which closes a
// program's windows: a console program gets one that is never shown) are SIGTERM; closing the
// console, logoff and shutdown are SIGHUP, and Windows ends the program a few seconds after those,
// whatever it does. stop may run in a signal handler: async-signal-safe work only. Where the calls
// are Interrupted, a call that waits (a FIFO's open, for its reader) ends with EINTR on a signal
// instead of waiting on.
enum class WaitingCalls { Restarted, Interrupted };
void on_stop_requests(void (*stop)(int signal), WaitingCalls calls);

// A write to a pipe whose reader went away fails instead of ending the program.
void ignore_broken_pipes();

} // namespace velastra
