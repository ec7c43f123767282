/*
 * Gives the window undo, playback and a jump field. The undo object reads and writes the settings
 * through field_values and set_field_values; playback takes the frame times from the open video
 * and moves the picture through seek_frame, where a typed jump ends too. add_editor_habits must
 * run before play, stop_playing or toggle_playing, which use playback without a null check.
 */
#include "studio/studiowindow.h"

#include "job/sync.h"
#include "studio/helpmenu.h"
#include "studio/picturetab.h"
#include "studio/playback.h"
#include "studio/previewview.h"
#include "studio/shortcuts.h"
#include "studio/undo.h"
#include "studio/videopane.h"

#include <QLineEdit>

namespace {

const QString kCodec = QStringLiteral("codec");
const QString kOutline = QStringLiteral("outline");

} // namespace

void StudioWindow::add_editor_habits()
{
    undo = new FieldUndo([this] { return field_values(); },
                         [this](const velastra::FieldValues &values) { set_field_values(values); }, this);
    // The callbacks look at frames on each call, so a video opened later needs no new Playback;
    // null stands for no video.
    playback =
        new Playback([this] { return frames ? &frames->times : nullptr; }, [this] { return wanted_index; },
                     [this](long long index) { seek_frame(index); }, this);
    add_editor_menus(this, undo);
    add_help_menu(this);
    connect(video_pane, &VideoPane::jump_typed, this, [this](const QString &text) {
        if (jump_to(text))
            video_pane->preview()->setFocus(); // the keys step the picture again
    });
}

velastra::FieldValues StudioWindow::field_values() const
{
    velastra::FieldValues values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    values.insert(kCodec, picture_tab->codec());
    // Undo steps hold text alone, so the tick is stored as 1 or 0; set_field_values takes anything
    // but 1 as off.
    values.insert(kOutline, picture_tab->outline() ? QStringLiteral("1") : QStringLiteral("0"));
    return values;
}

void StudioWindow::set_field_values(const velastra::FieldValues &values)
{
    // save_settings returns at once while restoring is set, so a half-applied set is not
    // remembered. settings_changed follows when all values are in.
    restoring = true;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (QLineEdit *edit = fields.value(it.key()))
            edit->setText(it.value());
    if (values.contains(kCodec))
        picture_tab->set_codec(values.value(kCodec));
    if (values.contains(kOutline))
        picture_tab->set_outline(values.value(kOutline) == QLatin1String("1"));
    restoring = false;
    settings_changed();
}

void StudioWindow::editor_follow_fields()
{
    if (undo)
        undo->changed();
    // A mark stays unset without frame times or where its field does not parse.
    std::optional<long long> start, end;
    if (frames && !frames->times.empty()) {
        auto mark = [this](const char *key) -> std::optional<long long> {
            const auto time = velastra::parse_video_time(fields[QLatin1String(key)]->text().trimmed());
            if (!time)
                return std::nullopt;
            return velastra::frame_at(frames->times, *time);
        };
        start = mark("start");
        end = mark("end");
    }
    video_pane->set_marks(start, end);
}

void StudioWindow::play(int direction)
{
    playback->play(direction);
}

void StudioWindow::stop_playing()
{
    playback->stop();
}

void StudioWindow::toggle_playing()
{
    if (playback->playing())
        playback->stop();
    else
        playback->play(1);
}

bool StudioWindow::playing() const
{
    return playback && playback->playing();
}

bool StudioWindow::jump_to(const QString &text)
{
    // An empty list serves while no video is open. As a const vector like times, it lets the
    // conditional yield a reference instead of a copy.
    static const std::vector<double> none;
    const velastra::JumpTarget target = velastra::jump_target(text, frames ? frames->times : none);
    video_pane->show_jump_problem(target.problem);
    if (!target.frame) {
        show_status(target.problem, true);
        return false;
    }
    seek_frame(*target.frame);
    return true;
}

void StudioWindow::focus_jump_field()
{
    video_pane->jump_field()->setFocus();
    video_pane->jump_field()->selectAll();
}
