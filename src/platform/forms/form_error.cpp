/*
 * Composes the one-line message that what() returns, while the form, line, entry and reason also
 * stay available separately.
 */
#include "platform/forms/form_error.h"

namespace camar {
namespace {

std::string describe(const QString& form, int line, const QString& entry, const QString& reason) {
    QString text = line > 0 ? QStringLiteral("%1:%2: ").arg(form).arg(line) : form + QStringLiteral(": ");
    if (!entry.isEmpty()) text += entry + QStringLiteral(": ");
    return (text + reason).toStdString();
}

}  // namespace

FormError::FormError(const QString& formName, int lineNumber, const QString& entryName, const QString& why)
    : std::runtime_error(describe(formName, lineNumber, entryName, why)),
      form(formName),
      line(lineNumber),
      entry(entryName),
      reason(why) {}

}  // namespace camar
