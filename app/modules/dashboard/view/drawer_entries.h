#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

// What an entry of the app drawer does when tapped.
enum class DrawerAction {
    route,         // closes the drawer, then opens `target` by name
    help,          // the help sheet over the drawer
    whatsNew,      // closes the drawer and opens the what's-new intro at once
    replayTours,   // closes the drawer and forgets every guided tour seen
    share,         // the share facility with the app's share text
    rate,          // the store page (desktop has no in-app review)
    link,          // opens the legal link named by `target` outside the app
};

// One row of a drawer section.
struct APP_EXPORT DrawerEntry {
    QString section;
    QString label;
    QString icon;
    DrawerAction action = DrawerAction::route;
    QString target;   // the route name, or the legal link's name ("privacy", "terms", "refund")
    QString feature;  // the feature-use event sent before navigating (empty: none)
};

namespace drawer_entries {

// The sections in order and their rows in order.
APP_EXPORT QStringList sections();
APP_EXPORT const QList<DrawerEntry>& all();
APP_EXPORT QList<DrawerEntry> of(const QString& section);

// The avatar's initials: "👤" for an empty name; one word gives its first letter, more give
// the first letters of the first two, upper-cased.
APP_EXPORT QString initials(const QString& name);
// The exam chip's text: the non-empty ones of preparing-for and standard-for joined by " · ";
// empty when both are (no chip then).
APP_EXPORT QString examChip(const QString& preparingFor, const QString& standardFor);

}  // namespace drawer_entries
