#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <initializer_list>

// Request or reply headers: names keep their order and spelling; lookups ignore letter case,
// and setting a name that is already present replaces its value in place.
class APP_EXPORT HttpHeaders {
public:
    using Entry = QPair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    void set(const QByteArray& name, const QByteArray& value);
    void set(const QString& name, const QString& value) { set(name.toUtf8(), value.toUtf8()); }
    void set(const char* name, const char* value) { set(QByteArray(name), QByteArray(value)); }
    bool remove(const QByteArray& name);
    bool contains(const QByteArray& name) const;
    QByteArray value(const QByteArray& name, const QByteArray& fallback = {}) const;
    // Adds every entry of `other` in its order; `other` wins on equal names.
    void merge(const HttpHeaders& other);

    bool isEmpty() const { return entries_.isEmpty(); }
    int size() const { return entries_.size(); }
    const QList<Entry>& entries() const { return entries_; }
    QList<QByteArray> names() const;
    bool operator==(const HttpHeaders& other) const = default;

    // "{Name: value, …}" with the values of secret headers masked.
    QString toLogText() const;

private:
    int indexOf(const QByteArray& name) const;
    QList<Entry> entries_;
};
