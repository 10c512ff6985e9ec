#pragma once

// A caption kept as the first line of a list of lines.

#include "platform/base/string_list.h"

namespace camar::ZemCompo {

// "" for a list with no lines (or no list), otherwise line 0 (which may itself be empty).
QString captionOf(const TStringList* lines);

// With no lines: the whole text becomes `value`, split at its line breaks (an empty value gives
// no lines). Otherwise line 0 becomes the whole `value`, breaks and all, if it differs. The
// list reports what changed through its own OnChange.
void setCaptionOf(TStringList& lines, const QString& value);

}  // namespace camar::ZemCompo
