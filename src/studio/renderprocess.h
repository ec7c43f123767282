#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <sys/types.h>

namespace velastra {

// The lines that pending and more now end, without their '\n'; pending keeps the rest. A pipe's
// read may end inside a line, and inside a character.
QList<QByteArray> take_lines(QByteArray &pending, const QByteArray &more);

// velastra-render as the studio's child. Whatever way the studio ends, the child is told to stop as
// Cancel does (SIGINT: it finishes the file so far) and is never killed, so that the part already
// rendered is not lost.
class RenderProcess : public QProcess {
    Q_OBJECT

public:
    explicit RenderProcess(QObject *parent = nullptr);
    ~RenderProcess() override;
    RenderProcess(const RenderProcess &) = delete;
    RenderProcess &operator=(const RenderProcess &) = delete;

    // Starts program with arguments in the studio's language.
    void start_render(const QString &program, const QStringList &arguments);
    // Asks the child to stop as Cancel does; false when none runs.
    bool stop();
    // Stops watching a child that still runs, so that it finishes on its own: QProcess would kill
    // it when destroyed.
    void let_go();

protected:
    void setupChildProcess() override;

private:
    pid_t studio = 0;
};

} // namespace velastra
