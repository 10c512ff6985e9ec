#include "controls/label_caption.h"

namespace camar::ZemCompo {

QString captionOf(const TStringList* lines) {
    if (lines == nullptr || lines->Count() == 0) {
        return {};
    }
    return lines->Get(0);
}

void setCaptionOf(TStringList& lines, const QString& value) {
    if (lines.Count() == 0) {
        lines.SetText(value);
    } else {
        lines.Put(0, value);
    }
}

}  // namespace camar::ZemCompo
