/*
 * Turns a filled-in snapshot into the plain text of a report, one section after another.
 * formatted() gathers lines in a list and joins them once at the end; the empty strings in the
 * list become the blank lines between sections. The two static helpers prepare field values
 * beforehand and are not called by formatted() itself.
 */
#include "app/modules/debug/store/debug_context.h"

#include <QList>
#include <algorithm>

// With `keep` at 4, "ab12cd34" gives "cd34" and "abc" comes back whole.
QString DebugContext::tail(const QString& text, int keep) {
    if (text.isEmpty()) return {};
    return text.size() > keep ? text.right(keep) : text;
}

QString DebugContext::networkLabel(const QStringList& kinds) {
    QStringList names;
    for (const QString& kind : kinds) {
        // Keeps what follows the last dot: "Kind.wifi" gives "wifi", and a name without a dot
        // stays whole. Duplicates are not merged.
        const QString name = kind.section(QLatin1Char('.'), -1).trimmed();
        if (name.isEmpty() || name == QLatin1String("none")) continue;
        names << name;
    }
    return names.isEmpty() ? QStringLiteral("offline") : names.join(QLatin1Char('+'));
}

QString DebugContext::formatted() const {
    QStringList l;
    l << QStringLiteral("──── Where ────") << QStringLiteral("Screen:    ") + screen << QStringLiteral("File:      ") + file
      << QStringLiteral("Route:     ") + route;
    if (trail.size() >= 2) {
        // Reversed on a copy, since this method is const. A trail of C, B, A prints as "A ← B ←
        // C".
        QStringList oldestFirst = trail;
        std::reverse(oldestFirst.begin(), oldestFirst.end());
        l << QStringLiteral("Recent:    ") + oldestFirst.join(QStringLiteral(" ← "));
    }
    l << QString() << QStringLiteral("──── User ────") << QStringLiteral("Logged in: ") + (loggedIn ? QStringLiteral("Yes") : QStringLiteral("No"));
    // Credentials never enter a report, not even in part: only whether one is held.
    if (pushTokenPresent) l << QStringLiteral("FCM token:   present");
    // Printed as stored, so whoever fills deviceTail must already have shortened it.
    if (!deviceTail.isEmpty()) l << QStringLiteral("Device tail: …") + deviceTail;
    l << QString() << QStringLiteral("──── App ────")
      << QStringLiteral("Version:   ") + version + (buildNumber.isEmpty() ? QString() : QStringLiteral(" (build ") + buildNumber + QLatin1Char(')'));
    if (!packageName.isEmpty()) l << QStringLiteral("Package:   ") + packageName;
    l << QStringLiteral("Mode:      ") + mode << QStringLiteral("Locale:    ") + locale
      << QStringLiteral("Theme:     ") + (dark ? QStringLiteral("dark") : QStringLiteral("light"))
      << QStringLiteral("Text scale: ") + QString::number(textScale, 'f', 2) + QStringLiteral("×");
    l << QString() << QStringLiteral("──── Device ────")
      << QStringLiteral("Platform:  ") + platform + (osVersion.isEmpty() ? QString() : QLatin1Char(' ') + osVersion);
    if (!model.isEmpty()) l << QStringLiteral("Model:     ") + model;
    // The cast drops fractions: a width of 1279.6 prints as 1279.
    l << QStringLiteral("Screen:    ") + QString::number(qint64(size.width())) + QStringLiteral("×") + QString::number(qint64(size.height())) +
             QStringLiteral(" @ ") + QString::number(pixelRatio, 'f', 1) + QStringLiteral("×")
      << QStringLiteral("Orient:    ") + orientation << QStringLiteral("Network:   ") + network;
    l << QString() << QStringLiteral("──── Time ────") << QStringLiteral("At:        ") + at;
    return l.join(QLatin1Char('\n'));
}
