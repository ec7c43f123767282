/*
 * Builds a chart figure from render options and lab data and paints it onto an image, an SVG or a
 * PDF page. figure_for gathers axis settings, curves, results and size into a Figure, whose
 * background its caller may fill in afterwards. paint_figure lays a plot out from that Figure and
 * draws it on the device it is given; figure_image and figure_bytes supply the device. The results
 * box is painted last, because its corner depends on where the curves landed in pixels, which is
 * known only once the plot has been laid out. A null background selects the colours for white
 * paper throughout.
 */
#include "figure/figure.h"

#include "chart/decimalticker.h"
#include "compose/resultsoverlay.h"
#include "results/testresults.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include <qcustomplot.h>

namespace velastra {

namespace {

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Seconds as the time axis counts them: whole where they are whole.
QString seconds(double value)
{
    // The tolerance absorbs the noise a subtraction of times leaves behind: 300.0000000001 prints
    // as 300, while 12.5 keeps its one decimal.
    return number(value, std::abs(value - std::round(value)) < 1e-9 ? 0 : 1);
}

// The chart as the video's, laid out for size and scaled with it (the video's 30 px names and 25 px
// numbers at 1080 px high); on white its legend and grid are dark enough for print.
void set_up_plot(QCustomPlot &plot, const Figure &figure, double scale)
{
    const bool on_white = figure.background.isNull();
    // Without a brush the plot leaves what was painted before it, white or the frame, showing
    // through.
    plot.setBackground(Qt::NoBrush);
    plot.setGeometry(QRect(QPoint(0, 0), figure.size));
    plot.setViewport(QRect(QPoint(0, 0), figure.size));
    // Pixel sizes throughout: a point size would follow each device's resolution.
    auto font = [scale](double pixels) {
        QFont f(QStringLiteral("Arial"));
        // QFont refuses a pixel size below 1, which a very small figure would round to. At scale
        // 0.5 the 25 px font becomes 12.5, rounded to 13.
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * scale))));
        return f;
    };
    plot.setFont(font(25));
    const QColor text = on_white ? QColor(40, 40, 40) : QColor(Qt::white);
    auto paint = [&](QCPAxis *axis, const QColor &colour, const QString &name, double upper) {
        // Axis lines grow with the scale but stay at least 1 wide, so that a small figure keeps
        // them visible.
        const QPen pen(colour, std::max(1.0, scale));
        axis->setVisible(true);
        axis->setTickPen(pen);
        axis->setSubTickPen(pen);
        axis->setBasePen(pen);
        axis->setTickLabelColor(colour);
        axis->setLabelColor(colour);
        axis->setLabel(name);
        axis->setLabelFont(font(30));
        axis->setTickLabelFont(font(25));
        axis->setTickLengthIn(static_cast<int>(std::lround(10 * scale)));
        axis->setSubTickLength(static_cast<int>(std::lround(6 * scale)), 0);
        // Each axis starts at 0; its upper end is the number parsed from the settings' text.
        axis->setRange(0, upper);
        axis->grid()->setPen(QPen(on_white ? QColor(190, 190, 190) : QColor(200, 200, 200),
                                  std::max(1.0, scale), Qt::DotLine));
    };
    paint(plot.xAxis, Qt::red, figure.time_name, figure.settings.x_range.toDouble());
    paint(plot.yAxis, Qt::red, figure.settings.hrr_name, figure.settings.hrr_max.toDouble());
    // The video's bright green is too pale on paper.
    const QColor green = on_white ? QColor(0, 150, 0) : QColor(Qt::green);
    paint(plot.yAxis2, green, figure.settings.thr_name, figure.settings.thr_max.toDouble());
    // Only the left axis draws horizontal grid lines. Those of the right axis follow another scale
    // and would fall between them.
    plot.yAxis2->grid()->setVisible(false);
    for (QCPAxis *axis : {plot.xAxis, plot.yAxis, plot.yAxis2}) {
        // Each axis gets a ticker of its own, since QCustomPlot would otherwise share one object's
        // state between axes.
        axis->setTicker(QSharedPointer<velastra::DecimalTicker>::create());
        axis->ticker()->setTickCount(10);
    }
    const int margin = static_cast<int>(std::lround(20 * scale));
    plot.plotLayout()->setMargins(QMargins(margin, margin / 2, margin, margin));

    plot.clearGraphs();
    const double width = 2.0 * scale;
    QCPGraph *hrr = plot.addGraph(plot.xAxis, plot.yAxis);
    hrr->setPen(QPen(QBrush(Qt::red), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    hrr->setName(figure.settings.hrr_name);
    // The last argument promises that the keys are already in ascending order. QCustomPlot then
    // skips sorting and finds points by binary search, so unsorted keys would be drawn wrongly.
    hrr->setData(figure.curves.keys, figure.curves.hrr, true);
    // Both curves share the time axis and its keys, but THR is measured against the right axis.
    QCPGraph *thr = plot.addGraph(plot.xAxis, plot.yAxis2);
    thr->setPen(QPen(QBrush(green), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    thr->setName(figure.settings.thr_name);
    thr->setData(figure.curves.keys, figure.curves.thr, true);

    plot.legend->setVisible(true);
    plot.legend->setFont(font(25));
    plot.legend->setTextColor(text);
    plot.legend->setBrush(on_white ? QBrush(QColor(255, 255, 255, 230)) : QBrush(Qt::NoBrush));
    plot.legend->setBorderPen(QPen(text, std::max(1.0, scale)));
    // Above the chart in a row of its own, where no curve of any test runs under it, centred.
    plot.legend->setFillOrder(QCPLegend::foColumnsFirst);
    plot.legend->setColumnSpacing(static_cast<int>(std::lround(40 * scale)));
    // The new row 0 pushes the chart down to row 1. Empty elements on both sides of the legend
    // share the spare width equally and so centre it; adding the legend here also takes it out of
    // the chart's inset layout.
    auto *row = new QCPLayoutGrid;
    plot.plotLayout()->insertRow(0);
    plot.plotLayout()->setRowSpacing(0);
    plot.plotLayout()->addElement(0, 0, row);
    row->addElement(0, 0, new QCPLayoutElement(&plot));
    row->addElement(0, 1, plot.legend);
    row->addElement(0, 2, new QCPLayoutElement(&plot));
    plot.legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    // Capping the legend at its smallest size stops the row from stretching it. The hint is
    // computed from fonts, names and column spacing, so those must be set before this line; the
    // outer rectangle is constrained because the hint includes the margins.
    plot.legend->setMaximumSize(plot.legend->minimumOuterSizeHint());
    // A factor near zero leaves the spare height to the chart. It cannot be 0, as QCustomPlot
    // accepts only positive factors.
    plot.plotLayout()->setRowStretchFactor(0, 0.001);
}

// How much of the curves lies under rect: their length there, in pixels, sampled a pixel apart.
double curve_length_under(const QRectF &rect, const QVector<QPolygonF> &curves)
{
    double under = 0;
    for (const QPolygonF &curve : curves)
        for (int i = 1; i < curve.size(); ++i) {
            const QPointF from = curve[i - 1], to = curve[i];
            const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
            // A point that is not finite makes the length not finite, and converting that to int
            // would be undefined. The segment's bounds are widened by a pixel because a level or
            // upright segment has an empty rectangle, which intersects nothing.
            if (!std::isfinite(length) ||
                !rect.intersects(QRectF(from, to).normalized().adjusted(-1, -1, 1, 1)))
                continue;
            // Each sample carries an equal share of the segment. A length of 10.4 gives 11 steps
            // and 12 samples of 10.4 / 12 each, so a segment wholly inside counts 10.4 again. A
            // segment of length 0 adds nothing.
            const int steps = std::max(1, static_cast<int>(std::ceil(length)));
            for (int k = 0; k <= steps; ++k)
                under += rect.contains(from + (to - from) * (double(k) / steps)) ? length / (steps + 1) : 0;
        }
    return under;
}

// The curves as they are drawn on plot, in its pixels.
QVector<QPolygonF> drawn_curves(const QCustomPlot &plot)
{
    QVector<QPolygonF> curves;
    // coordToPixel depends on the axis rectangle, so the plot must have been laid out at its final
    // size before this runs. Points beyond the axis ranges are kept and simply land outside the
    // chart.
    for (int g = 0; g < plot.graphCount(); ++g) {
        const QCPGraph *graph = plot.graph(g);
        QPolygonF line;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            line << QPointF(graph->keyAxis()->coordToPixel(it->key),
                            graph->valueAxis()->coordToPixel(it->value));
        curves << line;
    }
    return curves;
}

// The results box in a top corner of the chart's inside, where the curves leave room.
void paint_results(QPainter &painter, const FigureResults &results, const QRect &inside, double scale,
                   bool on_white, const QVector<QPolygonF> &curves)
{
    // A footnote without rows is not drawn either.
    if (results.rows.isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(25 * scale))));
    QFont small = font;
    small.setPixelSize(std::max(1, static_cast<int>(std::lround(20 * scale))));
    // Text is measured for the device being painted on, so that the box fits the text as that
    // device sets it.
    const QFontMetricsF metrics(font, painter.device());
    const QFontMetricsF small_metrics(small, painter.device());
    double names = 0, values = 0;
    for (const auto &[name, value] : results.rows) {
        names = std::max(names, metrics.horizontalAdvance(name));
        values = std::max(values, metrics.horizontalAdvance(value));
    }
    const double pad = 12 * scale, gap = 24 * scale, line = metrics.height() * 1.15;
    // Widest name, gap and widest value make the width; a longer footnote extends it. At scale 1,
    // names of 150 and values of 90 give 150 + 24 + 90 = 264, a footnote of 300 raises that to
    // 300, and the padding makes the box 324 wide.
    double width = names + gap + values;
    if (!results.footnote.isEmpty())
        width = std::max(width, small_metrics.horizontalAdvance(results.footnote));
    const double height =
        line * results.rows.size() + (results.footnote.isEmpty() ? 0 : small_metrics.height() * 1.3);
    const QRectF box =
        results_box_place(QSizeF(width + 2 * pad, height + 2 * pad), QRectF(inside), 20 * scale, curves);
    const QColor text = on_white ? QColor(20, 20, 20) : QColor(Qt::white);
    painter.save();
    painter.setPen(QPen(text, std::max(1.0, scale)));
    painter.setBrush(on_white ? QColor(255, 255, 255, 235) : QColor(0, 0, 0, 150));
    painter.drawRect(box);
    painter.setFont(font);
    double y = box.top() + pad;
    for (const auto &[name, value] : results.rows) {
        // Name and value share one rectangle, aligned to opposite edges. They cannot run into each
        // other, because the width holds the widest of both plus the gap.
        const QRectF row(box.left() + pad, y, width, line);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, value);
        y += line;
    }
    // By now y has moved past the last row, so the footnote starts right below it.
    if (!results.footnote.isEmpty()) {
        painter.setFont(small);
        painter.drawText(QRectF(box.left() + pad, y, width, small_metrics.height() * 1.3),
                         Qt::AlignLeft | Qt::AlignVCenter, results.footnote);
    }
    painter.restore();
}

} // namespace

