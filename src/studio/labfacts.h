#pragma once

#include "lab/labfile.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace velastra {

// The time axis that fits the data from x_origin on: whole minutes, whole ten seconds below one.
double auto_x_range(const LabData &data, double x_origin);

// What the lab reader finds in a file's header for the column choosers: the names of its columns
// (a number where it has no header), and the data time it states for the test's zero, such as an
// SBI export's "t0 = 300 s", if it states one.
struct LabFileFacts {
    QStringList columns;
    std::optional<double> t0;
};
LabFileFacts lab_file_facts(const QByteArray &bytes);

} // namespace velastra
