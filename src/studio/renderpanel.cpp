/*
 * Runs velastra-render as a child process and shows how it goes. start() resets what the last run
 * left and launches the child; child_output() cuts both pipes into lines, reading stdout's as
 * progress events and keeping stderr's as errors; child_finished() drains the rest and decides
 * between a written file and none. Both a finished child and one that never started go through
 * ended(), which emits finished. The render and copy buttons only emit signals: the arguments come
 * from outside, through start().
 */
#include "studio/renderpanel.h"

#include "job/renderjob.h"
#include "output/outputfile.h"
#include "studio/showinfolder.h"
#include "studio/playertime.h"
#include "studio/renderprocess.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// Prefers an executable velastra-render in the studio's own folder; without one it returns the
// bare name, which leaves the finding to the search path.
QString program_beside_studio()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/velastra-render");
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral("velastra-render");
}

} // namespace

namespace velastra {

QString cancelled_name(const QString &file)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    QString name = stem + QStringLiteral(" (cancelled)") + suffix;
    // exists() follows links and is false for a link whose target is gone, so links are asked
    // about separately; otherwise such a name would count as free.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QStringLiteral(" (cancelled %1)").arg(n) + suffix;
    return name;
}

} // namespace velastra

RenderPanel::RenderPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(build_buttons());
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setFormat(QStringLiteral("%p%"));
    layout->addWidget(progress);
    progress_label = new QLabel(this);
    progress_label->setObjectName(QStringLiteral("progress_text"));
    // Long paths must not widen the window past the screen, and a longer text must not move what is
    // above it (the Cancel button under the hand): room for three lines always, the whole text in
    // the tool tip and the messages.
    progress_label->setWordWrap(true);
    progress_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    progress_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    progress_label->setFixedHeight(3 * progress_label->fontMetrics().lineSpacing() +
                                   2 * progress_label->margin());
    layout->addWidget(progress_label);
    messages = new QPlainTextEdit(this);
    messages->setObjectName(QStringLiteral("messages"));
    messages->setReadOnly(true);
    messages->setMaximumBlockCount(2000);
    // Of one height: a render's first lines must not take room from the tabs above (1366 x 768 has
    // none to spare) nor move the buttons.
    messages->setFixedHeight(70);
    layout->addWidget(messages);
    layout->addLayout(build_done_buttons());

    connect(&child, &QProcess::readyReadStandardError, this, &RenderPanel::child_output);
    connect(&child, &QProcess::readyReadStandardOutput, this, &RenderPanel::child_output);
    connect(&child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &RenderPanel::child_finished);
    // QProcess doesn't emit finished() when the program fails to start, so the run is ended here.
    // Other errors are left alone: a crash is followed by finished(), and ending here too would
    // report the end twice.
    connect(&child, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            // Both texts go in with one arg() call, so a %2 inside the program's path isn't taken
            // for the next place to fill.
            const QString text = tr("无法启动 %1：%2").arg(child.program(), child.errorString());
            show_progress_text(text);
            log(text);
            emit status(text, true);
            ended(-1);
        }
    });
    // stdout carries the progress lines and stderr the errors, and child_output() handles them
    // differently, so they must not be merged.
    child.setProcessChannelMode(QProcess::SeparateChannels);
}

QHBoxLayout *RenderPanel::build_buttons()
{
    auto *buttons = new QHBoxLayout();
    render_button = new QPushButton(tr("制作视频"), this);
    render_button->setObjectName(QStringLiteral("render"));
    connect(render_button, &QPushButton::clicked, this, &RenderPanel::render_wanted);
    cancel_button = new QPushButton(tr("取消"), this);
    cancel_button->setObjectName(QStringLiteral("cancel"));
    cancel_button->setEnabled(false);
    connect(cancel_button, &QPushButton::clicked, this, &RenderPanel::stop);
    auto *copy = new QPushButton(tr("复制命令"), this);
    copy->setObjectName(QStringLiteral("copy_command"));
    copy->setToolTip(tr("复制制作这个视频的 velastra-render 命令行，用于批量处理"));
    connect(copy, &QPushButton::clicked, this, &RenderPanel::copy_wanted);
    buttons->addWidget(render_button);
    buttons->addWidget(cancel_button);
    buttons->addWidget(copy);
    return buttons;
}

