/*
 * Holds the text, colour, action and link rules of the daily and server cards as functions without
 * side effects. CardAction::parse only splits an action into kind and target; whether the target
 * may be opened is answered separately by isKnownCardRoute and isSafeCardLink, so a caller has to
 * ask them before acting.
 */
#include "app/modules/home_cards/store/home_card_rules.h"

#include <QUrl>

namespace home_card_rules {

QString pearlSignature(const QString& pearl) { return pearl.trimmed().left(64); }

// Zero and negative minutes both give "0m"; 125 splits into 2 and 5 and gives "2h 5m".
QString formatStudyTime(int minutes) {
    if (minutes < 1) return QStringLiteral("0m");
    const int h = minutes / 60;
    const int r = minutes % 60;
    if (h == 0) return QStringLiteral("%1m").arg(r);
    if (r == 0) return QStringLiteral("%1h").arg(h);
    return QStringLiteral("%1h %2m").arg(h).arg(r);
}

std::optional<QColor> serverCardColor(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString hex = text->trimmed();
    if (hex.isEmpty()) return std::nullopt;
    // Only one "#" is removed, so "##112233" is left with seven characters and gives no colour.
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0) hex.remove(hash, 1);
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.size() != 8) return std::nullopt;
    bool ok = false;
    const quint32 argb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // fromRgba keeps the alpha byte, which the QColor constructor for a QRgb ignores.
    return QColor::fromRgba(argb);
}

CardAction CardAction::parse(const std::optional<QString>& action) {
    const QString a = action.value_or(QString()).trimmed();
    if (a == QLatin1String("dismiss")) return {Kind::dismiss, {}};
    // The 9 is the length of "navigate:" and must follow the prefix. A bare "navigate:" still has
    // this kind, with an empty target.
    if (a.startsWith(QLatin1String("navigate:"))) return {Kind::navigate, a.mid(9).trimmed()};
    if (a.startsWith(QLatin1String("url:"))) return {Kind::url, a.mid(4).trimmed()};
    return {};
}

bool isKnownCardRoute(const QString& route) {
    static const QStringList known{QStringLiteral("home"),          QStringLiteral("dashboard"),     QStringLiteral("notescategory"),
                                   QStringLiteral("testcategory"),  QStringLiteral("videolectures"), QStringLiteral("notificationcenter")};
    return known.contains(route);
}

bool isSafeCardLink(const QString& link) {
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid() || link.isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    // Web links need a host; mailto and tel links have none and pass on their scheme alone. A
    // relative link has no scheme and is refused.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

}  // namespace home_card_rules
