/*
 * Binds the tabs, the video pane and the render panel into one window around a single render job.
 * Edited fields and newly opened files lead to settings_changed, which builds the job, gathers its
 * problems, marks the fields and refreshes results, preview and plot marker. Data files are read
 * on the spot, while videos and frames are only asked of the scrubber and arrive later in
 * video_opened, video_failed and frame_ready. wanted_index is the frame asked for last and
 * shown_index the one on screen, negative while there is none. What is loaded is replaced only
 * once the new file has opened, so a failed open leaves it in use.
 */
#include "studio/studiowindow.h"

#include "job/sync.h"
#include "lab/labreport.h"
#include "results/resultsoptions.h"
#include "job/renderoptions.h"
#include "studio/datatab.h"
#include "studio/formparts.h"
#include "studio/picturetab.h"
#include "studio/previewview.h"
#include "studio/renderpanel.h"
#include "studio/playertime.h"
#include "studio/labfacts.h"
#include "studio/recentfiles.h"
#include "studio/jobcheck.h"
#include "studio/synctab.h"
#include "studio/undo.h"
#include "studio/videopane.h"
#include "video/videofile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction; tr() translates it where the dialog opens.
// The context must stay "StudioWindow", or that tr() no longer finds the translation. Both cases
// are listed because some file dialogs match patterns case-sensitively.
const char *const kVideoFilter = QT_TRANSLATE_NOOP(
    "StudioWindow", "视频文件 (*.mp4 *.mov *.mkv *.avi *.mts *.m2ts *.MP4 *.MOV *.MKV *.AVI *.MTS *.M2TS)");
const char *const kDataFilter =
    QT_TRANSLATE_NOOP("StudioWindow", "数据文件 (*.csv *.txt *.tsv *.CSV *.TXT *.TSV)");
const char *const kJobFilter = QT_TRANSLATE_NOOP("StudioWindow", "任务文件 (*.json)");
const char *const kAllFilter = QT_TRANSLATE_NOOP("StudioWindow", "所有文件 (*)");

// Whatever does not end like a data file counts as a video, a name without a suffix included:
// "RUN.CSV" lowers to csv and is data, "run.webm" is a video.
bool looks_like_video(const QString &path)
{
    static const QStringList data_suffixes{QStringLiteral("csv"), QStringLiteral("txt"),
                                           QStringLiteral("tsv")};
    return !data_suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

// The order matters: the tabs must exist before their fields can be merged, and the fields before
// settings are restored into them. The job is marked saved only after the restored state has gone
// through settings_changed.
StudioWindow::StudioWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("StudioWindow"));
    setWindowTitle(tr("Velastra 工作室"));
    setAcceptDrops(true);

    build_menus();
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    video_pane = new VideoPane(this);
    splitter->addWidget(video_pane);
    splitter->addWidget(build_side(splitter));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    status_label = new QLabel(this);
    status_label->setObjectName(QStringLiteral("status"));
    // With an ignored width hint, a long path in the status text cannot force the window wider.
    status_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(status_label, 1);
    // Keyed by the job's own keys, the same ones job_problems reports, so that a problem finds its
    // field by key alone.
    fields = sync_tab->fields();
    fields.insert(picture_tab->fields());
    connect_parts();
    build_onset_parts();

    // Most of the screen at first; later as it was left.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 9 / 10);
    restore_settings();
    // settings_changed returns at once while restoring is set, so one full pass is made here.
    settings_changed();
    mark_job_saved();
    add_editor_habits();
    // A focused line edit would use the arrow, Home and End keys itself; from the preview they can
    // reach keyPressEvent.
    video_pane->preview()->setFocus();
    // Ended by a signal the window is not closed: the work is kept all the same.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &StudioWindow::keep_work);
}

