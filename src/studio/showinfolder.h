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
// desktop opens a folder link. Asked without waiting: a file manager started for it takes seconds.
// The answer is handled while context lives; failed is called where the folder cannot be opened.
void show_in_folder(const QString &file, const QDBusConnection &bus, QObject *context,
                    std::function<void()> failed = {});

} // namespace velastra
