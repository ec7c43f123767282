/*
 * Makes a still figure from a render's options and writes it to a file. write_still reads the lab
 * data, builds the figure, puts a decoded video frame behind it when a time is given, and hands it
 * to write_figure. Errors travel upwards as texts, empty or unset on success, until write_still
 * turns them into a result with exit code 1.
 */
#include "figure/still.h"

#include "figure/figure.h"
#include "lab/labfile.h"
#include "media/picturefit.h"
#include "media/videodecoder.h"
#include "output/outputfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cmath>

namespace velastra {

QImage frame_at(const QString &video, double seconds, QString *error)
{
    VideoDecoder decoder;
    if (const QString problem = decoder.open(video); !problem.isEmpty()) {
        *error = problem;
        return {};
    }
    // Straight to the key frame before it where the stamps are known, else from the start.
    const std::atomic<bool> cancel{false};
    if (const auto stamps = decoder.frame_stamps(cancel); stamps && !stamps->empty()) {
        std::vector<int64_t> wanted;
        // The last stamp that passes is kept. For 0.1 s and stamps at 0.04, 0.08 and 0.12 that is
        // 0.08; the small tolerance lets a stamp equal to the time pass despite rounding.
        for (const int64_t stamp : *stamps) {
            if (decoder.seconds_at(stamp) <= seconds + 1e-6)
                wanted = {stamp};
        }
        // Where no stamp lies at or before the time, nothing is sought and decoding begins with
        // the first frame.
        if (!wanted.empty() && decoder.seek(wanted.front()))
            decoder.wanted(wanted);
    }
    DecodedFrame shown;
    double at = 0;
    while (const DecodedFrame frame = decoder.next(&at)) {
        // The loop must see one frame beyond the time to know that the one before is right. The
        // first frame is kept even if it is later, a frame without a finite time is accepted, and
        // at the end of the video the last frame stays.
        if (shown && std::isfinite(at) && at > seconds + 1e-6)
            break;
        shown = frame;
    }
    if (!shown) {
        *error =
            QCoreApplication::translate("Still", "%1 holds no frame to show at %2 s").arg(video).arg(seconds);
        return {};
    }
    Scaler scaler;
    QImage picture =
        fitted_picture(*shown, QSize(kPictureWidth, kPictureHeight), scaler, decoder.orientation());
    if (picture.isNull())
        *error = QCoreApplication::translate("Still", "the frame of %1 at %2 s cannot be converted")
                     .arg(video)
                     .arg(seconds);
    return picture;
}

QString write_figure(const Figure &figure, const QString &path, bool overwrite,
                     const OutputFile::Inputs &inputs, qint64 *bytes)
{
    const auto format = figure_format(path);
    if (!format)
        return QCoreApplication::translate("Still", "%1 does not end in .png, .svg or .pdf").arg(path);
    // The bytes are made in full before the output is opened, so a figure that fails never touches
    // the target.
    const QByteArray made = figure_bytes(figure, *format);
    if (made.isEmpty())
        return QCoreApplication::translate("Still", "the figure could not be made");
    OutputFile output;
    if (const QString problem = output.open(path, overwrite, inputs); !problem.isEmpty())
        return problem;
    if (!output.write(made))
        return output.error();
    const CommitResult committed = output.commit();
    if (!committed.error.isEmpty())
        return committed.error;
    // The size is reported only once the commit has succeeded.
    if (bytes)
        *bytes = made.size();
    return QString();
}

RenderResult write_still(const RenderOptions &o)
{
    QElapsedTimer clock;
    clock.start();
    RenderResult result;
    // Returns a copy of result, so warnings gathered before the failure still reach the caller.
    auto fail = [&result](const QString &why) {
        result.exit_code = 1;
        result.message = why;
        return result;
    };
    const LabReadResult read = read_lab_file(
        o.data, {o.time_col, o.hrr_col, o.thr_col, o.refresh.toDouble(), o.delimiter, o.decimal});
    if (!read.data)
        return fail(QCoreApplication::translate("Still", "cannot read the curve file %1: %2")
                        .arg(o.data, read.error));
    result.warnings = read.data->warnings;
    // The chart's warnings go into the same list as those of the file just read.
    Figure figure = figure_for(o, *read.data, &result.warnings);
    // Without a time the background stays null, which gives the figure on white.
    if (o.still_at) {
        QString error;
        figure.background = frame_at(o.video, *o.still_at, &error);
        if (figure.background.isNull())
            return fail(QCoreApplication::translate("Still", "cannot read the frame at %1 s of %2: %3")
                            .arg(*o.still_at)
                            .arg(o.video, error));
    }
    // These are the files the output must not replace. The video counts only when a frame was
    // taken from it.
    OutputFile::Inputs inputs{{o.data, QCoreApplication::translate("Still", "the curve file")}};
    if (o.still_at)
        inputs << qMakePair(o.video, QCoreApplication::translate("Still", "the source video"));
    if (!o.job.isEmpty())
        inputs << qMakePair(o.job, QCoreApplication::translate("Still", "the job file"));
    qint64 bytes = 0;
    if (const QString problem = write_figure(figure, o.still, o.overwrite, inputs, &bytes);
        !problem.isEmpty())
        return fail(problem);
    result.written_to = o.still;
    result.axes = axes_text(o, figure.settings);
    result.summary = QCoreApplication::translate("Still", "wrote the figure to %1 (%2 x %3 px, %4 bytes)")
                         .arg(o.still)
                         .arg(figure.size.width())
                         .arg(figure.size.height())
                         .arg(bytes);
    result.seconds = double(clock.elapsed()) / 1000.0;
    return result;
}

} // namespace velastra
