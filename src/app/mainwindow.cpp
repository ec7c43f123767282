#include "app/mainwindow.h"

#include "app/defaults.h"
#include "output/outputfile.h"
#include "ui_mainwindow.h"
#include "video/framecount.h"
#include "video/videofile.h"

#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <utility>

MainWindow::MainWindow(QWidget *parent, StartFiles start) :
    QMainWindow(parent),
    ui(new Ui::MainWindow),
    writer(),
    writer_opened(false),
    elapsed_seconds(0),
    frame_count(0),
    data_index(0),
    shown_index(0),
    output_path(QStringLiteral("./out.mp4")),
    refresh_seconds(3),
    hrr_name(tr(velastra::kDefaultHrrName)),
    thr_name(tr(velastra::kDefaultThrName)),
    speed_factor(10),
    sink(std::make_unique<velastra::WriterSink>(writer))
{
    ui->setupUi(this);

    // The timer slots are connected by their signatures as text, so they stay reachable by name.
    frame_timer = std::make_unique<QTimer>();
    connect(frame_timer.get(), SIGNAL(timeout()), this, SLOT(run_time_out()));
    curve_timer = std::make_unique<QTimer>();
    connect(curve_timer.get(), SIGNAL(timeout()), this, SLOT(bush_time_out()));

    capture = std::make_unique<cv::VideoCapture>();
    if (start == StartFiles::Defaults) {
        source_path = QStringLiteral("./test.mp4");
        if (!velastra::open_video(*capture, source_path, &source_turn))
            qWarning().noquote() << "velastra: cannot open the source video" << source_path;
        else
            use_source_fps(capture->get(cv::CAP_PROP_FPS));
    }

    connect(ui->btn_start, &QPushButton::clicked, this, [this] { start_production(); });
    connect(ui->btn_stop, &QPushButton::clicked, this, [this] { stop_production(); });

    setup_plot(ui->plot, tr(velastra::kDefaultHrrName), tr(velastra::kDefaultTimeName), 400.0);
    if (start == StartFiles::None)
        return;
    if (!load_curve_data(QStringLiteral("./data.csv")))
        qWarning().noquote() << "velastra: cannot open the curve file ./data.csv";
    else if (const QString doubt = curve_doubt_text(QStringLiteral("./data.csv")); !doubt.isEmpty()) {
        qWarning().noquote() << "velastra:" << doubt;
        start_up_doubt = doubt;
    }
}

MainWindow::~MainWindow()
{
    // No window is left to show a warning in, so the last word goes to stderr.
    const QString problem = finish_output();
    if (!problem.isEmpty())
        qWarning().noquote() << "velastra:" << problem;
    delete ui;
}

void MainWindow::show_start_up_warnings()
{
    if (!start_up_doubt.isEmpty())
        warn(std::exchange(start_up_doubt, QString()));
}

void MainWindow::start_production()
{
    if (!capture->isOpened())
        warn(tr("无法打开视频文件：%1\n请用“打开”按钮选择一个可以读取的视频文件。").arg(source_path));
    if (recording_state() == velastra::RecordingState::Closed)
        tell(QMessageBox::Information, tr("输出视频 %1 "
                                          "已经结束，本次运行不会再录制到这个文件。\n要录制另一个视频，请先用"
                                          "“合成视频保存路径”旁的“打开”按钮选择新的保存路径。")
                                           .arg(output_path));
    frame_timer->start(velastra::kTickMs);
    QTimer::singleShot(velastra::kCurveDelayMs, this, &MainWindow::bush_start);
}

void MainWindow::use_source_fps(double fps)
{
    source_fps = velastra::sane_frame_rate(fps).value_or(velastra::kSourceFps);
}

void MainWindow::start_unpaced()
{
    unpaced_ticks = 0;
    unpaced_curves = false;
}

void MainWindow::tick(QImage picture)
{
    // The order of the paced window: the frame tick, the curve tick once the curves run, then the
    // recording request that the frame tick queued.
    if (!picture.isNull())
        show_image(std::move(picture));
    const bool record = count_frame();
    if (unpaced_curves)
        bush_time_out();
    if (++unpaced_ticks == velastra::kCurveDelayTicks)
        unpaced_curves = true;
    if (record)
        video_out();
}

void MainWindow::stop_production()
{
    frame_timer->stop();
    const QString problem = finish_output();
    curve_timer->stop();
    if (!problem.isEmpty())
        warn(problem);
}

void MainWindow::warn(const QString &text)
{
    tell(QMessageBox::Warning, text);
}

void MainWindow::tell(QMessageBox::Icon icon, const QString &text)
{
    auto *box = new QMessageBox(icon, windowTitle(), text, QMessageBox::Ok, this);
    // Paths and names are shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

bool MainWindow::output_names_source(const QString &path) const
{
    const QFileInfo out(path);
    const QFileInfo src(source_path);
    // A hard link has a path of its own, yet writing to it would still truncate the source.
    if (out.exists() && src.exists())
        return velastra::same_file(path, source_path);
    return out.absoluteFilePath() == src.absoluteFilePath();
}
