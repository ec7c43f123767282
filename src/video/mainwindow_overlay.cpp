#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include <QPixmap>

#include <algorithm>

QImage MainWindow::overlay_picture()
{
    QLabel *video = ui->label_video;
    const QPixmap shown = video->pixmap(Qt::ReturnByValue);
    QWidget *area = ui->TOP;
    const QRect rect(QPoint(), area->size());
    const QList<QWidget *> over_video = area->findChildren<QWidget *>();
    const bool effects = std::any_of(over_video.begin(), over_video.end(),
                                     [](const QWidget *w) { return w->graphicsEffect() != nullptr; });
    if (!effects) {
        // Without an outline everything over the video paints with plain source-over: painted once
        // onto transparency, in stacking order, without the video (and its green ground), it is its
        // own premultiplied picture.
        QImage overlay(rect.size(), QImage::Format_ARGB32_Premultiplied);
        overlay.fill(Qt::transparent);
        for (QObject *child : area->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && widget != video && !widget->isHidden())
                widget->render(&overlay, widget->pos(), QRegion(widget->rect()),
                               QWidget::DrawChildren | QWidget::IgnoreMask);
        }
        return overlay;
    }
    // The outline is a graphics effect, which only the painting of the composed area as a whole
    // applies: it is painted as a grab paints it, over black and over white video, and what lies
    // over the video is what the two make of it (over black its colour, premultiplied; the
    // difference its transparency).
    const QWidget::RenderFlags flags =
        QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask;
    QImage over[2];
    const Qt::GlobalColor colours[2] = {Qt::black, Qt::white};
    for (int k = 0; k < 2; ++k) {
        QPixmap fill(video->size());
        fill.fill(colours[k]);
        video->setPixmap(fill);
        // The video covers the whole area: no fill needed.
        over[k] = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
        area->render(&over[k], QPoint(), QRegion(rect), flags);
    }
    video->setPixmap(shown);
    QImage &overlay = over[0]; // turned into the overlay in place
    for (int y = 0; y < rect.height(); ++y) {
        QRgb *black = reinterpret_cast<QRgb *>(overlay.scanLine(y));
        const QRgb *white = reinterpret_cast<const QRgb *>(over[1].constScanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            const QRgb b = black[x], w = white[x];
            if (b == w) {
                black[x] = b | 0xFF000000u; // drawn opaquely
                continue;
            }
            const int through = std::max({qRed(w) - qRed(b), qGreen(w) - qGreen(b), qBlue(w) - qBlue(b), 0});
            const int alpha = 255 - std::min(through, 255);
            black[x] =
                qRgba(std::min(qRed(b), alpha), std::min(qGreen(b), alpha), std::min(qBlue(b), alpha), alpha);
        }
    }
    return overlay;
}
