#pragma once

// What every test needs, the widget-free ones included: scratch folders, files, and runs of the
// command-line programs. Qt Core and Qt Test only.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QProcess;

namespace testsupport {

// A temporary folder that is the working directory while it lives, so that the programs' relative
// defaults ("./test.mp4", "./data.csv", "./out.mp4") land in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return dir.filePath(name); }
    // False when the file could not be written whole.
    bool write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir dir;
    QString previous;
};

// Writes bytes into the file at path, replacing it; false when it could not be written whole.
bool writeFile(const QString &path, const QByteArray &bytes);

// A file's whole content; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

// How a program run ended.
struct RenderRun {
    int exitCode = -1; // -1 when it crashed or did not end
    QString err;
    QByteArray out;
};

// The path of one of the built programs (velastra-render, velastra-import, …).
QString programPath(const QString &program);
// The environment a program run by a test gets: this process's, with the NAME=value entries of
// environment added, and in English (VELASTRA_LANGUAGE=en) unless environment sets a language, as
// the tests read the programs' English texts.
void setProgramEnvironment(QProcess &process, const QStringList &environment = {});
// program (a name under the build's bin/) run in dir with args, to its end or timeoutMs, with
// setProgramEnvironment's environment.
RenderRun runProgram(const QString &program, const QStringList &args, const QString &dir,
                     const QStringList &environment = {}, int timeoutMs = 300000);
// bin/velastra-render run in dir with args, to its end.
RenderRun runRender(const QStringList &args, const QString &dir, const QStringList &environment = {});
// What a process started elsewhere says once it ended.
RenderRun ended(QProcess &process, int timeoutMs = 300000);

// The size of the file that process pid has open for writing in folder, unnamed or under a hidden
// name, as the programs write an output before it is finished; -1 while there is none.
qint64 bytesBeingWritten(qint64 pid, const QString &folder);

} // namespace testsupport
