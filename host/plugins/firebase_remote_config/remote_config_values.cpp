/*
 * Parses the remote-config document into a flat map and converts single values to the type a
 * reader asks for. The parser reduces each accepted document shape to key and value, with nested
 * JSON kept as text. The number and truth conversions build on configString, so a JSON number and
 * the same number written as text are read alike.
 */
#include "host/plugins/firebase_remote_config/remote_config_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace host::plugins {

namespace {

QVariant scalar(const QJsonValue& value) {
    // Nested JSON is stored as text, so a list [1, 2] is read back as "[1,2]".
    if (value.isObject() || value.isArray()) {
        const QJsonDocument doc = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
        return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
    }
    return value.toVariant();
}

QVariantMap readParameters(const QJsonObject& parameters) {
    QVariantMap values;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const QJsonObject parameter = it.value().toObject();
        // toObject() on anything but an object gives an empty object, so a parameter lacking any
        // step of this path ends up undefined. It is then left out, and the app's own default for
        // that key stays visible.
        const QJsonValue value = parameter.value(QStringLiteral("defaultValue")).toObject().value(QStringLiteral("value"));
        if (!value.isUndefined()) values.insert(it.key(), scalar(value));
    }
    return values;
}

}  // namespace

std::optional<QVariantMap> parseRemoteConfigDocument(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // No result means a broken document; an empty object is valid and gives an empty map.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    QJsonObject object = doc.object();
    // A document that names its parameters or entries in another shape is broken: read as a
    // flat map it would replace every value the program has with defaults.
    const QJsonValue parameters = object.value(QStringLiteral("parameters"));
    const QJsonValue entries = object.value(QStringLiteral("entries"));
    if (!parameters.isUndefined() && !parameters.isObject()) return std::nullopt;
    // "parameters" wins when both names are present. With "entries", its siblings are ignored:
    // {"entries": {"a": 1}, "state": "x"} gives only a.
    if (parameters.isObject()) return readParameters(parameters.toObject());
    if (!entries.isUndefined() && !entries.isObject()) return std::nullopt;
    if (entries.isObject()) object = entries.toObject();
    QVariantMap values;
    for (auto it = object.begin(); it != object.end(); ++it) values.insert(it.key(), scalar(it.value()));
    return values;
}

QString configString(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // Whole numbers print without exponent or fraction, 3.0 as "3". The bound lies just under
        // 2^53, up to which a double holds every integer exactly, and keeps the cast in range.
        // Other values get 17 digits, enough to read the same double back.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    return value.toString();
}

bool configBool(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // The number 1 becomes "1" and is true, while 2 is false; " Yes " is true after trimming and
    // lowering.
    const QString text = configString(value).trimmed().toLower();
    static const QStringList truthy{QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("t"),
                                    QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("on")};
    return truthy.contains(text);
}

double configDouble(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return 0;
    bool ok = false;
    const double d = configString(value).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

qint64 configInt(const QVariant& value) {
    const QString text = configString(value).trimmed();
    bool ok = false;
    // Whole numbers are parsed directly because a double would round 9007199254740993 to
    // 9007199254740992. Texts such as "3.7" or "1e3" take the path below and give 3 and 1000.
    const qint64 whole = text.toLongLong(&ok);
    if (ok) return whole;
    const double d = configDouble(value);
    // Casting a double outside the qint64 range is undefined; the bound stays below the maximum of
    // about 9.22e18.
    return std::fabs(d) < 9.0e18 ? static_cast<qint64>(d) : 0;
}

}  // namespace host::plugins
