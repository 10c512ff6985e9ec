#include "help/form_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace, so it is called from there.
static void initCamarForms() { Q_INIT_RESOURCE(camar_forms); }

namespace camar {

void initFormResources() {
    static const bool kInitialised = (initCamarForms(), true);
    (void)kInitialised;
}

}  // namespace camar
