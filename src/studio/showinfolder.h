#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

#include <functional>

class QObject;

namespace velastra {

// The call that asks the desktop's file manager to show file selected in its folder (the
// freedesktop FileManager1 interface, which Nautilus, Dolphin, Nemo, Caja and Thunar offer).
QDBusMessage show_items_call(const QString &file);

// Shows file selected in its folder; where no file manager answers on bus, opens the folder as the
// desktop opens a folder link. On Windows Explorer shows it, and bus is not used. Asked without waiting: a
// file manager started for it takes seconds. The answer is handled while context lives; failed is called
// where the folder cannot be opened.
void show_in_folder(const QString &file, const QDBusConnection &bus, QObject *context,
                    std::function<void()> failed = {});

// How the desktop answered when asked to open a file: opened (or its program still running), no
// opener to ask, no program for the file's type, or the program failed.
enum class OpenAnswer { Opened, NoOpener, NoProgram, Failed };

// Opens file in the desktop's program for its type. Through xdg-open where there is one, to learn
// its answer (QDesktopServices only says whether an opener started): answered is called with it
// while context lives, at once where there is no opener.
void open_file(const QString &file, QObject *context, std::function<void(OpenAnswer)> answered);

// What the studio says when a video it made cannot be played: why, what to install, where the file
// is. Empty where it opened.
QString cannot_play_text(OpenAnswer answer, const QString &file);

} // namespace velastra
