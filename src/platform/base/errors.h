#pragma once

// The errors the class library raises. Each carries its message as UTF-8 text.

#include <QString>

#include <stdexcept>

namespace camar {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// An operation that the object cannot do in its present state.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A value of one class copied into an object of a class that cannot take it.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A picture file or stream that cannot be read as a graphic.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

}  // namespace camar
