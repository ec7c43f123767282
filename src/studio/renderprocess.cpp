/*
 * Launches the renderer in the studio's language, lets a child still running outlive its object,
 * and cuts piped output into whole lines.
 */
#include "studio/renderprocess.h"

#include "app/language.h"

namespace velastra {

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
        // Must come before let_go(): stop() does nothing once the state reads NotRunning.
        stop();
        let_go();
    }
}

void RenderProcess::let_go()
{
    setProcessState(NotRunning);
}

QList<QByteArray> take_lines(QByteArray &pending, const QByteArray &more)
{
    // With "ab" pending, "c\nd" yields "abc" and leaves "d" for the next read.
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
