#include "app/shippedfonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace velastra {

void use_shipped_fonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (!folder.exists())
        return;
    const QString chinese = QStringLiteral("WenQuanYi Micro Hei");
    // A platform that reads the folder itself (offscreen, through qt.conf) has them already.
    const QStringList known = QFontDatabase().families();
    if (!known.contains(QStringLiteral("Liberation Sans")) || !known.contains(chinese)) {
        for (const QString &file :
             folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.ttc")}, QDir::Files))
            QFontDatabase::addApplicationFont(folder.filePath(file));
    }
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), chinese});
    const QString interface_font = QGuiApplication::font().family();
    if (interface_font != QLatin1String("Arial"))
        QFont::insertSubstitution(interface_font, chinese);
}

} // namespace velastra
