#include "studio/studiowindow.h"

#include "render/progress.h"
#include "render/renderjob.h"
#include "studio/studiologic.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

QString program_beside_studio()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/velastra-render");
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral("velastra-render");
}

} // namespace

bool StudioWindow::rendering() const
{
    return child.state() != QProcess::NotRunning;
}

bool StudioWindow::start_render(bool overwrite_confirmed)
{
    if (rendering())
        return false;
    settings_changed();
    if (!field_problems.isEmpty() || !frames || !data) {
        show_status(tr("还不能制作：先打开视频和数据，并改正标红的设置。"), true);
        return false;
    }
    const velastra::RenderJob j = job();
    if (!j.out) {
        show_status(tr("还不能制作：请选择输出视频文件。"), true);
        return false;
    }
    const QString out = *j.out;
    fields[QStringLiteral("out")]->setText(out);
    if (QFileInfo::exists(out) && !overwrite_confirmed) {
        const auto answer =
            QMessageBox::question(this, tr("替换文件"), tr("%1 已经存在。要替换它吗？").arg(out),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    QStringList arguments = velastra::job_arguments(j);
    if (QFileInfo::exists(out))
        arguments << QStringLiteral("--overwrite");
    // Messages and progress come as JSON lines on stdout; stderr then holds only a usage error.
    arguments << QStringLiteral("--quiet") << QStringLiteral("--progress") << QStringLiteral("5");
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
    show_status(tr("正在制作 %1 …").arg(out));
    progress->setValue(0);
    progress_label->setText(tr("正在开始…"));
    play_button->setEnabled(false);
    folder_button->setEnabled(false);
    render_button->setEnabled(false);
    cancel_button->setEnabled(true);
    child_clock.start();
    child.start(program_beside_studio(), arguments);
    return true;
}

void StudioWindow::cancel_render()
{
    // As SIGINT at a terminal: velastra-render finishes the file so far.
    if (!child.stop())
        return;
    child_cancelled = true;
    progress_label->setText(tr("正在停止，已制作的部分会保存为完整的文件…"));
}

void StudioWindow::child_output()
{
    // Split into lines before decoding: a pipe's read may end inside a line, and inside a character.
    for (const QByteArray &line : velastra::take_lines(child_partial_error, child.readAllStandardError())) {
        QString text = QString::fromUtf8(line);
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

void StudioWindow::child_line(const QByteArray &line)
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
    case Type::Progress: {
        child_frames = event->frames;
        const double fps = event->elapsed > 0 ? event->frames / event->elapsed : 0;
        if (event->fraction)
            progress->setValue(static_cast<int>(1000 * *event->fraction));
        const QString left = fps > 0 && event->total
                                 ? velastra::player_time(std::max(0.0, (*event->total - event->frames) / fps))
                                       .section(QLatin1Char('.'), 0, 0)
                                 : QStringLiteral("--:--");
        progress_label->setText(tr("已写 %1 / %2 帧，每秒 %3 帧，还需约 %4（视频时间 %5）")
                                    .arg(event->frames)
                                    .arg(event->total ? QString::number(*event->total) : QStringLiteral("?"))
                                    .arg(fps, 0, 'f', 1)
                                    .arg(left, velastra::player_time(event->video_time)));
        ++child_progress_lines;
        break;
    }
    case Type::Done:
        child_done = *event;
        break;
    }
}

void StudioWindow::child_finished(int exit_code, QProcess::ExitStatus status)
{
    child_output();
    // What the child wrote last without ending its line.
    child_partial_error += '\n';
    child_partial_line += '\n';
    child_output();
    const velastra::ProgressEvent done = child_done.value_or(velastra::ProgressEvent{});
    if (status == QProcess::NormalExit && child_done && !done.out.isEmpty()) {
        written = done.out;
        if (exit_code == 0)
            progress->setValue(1000);
        child_frames = done.frames_written;
        const QString summary = tr("%1：%2 帧，%3 MB，时长 %4")
                                    .arg(done.out)
                                    .arg(done.frames_written)
                                    .arg(static_cast<double>(done.bytes) / 1e6, 0, 'f', 1)
                                    .arg(velastra::player_time(done.video_seconds));
        const QString text = done.finished_early
                                 ? tr("已停止：到停止为止的部分已写成完整可播放的文件 %1").arg(summary)
                                 : tr("完成：%1").arg(summary);
        if (!done.message.isEmpty() && !child_errors.contains(done.message))
            log(done.message); // not told on stderr already
        for (const QString &warning : done.warnings)
            log(tr("警告：%1").arg(warning));
        if (!done.clock.isEmpty())
            log(done.clock);
        progress_label->setText(text);
        log(text);
        show_status(text);
        play_button->setEnabled(true);
        folder_button->setEnabled(true);
    } else {
        if (!done.message.isEmpty() && !child_errors.contains(done.message))
            log(done.message); // not told on stderr already
        QString text = status == QProcess::CrashExit ? tr("velastra-render 意外退出，没有写出视频。")
                       : child_cancelled && child_done
                           ? tr("已停止：还没有制作出任何帧，没有写出视频。")
                           : tr("制作失败（退出码 %1），没有写出视频；原因见上面的消息。").arg(exit_code);
        // velastra-render replaces a file only with a finished one: the one there is as it was.
        const QString kept =
            QFileInfo::exists(rendering_to) ? tr("原有的 %1 没有改动。").arg(rendering_to) : QString();
        text += kept;
        progress_label->setText(text);
        log(text);
        show_status(text, true);
    }
    render_ended(exit_code);
}

void StudioWindow::render_ended(int exit_code)
{
    child_done.reset();
    cancel_button->setEnabled(false);
    settings_changed(); // the render button follows the fields again
    emit render_finished(exit_code);
    if (close_when_rendered) {
        close_when_rendered = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}
