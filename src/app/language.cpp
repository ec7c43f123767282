#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

static void init_translations()
{
    // The translations are compiled into this library; its resources need registering by hand.
    Q_INIT_RESOURCE(translations);
}

namespace velastra {

std::unique_ptr<QTranslator> install_translation(QCoreApplication &app)
{
    if (qEnvironmentVariable("VELASTRA_LANGUAGE") != QLatin1String("en"))
        return nullptr;
    init_translations();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/velastra_en.qm")) ||
        !app.installTranslator(translator.get()))
        return nullptr;
    return translator;
}

std::unique_ptr<QTranslator> install_toolkit_translation(QCoreApplication &app)
{
    if (qEnvironmentVariable("VELASTRA_LANGUAGE") == QLatin1String("en"))
        return nullptr; // the toolkit's own texts are English
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath)) ||
        !app.installTranslator(translator.get()))
        return nullptr;
    return translator;
}

std::unique_ptr<QTranslator> install_lab_file_translation(QCoreApplication &app)
{
    if (qEnvironmentVariable("VELASTRA_LANGUAGE") == QLatin1String("en"))
        return nullptr;
    init_translations();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translations/velastra_zh_CN.qm")) ||
        !app.installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace velastra
