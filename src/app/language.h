#pragma once

#include <QString>

namespace camar {

// The languages camar speaks: Korean ("ko"), in which the forms are written and the default,
// and English ("en").
inline const QString kKorean = QStringLiteral("ko");
inline const QString kEnglish = QStringLiteral("en");

// Installs the translations of `language` in the application, in place of those installed
// before, so every window shows its texts in it; a language camar does not know is Korean.
// Needs the application object. Returns the language in use.
QString useLanguage(const QString& language);

// Removes the translations useLanguage installed: every text shows as written in the program.
void removeLanguage();

}  // namespace camar
