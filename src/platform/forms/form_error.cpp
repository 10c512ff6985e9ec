#include "platform/forms/form_error.h"

namespace camar {
namespace {

std::string describe(const QString& form, int line, const QString& entry, const QString& reason) {
    QString text = line > 0 ? QStringLiteral("%1:%2: ").arg(form).arg(line) : form + QStringLiteral(": ");
    if (!entry.isEmpty()) text += entry + QStringLiteral(": ");
    return (text + reason).toStdString();
}

}  // namespace

FormError::FormError(const QString& form_, int line_, const QString& entry_, const QString& reason_)
    : std::runtime_error(describe(form_, line_, entry_, reason_)),
      form(form_),
      line(line_),
      entry(entry_),
      reason(reason_) {}

}  // namespace camar
