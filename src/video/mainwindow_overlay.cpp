#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

void MainWindow::paint_overlay(QPainter &painter)
{
    // The outline is a graphics effect, which only the painting of the composed area as a whole
    // applies: it is painted as a grab paints it, over black and over white video, and what lies
    // over the video is what the two make of it (over black its colour, premultiplied; the
    // difference its transparency).
    QLabel *video = ui->label_video;
    const QPixmap shown = video->pixmap(Qt::ReturnByValue);
    QWidget *area = ui->TOP;
    const QRect rect(QPoint(), area->size());
    const QWidget::RenderFlags flags =
        QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask;
    QImage over[2];
    const Qt::GlobalColor colours[2] = {Qt::black, Qt::white};
    for (int k = 0; k < 2; ++k) {
        QPixmap fill(video->size());
        fill.fill(colours[k]);
        video->setPixmap(fill);
        over[k] = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
        over[k].fill(Qt::transparent);
        area->render(&over[k], QPoint(), QRegion(rect), flags);
    }
    video->setPixmap(shown);
    QImage overlay(rect.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rect.height(); ++y) {
        const QRgb *black = reinterpret_cast<const QRgb *>(over[0].constScanLine(y));
        const QRgb *white = reinterpret_cast<const QRgb *>(over[1].constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(overlay.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            const QRgb b = black[x], w = white[x];
            const int through = std::max({qRed(w) - qRed(b), qGreen(w) - qGreen(b), qBlue(w) - qBlue(b), 0});
            const int alpha = 255 - std::min(through, 255);
            out[x] =
                qRgba(std::min(qRed(b), alpha), std::min(qGreen(b), alpha), std::min(qBlue(b), alpha), alpha);
        }
    }
    painter.drawImage(area->mapTo(area, QPoint()), overlay);
}
