#pragma once
// Shared checks for the model tests: loading a named fixture and the read -> write -> read round
// trip that every model with a writer must survive.
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include "app/models/json_kit.h"
#include "tests/support/build_paths.h"

namespace model_tests {

inline Json loadFixture(const QString& name) {
    QFile file(build_paths::source(QStringLiteral("tests/app/models/fixtures/")) + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) return Json(Json::value_t::discarded);
    return json_kit::parse(file.readAll());
}

inline QString dump(const Json& json) { return QString::fromStdString(json.dump()); }

inline QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.append(QString::fromStdString(it.key()));
    return keys;
}

using WriteBack = Json (*)(const Json&);

template <typename X>
Json writeBack(const Json& json) {
    return X::fromJson(json).toJson();
}

// One model with a writer. The fixture holds every written key in the writer's order with values
// of the exact written kinds, so reading and writing it must give the same text back.
// emptyDefaults: what an empty object writes besides nulls ("{}" when every member is null);
// nullptr when an empty object must fail to read (required keys).
struct RoundTripCase {
    const char* fixture;
    WriteBack write;
    const char* emptyDefaults = "{}";
};

// Runs every check of a case; QTest records the first failure.
inline void checkRoundTrip(const RoundTripCase& c) {
    const Json fixture = loadFixture(QString::fromLatin1(c.fixture));
    QVERIFY2(fixture.is_object(), c.fixture);
    const Json written = c.write(fixture);
    QCOMPARE(dump(written), dump(fixture));
    QCOMPARE(dump(c.write(written)), dump(written));

    if (c.emptyDefaults == nullptr) {
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, c.write(Json::object()));
        return;
    }
    const Json empty = c.write(Json::object());
    QCOMPARE(keysOf(empty), keysOf(fixture));
    const Json defaults = Json::parse(c.emptyDefaults);
    for (auto it = empty.begin(); it != empty.end(); ++it) {
        const auto def = defaults.find(it.key());
        const Json expected = def == defaults.end() ? Json(nullptr) : *def;
        QVERIFY2(it.value() == expected, it.key().c_str());
    }
}

}  // namespace model_tests
