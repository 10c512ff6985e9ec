/*
 * Overloads that GoogleTest finds by argument-dependent lookup when it prints a failed assertion;
 * they sit in the global namespace because the Qt types are declared there.
 */
#pragma once

// Readable failure messages for Qt values in GoogleTest assertions.

#include <QPoint>
#include <QRect>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QPoint& point, std::ostream* out) { *out << '(' << point.x() << ", " << point.y() << ')'; }

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}
