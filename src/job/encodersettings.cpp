/*
 * Picks the container from the extension of an output's name and words the refusal when there is
 * none for it.
 */
#include "job/encodersettings.h"

#include <QFileInfo>
#include <QCoreApplication>

namespace velastra {

const char *container_for(const QString &path)
{
    // Only what follows the last dot counts, in any case: "run.2.MP4" gives "mp4".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4"))
        return "mp4";
    if (suffix == QLatin1String("mkv"))
        return "matroska";
    if (suffix == QLatin1String("mov"))
        return "mov";
    return nullptr;
}

QString container_problem(const QString &path)
{
    if (!container_for(path))
        return QCoreApplication::translate(
                   "RenderOptions", "cannot write %1: the output's extension must be .mp4, .mkv or .mov")
            .arg(path);
    return QString();
}

} // namespace velastra
