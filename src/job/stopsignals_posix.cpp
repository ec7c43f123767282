/*
 * Installs the caller's handler for SIGINT, SIGTERM and SIGHUP through sigaction, with SA_RESTART
 * as the caller chooses, and sets SIGPIPE to be ignored.
 */
#include "job/stopsignals.h"

#include <initializer_list>

namespace velastra {

void on_stop_requests(void (*stop)(int signal), WaitingCalls calls)
{
    struct sigaction action {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = calls == WaitingCalls::Restarted ? SA_RESTART : 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void ignore_broken_pipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace velastra
