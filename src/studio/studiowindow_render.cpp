#include "studio/studiowindow.h"

#include "render/renderjob.h"
#include "studio/studiologic.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <csignal>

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
    arguments << QStringLiteral("--progress-lines");
    messages->clear();
    log(tr("制作：%1").arg(velastra::shell_command(QStringLiteral("velastra-render"), arguments)));
    child_cancelled = false;
    child_frames = 0;
    child_out = out;
    child_partial_line.clear();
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
    if (!rendering() || child.processId() <= 0)
        return;
    child_cancelled = true;
    // As SIGINT at a terminal: velastra-render finishes the file so far.
    ::kill(static_cast<pid_t>(child.processId()), SIGINT);
    progress_label->setText(tr("正在停止，已制作的部分会保存为完整的文件…"));
}

void StudioWindow::child_output()
{
    child_partial_line += QString::fromUtf8(child.readAllStandardError());
    // Progress without a terminal ends its lines in \r or \n alike.
    for (;;) {
        const int end = child_partial_line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (end < 0)
            break;
        const QString line = child_partial_line.left(end);
        child_partial_line.remove(0, end + 1);
        if (!line.trimmed().isEmpty())
            child_line(line);
    }
}

void StudioWindow::child_line(const QString &line)
{
    if (const auto step = velastra::parse_progress_line(line)) {
        child_frames = step->written;
        const double seconds = static_cast<double>(child_clock.elapsed()) / 1000.0;
        const double fps = seconds > 0 ? step->read / seconds : 0;
        if (step->total > 0)
            progress->setValue(static_cast<int>(1000.0 * step->read / step->total));
        const QString left =
            fps > 0 && step->total > step->read
                ? velastra::player_time((step->total - step->read) / fps).section(QLatin1Char('.'), 0, 0)
                : QStringLiteral("--:--");
        progress_label->setText(tr("已读 %1 / %2 帧，已写 %3 帧，%4 帧/秒，还需约 %5")
                                    .arg(step->read)
                                    .arg(step->total)
                                    .arg(step->written)
                                    .arg(fps, 0, 'f', 0)
                                    .arg(left));
        return;
    }
    static const QRegularExpression wrote(QStringLiteral("wrote (\\d+) frames"));
    if (const auto match = wrote.match(line); match.hasMatch())
        child_frames = match.captured(1).toInt();
    log(line.startsWith(QLatin1String("velastra-render: ")) ? line.mid(17) : line);
}

void StudioWindow::child_finished(int exit_code, QProcess::ExitStatus status)
{
    child_output();
    if (!child_partial_line.trimmed().isEmpty())
        child_line(child_partial_line);
    child_partial_line.clear();
    cancel_button->setEnabled(false);
    const QFileInfo out(child_out);
    const bool finished =
        status == QProcess::NormalExit && (exit_code == 0 || (exit_code >= 128 && out.exists()));
    if (finished) {
        progress->setValue(exit_code == 0 ? 1000 : progress->value());
        const double fps = job().fps.value_or(QStringLiteral("25")).toDouble();
        const QString summary = tr("%1：%2 帧，%3 MB，时长 %4")
                                    .arg(out.absoluteFilePath())
                                    .arg(child_frames)
                                    .arg(static_cast<double>(out.size()) / 1e6, 0, 'f', 1)
                                    .arg(velastra::player_time(fps > 0 ? child_frames / fps : 0));
        const QString text = exit_code == 0 ? tr("完成：%1").arg(summary)
                                            : tr("已取消：已制作的部分是完整可播放的文件，%1").arg(summary);
        progress_label->setText(text);
        log(text);
        show_status(text);
        play_button->setEnabled(true);
        folder_button->setEnabled(true);
    } else {
        const QString text =
            status == QProcess::CrashExit
                ? tr("velastra-render 意外退出，没有写出视频。")
                : tr("制作失败（退出码 %1），没有写出视频；原因见上面的消息。").arg(exit_code);
        progress_label->setText(text);
        log(text);
        show_status(text, true);
    }
    settings_changed();
    emit render_finished(exit_code);
}
