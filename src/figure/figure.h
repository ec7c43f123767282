#pragma once

#include "chart/settings.h"
#include "compose/composer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPair>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <optional>

namespace velastra {

// The report figure: the whole test's chart, for a lab's report, as PNG, or as SVG and PDF with
// every line and text as vectors and texts (the frame under it, where there is one, as a picture).
enum class FigureFormat { Png, Svg, Pdf };
// By the file's extension, in any case; none for another.
std::optional<FigureFormat> figure_format(const QString &path);

// The results box: rows of a name and a value with its unit, as they are shown, and a line under
// them (the indicative class); no box where there are no rows.
struct FigureResults {
    QVector<QPair<QString, QString>> rows;
    QString footnote;
};
// What the curves tell by themselves, over the rows from x = 0: the largest HRR and its time on
// the time axis, and the last THR, in the figure's language.
FigureResults curve_results(const LabData &data, double x_origin);
// The test's results as the closing card shows them (SBI, cone or room, given or guessed), the
// export's own beside them, and the indicative class under them; curve_results where the data are
// no such test.
FigureResults test_results(const RenderOptions &o, const LabData &data);

struct Figure {
    ChartSettings settings; // the axes and their names, as the video draws them
    QString time_name;
    ClockCurves curves;    // drawn whole
    QImage background;     // fitted under the chart; white where null
    FigureResults results; // no box where it has no rows
    QSize size{kPictureWidth, kPictureHeight};
};

// The figure of a render's options over data: the video's axes and names for the whole test, and
// the results of the curves unless o.still_results is off. warnings as for render_chart_settings.
Figure figure_for(const RenderOptions &o, const LabData &data, QStringList *warnings = nullptr);

// Where the results box of size box stands inside the chart's inside (margin from its edges): in
// the top left corner, unless the curves (polylines in the same pixels) pass under it more than
// under the top right corner, then there.
QRectF results_box_place(QSizeF box, const QRectF &inside, double margin, const QVector<QPolygonF> &curves);

// Paints figure over the whole of device, laid out at figure.size and scaled to the device's size.
// vector: lines as lines and texts as texts, for SVG and PDF.
void paint_figure(QPaintDevice &device, const Figure &figure, bool vector);
// figure as a picture of its size, as its PNG holds it.
QImage figure_image(const Figure &figure);
// The file's bytes in format; empty where it could not be made. A PDF is A4 wide, its height in
// the figure's proportions.
QByteArray figure_bytes(const Figure &figure, FigureFormat format);

} // namespace velastra
