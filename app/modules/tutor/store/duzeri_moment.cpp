/*
 * Fills a tutor card from JSON, with a fallback for a missing or null field, and decides whether a
 * dismissed kind is due again.
 */
#include "app/modules/tutor/store/duzeri_moment.h"

DuzeriMoment DuzeriMoment::fromJson(const Json& j) {
    DuzeriMoment m;
    const auto text = [&j](const char* key, const QString& fallback) {
        const Json& v = json_kit::valueAt(j, key);
        return v.is_null() ? fallback : json_kit::textForm(v);
    };
    m.kind = text("kind", QString());
    m.icon = text("icon", QStringLiteral("🤖"));
    m.title = text("title", QString());
    m.body = text("body", QString());
    m.prompt = text("prompt", QString());
    return m;
}

QString DuzeriMoment::dismissedKey(const QString& kind) { return QStringLiteral("duzeri_moment_dismissed:") + kind; }

bool DuzeriMoment::showsAgain(const QString& dismissedAt, const QDateTime& now) {
    const QDateTime at = QDateTime::fromString(dismissedAt, Qt::ISODateWithMs);
    const QDateTime when = at.isValid() ? at : QDateTime::fromString(dismissedAt, Qt::ISODate);
    if (!when.isValid()) return true;
    // Integer division keeps whole hours: 86399 s gives 23 and stays hidden, 86400 s gives 24 and
    // shows. A dismissal time later than `now` counts negative and stays hidden too.
    return when.secsTo(now) / 3600 > 23;
}
