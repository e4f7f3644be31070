/*
 * Converts QVariant trees to JSON and back by recursion, so nested lists and maps keep their
 * shape.
 */
#include "app/modules/checkout/store/variant_json.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

Json jsonFromVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return Json(nullptr);
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    // The four integer types share one signed 64-bit path, so an int 5 comes back from
    // variantFromJson() as a qint64 5.
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        Json out = Json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) out[it.key().toStdString()] = jsonFromVariant(it.value());
        return out;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json out = Json::array();
        for (const QVariant& item : v.toList()) out.push_back(jsonFromVariant(item));
        return out;
    }
    default: break;
    }
    if (v.isNull()) return Json(nullptr);
    // QString has no case of its own and ends here, together with other types that are stored as
    // their toString() text.
    return v.toString().toStdString();
}

QVariant variantFromJson(const Json& j) {
    if (j.is_null()) return QVariant();
    if (j.is_boolean()) return j.get<bool>();
    // Has to come before is_number(), which is true for integers too: 3 stays a qint64, while 3.0
    // becomes a double.
    if (j.is_number_integer()) return QVariant::fromValue<qint64>(j.get<qint64>());
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return QString::fromStdString(j.get<std::string>());
    if (j.is_array()) {
        QVariantList list;
        for (const Json& item : j) list.append(variantFromJson(item));
        return list;
    }
    // What is left by now is read as an object.
    QVariantMap map;
    for (auto it = j.begin(); it != j.end(); ++it) map.insert(QString::fromStdString(it.key()), variantFromJson(it.value()));
    return map;
}
