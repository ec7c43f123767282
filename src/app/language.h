#pragma once

#include <QTranslator>

#include <memory>

class QCoreApplication;

namespace velastra {

// The English translation, installed on app when VELASTRA_LANGUAGE is "en". Nothing else picks a
// language, the locale neither: without the variable every text is the program's own. The
// translation stays installed while the returned object lives; null when none was installed.
std::unique_ptr<QTranslator> install_translation(QCoreApplication &app);

} // namespace velastra
