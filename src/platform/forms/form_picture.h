#pragma once

#include "platform/graphics/bitmap.h"

#include <QMetaProperty>
#include <QObject>
#include <QString>

#include <memory>

namespace camar {

// Pictures in forms: a property that holds a TPicture or a graphic (TBitmap, ...) is stored as a
// reference to a file in the program's resources, 'pictures/tv_background.jpg' standing for
// ":/pictures/tv_background.jpg". Reading the form copies the file's picture into the object the
// property holds (the property's getter; its setter is not used), as for any owned object. The
// graphic keeps the reference as its SourceName; a picture made or drawn at run time has none,
// and forms do not store it.

// True when `property` holds a TPicture or a TGraphic.
bool isFormPictureProperty(const QMetaProperty& property);

// Reads the resource file `source` names into a bitmap whose SourceName is `source`; an empty
// source gives an empty bitmap. Throws std::runtime_error naming the source when the file is
// missing or cannot be decoded.
std::unique_ptr<TBitmap> loadFormPicture(const QString& source);

// Copies `bitmap` into `holder`, a TPicture or a TGraphic; an empty bitmap empties it.
void assignFormPicture(QObject* holder, const TBitmap& bitmap);

// The reference a form stores for `holder`, a TPicture or a TGraphic: its graphic's SourceName,
// or an empty string when it holds nothing or a picture made at run time.
QString formPictureSource(const QObject* holder);

}  // namespace camar
