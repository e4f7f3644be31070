#pragma once
// Fixture loading and the read -> write -> read check shared by the model tests.
#include <QFile>
#include <QString>
#include <QTest>

#include "app/models/json_kit.h"
#include "tests/support/build_paths.h"

namespace model_fixtures {

inline Json load(const QString& name) {
    QFile file(build_paths::source(QStringLiteral("tests/app/models/fixtures/")) + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    const Json j = json_kit::parse(file.readAll());
    if (j.is_discarded()) qFatal("fixture %s is not JSON", qPrintable(name));
    return j;
}

inline Json parse(const char* text) { return Json::parse(text); }

inline QString dump(const Json& j) { return QString::fromStdString(j.dump()); }

// Reads json, writes it, encodes and decodes the text as a saved copy would be, reads it again and
// returns both written maps: they are equal when every written member survives the trip.
template <typename X>
std::pair<Json, Json> roundTrip(const Json& json) {
    const Json first = X::fromJson(json).toJson();
    const Json second = X::fromJson(Json::parse(first.dump())).toJson();
    return {first, second};
}

}  // namespace model_fixtures

// Compares two JSON values by their text, so a failure shows both.
#define COMPARE_JSON(actual, expected) \
    QCOMPARE(model_fixtures::dump(actual), model_fixtures::dump(expected))
