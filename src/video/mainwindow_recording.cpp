#include "app/mainwindow.h"

#include "ui_mainwindow.h"
#include "video/imageconvert.h"
#include "video/videofile.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <opencv2/core.hpp>

#include <algorithm>
#include <utility>

void MainWindow::video_out()
{
    // Closed after Stop or a failed open: nothing would be written, so nothing is grabbed.
    if (recording_state() == velastra::RecordingState::Closed)
        return;

    try {
        record_frame();
    } catch (const cv::Exception &e) {
        stop_recording_after(QString::fromStdString(e.err));
    }
}

void MainWindow::record()
{
    video_out();
}

velastra::RecordingState MainWindow::recording_state() const
{
    if (!writer_opened)
        return velastra::RecordingState::Waiting;
    return sink->is_open() ? velastra::RecordingState::Recording : velastra::RecordingState::Closed;
}

void MainWindow::set_frame_sink(std::unique_ptr<velastra::FrameSink> replacement)
{
    if (recording_state() != velastra::RecordingState::Waiting || !replacement)
        return;
    sink = std::move(replacement);
}

void MainWindow::stop_recording_after(const QString &why)
{
    // The file so far is finished so that it plays; like a failed open, nothing more is recorded.
    sink_error = why;
    writer_opened = true;
    finish_output();
    warn(tr("无法写入输出视频文件：%1\n%2\n录制已停止。").arg(output_path, why));
}

void MainWindow::record_frame()
{
    // Once the file is open every frame is grabbed at its size: the writer drops frames of any
    // other size, so a window enlarged while recording would otherwise record nothing more.
    QImage image = grabber.grab(*ui->TOP, writer_opened ? QRect(QPoint(0, 0), record_size)
                                                        : QRect(QPoint(0, 0), QSize(-1, -1)));
    if (image.isNull())
        return;

    if (!writer_opened) {
        writer_opened = true;
        sink_error.clear();
        record_size = image.size();
        qDebug() << image.width() << image.height();
        if (output_names_source(output_path)) {
            warn(tr("输出文件不能是正在使用的视频源：%1\n本次不会录制。").arg(output_path));
            return;
        }
        if (!sink->open(output_path, record_size, output_fps)) {
            sink_error = sink->error();
            warn(tr("无法写入输出视频文件：%1\n%2\n本次不会录制。").arg(output_path, sink_error));
            return;
        }
    } else if (image.size() != record_size) {
        // The composed area became smaller than the file's frames: keep the size, fill the rest.
        QImage padded(record_size, QImage::Format_ARGB32_Premultiplied);
        padded.fill(Qt::black);
        QPainter(&padded).drawImage(0, 0, image);
        image = padded;
    }
    // The sink turns the picture into its frames itself (the window's, through qimage_to_mat).
    if (!sink->write_picture(image))
        stop_recording_after(sink->error());
}

velastra::SinkReport MainWindow::finish_recording()
{
    velastra::SinkReport report = sink->finish();
    if (!report.error.isEmpty())
        sink_error = report.error;
    return report;
}

QString MainWindow::finish_output()
{
    return incomplete_output_text(finish_recording());
}

void MainWindow::finish_at_source_end()
{
    if (recording_state() != velastra::RecordingState::Recording)
        return;
    const velastra::SinkReport report = finish_recording();
    if (const QString problem = incomplete_output_text(report); !problem.isEmpty())
        warn(problem);
    else
        tell(QMessageBox::Information, tr("视频已播放完毕，输出视频已完成：\n%1\n其中有 %2 帧。")
                                           .arg(QFileInfo(output_path).absoluteFilePath())
                                           .arg(report.handed_over));
}

QString MainWindow::incomplete_output_text(const velastra::SinkReport &report) const
{
    if (!report.unplaced.isEmpty())
        return tr("输出视频文件无法完成：%1\n%2\n这个文件名下原有的文件（如有）保持不变。")
            .arg(output_path, report.unplaced);
    if (report.readable == report.handed_over)
        return QString();
    return tr("输出视频文件没有完整写入：%1\n录制了 %2 帧，文件中可读的只有 %3 帧。磁盘可能已满。")
        .arg(output_path)
        .arg(report.handed_over)
        .arg(std::max(report.readable, 0));
}

void MainWindow::on_btn_save_clicked()
{
    QString path =
        QFileDialog::getSaveFileName(nullptr, tr("Save File"), QStringLiteral("/"), tr("视频文件(*.mp4)"));
    if (path.isEmpty())
        return;
    path = velastra::with_video_extension(path);
    if (!choose_output(path))
        warn(tr("输出文件不能是正在使用的视频源：%1\n请选择另一个文件名。").arg(path));
}

bool MainWindow::choose_output(const QString &path)
{
    if (output_names_source(path))
        return false;
    // A file already being written is finished; the next request opens the new path.
    const QString problem = finish_output();
    if (!problem.isEmpty())
        warn(problem);
    output_path = path;
    writer_opened = false;
    ui->save_file->setText(path);
    return true;
}
