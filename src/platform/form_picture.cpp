/*
 * Decodes a picture from the program's resources with QImageReader and returns it paired with its
 * source, so the reference stays beside the pixels.
 */
#include "platform/form_picture.h"

#include <QImageReader>

#include <stdexcept>

namespace camar {

FormPicture loadFormPicture(const QString& source) {
    if (source.isEmpty()) return {};
    QImageReader reader(QStringLiteral(":/") + source);
    QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error(
            QStringLiteral("cannot read picture '%1': %2").arg(source, reader.errorString()).toStdString());
    }
    return {source, image};
}

}  // namespace camar
