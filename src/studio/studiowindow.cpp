#include "studio/studiowindow.h"

#include "render/clock.h"
#include "data/labreport.h"
#include "render/renderoptions.h"
#include "studio/previewview.h"
#include "studio/showinfolder.h"
#include "studio/studiologic.h"
#include "video/videofile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <csignal>

namespace {

const char *const kVideoFilter = QT_TRANSLATE_NOOP(
    "StudioWindow", "视频文件 (*.mp4 *.mov *.mkv *.avi *.mts *.m2ts *.MP4 *.MOV *.MKV *.AVI *.MTS *.M2TS)");
const char *const kDataFilter =
    QT_TRANSLATE_NOOP("StudioWindow", "数据文件 (*.csv *.txt *.tsv *.CSV *.TXT *.TSV)");
const char *const kJobFilter = QT_TRANSLATE_NOOP("StudioWindow", "任务文件 (*.json)");
const char *const kAllFilter = QT_TRANSLATE_NOOP("StudioWindow", "所有文件 (*)");

// The setting keys the fields stand for, in the job's names.
const char *const kTextKeys[] = {"sync_data", "sync_video", "x_origin", "start",   "end",
                                 "x_range",   "hrr_max",    "hrr_name", "thr_max", "thr_name",
                                 "refresh",   "speed",      "fps",      "crf",     "out"};

// The fields remembered between sessions: the look, not the files' own values (sync, range, time
// axis, output), which belong to a job.
const char *const kRememberedKeys[] = {"hrr_max", "hrr_name", "thr_max", "thr_name",
                                       "speed",   "fps",      "crf",     "refresh"};

std::optional<QString> text_or_unset(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text.trimmed();
}

using JobText = std::optional<QString> velastra::RenderJob::*;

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

// A click on the slider's groove jumps there and drags on from there, as in video players.
class JumpingSliderStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Long texts (a lab's column headers, a translation) must not widen the window past a 1366 px
// screen: a chooser shows what fits, a form puts a field below its label where both do not fit.
QComboBox *narrow_chooser(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

QFormLayout *narrow_form(QWidget *parent = nullptr)
{
    auto *form = new QFormLayout(parent);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    return form;
}

bool looks_like_video(const QString &path)
{
    static const QStringList data_suffixes{QStringLiteral("csv"), QStringLiteral("txt"),
                                           QStringLiteral("tsv")};
    return !data_suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

StudioWindow::StudioWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("StudioWindow"));
    setWindowTitle(tr("Velastra 工作室"));
    setAcceptDrops(true);

    build_menus();
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(build_video_side());
    auto *side = new QWidget(splitter);
    auto *side_layout = new QVBoxLayout(side);
    side_layout->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QTabWidget(side);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(build_data_tab(), tr("数据"));
    tabs->addTab(build_sync_tab(), tr("对齐与范围"));
    tabs->addTab(build_settings_tab(), tr("画面与输出"));
    side_layout->addWidget(tabs, 1);
    side_layout->addWidget(build_render_side());
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    status_label = new QLabel(this);
    status_label->setObjectName(QStringLiteral("status"));
    status_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(status_label, 1);

    connect(&scrubber, &velastra::Scrubber::opened, this, &StudioWindow::video_opened, Qt::QueuedConnection);
    connect(&scrubber, &velastra::Scrubber::failed, this, &StudioWindow::video_failed, Qt::QueuedConnection);
    connect(&scrubber, &velastra::Scrubber::frame_ready, this, &StudioWindow::frame_ready,
            Qt::QueuedConnection);
    connect(&child, &QProcess::readyReadStandardError, this, &StudioWindow::child_output);
    connect(&child, &QProcess::readyReadStandardOutput, this, &StudioWindow::child_output);
    connect(&child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &StudioWindow::child_finished);
    connect(&child, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            const QString text = tr("无法启动 %1：%2").arg(child.program(), child.errorString());
            progress_label->setText(text);
            log(text);
            show_status(text, true);
            render_ended(-1);
        }
    });
    child.setProcessChannelMode(QProcess::SeparateChannels);

    // Most of the screen at first; later as it was left.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 9 / 10);
    restore_settings();
    settings_changed();
    view->setFocus();
}

