/*
 * Turns a signal into an ordinary event-loop exit: the handler only writes the signal's number
 * into one end of a socket pair, and a notifier on the other end reads it inside the loop and
 * exits, so SIGTERM (15) gives 143.
 */
#include "app/quitonsignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signal_pipe[2] = {-1, -1};

extern "C" void forward_signal(int signal)
{
    // Only async-signal-safe work here: the event loop reads the number from the other end.
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t ignored = ::write(signal_pipe[1], &number, 1);
}

} // namespace

namespace velastra {

void quit_event_loop_on_signals()
{
    // A descriptor of 0 or more means an earlier call set this up; if no pair can be made, the
    // signals keep their current handling.
    if (signal_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char number = 0;
        if (::read(signal_pipe[0], &number, 1) == 1)
            QCoreApplication::exit(128 + number);
    });

    // Handlers go in last, because forward_signal writes to the pipe without checking it.
    struct sigaction action {};
    action.sa_handler = forward_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace velastra
