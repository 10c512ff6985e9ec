#pragma once

namespace camar {

// Makes the controls of this library usable in form descriptions: TZemButton and TDxLabel.
// Every window whose form names them calls it before reading its form; calling it again does
// nothing.
void registerControlClasses();

}  // namespace camar
