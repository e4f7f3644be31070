#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/home_page_watching_model.h"
#include "app/models/json_kit.h"

struct ResumeEntry;

// The home page's plain rules, kept apart from its widgets so that they read (and test) as a
// table: the widths it lays out at, the greeting, the badge text, the request that warms the
// cache before a route opens, and where each continue card leads.
namespace home_rules {

// The widest the page's content grows for a window `windowWidth` wide.
APP_EXPORT int maxContentWidth(int windowWidth);
// Whether the shelves sit side by side (boundary included).
APP_EXPORT bool isWide(int windowWidth);
// "Good morning" before 12, "Good afternoon" until 16:59, then "Good evening".
APP_EXPORT QString greeting(int hour);
// The first word of the full name, or "Welcome back" when there is none.
APP_EXPORT QString greetingName(const std::optional<QString>& fullname);
// The bell's badge: empty for none, the count, or "99+" from 100 on.
APP_EXPORT QString unreadBadge(int count);
// Tiles per row of the Daily band.
APP_EXPORT int dailyColumns(int windowWidth);
// The width of one paused-attempt card.
APP_EXPORT double pausedCardWidth(int windowWidth);

// The cached GET that warms a route's first screen, and how long its answer may be reused.
struct APP_EXPORT Prefetch {
    QString path;
    int maxAgeSeconds = 0;
};
APP_EXPORT std::optional<Prefetch> prefetchFor(const QString& route);

// A route to open with its arguments; `reloadAfter` asks for the continue list to be reloaded
// when the opened page closes.
struct APP_EXPORT Destination {
    QString route;
    QVariantMap arguments;
    bool reloadAfter = false;
    // A route opened through the home's warming navigation (no arguments).
    bool prefetched = false;
};
// Where a history card of the continue strip leads; none for an unknown kind.
APP_EXPORT std::optional<Destination> destinationFor(const HomePageWatchingModel& item);
// Where a resume point of this device leads.
APP_EXPORT Destination destinationFor(const ResumeEntry& entry);

// The error pattern the coach card names.
struct APP_EXPORT TopPattern {
    QString headline;
    QString severity;
};
// From the error book's patterns reply ({"patterns": [{"headline", "severity"}, …]}): the first
// "high" or "medium" pattern, else the first one; none when the list is empty or the chosen one
// is "low". A pattern without a severity counts as "medium", as the error book reads it.
APP_EXPORT std::optional<TopPattern> topPattern(const Json& reply);

}  // namespace home_rules
