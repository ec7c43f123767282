#pragma once

#include <QString>
#include <QStringList>

namespace velastra {

// The most recent first, without repeats, at most keep of them.
QStringList recent_files_after(QStringList recent, const QString &path, int keep = 8);

} // namespace velastra
