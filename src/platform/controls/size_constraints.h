#pragma once

// The smallest and largest size a control may take; 0 means no limit. A negative value is
// ignored; one beyond the pixel range is clamped to it.

#include "platform/base/persistent.h"

namespace camar {

class TSizeConstraints : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_CLASSINFO("Default:MaxHeight", "0")
    Q_CLASSINFO("Default:MaxWidth", "0")
    Q_CLASSINFO("Default:MinHeight", "0")
    Q_CLASSINFO("Default:MinWidth", "0")

public:
    using TPersistent::TPersistent;

    int MaxHeight() const { return FMaxHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MinHeight() const { return FMinHeight; }
    int MinWidth() const { return FMinWidth; }
    // Each setter takes a different value that is not negative and calls OnChange.
    void SetMaxHeight(int value) { set(FMaxHeight, value); }
    void SetMaxWidth(int value) { set(FMaxWidth, value); }
    void SetMinHeight(int value) { set(FMinHeight, value); }
    void SetMinWidth(int value) { set(FMinWidth, value); }

    // True when no limit is set.
    bool IsEmpty() const { return FMaxHeight == 0 && FMaxWidth == 0 && FMinHeight == 0 && FMinWidth == 0; }

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void set(int& field, int value);

    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMinWidth = 0;
};

}  // namespace camar