StudioWindow::~StudioWindow()
{
    // Quit by a signal while rendering: the file so far is finished, by the child alone if it takes
    // longer than this.
    if (rendering()) {
        cancel_render();
        child.waitForFinished(10000);
    }
}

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
    file->addAction(tr("保存任务(&S)…"), this, [this] {
        QString path = QFileDialog::getSaveFileName(this, tr("保存任务"),
                                                    dialog_folder(QStringLiteral("job")), tr(kJobFilter));
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".json");
        save_job(path);
    });
    file->addSeparator();
    QAction *quit = file->addAction(tr("退出(&Q)"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
}

QWidget *StudioWindow::build_video_side()
{
    auto *side = new QWidget(this);
    auto *layout = new QVBoxLayout(side);
    view = new velastra::PreviewView(side);
    view->setObjectName(QStringLiteral("preview"));
    layout->addWidget(view, 1);

    slider = new QSlider(Qt::Horizontal, side);
    slider->setObjectName(QStringLiteral("scrub"));
    slider->setEnabled(false);
    slider->setFocusPolicy(Qt::NoFocus);
    auto *jumping = new JumpingSliderStyle;
    jumping->setParent(slider);
    slider->setStyle(jumping);
    layout->addWidget(slider);
    // While the slider is dragged the small pictures (or key frames) come, and the exact frame where
    // it stops.
    connect(slider, &QSlider::sliderMoved, this, [this](int value) {
        wanted_index = value;
        scrubber.request(value, true);
    });
    connect(slider, &QSlider::sliderReleased, this, [this] { seek_frame(slider->value()); });
    connect(slider, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(
                this, [this] { seek_frame(slider->value()); }, Qt::QueuedConnection);
    });

    auto *row = new QHBoxLayout();
    struct Step {
        const char *name;
        QString text, tip;
        int kind; // 0 frames, 1 seconds, 2 start, 3 end
        double amount;
    };
    const Step steps[] = {
        {"go_start", QStringLiteral("|◀"), tr("开头 (Home)"), 2, 0},
        {"back_10s", QStringLiteral("◀◀ 10s"), tr("后退 10 秒 (Page Up)"), 1, -10},
        {"back_1s", QStringLiteral("◀ 1s"), tr("后退 1 秒 (Shift+←)"), 1, -1},
        {"back_frame", QStringLiteral("◀|"), tr("后退一帧 (←)"), 0, -1},
        {"next_frame", QStringLiteral("|▶"), tr("前进一帧 (→)"), 0, 1},
        {"next_1s", QStringLiteral("1s ▶"), tr("前进 1 秒 (Shift+→)"), 1, 1},
        {"next_10s", QStringLiteral("10s ▶▶"), tr("前进 10 秒 (Page Down)"), 1, 10},
        {"go_end", QStringLiteral("▶|"), tr("结尾 (End)"), 3, 0},
    };
    for (const Step &s : steps) {
        auto *b = new QPushButton(s.text, side);
        b->setObjectName(QLatin1String(s.name));
        b->setToolTip(s.tip);
        b->setFocusPolicy(Qt::NoFocus);
        const int kind = s.kind;
        const double amount = s.amount;
        connect(b, &QPushButton::clicked, this, [this, kind, amount] {
            if (kind == 2)
                seek_frame(0);
            else if (kind == 3)
                seek_frame(frame_total() - 1);
            else if (kind == 0)
                step(static_cast<long long>(amount));
            else
                step(std::llround(amount * second_frames()));
        });
        row->addWidget(b);
    }
    row->addStretch(1);
    time_label = new QLabel(QStringLiteral("--:--.--"), side);
    time_label->setObjectName(QStringLiteral("video_time"));
    QFont mono = time_label->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setPointSizeF(mono.pointSizeF() * 1.3);
    time_label->setFont(mono);
    time_label->setToolTip(tr("视频时间，取自帧的时间戳"));
    row->addWidget(time_label);
    frame_label = new QLabel(side);
    frame_label->setObjectName(QStringLiteral("frame_number"));
    frame_label->setMinimumWidth(
        frame_label->fontMetrics().horizontalAdvance(QStringLiteral("帧 000000 / 000000")));
    row->addWidget(frame_label);
    layout->addLayout(row);
    return side;
}

QLineEdit *StudioWindow::field(const QString &key, const QString &placeholder)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(key);
    edit->setPlaceholderText(placeholder);
    // Room for a time as the marks write it; a narrow form puts the field below its label instead.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 16);
    fields.insert(key, edit);
    connect(edit, &QLineEdit::textChanged, this, &StudioWindow::settings_changed);
    return edit;
}

