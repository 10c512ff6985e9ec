/*
 * Loads the user picture; the reason for a failed load is dropped.
 */
#include "app/window/display.h"

#include "app/overlay_loading.h"

#include <string>

namespace camar {

TM::TM() {
    std::string error;
    picture = loadUserPicture("zem.jpg", error);
}

}  // namespace camar
