#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "engine/messenger.h"

namespace host::plugins {

// Reads a call's arguments, which are a map (or nothing, read as an empty map). A missing
// required value or a value of the wrong type throws ChannelError::badArguments naming the
// method and the key. Numbers accept any numeric type; integers must be whole.
class CallArgs {
public:
    explicit CallArgs(const engine::MethodCall& call);

    bool has(const QString& key) const;
    // The value as given (null when absent), for values of any type.
    QVariant raw(const QString& key) const;

    QString string(const QString& key) const;
    std::optional<QString> optString(const QString& key) const;
    qint64 integer(const QString& key) const;
    std::optional<qint64> optInteger(const QString& key) const;
    double number(const QString& key) const;
    std::optional<double> optNumber(const QString& key) const;
    bool boolean(const QString& key) const;
    std::optional<bool> optBoolean(const QString& key) const;
    QVariantMap map(const QString& key) const;
    std::optional<QVariantMap> optMap(const QString& key) const;
    QVariantList list(const QString& key) const;
    QStringList stringList(const QString& key) const;
    std::optional<QStringList> optStringList(const QString& key) const;

    // Throws badArguments for this call.
    [[noreturn]] void fail(const QString& detail) const;

private:
    const QVariant* find(const QString& key) const;
    const QVariant& require(const QString& key) const;
    QString method_;
    QVariantMap values_;
};

// Type checks on a single value.
bool isString(const QVariant& value);
bool isNumber(const QVariant& value);
bool isBool(const QVariant& value);
bool isMap(const QVariant& value);
bool isList(const QVariant& value);

}  // namespace host::plugins
