#pragma once

#include <QString>

#include <stdexcept>

namespace camar {

// A form description that cannot be read: names the form, the line and the entry (for example
// "Panel1.Label4.Font.Color" or "object Label4: TLabel") with the reason. The text is
// "form_main.dfm:12: Label4.Font.Color: unknown colour 'clPink'"; an error of the whole file
// (line 0) gives no line.
class FormError : public std::runtime_error {
public:
    FormError(const QString& form, int line, const QString& entry, const QString& reason);

    const QString form;
    const int line;
    const QString entry;
    const QString reason;
};

}  // namespace camar
