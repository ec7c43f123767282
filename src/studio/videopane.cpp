/*
 * Lays out the preview, slider and button row, and reports where the user wants to go as signals.
 * It does not change the frame itself: a button, a drag or the jump field emits a request, and the
 * owner answers through show_frame, which updates the slider and labels. open_video sets the
 * slider's range and enables it, so it comes before frames are shown.
 */
#include "studio/videopane.h"

#include "studio/markedslider.h"
#include "studio/previewview.h"
#include "studio/playertime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// A click on the slider's groove jumps there and drags on from there, as in video players.
class JumpingSliderStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        // With this hint a left press on the groove sets the position at once instead of moving by
        // a page; other hints keep the base style's answer.
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

VideoPane::VideoPane(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    view = new velastra::PreviewView(this);
    view->setObjectName(QStringLiteral("preview"));
    layout->addWidget(view, 1);
    // Creates slider, so it has to run before the slider is added to the layout.
    build_slider();
    layout->addWidget(slider);
    layout->addLayout(build_buttons());
}

void VideoPane::add_under_slider(QWidget *widget)
{
    // The cast relies on the constructor having installed a QVBoxLayout. Each widget goes directly
    // below the slider, so one added later stands above those added before.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertWidget(column->indexOf(slider) + 1, widget);
}

void VideoPane::build_slider()
{
    slider = new MarkedSlider(this);
    slider->setObjectName(QStringLiteral("scrub"));
    slider->setEnabled(false);
    slider->setFocusPolicy(Qt::NoFocus);
    auto *jumping = new JumpingSliderStyle;
    // setStyle takes no ownership, so the parent is what deletes the style along with the slider.
    jumping->setParent(slider);
    slider->setStyle(jumping);
    // While the slider is dragged the small pictures (or key frames) come, and the exact frame where
    // it stops.
    connect(slider, &QSlider::sliderMoved, this, [this](int value) { emit dragged_to(value); });
    connect(slider, &QSlider::sliderReleased, this, [this] { emit frame_wanted(slider->value()); });
    // Page and single steps come without a drag or release, so they ask for their frame here. Qt
    // emits actionTriggered before the slider's value is updated; the queued call runs afterwards
    // and reads the new value, where a direct one would send the old.
    connect(slider, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(
                this, [this] { emit frame_wanted(slider->value()); }, Qt::QueuedConnection);
    });
}