QWidget *StudioWindow::build_data_tab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    report = new QTextBrowser(tab);
    report->setObjectName(QStringLiteral("report"));
    report->setPlaceholderText(tr("打开数据文件（文件菜单，或拖放到窗口上）。"));
    layout->addWidget(report, 2);

    auto *columns = narrow_form();
    auto chooser = [&](const char *name) {
        auto *box = narrow_chooser(tab);
        box->setObjectName(QLatin1String(name));
        box->addItem(tr("自动"));
        connect(box, qOverload<int>(&QComboBox::activated), this, [this] { reread_data(); });
        return box;
    };
    time_col = chooser("time_col");
    hrr_col = chooser("hrr_col");
    thr_col = chooser("thr_col");
    columns->addRow(tr("时间列"), time_col);
    columns->addRow(tr("HRR 列"), hrr_col);
    columns->addRow(tr("THR 列"), thr_col);
    layout->addLayout(columns);

    plot = new QCustomPlot(tab);
    plot->setObjectName(QStringLiteral("data_plot"));
    plot->setMinimumHeight(150);
    plot->addGraph(plot->xAxis, plot->yAxis);
    plot->addGraph(plot->xAxis, plot->yAxis2);
    plot->graph(0)->setPen(QPen(Qt::red, 1.5));
    plot->graph(1)->setPen(QPen(QColor(0, 150, 0), 1.5));
    plot->graph(0)->setName(QStringLiteral("HRR"));
    plot->graph(1)->setName(QStringLiteral("THR"));
    plot->yAxis2->setVisible(true);
    plot->xAxis->setLabel(tr("数据时间 (s)"));
    plot->legend->setVisible(true);
    QFont small = plot->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    plot->legend->setFont(small);
    marker = new QCPItemStraightLine(plot);
    marker->setPen(QPen(Qt::blue, 1, Qt::DashLine));
    marker->point1->setCoords(0, 0);
    marker->point2->setCoords(0, 1);
    layout->addWidget(plot, 1);
    return tab;
}

QWidget *StudioWindow::build_sync_tab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    auto *here = new QHBoxLayout();
    auto *here_button = new QPushButton(tr("此帧为数据时间"), tab);
    here_button->setObjectName(QStringLiteral("sync_here"));
    here_button->setToolTip(tr("把显示的这一帧对齐到左边输入的数据时间（如点火时刻）"));
    here_data = new QLineEdit(QStringLiteral("0"), tab);
    here_data->setObjectName(QStringLiteral("here_data"));
    here_data->setMaximumWidth(90);
    here->addWidget(here_button);
    here->addWidget(here_data);
    here->addWidget(new QLabel(tr("秒"), tab));
    here->addStretch(1);
    connect(here_button, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // A decimal comma, as lab exports write it, is a decimal point here.
        const double d =
            here_data->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return show_status(tr("数据时间“%1”不是秒数。").arg(here_data->text()), true);
        sync_here(d);
    });
    layout->addLayout(here);

    auto *form = narrow_form();
    form->addRow(tr("对齐：数据时间 (s)"), field(QStringLiteral("sync_data"), QStringLiteral("0")));
    form->addRow(tr("对应视频时间"), field(QStringLiteral("sync_video"), QStringLiteral("0")));
    form->addRow(tr("x 轴零点的数据时间 (s)"), field(QStringLiteral("x_origin"), QStringLiteral("0")));
    auto *start_row = new QHBoxLayout();
    start_row->addWidget(field(QStringLiteral("start"), tr("开头")));
    auto *mark_start_button = new QPushButton(tr("标记开始"), tab);
    mark_start_button->setObjectName(QStringLiteral("mark_start"));
    connect(mark_start_button, &QPushButton::clicked, this, &StudioWindow::mark_start);
    start_row->addWidget(mark_start_button);
    form->addRow(tr("从视频时间"), start_row);
    auto *end_row = new QHBoxLayout();
    end_row->addWidget(field(QStringLiteral("end"), tr("结尾")));
    auto *mark_end_button = new QPushButton(tr("标记结束"), tab);
    mark_end_button->setObjectName(QStringLiteral("mark_end"));
    connect(mark_end_button, &QPushButton::clicked, this, &StudioWindow::mark_end);
    end_row->addWidget(mark_end_button);
    form->addRow(tr("到视频时间"), end_row);
    layout->addLayout(form);
    auto *hint = new QLabel(tr("视频时间写作秒数或 mm:ss.s。先把视频拖到两边都知道的时刻（如燃烧器点火），"
                               "输入该时刻的数据时间，再按“此帧为数据时间”。"),
                            tab);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch(1);
    return tab;
}

