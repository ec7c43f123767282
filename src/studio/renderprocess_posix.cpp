#include "studio/renderprocess.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace velastra {

RenderProcess::RenderProcess(QObject *parent) : QProcess(parent), studio(::getpid()) {}

bool RenderProcess::stop()
{
    if (state() == NotRunning || processId() <= 0)
        return false;
    return ::kill(static_cast<pid_t>(processId()), SIGINT) == 0;
}

void RenderProcess::setupChildProcess()
{
    // In the child, before it runs the renderer: only calls that are safe after fork. A studio
    // that crashed or was killed stops its render too, as Cancel would.
    ::prctl(PR_SET_PDEATHSIG, SIGINT);
    if (::getppid() != studio)
        ::_exit(128 + SIGINT);
}

} // namespace velastra
