#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>

namespace camar::test {

// The first media box of the PDF file at `path` as its four numbers, written shortest with single
// spaces ("0 0 595 842" for "[0 0 595.000000 842.000000]"); empty when the file cannot be read or
// is not a PDF.
inline std::string pdfMediaBox(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    if (!text.startsWith(QStringLiteral("%PDF-"))) return {};
    const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]")).match(text);
    if (!box.hasMatch()) return {};
    QStringList numbers;
    for (const QString& number : box.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        numbers << QString::number(number.toDouble());
    return numbers.join(QLatin1Char(' ')).toStdString();
}

}  // namespace camar::test
