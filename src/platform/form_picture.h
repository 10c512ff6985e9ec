#pragma once

#include <QImage>
#include <QString>

namespace camar {

// A picture a form refers to: the file inside the program's resources it was read from
// ("pictures/tv_background.jpg" stands for ":/pictures/tv_background.jpg") and its decoded
// image. A picture made or drawn at run time has no source, and forms do not store it.
struct FormPicture {
    QString source;
    QImage image;

    bool isEmpty() const { return image.isNull(); }
    friend bool operator==(const FormPicture&, const FormPicture&) = default;
};

// Reads the resource file `source` names; an empty source gives an empty picture. Throws
// std::runtime_error naming the source when the file is missing or cannot be decoded.
FormPicture loadFormPicture(const QString& source);

}  // namespace camar
