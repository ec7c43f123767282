#include "studio/studiowindow.h"

#include "job/progress.h"
#include "job/renderjob.h"
#include "studio/renderpanel.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

bool StudioWindow::rendering() const
{
    return render_panel->rendering();
}

int StudioWindow::progress_updates() const
{
    return render_panel->progress_updates();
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
    // An earlier video stays until the new one is finished: the render goes to a name of its own
    // beside it and takes its place only when it has ended well, so that a cancelled or failed one
    // is kept there. Devices and FIFOs are written into as velastra-render does.
    const QFileInfo earlier(out);
    const QString replaces = earlier.isFile() ? earlier.canonicalFilePath() : QString();
    // A job's figure is the figure dialog's; the render makes the video.
    velastra::RenderJob child_job = velastra::without_figure(j);
    if (!replaces.isEmpty())
        child_job.out = velastra::cancelled_name(replaces);
    QStringList arguments = velastra::job_arguments(child_job);
    if (replaces.isEmpty() && earlier.exists())
        arguments << QStringLiteral("--overwrite");
    // Messages and progress come as JSON lines on stdout; stderr then holds only a usage error.
    arguments << QStringLiteral("--quiet") << QStringLiteral("--progress") << QStringLiteral("5");
    render_panel->start(arguments, out, replaces);
    return true;
}

void StudioWindow::cancel_render()
{
    render_panel->stop();
}

void StudioWindow::render_ended(int exit_code)
{
    settings_changed(); // the render button follows the fields again
    emit render_finished(exit_code);
    if (close_when_rendered) {
        close_when_rendered = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void StudioWindow::copy_command()
{
    QApplication::clipboard()->setText(command_line());
    show_status(tr("命令已复制：%1").arg(command_line()));
}
