/*
 * Translates a form's texts through an installed translator, then removes the translator and
 * translates again, expecting the Korean source texts back. The label under test shows one list of
 * lines through two properties, so writing either of them changes what the other reads. The
 * translator knows just the two words given to it.
 */
#include "platform/forms/form_translation.h"
#include "platform/base/string_list.h"

#include "support/qt_printers.h"
#include "support/qt_test_support.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace camar {
namespace test {

// A label whose caption is the first line of its text, the text published first: showing the
// translated text changes the caption before the caption itself is looked at.
class TLinkedLabel : public QObject {
    Q_OBJECT
    Q_PROPERTY(camar::TStringList* Text READ Text)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    TStringList* Text() { return &lines; }
    QString Caption() const { return lines.Count() > 0 ? lines.Strings().front() : QString(); }
    void SetCaption(const QString& value) {
        QStringList all = lines.Strings();
        // An empty list has no front to write to, so the caption becomes its first line.
        if (all.isEmpty()) all.append(value);
        all.front() = value;
        lines.SetStrings(all);
    }

private:
    TStringList lines;
};

// Translates every text it knows, in any context.
class WordTranslator : public QTranslator {
public:
    explicit WordTranslator(QHash<QString, QString> translations) : words(std::move(translations)) {}
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        // An unknown text gives a null QString, which Qt takes as "no translation" and goes on to
        // the next translator or the source text.
        return words.value(QString::fromUtf8(sourceText));
    }
    // The base class reports itself empty because no translation file was loaded into it.
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> words;
};

}  // namespace test

namespace {

TEST(FormTranslation, SwitchingBackShowsEveryTextAsReadEvenWhereOneTextHoldsAnother) {
    QObject root;
    auto* label = new test::TLinkedLabel;
    label->setParent(&root);
    label->SetCaption(QStringLiteral("안녕"));
    label->Text()->SetStrings({QStringLiteral("안녕"), QStringLiteral("세계")});

    test::WordTranslator english(
        {{QStringLiteral("안녕"), QStringLiteral("Hello")}, {QStringLiteral("세계"), QStringLiteral("World")}});
    QCoreApplication::installTranslator(&english);
    translateFormTexts(&root, "Form");
    EXPECT_EQ(label->Caption(), QStringLiteral("Hello"));
    EXPECT_EQ(label->Text()->Strings(), (QStringList{QStringLiteral("Hello"), QStringLiteral("World")}));

    QCoreApplication::removeTranslator(&english);
    // The label now reads Hello and World, so the Korean texts can only come from sources
    // remembered since the first call.
    translateFormTexts(&root, "Form");
    EXPECT_EQ(label->Caption(), QStringLiteral("안녕"));
    EXPECT_EQ(label->Text()->Strings(), (QStringList{QStringLiteral("안녕"), QStringLiteral("세계")}));
}

}  // namespace
}  // namespace camar

#include "form_translation_test.moc"
