#pragma once

#include <QImage>
#include <QRect>

#include <vector>

class QWidget;

namespace velastra {

// Grabs a widget as QWidget::grab does, into pictures it keeps and paints again once no one else
// holds them. A new 1920 x 1080 grab costs more in fresh pages than in painting, and the recording
// hands each picture on to other threads, so a few are kept.
class WidgetGrabber {
public:
    // What widget.grab(area).toImage() gives, as ARGB32 premultiplied (a negative size: up to the
    // widget's far edges, as grab's default).
    QImage grab(QWidget &widget, const QRect &area);

private:
    QImage &free_picture(QSize size);

    std::vector<QImage> kept;
    // Whether the widget paints over a transparent fill: only then is painting into a kept
    // picture the same as grab's own. Learnt from the first grab.
    enum class Fill { Unknown, Transparent, Other } fill = Fill::Unknown;
    // Whether the widget paints over all of a fill: learnt from the first grab into a kept picture.
    bool coverage_checked = false;
    bool covered = false;
};

} // namespace velastra
