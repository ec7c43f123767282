#pragma once

// Test videos of a lab's scene with a known flame onset: camera noise, a slow exposure drift, a
// light switched on, a person walking through, and flames that grow and flicker from a known frame.

#include "media/videoencoder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cmath>

namespace onsetfixture {

struct Flame {
    int from = -1;  // first frame; -1: none
    int until = -1; // frame it goes out; -1: never
    QPointF base{160, 150};
};

struct Scene {
    double fps = 25;
    int frames = 250;
    Flame flame, second;
    int light_at = -1; // a lamp and the room's light switched on
    bool person = false;
    bool drift = false;
    int noise = 8;
};

inline QImage sceneFrame(const Scene &scene, int i, QRandomGenerator &random)
{
    const int w = 320, h = 180;
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int y = 0; y < h; ++y) {
        const int v = 55 + 35 * y / h;
        painter.setPen(QColor(v - 5, v, v + 10));
        painter.drawLine(0, y, w - 1, y);
    }
    painter.fillRect(QRect(130, 40, 70, 115), QColor(150, 150, 145)); // the specimen's board
    painter.fillRect(QRect(20, 150, 280, 10), QColor(60, 55, 50));    // the trolley
    if (scene.light_at >= 0 && i >= scene.light_at) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(245, 245, 240));
        painter.drawEllipse(QPointF(40, 25), 10, 8);
    }
    auto flame = [&](const Flame &f) {
        if (f.from < 0 || i < f.from || (f.until >= 0 && i >= f.until))
            return;
        const double age = i - f.from;
        const double r =
            std::min(40.0, 10 + 0.12 * age * 25 / scene.fps) * (0.8 + 0.3 * random.generateDouble());
        const double bright = 0.75 + 0.25 * random.generateDouble();
        QRadialGradient glow(f.base - QPointF(0, r * 0.6), r);
        glow.setColorAt(0, QColor(255, int(225 * bright), int(90 * bright)));
        glow.setColorAt(0.6, QColor(int(245 * bright), int(140 * bright), int(30 * bright)));
        glow.setColorAt(1, QColor(200, 70, 10, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(f.base - QPointF(0, r * 0.6), r * 0.6, r);
    };
    flame(scene.flame);
    flame(scene.second);
    if (scene.person) {
        // Walks across and back, a skin-coloured face over grey clothes.
        const int span = w + 60, step = (i * 3) % (2 * span);
        const int x = (step < span ? step : 2 * span - step) - 30;
        painter.fillRect(QRect(x, 95, 22, 60), QColor(85, 80, 75));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 150, 120));
        painter.drawEllipse(QPointF(x + 11, 85), 8, 10);
    }
    painter.end();
    double gain = 1;
    if (scene.drift)
        gain *= 1 + 0.25 * std::sin(2 * M_PI * i / std::max(1, scene.frames));
    if (scene.light_at >= 0 && i >= scene.light_at)
        gain *= 1.35;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<uchar *>(picture.scanLine(y));
        for (int x = 0; x < w * 4; ++x) {
            if (x % 4 == 3)
                continue;
            const int noise = scene.noise > 0 ? random.bounded(2 * scene.noise + 1) - scene.noise : 0;
            line[x] = static_cast<uchar>(std::clamp(int(line[x] * gain) + noise, 0, 255));
        }
    }
    return picture;
}

// The scene encoded (MPEG-4 Visual, as the window records) into path; false when it cannot be.
inline bool writeScene(const QString &path, const Scene &scene)
{
    velastra::VideoEncoder encoder{velastra::EncoderSettings{}};
    if (!encoder.open(path, QSize(320, 180), scene.fps))
        return false;
    QRandomGenerator random(38);
    for (int i = 0; i < scene.frames; ++i) {
        if (!encoder.write_picture(sceneFrame(scene, i, random)))
            return false;
    }
    return encoder.finish().error.isEmpty();
}

} // namespace onsetfixture
