#pragma once

#include "platform/controls/standard_form.h"

namespace camar::test {

// A window for forms written by the tests: one handler that fits OnClick, one that does not.
class TTestForm : public TForm {
    Q_OBJECT

public slots:
    void ButtonClick(QObject*) { ++clicks; }
    void TakesInt(int) {}

public:
    using TForm::ReadForm;

    int clicks = 0;
};

}  // namespace camar::test
