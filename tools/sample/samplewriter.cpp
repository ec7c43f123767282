/*
 * Writes a matching pair of sample files: a CSV of heat release and a video of a flame that burns
 * to the same curve. Both take their values from sampleHrr, so the flame at a given time agrees
 * with the CSV row for that second. writeSample drives the work: it writes the whole CSV first,
 * then draws each frame small, scales it up, stamps the time on it and encodes it. Errors come
 * back as text for the caller to print.
 */
#include "samplewriter.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace velastra::sample {

namespace {

constexpr double kPeakKw = 350.0;
constexpr double kPeakSecond = 60.0;

// The flame is drawn small and scaled up: it is blurred anyway, and this keeps the sample quick.
constexpr int kDrawWidth = 480;
constexpr int kDrawHeight = 270;

void drawFlame(cv::Mat &canvas, double t)
{
    // The caller reuses one canvas, so the previous frame must be painted over in full.
    canvas.setTo(cv::Scalar(52, 48, 44));
    cv::rectangle(canvas, cv::Rect(0, 215, kDrawWidth, 55), cv::Scalar(30, 30, 34), cv::FILLED);
    cv::rectangle(canvas, cv::Rect(200, 200, 80, 18), cv::Scalar(90, 90, 96), cv::FILLED);

    const double hrr = sampleHrr(t);
    // The clamp keeps pow from returning NaN for a negative base. Height runs from 12 pixels at 0
    // kW to about 106 at 350 kW.
    const double height = 12.0 + 9.0 * std::pow(std::max(hrr, 0.0), 0.4);
    const cv::Scalar colours[] = {{0, 80, 220}, {0, 165, 255}, {150, 240, 255}};
    // Outer layers of all tongues first, so that the hot cores stay on top.
    for (int layer = 0; layer < 3; ++layer) {
        for (int tongue = 0; tongue < 7; ++tongue) {
            // Each tongue has its own speed and offset, so they do not flicker in step.
            const double phase = t * (5.0 + tongue * 0.7) + tongue * 1.3;
            const double h =
                height * (0.5 + 0.5 * std::abs(std::sin(phase))) * (1.0 - 0.25 * std::abs(tongue - 3) / 3.0);
            const double shrink = 1.0 - layer * 0.3;
            const int x = 240 + static_cast<int>((tongue - 3) * 8 + 4 * std::sin(phase * 0.5));
            const int half = static_cast<int>(h * shrink / 2);
            const int w = std::max(2, static_cast<int>((6 + height / 14) * shrink));
            // The centre lies half above y = 202, so all three layers of a tongue stand on the
            // same base line while the inner ones are shorter.
            cv::ellipse(canvas, cv::Point(x, 202 - half), cv::Size(w, std::max(1, half)), 0, 0, 360,
                        colours[layer], cv::FILLED);
        }
    }
    // A smoke layer under the ceiling that thickens with the heat released so far.
    const int smoke = std::min(90, static_cast<int>(hrr / 5.0 + t / 3.0));
    // top is a view into canvas, so the blend below changes the canvas itself. At least one row is
    // kept because smoke is 0 at t = 0.
    cv::Mat top = canvas(cv::Rect(0, 0, kDrawWidth, std::max(1, smoke)));
    cv::addWeighted(top, 0.4, cv::Mat(top.size(), top.type(), cv::Scalar(70, 70, 70)), 0.6, 0, top);
    cv::GaussianBlur(canvas, canvas, cv::Size(7, 7), 0);
}

QString timeText(int frame)
{
    // Integer hundredths avoid rounding drift: at 25 fps, frame 1530 gives 6120, shown as
    // 01:01.20.
    const int hundredths = frame * 100 / kFps;
    return QStringLiteral("t = %1:%2.%3")
        .arg(hundredths / 6000, 2, 10, QLatin1Char('0'))
        .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

bool openWriter(cv::VideoWriter &writer, const std::string &path, cv::Size size)
{
    // H.264 plays everywhere; MPEG-4 part 2 is the fallback where no H.264 encoder is built in.
    for (const char *code : {"avc1", "mp4v"}) {
        const int fourcc = cv::VideoWriter::fourcc(code[0], code[1], code[2], code[3]);
        if (writer.open(path, cv::CAP_FFMPEG, fourcc, kFps, size, true))
            return true;
    }
    return false;
}

} // namespace

// Grows with the square of time up to kPeakSecond, then decays exponentially. Without the ripple,
// 30 s gives 87.5 kW and 85 s about 129 kW. Both branches give the same value at the peak, so the
// curve has no jump.
double sampleHrr(double t)
{
    if (t <= 0)
        return 0.0;
    const double ripple = 6.0 * std::sin(t * 0.9);
    if (t <= kPeakSecond)
        return kPeakKw * (t / kPeakSecond) * (t / kPeakSecond) + ripple * t / kPeakSecond;
    return kPeakKw * std::exp(-(t - kPeakSecond) / 25.0) + ripple * std::exp(-(t - kPeakSecond) / 25.0);
}

QVector<CurveRow> sampleCurve(int seconds)
{
    QVector<CurveRow> rows;
    double thr = 0.0;
    double previous = 0.0;
    for (int second = 0; second < seconds; second += kRowSeconds) {
        const double hrr = sampleHrr(second);
        // Trapezoid rule: the mean of two neighbouring rows times the step. The first row has no
        // predecessor, so its total stays 0.
        if (second > 0)
            thr += (previous + hrr) / 2.0 * kRowSeconds / 1000.0; // kW·s to MJ
        rows.push_back({hrr, thr});
        previous = hrr;
    }
    return rows;
}

QString writeSample(const QString &dir, int seconds)
{
    if (!QDir().mkpath(dir))
        return QStringLiteral("cannot create the folder %1").arg(dir);

    QFile csv(QDir(dir).filePath(QStringLiteral("data.csv")));
    if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1: %2").arg(csv.fileName(), csv.errorString());
    QTextStream out(&csv);
    for (const CurveRow &row : sampleCurve(seconds))
        out << QString::number(row.hrr_kw, 'f', 2) << ',' << QString::number(row.thr_mj, 'f', 3) << '\n';
    // The stream buffers its text, which has to reach the file before that is closed.
    out.flush();
    csv.close();

    const QString videoPath = QDir(dir).filePath(QStringLiteral("test.mp4"));
    const cv::Size size(1920, 1080);
    cv::VideoWriter writer;
    // Failing here leaves the finished data.csv in the folder.
    if (!openWriter(writer, videoPath.toUtf8().toStdString(), size))
        return QStringLiteral("cannot write %1: no usable video encoder").arg(videoPath);

    cv::Mat small(kDrawHeight, kDrawWidth, CV_8UC3);
    cv::Mat frame;
    for (int i = 0; i < seconds * kFps; ++i) {
        drawFlame(small, static_cast<double>(i) / kFps);
        cv::resize(small, frame, size, 0, 0, cv::INTER_LINEAR);
        cv::putText(frame, timeText(i).toStdString(), cv::Point(40, 80), cv::FONT_HERSHEY_SIMPLEX, 2.0,
                    cv::Scalar(255, 255, 255), 4, cv::LINE_AA);
        writer.write(frame);
    }
    // Finishes the MP4 before success is reported.
    writer.release();
    return {};
}

} // namespace velastra::sample