QWidget *StudioWindow::build_settings_tab()
{
    auto *tab = new QWidget(this);
    auto *form = narrow_form(tab);
    form->addRow(tr("时间轴长度 (s)"), field(QStringLiteral("x_range"), tr("自动")));
    form->addRow(tr("HRR 轴上限"), field(QStringLiteral("hrr_max"), tr("自动")));
    form->addRow(tr("HRR 名称"), field(QStringLiteral("hrr_name")));
    form->addRow(tr("THR 轴上限"), field(QStringLiteral("thr_max"), tr("自动")));
    form->addRow(tr("THR 名称"), field(QStringLiteral("thr_name")));
    form->addRow(tr("加速倍数"), field(QStringLiteral("speed"), QStringLiteral("10")));
    form->addRow(tr("输出帧率"), field(QStringLiteral("fps"), QStringLiteral("25")));
    form->addRow(tr("无时间列时每行秒数"), field(QStringLiteral("refresh"), QStringLiteral("3")));
    codec = narrow_chooser(tab);
    codec->setObjectName(QStringLiteral("codec"));
    codec->addItem(tr("H.264（到处都能播放）"), QStringLiteral("h264"));
    codec->addItem(tr("MPEG-4 Visual（窗口的格式）"), QStringLiteral("mpeg4"));
    connect(codec, qOverload<int>(&QComboBox::currentIndexChanged), this, &StudioWindow::settings_changed);
    form->addRow(tr("编码"), codec);
    form->addRow(tr("质量 (CRF，越小越好)"), field(QStringLiteral("crf"), QStringLiteral("20")));
    outline = new QCheckBox(tr("曲线和读数加深色描边（火焰前更易看清）"), tab);
    outline->setObjectName(QStringLiteral("outline"));
    outline->setChecked(true);
    connect(outline, &QCheckBox::toggled, this, &StudioWindow::settings_changed);
    form->addRow(outline);
    auto *out_row = new QHBoxLayout();
    out_row->addWidget(field(QStringLiteral("out"), tr("输出视频文件")));
    auto *browse = new QPushButton(tr("选择…"), tab);
    browse->setObjectName(QStringLiteral("choose_out"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, tr("输出视频"), dialog_folder(QStringLiteral("out")),
                                         tr(kVideoFilter), nullptr, QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty())
            return;
        remember_folder(QStringLiteral("out"), path);
        fields[QStringLiteral("out")]->setText(velastra::with_video_extension(path));
    });
    out_row->addWidget(browse);
    form->addRow(tr("输出"), out_row);
    return tab;
}

QWidget *StudioWindow::build_render_side()
{
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout();
    render_button = new QPushButton(tr("制作视频"), box);
    render_button->setObjectName(QStringLiteral("render"));
    connect(render_button, &QPushButton::clicked, this, [this] { start_render(); });
    cancel_button = new QPushButton(tr("取消"), box);
    cancel_button->setObjectName(QStringLiteral("cancel"));
    cancel_button->setEnabled(false);
    connect(cancel_button, &QPushButton::clicked, this, &StudioWindow::cancel_render);
    auto *copy = new QPushButton(tr("复制命令"), box);
    copy->setObjectName(QStringLiteral("copy_command"));
    copy->setToolTip(tr("复制制作这个视频的 velastra-render 命令行，用于批量处理"));
    connect(copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(command_line());
        show_status(tr("命令已复制：%1").arg(command_line()));
    });
    buttons->addWidget(render_button);
    buttons->addWidget(cancel_button);
    buttons->addWidget(copy);
    layout->addLayout(buttons);
    progress = new QProgressBar(box);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setFormat(QStringLiteral("%p%"));
    layout->addWidget(progress);
    progress_label = new QLabel(box);
    progress_label->setObjectName(QStringLiteral("progress_text"));
    // Long paths must not widen the window past the screen.
    progress_label->setWordWrap(true);
    progress_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(progress_label);
    messages = new QPlainTextEdit(box);
    messages->setObjectName(QStringLiteral("messages"));
    messages->setReadOnly(true);
    messages->setMaximumBlockCount(2000);
    messages->setMinimumHeight(70);
    messages->setMaximumHeight(150);
    layout->addWidget(messages);
    auto *done = new QHBoxLayout();
    play_button = new QPushButton(tr("播放"), box);
    play_button->setObjectName(QStringLiteral("play"));
    play_button->setEnabled(false);
    connect(play_button, &QPushButton::clicked, this, [this] {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(written)))
            show_status(tr("没有能播放 %1 的程序。").arg(written), true);
    });
    folder_button = new QPushButton(tr("在文件夹中显示"), box);
    folder_button->setObjectName(QStringLiteral("show_folder"));
    folder_button->setEnabled(false);
    connect(folder_button, &QPushButton::clicked, this, [this] {
        const QString file = written;
        velastra::show_in_folder(file, QDBusConnection::sessionBus(), this, [this, file] {
            show_status(tr("没有能打开文件夹 %1 的程序。").arg(QFileInfo(file).absolutePath()), true);
        });
    });
    done->addWidget(play_button);
    done->addWidget(folder_button);
    done->addStretch(1);
    layout->addLayout(done);
    return box;
}

