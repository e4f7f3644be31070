/*
 * Turns the loosely typed argument of a navigation request into a key map and reads checked values
 * out of it. The row's shape is applied first, and the raw value is kept beside the map. Each
 * strict reader then looks up one key and tests the stored type before converting, so the text "5"
 * is not accepted as a number. The optional readers filter out absent and null keys and leave the
 * rest to their strict twins, so a mistyped value throws the same RouteTypeError from both.
 */
#include "app/core/route_args.h"

#include <QJsonDocument>
#include <cmath>

namespace {

// A missing key reads as an invalid QVariant, which has no type name, so messages call it "Null".
QString typeNameOf(const QVariant& v) {
    if (!v.isValid()) return QStringLiteral("Null");
    return QString::fromLatin1(v.metaType().name());
}

// Doubles and booleans are left out: 3.0 fails integer() but passes number(), which takes 3 as
// well.
bool isIntegral(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& v) {
    return isIntegral(v) || v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

}  // namespace

bool RouteArgs::isMap(const QVariant& value) {
    return value.metaType().id() == QMetaType::QVariantMap || value.metaType().id() == QMetaType::QVariantHash;
}

// Callers here test isMap() first, because a plain value such as an int would come out as an empty
// map, not as an error.
QVariantMap RouteArgs::toMap(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QVariantMap) return value.toMap();
    QVariantMap out;
    const QVariantHash hash = value.toHash();
    for (auto it = hash.begin(); it != hash.end(); ++it) out.insert(it.key(), it.value());
    return out;
}

RouteArgs RouteArgs::fromShape(ArgumentShape shape, const QVariant& arguments) {
    RouteArgs args = fromShapeOnly(shape, arguments);
    // Set after the shape check and for every shape, so a row with shape none has an empty map but
    // can still read the request's value.
    args.value_ = arguments;
    return args;
}

RouteArgs RouteArgs::fromShapeOnly(ArgumentShape shape, const QVariant& arguments) {
    const bool none = !arguments.isValid() || arguments.isNull();
    switch (shape) {
    case ArgumentShape::none:
        return RouteArgs();
    case ArgumentShape::map:
        // A request without an argument fails here too, with 'Null' as the type; mapOrNone lets it
        // through as an empty map.
        if (!isMap(arguments))
            throw RouteTypeError(QStringLiteral("type '%1' is not a subtype of type 'Map<String, dynamic>'")
                                     .arg(typeNameOf(arguments)));
        return RouteArgs(toMap(arguments));
    case ArgumentShape::mapOrNone:
        if (none) return RouteArgs();
        if (!isMap(arguments))
            throw RouteTypeError(QStringLiteral("type '%1' is not a subtype of type 'Map<String, dynamic>?'")
                                     .arg(typeNameOf(arguments)));
        return RouteArgs(toMap(arguments));
    case ArgumentShape::any:
        return isMap(arguments) ? RouteArgs(toMap(arguments)) : RouteArgs();
    }
    return RouteArgs();
}

bool RouteArgs::has(const QString& key) const { return map_.contains(key); }

// A key stored with a null value counts as absent here, although has() finds it.
bool RouteArgs::isAbsent(const QString& key) const {
    const QVariant v = map_.value(key);
    return !v.isValid() || v.isNull();
}

// Builds the error and leaves the throw to the caller. Text under "id" read by integer() gives:
// argument "id": type 'QString' is not a subtype of type 'int'.
RouteTypeError RouteArgs::typeError(const QString& key, const char* expected) const {
    return RouteTypeError(QStringLiteral("argument \"%1\": type '%2' is not a subtype of type '%3'")
                              .arg(key, typeNameOf(map_.value(key)), QLatin1String(expected)));
}

QString RouteArgs::text(const QString& key) const {
    const QVariant v = map_.value(key);
    if (v.metaType().id() != QMetaType::QString) throw typeError(key, "String");
    return v.toString();
}

std::optional<QString> RouteArgs::optText(const QString& key) const {
    if (isAbsent(key)) return std::nullopt;
    return text(key);
}

qint64 RouteArgs::integer(const QString& key) const {
    const QVariant v = map_.value(key);
    if (!isIntegral(v)) throw typeError(key, "int");
    return v.toLongLong();
}

std::optional<qint64> RouteArgs::optInteger(const QString& key) const {
    if (isAbsent(key)) return std::nullopt;
    return integer(key);
}

double RouteArgs::number(const QString& key) const {
    const QVariant v = map_.value(key);
    if (!isNumber(v)) throw typeError(key, "num");
    return v.toDouble();
}

std::optional<double> RouteArgs::optNumber(const QString& key) const {
    if (isAbsent(key)) return std::nullopt;
    return number(key);
}

bool RouteArgs::boolean(const QString& key) const {
    const QVariant v = map_.value(key);
    if (v.metaType().id() != QMetaType::Bool) throw typeError(key, "bool");
    return v.toBool();
}

std::optional<bool> RouteArgs::optBoolean(const QString& key) const {
    if (isAbsent(key)) return std::nullopt;
    return boolean(key);
}

QVariantList RouteArgs::list(const QString& key) const {
    const QVariant v = map_.value(key);
    // A QStringList is accepted as well, since toList() turns it into a list of text values.
    if (v.metaType().id() != QMetaType::QVariantList && v.metaType().id() != QMetaType::QStringList)
        throw typeError(key, "List<dynamic>");
    return v.toList();
}

std::optional<QVariantList> RouteArgs::optList(const QString& key) const {
    if (isAbsent(key)) return std::nullopt;
    return list(key);
}

// The values read are dropped; the calls matter for what they throw. Texts go first, then
// booleans, then integers, which decides the key reported when several are mistyped.
void RouteArgs::checkOptional(const OptionalKeys& keys) const {
    for (const QString& key : keys.texts) optText(key);
    for (const QString& key : keys.booleans) optBoolean(key);
    for (const QString& key : keys.integers) optInteger(key);
}

QString RouteArgs::asText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QStringLiteral("null");
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.metaType().id() == QMetaType::Double) {
        const double d = value.toDouble();
        // Whole doubles keep one decimal, so 3.0 gives "3.0" and stays distinct from the integer
        // 3. Infinity equals its own floor, hence the isfinite test.
        if (std::isfinite(d) && d == std::floor(d)) return QString::number(d, 'f', 1);
        // 17 significant digits are enough to read the same double back.
        return QString::number(d, 'g', 17);
    }
    if (isMap(value) || value.metaType().id() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return value.toString();
}
