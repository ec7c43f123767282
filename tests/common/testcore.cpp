/*
 * Gives tests a scratch working directory, whole-file reads and writes, and runs of command-line
 * programs. A run flows from runRender to runProgram, which sets folder and environment, starts
 * the process and leaves the waiting and collecting to ended. A test that starts a process itself
 * can watch its output grow with bytesBeingWritten and then pass it to ended. The working
 * directory belongs to the whole test process, so nested scratch folders must end in reverse
 * order.
 */
#include "common/testcore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

ScratchDir::ScratchDir() : previous(QDir::currentPath())
{
    QDir::setCurrent(dir.path());
}

// This body runs before the members are destroyed, so the process has left the folder by the time
// QTemporaryDir removes it.
ScratchDir::~ScratchDir()
{
    QDir::setCurrent(previous);
}

bool ScratchDir::write(const QString &name, const QByteArray &bytes) const
{
    return writeFile(file(name), bytes);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString programPath(const QString &program)
{
    return QStringLiteral(VELASTRA_BIN_DIR "/") + program;
}

void setProgramEnvironment(QProcess &process, const QStringList &environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELASTRA_LANGUAGE"), QStringLiteral("en"));
    // Entries go in after the default language and so can replace it. Only the first '=' splits:
    // A=b=c sets A to b=c.
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
}

RenderRun runProgram(const QString &program, const QStringList &args, const QString &dir,
                     const QStringList &environment, int timeoutMs)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    setProgramEnvironment(process, environment);
    process.start(programPath(program), args);
    return ended(process, timeoutMs);
}

RenderRun runRender(const QStringList &args, const QString &dir, const QStringList &environment)
{
    return runProgram(QStringLiteral("velastra-render"), args, dir, environment);
}

RenderRun ended(QProcess &process, int timeoutMs)
{
    process.waitForFinished(timeoutMs);
    RenderRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    run.out = process.readAllStandardOutput();
    return run;
}

qint64 bytesBeingWritten(qint64 pid, const QString &folder)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    // The links in /proc hold resolved paths, so folder must be resolved too. The closing slash
    // keeps /tmp/a from matching /tmp/ab.
    const QString inside = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    qint64 largest = -1;
    for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString link = fds + QLatin1Char('/') + fd;
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        const QString path = QFile::decodeName(QByteArray(target, static_cast<int>(length)));
        if (!path.startsWith(inside) ||
            !(path.endsWith(QLatin1String(" (deleted)")) || QFileInfo(path).fileName().startsWith('.')))
            continue;
        // Going through the /proc link reaches the open file even when its name is already gone,
        // which the path in target could not.
        struct stat info {};
        if (::stat(QFile::encodeName(link).constData(), &info) == 0 && S_ISREG(info.st_mode))
            largest = std::max<qint64>(largest, info.st_size);
    }
    return largest;
}

} // namespace testsupport