QHBoxLayout *RenderPanel::build_done_buttons()
{
    auto *done = new QHBoxLayout();
    play_button = new QPushButton(tr("播放"), this);
    play_button->setObjectName(QStringLiteral("play"));
    play_button->setEnabled(false);
    connect(play_button, &QPushButton::clicked, this, [this] {
        // A copy for the answer's handler: start() clears written, and the text must still name
        // the file that was asked for.
        const QString file = written;
        velastra::open_file(file, this, [this, file](velastra::OpenAnswer answer) {
            const QString text = velastra::cannot_play_text(answer, file);
            if (!text.isEmpty()) {
                log(text);
                emit status(text, true);
            }
        });
    });
    folder_button = new QPushButton(tr("在文件夹中显示"), this);
    folder_button->setObjectName(QStringLiteral("show_folder"));
    folder_button->setEnabled(false);
    connect(folder_button, &QPushButton::clicked, this, [this] {
        const QString file = written;
        velastra::show_in_folder(file, QDBusConnection::sessionBus(), this, [this, file] {
            emit status(tr("没有能打开文件夹 %1 的程序。").arg(QFileInfo(file).absolutePath()), true);
        });
    });
    done->addWidget(play_button);
    done->addWidget(folder_button);
    done->addStretch(1);
    return done;
}

void RenderPanel::show_progress_text(const QString &text)
{
    progress_label->setText(text);
    progress_label->setToolTip(text);
}

bool RenderPanel::rendering() const
{
    return child.state() != QProcess::NotRunning;
}

void RenderPanel::set_ready(bool ready)
{
    render_button->setEnabled(ready);
}

void RenderPanel::log(const QString &text)
{
    messages->appendPlainText(text);
}

QString RenderPanel::log_text() const
{
    return messages->toPlainText();
}

// Call it only while rendering() is false: it clears the partial lines, errors and Done event that
// a running child's output still feeds. An empty replaces means that the finished file stays where
// velastra-render wrote it.
void RenderPanel::start(const QStringList &arguments, const QString &out, const QString &replaces)
{
    replacing = replaces;
    messages->clear();
    log(tr("制作：%1").arg(velastra::shell_command(QStringLiteral("velastra-render"), arguments)));
    child_cancelled = false;
    child_frames = 0;
    child_progress_lines = 0;
    child_done.reset();
    written.clear();
    rendering_to = out;
    child_partial_line.clear();
    child_partial_error.clear();
    child_errors.clear();
    emit status(tr("正在制作 %1 …").arg(out), false);
    progress->setValue(0);
    show_progress_text(tr("正在开始…"));
    play_button->setEnabled(false);
    folder_button->setEnabled(false);
    // ended() doesn't turn this on again; that is left to set_ready().
    render_button->setEnabled(false);
    cancel_button->setEnabled(true);
    child.start_render(program_beside_studio(), arguments);
}

bool RenderPanel::stop()
{
    // As SIGINT at a terminal: velastra-render finishes the file so far.
    if (!child.stop())
        return false;
    // Set only once child.stop() has reported success; show_nothing_written() uses it to tell a
    // cancelled render from a failed one.
    child_cancelled = true;
    show_progress_text(tr("正在停止，已制作的部分会保存为完整的文件…"));
    return true;
}

void RenderPanel::wait_finished(int msecs)
{
    child.waitForFinished(msecs);
}

void RenderPanel::child_output()
{
    // Split into lines before decoding: a pipe's read may end inside a line, and inside a character.
    for (const QByteArray &line : velastra::take_lines(child_partial_error, child.readAllStandardError())) {
        QString text = QString::fromUtf8(line);
        // The prefix has 17 characters. It is cut off before the text goes into child_errors,
        // where done.message is later looked up to avoid telling it twice.
        if (text.startsWith(QLatin1String("velastra-render: ")))
            text = text.mid(17);
        if (!text.trimmed().isEmpty()) {
            child_errors << text;
            log(text);
        }
    }
    for (const QByteArray &line : velastra::take_lines(child_partial_line, child.readAllStandardOutput()))
        child_line(line);
}

void RenderPanel::child_line(const QByteArray &line)
{
    using Type = velastra::ProgressEvent::Type;
    const auto event = velastra::read_progress_line(line);
    if (!event) {
        if (!line.trimmed().isEmpty())
            log(QString::fromUtf8(line));
        return;
    }
    switch (event->type) {
    case Type::Report:
        log(event->text);
        break;
    case Type::Warning:
        log(tr("警告：%1").arg(event->text));
        break;
    case Type::Progress:
        show_progress(*event);
        break;
    case Type::Done:
        // Only kept for now: what becomes of the file also depends on the exit code, which
        // child_finished() gets.
        child_done = *event;
        break;
    }
}

void RenderPanel::show_progress(const velastra::ProgressEvent &event)
{
    child_frames = event.frames;
    // With 300 of 900 frames in 10 s this is 30 a second, leaving 600 / 30 = 20 s, shown as 00:20
    // once section() has cut the hundredths. With no time elapsed it is 0, which avoids the
    // division and shows --:-- as the time left.
    const double fps = event.elapsed > 0 ? event.frames / event.elapsed : 0;
    // A fraction of 0.5 sets 500 of 1000; without one the bar stays where it was.
    if (event.fraction)
        progress->setValue(static_cast<int>(1000 * *event.fraction));
    const QString left = fps > 0 && event.total
                             ? velastra::player_time(std::max(0.0, (*event.total - event.frames) / fps))
                                   .section(QLatin1Char('.'), 0, 0)
                             : QStringLiteral("--:--");
    show_progress_text(tr("已写 %1 / %2 帧，每秒 %3 帧，还需约 %4（视频时间 %5）")
                           .arg(event.frames)
                           .arg(event.total ? QString::number(*event.total) : QStringLiteral("?"))
                           .arg(fps, 0, 'f', 1)
                           .arg(left, velastra::player_time(event.video_time)));
    ++child_progress_lines;
}

