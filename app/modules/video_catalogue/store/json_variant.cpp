/*
 * Converts a Json value to a QVariant through text, inside a one-element array so that a bare
 * scalar parses too.
 */
#include "app/modules/video_catalogue/store/json_variant.h"

#include <QJsonArray>
#include <QJsonDocument>

QVariant json_variant::of(const Json& value) {
    if (value.is_null()) return QVariant();
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(Json::array({value}).dump()));
    return doc.array().at(0).toVariant();
}
