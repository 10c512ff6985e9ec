/*
 * Keeps one translator for the whole program; switching language takes the former one out of the
 * application before freeing it.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace camar {

namespace {

std::unique_ptr<QTranslator>& installedTranslator() {
    static std::unique_ptr<QTranslator> installed;
    return installed;
}

}  // namespace

void removeLanguage() {
    std::unique_ptr<QTranslator>& installed = installedTranslator();
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
}

QString useLanguage(const QString& language) {
    const QString chosen = language == kEnglish ? kEnglish : kKorean;
    removeLanguage();
    std::unique_ptr<QTranslator>& installed = installedTranslator();
    installed = std::make_unique<QTranslator>();
    // The translations are compiled in (resources/translations, through lrelease).
    if (installed->load(QStringLiteral(":/i18n/camar_") + chosen + QStringLiteral(".qm"))) {
        QCoreApplication::installTranslator(installed.get());
    }
    return chosen;
}

}  // namespace camar
