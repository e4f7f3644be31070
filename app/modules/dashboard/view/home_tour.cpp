/*
 * Holds the home tour as data: the step keys, the two orders in which they are walked, and the
 * title and text of each step. A step exists for the tour when registerSteps has tied its key to a
 * widget on the page, and the key lists decide which steps are walked and when. offerText builds
 * the question put to the student from the desktop steps that will be shown. The same key
 * constants serve all three, so a new step needs its key in each place that should know it.
 */
#include "app/modules/dashboard/view/home_tour.h"

#include <QList>
#include <QPair>

#include "app/widgets/tour_host.h"

namespace home_tour {

namespace {

// The lists below copy these constants on their first call, so they must not be asked for from
// another file's static initialiser, which could run before these are set.
const QString kVozazaButton = QStringLiteral("home.dailyVozazaButton");
const QString kVozazaCard = QStringLiteral("home.vozazaCard");
const QString kErrorBook = QStringLiteral("home.errorBookCard");
const QString kMenu = QStringLiteral("home.menu");
const QString kEssentials = QStringLiteral("home.essentials");
const QString kDaily = QStringLiteral("home.dailyBand");
const QString kCoach = QStringLiteral("home.coach");
const QString kContinueHeader = QStringLiteral("home.continueHeader");
const QString kSeeAll = QStringLiteral("home.seeAll");
const QString kContinueStrip = QStringLiteral("home.continueStrip");

}  // namespace

const QStringList& fullTour() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The menu comes last here, though it opens the desktop tour.
    static const QStringList keys{kVozazaButton, kVozazaCard, kErrorBook, kCoach, kEssentials,
                                  kDaily, kContinueHeader, kSeeAll, kContinueStrip, kMenu};
    return keys;
}

const QStringList& desktopTour() {
    static const QStringList keys{kMenu, kEssentials, kContinueStrip};
    return keys;
}

void registerSteps(TourHost* host, const Targets& t) {
    // The order of these calls is not the order of the tour, which the key lists hold. Four
    // targets are tested for null and left out when absent; the others go to the host as they are.
    host->registerTarget(kVozazaButton, t.vozazaButton, QStringLiteral("Daily Vozaza"),
                         QStringLiteral("One-tap into your active-recall session. Spaced repetition picks today's items from MCQs, Notes, "
                                        "Videos, and Error Book."));
    host->registerTarget(kMenu, t.menu, QStringLiteral("Menu"),
                         QStringLiteral("Drawer with Bookmarks, Vozaza, Vozaza Summary, Review Queue, Study Plan, and more."));
    host->registerTarget(kEssentials, t.essentials, QStringLiteral("Essentials"),
                         t.wide ? QStringLiteral("The four pillars: MCQ Bank, Mock Exams, Notes, Videos. Everything you study with.")
                                : QStringLiteral("The four pillars: MCQ Bank for practice, Mock Exams for full-length, Notes for revision, "
                                                 "Videos for lectures."));
    // The text counts and names the band's tools, so it has to change together with the band.
    host->registerTarget(kDaily, t.daily, QStringLiteral("Your Daily band"),
                         QStringLiteral("Eight tools you reach for most days: Live Classes, Vadozavo Dorezu, Bookmarks, Vozaza, Error Book, "
                                        "Textbook, Progress, Zuviv Aruzu."));
    if (t.vozazaCard)
        host->registerTarget(kVozazaCard, t.vozazaCard, QStringLiteral("Daily Vozaza"),
                             QStringLiteral("The recall engine. Spaced repetition + 9 modes (flashcards, rapid fire, hide & reveal, fill "
                                            "blanks…). Start the daily session here. Streak + mastery live inside."));
    if (t.errorBookCard)
        host->registerTarget(kErrorBook, t.errorBookCard, QStringLiteral("Error Book"),
                             QStringLiteral("Every wrong attempt lives here with retry tracking + pattern alerts. Clear errors here → "
                                            "Vozaza auto-builds recall items from them."));
    host->registerTarget(kCoach, t.coach, QStringLiteral("Corvane, your AI coach"),
                         QStringLiteral("Ask anything about your prep. Corvane pulls from your attempts, the syllabus, and high-yield notes "
                                        "to give a personalised nudge each day."));
    // This step and the two after it have an empty title; their text stands alone.
    if (t.continueHeader)
        host->registerTarget(kContinueHeader, t.continueHeader, QString(),
                             QStringLiteral("Continue learning. The cards below remember exactly where you left off — video timestamp, "
                                            "last page, last MCQ."));
    if (t.seeAll)
        host->registerTarget(kSeeAll, t.seeAll, QString(),
                             QStringLiteral("Tap See all to open your full Continue Learning library — every in-progress video, note, MCQ "
                                            "set, and mock exam, grouped by type and sortable by last-viewed."));
    host->registerTarget(kContinueStrip, t.continueStrip, QString(),
                         QStringLiteral("Tap a card to jump back to that exact spot. Long-press for actions like Mark complete or Remove."));
}

QString offerText(const QStringList& shown) {
    // The order of this list, not that of `shown`, is the order in the sentence. A key that is
    // missing here is passed over without a word, so a step added to desktopTour needs a name here
    // too.
    static const QList<QPair<QString, QString>> names{
        {kMenu, QStringLiteral("the menu")},
        {kEssentials, QStringLiteral("your Essentials grid")},
        {kContinueStrip, QStringLiteral("Continue learning")},
    };
    QStringList parts;
    for (const auto& [key, name] : names)
        if (shown.contains(key)) parts << name;
    // Also guards takeLast, which must not be called on an empty list.
    if (parts.isEmpty()) return QStringLiteral("About 45 seconds.");
    QString list = parts.takeLast();
    // The last name is already taken out, so more than one part left means three names or more.
    // One name gives "the menu", two give "the menu and your Essentials grid", three give "the
    // menu, your Essentials grid, and Continue learning".
    if (!parts.isEmpty()) list = parts.join(QStringLiteral(", ")) + (parts.size() > 1 ? QStringLiteral(", and ") : QStringLiteral(" and ")) + list;
    return QStringLiteral("About 45 seconds. We'll walk you through %1.").arg(list);
}

}  // namespace home_tour
