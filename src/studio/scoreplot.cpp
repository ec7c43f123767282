/*
 * Draws per-frame scores as a filled curve with a vertical line at each onset, and turns a click
 * into a frame index. set_scores() replaces all the data and schedules a repaint; painting and
 * clicks both spread the frames over the widget's width, so a click lands on the frame drawn
 * there.
 */
#include "studio/scoreplot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ScorePlot::ScorePlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("score_plot"));
    setToolTip(tr("火焰评分：每帧中像火焰的部分；竖线为找到的起火时刻，点击转到该帧"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
}

QSize ScorePlot::sizeHint() const
{
    return {200, 2 * fontMetrics().height()};
}

void ScorePlot::set_scores(std::vector<float> scores, std::vector<long long> onsets, long long suggested)
{
    values = std::move(scores);
    marks = std::move(onsets);
    chosen = suggested;
    update();
}

void ScorePlot::clear()
{
    // No onset has frame -1, so none is drawn as the suggested one.
    set_scores({}, {}, -1);
}

void ScorePlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a pixel in, the one-pixel frame falls on pixel centres and stays inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(area);
    // Below, an empty list would have no maximum to read and n would be a zero divisor.
    if (values.empty())
        return;
    // The score's scale follows its largest value, so that small flames show too.
    const float top = std::max(0.001f, *std::max_element(values.begin(), values.end()));
    const double width = area.width(), height = area.height() - 2;
    const auto n = static_cast<double>(values.size());
    QPainterPath path(QPointF(area.left(), area.bottom()));
    // One point per pixel column: the largest score of its frames.
    const int columns = std::max(1, static_cast<int>(width));
    for (int x = 0; x < columns; ++x) {
        const auto from = static_cast<size_t>(x * n / columns);
        // At least one frame per column: 1000 frames over 200 columns give column 1 frames 5 to 9,
        // while 100 frames repeat each over two columns.
        const auto to = std::max(from + 1, static_cast<size_t>((x + 1) * n / columns));
        const float peak =
            *std::max_element(values.begin() + static_cast<std::ptrdiff_t>(from),
                              values.begin() + static_cast<std::ptrdiff_t>(std::min(to, values.size())));
        // The largest score reaches one pixel below the top edge, and zero stays one above the
        // bottom.
        path.lineTo(area.left() + x, area.bottom() - 1 - height * static_cast<double>(peak / top));
    }
    path.lineTo(area.right(), area.bottom());
    path.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QColor(240, 120, 20, 150));
    for (long long mark : marks) {
        const double x = area.left() + width * static_cast<double>(mark) / n;
        painter.setPen(QPen(mark == chosen ? QColor(200, 0, 0) : QColor(90, 90, 90), mark == chosen ? 2 : 1));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
}

void ScorePlot::mousePressEvent(QMouseEvent *event)
{
    if (values.empty() || width() <= 0)
        return;
    const auto n = static_cast<long long>(values.size());
    // At x = 50 of 200 pixels, 1000 frames give index 250.
    emit frame_wanted(std::clamp(static_cast<long long>(event->pos().x() * n / width()), 0LL, n - 1));
}
