#include "studio/renderprocess.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace velastra {

RenderProcess::RenderProcess(QObject *parent) : QProcess(parent), studio(::getpid()) {}

RenderProcess::~RenderProcess()
{
    if (state() != NotRunning) {
        stop();
        let_go();
    }
}

bool RenderProcess::stop()
{
    if (state() == NotRunning || processId() <= 0)
        return false;
    return ::kill(static_cast<pid_t>(processId()), SIGINT) == 0;
}

void RenderProcess::let_go()
{
    setProcessState(NotRunning);
}

void RenderProcess::setupChildProcess()
{
    // In the child, before it runs the renderer: only calls that are safe after fork. A studio
    // that crashed or was killed stops its render too, as Cancel would.
    ::prctl(PR_SET_PDEATHSIG, SIGINT);
    if (::getppid() != studio)
        ::_exit(128 + SIGINT);
}

QList<QByteArray> take_lines(QByteArray &pending, const QByteArray &more)
{
    pending += more;
    QList<QByteArray> lines;
    int from = 0;
    for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', from)) {
        lines << pending.mid(from, end - from);
        from = end + 1;
    }
    pending.remove(0, from);
    return lines;
}

} // namespace velastra