// --- Files

void StudioWindow::open_any(const QString &path)
{
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        open_job(path);
    else if (looks_like_video(path))
        open_video(path);
    else
        open_data(path);
}

void StudioWindow::open_video(const QString &path)
{
    // Another test's video: the sync and the range named times in the one before.
    if (!video_path.isEmpty() && QFileInfo(path).absoluteFilePath() != video_path) {
        bool cleared = false;
        for (const char *key : {"sync_data", "sync_video", "start", "end"}) {
            QLineEdit *edit = fields[QLatin1String(key)];
            cleared = cleared || !edit->text().isEmpty();
            edit->clear();
        }
        if (cleared)
            log(tr("对齐和范围属于上一个视频，已清空。"));
    }
    load_video(path);
}

void StudioWindow::load_video(const QString &path)
{
    video_path = QFileInfo(path).absoluteFilePath();
    remember_folder(QStringLiteral("video"), video_path);
    frames.reset();
    shown_index = -1;
    source_picture = QImage();
    slider->setEnabled(false);
    show_status(tr("正在打开 %1 …").arg(video_path));
    scrubber.open(video_path);
    // Named after the video, and after the next one, until a name of one's own is typed or chosen.
    QLineEdit *out = fields[QStringLiteral("out")];
    if (out->text().isEmpty() || out->text() == suggested_out) {
        const QFileInfo info(video_path);
        suggested_out = info.dir().filePath(info.completeBaseName() + QStringLiteral("-velastra.mp4"));
        out->setText(suggested_out);
    }
    settings_changed();
}

void StudioWindow::video_opened(std::shared_ptr<const velastra::VideoFrames> opened)
{
    if (opened->path != video_path)
        return; // a file opened since
    frames = std::move(opened);
    remember_recent(video_path);
    slider->setRange(0, static_cast<int>(frames->times.size()) - 1);
    slider->setValue(0);
    slider->setEnabled(true);
    show_status(tr("视频：%1，%2 帧，%3")
                    .arg(video_path)
                    .arg(frames->times.size())
                    .arg(velastra::player_time(frames->times.back())));
    if (frames->timed_by_index)
        log(tr("警告：视频 %1 没有可用的时间戳，按帧序号计时。").arg(video_path));
    seek_frame(0);
    settings_changed();
}

void StudioWindow::video_failed(const QString &path, const QString &why)
{
    if (path != video_path)
        return;
    const QString text = tr("无法打开视频 %1：%2").arg(path, why);
    show_status(text, true);
    log(text);
    video_path.clear();
    settings_changed();
}

void StudioWindow::open_data(const QString &path)
{
    // A job's delimiter and decimal mark were its data file's.
    carried.delimiter.reset();
    carried.decimal.reset();
    load_data(path);
}

void StudioWindow::load_data(const QString &path)
{
    data_path = QFileInfo(path).absoluteFilePath();
    remember_folder(QStringLiteral("data"), data_path);
    for (QComboBox *box : {time_col, hrr_col, thr_col}) {
        while (box->count() > 1)
            box->removeItem(1);
        box->setCurrentIndex(0);
    }
    reread_data();
    if (data)
        remember_recent(data_path);
}

