#include "help/form_help.h"

#include "controls/control_classes.h"
#include "help/form_resources.h"

#include <QPointer>

namespace camar {

TFormHelp::TFormHelp(QWidget* owner) : TForm(owner) {
    initFormResources();
    registerControlClasses();
    ReadForm(QStringLiteral(":/forms/form_help.dfm"));
}

void showHelpWindow(QWidget* owner) {
    // The owner destroys the window if it goes first; the guard then holds null.
    const QPointer<TFormHelp> FormHelp(new TFormHelp(owner));
    FormHelp->ShowModal();
    delete FormHelp.data();
}

}  // namespace camar
