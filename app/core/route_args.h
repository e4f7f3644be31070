#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "app/core/route_types.h"

// The argument shapes of the route table: *none* ignores the value; *map* needs a map with text
// keys; *map or none* takes no value as an empty map; *any* takes a non-map as an empty map.
enum class ArgumentShape { none, map, mapOrNone, any };

// The keys of a route's argument map, read with the row's types. A missing key or one of
// another type throws `RouteTypeError`; an optional key reads as none when absent or null.
class APP_EXPORT RouteArgs {
public:
    RouteArgs() = default;
    explicit RouteArgs(QVariantMap map) : map_(std::move(map)) {}

    // Applies a row's shape to a request's argument value (throws for a wrong shape).
    static RouteArgs fromShape(ArgumentShape shape, const QVariant& arguments);
    // True for a map with text keys (QVariantMap or QVariantHash).
    static bool isMap(const QVariant& value);
    static QVariantMap toMap(const QVariant& value);

    const QVariantMap& map() const { return map_; }
    // The argument value as it was requested, whatever its shape (a route whose argument is a
    // model or a list rather than a map reads it here).
    const QVariant& value() const { return value_; }
    bool has(const QString& key) const;

    QString text(const QString& key) const;
    std::optional<QString> optText(const QString& key) const;
    qint64 integer(const QString& key) const;
    std::optional<qint64> optInteger(const QString& key) const;
    double number(const QString& key) const;
    std::optional<double> optNumber(const QString& key) const;
    bool boolean(const QString& key) const;
    std::optional<bool> optBoolean(const QString& key) const;
    QVariantList list(const QString& key) const;
    std::optional<QVariantList> optList(const QString& key) const;
    // A value of a registered model type T carried in the QVariant.
    template <typename T>
    T model(const QString& key) const {
        const QVariant v = map_.value(key);
        if (v.metaType() != QMetaType::fromType<T>()) throw typeError(key, QMetaType::fromType<T>().name());
        return v.value<T>();
    }
    template <typename T>
    std::optional<T> optModel(const QString& key) const {
        if (isAbsent(key)) return std::nullopt;
        return model<T>(key);
    }

    // The optional keys of a row by type: each may be absent or null, and fails when present
    // with another type.
    struct OptionalKeys {
        QStringList texts{};
        QStringList booleans{};
        QStringList integers{};
    };
    // Checks every key of `keys` (throws `RouteTypeError` for the first one mistyped). A screen
    // that reads its launch keys in a record of its own is checked here first, so a caller's
    // slip fails the navigation instead of opening the screen with the key's default.
    void checkOptional(const OptionalKeys& keys) const;

    // Turns a value into text the way the table's "non-text values are turned into text" does.
    static QString asText(const QVariant& value);

private:
    static RouteArgs fromShapeOnly(ArgumentShape shape, const QVariant& arguments);
    bool isAbsent(const QString& key) const;
    RouteTypeError typeError(const QString& key, const char* expected) const;
    QVariantMap map_;
    QVariant value_;
};
