// The line-up found by itself: flames looked for in the video in the background, matched to the
// data's onset, offered in the sync tab and plotted under the slider.
#include "studio/studiowindow.h"

#include "lab/labfile.h"
#include "onset/datarise.h"
#include "onset/onsetmatch.h"
#include "studio/onsetpanel.h"
#include "studio/previewview.h"
#include "studio/playertime.h"
#include "studio/scoreplot.h"
#include "studio/videopane.h"

#include <QFile>
#include <QLineEdit>
#include <QLayout>

// Both parts send the frames clicked to seek_frame; only the panel's accepted signal changes the
// line-up. The search itself is created in onset_files_changed, once there is a video.
void StudioWindow::build_onset_parts()
{
    // The score under the slider, the suggestion under the step buttons: the frame found beside
    // the picture it lines up.
    score_plot = new ScorePlot(video_pane);
    video_pane->add_under_slider(score_plot);
    onset_panel = new OnsetPanel(video_pane);
    video_pane->layout()->addWidget(onset_panel);
    onset_panel->show_problem(tr("打开视频后在后台查找火焰。"));
    connect(score_plot, &ScorePlot::frame_wanted, this, &StudioWindow::seek_frame);
    connect(onset_panel, &OnsetPanel::frame_wanted, this, &StudioWindow::seek_frame);
    connect(onset_panel, &OnsetPanel::accepted, this, &StudioWindow::accept_onset);
}

void StudioWindow::onset_files_changed()
{
    if (video_path.isEmpty() || !frames)
        return;
    // A search belongs to one video. If only the data changed, the scores already found are
    // matched again without searching the video anew; if they are not in yet, suggest_onset
    // returns and the finished handler calls it later.
    if (!onset_search || onset_search->video() != video_path) {
        onset_scores.reset();
        onset_error.clear();
        score_plot->clear();
        onset_search = std::make_unique<velastra::OnsetSearch>(video_path);
        // Queued, with the window as context, so the handlers run in the window's thread, where
        // widgets may be touched, whichever thread emits.
        connect(
            onset_search.get(), &velastra::OnsetSearch::progressed, this,
            [this](double share) {
                // Progress delivered after the result must not put the panel back to searching.
                if (!onset_scores)
                    onset_panel->searching(share);
            },
            Qt::QueuedConnection);
        connect(
            onset_search.get(), &velastra::OnsetSearch::finished, this,
            [this](const velastra::FlameScores &scores, const QString &error) {
                // Stored even when the search failed: suggest_onset returns early without scores
                // and would not get to show the error.
                onset_scores = scores;
                onset_error = error;
                suggest_onset();
            },
            Qt::QueuedConnection);
        onset_panel->searching(0);
        return;
    }
    suggest_onset();
}

void StudioWindow::suggest_onset()
{
    if (!onset_scores)
        return;
    if (!onset_error.isEmpty()) {
        onset_panel->show_problem(tr("无法在视频中查找火焰：%1").arg(onset_error));
        return;
    }
    // The studio's own frame times, which its slider and fields show.
    std::vector<velastra::FlameOnset> onsets = onset_scores->onsets;
    // Changes the local copy only. A frame outside the studio's own list keeps the time the search
    // gave it.
    for (velastra::FlameOnset &onset : onsets) {
        if (frames && onset.frame >= 0 && onset.frame < static_cast<long long>(frames->times.size()))
            onset.time = frames->times[static_cast<size_t>(onset.frame)];
    }
    // Stays unset both without data and when the data show no rise; the test of data further down
    // tells the two apart. A match that is set may still come with a refusal.
    std::optional<velastra::OnsetMatch> match;
    QString refusal;
    if (data) {
        // data_onset needs the file's text beside the parsed data, so the file is read again, up
        // to 64 MiB of it.
        QFile file(data_path);
        QString encoding;
        const QString text = file.open(QIODevice::ReadOnly)
                                 ? velastra::decode_lab_text(file.read(64 * 1024 * 1024), &encoding)
                                 : QString();
        if (const auto onset = velastra::data_onset(text, *data)) {
            match = velastra::match_onsets(onsets, *onset);
            refusal = velastra::match_refusal(*match, onsets, onset_scores->burning_from_start);
        } else {
            refusal = tr("数据中 HRR 没有超出起始噪声的上升");
        }
    }
    std::vector<long long> marks;
    for (const velastra::FlameOnset &onset : onsets)
        marks.push_back(onset.frame);
    // -1 stands for no matched flame, as frame numbers start at 0.
    score_plot->set_scores(onset_scores->scores, marks, match && match->flames ? match->flames->frame : -1);
    // The flames burn from the first picture, so there is no onset to match, with or without data.
    // The problem is shown after show_found so that it is the panel's last word.
    if (onsets.empty() && onset_scores->burning_from_start) {
        onset_panel->show_found(onsets, onset_scores->pictures, std::nullopt, QString());
        onset_panel->show_problem(tr("没有对齐建议：%1。").arg(velastra::match_refusal({}, onsets, true)));
        return;
    }
    if (data && !match) {
        onset_panel->show_found(onsets, onset_scores->pictures, std::nullopt, QString());
        onset_panel->show_problem(tr("没有对齐建议：%1。").arg(refusal));
        return;
    }
    // Without data both match and refusal are empty here, and the flames found are shown on their
    // own.
    onset_panel->show_found(onsets, onset_scores->pictures, match, refusal);
}

void StudioWindow::accept_onset(long long frame, double video_time, double data_time)
{
    // Ten significant digits, because QString::number keeps six by default: 1234.567 would become
    // 1234.57 and shift the sync.
    fields[QStringLiteral("sync_data")]->setText(QString::number(data_time, 'g', 10));
    fields[QStringLiteral("sync_video")]->setText(
        velastra::marked_time(video_time, velastra::Rounding::Nearest));
    show_status(tr("已采用自动对齐：数据时间 %1 s 对齐到视频时间 %2。")
                    .arg(data_time)
                    .arg(velastra::player_time(video_time)));
    // Goes by frame number, as the time written to the field has been rounded and could lead to a
    // neighbouring frame.
    seek_frame(frame);
    video_pane->preview()->setFocus();
}
