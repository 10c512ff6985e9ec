#pragma once

#include "platform/controls/standard_form.h"

#include <QStringList>

namespace camar::test {

// Stands in for the main window: the handlers of the main form, each recording its call. It
// reads no form by itself.
class TFormMain : public TForm {
    Q_OBJECT

public:
    using TForm::ReadForm;

    QStringList calls;

public slots:
    void FormCreate(QObject*) { calls << QStringLiteral("FormCreate"); }
    void FormClose(QObject*) { calls << QStringLiteral("FormClose"); }
    void ZemButton1Click(QObject*) { calls << QStringLiteral("ZemButton1Click"); }
    void ZemButton2Click(QObject*) { calls << QStringLiteral("ZemButton2Click"); }
    void ZemButton3Click(QObject*) { calls << QStringLiteral("ZemButton3Click"); }
    void Button1Click(QObject*) { calls << QStringLiteral("Button1Click"); }
    void Button2Click(QObject*) { calls << QStringLiteral("Button2Click"); }
    void Button3Click(QObject*) { calls << QStringLiteral("Button3Click"); }
    void Button4Click(QObject*) { calls << QStringLiteral("Button4Click"); }
    void Timer1Timer(QObject*) { calls << QStringLiteral("Timer1Timer"); }
};

}  // namespace camar::test
