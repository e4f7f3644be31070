/*
 * Converts the tier rule set between JSON and DeviceTierRules and supplies the built-in set.
 * Reading is tolerant: the helpers check each value's type and fall back instead of throwing, so a
 * damaged document still gives a complete object. Writing uses the same keys as reading, which
 * lets a stored set come back equal to the one that was saved.
 */
#include "app/services/device/device_tier_rules.h"

namespace {

// Returns a reference, not a copy, so the object passed in must outlive the result. The fallback
// is static for the same reason: a local empty object would leave the caller with a dangling
// reference.
const Json& member(const Json& object, const char* key) {
    static const Json empty = Json::object();
    if (!object.is_object()) return empty;
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

// Takes only real JSON numbers: 28.9 is cut to 28, while the string "28" gives the fallback.
qint64 integerOr(const Json& object, const char* key, qint64 fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    if (it->is_number_float()) return static_cast<qint64>(it->get<double>());
    return it->get<qint64>();
}

QStringList modelPrefixes(const Json& object, const char* key) {
    QStringList out;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return out;
    for (const Json& item : *it) {
        // Numbers and flags become their text; an element with no text form (null, a list, an
        // object) is dropped on its own so one bad entry does not cost the rest of the set.
        if (item.is_string())
            out << QString::fromStdString(item.get<std::string>());
        else if (item.is_number() || item.is_boolean())
            out << QString::fromStdString(item.dump());
    }
    return out;
}

Json toArray(const QStringList& list) {
    Json out = Json::array();
    for (const QString& item : list) out.push_back(item.toStdString());
    return out;
}

}  // namespace

DeviceTierRules DeviceTierRules::fromJson(const Json& json) {
    // This copy has to stay a named local, since android and ios refer into it until the last
    // field is read.
    const Json root = json.is_object() ? json : Json::object();
    const Json& android = member(root, "android");
    const Json& ios = member(root, "ios");
    DeviceTierRules rules;
    rules.rulesVersion = integerOr(root, "rules_version", 0);
    // 28 and 30 repeat the defaults of the header's members, so a change in one place needs the
    // other too.
    rules.lowSdkMax = integerOr(android, "low_sdk_max", 28);
    rules.midSdkMax = integerOr(android, "mid_sdk_max", 30);
    // A missing list stays empty here; the built-in prefixes from defaults() are not filled in.
    rules.androidLowModelPrefixes = modelPrefixes(android, "low_model_prefixes");
    rules.iosLowModelPrefixes = modelPrefixes(ios, "low_model_prefixes");
    rules.iosMidModelPrefixes = modelPrefixes(ios, "mid_model_prefixes");
    return rules;
}

Json DeviceTierRules::toJson() const {
    Json out = Json::object();
    out["rules_version"] = rulesVersion;
    out["android"] = Json{{"low_sdk_max", lowSdkMax}, {"mid_sdk_max", midSdkMax}, {"low_model_prefixes", toArray(androidLowModelPrefixes)}};
    out["ios"] = Json{{"low_model_prefixes", toArray(iosLowModelPrefixes)}, {"mid_model_prefixes", toArray(iosMidModelPrefixes)}};
    return out;
}

// Version and SDK limits keep their member initialisers, so the built-in set has version 0.
DeviceTierRules DeviceTierRules::defaults() {
    DeviceTierRules rules;
    rules.androidLowModelPrefixes = {
        QStringLiteral("SM-M01"),     QStringLiteral("SM-M02"),      QStringLiteral("SM-M03"),     QStringLiteral("SM-M04"),
        QStringLiteral("SM-M05"),     QStringLiteral("SM-A01"),      QStringLiteral("SM-A02"),     QStringLiteral("SM-A03"),
        QStringLiteral("SM-A04"),     QStringLiteral("SM-A05"),      QStringLiteral("SM-F01"),     QStringLiteral("SM-F02"),
        QStringLiteral("SM-F03"),     QStringLiteral("SM-F04"),      QStringLiteral("SM-F05"),     QStringLiteral("Redmi 9"),
        QStringLiteral("Redmi 10"),   QStringLiteral("Redmi 12C"),   QStringLiteral("Redmi 13C"),  QStringLiteral("Redmi 14C"),
        QStringLiteral("Redmi A1"),   QStringLiteral("Redmi A2"),    QStringLiteral("Redmi A3"),   QStringLiteral("Redmi A4"),
        QStringLiteral("RMX2"),       QStringLiteral("RMX3"),        QStringLiteral("RMX5"),       QStringLiteral("moto e"),
        QStringLiteral("TECNO POP"),  QStringLiteral("TECNO Spark"), QStringLiteral("Infinix Hot"), QStringLiteral("Infinix Smart"),
    };
    rules.iosLowModelPrefixes = {
        QStringLiteral("iPad6,11"),  QStringLiteral("iPad6,12"),  QStringLiteral("iPad7,5"),   QStringLiteral("iPad7,6"),
        QStringLiteral("iPad5,1"),   QStringLiteral("iPad5,2"),   QStringLiteral("iPhone8,1"), QStringLiteral("iPhone8,2"),
        QStringLiteral("iPhone8,4"), QStringLiteral("iPhone9,1"), QStringLiteral("iPhone9,2"), QStringLiteral("iPhone9,3"),
        QStringLiteral("iPhone9,4"),
    };
    // The closing comma ends the model number: "iPad8," is a prefix of "iPad8,1" but not of
    // "iPad80,1".
    rules.iosMidModelPrefixes = {QStringLiteral("iPhone10,"), QStringLiteral("iPhone11,"), QStringLiteral("iPhone12,"),
                                 QStringLiteral("iPad8,"),    QStringLiteral("iPad11,"),   QStringLiteral("iPad12,")};
    return rules;
}
