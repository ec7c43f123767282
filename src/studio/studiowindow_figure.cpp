/*
 * Opens the report figure's dialog by turning the job into velastra-render's arguments and parsing
 * them back, so that the figure takes its options the way the command line gives them.
 */
#include "studio/studiowindow.h"

#include "job/renderjob.h"
#include "studio/figuredialog.h"

#include <QDir>
#include <QFileInfo>

FigureDialog *StudioWindow::export_figure()
{
    // Brings field_problems up to date before it is tested.
    settings_changed();
    if (!data || !field_problems.isEmpty()) {
        show_status(tr("还不能导出报告图：先打开数据，并改正标红的设置。"), true);
        return nullptr;
    }
    const velastra::RenderJob j = job();
    const velastra::ParsedRenderOptions parsed = velastra::parse_render_options(
        QStringList{QStringLiteral("velastra-render")} + velastra::job_arguments(j));
    if (parsed.action != velastra::ParsedRenderOptions::Action::Render) {
        show_status(parsed.text, true);
        return nullptr;
    }
    // The job's figure, else one named after the output video.
    QString path = j.still.value_or(QString());
    // An output of /a/run.1.mp4 suggests /a/run.1.png, since completeBaseName cuts only the last
    // suffix.
    if (path.isEmpty() && j.out)
        path = QFileInfo(*j.out).absoluteDir().filePath(QFileInfo(*j.out).completeBaseName() +
                                                        QStringLiteral(".png"));
    auto *dialog = new FigureDialog(parsed.options, *data, source_picture, path, this);
    // The dialog deletes itself on closing, so the returned pointer must not be kept beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
