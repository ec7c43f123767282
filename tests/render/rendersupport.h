/*
 * Compares rendered frames, finds hidden files that a run left in a folder, and drives a headless
 * browser until a page reports through its title. The helpers keep no state between calls and are
 * inline, so each test program can include them. Failures come back as values: a text that says
 * what differs, a list of names, or a title that lacks the wanted prefix. Only the browser helper
 * depends on order: pipes, start, closing the child's ends, commands, then shutdown and reaping
 * the process.
 */
#pragma once

// What the renderer's tests share: fixtures, frame comparisons, a browser and a sink that watches.

#include "common/testsupport.h"
#include "video/framesink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QVector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <memory>
#include <vector>

namespace rendertest {

using namespace testsupport;

inline const QString kRender = QStringLiteral(VELASTRA_BIN_DIR "/velastra-render");

// Entry i of the result belongs to frame i, so a test can compare the whole order of shown frames
// at once.
inline QVector<int> shownIndices(const std::vector<cv::Mat> &frames)
{
    QVector<int> indices;
    for (const cv::Mat &frame : frames)
        indices << readIndex(frame);
    return indices;
}

// Empty when both hold the same frames; otherwise where the first difference is.
inline QString frameDifference(const std::vector<cv::Mat> &a, const std::vector<cv::Mat> &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 frames against %2").arg(a.size()).arg(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Checked first because cv::absdiff() throws on images of different sizes.
        if (a[i].size() != b[i].size())
            return QStringLiteral("frame %1 differs in size").arg(i);
        cv::Mat diff;
        cv::absdiff(a[i], b[i], diff);
        cv::Mat differs;
        // Despite its name the mask is 255 where the pixels are equal, as all three channels of
        // the difference lie between 0 and 0. The comparison with 0 below turns it round: a
        // difference of (0, 3, 0) gives 0 here and 255 there, so the box encloses just the
        // differing pixels and is empty when there are none.
        cv::inRange(diff, cv::Scalar(0, 0, 0), cv::Scalar(0, 0, 0), differs);
        const cv::Rect box = cv::boundingRect(differs == 0);
        if (!box.empty())
            return QStringLiteral("frame %1 differs inside x %2, y %3, %4 x %5")
                .arg(i)
                .arg(box.x)
                .arg(box.y)
                .arg(box.width)
                .arg(box.height);
    }
    return QString();
}

// An empty list means that no hidden file is left; folders are not listed.
inline QStringList leftovers(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Opens url in headless Chromium and reads the page's title over the DevTools protocol (on the pipe
// of fds 3 and 4) until it starts with prefix or the time is up; returns the last title seen.
inline QString browserTitleWhen(const QString &chromium, const QString &url, const QString &profile,
                                const QString &prefix, int milliseconds)
{
    // Index 0 of a pipe is its reading end, so the browser gets to_browser[0] as its input and
    // from_browser[1] as its output.
    int to_browser[2], from_browser[2];
    if (::pipe(to_browser) != 0 || ::pipe(from_browser) != 0)
        return QStringLiteral("no pipe");
    QList<QByteArray> argv{QFile::encodeName(chromium),
                           "--headless",
                           "--disable-gpu",
                           "--disable-quic",
                           "--no-first-run",
                           "--disable-background-networking",
                           "--disable-component-update",
                           "--disable-sync",
                           "--autoplay-policy=no-user-gesture-required",
                           "--allow-file-access-from-files",
                           "--remote-debugging-pipe",
                           "--user-data-dir=" + QFile::encodeName(profile),
                           "about:blank"};
    if (::geteuid() == 0)
        argv.insert(1, "--no-sandbox"); // Chromium will not start as root otherwise
    // The pointers lead into the byte arrays of argv, so argv must be complete by now and must
    // outlive the start. The list ends with a null pointer, as exec demands.
    std::vector<char *> pointers;
    for (QByteArray &arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_browser[0], 3);
    posix_spawn_file_actions_adddup2(&actions, from_browser[1], 4);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Does not search PATH, so chromium has to be a path to the program.
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    // The child's ends are closed next, whether it started or not. While this process held
    // from_browser[1] open, reading would not see an end of file when the browser dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_browser[0]);
    ::close(from_browser[1]);
    if (spawned != 0)
        return QStringLiteral("chromium did not start");

    // Keeps what was read beyond the current message from one call to the next. Messages end with
    // a zero byte, and one read may bring several of them or only part of one.
    QByteArray pending;
    // Raised before use, so the first command has id 1 and 0 stays free for messages without an
    // id.
    int next_id = 0;
    // Sends one command and waits for its answer; events in between are dropped.
    auto call = [&](const QString &method, const QJsonObject &params, const QString &session) -> QJsonObject {
        QJsonObject message{{"id", ++next_id}, {"method", method}, {"params", params}};
        if (!session.isEmpty())
            message["sessionId"] = session;
        const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        if (::write(to_browser[1], bytes.constData(), size_t(bytes.size())) != bytes.size())
            return {};
        for (;;) {
            const int end = pending.indexOf('\0');
            if (end >= 0) {
                const QJsonObject answer = QJsonDocument::fromJson(pending.left(end)).object();
                pending.remove(0, end + 1);
                // An event has no id, which reads as 0 and matches no command.
                if (answer.value("id").toInt() == next_id)
                    return answer.value("result").toObject();
                continue;
            }
            char buffer[65536];
            const ssize_t got = ::read(from_browser[0], buffer, sizeof buffer);
            // End of file or an error: the browser is gone. The empty object makes the values
            // taken from it empty as well.
            if (got <= 0)
                return {};
            pending.append(buffer, int(got));
        }
    };
    QString title;
    // If a step fails, its empty id makes the next one fail, and with an empty session the loop
    // below is skipped.
    const QString target = call("Target.createTarget", {{"url", url}}, {}).value("targetId").toString();
    const QString session = call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, {})
                                .value("sessionId")
                                .toString();
    // Started only now, so the browser's own start-up does not count against the time.
    QElapsedTimer clock;
    clock.start();
    while (!session.isEmpty() && clock.elapsed() < milliseconds) {
        // call() has already taken off the answer's outer "result"; the one here is the evaluated
        // value inside it.
        title = call("Runtime.evaluate", {{"expression", "document.title"}, {"returnByValue", true}}, session)
                    .value("result")
                    .toObject()
                    .value("value")
                    .toString();
        if (title.startsWith(prefix))
            break;
        QThread::msleep(100);
    }
    // The browser is asked to quit while the pipes are still open; waiting for its process then
    // leaves no zombie and means it has ended before the caller goes on.
    call("Browser.close", {}, {});
    ::close(to_browser[1]);
    ::close(from_browser[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return title;
}

} // namespace rendertest
