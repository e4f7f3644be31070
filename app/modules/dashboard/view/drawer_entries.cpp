/*
 * Holds the fixed menu table of the drawer and a few pure text helpers for its header. The section
 * titles give the groups, and a filter over the one table gives the rows of a group, so the two
 * are tied only by equal title text. Each row pairs its label and icon with an action and, for
 * routes and links, the target that action needs. Nothing here opens a page or keeps state beyond
 * the table, which is built once and then only read.
 */
#include "app/modules/dashboard/view/drawer_entries.h"

#include "app/helpers/wording.h"

#include <QRegularExpression>

namespace drawer_entries {

QStringList sections() {
    return {QStringLiteral("Study Tools"), QStringLiteral("Account"), QStringLiteral("More"), QStringLiteral("Legal")};
}

// Row order matters: filtering by section keeps it. A row's first text must equal a title from
// sections() exactly, or a caller that goes through those titles never gets the row.
const QList<DrawerEntry>& all() {
    using A = DrawerAction;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<DrawerEntry> entries{
        {"Study Tools", "MCQ Bank", "menu_book", A::route, "testcategory", "mcq_bank"},
        {"Study Tools", "Mock Exams", "emoji_events", A::route, "mockexamhome", "mock_exam"},
        {"Study Tools", "Notes", "description", A::route, "notescategory", "notes"},
        {"Study Tools", "Textbooks", "menu_book", A::route, "textbooklibrary", "textbooks"},
        {"Study Tools", "Videos", "play_circle_outline", A::route, "videohome", "videos"},
        // The bookmark test builder is a page of its own, pushed under this name.
        {"Study Tools", "Bookmarks", "bookmark_border", A::route, "bookMarkScreen1", "bookmark"},
        {"Study Tools", "Vozaza", "psychology", A::route, "vozazasession", {}},
        {"Study Tools", "Vozaza Summary", "menu_book", A::route, "vozazasummary", {}},
        {"Study Tools", "Review Queue", "repeat", A::route, "reviewQueueV3", {}},
        {"Study Tools", "Study Plan", "calendar_month", A::route, "studyPlan", {}},
        {"Study Tools", "Performance Trends", "trending_up", A::route, "performanceTrends", {}},
        {"Account", "My Orders", "local_shipping", A::route, "myOrders", {}},
        {"Account", "Logged-in Devices", "devices_other", A::route, "devicemanagement", {}},
        {"Account", "Notifications", "notifications_none", A::route, "notificationpreferences", {}},
        {"Account", "Settings", "settings", A::route, "settings", "settings"},
        {"More", "Blog & Testimonials", "article", A::route, "blogscreen", {}},
        {"More", "Watch & follow", "smart_display", A::route, "socialmedia", {}},
        {"More", "All bookmarks", "bookmarks", A::route, "bookmarksunified", {}},
        {"More", "Reading Preferences", "tune", A::route, "readingSettings", {}},
        {"More", "Help & Support", "support_agent", A::help, {}, {}},
        {"More", "What's new", "fiber_new", A::whatsNew, {}, {}},
        {"More", "Replay tutorials", "tour", A::replayTours, {}, {}},
        {"More", "Share App", "share", A::share, {}, {}},
        {"More", "Rate Us", "star_outline", A::rate, {}, {}},
        {"Legal", "Privacy Policy", "policy", A::link, "privacy", {}},
        {"Legal", "Terms of Service", "gavel", A::link, "terms", {}},
        {"Legal", "Refund Policy", "receipt_long", A::link, "refund", {}},
    };
    return entries;
}

// The match is exact and case-sensitive: "Legal" gives its three rows in table order, "legal" an
// empty list.
QList<DrawerEntry> of(const QString& section) {
    QList<DrawerEntry> out;
    for (const DrawerEntry& e : all())
        if (e.section == section) out << e;
    return out;
}

QString initials(const QString& name) {
    const QString trimmed = name.trimmed();
    // Tested after trimming, so a name of spaces alone also gets the figure instead of blank
    // initials.
    if (trimmed.isEmpty()) return QStringLiteral("👤");
    return Wording::initials(trimmed);
}

// Empty parts are dropped before joining, so no separator is left dangling: "A" and "B" give "A ·
// B", "A" and "" give "A", and two empty texts give an empty string.
QString examChip(const QString& preparingFor, const QString& standardFor) {
    QStringList parts;
    if (!preparingFor.isEmpty()) parts << preparingFor;
    if (!standardFor.isEmpty()) parts << standardFor;
    return parts.join(QStringLiteral(" · "));
}

}  // namespace drawer_entries
