#pragma once

// What the fault tests share: fixtures made with ffmpeg, a window run from Start to Stop, and the
// command-line programs run to their end.

#include "common/probe.h"
#include "common/testsupport.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

// Makes a fixture with ffmpeg's own encoder, for sizes and pixel formats OpenCV's writer cannot make.
inline bool ffmpegVideo(const QString &path, const QString &size, const QString &pixelFormat, int frames,
                        const QStringList &extra = {})
{
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        ffmpegArgs(QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=25",
                               "-frames:v", QString::number(frames), "-c:v", "libx264", "-preset",
                               "ultrafast", "-pix_fmt", pixelFormat} +
                   extra + QStringList{path}));
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// What the window did with one case: its warnings and the frames its output file holds.
struct WindowRun {
    QStringList warnings;
    std::optional<int> recorded; // none: no output file
};

// Start, ticks of the frame timer (and of the curve timer once it runs), Stop; then the window closes.
inline WindowRun runWindow(MainWindowProbe &p, MainWindow &w, int ticks, const QString &output)
{
    p.start();
    p.bush_start();
    p.stop_timers(); // the ticks come from pump, one by one
    pump(p, ticks, true);
    p.stop();
    WindowRun run;
    for (QMessageBox *box : warnings(w))
        run.warnings << box->text();
    closeWarnings(w);
    if (QFile::exists(output))
        run.recorded = readVideo(output).frames;
    return run;
}

inline int frameCountInFile(const QString &path)
{
    return QFile::exists(path) ? readVideo(path).frames : -1;
}

// One of the two command-line programs run in dir, to its end.
inline RenderRun runVelastra(const QString &program, const QStringList &args, const QString &dir)
{
    return runProgram(QStringLiteral("velastra-") + program, args, dir, {}, 300000);
}

} // namespace testsupport
