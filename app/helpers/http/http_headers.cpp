/*
 * Keeps headers in a plain list searched from the front, with lookups and changes by name going
 * through `indexOf`. Construction and merging both use `set`, so a name that differs only in case
 * never gets a second entry. Log text hides values according to the header's name.
 */
#include "app/helpers/http/http_headers.h"

#include <QStringList>

namespace {

// Judges by name alone: four names match exactly, the rest by substring, so "X-Access-Token" is
// masked too.
bool isSecretHeader(const QByteArray& name) {
    const QByteArray lower = name.toLower();
    return lower == "authorization" || lower == "cookie" || lower == "set-cookie" || lower == "proxy-authorization"
        || lower.contains("token") || lower.contains("secret") || lower.contains("password");
}

}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

int HttpHeaders::indexOf(const QByteArray& name) const {
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
    const int i = indexOf(name);
    // Only the value changes: setting "accept" over "Accept" keeps the first spelling and
    // position.
    if (i >= 0) entries_[i].second = value;
    else entries_.append({name, value});
}

bool HttpHeaders::remove(const QByteArray& name) {
    const int i = indexOf(name);
    if (i < 0) return false;
    entries_.removeAt(i);
    return true;
}

bool HttpHeaders::contains(const QByteArray& name) const { return indexOf(name) >= 0; }

QByteArray HttpHeaders::value(const QByteArray& name, const QByteArray& fallback) const {
    const int i = indexOf(name);
    // A header present with an empty value yields that empty value, not the fallback.
    return i >= 0 ? entries_[i].second : fallback;
}

void HttpHeaders::merge(const HttpHeaders& other) {
    for (const auto& e : other.entries_) set(e.first, e.second);
}

QList<QByteArray> HttpHeaders::names() const {
    QList<QByteArray> out;
    for (const auto& e : entries_) out.append(e.first);
    return out;
}

QString HttpHeaders::toLogText() const {
    QStringList parts;
    for (const auto& e : entries_) {
        // A masked value still shows whether it was empty, which helps when a token was never
        // filled in.
        const QString value = isSecretHeader(e.first)
            ? (e.second.isEmpty() ? QStringLiteral("<empty>") : QStringLiteral("<present>"))
            : QString::fromUtf8(e.second);
        parts << QString::fromUtf8(e.first) + QStringLiteral(": ") + value;
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}
