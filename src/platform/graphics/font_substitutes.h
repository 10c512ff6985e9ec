#pragma once

namespace camar {

// Makes the Korean face the forms ask for, "굴림" (also spelled "Gulim"), draw with NanumGothic,
// which the system has: a substitution, so fonts keep the name they were given. Safe to call
// any number of times; windows and controls call it when they are made.
void substituteKoreanFonts();

}  // namespace camar
