/*
 * Picks the interface language from one environment variable and installs the matching translators
 * on the application. A single yes-or-no test decides every branch, so the installers and the
 * reported language code cannot disagree. Each installer hands ownership to its caller, and
 * destroying a QTranslator uninstalls it.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

// Kept outside the namespaces because Q_INIT_RESOURCE declares a global function and does not work
// inside one.
static void init_translations()
{
    // The translations are compiled into this library; its resources need registering by hand.
    Q_INIT_RESOURCE(translations);
}

namespace velastra {

namespace {

bool english()
{
    // The match is exact: unset, "EN" or "en_US" all count as Chinese.
    return qEnvironmentVariable("VELASTRA_LANGUAGE") == QLatin1String("en");
}

// One of the translations built into this library.
std::unique_ptr<QTranslator> install_built_in(QCoreApplication &app, const QString &name)
{
    init_translations();
    auto translator = std::make_unique<QTranslator>();
    // If either step fails, the translator is destroyed here and the texts stay untranslated.
    if (!translator->load(QStringLiteral(":/translations/") + name) ||
        !app.installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

std::unique_ptr<QTranslator> install_translation(QCoreApplication &app)
{
    return english() ? install_built_in(app, QStringLiteral("velastra_en.qm")) : nullptr;
}

std::unique_ptr<QTranslator> install_toolkit_translation(QCoreApplication &app)
{
    if (english())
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
    return english() ? nullptr : install_built_in(app, QStringLiteral("velastra_zh_CN.qm"));
}

std::vector<std::unique_ptr<QTranslator>> install_language(QCoreApplication &app)
{
    std::vector<std::unique_ptr<QTranslator>> installed;
    auto keep = [&installed](std::unique_ptr<QTranslator> translator) {
        if (translator)
            installed.push_back(std::move(translator));
    };
    // With "en" only this call can yield a translator; otherwise only the next two can, so the
    // list holds at most two.
    keep(install_translation(app));
    keep(install_toolkit_translation(app));
    keep(install_lab_file_translation(app));
    return installed;
}

QString chosen_language()
{
    return english() ? QStringLiteral("en") : QStringLiteral("zh_CN");
}

} // namespace velastra
