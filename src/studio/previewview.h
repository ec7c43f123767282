#pragma once

#include <QImage>
#include <QWidget>

namespace velastra {

// Shows a picture scaled to fit, aspect kept, centred on the window's background.
class PreviewView : public QWidget {
    Q_OBJECT

public:
    explicit PreviewView(QWidget *parent = nullptr);
    void set_picture(const QImage &picture);
    const QImage &picture() const { return shown; }
    QSize sizeHint() const override { return {960, 540}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage shown;
};

} // namespace velastra
