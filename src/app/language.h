#pragma once

#include <QTranslator>

#include <memory>
#include <vector>

class QCoreApplication;

namespace velastra {

// The English translation, installed on app when VELASTRA_LANGUAGE is "en". Nothing else picks a
// language, the locale neither: without the variable every text is the program's own. The
// translation stays installed while the returned object lives; null when none was installed.
std::unique_ptr<QTranslator> install_translation(QCoreApplication &app);

// Qt's own texts (file dialogs, message box buttons) in the language of the program's: Chinese
// unless VELASTRA_LANGUAGE is "en", from Debian's qttranslations5-l10n. Installed while the returned
// object lives; null where none was installed.
std::unique_ptr<QTranslator> install_toolkit_translation(QCoreApplication &app);

// The texts written in English, for the command line (the lab reader's, the renderer's and the
// importer's), in Chinese unless VELASTRA_LANGUAGE is "en". Installed while the returned object
// lives; null where none was installed.
std::unique_ptr<QTranslator> install_lab_file_translation(QCoreApplication &app);

// The one language choice of every program: all three translations above that apply, installed
// while the returned objects live. Every main() calls it before its first text.
std::vector<std::unique_ptr<QTranslator>> install_language(QCoreApplication &app);

// "en" or "zh_CN": the language chosen, as VELASTRA_LANGUAGE hands it to a child program.
QString chosen_language();

} // namespace velastra
