#pragma once

#include <QWidget>

#include <optional>

class MarkedSlider;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace velastra {
class PreviewView;
}

// The video side: the composed preview, the slider, the step buttons and the time and number of
// the frame shown. Where to go it tells; the window goes there.
class VideoPane : public QWidget {
    Q_OBJECT

public:
    explicit VideoPane(QWidget *parent);

    velastra::PreviewView *preview() const { return view; }
    // A widget of the window's under the slider, across the pane.
    void add_under_slider(QWidget *widget);
    // A video has opened with count frames.
    void open_video(int count);
    // The frame shown; last is the video's last frame's index. The slider stays while it is dragged,
    // and where a key frame stands in for the frame wanted.
    void show_frame(long long index, long long last, double video_time, bool key_frame);
    // The range's marks on the slider, as frame indexes.
    void set_marks(std::optional<long long> start, std::optional<long long> end);
    // The field that takes a time or frame number to jump to; problem marks it red with the reason.
    QLineEdit *jump_field() const { return jump; }
    void show_jump_problem(const QString &problem);

signals:
    void frame_wanted(long long index);
    void last_frame_wanted();
    void frames_stepped(long long frames);
    void seconds_stepped(double seconds);
    // The slider dragged to index: a quick picture there, the exact frame once let go.
    void dragged_to(long long index);
    // Enter pressed in the jump field.
    void jump_typed(const QString &text);

private:
    void build_slider();
    QHBoxLayout *build_buttons();

    velastra::PreviewView *view = nullptr;
    MarkedSlider *slider = nullptr;
    QLineEdit *jump = nullptr;
    QLabel *time_label = nullptr, *frame_label = nullptr;
};
