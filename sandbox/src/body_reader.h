#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// A request field that is missing where it is required, or of another type than the route reads.
// The router answers it with 400 and the field's name; the route does not go on.
class BadField : public std::runtime_error {
public:
    BadField(QString field, const QString& problem);
    const QString& field() const { return field_; }

private:
    QString field_;
};

// The one way a route reads its request body. Every read names its field and checks the type it
// finds there, so no client body reaches an unchecked lookup: a required field that is missing,
// or a field of another type, throws BadField. A field that is missing (or null) where it is not
// required gives the fallback. An empty body reads as the empty object; a body that is not JSON,
// or JSON of another shape than the route reads, is refused at its first read.
class BodyReader {
public:
    // Lists longer than this are refused: a route walks each item, and none takes this many.
    static constexpr std::size_t kMaxItems = 10'000;

    // The whole body as the server parsed it (a discarded value when it is not JSON); `sent`
    // tells an empty body (read as {}) from one that is not JSON.
    static BodyReader of(const Json& body, bool sent);
    // No body (the empty object): for calls a route makes without a request's fields.
    static BodyReader none() { return BodyReader(emptyObject(), QString()); }
    // A value inside a body; `path` names it in refusals ("answers[2]").
    BodyReader(const Json& value, QString path);

    // Whether the body (or value) is an object / a list.
    bool isObject() const { return value_->is_object(); }
    bool isList() const { return value_->is_array(); }
    // Present and not null.
    bool has(const char* key) const;
    // The value as sent: for echoes and for values the route keeps whole (checked by the route).
    const Json& json() const { return *value_; }

    // Text. A whole number reads as its decimal text: the platform's ids come either way.
    QString text(const char* key, const QString& fallback = {}) const;
    std::optional<QString> optionalText(const char* key) const;
    // Refused when missing or blank.
    QString requiredText(const char* key) const;
    // A whole number within [min, max] (a real without a fraction counts); refused out of range.
    qint64 integer(const char* key, qint64 fallback, qint64 min, qint64 max) const;
    std::optional<qint64> optionalInteger(const char* key, qint64 min, qint64 max) const;
    // A whole number brought within [min, max] (the fallback when missing): for settings a
    // route caps rather than refuses.
    qint64 clampedInteger(const char* key, qint64 fallback, qint64 min, qint64 max) const;
    // Any number within [min, max].
    double number(const char* key, double fallback, double min, double max) const;
    std::optional<double> optionalNumber(const char* key, double min, double max) const;
    bool flag(const char* key, bool fallback = false) const;
    std::optional<bool> optionalFlag(const char* key) const;
    // A nested object; the empty object when missing.
    BodyReader object(const char* key) const;
    // A list of objects / of texts (whole numbers read as text); the empty list when missing.
    std::vector<BodyReader> objects(const char* key) const;
    QStringList texts(const char* key) const;
    // A list whose items the route keeps as sent; the empty list when missing.
    Json list(const char* key) const;
    // Any value as sent; null when missing.
    Json value(const char* key) const;
    // The body itself as a list of objects (routes that take a bare list).
    std::vector<BodyReader> items() const;
    // The body itself as a list of texts.
    QStringList itemTexts() const;

    // Refuses the request over a field the route checked itself (a value out of its set).
    [[noreturn]] void refuse(const char* key, const QString& problem) const;
    // The name of a field of this value in refusals ("answers[2].question_id").
    QString nameOf(const char* key) const;

private:
    // The member, or nullptr when missing or null; throws when this value is not an object.
    const Json* member(const char* key) const;
    const Json& listAt(const char* key, const Json& member) const;
    // This value as a list (bounded), or throws.
    const Json& ownList() const;
    QString itemName(std::size_t index) const;
    [[noreturn]] void refuseShape() const;

    static const Json& emptyObject();
    const Json* value_;
    QString path_;
    bool notJson_ = false;
};

}  // namespace sandbox
