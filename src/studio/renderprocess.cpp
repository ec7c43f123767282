#include "studio/renderprocess.h"

namespace velastra {

RenderProcess::~RenderProcess()
{
    if (state() != NotRunning) {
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
