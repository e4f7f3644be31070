/*
 * Turns the loosely typed arguments of one method call into checked C++ values. The constructor
 * stores the method name and the argument map, and later reads look keys up through find(), which
 * treats a missing key and a null value alike. The optional readers return nullopt for such a key
 * and throw through fail() on a wrong type. The required scalar, map and text list readers call
 * require() first, so the optional result they then dereference is known to hold a value.
 */
#include "host/plugins/call_args.h"

#include <cmath>

#include "engine/channel_error.h"

namespace host::plugins {

bool isString(const QVariant& v) { return v.typeId() == QMetaType::QString; }

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isBool(const QVariant& v) { return v.typeId() == QMetaType::Bool; }
bool isMap(const QVariant& v) { return v.typeId() == QMetaType::QVariantMap; }
bool isList(const QVariant& v) { return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList; }

CallArgs::CallArgs(const engine::MethodCall& call) : method_(call.method) {
    // values_ stays empty here, so a call without arguments fails only when a required key is
    // read, and the error then names that key.
    if (!call.arguments.isValid() || call.arguments.isNull()) return;
    if (!isMap(call.arguments)) fail(QStringLiteral("arguments must be a map"));
    values_ = call.arguments.toMap();
}

void CallArgs::fail(const QString& detail) const { throw engine::ChannelError::badArguments(method_, detail); }

QVariant CallArgs::raw(const QString& key) const {
    const QVariant* v = find(key);
    return v ? *v : QVariant();
}

bool CallArgs::has(const QString& key) const { return find(key) != nullptr; }

// The pointer leads into values_, which does not change after construction, so it is valid only as
// long as this CallArgs lives.
const QVariant* CallArgs::find(const QString& key) const {
    const auto it = values_.constFind(key);
    if (it == values_.constEnd() || !it->isValid() || it->isNull()) return nullptr;
    return &it.value();
}

const QVariant& CallArgs::require(const QString& key) const {
    const QVariant* v = find(key);
    if (!v) fail(QStringLiteral("\"%1\" is required").arg(key));
    return *v;
}

std::optional<QString> CallArgs::optString(const QString& key) const {
    const QVariant* v = find(key);
    if (!v) return std::nullopt;
    if (!isString(*v)) fail(QStringLiteral("\"%1\" must be a text").arg(key));
    return v->toString();
}

QString CallArgs::string(const QString& key) const {
    require(key);
    return *optString(key);
}

std::optional<double> CallArgs::optNumber(const QString& key) const {
    const QVariant* v = find(key);
    if (!v) return std::nullopt;
    if (!isNumber(*v)) fail(QStringLiteral("\"%1\" must be a number").arg(key));
    const double d = v->toDouble();
    if (!std::isfinite(d)) fail(QStringLiteral("\"%1\" must be finite").arg(key));
    return d;
}

double CallArgs::number(const QString& key) const {
    require(key);
    return *optNumber(key);
}

std::optional<qint64> CallArgs::optInteger(const QString& key) const {
    const QVariant* v = find(key);
    if (!v) return std::nullopt;
    const double d = *optNumber(key);
    // Signed integers are returned without passing through the double, which has 53 bits of
    // precision: 9007199254740993 would come back as 9007199254740992.
    if (v->typeId() == QMetaType::LongLong || v->typeId() == QMetaType::Int) return v->toLongLong();
    // Doubles, floats and unsigned types arrive here: 3.0 gives 3, while 3.5 and 1e16 fail. The
    // limit lies just below 2^53 (about 9.007e15), so a whole double that passes is exact and fits
    // the cast.
    if (d != std::trunc(d) || std::fabs(d) > 9.0e15) fail(QStringLiteral("\"%1\" must be a whole number").arg(key));
    return static_cast<qint64>(d);
}

qint64 CallArgs::integer(const QString& key) const {
    require(key);
    return *optInteger(key);
}

std::optional<bool> CallArgs::optBoolean(const QString& key) const {
    const QVariant* v = find(key);
    if (!v) return std::nullopt;
    if (!isBool(*v)) fail(QStringLiteral("\"%1\" must be true or false").arg(key));
    return v->toBool();
}

bool CallArgs::boolean(const QString& key) const {
    require(key);
    return *optBoolean(key);
}

std::optional<QVariantMap> CallArgs::optMap(const QString& key) const {
    const QVariant* v = find(key);
    if (!v) return std::nullopt;
    if (!isMap(*v)) fail(QStringLiteral("\"%1\" must be a map").arg(key));
    return v->toMap();
}

QVariantMap CallArgs::map(const QString& key) const {
    require(key);
    return *optMap(key);
}

QVariantList CallArgs::list(const QString& key) const {
    const QVariant& v = require(key);
    if (!isList(v)) fail(QStringLiteral("\"%1\" must be a list").arg(key));
    return v.toList();
}

std::optional<QStringList> CallArgs::optStringList(const QString& key) const {
    if (!find(key)) return std::nullopt;
    // An empty list in the call gives an empty QStringList, not nullopt, so callers can tell it
    // from an absent key. One item that is not a text rejects the whole list.
    QStringList out;
    for (const QVariant& item : list(key)) {
        if (!isString(item)) fail(QStringLiteral("\"%1\" must be a list of texts").arg(key));
        out << item.toString();
    }
    return out;
}

QStringList CallArgs::stringList(const QString& key) const {
    require(key);
    return *optStringList(key);
}

}  // namespace host::plugins
