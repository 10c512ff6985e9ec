#pragma once

// Controls that stick to a side of their parent, or fill it.

#include <QObject>

#include <cstdint>

class QWidget;

namespace camar {
namespace align {
Q_NAMESPACE

// Where a control sits in its parent's client area: alTop, alBottom, alLeft and alRight take
// the full width or height of what is left at that side, keeping their own height or width;
// alClient takes what remains; alNone and alCustom keep the control's own bounds.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
Q_ENUM_NS(TAlign)

}  // namespace align

using align::TAlign;
using enum align::TAlign;

// Places the controls directly on `parent` whose Align property (a TAlign) asks for it: first
// every alTop, then alBottom, alLeft, alRight, and last alClient, each kind in creation order.
// Controls hidden on purpose take no room. Does nothing for a null parent.
void AlignControls(QWidget* parent);

}  // namespace camar
