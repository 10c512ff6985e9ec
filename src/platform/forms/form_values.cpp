/*
 * Converts between parsed form values and property values, in both directions. A table keyed by
 * type id holds the functions that read, write and test each type for emptiness; it starts with
 * the built-in types and grows through registerFormValueType. Reading and writing both consult the
 * table first, then treat the property as a flag set or an enumeration through its enumerator, and
 * refuse what is left. A refusal is a std::invalid_argument that carries only the reason, with no
 * line or entry name.
 */
#include "platform/forms/form_values.h"

#include "platform/base/vcl_types.h"
#include "platform/forms/form_picture.h"

#include <QHash>
#include <QMetaEnum>

#include <limits>
#include <stdexcept>

namespace camar {
namespace {

[[noreturn]] void reject(const QString& reason) { throw std::invalid_argument(reason.toStdString()); }

// Returns its argument, so a caller can check the kind and pick the field in one expression; the
// result lives only as long as that argument.
const FormValue& expectKind(const FormValue& value, FormValue::Kind kind, const char* what) {
    if (value.kind != kind) reject(QStringLiteral("expected %1").arg(QLatin1String(what)));
    return value;
}

QString listText(const QStringList& items) {
    if (items.isEmpty()) return QStringLiteral("()");
    QString text = QStringLiteral("(");
    // One item a line. The breaks are bare, and the writer indents them; a line feed inside an
    // item becomes #10, so it adds no break.
    for (const QString& item : items) text += u'\n' + quoteFormString(item);
    return text + u')';
}

QVariant readBool(const FormValue& v) {
    const QString& name = expectKind(v, FormValue::Kind::Identifier, "True or False").text;
    if (name != QLatin1String("True") && name != QLatin1String("False")) {
        reject(QStringLiteral("expected True or False"));
    }
    return name == QLatin1String("True");
}

QString writeBool(const QVariant& v) { return v.toBool() ? QStringLiteral("True") : QStringLiteral("False"); }

QVariant readInt(const FormValue& v) {
    const qint64 n = expectKind(v, FormValue::Kind::Integer, "an integer").number;
    // The parser lets through numbers of up to 32 bits with either sign, more than an int holds:
    // $FFFFFFFF is refused here rather than turned into -1.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        reject(QStringLiteral("integer out of range"));
    }
    return int(n);
}

QString writeInt(const QVariant& v) { return QString::number(v.toInt()); }

QVariant readString(const FormValue& v) { return expectKind(v, FormValue::Kind::String, "a string").text; }
QString writeString(const QVariant& v) { return quoteFormString(v.toString()); }
bool isEmptyString(const QVariant& v) { return v.toString().isEmpty(); }

QVariant readList(const FormValue& v) { return expectKind(v, FormValue::Kind::List, "a list of strings").items; }
QString writeList(const QVariant& v) { return listText(v.toStringList()); }
bool isEmptyList(const QVariant& v) { return v.toStringList().isEmpty(); }

// A colour by its name or as a number: $00BBGGRR, or $80000000 plus a system colour index.
QVariant readColor(const FormValue& v) {
    const QMetaEnum colors = QMetaEnum::fromType<TColor>();
    if (v.kind == FormValue::Kind::Identifier) {
        bool ok = false;
        // Success is told by `ok`, since the -1 returned for an unknown key could also be a
        // colour's value.
        const int value = colors.keyToValue(v.text.toLatin1().constData(), &ok);
        if (!ok) reject(QStringLiteral("unknown colour '%1'").arg(v.text));
        return QVariant::fromValue(TColor(value));
    }
    const qint64 n = expectKind(v, FormValue::Kind::Integer, "a colour").number;
    if (n < 0) reject(QStringLiteral("colour out of range"));
    // Going through the unsigned type keeps the bit pattern, so numbers from $80000000 up become
    // negative: $80000005 is stored as -2147483643.
    return QVariant::fromValue(TColor(static_cast<std::int32_t>(static_cast<std::uint32_t>(n))));
}

QString writeColor(const QVariant& v) {
    const TColor color = v.value<TColor>();
    // A name is preferred; a colour without one is written as eight padded hexadecimal digits, so
    // 0x464646 becomes $00464646, which readColor accepts.
    if (const char* name = QMetaEnum::fromType<TColor>().valueToKey(color)) return QLatin1String(name);
    const auto value = static_cast<std::uint32_t>(color);
    return u'$' + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// An empty third function means that every value of the type counts as something: 0 and False are
// not "no value".
QHash<int, FormValueType> builtInTypes() {
    return {
        {QMetaType::Bool, {readBool, writeBool, {}}},
        {QMetaType::Int, {readInt, writeInt, {}}},
        {QMetaType::QString, {readString, writeString, isEmptyString}},
        {QMetaType::QStringList, {readList, writeList, isEmptyList}},
        {QMetaType::fromType<TColor>().id(), {readColor, writeColor, {}}},
    };
}

QHash<int, FormValueType>& valueTypes() {
    // Built on the first call, so a type registered during static initialisation still finds the
    // built-in ones in place.
    static QHash<int, FormValueType> types = builtInTypes();
    return types;
}

// The pointer leads into the table, so don't keep it across a registration, which may move the
// entries.
const FormValueType* registeredType(const QMetaProperty& property) {
    const auto it = valueTypes().constFind(property.metaType().id());
    return it == valueTypes().constEnd() ? nullptr : &*it;
}

const FormValueType& valueTypeOf(const QMetaProperty& property) {
    const FormValueType* type = registeredType(property);
    if (type == nullptr) {
        reject(QStringLiteral("a %1 cannot be stored in a form").arg(QLatin1String(property.typeName())));
    }
    return *type;
}

int enumKey(const QMetaEnum& e, const QString& name) {
    bool ok = false;
    const int value = e.keyToValue(name.toLatin1().constData(), &ok);
    if (!ok) reject(QStringLiteral("'%1' is not a value of %2").arg(name, QLatin1String(e.name())));
    return value;
}

// Lists the keys that stand for a single bit of `value`, in the order the enumeration declares
// them. Zero and combined keys are passed over: for 4, 4 & 3 is 0, but for 6, 6 & 5 is 4.
QString setText(const QMetaEnum& e, int value) {
    QStringList keys;
    int covered = 0;
    for (int i = 0; i < e.keyCount(); ++i) {
        const int bit = e.value(i);
        if (bit != 0 && (bit & (bit - 1)) == 0 && (value & bit) != 0) {
            keys.append(QLatin1String(e.key(i)));
            covered |= bit;
        }
    }
    // Catches bits without a name, which would be lost on writing. With keys for 1, 2 and 4, the
    // value 5 is covered in full, while 9 covers only 1 and is refused.
    if (covered != value) {
        reject(QStringLiteral("%1 has no identifiers for %2").arg(QLatin1String(e.name())).arg(value));
    }
    return u'[' + keys.join(QStringLiteral(", ")) + u']';
}

}  // namespace

void registerFormValueType(QMetaType type, FormValueType valueType) {
    valueTypes().insert(type.id(), std::move(valueType));
}

QVariant readFormValue(const QMetaProperty& property, const FormValue& value) {
    if (const FormValueType* type = registeredType(property)) return type->read(value);
    // Must come before the enumeration test, because Qt reports a flag property as an enumeration
    // too.
    if (property.isFlagType()) {
        int bits = 0;
        for (const QString& name : expectKind(value, FormValue::Kind::Set, "a set [...]").items) {
            // A repeated identifier changes nothing, and an empty set gives 0.
            bits |= enumKey(property.enumerator(), name);
        }
        return bits;
    }
    if (property.isEnumType()) {
        return enumKey(property.enumerator(), expectKind(value, FormValue::Kind::Identifier, "an identifier").text);
    }
    // The table had no entry above, so this ends in the refusal that names the property's type.
    return valueTypeOf(property).read(value);
}

QString writeFormValue(const QMetaProperty& property, const QVariant& value) {
    if (const FormValueType* type = registeredType(property)) return type->write(value);
    if (property.isFlagType()) return setText(property.enumerator(), value.toInt());
    if (property.isEnumType()) {
        const char* key = property.enumerator().valueToKey(value.toInt());
        if (key == nullptr) {
            reject(QStringLiteral("%1 has no identifier for %2")
                       .arg(QLatin1String(property.enumerator().name()))
                       .arg(value.toInt()));
        }
        return QLatin1String(key);
    }
    return valueTypeOf(property).write(value);
}

bool holdsFormObject(const QMetaProperty& property) {
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

bool holdsNoFormValue(const QObject* object, const QMetaProperty& property) {
    // Pictures are asked for their source first, as the value table is not where their emptiness
    // is decided.
    if (isFormPictureProperty(property)) {
        return formPictureSource(property.read(object).value<QObject*>()).isEmpty();
    }
    const FormValueType* type = registeredType(property);
    // `isEmpty` itself is tested before the call because calling an empty std::function throws.
    return type != nullptr && type->isEmpty && type->isEmpty(property.read(object));
}

}  // namespace camar
