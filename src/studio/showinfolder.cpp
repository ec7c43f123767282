/*
 * Asks the desktop to show or open a file and words its refusal for the user. show_items_call only
 * builds a D-Bus message, which its caller has to send. open_file runs xdg-open and hands one
 * OpenAnswer to a callback, and cannot_play_text turns such an answer into a message. The callback
 * can run before open_file returns or later from the event loop, so a caller has to be ready for
 * both.
 */
#include "studio/showinfolder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace velastra {

QDBusMessage show_items_call(const QString &file)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The items as URIs; no start-up notification to hand on.
    call << QStringList{QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)}
         << QString();
    return call;
}

void open_file(const QString &file, QObject *context, std::function<void(OpenAnswer)> answered)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open there is no exit code to wait for, only whether Qt could hand the file on,
    // so the answer is given before this function returns.
    if (opener.isEmpty()) {
        const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(file));
#ifdef Q_OS_WIN
        // Windows opens a file by its type itself: nothing opened means no program for MP4.
        answered(opened ? OpenAnswer::Opened : OpenAnswer::NoProgram);
#else
        answered(opened ? OpenAnswer::Opened : OpenAnswer::NoOpener);
#endif
        return;
    }
    // Without a parent: a player xdg-open waits for is not to be ended with the studio. Its output
    // goes nowhere rather than into a pipe no one reads.
    auto *process = new QProcess();
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // With context as receiver the connection ends when context is destroyed, and a late exit then
    // calls nothing.
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), context,
                     [answered](int exit_code, QProcess::ExitStatus status) {
                         // xdg-open's exit codes: 3 no program for the type, 4 the program failed.
                         if (status != QProcess::NormalExit)
                             answered(OpenAnswer::Failed);
                         else if (exit_code == 0)
                             answered(OpenAnswer::Opened);
                         else
                             answered(exit_code == 3 ? OpenAnswer::NoProgram : OpenAnswer::Failed);
                     });
    // A process that fails to start never emits finished, so that case is answered here. Other
    // errors are passed over: a crash, for one, is followed by finished, and answering both would
    // call answered twice.
    QObject::connect(process, &QProcess::errorOccurred, context, [answered](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            answered(OpenAnswer::NoOpener);
    });
    // Tied to process itself, not to context, so that the object is freed even where context is
    // gone before the player ends.
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    // Started only after all connections are made, since a failure can be signalled from within
    // start(). An absolute path also cannot be taken for an option, as a name beginning with "-"
    // could.
    process->start(opener, {QFileInfo(file).absoluteFilePath()});
}

QString cannot_play_text(OpenAnswer answer, const QString &file)
{
    switch (answer) {
    case OpenAnswer::Opened:
        return QString();
    case OpenAnswer::NoOpener:
        return QCoreApplication::translate(
                   "RenderPanel",
                   "无法播放：这台电脑上没有打开文件的程序（xdg-open，在 xdg-utils 软件包中）。请安装 "
                   "xdg-utils 和一个视频播放器（例如 VLC 或 mpv）。视频在 %1")
            .arg(file);
    case OpenAnswer::NoProgram:
        return QCoreApplication::translate(
                   "RenderPanel",
                   "无法播放：这台电脑上没有播放 MP4 视频的程序。请安装一个视频播放器（例如 VLC 或 "
                   "mpv）。视频在 %1")
            .arg(file);
    // Leaves the switch for the general message below, which also covers a value outside the enum.
    case OpenAnswer::Failed:
        break;
    }
    return QCoreApplication::translate("RenderPanel", "无法播放：视频播放器没能打开这个文件。视频在 %1")
        .arg(file);
}

} // namespace velastra
