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
    const QString sans = QStringLiteral("DejaVu Sans");
    // A platform that reads the folder itself (offscreen, through qt.conf) has them already.
    const QStringList known = QFontDatabase().families();
    if (!known.contains(sans) || !known.contains(chinese)) {
        for (const QString &file :
             folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.ttc")}, QDir::Files))
            QFontDatabase::addApplicationFont(folder.filePath(file));
    }
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), chinese});
    QFont::insertSubstitution(sans, chinese);
    QFont::insertSubstitution(QStringLiteral("DejaVu Sans Mono"), chinese);
    QFont::insertSubstitution(QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono"));
    // Debian's default face, so that the axes' numbers and the interface look as there.
    QFont font = QGuiApplication::font();
    font.setFamily(sans);
    QGuiApplication::setFont(font);
}

} // namespace velastra
