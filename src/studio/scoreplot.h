#pragma once

#include <QWidget>

#include <vector>

// The flame score of every frame under the slider, the onsets found marked and the one suggested
// in its own colour; a click asks for that frame.
class ScorePlot : public QWidget {
    Q_OBJECT

public:
    explicit ScorePlot(QWidget *parent);

    // scores: per frame (0 to 1); onsets: their frames; suggested: one of them, or -1.
    void set_scores(std::vector<float> scores, std::vector<long long> onsets, long long suggested);
    void clear();
    QSize sizeHint() const override;

signals:
    void frame_wanted(long long index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::vector<float> values;
    std::vector<long long> marks;
    long long chosen = -1;
};
