/*
 * Turns a parsed JSON request body into typed values, throwing BadField at the first field whose
 * type or range does not fit. A reader holds only a pointer to its value and the path that led
 * there; nested readers extend that path, so a refusal deep in a body still names the whole route
 * to the field. Keyed reads go through member(), which settles shape and absence before the type
 * is looked at, while reads of a bare list go through ownList(). The optional forms do the
 * checking, and the fallback forms wrap them, so a fallback replaces an absent value but never a
 * wrong one.
 */
#include "sandbox/src/body_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sandbox {

namespace {

// The default also catches a discarded value, which would be reported as "null"; this is why the
// shape checks look at notJson_ before they use this name.
const char* typeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "text";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "null";
    }
}

// Unsigned values take their own branch so that ids above the signed 64-bit maximum keep their
// digits: 18446744073709551615 comes out whole, not as -1.
QString wholeNumberText(const Json& value) {
    if (value.is_number_unsigned()) return QString::number(value.get<quint64>());
    return QString::number(value.get<qint64>());
}

}  // namespace

// The base class is initialised before field_, so the message is built while `field` still holds
// its text, and only then is it moved. An empty field leaves the problem alone, with no leading
// colon.
BadField::BadField(QString field, const QString& problem)
    : std::runtime_error((field.isEmpty() ? problem : field + QStringLiteral(": ") + problem).toStdString()),
      field_(std::move(field)) {}

// Static, because readers keep a pointer to it: a reader of a missing object stays valid after the
// call that made it.
const Json& BodyReader::emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// The only place that sets notJson_. The reader points into `body`, which must outlive it and
// every reader taken from it.
BodyReader BodyReader::of(const Json& body, bool sent) {
    if (!sent) return BodyReader(emptyObject(), QString());
    BodyReader reader(body, QString());
    reader.notJson_ = body.is_discarded();
    return reader;
}

BodyReader::BodyReader(const Json& value, QString path) : value_(&value), path_(std::move(path)) {}

QString BodyReader::nameOf(const char* key) const {
    const QString name = QString::fromUtf8(key);
    return path_.isEmpty() ? name : path_ + QLatin1Char('.') + name;
}

void BodyReader::refuse(const char* key, const QString& problem) const { throw BadField(nameOf(key), problem); }

// A discarded body is not an object either, so it arrives here from member() and needs its own
// message first.
void BodyReader::refuseShape() const {
    if (notJson_) throw BadField(path_, QStringLiteral("the request body is not JSON"));
    throw BadField(path_, path_.isEmpty() ? QStringLiteral("the request body must be a JSON object")
                                          : QStringLiteral("an object is expected, not %1").arg(QLatin1String(typeName(*value_))));
}

// An explicit null is treated as absent, so {"a": null} and {} read alike. The pointer leads into
// the body and is not a copy.
const Json* BodyReader::member(const char* key) const {
    if (!value_->is_object()) refuseShape();
    const auto it = value_->find(key);
    if (it == value_->end() || it->is_null()) return nullptr;
    return &*it;
}

// Testing for an object first lets a route probe a list or a non-JSON body and get false, where
// member() alone would throw.
bool BodyReader::has(const char* key) const { return value_->is_object() && member(key) != nullptr; }