void StudioWindow::reread_data()
{
    if (data_path.isEmpty())
        return;
    auto choice = [](QComboBox *box) {
        return box->currentIndex() <= 0 ? QString() : box->currentData().toString();
    };
    const QString refresh = fields[QStringLiteral("refresh")]->text().trimmed();
    const double step = refresh.isEmpty() ? 3.0 : refresh.toDouble();
    const velastra::LabReadResult read = velastra::read_lab_file(
        data_path, {choice(time_col), choice(hrr_col), choice(thr_col), step > 0 ? step : 3.0,
                    velastra::parse_lab_delimiter(carried.delimiter.value_or(QString())).value_or(QChar()),
                    velastra::parse_lab_decimal(carried.decimal.value_or(QString())).value_or(QChar())});
    data = read.data;
    data_error = read.error;
    if (!data) {
        const QString text = tr("无法读取数据文件 %1：%2").arg(data_path, read.error);
        report->setPlainText(text);
        show_status(text, true);
        log(text);
        plot->graph(0)->data()->clear();
        plot->graph(1)->data()->clear();
        plot->replot();
    } else {
        // The report holds the reader's warnings.
        report->setPlainText(velastra::lab_report(data_path, *data).join(QLatin1Char('\n')));
        show_status(tr("数据：%1，%2 行").arg(data_path).arg(data->time.size()));
        fill_column_choosers();
        plot->graph(0)->setData(data->time, data->hrr, true);
        plot->graph(1)->setData(data->time, data->thr, true);
        plot->rescaleAxes();
        plot->replot();
    }
    settings_changed();
}

