#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/modules/dashboard/store/user_stats_service.h"

// What the profile page shows, worked out from the profile and the study numbers.
namespace profile_content {

// "?" for an empty name; one word gives its first letter, more give the first letters of the
// first two, upper-cased.
APP_EXPORT QString initials(const QString& name);
// Below 10000 the number; from 10000 the thousands with one decimal and "k" (15500 → "15.5k").
APP_EXPORT QString shortNumber(int n);

struct APP_EXPORT Stat {
    QString label;
    QString value;  // "—" for 0
    QString icon;
};
// "Qs practised", "Accuracy", "Day streak", "Mocks", in that order.
APP_EXPORT QList<Stat> stats(const UserStats& s);

struct APP_EXPORT TargetRow {
    QString icon;
    QString label;
    QString value;
};
// One row per non-empty value: "Preparing for", "Standard", "Date of birth", "State".
APP_EXPORT QList<TargetRow> targetRows(const QString& preparingFor, const QString& standardFor, const QString& dateOfBirth, const QString& state);

}  // namespace profile_content
