#pragma once

#include "platform/base/vcl_types.h"

#include <Qt>

#include <optional>

namespace camar {

// The Qt cursor that shows a control's cursor; nothing for crDefault, which takes the parent's.
std::optional<Qt::CursorShape> cursorShape(TCursor cursor);

}  // namespace camar
