#pragma once

#include <QDateTime>
#include <QString>

namespace camar {

// A name for a new snapshot or recording in `folder`, from the time it was taken:
// "camar-2026-12-13-045201.png"; "-2", "-3" ... before the ending while that name is taken.
QString newMediaPath(const QString& folder, const QDateTime& when, const QString& ending);

}  // namespace camar
