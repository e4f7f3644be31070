#pragma once
#include <QColor>
#include <QString>
#include <optional>

// Small rules of the daily and server cards, kept apart from their views so they can be checked
// alone.
namespace home_card_rules {

// The pearl's signature: the trimmed text cut to its first 64 UTF-16 units. The student's
// minimise and hide choices belong to it.
QString pearlSignature(const QString& pearl);

// Whole minutes as study time: 0m, 45m, 1h, 2h 5m.
QString formatStudyTime(int minutes);

// A server card's colour: trimmed, the first "#" removed, six digits opaque, eight ARGB;
// anything else (or nothing) gives none, and the view uses its token colour.
std::optional<QColor> serverCardColor(const std::optional<QString>& text);

// What a server card's call to action asks for.
struct CardAction {
    enum class Kind { none, dismiss, navigate, url };
    Kind kind = Kind::none;
    QString target;  // the route name or the link, trimmed

    // The action text, trimmed: "dismiss", "navigate:<route>" or "url:<link>" (prefixes
    // case-sensitive); anything else does nothing.
    static CardAction parse(const std::optional<QString>& action);
};

// The routes a "navigate:" action may open.
bool isKnownCardRoute(const QString& route);
// A link a "url:" action may open outside the app: http, https, mailto or tel only, so a server
// card can never start a local program or open a file.
bool isSafeCardLink(const QString& link);

}  // namespace home_card_rules