QHBoxLayout *VideoPane::build_buttons()
{
    auto *row = new QHBoxLayout();
    struct Step {
        const char *name;
        QString text, tip;
        int kind; // 0 frames, 1 seconds, 2 start, 3 end
        double amount;
    };
    // amount is in frames for kind 0 and in seconds for kind 1, negative going back; kinds 2 and 3
    // do not use it.
    const Step steps[] = {
        {"go_start", QStringLiteral("|◀"), tr("开头 (Home)"), 2, 0},
        {"back_10s", QStringLiteral("◀◀ 10s"), tr("后退 10 秒 (Page Up)"), 1, -10},
        {"back_1s", QStringLiteral("◀ 1s"), tr("后退 1 秒 (Shift+←)"), 1, -1},
        {"back_frame", QStringLiteral("◀|"), tr("后退一帧 (←)"), 0, -1},
        {"next_frame", QStringLiteral("|▶"), tr("前进一帧 (→)"), 0, 1},
        {"next_1s", QStringLiteral("1s ▶"), tr("前进 1 秒 (Shift+→)"), 1, 1},
        {"next_10s", QStringLiteral("10s ▶▶"), tr("前进 10 秒 (Page Down)"), 1, 10},
        {"go_end", QStringLiteral("▶|"), tr("结尾 (End)"), 3, 0},
    };
    for (const Step &s : steps) {
        auto *b = new QPushButton(s.text, this);
        b->setObjectName(QLatin1String(s.name));
        b->setToolTip(s.tip);
        b->setFocusPolicy(Qt::NoFocus);
        // Copied out because the lambda outlives the steps array, which ends with this function.
        const int kind = s.kind;
        const double amount = s.amount;
        // back_10s emits seconds_stepped(-10) and next_frame emits frames_stepped(1). The end has
        // a signal of its own, as the pane does not keep the video's length for the buttons.
        connect(b, &QPushButton::clicked, this, [this, kind, amount] {
            if (kind == 2)
                emit frame_wanted(0);
            else if (kind == 3)
                emit last_frame_wanted();
            else if (kind == 0)
                emit frames_stepped(static_cast<long long>(amount));
            else
                emit seconds_stepped(amount);
        });
        row->addWidget(b);
    }
    row->addStretch(1);
    jump = new QLineEdit(this);
    jump->setObjectName(QStringLiteral("jump"));
    jump->setPlaceholderText(tr("跳到…"));
    jump->setToolTip(tr("跳到时间（05:12.4）或帧号（7512），按 Enter (Ctrl+G)"));
    jump->setFixedWidth(jump->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 16);
    connect(jump, &QLineEdit::returnPressed, this, [this] { emit jump_typed(jump->text()); });
    // textEdited fires for the user's typing only, so the red mark goes with the first correction
    // but stays if code sets the text.
    connect(jump, &QLineEdit::textEdited, this, [this] { show_jump_problem(QString()); });
    row->addWidget(jump);
    time_label = new QLabel(QStringLiteral("--:--.--"), this);
    time_label->setObjectName(QStringLiteral("video_time"));
    QFont mono = time_label->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setPointSizeF(mono.pointSizeF() * 1.3);
    time_label->setFont(mono);
    time_label->setToolTip(tr("视频时间，取自帧的时间戳"));
    row->addWidget(time_label);
    frame_label = new QLabel(this);
    frame_label->setObjectName(QStringLiteral("frame_number"));
    // Room for six-digit numbers is kept from the start, so the row does not shift as the figures
    // grow.
    frame_label->setMinimumWidth(
        frame_label->fontMetrics().horizontalAdvance(QStringLiteral("帧 000000 / 000000")));
    row->addWidget(frame_label);
    return row;
}

void VideoPane::open_video(int count)
{
    // Frame indexes start at 0: 250 frames give a range of 0 to 249. Setting the value here emits
    // none of the signals that request a frame.
    slider->setRange(0, count - 1);
    slider->setValue(0);
    slider->setEnabled(true);
}

void VideoPane::show_frame(long long index, long long last, double video_time, bool key_frame)
{
    // If key frame 240 stands in for a wanted 250, moving the slider would lose the place the user
    // chose; during a drag it would pull the handle from under the mouse.
    if (!key_frame && !slider->isSliderDown()) {
        const QSignalBlocker quiet(slider);
        slider->setValue(static_cast<int>(index));
    }
    // The sign tells that the time is the key frame's and not that of the frame asked for.
    time_label->setText((key_frame ? QStringLiteral("≈") : QString()) + velastra::player_time(video_time));
    // Both numbers count from 0, so the last of 250 frames reads 249 / 249.
    frame_label->setText(tr("帧 %1 / %2").arg(index).arg(last));
}

void VideoPane::set_marks(std::optional<long long> start, std::optional<long long> end)
{
    auto value = [](std::optional<long long> index) {
        // Tests whether an index is present, not its value, so a mark on frame 0 is kept and
        // nullopt passes on as no mark.
        return index ? std::optional<int>(static_cast<int>(*index)) : std::nullopt;
    };
    slider->set_marks(value(start), value(end));
}

void VideoPane::show_jump_problem(const QString &problem)
{
    // An empty problem restores both the plain background and the usual tip. That tip is also set
    // in build_buttons, so the two texts have to change together.
    jump->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #ffd6d6; }"));
    jump->setToolTip(problem.isEmpty() ? tr("跳到时间（05:12.4）或帧号（7512），按 Enter (Ctrl+G)")
                                       : tr("不能使用：%1").arg(problem));
}
