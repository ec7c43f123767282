/*
 * Keeps the parts of writing an output that need no system calls of their own: the names of
 * partial files, the wording of failures and the checks that come before opening. A partial name
 * is built from the output's name, a random tag and an ending, and clean-ups recognise leftovers
 * by that same form.
 */
#include "output/outputfile.h"
#include "output/partialnames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

namespace velastra {

QString partial_ending(const QString &output_name, bool like_output)
{
    // "clip.mp4" gives "mp4" with like_output, else "part"; a name without a suffix always gives
    // "part".
    const QString suffix = QFileInfo(output_name).suffix();
    return like_output && !suffix.isEmpty() ? suffix : QStringLiteral("part");
}

QString partial_name(const QString &output_name, const QString &tag, const QString &ending)
{
    return QStringLiteral(".%1.%2.%3").arg(output_name, tag, ending);
}

QString random_tag()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    // Clean-ups look for exactly six of these characters, so length and alphabet must change
    // together with their pattern.
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tag;
}

OutputFile::~OutputFile()
{
    discard();
}

QString OutputFile::fail(const QString &why)
{
    failure = QCoreApplication::translate("Output", "cannot write the output %1: %2").arg(path, why);
    return failure;
}

QString OutputFile::begin_open(const QString &output, bool replace, const Inputs &inputs)
{
    // Must come first: it closes and removes the last output's partial file while its hidden name
    // is still known.
    discard();
    assembling.clear();
    path = output;
    overwrite = replace;
    replaces = false;
    kind = Kind::File;
    failure.clear();
    for (const auto &input : inputs) {
        if (same_file(path, input.first)) {
            failure = QCoreApplication::translate("Output", "the output %1 is %2, which would be destroyed")
                          .arg(path, input.second);
            return failure;
        }
    }
    target = path;
    return QString();
}

QString OutputFile::where_assembled(const QString &why) const
{
    if (assembling.isEmpty())
        return why;
    return QStringLiteral("%1 (in the temporary folder %2, TMPDIR, where the content of a device or FIFO "
                          "is put together)")
        .arg(why, assembling);
}

} // namespace velastra
