#include "app/mainwindow.h"

#include "ui_mainwindow.h"
#include "video/imageconvert.h"
#include "video/videofile.h"

#include <QDebug>
#include <QFileDialog>
#include <QImage>
#include <QPixmap>

#include <opencv2/core.hpp>

#include <algorithm>
#include <utility>

void MainWindow::video_out()
{
    // Closed after Stop or a failed open: nothing would be written, so nothing is grabbed.
    if (writer_opened && !writer.isOpened())
        return;

    try {
        record_frame();
    } catch (const cv::Exception &e) {
        // The file so far is finished so that it plays; like a failed open, nothing more is recorded.
        writer_opened = true;
        finish_output();
        warn(
            tr("无法写入输出视频文件：%1\n%2\n录制已停止。").arg(output_path, QString::fromStdString(e.err)));
    }
}

void MainWindow::record_frame()
{
    // Once the file is open every frame is grabbed at its size: the writer drops frames of any
    // other size, so a window enlarged while recording would otherwise record nothing more.
    const QPixmap pixmap = writer_opened ? ui->TOP->grab(QRect(QPoint(0, 0), record_size)) : ui->TOP->grab();
    QImage image = pixmap.toImage();
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB888)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cv::Mat frame = qimage_to_mat(image);
    image = QImage();
    if (frame.empty())
        return;

    if (!writer_opened) {
        writer_opened = true;
        record_size = QSize(frame.cols, frame.rows);
        qDebug() << frame.cols << frame.rows;
        if (output_names_source(output_path)) {
            warn(tr("输出文件不能是正在使用的视频源：%1\n本次不会录制。").arg(output_path));
            return;
        }
        const int codec = cv::VideoWriter::fourcc('D', 'I', 'V', 'X');
        if (!writer.open(output_path.toUtf8().toStdString(), codec, 25.0, cv::Size(frame.cols, frame.rows),
                         true)) {
            warn(tr("无法写入输出视频文件：%1\n本次不会录制。").arg(output_path));
            return;
        }
    } else if (frame.cols != record_size.width() || frame.rows != record_size.height()) {
        // The composed area became smaller than the file's frames: keep the size, fill the rest.
        cv::copyMakeBorder(frame, frame, 0, std::max(0, record_size.height() - frame.rows), 0,
                           std::max(0, record_size.width() - frame.cols), cv::BORDER_CONSTANT);
    }
    if (write_frame)
        write_frame(frame);
    else
        writer.write(frame);
    ++recorded_frames;
}

QString MainWindow::finish_output()
{
    const bool was_open = writer.isOpened();
    writer.release();
    const int handed_over = std::exchange(recorded_frames, 0);
    if (!was_open || handed_over == 0)
        return QString();
    const int found = velastra::recorded_frame_count(output_path);
    if (found == handed_over)
        return QString();
    return tr("输出视频文件没有完整写入：%1\n录制了 %2 帧，文件中可读的只有 %3 帧。磁盘可能已满。")
        .arg(output_path)
        .arg(handed_over)
        .arg(std::max(found, 0));
}

void MainWindow::on_btn_save_clicked()
{
    const QString path =
        QFileDialog::getSaveFileName(nullptr, tr("Save File"), QStringLiteral("/"), tr("视频文件(*.mp4)"));
    if (path.isEmpty())
        return;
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