std::optional<QString> BodyReader::optionalText(const char* key) const {
    const Json* v = member(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return QString::fromStdString(v->get<std::string>());
    // Reals are not turned into text: 7 reads as "7", but 7.0 is refused.
    if (v->is_number_integer()) return wholeNumberText(*v);
    refuse(key, QStringLiteral("text is expected, not %1").arg(QLatin1String(typeName(*v))));
}

QString BodyReader::text(const char* key, const QString& fallback) const { return optionalText(key).value_or(fallback); }

QString BodyReader::requiredText(const char* key) const {
    const std::optional<QString> t = optionalText(key);
    if (!t) refuse(key, QStringLiteral("is required"));
    // Trimming serves the test only; the text is returned with its surrounding spaces.
    if (t->trimmed().isEmpty()) refuse(key, QStringLiteral("must not be empty"));
    return *t;
}

std::optional<double> BodyReader::optionalNumber(const char* key, double min, double max) const {
    const Json* v = member(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) refuse(key, QStringLiteral("a number is expected, not %1").arg(QLatin1String(typeName(*v))));
    const double d = v->get<double>();
    // Written as a negated "inside" test so that a NaN, which fails every comparison, is refused
    // too.
    if (!(d >= min && d <= max)) refuse(key, QStringLiteral("must be between %1 and %2").arg(min).arg(max));
    return d;
}

double BodyReader::number(const char* key, double fallback, double min, double max) const {
    return optionalNumber(key, min, max).value_or(fallback);
}

std::optional<qint64> BodyReader::optionalInteger(const char* key, qint64 min, qint64 max) const {
    const Json* v = member(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) refuse(key, QStringLiteral("a whole number is expected, not %1").arg(QLatin1String(typeName(*v))));
    const auto outOfRange = [&] { refuse(key, QStringLiteral("must be between %1 and %2").arg(min).arg(max)); };
    // Must come before the is_number_integer() branch, which is also true for unsigned values and
    // would read a large one as negative.
    if (v->is_number_unsigned()) {
        const quint64 u = v->get<quint64>();
        // A negative max is tested first because quint64(-1) is the largest unsigned value, and
        // nothing would compare above it.
        if (max < 0 || u > quint64(max)) outOfRange();
        const auto n = qint64(u);
        if (n < min) outOfRange();
        return n;
    }
    if (v->is_number_integer()) {
        const qint64 n = v->get<qint64>();
        if (n < min || n > max) outOfRange();
        return n;
    }
    // A real counts when it has no fraction (3.0); it is compared as a real first, so a value
    // past the 64-bit range is never converted.
    const double d = v->get<double>();
    // 3.0 equals its truncation and goes on; 3.5 truncates to 3 and is refused.
    if (d != std::trunc(d)) refuse(key, QStringLiteral("a whole number is expected, not %1").arg(d));
    if (!(d >= double(min) && d <= double(max))) outOfRange();
    return std::clamp(qint64(d), min, max);
}

qint64 BodyReader::integer(const char* key, qint64 fallback, qint64 min, qint64 max) const {
    return optionalInteger(key, min, max).value_or(fallback);
}

// Reads with the full 64-bit range so that size alone is not refused: with limits 1 to 100, 500
// gives 100. A wrong type still throws, and the fallback is returned without being clamped.
qint64 BodyReader::clampedInteger(const char* key, qint64 fallback, qint64 min, qint64 max) const {
    const std::optional<qint64> n = optionalInteger(key, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    return n ? std::clamp(*n, min, max) : fallback;
}

std::optional<bool> BodyReader::optionalFlag(const char* key) const {
    const Json* v = member(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) refuse(key, QStringLiteral("true or false is expected, not %1").arg(QLatin1String(typeName(*v))));
    return v->get<bool>();
}

bool BodyReader::flag(const char* key, bool fallback) const { return optionalFlag(key).value_or(fallback); }

BodyReader BodyReader::object(const char* key) const {
    const Json* v = member(key);
    // The empty reader still gets its path, so a required field missing inside it is named in
    // full, as "parent.child".
    if (!v) return BodyReader(emptyObject(), nameOf(key));
    if (!v->is_object()) refuse(key, QStringLiteral("an object is expected, not %1").arg(QLatin1String(typeName(*v))));
    return BodyReader(*v, nameOf(key));
}

// Exactly kMaxItems items are accepted; one more is refused before any item is walked.
const Json& BodyReader::listAt(const char* key, const Json& v) const {
    if (!v.is_array()) refuse(key, QStringLiteral("a list is expected, not %1").arg(QLatin1String(typeName(v))));
    if (v.size() > kMaxItems) refuse(key, QStringLiteral("holds more than %1 items").arg(kMaxItems));
    return v;
}

// Returns a copy whose items have not been checked.
Json BodyReader::list(const char* key) const {
    const Json* v = member(key);
    return v ? listAt(key, *v) : Json::array();
}

std::vector<BodyReader> BodyReader::objects(const char* key) const {
    std::vector<BodyReader> out;
    const Json* v = member(key);
    if (!v) return out;
    const Json& list = listAt(key, *v);
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index becomes part of the item's path, so a bad field inside the third entry is
        // reported as "answers[2].question_id".
        const QString at = QStringLiteral("%1[%2]").arg(nameOf(key)).arg(i);
        if (!list[i].is_object()) throw BadField(at, QStringLiteral("an object is expected, not %1").arg(QLatin1String(typeName(list[i]))));
        out.emplace_back(list[i], at);
    }
    return out;
}

// One unfit item refuses the whole list, a null included: [7, "b"] gives "7" and "b", while [7,
// null] throws at index 1.
QStringList BodyReader::texts(const char* key) const {
    QStringList out;
    const Json* v = member(key);
    if (!v) return out;
    const Json& list = listAt(key, *v);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (item.is_string()) out << QString::fromStdString(item.get<std::string>());
        else if (item.is_number_integer()) out << wholeNumberText(item);
        else throw BadField(QStringLiteral("%1[%2]").arg(nameOf(key)).arg(i), QStringLiteral("text is expected, not %1").arg(QLatin1String(typeName(item))));
    }
    return out;
}

Json BodyReader::value(const char* key) const {
    const Json* v = member(key);
    return v ? *v : Json();
}

// An empty body stands as {} and is therefore refused here as an object, not read as an empty
// list.
const Json& BodyReader::ownList() const {
    if (!value_->is_array()) {
        if (notJson_) refuseShape();
        throw BadField(path_, QStringLiteral("a list is expected, not %1").arg(QLatin1String(typeName(*value_))));
    }
    if (value_->size() > kMaxItems) throw BadField(path_, QStringLiteral("holds more than %1 items").arg(kMaxItems));
    return *value_;
}

// A bare list has no field name of its own, so "body" stands in: its third item is "body[2]".
QString BodyReader::itemName(std::size_t index) const {
    return QStringLiteral("%1[%2]").arg(path_.isEmpty() ? QStringLiteral("body") : path_).arg(index);
}

// The readers point into the list's own items, so they depend on the body staying alive and
// unchanged.
std::vector<BodyReader> BodyReader::items() const {
    const Json& list = ownList();
    std::vector<BodyReader> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const QString at = itemName(i);
        if (!item.is_object()) throw BadField(at, QStringLiteral("an object is expected, not %1").arg(QLatin1String(typeName(item))));
        out.emplace_back(item, at);
    }
    return out;
}

QStringList BodyReader::itemTexts() const {
    const Json& list = ownList();
    QStringList out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (item.is_string()) out << QString::fromStdString(item.get<std::string>());
        else if (item.is_number_integer()) out << wholeNumberText(item);
        else throw BadField(itemName(i), QStringLiteral("text is expected, not %1").arg(QLatin1String(typeName(item))));
    }
    return out;
}

}  // namespace sandbox
