#include "studio/renderprocess.h"

#include "app/language.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace velastra {

RenderProcess::RenderProcess(QObject *parent) : QProcess(parent), studio(::getpid()) {}

void RenderProcess::start_render(const QString &program, const QStringList &arguments)
{
    // The renderer's report, warnings and summary are shown in the studio's language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELASTRA_LANGUAGE"), chosen_language());
    setProcessEnvironment(environment);
    start(program, arguments);
}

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
