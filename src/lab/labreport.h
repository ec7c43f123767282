#pragma once

#include "lab/labfile.h"

#include <QString>
#include <QStringList>

namespace velastra {

// What was read, in a few lines for the user.
QStringList lab_report(const QString &path, const LabData &data);

} // namespace velastra
