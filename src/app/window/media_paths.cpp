/*
 * Builds a file path from a time and numbers it until no such file exists.
 */
#include "app/window/media_paths.h"

#include <QDir>
#include <QFileInfo>

namespace camar {

QString newMediaPath(const QString& folder, const QDateTime& when, const QString& ending) {
    const QDir place(folder);
    const QString stem = QStringLiteral("camar-") + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString path = place.filePath(stem + QLatin1Char('.') + ending);
    // With the plain name and "-2" both on disk, the loop stops at "-3".
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = place.filePath(stem + QLatin1Char('-') + QString::number(n) + QLatin1Char('.') + ending);
    }
    return path;
}

}  // namespace camar
