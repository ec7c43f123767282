#include "video/widgetgrab.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <atomic>

namespace velastra {

namespace {

// Pictures in flight at once: the encoder's queue and its converter, with one to spare.
constexpr std::size_t kKeptPictures = 8;

} // namespace

QImage &WidgetGrabber::free_picture(QSize size)
{
    for (QImage &picture : kept) {
        if (picture.size() == size && picture.isDetached()) {
            // Pairs with the release of the last other holder, so that its reads come first.
            std::atomic_thread_fence(std::memory_order_acquire);
            return picture;
        }
    }
    QImage fresh(size, QImage::Format_ARGB32_Premultiplied);
    if (kept.size() >= kKeptPictures)
        kept.erase(kept.begin());
    kept.push_back(std::move(fresh));
    return kept.back();
}

QImage WidgetGrabber::grab(QWidget &widget, const QRect &area)
{
    QRect r = area;
    if (r.width() < 0 || r.height() < 0)
        r.setSize(widget.size() - QSize(area.x(), area.y()));
    if (fill != Fill::Transparent || widget.devicePixelRatioF() != 1.0 || !r.intersects(widget.rect())) {
        QImage image = widget.grab(area).toImage();
        if (fill == Fill::Unknown && !image.isNull())
            fill = image.format() == QImage::Format_ARGB32_Premultiplied ? Fill::Transparent : Fill::Other;
        if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return image;
    }
    const QWidget::RenderFlags flags =
        QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask;
    QImage &picture = free_picture(r.size());
    const bool inside = widget.rect().contains(r);
    if (!covered || !inside)
        picture.fill(Qt::transparent);
    widget.render(&picture, QPoint(), QRegion(r), flags);
    if (!covered && inside && !coverage_checked) {
        // A widget that paints every pixel opaquely (a styled background) hides the fill: painted
        // over black as well, the picture is the same. Then no fill is needed, a full pass saved.
        coverage_checked = true;
        QImage over_black(r.size(), QImage::Format_ARGB32_Premultiplied);
        over_black.fill(Qt::black);
        widget.render(&over_black, QPoint(), QRegion(r), flags);
        covered = over_black == picture;
    }
    return picture;
}

} // namespace velastra