void StudioWindow::fill_column_choosers()
{
    QFile file(data_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const velastra::LabFileFacts facts = velastra::lab_file_facts(file.read(64 * 1024 * 1024));
    for (QComboBox *box : {time_col, hrr_col, thr_col}) {
        for (int i = 0; i < facts.columns.size(); ++i) {
            const QString &name = facts.columns[i];
            if (box->findData(name) < 0)
                box->addItem(name == QString::number(i + 1) ? tr("第 %1 列").arg(i + 1)
                                                            : QStringLiteral("%1 (%2)").arg(name).arg(i + 1),
                             name);
        }
    }
    // This frame is data time D: by default what the file says of its zero.
    here_data->setText(facts.t0 ? QString::number(*facts.t0, 'g', 10) : QStringLiteral("0"));
}

void StudioWindow::update_plot_marker()
{
    if (!data || shown_index < 0)
        return;
    const velastra::RenderJob j = job();
    const auto sync = velastra::parse_sync(QStringLiteral("%1=%2").arg(
        j.sync_data.value_or(QStringLiteral("0")), j.sync_video.value_or(QStringLiteral("0"))));
    if (!sync)
        return;
    const double d = sync->data_time(shown_time);
    marker->point1->setCoords(d, 0);
    marker->point2->setCoords(d, 1);
    plot->replot(QCustomPlot::rpQueuedReplot);
}

// --- Scrubbing

long long StudioWindow::frame_total() const
{
    return frames ? static_cast<long long>(frames->times.size()) : 0;
}

void StudioWindow::step(long long by)
{
    seek_frame(std::max(0LL, (shown_index < 0 ? wanted_index : wanted_index) + by));
}

void StudioWindow::seek_frame(long long index)
{
    if (!frames)
        return;
    wanted_index = std::clamp(index, 0LL, frame_total() - 1);
    scrubber.request(wanted_index);
}

void StudioWindow::frame_ready(long long index, double video_time, const QImage &picture,
                               velastra::FrameShown what)
{
    if (!frames)
        return;
    shown_index = index;
    shown_time = video_time;
    source_picture = picture;
    const bool key_frame = what == velastra::FrameShown::KeyFrame;
    if (!key_frame && !slider->isSliderDown()) {
        const QSignalBlocker quiet(slider);
        slider->setValue(static_cast<int>(index));
    }
    time_label->setText((key_frame ? QStringLiteral("≈") : QString()) + velastra::player_time(video_time));
    frame_label->setText(tr("帧 %1 / %2").arg(index).arg(frame_total() - 1));
    recompose();
    update_plot_marker();
    emit frame_shown_changed(index);
}

void StudioWindow::settle()
{
    for (int round = 0; round < 2; ++round) {
        scrubber.wait_idle();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void StudioWindow::keyPressEvent(QKeyEvent *event)
{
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
    if (shown_index < 0)
        return show_status(tr("先打开视频。"), true);
    fields[QStringLiteral("sync_data")]->setText(QString::number(data_time, 'g', 10));
    fields[QStringLiteral("sync_video")]->setText(
        velastra::marked_time(shown_time, velastra::Rounding::Nearest));
    show_status(
        tr("数据时间 %1 s 对齐到视频时间 %2。").arg(data_time).arg(velastra::player_time(shown_time)));
}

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

velastra::RenderJob StudioWindow::job() const
{
    velastra::RenderJob j;
    if (!video_path.isEmpty())
        j.video = video_path;
    if (!data_path.isEmpty())
        j.data = data_path;
    auto choice = [](QComboBox *box) {
        return box->currentIndex() <= 0 ? std::nullopt
                                        : std::optional<QString>(box->currentData().toString());
    };
    j.time_col = choice(time_col);
    j.hrr_col = choice(hrr_col);
    j.thr_col = choice(thr_col);
    for (const char *key : kTextKeys)
        j.*job_member(QLatin1String(key)) = text_or_unset(fields[QLatin1String(key)]->text());
    if (j.out)
        j.out = velastra::with_video_extension(QFileInfo(*j.out).absoluteFilePath());
    // The studio's own defaults: axes fitted to the data, H.264.
    if (!j.x_range && data) {
        bool ok = false;
        const double origin = j.x_origin.value_or(QStringLiteral("0")).toDouble(&ok);
        j.x_range = QString::number(velastra::auto_x_range(*data, ok ? origin : 0));
    }
    if (!j.hrr_max)
        j.hrr_max = QStringLiteral("auto");
    if (!j.thr_max)
        j.thr_max = QStringLiteral("auto");
    j.codec = codec->currentData().toString();
    if (j.codec != QLatin1String("h264"))
        j.crf.reset();
    j.outline = outline->isChecked();
    j.delimiter = carried.delimiter;
    j.decimal = carried.decimal;
    j.as_window = carried.as_window;
    return j;
}

void StudioWindow::set_job(const velastra::RenderJob &j)
{
    restoring = true;
    for (const char *key : kTextKeys)
        fields[QLatin1String(key)]->setText((j.*job_member(QLatin1String(key))).value_or(QString()));
    if (j.x_range)
        fields[QStringLiteral("x_range")]->setText(*j.x_range);
    if (j.hrr_max == QLatin1String("auto"))
        fields[QStringLiteral("hrr_max")]->clear();
    if (j.thr_max == QLatin1String("auto"))
        fields[QStringLiteral("thr_max")]->clear();
    codec->setCurrentIndex(std::max(0, codec->findData(j.codec.value_or(QStringLiteral("mpeg4")))));
    outline->setChecked(j.outline);
    restoring = false;
    carried = velastra::RenderJob{};
    carried.delimiter = j.delimiter;
    carried.decimal = j.decimal;
    carried.as_window = j.as_window;
    if (j.as_window)
        log(tr("此任务按窗口的方式制作（as_window），预览显示的是按试验时钟合成的画面。"));
    if (j.data) {
        load_data(*j.data);
        auto choose = [](QComboBox *box, const std::optional<QString> &value) {
            if (!value)
                return;
            int at = box->findData(*value);
            if (at < 0) {
                box->addItem(*value, *value);
                at = box->count() - 1;
            }
            box->setCurrentIndex(at);
        };
        choose(time_col, j.time_col);
        choose(hrr_col, j.hrr_col);
        choose(thr_col, j.thr_col);
        reread_data();
    }
    // A job saved with the automatic time axis names its length, for velastra-render: the field
    // stays automatic, and follows the data.
    if (QLineEdit *x_range = fields[QStringLiteral("x_range")]; data && j.x_range) {
        bool ok = false;
        const double origin = j.x_origin.value_or(QStringLiteral("0")).toDouble(&ok);
        if (j.x_range->toDouble() == velastra::auto_x_range(*data, ok ? origin : 0))
            x_range->clear();
    }
    if (j.video)
        load_video(*j.video);
    settings_changed();
}

QString StudioWindow::command_line() const
{
    return velastra::shell_command(QStringLiteral("velastra-render"), velastra::job_arguments(job()));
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
    for (const QString &warning : read.warnings)
        log(tr("警告：%1").arg(warning));
    show_status(tr("任务已打开：%1").arg(path));
    return true;
}

bool StudioWindow::save_job(const QString &path)
{
    const QString problem = velastra::write_job(job(), path);
    if (!problem.isEmpty()) {
        const QString text = tr("无法保存任务文件 %1：%2").arg(path, problem);
        show_status(text, true);
        log(text);
        return false;
    }
    remember_folder(QStringLiteral("job"), path);
    show_status(tr("任务已保存：%1").arg(path));
    return true;
}

void StudioWindow::settings_changed()
{
    if (restoring)
        return;
    const velastra::RenderJob j = job();
    field_problems = velastra::job_problems(j);
    // Found now, not when the render ends.
    if (data && frames && !field_problems.contains(QStringLiteral("sync_data")))
        if (const QString why =
                velastra::data_after_video(j, *data, frames->times.front(), frames->times.back());
            !why.isEmpty())
            field_problems.insert(QStringLiteral("sync_data"), why);
    // The reasons in the studio's words; velastra-render's own are in the tool tip.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QLineEdit *edit = it.value();
        const auto problem = field_problems.constFind(it.key());
        if (problem == field_problems.cend()) {
            edit->setStyleSheet(QString());
            edit->setToolTip(QString());
        } else {
            edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd6d6; }"));
            edit->setToolTip(tr("不能使用：%1").arg(*problem));
        }
    }
    if (!fields[QStringLiteral("x_range")]->text().isEmpty() || !j.x_range)
        fields[QStringLiteral("x_range")]->setPlaceholderText(tr("自动"));
    else
        fields[QStringLiteral("x_range")]->setPlaceholderText(tr("自动（%1）").arg(*j.x_range));
    const bool ready = field_problems.isEmpty() && frames && data && j.out && !rendering();
    render_button->setEnabled(ready);
    const QString problems_text =
        tr("有 %1 个设置不能使用（已标红，提示里写明原因）；改正后才能制作。").arg(field_problems.size());
    if (!field_problems.isEmpty())
        show_status(problems_text, true);
    else if (status_label->text() == shown_problems)
        show_status(QString()); // fixed meanwhile
    shown_problems = field_problems.isEmpty() ? QString() : problems_text;
    fields[QStringLiteral("crf")]->setEnabled(codec->currentData().toString() == QLatin1String("h264"));
    recompose();
    update_plot_marker();
    save_settings();
}

void StudioWindow::recompose()
{
    if (source_picture.isNull() || !data || !field_problems.isEmpty())
        return;
    const velastra::RenderJob j = job();
    const QStringList arguments = QStringList{QStringLiteral("velastra-render")} + velastra::job_arguments(j);
    if (!composer || arguments != composed_with) {
        const velastra::ParsedRenderOptions parsed = velastra::parse_render_options(arguments);
        if (parsed.action != velastra::ParsedRenderOptions::Action::Render)
            return;
        if (!composer)
            composer = std::make_unique<velastra::FrameComposer>();
        composer->set_up(parsed.options, *data, frames ? frames->stated_length : 0);
        composed_with = arguments;
    }
    preview_picture = composer->compose(source_picture, shown_time);
    view->set_picture(preview_picture);
}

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
    messages->appendPlainText(text);
}

