/*
 * Holds the texts of two guided tours and works out which of their steps apply to the screen as it
 * stands. Each tour is one constant object, built on first use and kept until the program ends, so
 * callers can hold on to the reference. The order functions start from the tour's own keys and
 * take out a step that has nothing to point at, which leaves the other steps in their order.
 * Moving an entry in a step list therefore also moves it in the result of the matching order
 * function.
 */
#include "app/modules/video_catalogue/view/video_tours.h"

namespace video_tours {

const ScreenTour& home() {
    // A function-local static is set up once, on the first call, even when two threads arrive
    // together, and later calls return the same object.
    static const ScreenTour tour(
        QStringLiteral("video_home"), 2,
        {{QString::fromLatin1(kSearch), QStringLiteral("Search lectures"),
          QStringLiteral("Find any video instantly across every subject. Results show breadcrumbs so you always know which category "
                         "and subject the lecture lives in.")},
         {QString::fromLatin1(kDownloads), QStringLiteral("Downloads"),
          QStringLiteral("Watch lectures offline. Tap here to see the queue, cancel an active download, or wipe the cache to free space.")},
         {QString::fromLatin1(kHero), QStringLiteral("Your video progress"),
          QStringLiteral("Tracks lectures watched, time invested, current streak, and weekly pace. Tap to expand for stats and an "
                         "estimated completion date.")},
         {QString::fromLatin1(kPlan), QStringLiteral("Today's Plan"),
          QStringLiteral("Claude builds a video plan from your weakest MCQ topics + recent watch history. \"Play all\" queues them "
                         "back-to-back.")},
         {QString::fromLatin1(kReview), QStringLiteral("Review Due"),
          QStringLiteral("Videos you watched but might forget — picks key moments to re-watch (not the whole lecture). 7-day "
                         "forgetting curve.")},
         {QString::fromLatin1(kForYou), QStringLiteral("For You"),
          QStringLiteral("Recommendations driven by your weakest MCQ topic + peer cohort signals — not just \"popular this week\".")},
         {QString::fromLatin1(kCorrelation), QStringLiteral("Watch ↔ MCQ correlation"),
          QStringLiteral("How your MCQ accuracy on a topic moves AFTER you watch its lecture. Real lift per video so you know which "
                         "lectures actually help.")},
         {QString::fromLatin1(kContinue), QStringLiteral("Pick up where you left off"),
          QStringLiteral("Your most-recent in-progress lectures with exact resume position. One tap and you're back at the second you "
                         "stopped.")},
         {QString::fromLatin1(kSubjects), QStringLiteral("Subjects"),
          QStringLiteral("Tap a subject to expand its subcategories. Each subject shows total lectures, your completion %, and any "
                         "priority tags (High Yield / Important / etc.) authored in the LMS.")}});
    return tour;
}

// Starts from the full tour instead of a second list of keys, so a step added to home() turns up
// here without further work.
QStringList homeOrder(bool hasRecents) {
    QStringList keys = home().keys();
    // The removal works on a local copy, so the shared tour stays whole for the next call. Without
    // recents the nine steps become eight, and the subjects step directly follows the correlation
    // step.
    if (!hasRecents) keys.removeAll(QString::fromLatin1(kContinue));
    return keys;
}

// Built in the same way as home(), with its own id and its own key prefix, so no key belongs to
// both tours.
const ScreenTour& topicList() {
    static const ScreenTour tour(
        QStringLiteral("video_topic_list"), 1,
        {{QString::fromLatin1(kListFilters), QStringLiteral("Filter inside this subject"),
          QStringLiteral("All / In progress / Completed / Bookmarked / Offline. Long-press any card to enter multi-select mode and "
                         "bulk-download.")},
         {QString::fromLatin1(kListSearch), QStringLiteral("Search lectures"),
          QStringLiteral("Search across the whole library — not just this subject. Type any chapter or topic title to jump anywhere.")},
         {QString::fromLatin1(kListBulk), QStringLiteral("Bulk download"),
          QStringLiteral("Queue every visible lecture for offline. The cron drips them one at a time so the CDN doesn't throttle and "
                         "your storage doesn't fill in one go.")},
         {QString::fromLatin1(kListCard), QStringLiteral("Tap to play, long-press to multi-select"),
          QStringLiteral("Each row shows status / time-left / a download button. Long-press any card to enter multi-select mode and "
                         "queue several videos for offline at once.")}});
    return tour;
}

QStringList topicListOrder(bool anyLectures) {
    QStringList keys = topicList().keys();
    // The card step is the last of four, so without lectures the tour ends at the bulk download
    // step.
    if (!anyLectures) keys.removeAll(QString::fromLatin1(kListCard));
    return keys;
}

}  // namespace video_tours
