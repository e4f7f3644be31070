/*
 * Holds the texts of the guided tour, ties them to widgets and starts the tour. The list in
 * stops() drives it all: mark() registers a drawn widget under the text at its stop's index, and
 * orderedKeys() gives the running order. offer() waits, asks the student and, on a yes, hands over
 * to runNow(), which keeps the keys the screen's TourHost reports as mounted. Widgets therefore
 * have to be marked before runNow(), or their stops are left out.
 */
#include "app/modules/error_book/view/error_book_tour.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"

Q_LOGGING_CATEGORY(lcErrorBookTour, "pelskora.error_book.tour")

const QList<ErrorBookTour::StopText>& ErrorBookTour::stops() {
    // The order here must match the Stop enum, because mark() uses the enum value as an index:
    // Stop::trend is 4, so it takes the fifth entry, "error_book.trend". A new stop goes at the
    // same position in both. The order is also that of the tour. The list is built on the first
    // call and lives until the program ends, so references into it stay valid.
    static const QList<StopText> list{
        {QStringLiteral("error_book.summary"), QStringLiteral("Error summary"),
         QStringLiteral("At-a-glance rollup — active errors, graduated, mastered. The chips below it jump straight into high-priority, stale, "
                        "or almost-graduated filters.")},
        {QStringLiteral("error_book.filter_bar"), QString(),
         QStringLiteral("Tap Filters to choose error type, source, or priority. Status (Active / Graduated / All) is right here.")},
        {QStringLiteral("error_book.brain_insight"), QStringLiteral("Vidir insight"),
         QStringLiteral("Morventa Vidir finds patterns across your wrong answers (e.g. \"you confuse Type II with Type III\"). Tap a topic "
                        "to drill it.")},
        {QStringLiteral("error_book.hotspots"), QStringLiteral("Error hotspots"),
         QStringLiteral("Topics where your errors cluster — the flame icon means high-density. Tap a topic to filter the list below to "
                        "just it.")},
        {QStringLiteral("error_book.trend"), QStringLiteral("Error trend"),
         QStringLiteral("30-day chart of errors added vs graduated. When the green line crosses above the red, you're clearing faster "
                        "than you accumulate.")},
        {QStringLiteral("error_book.concepts"), QStringLiteral("Concept clusters"),
         QStringLiteral("Errors grouped by shared concept (not just topic). Fixing one concept can clear 5+ errors at once.")},
        {QStringLiteral("error_book.reading"), QStringLiteral("Reading picks"),
         QStringLiteral("Textbook pages mapped to your weak spots — each opens right at the page that addresses your errors.")},
        {QStringLiteral("error_book.impact"), QString(),
         QStringLiteral("How many points your error history is costing you on the next mock — and which fixes give the biggest rank lift "
                        "first.")},
        {QStringLiteral("error_book.quiz_me"), QStringLiteral("Quiz Me on Errors"),
         QStringLiteral("One-tap drills over your active errors. Get a question right 3 times in a row → it graduates and leaves your "
                        "error book.")},
        {QStringLiteral("error_book.entry_list"), QString(),
         QStringLiteral("Each card retains the wrong/guessed/slow context plus a one-tap Retry. Long-press to multi-select and "
                        "bulk-action.")},
    };
    return list;
}

QStringList ErrorBookTour::orderedKeys() {
    QStringList keys;
    for (const StopText& stop : stops()) keys.append(stop.key);
    return keys;
}

bool ErrorBookTour::stopOfSection(const QString& sectionId, Stop* stop) {
    // Six of the ten stops are collapsible sections; the summary, filter bar, quiz and entry list
    // have no section id here. A section id isn't the stop's key: "concept_groups" leads to
    // Stop::concepts, whose key is "error_book.concepts".
    static const QList<QPair<QString, Stop>> sections{{QStringLiteral("error_patterns"), Stop::brainInsight},
                                                      {QStringLiteral("hotspots"), Stop::hotspots},
                                                      {QStringLiteral("trend"), Stop::trend},
                                                      {QStringLiteral("concept_groups"), Stop::concepts},
                                                      {QStringLiteral("reading_recs"), Stop::reading},
                                                      {QStringLiteral("impact"), Stop::impact}};
    for (const auto& [id, s] : sections)
        if (id == sectionId) {
            *stop = s;
            return true;
        }
    // An unknown id leaves *stop untouched, so the caller must test the result before reading it.
    return false;
}

void ErrorBookTour::mark(Stop stop, QWidget* target) {
    // A missing target or a widget without a TourHost is passed over quietly, so drawing code can
    // call this for a part it didn't build.
    if (!target) return;
    TourHost* host = TourHost::of(target);
    if (!host) return;
    const StopText& text = stops().at(int(stop));
    host->registerTarget(text.key, target, text.title, text.description);
}

void ErrorBookTour::runNow(QWidget* screen) {
    try {
        TourHost* host = TourHost::of(screen);
        QStringList present;
        // Walks the keys in tour order, so the stops that are present keep that order whatever
        // order they were marked in. Without a host the list stays empty.
        for (const QString& key : orderedKeys())
            if (host && host->isMounted(key)) present.append(key);
        // Thrown to the handler below, which logs it. Neither the start nor markSeen() is reached,
        // so a tour with nothing to show isn't recorded as seen.
        if (present.isEmpty()) throw std::runtime_error("no tour stop is on screen");
        WalkthroughService::instance().safeStart(TourHost::tourStart(screen, present, present));
        startTask(QStringLiteral("error book tour seen"), WalkthroughService::instance().markSeen(QString::fromLatin1(kTourId), kTourVersion));
    } catch (const std::exception& e) {
        qCWarning(lcErrorBookTour).noquote() << QStringLiteral("[walkthrough] error book tour failed: ") + QString::fromUtf8(e.what());
    }
}

void ErrorBookTour::offer(QWidget* screen) {
    QPointer<QWidget> guard(screen);
    Clock::singleShot(kOfferDelayMs, screen, [guard] {
        // The timer fires later, when the student may have closed the page or moved away from it;
        // then nothing is asked.
        if (!guard || !guard->isVisible()) return;
        startTask(QStringLiteral("error book tour offer"), [guard]() -> QCoro::Task<void> {
            auto asked = maybePromptForTutorial(guard, QString::fromLatin1(kTourId), QStringLiteral("Take a quick tour of Error Book?"),
                                                QStringLiteral("60 seconds. Summary, error filters, brain insight, hotspots, trend, concept "
                                                               "clusters, reading picks, priority impact, quiz, and full list."));
            const bool yes = co_await std::move(asked);
            // The screen can be destroyed or hidden while the question is open, so it is checked
            // again after the wait and before the tour touches it.
            if (yes && guard && guard->isVisible()) runNow(guard);
        });
    });
}
