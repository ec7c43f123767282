#pragma once

#include "onset/flamefinder.h"
#include "onset/onsetmatch.h"

#include <QGroupBox>

#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

// The line-up found by itself: the frame where flames appear beside the data time it stands for,
// a click to take it, and the other onsets found, any of which may be taken instead.
class OnsetPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit OnsetPanel(QWidget *parent);

    // Looking at the video; share: how much of it so far.
    void searching(double share);
    // What was found: the onsets (times as the studio shows its frames), their pictures, the
    // match with the data (none without data) and why it is not sure, where it is not.
    void show_found(const std::vector<velastra::FlameOnset> &onsets, const std::vector<QImage> &pictures,
                    const std::optional<velastra::OnsetMatch> &match, const QString &refusal);
    // Why nothing can be looked for.
    void show_problem(const QString &text);
    // The text shown, for tests.
    QString text() const;
    // Whether it is looking at the video still.
    bool looking() const { return is_looking; }

signals:
    void accepted(long long frame, double video_time, double data_time);
    void frame_wanted(long long frame);

private:
    void choose(int row);

    QLabel *state = nullptr, *picture = nullptr, *pair = nullptr, *facts = nullptr;
    QPushButton *accept = nullptr, *go = nullptr;
    QListWidget *others = nullptr;
    std::vector<velastra::FlameOnset> found;
    std::vector<QImage> found_pictures;
    std::optional<velastra::OnsetMatch> matched;
    int current = -1;
    bool is_looking = false;
};