void RenderPanel::child_finished(int exit_code, QProcess::ExitStatus exit_status)
{
    // Reads what is still in the pipes first, so that the newlines added next come after the last
    // bytes.
    child_output();
    // What the child wrote last without ending its line.
    child_partial_error += '\n';
    child_partial_line += '\n';
    // Now hands over the unended lines; where there were none, the added newline makes a blank
    // line, which is skipped on both channels.
    child_output();
    const velastra::ProgressEvent done = child_done.value_or(velastra::ProgressEvent{});
    // A file named by the Done event counts as written whatever the exit code; after a crash, or
    // without such a name, none does.
    if (exit_status == QProcess::NormalExit && child_done && !done.out.isEmpty()) {
        written = done.out;
        if (exit_code == 0)
            progress->setValue(1000);
        // put_in_place() runs only when there is a file to replace. If it returns false, written
        // stays the new file and the message says the old one is unchanged.
        const bool kept = !replacing.isEmpty() && !put_in_place(done, exit_code);
        show_written(done, kept ? replacing : QString());
    } else {
        if (!done.message.isEmpty() && !child_errors.contains(done.message))
            log(done.message); // not told on stderr already
        show_nothing_written(exit_code, exit_status);
    }
    ended(exit_code);
}

bool RenderPanel::put_in_place(const velastra::ProgressEvent &done, int exit_code)
{
    // A render that failed or was stopped early must not take the place of the file there is.
    if (exit_code != 0 || done.finished_early || done.out == replacing)
        return false;
    // The new name on disk too, as velastra-render makes sure of its own.
    if (const QString why = velastra::replace_with(done.out, replacing); !why.isEmpty()) {
        log(tr("无法把 %1 换成 %2：%3").arg(replacing, done.out, why));
        return false;
    }
    written = replacing;
    return true;
}

// Takes the name from written, not done.out, so put_in_place() must have had its turn before.
// 12500000 bytes are shown as 12.5 MB.
void RenderPanel::show_written(const velastra::ProgressEvent &done, const QString &kept)
{
    child_frames = done.frames_written;
    const QString summary = tr("%1：%2 帧，%3 MB，时长 %4")
                                .arg(written)
                                .arg(done.frames_written)
                                .arg(static_cast<double>(done.bytes) / 1e6, 0, 'f', 1)
                                .arg(velastra::player_time(done.video_seconds));
    QString text = done.finished_early ? tr("已停止：到停止为止的部分已写成完整可播放的文件 %1").arg(summary)
                                       : tr("完成：%1").arg(summary);
    if (!kept.isEmpty())
        text += tr("。原有的 %1 没有改动。").arg(kept);
    if (!done.message.isEmpty() && !child_errors.contains(done.message))
        log(done.message); // not told on stderr already
    for (const QString &warning : done.warnings)
        log(tr("警告：%1").arg(warning));
    if (!done.clock.isEmpty())
        log(done.clock);
    show_progress_text(text);
    log(text);
    emit status(text, false);
    play_button->setEnabled(true);
    folder_button->setEnabled(true);
}

void RenderPanel::show_nothing_written(int exit_code, QProcess::ExitStatus exit_status)
{
    // The order matters: a crash is named first, even after a cancel. A cancel counts as such only
    // with a Done event; without it the exit code is shown as for a failure.
    QString text = exit_status == QProcess::CrashExit ? tr("velastra-render 意外退出，没有写出视频。")
                   : child_cancelled && child_done
                       ? tr("已停止：还没有制作出任何帧，没有写出视频。")
                       : tr("制作失败（退出码 %1），没有写出视频；原因见上面的消息。").arg(exit_code);
    // velastra-render replaces a file only with a finished one: the one there is as it was.
    const QString kept =
        QFileInfo::exists(rendering_to) ? tr("原有的 %1 没有改动。").arg(rendering_to) : QString();
    text += kept;
    show_progress_text(text);
    log(text);
    emit status(text, true);
}

// Both ways a run can end come here: child_finished(), and a failed start with -1. finished is
// emitted last, so its listeners find the messages and the cancel button already settled; written
// stays until the next start().
void RenderPanel::ended(int exit_code)
{
    child_done.reset();
    cancel_button->setEnabled(false);
    emit finished(exit_code);
}
