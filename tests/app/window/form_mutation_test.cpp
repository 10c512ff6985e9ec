// The two stored forms, mutated at random from a fixed seed as a damaged or hostile file would
// be: reading each either builds the window, which then paints, or fails with a FormError.

#include "app/window/form_help_host.h"
#include "app/window/form_main_host.h"

#include "controls/control_classes.h"
#include "help/form_resources.h"
#include "platform/forms/form_error.h"
#include "platform/forms/form_reader.h"

#include "support/qt_test_support.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <random>

namespace camar {
namespace {

QString storedForm(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Changes `text` in one of several ways a file gets broken: a span cut out, a line doubled,
// dropped or moved, a character of the syntax put in, a number made extreme, a word replaced
// by another word of the form.
class Mutator {
public:
    explicit Mutator(unsigned seed) : generator(seed) {}

    QString mutate(QString text) {
        const int steps = pick(1, 3);
        for (int i = 0; i < steps; ++i) text = step(text);
        return text;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator); }
    qsizetype position(const QString& text) { return pick(0, static_cast<int>(text.size())); }

    QString step(QString text) {
        QStringList lines = text.split(u'\n');
        const auto line = [&] { return pick(0, static_cast<int>(lines.size()) - 1); };
        switch (pick(0, 6)) {
            case 0:
                return text.remove(position(text), pick(1, 20));
            case 1: {
                const int at = line();
                lines.insert(at, lines[at]);
                return lines.join(u'\n');
            }
            case 2:
                lines.removeAt(line());
                return lines.join(u'\n');
            case 3:
                lines.move(line(), line());
                return lines.join(u'\n');
            case 4: {
                static const QString kSyntax = QStringLiteral("'#()[]=.:,-$0 \nx가");
                return text.insert(position(text), kSyntax[pick(0, static_cast<int>(kSyntax.size()) - 1)]);
            }
            case 5: {
                // The first number from a random place on is replaced by an extreme one.
                static const QRegularExpression kNumber(QStringLiteral("-?(\\$[0-9A-F]+|\\d+)\\b"));
                static const QStringList kExtremes = {QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
                                                      QStringLiteral("$FFFFFFFF"),  QStringLiteral("-1"),
                                                      QStringLiteral("0"),          QStringLiteral("100000")};
                const QRegularExpressionMatch found = kNumber.match(text, position(text));
                const QString extreme = kExtremes[pick(0, static_cast<int>(kExtremes.size()) - 1)];
                if (!found.hasMatch()) return text + extreme;
                return text.replace(found.capturedStart(), found.capturedLength(), extreme);
            }
            default: {
                static const QRegularExpression kWord(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
                QList<QRegularExpressionMatch> words;
                for (auto it = kWord.globalMatch(text); it.hasNext();) words << it.next();
                const QRegularExpressionMatch& from = words[pick(0, static_cast<int>(words.size()) - 1)];
                const QRegularExpressionMatch& to = words[pick(0, static_cast<int>(words.size()) - 1)];
                return text.replace(from.capturedStart(), from.capturedLength(), to.captured());
            }
        }
    }

    std::mt19937 generator;
};

struct StoredForm {
    const char* path;
    std::function<std::unique_ptr<TForm>()> window;
};

TEST(FormMutation, EveryMutantBuildsAWindowThatPaintsOrFailsWithAFormError) {
    initFormResources();
    registerControlClasses();
    const std::vector<StoredForm> forms = {
        {":/forms/form_main.dfm", [] { return std::make_unique<test::TFormMain>(); }},
        {":/forms/form_help.dfm", [] { return std::make_unique<test::TFormHelp>(); }},
    };
    Mutator mutator(13);
    for (const StoredForm& form : forms) {
        const QString stored = storedForm(QLatin1String(form.path));
        int built = 0, refused = 0;
        for (int i = 0; i < 300; ++i) {
            const QString text = mutator.mutate(stored);
            const std::unique_ptr<TForm> window = form.window();
            try {
                readFormText(window.get(), text, QStringLiteral("mutant.dfm"));
            } catch (const FormError&) {
                ++refused;
                continue;
            }
            ++built;
            QImage image(window->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
            window->render(&image);
        }
        SCOPED_TRACE(form.path);
        EXPECT_GT(built, 0);
        EXPECT_GT(refused, 0);
    }
}

}  // namespace
}  // namespace camar
