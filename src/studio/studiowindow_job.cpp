/*
 * Moves the settings between the window's fields, a RenderJob, job files and QSettings. job()
 * gathers the fields, the tabs' choices and the carried values into a job; set_job spreads one
 * back over the same places and loads the files it names. open_job and save_job go through these
 * two and then record the result as saved. save_settings and restore_settings deal with the
 * remembered look, and the restoring flag keeps a bulk change of the fields from being written
 * back halfway.
 */
#include "studio/studiowindow.h"

#include "studio/datatab.h"
#include "studio/picturetab.h"
#include "studio/renderpanel.h"
#include "studio/labfacts.h"
#include "studio/jobcheck.h"
#include "studio/undo.h"
#include "job/sync.h"
#include "video/videofile.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

namespace {

// The setting keys the fields stand for, in the job's names.
const char *const kTextKeys[] = {"sync_data", "sync_video", "x_origin", "start",   "end",
                                 "x_range",   "hrr_max",    "hrr_name", "thr_max", "thr_name",
                                 "refresh",   "speed",      "fps",      "crf",     "out"};

// The fields remembered between sessions: the look, not the files' own values (sync, range, time
// axis, output), which belong to a job.
const char *const kRememberedKeys[] = {"hrr_max", "hrr_name", "thr_max", "thr_name",
                                       "speed",   "fps",      "crf",     "refresh"};

// Blank text counts as unset, and other text loses its outer spaces: " 12 " gives "12".
std::optional<QString> text_or_unset(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text.trimmed();
}

using JobText = std::optional<QString> velastra::RenderJob::*;

// Finds the RenderJob member behind a field's key, so that job() and set_job can loop over
// kTextKeys. An unknown key gives a null member pointer, which both loops would dereference
// unchecked: a key added to kTextKeys needs an entry here as well.
JobText job_member(const QString &key)
{
    static const QMap<QString, JobText> members{
        {QStringLiteral("sync_data"), &velastra::RenderJob::sync_data},
        {QStringLiteral("sync_video"), &velastra::RenderJob::sync_video},
        {QStringLiteral("x_origin"), &velastra::RenderJob::x_origin},
        {QStringLiteral("start"), &velastra::RenderJob::start},
        {QStringLiteral("end"), &velastra::RenderJob::end},
        {QStringLiteral("x_range"), &velastra::RenderJob::x_range},
        {QStringLiteral("hrr_max"), &velastra::RenderJob::hrr_max},
        {QStringLiteral("hrr_name"), &velastra::RenderJob::hrr_name},
        {QStringLiteral("thr_max"), &velastra::RenderJob::thr_max},
        {QStringLiteral("thr_name"), &velastra::RenderJob::thr_name},
        {QStringLiteral("refresh"), &velastra::RenderJob::refresh},
        {QStringLiteral("speed"), &velastra::RenderJob::speed},
        {QStringLiteral("fps"), &velastra::RenderJob::fps},
        {QStringLiteral("crf"), &velastra::RenderJob::crf},
        {QStringLiteral("out"), &velastra::RenderJob::out},
    };
    return members.value(key, nullptr);
}

} // namespace

