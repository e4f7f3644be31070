/*
 * Converts between JSON trees and QVariant trees, each direction calling itself for the members of
 * arrays and objects. Integers become 64-bit on the way, and JSON null and an invalid QVariant
 * stand for each other.
 */
#include "app/modules/printed_notes/store/shop_variant.h"

#include <QVariantList>
#include <QVariantMap>

namespace shop_variant {

QVariant fromJson(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // An unsigned number also answers true to `is_number_integer()`, so this test has to come
    // first to be reached.
    if (v.is_number_unsigned()) return qint64(v.get<quint64>());
    if (v.is_number_integer()) return qint64(v.get<qint64>());
    if (v.is_number_float()) return v.get<double>();
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_array()) {
        QVariantList list;
        for (const Json& m : v) list << fromJson(m);
        return list;
    }
    if (v.is_object()) {
        QVariantMap map;
        for (auto it = v.begin(); it != v.end(); ++it) map.insert(QString::fromStdString(it.key()), fromJson(it.value()));
        return map;
    }
    return {};
}

Json toJson(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QString: return v.toString().toStdString();
    case QMetaType::QVariantList: {
        Json out = Json::array();
        for (const QVariant& m : v.toList()) out.push_back(toJson(m));
        return out;
    }
    case QMetaType::QVariantMap: {
        Json out = Json::object();
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) out[it.key().toStdString()] = toJson(it.value());
        return out;
    }
    // Types without a case of their own are written as their text form, which is empty when
    // QVariant has no text for them; a null or invalid value becomes JSON null.
    default: return v.isValid() && !v.isNull() ? Json(v.toString().toStdString()) : Json();
    }
}

}  // namespace shop_variant
