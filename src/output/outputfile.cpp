#include "output/outputfile.h"
#include "output/partialnames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

namespace velastra {

QString partial_ending(const QString &output_name, bool like_output)
{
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

QString OutputFile::where_assembled(const QString &why) const
{
    if (assembling.isEmpty())
        return why;
    return QStringLiteral("%1 (in the temporary folder %2, TMPDIR, where the content of a device or FIFO "
                          "is put together)")
        .arg(why, assembling);
}

} // namespace velastra
