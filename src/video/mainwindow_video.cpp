/*
 * Plays the source video: run_time_out reads one frame per call, turns it upright, shows it on
 * label_video and counts it, and where the count asks for a recorded frame it queues video_out. A
 * read that yields no usable frame returns before the counting, so the counters follow only shown
 * frames. open_source replaces the source and resets its read state but leaves those counters
 * running.
 */
#include "app/mainwindow.h"

#include "ui_mainwindow.h"
#include "video/framecount.h"
#include "video/imageconvert.h"
#include "video/videofile.h"

#include <QFileDialog>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <utility>

void MainWindow::run_time_out()
{
    cv::Mat frame;
    QImage image;
    QString problem;
    // OpenCV's exceptions from reading, turning or converting become the problem text instead of
    // leaving the slot.
    try {
        *capture >> frame;
        ++source_reads;
        if (frame.empty()) {
            // A damaged spot makes this tick do nothing and the next reads on; only the end finishes.
            if (velastra::source_ended(++reads_failing, source_reads,
                                       static_cast<long long>(capture->get(cv::CAP_PROP_FRAME_COUNT))))
                finish_at_source_end();
            return;
        }
        reads_failing = 0;
        image = velastra::mat_to_qimage(velastra::turned_upright(frame, source_turn));
        if (image.isNull())
            problem = tr("解码得到的帧不是 8 位彩色图像");
    } catch (const cv::Exception &e) {
        problem = QString::fromStdString(e.err);
    }
    if (!problem.isEmpty()) {
        // Counted like a frame that did not come: test time follows the frames actually shown.
        if (!read_error_reported) {
            read_error_reported = true;
            warn(tr("无法读取视频帧：%1\n%2").arg(source_path, problem));
        }
        return;
    }
    show_image(std::move(image));
    // Queued rather than called, so that the recording runs from the event loop once this tick has
    // returned.
    if (count_frame())
        QTimer::singleShot(0, this, &MainWindow::video_out);
}

void MainWindow::show_image(QImage image)
{
    ui->label_video->setPixmap(QPixmap::fromImage(std::move(image)));
}

bool MainWindow::count_frame()
{
    const velastra::FrameStep step =
        velastra::count_frame_step(frame_count, data_index, refresh_seconds, speed_factor, source_fps);
    frame_count = step.frame_count;
    data_index = step.data_index;
    return step.record;
}

void MainWindow::show_picture(QImage picture)
{
    show_image(std::move(picture));
}

void MainWindow::on_btn_open_clicked()
{
    const QString path =
        QFileDialog::getOpenFileName(nullptr, tr("Open File"), QStringLiteral("/"), tr("视频文件(*.mp4)"));
    if (path.isEmpty())
        return;
    if (!open_source(path))
        warn(tr("无法打开视频文件：%1").arg(path));
}

bool MainWindow::open_source(const QString &path)
{
    const bool opened = velastra::open_video(*capture, path, &source_turn);
    // A failed open passes 0 here; the path is stored even so, and later warnings name it.
    use_source_fps(opened ? capture->get(cv::CAP_PROP_FPS) : 0);
    source_path = path;
    read_error_reported = false;
    source_reads = reads_failing = 0;
    ui->open_file->setText(path);
    return opened;
}
