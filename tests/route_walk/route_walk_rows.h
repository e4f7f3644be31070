#pragma once
// The rows the walk opens: every name of the route table with the shape of its argument value,
// the arguments that open each one on the sandbox's seed data, and the rows known to stay on the
// empty page until their screens are built.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "app/core/route_types.h"

namespace route_walk {

// none: the value is ignored; map: it must be a map; mapOrNone: no value counts as an empty map;
// any: a value that is not a map counts as an empty one; special: the value is the row's own
// (a model, a list of cart lines).
enum class Shape { none, map, mapOrNone, any, special };

struct TableRow {
    QString name;
    Shape shape;
};

const QList<TableRow>& tableRows();

// How a row's page comes in, and whether the table names it (it carries its settings).
struct RouteKind {
    QString name;
    RouteTransition transition;
    bool named;
};

const QList<RouteKind>& routeKinds();

// Where the sandbox serves its media ("http://127.0.0.1:PORT"): the arguments that carry a
// file's address (a note's PDF) take it. Set before the first `goodArguments`.
void setSandboxOrigin(const QString& origin);

// The argument value that opens `route` on the sandbox's data (the demo student's subjects,
// papers, lectures, notes and books); null for a row that needs none.
QVariant goodArguments(const QString& route);

// Rows whose screens are not built yet, with the reason: they still open the empty page.
const QHash<QString, QString>& expectedGaps();

// Rows that are parts of a page, not pages (home cards, banners, rails, a sheet's body), with
// what they are: the walk checks that each shows something, not a title or a way back.
const QHash<QString, QString>& pageParts();

// Parts that take no space while the sandbox's demo student has nothing for them, with why.
const QHash<QString, QString>& partsHiddenWithoutData();

// Pages whose screens draw no title of their own (a full-screen player, a splash), with why.
const QHash<QString, QString>& untitledPages();

// Pages that offer no way back by design (a splash that moves on by itself), with why.
const QHash<QString, QString>& pagesWithoutBack();

// Pages that only a platform facility could fill, with the text each shows to say so.
const QHash<QString, QString>& platformFacilityRows();

// Pages that close themselves at once when there is nothing for them to show, with when.
const QHash<QString, QString>& leavesByItself();

// The lines of `logged` that are not this machine's own: the offscreen platform, no sound
// server, no GL for web pages (what a desktop would have).
QStringList notTheMachines(const QStringList& logged);

// Rows beyond the table that only their own module can give arguments, with the reason.
const QHash<QString, QString>& openedFromTheirModules();

// The keys a row must be given (no default, not optional): a request without one is a caller's
// error, so the navigation fails or the blank page comes with the reason logged.
struct RequiredKey {
    QString route;
    QString key;
};
const QList<RequiredKey>& requiredKeys();

// Rows whose screens still open without one of their required keys, with the reason: by the
// route name, or by the route name, a blank and the one key it may go without.
const QHash<QString, QString>& lenientKeys();

// Rows whose screens still take an optional key of another type as absent, with the reason.
const QHash<QString, QString>& lenientTypes();

// Rows of a map-only shape that the program opens for a value that is not a map, with the reason.
const QHash<QString, QString>& lenientShapes();

}  // namespace route_walk
