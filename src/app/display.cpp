/*
 * Fills the picture of a new TM from zem.jpg through loadUserPicture.
 */
#include "app/display.h"

#include "app/overlay_loading.h"

namespace camar {

TM::TM() { picture = loadUserPicture("zem.jpg"); }

}  // namespace camar
