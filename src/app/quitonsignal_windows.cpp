#include "app/quitonsignal.h"

#include "job/stopsignals.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// On Windows the requests arrive on a thread of their own, which may post to the event loop.
void quit_with(int signal)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [signal] { QCoreApplication::exit(128 + signal); },
        Qt::QueuedConnection);
}

} // namespace

namespace velastra {

void quit_event_loop_on_signals()
{
    on_stop_requests(quit_with, WaitingCalls::Restarted);
}

} // namespace velastra
