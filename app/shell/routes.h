#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "app/core/route_args.h"
#include "app/core/route_row.h"
#include "app/core/route_types.h"

class QWidget;

// The route table: turns a route request into a page route for the app's navigator. Feature
// rows are added once at start (app/routes); a name without a row gives the empty page.
class APP_EXPORT Routes {
public:
    // The route generator the navigator uses. Throws `RouteTypeError` for a wrong shape.
    static PageRoutePtr onGenerateRouted(const RouteSettings& settings);
    // The name of the last route request ("" when it had none); "mainsplash" at start.
    static QString currentRoute();

    // Loads the module that owns a route, which adds its rows; "" when it did, else the reason.
    using RouteLoader = std::function<QString(const QString& route)>;

    // Adds rows to the table (a later row with the same name replaces the earlier one).
    static void addRows(const QList<RouteRow>& rows);
    // Names whose rows come with a module loaded on their first request: `load` runs then, and
    // when it fails the request opens the error page with its reason.
    static void addLazyRoutes(const QStringList& names, RouteLoader load);
    static bool hasRow(const QString& name);
    static QStringList rowNames();
    // Removes every row and resets the current route (tests).
    static void resetForTests();

    // Opens the discussion thread of a question or post ("discussionThread") with the given
    // non-empty ids; resolves with the pushed route's result.
    static QCoro::Task<QVariant> openDiscussion(QWidget* context, QString discussionId = {}, QString mcqDisplayId = {},
                                                QString postId = {}, QString questionId = {});

    // The page of the row `name` built in place, not pushed (a tab's page): its module is loaded
    // first when it is not yet, and the error page stands in when that fails; null when no row
    // has the name. The current route stays as it is.
    static QWidget* buildPage(const QString& name, const QVariant& arguments = {});

    // The page of a name the table lacks: the "Coming soon" page with its title and Back.
    static PageRoutePtr emptyPageRoute();
    // The page of a route whose module could not be loaded: the route, the reason.
    static PageRoutePtr moduleErrorRoute(const RouteSettings& settings, const QString& reason);
    // The "notessearch" request rewritten to "globalSearch" with its pre-filter.
    static RouteSettings rewriteNotesSearch(const RouteSettings& settings);
};
