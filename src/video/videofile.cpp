#include "video/videofile.h"

#include <QByteArray>
#include <QtGlobal>

#include <opencv2/videoio.hpp>

#include <sys/stat.h>

namespace velastra {

bool open_video(cv::VideoCapture &capture, const QString &path)
{
    capture.release();
    try {
        capture.open(path.toUtf8().toStdString(), cv::CAP_ANY);
    } catch (const cv::Exception &) {
        capture.release();
    }
    return capture.isOpened();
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

bool same_file(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.toUtf8().constData(), &sa) != 0 || ::stat(b.toUtf8().constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void use_files_only_for_video()
{
    if (qEnvironmentVariableIsEmpty("OPENCV_VIDEOIO_PRIORITY_GPHOTO2"))
        qputenv("OPENCV_VIDEOIO_PRIORITY_GPHOTO2", "0");
}

} // namespace velastra
