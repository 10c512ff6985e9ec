#pragma once

#include "platform/controls/standard_form.h"

namespace camar {

// The help window, built entirely from forms/form_help.dfm: the background picture Image1 and
// three sections of instructions, each a purple heading (Label1..Label3) over a green body of
// lines (DxLabel1, DxLabel2, DxLabel4). It has no handlers of its own; the user closes it with
// the close box of its dialog frame. It opens centred over the window that owns it.
class TFormHelp : public TForm {
    Q_OBJECT

public:
    // Throws FormError when the form description is broken.
    explicit TFormHelp(QWidget* owner = nullptr);
};

// Creates a new help window owned by `owner`, shows it modally and destroys it once it closes.
// Anything else, timers included, goes on running meanwhile.
void showHelpWindow(QWidget* owner);

}  // namespace camar