QString StudioWindow::render_log() const
{
    return messages->toPlainText();
}

// --- Remembering

QString StudioWindow::dialog_folder(const QString &kind) const
{
    const QString folder = QSettings().value(QStringLiteral("folders/") + kind).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString any = QSettings().value(QStringLiteral("folders/last")).toString();
    return !any.isEmpty() && QFileInfo(any).isDir() ? any : QDir::homePath();
}

void StudioWindow::remember_folder(const QString &kind, const QString &path)
{
    QSettings settings;
    const QString folder = QFileInfo(path).absolutePath();
    settings.setValue(QStringLiteral("folders/") + kind, folder);
    settings.setValue(QStringLiteral("folders/last"), folder);
}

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
    for (const QString &path : recent)
        recent_menu->addAction(path, this, [this, path] { open_any(path); });
    recent_menu->setEnabled(!recent.isEmpty());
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
    settings.setValue(QStringLiteral("codec"), codec->currentData());
    settings.setValue(QStringLiteral("outline"), outline->isChecked());
    settings.endGroup();
}

void StudioWindow::restore_settings()
{
    restoring = true;
    QSettings settings;
    settings.beginGroup(QStringLiteral("settings"));
    for (const char *key : kRememberedKeys)
        fields[QLatin1String(key)]->setText(settings.value(QLatin1String(key)).toString());
    codec->setCurrentIndex(
        std::max(0, codec->findData(settings.value(QStringLiteral("codec"), QStringLiteral("h264")))));
    outline->setChecked(settings.value(QStringLiteral("outline"), true).toBool());
    settings.endGroup();
    // Earlier studios remembered values that were marked red: those start empty, as on a first run.
    const QMap<QString, QString> problems = velastra::job_problems(job());
    for (const char *key : kRememberedKeys)
        if (problems.contains(QLatin1String(key)))
            fields[QLatin1String(key)]->clear();
    restoring = false;
    rebuild_recent_menu();
    if (const QByteArray geometry = QSettings().value(QStringLiteral("window/geometry")).toByteArray();
        !geometry.isEmpty())
        restoreGeometry(geometry);
}

// --- Drops and closing

void StudioWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void StudioWindow::dropEvent(QDropEvent *event)
{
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
            close_when_rendered = true;
        }
        event->ignore();
        return;
    }
    QSettings().setValue(QStringLiteral("window/geometry"), saveGeometry());
    event->accept();
}