QRectF results_box_place(QSizeF box, const QRectF &inside, double margin, const QVector<QPolygonF> &curves)
{
    const QRectF left(QPointF(inside.left() + margin, inside.top() + margin), box);
    // In a chart from 0 to 1000 with margin 20, a box 300 wide may stand at 20 to 320 or at 680 to
    // 980. A box 500 wide would give 20 to 520 and 480 to 980, which overlap.
    const QRectF right(QPointF(inside.right() - margin - box.width(), inside.top() + margin), box);
    // Where the two corners overlap, the box stays where labs look for it first.
    if (right.left() < left.right())
        return left;
    // The comparison is strict, so equal lengths, such as no curve under either corner, keep the
    // box on the left.
    return curve_length_under(right, curves) < curve_length_under(left, curves) ? right : left;
}

std::optional<FigureFormat> figure_format(const QString &path)
{
    // Only the part after the last dot counts: fire.v2.SVG is an SVG, and a name without a dot has
    // no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return FigureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return FigureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return FigureFormat::Pdf;
    return std::nullopt;
}

FigureResults curve_results(const LabData &data, double x_origin)
{
    FigureResults results;
    // Both are row indexes, and -1 means that no row at or after x_origin has been seen. The loop
    // ends with the shorter of the two columns.
    int peak = -1, last = -1;
    for (int i = 0; i < data.time.size() && i < data.hrr.size(); ++i) {
        if (data.time[i] < x_origin)
            continue;
        // Only a larger value replaces the peak, so of equal peaks the earliest gives the time:
        // 10, 50, 50 picks the second row.
        if (peak < 0 || data.hrr[i] > data.hrr[peak])
            peak = i;
        last = i;
    }
    // No row at or after x_origin leaves the results empty, and so no box is drawn.
    if (peak < 0)
        return results;
    // In the units the axes' names carry.
    const QString hrr_unit = data.hrr_col.unit.isEmpty() ? QStringLiteral("kW") : data.hrr_col.unit;
    const QString thr_unit = data.thr_col.unit.isEmpty() ? QStringLiteral("MJ") : data.thr_col.unit;
    // The peak's time is counted from x_origin: a peak at 330 s with the origin at 30 s reads 300
    // s.
    results.rows << qMakePair(QCoreApplication::translate("Figure", "HRR峰值"),
                              number(data.hrr[peak], 1) + QLatin1Char(' ') + hrr_unit)
                 << qMakePair(QCoreApplication::translate("Figure", "峰值时间"),
                              seconds(data.time[peak] - x_origin) + QStringLiteral(" s"));
    // The index comes from the HRR column; where THR is shorter, its row is left out instead of
    // being read past the end.
    if (last < data.thr.size())
        results.rows << qMakePair(QCoreApplication::translate("Figure", "THR终值"),
                                  number(data.thr[last], 2) + QLatin1Char(' ') + thr_unit);
    return results;
}

