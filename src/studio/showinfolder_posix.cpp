/*
 * Sends the ShowItems call without blocking and opens the plain folder when the call cannot be
 * sent or comes back as an error; failed runs only if that does not work either.
 */
#include "studio/showinfolder.h"

#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QObject>
#include <QUrl>

namespace velastra {

void show_in_folder(const QString &file, const QDBusConnection &bus, QObject *context,
                    std::function<void()> failed)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
    // Where no file manager answers either: the caller says so, rather than nothing happening.
    auto open_folder = [folder, failed] {
        if (!QDesktopServices::openUrl(folder) && failed)
            failed();
    };
    if (!bus.isConnected())
        return open_folder();
    // No reply within 10000 ms counts as an error too, so the folder opens then. As child of
    // context, the watcher goes with it.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(show_items_call(file), 10000), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [open_folder](QDBusPendingCallWatcher *answered) {
                         if (answered->isError())
                             open_folder();
                         answered->deleteLater();
                     });
}

} // namespace velastra
