#pragma once

#include <QTranslator>

#include <memory>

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

// The lab reader's report, warnings and errors, written in English for the command line, in
// Chinese unless VELASTRA_LANGUAGE is "en": for the studio, which shows them. Installed while the
// returned object lives; null where none was installed.
std::unique_ptr<QTranslator> install_lab_file_translation(QCoreApplication &app);

} // namespace velastra
