/*
 * Registers the two spellings of the face name in Qt's application-wide substitution table, behind
 * a once flag that holds across threads.
 */
#include "platform/graphics/font_substitutes.h"

#include <QFont>
#include <QString>

#include <mutex>

namespace camar {

void substituteKoreanFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
        QFont::insertSubstitution(QStringLiteral("Gulim"), QStringLiteral("NanumGothic"));
    });
}

}  // namespace camar
