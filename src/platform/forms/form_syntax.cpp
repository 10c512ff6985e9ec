/*
 * Turns the text of a form description into a tree of objects, entries and values, and turns a
 * string back into its quoted form. The parser keeps exactly one token of lookahead: a parse step
 * inspects the current token, and consuming it reads the next, so a bad character is reported as
 * soon as the token before it is consumed. parseObject recurses for nested objects and hands each
 * entry to parseEntry, which leaves what follows '=' to parseValue. A syntax error is thrown as a
 * FormError, so the caller gets a whole tree or none.
 */
#include "platform/forms/form_syntax.h"

#include "platform/forms/form_error.h"

namespace camar {
namespace {

// ASCII letters only: an accented or Hangul letter outside quotes ends up as an unexpected
// character.
bool isIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

bool isIdentPart(QChar c) { return isIdentStart(c) || (c >= u'0' && c <= u'9'); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The -1 for anything but a digit is what ends the digit loop in lexInteger. 'c' gives 99 - 97 +
// 10 = 12.
int hexDigit(QChar c) {
    if (isDigit(c)) return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Largest magnitude of an integer literal: every stored integer or colour fits 32 bits.
constexpr qint64 kMaxLiteral = 0xFFFFFFFFLL;

// A default token is End, so a token that nothing fills in reads as the end of the input.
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
    // Reads the first token, so the parse methods can look at `token` at once; construction itself
    // can therefore throw.
    Parser(const QString& source, const QString& form) : input(source), formName(form) { advance(); }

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
        throw FormError(formName, line, entry, reason);
    }

    // Past the end this gives a null QChar, which is no digit, quote or identifier character, so
    // the loops of the lexer stop there without a bounds check of their own.
    QChar peek(qsizetype ahead = 0) const { return pos + ahead < input.size() ? input[pos + ahead] : QChar(); }

    void skipSpace() {
        while (pos < input.size() && peek().isSpace()) {
            // The only place a line break is consumed, since no token may contain one. Counting
            // just '\n' makes a CR LF pair one line.
            if (peek() == u'\n') ++currentLine;
            ++pos;
        }
    }

    void advance() {
        skipSpace();
        token = Token{};
        token.line = currentLine;
        // Leaves the token as End, and further calls leave it so.
        if (pos >= input.size()) return;
        const QChar c = peek();
        if (isIdentStart(c)) {
            const qsizetype start = pos;
            while (pos < input.size() && isIdentPart(peek())) ++pos;
            token.kind = Token::Kind::Ident;
            token.text = input.mid(start, pos - start);
        } else if (isDigit(c) || c == u'$' || (c == u'-' && (isDigit(peek(1)) || peek(1) == u'$'))) {
            // A '-' gets here only with a digit or '$' right after it, so "- 5" is an unexpected
            // character rather than a number.
            lexInteger();
        } else if (c == u'\'' || c == u'#') {
            lexString();
        } else if (QStringLiteral("=:.,()[]").contains(c)) {
            token.kind = Token::Kind::Symbol;
            token.text = c;
            ++pos;
        } else {
            fail(currentLine, {}, QStringLiteral("unexpected character '%1'").arg(c));
        }
    }

    void lexInteger() {
        const bool negative = peek() == u'-';
        if (negative) ++pos;
        const bool hex = peek() == u'$';
        if (hex) ++pos;
        auto digitAt = [&] { return hex ? hexDigit(peek()) : (isDigit(peek()) ? peek().unicode() - u'0' : -1); };
        qint64 value = 0;
        int digits = 0;
        // The limit is tested after every digit, so `value` is at most 0xFFFFFFFF before the next
        // multiplication and cannot overflow 64 bits.
        for (int d = digitAt(); d >= 0; ++pos, ++digits, d = digitAt()) {
            value = value * (hex ? 16 : 10) + d;
            if (value > kMaxLiteral) fail(currentLine, {}, QStringLiteral("number out of range"));
        }
        // Refuses a lone '$' and also "12ab" or "$1G", which would otherwise split into a number
        // and an identifier.
        if (digits == 0 || isIdentPart(peek())) fail(currentLine, {}, QStringLiteral("malformed number"));
        token.kind = Token::Kind::Integer;
        // The sign is applied last, so literals run from -4294967295 to 4294967295; "-$10" gives
        // -16. Narrower ranges are left to the code that uses the number.
        token.number = negative ? -value : value;
    }

    void lexString() {
        token.kind = Token::Kind::String;
        // Each turn takes one part, and parts join only when they touch: 'a'#10'b' is one string
        // of three characters, while 'a' 'b' is two tokens.
        while (peek() == u'\'' || peek() == u'#') {
            if (peek() == u'#') {
                ++pos;
                char32_t code = 0;
                int digits = 0;
                for (; isDigit(peek()); ++pos, ++digits) {
                    code = code * 10 + char32_t(peek().unicode() - u'0');
                    // Testing after each digit keeps a long run of digits from wrapping round to a
                    // valid code.
                    if (code > 0x10FFFF) fail(currentLine, {}, QStringLiteral("character code out of range"));
                }
                // The surrogate range is refused because those codes are halves of a UTF-16 pair,
                // not characters.
                if (digits == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
                    fail(currentLine, {}, QStringLiteral("malformed character code"));
                }
                token.text += QString::fromUcs4(&code, 1);
                continue;
            }
            ++pos;
            for (;;) {
                // Needs the test on `pos`, as a null character from peek would not end this loop.
                // Stopping at the line break reports a forgotten quote on its own line instead of
                // swallowing the lines below.
                if (pos >= input.size() || peek() == u'\n' || peek() == u'\r') {
                    fail(currentLine, {}, QStringLiteral("unterminated string"));
                }
                if (peek() == u'\'') {
                    // Two quotes stand for one: the first is skipped and the second is appended
                    // below as text. A single quote closes the part.
                    if (peek(1) != u'\'') break;
                    ++pos;
                }
                token.text += peek();
                ++pos;
            }
            ++pos;
        }
    }

    void expectEnd() const {
        if (token.kind != Token::Kind::End) fail(token.line, {}, QStringLiteral("text after the end"));
    }

    // Accepts "object" and "end" as well, since keywords are plain identifiers to the lexer; a
    // caller to whom they matter tests for them first. The text is copied before advance()
    // replaces the token.
    QString expectIdent(const QString& entry, const char* what) {
        if (token.kind != Token::Kind::Ident) {
            fail(token.line, entry, QStringLiteral("expected %1").arg(QLatin1String(what)));
        }
        QString text = token.text;
        advance();
        return text;
    }

    void expect(char symbol, const QString& entry) {
        if (!token.is(symbol)) {
            fail(token.line, entry, QStringLiteral("expected '%1'").arg(QLatin1Char(symbol)));
        }
        advance();
    }

    // `depth` counts the objects this one lies in.
    FormObject parseObject(int depth = 0) {
        FormObject object;
        object.line = token.line;
        if (!token.isWord("object")) fail(token.line, {}, QStringLiteral("expected 'object'"));
        advance();
        object.name = expectIdent({}, "the object's name");
        const QString header = QStringLiteral("object ") + object.name;
        // The outermost object has depth 0, so depth 32 is accepted and 33 refused, before the
        // recursion can go deeper.
        if (depth > kMaxFormNesting) {
            fail(object.line, header, QStringLiteral("objects nested more than %1 deep").arg(kMaxFormNesting));
        }
        expect(':', header);
        object.className = expectIdent(header, "the object's class");
        for (;;) {
            if (token.kind == Token::Kind::End) fail(token.line, header, QStringLiteral("missing 'end'"));
            if (token.isWord("end")) {
                advance();
                return object;
            }
            if (token.isWord("object")) {
                object.children.push_back(parseObject(depth + 1));
                continue;
            }
            FormEntry entry = parseEntry(object.name);
            // Tested after the entry is parsed so that the error can name it; a syntax error
            // inside the entry is therefore reported first.
            if (!object.children.empty()) {
                fail(entry.line, object.name + u'.' + entry.name,
                     QStringLiteral("entries must come before the child objects"));
            }
            object.entries.push_back(std::move(entry));
        }
    }

    FormEntry parseEntry(const QString& objectName) {
        FormEntry entry;
        entry.line = token.line;
        // Dots are tokens of their own, so spaces around them vanish: "Font . Color" is stored as
        // "Font.Color".
        entry.name = expectIdent(objectName, "an entry, 'object' or 'end'");
        // The name grows in place; the text an error names is built only on failure.
        while (token.is('.')) {
            advance();
            if (token.kind != Token::Kind::Ident) {
                fail(token.line, objectName + u'.' + entry.name, QStringLiteral("expected a name after '.'"));
            }
            entry.name += u'.';
            entry.name += token.text;
            advance();
        }
        const QString where = objectName + u'.' + entry.name;
        expect('=', where);
        entry.value = parseValue(where);
        return entry;
    }

    FormValue parseValue(const QString& where) {
        FormValue value;
        switch (token.kind) {
            case Token::Kind::String:
                value.kind = FormValue::Kind::String;
                value.text = token.text;
                advance();
                return value;
            case Token::Kind::Integer:
                value.number = token.number;
                advance();
                return value;
            case Token::Kind::Ident:
                // Keeps a missing value from taking the word that follows: with "Caption =" before
                // "end", the error names the entry instead of a later one.
                if (token.isWord("object") || token.isWord("end")) break;
                value.kind = FormValue::Kind::Identifier;
                value.text = token.text;
                advance();
                return value;
            default:
                break;
        }
        if (token.is('[')) {
            value.kind = FormValue::Kind::Set;
            advance();
            if (!token.is(']')) {
                value.items.append(expectIdent(where, "an identifier in the set"));
                // A name must follow each comma, so "[fsBold,]" is refused.
                while (token.is(',')) {
                    advance();
                    value.items.append(expectIdent(where, "an identifier in the set"));
                }
            }
            expect(']', where);
            return value;
        }
        if (token.is('(')) {
            value.kind = FormValue::Kind::List;
            advance();
            // Items have no commas between them; the gap between two string tokens separates them.
            while (token.kind == Token::Kind::String) {
                value.items.append(token.text);
                advance();
            }
            expect(')', where);
            return value;
        }
        fail(token.line, where, QStringLiteral("expected a value"));
    }

    // References, not copies: both strings must outlive the parser, which holds here because it
    // lives only within one call.
    const QString& input;
    const QString& formName;
    qsizetype pos = 0;
    int currentLine = 1;
    Token token;
};

}  // namespace

FormObject parseForm(const QString& text, const QString& form) { return Parser(text, form).parseDocument(); }

FormValue parseFormValue(const QString& text, const QString& where) { return Parser(text, where).parseLoneValue(); }

// Builds what lexString reads back: text runs go in quotes with inner quotes doubled, control
// characters stand outside as codes. An "a", a line feed and a "1" give 'a'#10'1'; the reopened
// quote keeps the 1 from being read as part of the code.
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
    // An empty string still needs a token after '=', or the entry would have no value.
    if (out.isEmpty()) out = QStringLiteral("''");
    return out;
}

}  // namespace camar
