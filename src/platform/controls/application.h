#pragma once

#include <QApplication>
#include <QString>

#include <exception>

namespace camar {

// The application object. An exception that escapes an event handler does not end the program:
// the application shows its message in a message box and the event loop goes on.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The standard display of an exception: a message box over the active window. An exception
    // of an unknown kind shows an empty message.
    void ShowException(const std::exception* error);
};

}  // namespace camar
