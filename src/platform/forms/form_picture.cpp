/*
 * Carries pictures between resource files and the objects that hold them. loadFormPicture tags the
 * bitmap with its source, assignFormPicture copies it into the holder, and formPictureSource later
 * recovers the tag for storing.
 */
#include "platform/forms/form_picture.h"

#include "platform/graphics/picture.h"

#include <QImageReader>

#include <stdexcept>

namespace camar {

bool isFormPictureProperty(const QMetaProperty& property) {
    const QMetaObject* meta = property.metaType().metaObject();
    // The pointer flag is tested as well because a meta type can also have a meta-object for a
    // gadget or an enumeration.
    return meta != nullptr && property.metaType().flags().testFlag(QMetaType::PointerToQObject) &&
           (meta->inherits(&TPicture::staticMetaObject) || meta->inherits(&TGraphic::staticMetaObject));
}

std::unique_ptr<TBitmap> loadFormPicture(const QString& source) {
    auto bitmap = std::make_unique<TBitmap>();
    if (source.isEmpty()) return bitmap;
    QImageReader reader(QStringLiteral(":/") + source);
    const QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error(
            QStringLiteral("cannot read picture '%1': %2").arg(source, reader.errorString()).toStdString());
    }
    bitmap->SetImage(image);
    bitmap->SourceName = source;
    return bitmap;
}

void assignFormPicture(QObject* holder, const TBitmap& bitmap) {
    // A TPicture is emptied by assigning null, while a graphic is handed the empty bitmap itself.
    // The holder must be one of the two, as isFormPictureProperty establishes.
    if (auto* picture = qobject_cast<TPicture*>(holder)) {
        picture->Assign(bitmap.Empty() ? nullptr : &bitmap);
    } else {
        qobject_cast<TGraphic*>(holder)->Assign(&bitmap);
    }
}

QString formPictureSource(const QObject* holder) {
    const TGraphic* graphic = qobject_cast<const TGraphic*>(holder);
    if (const auto* picture = qobject_cast<const TPicture*>(holder)) graphic = picture->Graphic();
    return graphic == nullptr || graphic->Empty() ? QString() : graphic->SourceName;
}

}  // namespace camar
