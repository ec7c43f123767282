/*
 * Adds the Edit and Play menus to the end of the window's menu bar and ties their entries to calls
 * on the window; undo fills the top of Edit itself. The remaining entries go through one helper
 * that sets text, name and key together. Call it once, after the window has made its own menus,
 * because a second call would add both menus again.
 */
#include "studio/shortcuts.h"

#include "studio/studiowindow.h"
#include "studio/undo.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void add_editor_menus(StudioWindow *window, FieldUndo *undo)
{
    // window is also the context of the connection, so a slot is not called once the window is
    // gone.
    auto add = [window](QMenu *menu, const char *name, const QString &text, const QKeySequence &key,
                        auto &&slot) {
        QAction *action = menu->addAction(text, window, slot);
        // The name does not change with the translated text, so findChild finds the action in any
        // language.
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        return action;
    };
    QMenu *edit = window->menuBar()->addMenu(StudioWindow::tr("编辑(&E)"));
    undo->add_actions(edit);
    edit->addSeparator();
    add(edit, "mark_in", StudioWindow::tr("标记开始(&I)"), QKeySequence(Qt::Key_I),
        [window] { window->mark_start(); });
    add(edit, "mark_out", StudioWindow::tr("标记结束(&O)"), QKeySequence(Qt::Key_O),
        [window] { window->mark_end(); });
    add(edit, "go_to", StudioWindow::tr("跳到时间或帧(&G)…"), QKeySequence(Qt::CTRL | Qt::Key_G),
        [window] { window->focus_jump_field(); });

    QMenu *play = window->menuBar()->addMenu(StudioWindow::tr("播放(&P)"));
    add(play, "play_toggle", StudioWindow::tr("播放/停止"), QKeySequence(Qt::Key_Space),
        [window] { window->toggle_playing(); });
    // The sign gives the direction: 1 plays forward, -1 back.
    add(play, "play_forward", StudioWindow::tr("播放(&L)"), QKeySequence(Qt::Key_L),
        [window] { window->play(1); });
    add(play, "play_back", StudioWindow::tr("倒放(&J)"), QKeySequence(Qt::Key_J),
        [window] { window->play(-1); });
    add(play, "play_stop", StudioWindow::tr("停止(&K)"), QKeySequence(Qt::Key_K),
        [window] { window->stop_playing(); });
}
