#include "platform/forms/form_syntax.h"

#include "platform/forms/form_error.h"

namespace camar {
namespace {

bool isIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

bool isIdentPart(QChar c) { return isIdentStart(c) || (c >= u'0' && c <= u'9'); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int hexDigit(QChar c) {
    if (isDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Largest magnitude of an integer literal: every stored integer or colour fits 32 bits.
constexpr qint64 kMaxLiteral = 0xFFFFFFFFLL;

struct Token {
    enum class Kind { End, Ident, Integer, String, Symbol };
    Kind kind = Kind::End;
    QString text;  // Ident, String; Symbol: the character
    qint64 number = 0;
    int line = 0;

    bool is(char symbol) const { return kind == Kind::Symbol && text == QChar::fromLatin1(symbol); }
    bool isWord(const char* word) const { return kind == Kind::Ident && text == QLatin1String(word); }
};

class Parser {
public:
    Parser(const QString& text, const QString& form) : s_(text), form_(form) { advance(); }

    FormObject parseDocument() {
        FormObject root = parseObject();
        expectEnd();
        return root;
    }

    FormValue parseLoneValue() {
        FormValue value = parseValue({});
        expectEnd();
        return value;
    }

private:
    [[noreturn]] void fail(int line, const QString& entry, const QString& reason) const {
        throw FormError(form_, line, entry, reason);
    }

    QChar peek(qsizetype ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : QChar(); }

    void skipSpace() {
        while (pos_ < s_.size() && peek().isSpace()) {
            if (peek() == u'\n') ++line_;
            ++pos_;
        }
    }

    void advance() {
        skipSpace();
        tok_ = Token{};
        tok_.line = line_;
        if (pos_ >= s_.size()) return;
        const QChar c = peek();
        if (isIdentStart(c)) {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && isIdentPart(peek())) ++pos_;
            tok_.kind = Token::Kind::Ident;
            tok_.text = s_.mid(start, pos_ - start);
        } else if (isDigit(c) || c == u'$' || (c == u'-' && (isDigit(peek(1)) || peek(1) == u'$'))) {
            lexInteger();
        } else if (c == u'\'' || c == u'#') {
            lexString();
        } else if (QStringLiteral("=:.,()[]").contains(c)) {
            tok_.kind = Token::Kind::Symbol;
            tok_.text = c;
            ++pos_;
        } else {
            fail(line_, {}, QStringLiteral("unexpected character '%1'").arg(c));
        }
    }

    void lexInteger() {
        const bool negative = peek() == u'-';
        if (negative) ++pos_;
        const bool hex = peek() == u'$';
        if (hex) ++pos_;
        auto digitAt = [&] { return hex ? hexDigit(peek()) : (isDigit(peek()) ? peek().unicode() - u'0' : -1); };
        qint64 value = 0;
        int digits = 0;
        for (int d = digitAt(); d >= 0; ++pos_, ++digits, d = digitAt()) {
            value = value * (hex ? 16 : 10) + d;
            if (value > kMaxLiteral) fail(line_, {}, QStringLiteral("number out of range"));
        }
        if (digits == 0 || isIdentPart(peek())) fail(line_, {}, QStringLiteral("malformed number"));
        tok_.kind = Token::Kind::Integer;
        tok_.number = negative ? -value : value;
    }

    void lexString() {
        tok_.kind = Token::Kind::String;
        while (peek() == u'\'' || peek() == u'#') {
            if (peek() == u'#') {
                ++pos_;
                char32_t code = 0;
                int digits = 0;
                for (; isDigit(peek()); ++pos_, ++digits) {
                    code = code * 10 + char32_t(peek().unicode() - u'0');
                    if (code > 0x10FFFF) fail(line_, {}, QStringLiteral("character code out of range"));
                }
                if (digits == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
                    fail(line_, {}, QStringLiteral("malformed character code"));
                }
                tok_.text += QString::fromUcs4(&code, 1);
                continue;
            }
            ++pos_;
            for (;;) {
                if (pos_ >= s_.size() || peek() == u'\n' || peek() == u'\r') {
                    fail(line_, {}, QStringLiteral("unterminated string"));
                }
                if (peek() == u'\'') {
                    if (peek(1) != u'\'') break;
                    ++pos_;
                }
                tok_.text += peek();
                ++pos_;
            }
            ++pos_;
        }
    }

    void expectEnd() const {
        if (tok_.kind != Token::Kind::End) fail(tok_.line, {}, QStringLiteral("text after the end"));
    }

    QString expectIdent(const QString& entry, const char* what) {
        if (tok_.kind != Token::Kind::Ident) {
            fail(tok_.line, entry, QStringLiteral("expected %1").arg(QLatin1String(what)));
        }
        QString text = tok_.text;
        advance();
        return text;
    }

    void expect(char symbol, const QString& entry) {
        if (!tok_.is(symbol)) {
            fail(tok_.line, entry, QStringLiteral("expected '%1'").arg(QLatin1Char(symbol)));
        }
        advance();
    }

    // `depth` counts the objects this one lies in.
    FormObject parseObject(int depth = 0) {
        FormObject object;
        object.line = tok_.line;
        if (!tok_.isWord("object")) fail(tok_.line, {}, QStringLiteral("expected 'object'"));
        advance();
        object.name = expectIdent({}, "the object's name");
        const QString header = QStringLiteral("object ") + object.name;
        if (depth > kMaxFormNesting) {
            fail(object.line, header, QStringLiteral("objects nested more than %1 deep").arg(kMaxFormNesting));
        }
        expect(':', header);
        object.className = expectIdent(header, "the object's class");
        for (;;) {
            if (tok_.kind == Token::Kind::End) fail(tok_.line, header, QStringLiteral("missing 'end'"));
            if (tok_.isWord("end")) {
                advance();
                return object;
            }
            if (tok_.isWord("object")) {
                object.children.push_back(parseObject(depth + 1));
                continue;
            }
            FormEntry entry = parseEntry(object.name);
            if (!object.children.empty()) {
                fail(entry.line, object.name + u'.' + entry.name,
                     QStringLiteral("entries must come before the child objects"));
            }
            object.entries.push_back(std::move(entry));
        }
    }

    FormEntry parseEntry(const QString& objectName) {
        FormEntry entry;
        entry.line = tok_.line;
        entry.name = expectIdent(objectName, "an entry, 'object' or 'end'");
        // The name grows in place; the text an error names is built only on failure.
        while (tok_.is('.')) {
            advance();
            if (tok_.kind != Token::Kind::Ident) {
                fail(tok_.line, objectName + u'.' + entry.name, QStringLiteral("expected a name after '.'"));
            }
            entry.name += u'.';
            entry.name += tok_.text;
            advance();
        }
        const QString where = objectName + u'.' + entry.name;
        expect('=', where);
        entry.value = parseValue(where);
        return entry;
    }

    FormValue parseValue(const QString& where) {
        FormValue value;
        switch (tok_.kind) {
            case Token::Kind::String:
                value.kind = FormValue::Kind::String;
                value.text = tok_.text;
                advance();
                return value;
            case Token::Kind::Integer:
                value.number = tok_.number;
                advance();
                return value;
            case Token::Kind::Ident:
                if (tok_.isWord("object") || tok_.isWord("end")) break;
                value.kind = FormValue::Kind::Identifier;
                value.text = tok_.text;
                advance();
                return value;
            default:
                break;
        }
        if (tok_.is('[')) {
            value.kind = FormValue::Kind::Set;
            advance();
            if (!tok_.is(']')) {
                value.items.append(expectIdent(where, "an identifier in the set"));
                while (tok_.is(',')) {
                    advance();
                    value.items.append(expectIdent(where, "an identifier in the set"));
                }
            }
            expect(']', where);
            return value;
        }
        if (tok_.is('(')) {
            value.kind = FormValue::Kind::List;
            advance();
            while (tok_.kind == Token::Kind::String) {
                value.items.append(tok_.text);
                advance();
            }
            expect(')', where);
            return value;
        }
        fail(tok_.line, where, QStringLiteral("expected a value"));
    }

    const QString& s_;
    const QString& form_;
    qsizetype pos_ = 0;
    int line_ = 1;
    Token tok_;
};

}  // namespace

FormObject parseForm(const QString& text, const QString& form) { return Parser(text, form).parseDocument(); }

FormValue parseFormValue(const QString& text, const QString& where) { return Parser(text, where).parseLoneValue(); }

QString quoteFormString(const QString& s) {
    QString out;
    bool quoted = false;
    for (const QChar c : s) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;
        if (control) {
            if (quoted) out += u'\'';
            quoted = false;
            out += u'#' + QString::number(c.unicode());
            continue;
        }
        if (!quoted) out += u'\'';
        quoted = true;
        out += c;
        if (c == u'\'') out += u'\'';
    }
    if (quoted) out += u'\'';
    if (out.isEmpty()) out = QStringLiteral("''");
    return out;
}

}  // namespace camar