// The tabs and the render panel, in a column beside the video.
QWidget *StudioWindow::build_side(QSplitter *splitter)
{
    auto *side = new QWidget(splitter);
    auto *side_layout = new QVBoxLayout(side);
    side_layout->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QTabWidget(side);
    tabs->setObjectName(QStringLiteral("tabs"));
    data_tab = new DataTab(this);
    tabs->addTab(data_tab, tr("数据"));
    sync_tab = new SyncTab(this);
    tabs->addTab(sync_tab, tr("对齐与范围"));
    picture_tab = new PictureTab(this);
    tabs->addTab(picture_tab, tr("画面与输出"));
    // Only the tabs stretch; the render panel below keeps the height it asks for.
    side_layout->addWidget(tabs, 1);
    render_panel = new RenderPanel(this);
    side_layout->addWidget(render_panel);
    return side;
}

void StudioWindow::connect_parts()
{
    connect(video_pane, &VideoPane::frame_wanted, this, &StudioWindow::seek_frame);
    // The total is read when the signal comes, not when it is connected, as no video is open yet
    // at that point.
    connect(video_pane, &VideoPane::last_frame_wanted, this, [this] { seek_frame(frame_total() - 1); });
    connect(video_pane, &VideoPane::frames_stepped, this, &StudioWindow::step);
    // Seconds become whole frames, rounded to nearest: with second_frames() at 25, half a second
    // is 12.5 and steps 13 frames.
    connect(video_pane, &VideoPane::seconds_stepped, this,
            [this](double seconds) { step(std::llround(seconds * second_frames())); });
    // wanted_index follows the drag too, so that a key pressed afterwards steps from where the
    // drag ended.
    connect(video_pane, &VideoPane::dragged_to, this, [this](long long index) {
        wanted_index = index;
        scrubber.request(index, true);
    });
    connect(data_tab, &DataTab::columns_chosen, this, &StudioWindow::reread_data);
    connect(data_tab, &DataTab::test_chosen, this, &StudioWindow::settings_changed);
    connect(data_tab, &DataTab::card_preview_changed, this, &StudioWindow::recompose);
    connect(sync_tab, &SyncTab::changed, this, &StudioWindow::settings_changed);
    connect(sync_tab, &SyncTab::sync_wanted, this, &StudioWindow::sync_here);
    connect(sync_tab, &SyncTab::mark_start_wanted, this, &StudioWindow::mark_start);
    connect(sync_tab, &SyncTab::mark_end_wanted, this, &StudioWindow::mark_end);
    connect(sync_tab, &SyncTab::status, this, &StudioWindow::show_status);
    connect(picture_tab, &PictureTab::changed, this, &StudioWindow::settings_changed);
    connect(picture_tab, &PictureTab::out_wanted, this, &StudioWindow::choose_out);
    connect(picture_tab, &PictureTab::figure_wanted, this, &StudioWindow::export_figure);
    connect(render_panel, &RenderPanel::render_wanted, this, [this] { start_render(); });
    connect(render_panel, &RenderPanel::copy_wanted, this, &StudioWindow::copy_command);
    connect(render_panel, &RenderPanel::status, this, &StudioWindow::show_status);
    connect(render_panel, &RenderPanel::finished, this, &StudioWindow::render_ended);

    // Queued, so that these slots run from the window's event loop and never inside the scrubber's
    // own emit, whichever thread that comes from. settle() relies on this when it delivers posted
    // events.
    connect(&scrubber, &velastra::Scrubber::opened, this, &StudioWindow::video_opened, Qt::QueuedConnection);
    connect(&scrubber, &velastra::Scrubber::failed, this, &StudioWindow::video_failed, Qt::QueuedConnection);
    connect(&scrubber, &velastra::Scrubber::frame_ready, this, &StudioWindow::frame_ready,
            Qt::QueuedConnection);
}

StudioWindow::~StudioWindow()
{
    // Quit by a signal while rendering: the file so far is finished, by the child alone if it takes
    // longer than this.
    if (rendering()) {
        // The stop has to be asked for first; otherwise the wait would be for the whole render.
        cancel_render();
        render_panel->wait_finished(10000);
    }
}

