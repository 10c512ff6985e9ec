#pragma once

namespace camar {

// Makes the form descriptions and their pictures (resources/camar_forms.qrc, compiled into this
// static library) available under ":/". A window calls it before reading its form: naming the
// resources keeps the linker from dropping them. Calling it again does nothing.
void initFormResources();

}  // namespace camar
