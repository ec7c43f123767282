/*
 * Puts a path first in the list, dropping its older entries and whatever exceeds keep.
 */
#include "studio/recentfiles.h"

namespace velastra {

QStringList recent_files_after(QStringList recent, const QString &path, int keep)
{
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > keep)
        recent.removeLast();
    return recent;
}

} // namespace velastra