// In each of these dialogs an empty path means it was cancelled, and nothing changes then.
void StudioWindow::build_menus()
{
    QMenu *file = menuBar()->addMenu(tr("文件(&F)"));
    QAction *open_video_action = file->addAction(tr("打开视频(&V)…"), this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("打开视频"), dialog_folder(QStringLiteral("video")),
                                         tr(kVideoFilter) + QStringLiteral(";;") + tr(kAllFilter));
        if (!path.isEmpty())
            open_video(path);
    });
    open_video_action->setShortcut(QKeySequence::Open);
    file->addAction(tr("打开数据(&D)…"), this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("打开数据"), dialog_folder(QStringLiteral("data")),
                                         tr(kDataFilter) + QStringLiteral(";;") + tr(kAllFilter));
        if (!path.isEmpty())
            open_data(path);
    });
    recent_menu = file->addMenu(tr("最近的文件(&R)"));
    file->addSeparator();
    file->addAction(tr("打开任务(&J)…"), this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("打开任务"), dialog_folder(QStringLiteral("job")),
                                         tr(kJobFilter) + QStringLiteral(";;") + tr(kAllFilter));
        if (!path.isEmpty())
            open_job(path);
    });
    QAction *save = file->addAction(tr("保存任务(&S)…"), this, [this] {
        QString path = QFileDialog::getSaveFileName(
            this, tr("保存任务"),
            velastra::suggested_job_path(job_file, video_path, dialog_folder(QStringLiteral("job"))),
            tr(kJobFilter));
        if (path.isEmpty())
            return;
        // Only a name without any suffix gets one: "test" becomes "test.json". open_any tells a
        // job by this ending.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".json");
        save_job(path);
    });
    save->setObjectName(QStringLiteral("save_job"));
    save->setShortcut(QKeySequence::Save);
    file->addSeparator();
    // Goes through closeEvent, so quitting from the menu also asks while a render is running.
    QAction *quit = file->addAction(tr("退出(&Q)"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
}

// The output file, by the button beside its field.
void StudioWindow::choose_out()
{
    // The dialog does not ask about an existing file; the name is not final here, since
    // with_video_extension may still change it.
    const QString path =
        QFileDialog::getSaveFileName(this, tr("输出视频"), dialog_folder(QStringLiteral("out")),
                                     tr(kVideoFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    remember_folder(QStringLiteral("out"), path);
    // Once the text differs from suggested_out, video_opened no longer replaces it with a name
    // made from the video.
    fields[QStringLiteral("out")]->setText(velastra::with_video_extension(path));
}

// --- Files

void StudioWindow::open_any(const QString &path)
{
    // Jobs are tested first: looks_like_video knows only the data suffixes and would take a .json
    // for a video.
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        open_job(path);
    else if (looks_like_video(path))
        open_video(path);
    else
        open_data(path);
}

// Opened by itself, a video that replaces a different one starts with an empty sync and range.
void StudioWindow::open_video(const QString &path)
{
    load_video(path, true);
}

// Only starts the opening. opening_video names the one file whose answer is awaited: if a second
// file is asked for before the first has answered, the first answer no longer matches and is
// dropped. The path is made absolute so that this comparison and the one with video_path hold.
void StudioWindow::load_video(const QString &path, bool fresh_line_up)
{
    // What is loaded stays until this file has opened: one that cannot be opened changes nothing.
    opening_video = QFileInfo(path).absoluteFilePath();
    opening_fresh = fresh_line_up;
    remember_folder(QStringLiteral("video"), opening_video);
    show_status(tr("正在打开 %1 …").arg(opening_video));
    scrubber.open(opening_video);
}

void StudioWindow::video_opened(std::shared_ptr<const velastra::VideoFrames> opened)
{
    if (opened->path != opening_video)
        return; // a file opened since
    // Another test's video: the sync and the range named times in the one before.
    const FieldUndo::Step one_step(undo);
    // The times are cleared only when a different video replaces a loaded one in a fresh line-up.
    // The first video, the same file opened again, and a load that asks to keep the line-up leave
    // them as they are.
    if (opening_fresh && !video_path.isEmpty() && opening_video != video_path) {
        bool cleared = false;
        for (const char *key : {"sync_data", "sync_video", "start", "end"}) {
            QLineEdit *edit = fields[QLatin1String(key)];
            // Looked at before clear(), so that the log speaks of cleared times only where a field
            // held something.
            cleared = cleared || !edit->text().isEmpty();
            edit->clear();
        }
        if (cleared)
            log(tr("对齐和范围属于上一个视频，已清空。"));
    }
    // An empty opening_video means that no answer is awaited any more.
    video_path = opening_video;
    opening_video.clear();
    frames = std::move(opened);
    // Until the new video's first frame arrives, the negative index and the null picture keep
    // sync_here, the range marks, the plot marker and recompose from using a frame of the video
    // before.
    shown_index = -1;
    source_picture = QImage();
    // Named after the video, and after the next one, until a name of one's own is typed or chosen.
    QLineEdit *out = fields[QStringLiteral("out")];
    // Text equal to the last suggestion was not typed by the user and may follow the video.
    // "run.1.mp4" gives "run.1-velastra.mp4" in the same folder, as completeBaseName cuts only the
    // last suffix.
    if (out->text().isEmpty() || out->text() == suggested_out) {
        const QFileInfo info(video_path);
        suggested_out = info.dir().filePath(info.completeBaseName() + QStringLiteral("-velastra.mp4"));
        out->setText(suggested_out);
    }
    remember_recent(video_path);
    video_pane->open_video(static_cast<int>(frames->times.size()));
    // Needs at least one frame time: back() here and the clamp in seek_frame both depend on it.
    show_status(tr("视频：%1，%2 帧，%3")
                    .arg(video_path)
                    .arg(frames->times.size())
                    .arg(velastra::player_time(frames->times.back())));
    if (frames->timed_by_index)
        log(tr("警告：视频 %1 没有可用的时间戳，按帧序号计时。").arg(video_path));
    seek_frame(take_opening_frame());
    settings_changed();
    // Works once, and only after the output name and settings above are in place, so that these do
    // not count as changes to the saved job.
    if (std::exchange(saved_once_opened, false))
        mark_job_saved();
    onset_files_changed();
    // Comes last, because the status line holds one message and settings_changed may write to it.
    // With 900 frames held and 1000 announced, it warns of a break after frame 900.
    if (const auto held = static_cast<long long>(frames->times.size()); held < frames->announced) {
        const QString text =
            tr("警告：视频 %1 在第 %2 帧后中断，文件头写的是 %3 帧：文件不完整，其余的帧没有了。")
                .arg(video_path)
                .arg(held)
                .arg(frames->announced);
        show_status(text, true);
        log(text);
    }
}

void StudioWindow::video_failed(const QString &path, const QString &why)
{
    if (path != opening_video)
        return;
    opening_video.clear();
    // Left set, it would mark the job saved when some later, unrelated video opens.
    saved_once_opened = false;
    QString text = tr("无法打开视频 %1：%2").arg(path, why);
    if (!video_path.isEmpty())
        text += QLatin1Char(' ') + tr("仍使用 %1。").arg(video_path);
    show_status(text, true);
    log(text);
}

void StudioWindow::open_data(const QString &path)
{
    // A job's delimiter and decimal mark were its data file's; kept where this one cannot be read.
    const velastra::RenderJob before = carried;
    // Cleared before the read, since read_data hands both to the reader and the old file's marks
    // would be forced on the new one.
    carried.delimiter.reset();
    carried.decimal.reset();
    if (!load_data(path)) {
        carried.delimiter = before.delimiter;
        carried.decimal = before.decimal;
    }
}

bool StudioWindow::load_data(const QString &path)
{
    const QString opened = QFileInfo(path).absoluteFilePath();
    remember_folder(QStringLiteral("data"), opened);
    // The column choices belong to the file before, so the new one is first read without them.
    const velastra::LabReadResult read = read_data(opened, false);
    if (!read.data) {
        // What is loaded stays: a file that cannot be read changes nothing.
        QString text = tr("无法读取数据文件 %1：%2").arg(opened, read.error);
        // The data tab shows the failure only when nothing is loaded; otherwise it goes on showing
        // the data still in use.
        if (data)
            text += QLatin1Char(' ') + tr("仍使用 %1。").arg(data_path);
        else
            data_tab->show_failure(text);
        show_status(text, true);
        log(text);
        return false;
    }
    // Set before show_data, which uses data_path for the report and to fill the column choosers.
    // The old choices are forgotten only now that the read has succeeded.
    data_path = opened;
    data_tab->forget_columns();
    show_data(read);
    remember_recent(data_path);
    return true;
}

// Reads the file with the job's delimiter and decimal mark, where it carries any, and with the
// chosen columns if asked; an empty name stands for a column not chosen.
velastra::LabReadResult StudioWindow::read_data(const QString &path, bool chosen_columns) const
{
    const QString refresh = fields[QStringLiteral("refresh")]->text().trimmed();
    const double step = refresh.isEmpty() ? 3.0 : refresh.toDouble();
    const auto column = [chosen_columns](const std::optional<QString> &chosen) {
        return chosen_columns ? chosen.value_or(QString()) : QString();
    };
    return velastra::read_lab_file(
        path, {column(data_tab->time_column()), column(data_tab->hrr_column()),
               column(data_tab->thr_column()), step > 0 ? step : 3.0,
               velastra::parse_lab_delimiter(carried.delimiter.value_or(QString())).value_or(QChar()),
               velastra::parse_lab_decimal(carried.decimal.value_or(QString())).value_or(QChar())});
}

void StudioWindow::reread_data()
{
    if (!data_path.isEmpty())
        show_data(read_data(data_path, true));
}

// Takes the result over even when it failed, unlike load_data, which returns before this call.
// After a reread with unusable columns data is therefore empty: settings_changed then clears the
// results and holds rendering back.
void StudioWindow::show_data(const velastra::LabReadResult &read)
{
    data = read.data;
    data_error = read.error;
    if (!data) {
        const QString text = tr("无法读取数据文件 %1：%2").arg(data_path, read.error);
        data_tab->show_failure(text);
        show_status(text, true);
        log(text);
    } else {
        // The report holds the reader's warnings.
        data_tab->show_read(velastra::lab_report(data_path, *data).join(QLatin1Char('\n')), *data);
        show_status(tr("数据：%1，%2 行").arg(data_path).arg(data->time.size()));
        fill_column_choosers();
    }
    settings_changed();
    onset_files_changed();
}

void StudioWindow::fill_column_choosers()
{
    // If the file cannot be opened again, the choosers stay as they are; the data already read are
    // not affected.
    QFile file(data_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // At most 64 MiB are read, which bounds the memory a huge file takes; the facts sought stand
    // in its header.
    const velastra::LabFileFacts facts = velastra::lab_file_facts(file.read(64 * 1024 * 1024));
    data_tab->add_columns(facts.columns);
    // This frame is data time D: by default what the file says of its zero.
    sync_tab->set_here_data(facts.t0 ? QString::number(*facts.t0, 'g', 10) : QStringLiteral("0"));
}

void StudioWindow::update_plot_marker()
{
    if (!data || shown_index < 0)
        return;
    const velastra::RenderJob j = job();
    // A missing half counts as 0, so with no sync set the pair is "0=0" and data zero falls on
    // video zero. A pair that cannot be parsed leaves the marker where it was.
    const auto sync = velastra::parse_sync(QStringLiteral("%1=%2").arg(
        j.sync_data.value_or(QStringLiteral("0")), j.sync_video.value_or(QStringLiteral("0"))));
    if (!sync)
        return;
    data_tab->mark_data_time(sync->data_time(shown_time));
}

// --- Scrubbing

long long StudioWindow::frame_total() const
{
    return frames ? static_cast<long long>(frames->times.size()) : 0;
}

// Counts from wanted_index, so quick key presses add up: five steps right from frame 100 ask for
// 105 even if the screen has only reached 101.
void StudioWindow::step(long long by)
{
    seek_frame(std::max(0LL, wanted_index + by)); // from the frame asked for last, shown or not yet
}

void StudioWindow::seek_frame(long long index)
{
    if (!frames)
        return;
    // Steps past either end stop at the first or last frame. clamp needs an upper bound of at
    // least 0, hence a video with one frame or more.
    wanted_index = std::clamp(index, 0LL, frame_total() - 1);
    scrubber.request(wanted_index);
}

void StudioWindow::frame_ready(long long index, double video_time, const QImage &picture,
                               velastra::FrameShown what)
{
    if (!frames)
        return;
    // The shown frame's state is set first because recompose and update_plot_marker read it; the
    // signal goes out last, when the preview and marker have been dealt with.
    shown_index = index;
    shown_time = video_time;
    source_picture = picture;
    video_pane->show_frame(index, frame_total() - 1, video_time, what == velastra::FrameShown::KeyFrame);
    recompose();
    update_plot_marker();
    emit frame_shown_changed(index);
}

void StudioWindow::settle()
{
    // Two rounds are needed after opening a video: the first delivers the opened signal, whose
    // slot asks for a frame, and the second waits for that frame and delivers it.
    for (int round = 0; round < 2; ++round) {
        scrubber.wait_idle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void StudioWindow::keyPressEvent(QKeyEvent *event)
{
    // With 25 frames to the second, Shift+Right moves 25 frames and Page Down 250. Keys not listed
    // go on to the base class.
    const long long second = second_frames();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        return step(shift ? -second : -1);
    case Qt::Key_Right:
        return step(shift ? second : 1);
    case Qt::Key_PageUp:
        return step(-10 * second);
    case Qt::Key_PageDown:
        return step(10 * second);
    case Qt::Key_Home:
        return seek_frame(0);
    case Qt::Key_End:
        return seek_frame(frame_total() - 1);
    default:
        QMainWindow::keyPressEvent(event);
    }
}

// --- Lining up and settings

void StudioWindow::sync_here(double data_time)
{
    // The time used below is that of the frame on screen, not of one still being fetched, so there
    // must be a shown frame.
    if (shown_index < 0)
        return show_status(tr("先打开视频。"), true);
    // Both halves of the pair change as one undo step; undoing only one would leave a line-up that
    // nobody chose.
    const FieldUndo::Step one_step(undo);
    fields[QStringLiteral("sync_data")]->setText(QString::number(data_time, 'g', 10));
    fields[QStringLiteral("sync_video")]->setText(
        velastra::marked_time(shown_time, velastra::Rounding::Nearest));
    show_status(
        tr("数据时间 %1 s 对齐到视频时间 %2。").arg(data_time).arg(velastra::player_time(shown_time)));
    // The button took the keys; the next frame wanted is the picture's.
    video_pane->preview()->setFocus();
}

// Rounding down keeps the marked frame inside the range: for a frame at 12.3467 s, a start of
// 12.346 still includes it, while 12.347 would begin after it.
void StudioWindow::mark_start()
{
    if (shown_index >= 0)
        fields[QStringLiteral("start")]->setText(velastra::marked_time(shown_time, velastra::Rounding::Down));
}

void StudioWindow::mark_end()
{
    if (shown_index >= 0)
        fields[QStringLiteral("end")]->setText(velastra::marked_time(shown_time, velastra::Rounding::Down));
}

// The one pass that brings everything derived from the fields up to date. It has to run after any
// change to the data, the video or the settings; while restoring is set it does nothing, as the
// fields are then only partly filled.
void StudioWindow::settings_changed()
{
    if (restoring)
        return;
    const velastra::RenderJob j = job();
    // The map is replaced whole, so a field put right drops out of it. The two checks against the
    // data add to sync_data only while it has no entry, because insert would overwrite the reason
    // already there.
    field_problems = velastra::job_problems(j);
    // Found now, not when the render ends.
    if (data && !field_problems.contains(QStringLiteral("sync_data")))
        if (const QString why = velastra::sync_outside_data(j, *data); !why.isEmpty())
            field_problems.insert(QStringLiteral("sync_data"), why);
    // Needs the video as well, since its first and last frame times bound what can be drawn.
    if (data && frames && !field_problems.contains(QStringLiteral("sync_data")))
        if (const QString why =
                velastra::data_after_video(j, *data, frames->times.front(), frames->times.back());
            !why.isEmpty())
            field_problems.insert(QStringLiteral("sync_data"), why);
    mark_problems(j);
    // Rendering needs a video, data, an output name and no problem in any field, and no render
    // already under way.
    const bool ready = field_problems.isEmpty() && frames && data && j.out && !rendering();
    render_panel->set_ready(ready);
    const QString problems_text =
        tr("有 %1 个设置不能使用（已标红，提示里写明原因）；改正后才能制作。").arg(field_problems.size());
    // Without problems the line is emptied only if it still shows the last problem text; a message
    // written since then stays.
    if (!field_problems.isEmpty())
        show_status(problems_text, true);
    else if (status_label->text() == shown_problems)
        show_status(QString()); // fixed meanwhile
    // Remembered after the comparison above, which needs the text of the pass before.
    shown_problems = field_problems.isEmpty() ? QString() : problems_text;
    picture_tab->follow_codec();
    show_results(j);
    // Relies on field_problems being complete, as recompose leaves the preview alone while any
    // field has a problem.
    recompose();
    update_plot_marker();
    save_settings();
    editor_follow_fields();
}

void StudioWindow::show_results(const velastra::RenderJob &j)
{
    if (!data) {
        data_tab->show_results({});
        return;
    }
    // The job goes through the parser of the renderer's command line, so the results use the
    // options a render would. The first entry stands in the place of the program name.
    const velastra::ParsedRenderOptions parsed = velastra::parse_render_options(
        QStringList{QStringLiteral("velastra-render")} + velastra::job_arguments(j));
    // Arguments that do not parse into a render leave the results last shown in place.
    if (parsed.action != velastra::ParsedRenderOptions::Action::Render)
        return;
    data_tab->show_results(velastra::results_lines(
        velastra::compute_results(velastra::results_input(*data), parsed.options.results)));
}

// Marks the fields that cannot be used, with the reasons in the studio's words in the tool tip, and
// shows the automatic time axis's length.
void StudioWindow::mark_problems(const velastra::RenderJob &j)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QLineEdit *edit = it.value();
        const auto problem = field_problems.constFind(it.key());
        // A path the field may show elided: the whole of it first.
        const QString path = qobject_cast<velastra::PathField *>(edit) ? edit->text() : QString();
        // Style and tool tip are set in both cases, so that a mark from an earlier pass goes away.
        // For a field that shows no path, path is empty and the tip is cleared.
        if (problem == field_problems.cend()) {
            edit->setStyleSheet(QString());
            edit->setToolTip(path);
        } else {
            edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd6d6; }"));
            const QString reason = tr("不能使用：%1").arg(*problem);
            edit->setToolTip(path.isEmpty() ? reason : path + QLatin1Char('\n') + reason);
        }
    }
    // The automatic time axis, as velastra-render fits it to the data time rendered.
    QString automatic;
    // Worked out only while the job sets no x_range of its own. Without a video the stated length
    // is passed as 0.
    if (data && !j.x_range) {
        const velastra::ParsedRenderOptions parsed = velastra::parse_render_options(
            QStringList{QStringLiteral("velastra-render")} + velastra::job_arguments(j));
        if (parsed.action == velastra::ParsedRenderOptions::Action::Render)
            automatic = velastra::render_chart_settings(
                            parsed.options, *data, nullptr,
                            velastra::rendered_span_end(parsed.options, frames ? frames->stated_length : 0))
                            .x_range;
    }
    // Still empty when there are no data, when the field has a value, or when the arguments do not
    // parse; the placeholder then gives no length.
    if (automatic.isEmpty())
        fields[QStringLiteral("x_range")]->setPlaceholderText(tr("自动"));
    else
        fields[QStringLiteral("x_range")]->setPlaceholderText(tr("自动（%1）").arg(automatic));
}

// Draws the shown frame as the render would, or the card in its place. Each early return leaves
// the last picture standing.
void StudioWindow::recompose()
{
    if (source_picture.isNull() || !data || !field_problems.isEmpty())
        return;
    const velastra::RenderJob j = job();
    const QStringList arguments = QStringList{QStringLiteral("velastra-render")} + velastra::job_arguments(j);
    // The composer is set up again only when the arguments differ from those of its last set-up,
    // so scrubbing with unchanged settings goes straight to composing.
    if (!composer || arguments != composed_with) {
        const velastra::ParsedRenderOptions parsed = velastra::parse_render_options(arguments);
        if (parsed.action != velastra::ParsedRenderOptions::Action::Render)
            return;
        if (!composer)
            composer = std::make_unique<velastra::FrameComposer>();
        composer->set_up(parsed.options, *data, frames ? frames->stated_length : 0);
        composed_with = arguments;
    }
    preview_picture = data_tab->card_previewed() ? composer->compose_card(source_picture, shown_time)
                                                 : composer->compose(source_picture, shown_time);
    video_pane->preview()->set_picture(preview_picture);
}

// Each call replaces both text and colour, so an ordinary message also ends the red of a problem.
// settings_changed recognises its own message by this text.
void StudioWindow::show_status(const QString &text, bool problem)
{
    status_label->setText(text);
    status_label->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
}

QString StudioWindow::status_text() const
{
    return status_label->text();
}

void StudioWindow::log(const QString &text)
{
    render_panel->log(text);
}

QString StudioWindow::render_log() const
{
    return render_panel->log_text();
}

// --- Remembering

QString StudioWindow::dialog_folder(const QString &kind) const
{
    // Tries the folder last used for this kind, then the last used for any kind, then home. A
    // remembered folder that no longer exists fails isDir() and is passed over.
    const QString folder = QSettings().value(QStringLiteral("folders/") + kind).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString any = QSettings().value(QStringLiteral("folders/last")).toString();
    return !any.isEmpty() && QFileInfo(any).isDir() ? any : QDir::homePath();
}

void StudioWindow::remember_folder(const QString &kind, const QString &path)
{
    QSettings settings;
    // This is the folder holding the file, and the file itself need not exist, as with an output
    // not yet rendered. "last" is written too, for kinds that have no folder of their own yet.
    const QString folder = QFileInfo(path).absolutePath();
    settings.setValue(QStringLiteral("folders/") + kind, folder);
    settings.setValue(QStringLiteral("folders/last"), folder);
}

// The list is read from the settings, changed and written back before the menu is rebuilt, because
// the menu reads the stored list again.
void StudioWindow::remember_recent(const QString &path)
{
    QSettings settings;
    settings.setValue(
        QStringLiteral("recent"),
        velastra::recent_files_after(settings.value(QStringLiteral("recent")).toStringList(), path));
    rebuild_recent_menu();
}

void StudioWindow::rebuild_recent_menu()
{
    recent_menu->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recent")).toStringList();
    // The path is captured by value: the action is triggered long after the loop's reference has
    // ended.
    for (const QString &path : recent)
        recent_menu->addAction(path, this, [this, path] { open_any(path); });
    recent_menu->setEnabled(!recent.isEmpty());
}

// --- Drops and closing

void StudioWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URL is accepted here; dropEvent then skips those that are not local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void StudioWindow::dropEvent(QDropEvent *event)
{
    // Files are opened in the order dropped, so a video and its data can come together. Of several
    // videos the last one stays, since each load_video replaces the path whose answer is awaited.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            open_any(url.toLocalFile());
    event->acceptProposedAction();
}

void StudioWindow::closeEvent(QCloseEvent *event)
{
    // Closed again while stopping: the child finishes the file on its own.
    if (rendering() && !close_when_rendered) {
        const auto answer = QMessageBox::question(
            this, tr("正在制作"), tr("视频还在制作中。停止制作并退出吗？已制作的部分会保存为完整的文件。"));
        if (answer == QMessageBox::Yes) {
            // The window stays until the file is finished, however long that takes.
            cancel_render();
            // Lets a further close skip the question and go through.
            close_when_rendered = true;
        }
        // Ignored for either answer: after No the render goes on, after Yes the window waits for
        // the file to be finished.
        event->ignore();
        return;
    }
    QSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
    // Also connected to aboutToQuit, so it may run twice in one exit and has to bear that.
    keep_work();
    event->accept();
}
