#include "studio/showinfolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace velastra {

// There is no session bus on Windows: Explorer's /select, shows the file selected in its folder.
void show_in_folder(const QString &file, const QDBusConnection &, QObject *, std::function<void()> failed)
{
    const QFileInfo info(file);
    QProcess explorer;
    explorer.setProgram(QStringLiteral("explorer.exe"));
    // Explorer reads its command line itself: the path quoted whole, after the comma.
    explorer.setNativeArguments(
        QStringLiteral("/select,\"%1\"").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    if (info.exists() && explorer.startDetached())
        return;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath())) && failed)
        failed();
}

} // namespace velastra
