#pragma once

#include "platform/controls/standard_form.h"

namespace camar::test {

// Stands in for the help window: a window of its class that reads no form by itself (the help
// form binds no handlers).
class TFormHelp : public TForm {
    Q_OBJECT
};

}  // namespace camar::test
