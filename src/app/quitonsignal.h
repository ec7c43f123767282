#pragma once

// Makes SIGINT, SIGTERM and SIGHUP (on Windows the requests job/stopsignals.h names so) end the
// event loop with 128 + the signal, the way closing the window does, so that the window is destroyed normally
// and an output file being written is finished instead of being left without its index. Call once, after the
// application exists.
namespace velastra {

void quit_event_loop_on_signals();

} // namespace velastra