FigureResults test_results(const RenderOptions &o, const LabData &data)
{
    // This choice comes before the test's results are computed, so the curves' own values are
    // shown even for data of a known test.
    if (o.as_window)
        return curve_results(data, o.x_origin);
    const TestResults whole = compute_results(results_input(data), o.results);
    if (whole.kind == TestKind::None)
        return curve_results(data, o.x_origin);
    // The closing card's table, as the video ends with it.
    const QTranslator *language = results_picture_language();
    FigureResults results;
    for (const ResultRow &row : result_rows(whole, language)) {
        // The file's own value follows the computed one in brackets, marked where they differ:
        // 45.2 against a stated 44.8 reads 45.2 (文件：44.8 ≠).
        QString value = row.value;
        if (!row.stated.isEmpty())
            value += QStringLiteral(" (") +
                     QCoreApplication::translate("Figure", "文件：%1").arg(row.stated) +
                     (row.differs ? QStringLiteral(" ≠)") : QStringLiteral(")"));
        results.rows << qMakePair(row.name, value);
    }
    results.footnote = indicative_line(whole, language);
    return results;
}

Figure figure_for(const RenderOptions &o, const LabData &data, QStringList *warnings)
{
    Figure figure;
    // The whole test: to --end where it is given, else to the data's end.
    figure.settings = render_chart_settings(o, data, warnings, rendered_span_end(o, 0));
    figure.time_name = QCoreApplication::translate("MainWindow", kDefaultTimeName);
    figure.curves = clock_curves(data, o.x_origin);
    if (o.still_results)
        figure.results = test_results(o, data);
    figure.size = o.still_size;
    return figure;
}

