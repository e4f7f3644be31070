/*
 * Offers and runs the bookmarks tour from one fixed table of stops. mark registers a control under
 * its stop's key with the TourHost found from that control; runNow later asks the host which keys
 * are mounted and starts the tour over those. A stop must therefore have been marked before it can
 * take part. offer waits, asks the student and hands over to runNow on a yes.
 */
#include "app/modules/unified_bookmarks/view/bookmarks_hub_tour.h"

#include <QLoggingCategory>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"

Q_LOGGING_CATEGORY(lcBookmarksHubTour, "pelskora.unified_bookmarks.tour")

const QList<BookmarksHubTour::StopText>& BookmarksHubTour::stops() {
    // The entries must stay in the order of the Stop enum, because textOf uses the enum value as
    // the index: Stop::sortRow is 3 and picks the fourth entry. The list is static, so the
    // references handed out stay valid.
    static const QList<StopText> list{
        {QStringLiteral("unified_bookmarks.view_toggle"), QStringLiteral("List ↔ Tree view"),
         QStringLiteral("Tree view groups bookmarks by topic + content type — useful when you have lots saved. Toggle here, or pick a "
                        "grouping inline below.")},
        {QStringLiteral("unified_bookmarks.type_chips"), QStringLiteral("Source filter"),
         QStringLiteral("Filter by source — All, MCQs, Notes, Videos, Textbook pages, Discussion posts.")},
        {QStringLiteral("unified_bookmarks.tag_bar"), QStringLiteral("MCQ tag chips"),
         QStringLiteral("One-tap drill on Wrong / Guessed / Slow / Correct bookmarks from the current filter. Smart Revision pill builds "
                        "a multi-phase plan.")},
        {QStringLiteral("unified_bookmarks.sort_row"), QStringLiteral("Sort"),
         QStringLiteral("Sort by recently added, oldest, or topic. Combine with the type filter for laser focus.")},
        {QStringLiteral("unified_bookmarks.quick_actions"), QStringLiteral("Quick Actions"),
         QStringLiteral("Launch a Practice session, build a Custom Module, or run Smart Revision over your current filter — three taps "
                        "from a goal.")},
    };
    return list;
}

QStringList BookmarksHubTour::orderedKeys() {
    QStringList keys;
    for (const StopText& stop : stops()) keys.append(stop.key);
    return keys;
}

const BookmarksHubTour::StopText& BookmarksHubTour::textOf(Stop stop) { return stops().at(int(stop)); }

void BookmarksHubTour::mark(Stop stop, QWidget* target) {
    if (!target) return;
    TourHost* host = TourHost::of(target);
    // Without a host there is nowhere to register, so the stop is left out without an error.
    if (!host) return;
    const StopText& text = textOf(stop);
    host->registerTarget(text.key, target, text.title, text.description);
}

void BookmarksHubTour::runNow(QWidget* screen) {
    try {
        TourHost* host = TourHost::of(screen);
        QStringList present;
        for (const QString& key : orderedKeys())
            if (host && host->isMounted(key)) present.append(key);
        // No host and no mounted stop both end here. The throw goes to the catch below, so the
        // failure is logged and the tour is neither started nor recorded as seen.
        if (present.isEmpty()) throw std::runtime_error("no tour stop is on screen");
        WalkthroughService::TourStart start = TourHost::tourStart(screen, present, present);
        WalkthroughService::instance().safeStart(std::move(start));
        // Comes after the start, so an exception thrown while starting leaves the tour unrecorded.
        startTask(QStringLiteral("bookmarks tour seen"), WalkthroughService::instance().markSeen(QString::fromLatin1(kTourId), kTourVersion));
    } catch (const std::exception& e) {
        qCWarning(lcBookmarksHubTour).noquote() << QStringLiteral("[walkthrough] unified bookmarks tour failed: ") + QString::fromUtf8(e.what());
    }
}

void BookmarksHubTour::offer(QWidget* screen) {
    // The QPointer turns null when the screen is destroyed, which may happen during the delay or
    // while the question is open.
    QPointer<QWidget> guard(screen);
    Clock::singleShot(kOfferDelayMs, screen, [guard] {
        // A screen that is merely hidden at this moment is not asked either, and this call does
        // not try again.
        if (!guard || !guard->isVisible()) return;
        startTask(QStringLiteral("bookmarks tour offer"), [guard]() -> QCoro::Task<void> {
            auto asked = maybePromptForTutorial(guard, QString::fromLatin1(kTourId), QStringLiteral("Tour Bookmarks?"),
                                                QStringLiteral("30 seconds. Stats, source filter, MCQ tags, view toggle, sort, and the Quick "
                                                               "Actions card."));
            const bool yes = co_await std::move(asked);
            // Checked a second time because the screen may have been closed or hidden before the
            // answer came.
            if (yes && guard && guard->isVisible()) runNow(guard);
        });
    });
}
