/*
 * Enters the library's controls in the form registry from a static initialiser, which C++ runs
 * only once, even with concurrent callers.
 */
#include "controls/control_classes.h"

#include "controls/dx_label.h"
#include "controls/zem_button.h"
#include "platform/forms/form_registry.h"

namespace camar {

void registerControlClasses() {
    static const bool kRegistered = [] {
        registerFormClass<TZemButton>();
        registerFormClass<TDxLabel>();
        return true;
    }();
    (void)kRegistered;
}

}  // namespace camar