velastra::RenderJob StudioWindow::job() const
{
    velastra::RenderJob j;
    if (!video_path.isEmpty())
        j.video = video_path;
    if (!data_path.isEmpty())
        j.data = data_path;
    j.time_col = data_tab->time_column();
    j.hrr_col = data_tab->hrr_column();
    j.thr_col = data_tab->thr_column();
    for (const char *key : kTextKeys)
        j.*job_member(QLatin1String(key)) = text_or_unset(fields[QLatin1String(key)]->text());
    // A relative name is resolved against the studio's working folder here, so the job and the
    // command built from it do not depend on the folder they are used in.
    if (j.out)
        j.out = velastra::with_video_extension(QFileInfo(*j.out).absoluteFilePath());
    // The studio's own defaults: axes fitted to the data, H.264. An empty time axis stays unset, so
    // that velastra-render fits it to the data time rendered, as the preview does.
    if (!j.hrr_max)
        j.hrr_max = QStringLiteral("auto");
    if (!j.thr_max)
        j.thr_max = QStringLiteral("auto");
    j.codec = picture_tab->codec();
    // The crf goes only with h264. Its field keeps the text, so switching the codec back brings
    // the value back into the job.
    if (j.codec != QLatin1String("h264"))
        j.crf.reset();
    j.outline = picture_tab->outline();
    // These come from the last set_job. A RenderJob member that has neither a field nor a line
    // here and in set_job would be lost when an opened job is saved again.
    j.delimiter = carried.delimiter;
    j.decimal = carried.decimal;
    j.as_window = carried.as_window;
    j.test = data_tab->test();
    // What the results need of the test, which the studio has no fields for, as the job had it.
    j.t0 = carried.t0;
    j.area = carried.area;
    j.ignition = carried.ignition;
    j.burner = carried.burner;
    j.burner_start = carried.burner_start;
    j.card = carried.card;
    j.still = carried.still;
    j.still_at = carried.still_at;
    j.still_size = carried.still_size;
    j.still_no_results = carried.still_no_results;
    return j;
}

void StudioWindow::set_job(const velastra::RenderJob &j)
{
    restoring = true;
    for (const char *key : kTextKeys)
        fields[QLatin1String(key)]->setText((j.*job_member(QLatin1String(key))).value_or(QString()));
    if (j.x_range)
        fields[QStringLiteral("x_range")]->setText(*j.x_range);
    // An automatic axis shows as an empty field, and job() turns the empty field back into "auto",
    // so the value survives opening and saving.
    if (j.hrr_max == QLatin1String("auto"))
        fields[QStringLiteral("hrr_max")]->clear();
    if (j.thr_max == QLatin1String("auto"))
        fields[QStringLiteral("thr_max")]->clear();
    // A job that names no codec is shown as mpeg4, unlike the h264 that restore_settings starts
    // with when nothing is stored.
    picture_tab->set_codec(j.codec.value_or(QStringLiteral("mpeg4")));
    picture_tab->set_outline(j.outline);
    restoring = false;
    // Starts from an empty job so that nothing of the previous one lingers, and is filled before
    // load_data, which opens the file with the job's reading options.
    carried = velastra::RenderJob{};
    carried.delimiter = j.delimiter;
    carried.decimal = j.decimal;
    carried.as_window = j.as_window;
    carried.t0 = j.t0;
    carried.area = j.area;
    carried.ignition = j.ignition;
    carried.burner = j.burner;
    carried.burner_start = j.burner_start;
    carried.card = j.card;
    data_tab->choose_test(j.test);
    carried.still = j.still;
    carried.still_at = j.still_at;
    carried.still_size = j.still_size;
    carried.still_no_results = j.still_no_results;
    if (j.as_window)
        log(tr("此任务按窗口的方式制作（as_window），预览显示的是按试验时钟合成的画面。"));
    if (j.data) {
        load_data(*j.data);
        // The columns are chosen once the file is loaded, and the data are then read again with
        // them.
        data_tab->choose_columns(j.time_col, j.hrr_col, j.thr_col);
        reread_data();
    }
    // Earlier studios saved the automatic time axis as its length over the whole data: the field
    // stays automatic, and follows the data.
    if (QLineEdit *x_range = fields[QStringLiteral("x_range")]; data && j.x_range) {
        bool ok = false;
        // An origin that is unset or not a number counts as 0. With x_range "600" the field is
        // cleared only if auto_x_range gives exactly 600 for that origin; any other length is
        // taken as the user's own and stays.
        const double origin = j.x_origin.value_or(QStringLiteral("0")).toDouble(&ok);
        if (j.x_range->toDouble() == velastra::auto_x_range(*data, ok ? origin : 0))
            x_range->clear();
    }
    if (j.video) {
        // Called without fresh_line_up, since the sync and range fields just filled belong to this
        // video and must not be cleared.
        load_video(*j.video);
        // Shown first at the sync, else at the start mark, once it has opened.
        opening_path = opening_video;
        // take_opening_frame prefers a frame to a time, so a leftover frame would hide the job's
        // sync. restore_kept_work sets its own frame after calling set_job for the same reason.
        opening_frame.reset();
        opening_time = velastra::parse_video_time(j.sync_video.value_or(QString()));
        if (!opening_time)
            opening_time = velastra::parse_video_time(j.start.value_or(QString()));
        opening_note.clear();
    }
    settings_changed();
}

