#include "app/mainwindow.h"

#include "ui_mainwindow.h"
#include "video/videofile.h"

#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

MainWindow::MainWindow(QWidget *parent) :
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
    hrr_name(QStringLiteral("产品HRR实时热释放(kW)")),
    thr_name(QStringLiteral("THR总热释放(MJ)")),
    speed_factor(10)
{
    ui->setupUi(this);

    frame_timer = std::make_unique<QTimer>();
    connect(frame_timer.get(), SIGNAL(timeout()), this, SLOT(run_time_out()));
    curve_timer = std::make_unique<QTimer>();
    connect(curve_timer.get(), SIGNAL(timeout()), this, SLOT(bush_time_out()));

    source_path = QStringLiteral("./test.mp4");
    capture = std::make_unique<cv::VideoCapture>();
    if (!velastra::open_video(*capture, source_path))
        qWarning().noquote() << "velastra: cannot open the source video" << source_path;

    connect(ui->btn_start, &QPushButton::clicked, this, [this] { start_production(); });
    connect(ui->btn_stop, &QPushButton::clicked, this, [this] { stop_production(); });

    writer_opened = false;

    setup_plot(ui->plot, QStringLiteral("产品HRR实时热释放(kW)"), QStringLiteral("时间/s"), 400.0);
    if (!load_curve_data(QStringLiteral("./data.csv")))
        qWarning().noquote() << "velastra: cannot open the curve file ./data.csv";
}

MainWindow::~MainWindow()
{
    // No window is left to show a warning in, so the last word goes to stderr.
    const QString problem = finish_output();
    if (!problem.isEmpty())
        qWarning().noquote() << "velastra:" << problem;
    delete ui;
}

void MainWindow::start_production()
{
    if (!capture->isOpened())
        warn(tr("无法打开视频文件：%1\n请用“打开”按钮选择一个可以读取的视频文件。").arg(source_path));
    frame_timer->start(10);
    elapsed_seconds = 0;
    QTimer::singleShot(5000, this, &MainWindow::bush_start);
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
    auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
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
