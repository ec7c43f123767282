#include "video/videofile.h"

#include "media/videodecoder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>

#include <opencv2/videoio.hpp>

namespace velastra {

bool open_video(cv::VideoCapture &capture, const QString &path, Orientation *turn)
{
    capture.release();
    try {
        capture.open(path.toUtf8().toStdString(), cv::CAP_FFMPEG);
        // OpenCV 4.6 turns only by the old rotation tag, and a quarter turn the wrong way: the frames
        // are turned here from the stream's display matrix, as the renderer turns them.
        if (turn && capture.isOpened())
            capture.set(cv::CAP_PROP_ORIENTATION_AUTO, 0);
    } catch (const cv::Exception &) {
        capture.release();
    }
    if (turn)
        *turn = capture.isOpened() ? video_orientation(path) : Orientation();
    return capture.isOpened();
}

QString with_video_extension(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.suffix().isEmpty())
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + QStringLiteral("mp4") : path + QStringLiteral(".mp4");
}

QString unwritable_reason(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QCoreApplication::translate("MainWindow", "文件夹不存在：%1").arg(folder.filePath());
    if (file.isDir())
        return QCoreApplication::translate("MainWindow", "这是一个文件夹，不是文件。");
    // The file is written beside the output and then takes its name: the folder must be writable.
    if (!folder.isWritable() || (file.isFile() && !file.isWritable()))
        return QCoreApplication::translate("MainWindow", "没有写入权限。");
    if (file.suffix().isEmpty())
        return QCoreApplication::translate("MainWindow",
                                           "文件名没有扩展名，无法确定视频格式；请使用 .mp4 或 .avi。");
    return QCoreApplication::translate("MainWindow",
                                       "视频库无法以 DIVX 编码写入“.%1”格式；请使用 .mp4 或 .avi。")
        .arg(file.suffix());
}

int recorded_frame_count(const QString &path)
{
    try {
        cv::VideoCapture capture(path.toUtf8().toStdString(), cv::CAP_FFMPEG);
        if (!capture.isOpened())
            return -1;
        return static_cast<int>(capture.get(cv::CAP_PROP_FRAME_COUNT));
    } catch (const cv::Exception &) {
        return -1;
    }
}

void use_files_only_for_video()
{
    if (qEnvironmentVariableIsEmpty("OPENCV_VIDEOIO_PRIORITY_GPHOTO2"))
        qputenv("OPENCV_VIDEOIO_PRIORITY_GPHOTO2", "0");
}

} // namespace velastra