QString StudioWindow::command_line() const
{
    return velastra::shell_command(QStringLiteral("velastra-render"),
                                   velastra::job_arguments(velastra::without_figure(job())));
}

bool StudioWindow::open_job(const QString &path)
{
    const velastra::JobRead read = velastra::read_job(path);
    if (!read.ok()) {
        const QString text = tr("无法读取任务文件 %1：%2").arg(path, read.error);
        show_status(text, true);
        log(text);
        return false;
    }
    remember_folder(QStringLiteral("job"), path);
    set_job(read.job);
    // The snapshot is taken from the fields, not from read.job: job() fills in automatic axes and
    // an absolute output path, and keep_work would otherwise take those for unsaved changes.
    mark_job_saved();
    job_file = QFileInfo(path).absoluteFilePath();
    undo->start_over();
    // While the video is still opening, job() may not name it yet, so the snapshot above has to be
    // taken again later.
    saved_once_opened = !opening_video.isEmpty();
    for (const QString &warning : read.warnings)
        log(tr("警告：%1").arg(warning));
    show_status(tr("任务已打开：%1").arg(path));
    return true;
}

bool StudioWindow::save_job(const QString &path)
{
    // An empty text means success. On failure the saved arguments and job_file stay as they were,
    // so keep_work still sees the changes as unsaved.
    const QString problem = velastra::write_job(job(), path);
    if (!problem.isEmpty()) {
        const QString text = tr("无法保存任务文件 %1：%2").arg(path, problem);
        show_status(text, true);
        log(text);
        return false;
    }
    remember_folder(QStringLiteral("job"), path);
    mark_job_saved();
    job_file = QFileInfo(path).absoluteFilePath();
    show_status(tr("任务已保存：%1").arg(path));
    return true;
}

void StudioWindow::save_settings() const
{
    if (restoring)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("settings"));
    // A value marked red (a faulty job's, say) is not remembered: the last good one stays.
    for (const char *key : kRememberedKeys)
        if (!field_problems.contains(QLatin1String(key)))
            settings.setValue(QLatin1String(key), fields[QLatin1String(key)]->text());
    settings.setValue(QStringLiteral("codec"), picture_tab->codec());
    settings.setValue(QStringLiteral("outline"), picture_tab->outline());
    settings.endGroup();
}

void StudioWindow::restore_settings()
{
    restoring = true;
    QSettings settings;
    settings.beginGroup(QStringLiteral("settings"));
    for (const char *key : kRememberedKeys)
        fields[QLatin1String(key)]->setText(settings.value(QLatin1String(key)).toString());
    picture_tab->set_codec(settings.value(QStringLiteral("codec"), QStringLiteral("h264")).toString());
    picture_tab->set_outline(settings.value(QStringLiteral("outline"), true).toBool());
    settings.endGroup();
    // Earlier studios remembered values that were marked red: those start empty, as on a first run.
    const QMap<QString, QString> problems = velastra::job_problems(job());
    for (const char *key : kRememberedKeys)
        if (problems.contains(QLatin1String(key)))
            fields[QLatin1String(key)]->clear();
    restoring = false;
    rebuild_recent_menu();
    // Read through a fresh QSettings, outside the "settings" group. Nothing stored leaves the
    // window's size as it is.
    if (const QByteArray geometry = QSettings().value(QStringLiteral("window/geometry")).toByteArray();
        !geometry.isEmpty())
        restoreGeometry(geometry);
}