void paint_figure(QPaintDevice &device, const Figure &figure, bool vector)
{
    const QRect area(QPoint(0, 0), figure.size);
    // The smaller ratio wins, so fonts and lines fit the tighter side. Against a picture of 1920 ×
    // 1080, a figure of 960 × 1080 gives 0.5.
    const double scale =
        std::min(figure.size.width() / double(kPictureWidth), figure.size.height() / double(kPictureHeight));
    QCustomPlot plot;
    set_up_plot(plot, figure, scale);
    QCPPainter painter(&device);
    // The painter maps figure pixels onto the whole device. Layout is therefore the same on every
    // device, and the drawing code below never needs the device's own resolution.
    painter.setWindow(area);
    painter.setViewport(QRect(0, 0, device.width(), device.height()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (figure.background.isNull()) {
        painter.fillRect(area, Qt::white);
    } else {
        painter.fillRect(area, Qt::black);
        // The frame keeps its proportions and is centred on black. A 640 × 480 frame in 1920 ×
        // 1080 becomes 1440 × 1080, starting 240 pixels from the left.
        const QSize fitted = figure.background.size().scaled(figure.size, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((figure.size.width() - fitted.width()) / 2,
                                       (figure.size.height() - fitted.height()) / 2),
                                fitted),
                          figure.background);
    }
    if (vector) {
        // Modes add up, so both hold afterwards: no cached pixmaps, and pens of width 0 become
        // real ones that scale with the page.
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNonCosmetic);
    }
    // This call lays the plot out and draws it. The axis rectangle and curve pixels read for the
    // results box below are valid only after it.
    plot.toPainter(&painter, figure.size.width(), figure.size.height());
    paint_results(painter, figure.results, plot.axisRect()->rect(), scale, figure.background.isNull(),
                  drawn_curves(plot));
}

QImage figure_image(const Figure &figure)
{
    QImage image(figure.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    paint_figure(image, figure, false);
    // Painting uses the format with alpha; the conversion drops that channel, so the PNG is stored
    // without transparency.
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray figure_bytes(const Figure &figure, FigureFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString title = QCoreApplication::translate("Figure", "热释放曲线");
    switch (format) {
    case FigureFormat::Png:
        // An empty array is how a failed save reaches the caller; write_figure tests for it.
        if (!figure_image(figure).save(&buffer, "PNG"))
            return {};
        break;
    case FigureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(figure.size);
        // With a view box equal to the size, one SVG unit is one figure pixel.
        svg.setViewBox(QRect(QPoint(0, 0), figure.size));
        svg.setResolution(96);
        svg.setTitle(title);
        paint_figure(svg, figure, true);
        break;
    }
    case FigureFormat::Pdf: {
        QPdfWriter pdf(&buffer);
        constexpr double kA4Width = 210; // mm
        // A figure of 1920 × 1080 gives a page of 210 × 118.125 mm. ExactMatch keeps Qt from
        // replacing that with a standard size close to it.
        pdf.setPageSize(QPageSize(QSizeF(kA4Width, kA4Width * figure.size.height() / figure.size.width()),
                                  QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        // With margins, the device's width and height would cover only the area inside them, and
        // the figure would not fill the page.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1200);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Velastra"));
        // The painter ends inside this call, which completes the document in buffer before the
        // bytes are returned.
        paint_figure(pdf, figure, true);
        break;
    }
    }
    return bytes;
}

} // namespace velastra
