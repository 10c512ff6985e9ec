/*
 * Routes Qt's event delivery through a try block: an exception from a handler is caught in notify,
 * shown in a modal message box, and the event is then reported as not handled.
 */
#include "platform/controls/application.h"

#include <QMessageBox>

namespace camar {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(&error);
    } catch (...) {
        ShowException(nullptr);
    }
    return false;
}

void TApplication::ShowException(const std::exception* error) {
    const QString message = error != nullptr ? QString::fromUtf8(error->what()) : QString();
    QMessageBox::critical(activeWindow(), applicationDisplayName(), message);
}

}  // namespace camar
