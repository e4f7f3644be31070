/*
 * Holds the step texts of four notes walkthroughs and works out which steps of the home and topic
 * list tours apply at the moment. Each tour is built on the first call of its accessor and then
 * shared by reference for the rest of the run. A step ties a key constant from the header to a
 * title and a body, and its place in the list sets its place in the tour. The two order functions
 * start from the tour's own keys and drop one conditional step, so a step added to the tour
 * reaches them without another edit.
 */
#include "app/modules/notes_library/view/notes_tours.h"

namespace notes_tours {

const ScreenTour& home() {
    // A function-local static is initialised once, even if two threads arrive together, and the
    // returned reference stays valid until the program exits. The keys go through `fromLatin1`
    // because `QStringLiteral` accepts just a literal, not a `const char*` constant. Adjacent
    // string pieces are joined without a separator, so each piece that breaks between words must
    // carry its own space. Figures in the texts, such as the 60% and the last 8 notes, are plain
    // wording that has to be edited by hand when the features change.
    static const ScreenTour tour(
        QStringLiteral("notes_home"), 2,
        {{QString::fromLatin1(kHomeSearch), QStringLiteral("Search anything"),
          QStringLiteral("Find any chapter, topic or PDF instantly. Results show breadcrumbs (subject › subcategory › topic) so you "
                         "always know where the note lives.")},
         {QString::fromLatin1(kHomeProgress), QStringLiteral("Your progress at a glance"),
          QStringLiteral("Tap the card to expand: donut shows what % of your library is read, streak counts consecutive study days, "
                         "time tracks total reading minutes, and last-read takes you back to where you left off.")},
         {QString::fromLatin1(kHomeFilters), QStringLiteral("Filter what you see"),
          QStringLiteral("Tap a chip to slice your library: only the bookmarked, in-progress, or completed chapters. When you open a "
                         "subcategory, the same filter pre-selects the matching tab on the next screen so you don't lose your "
                         "context.")},
         {QString::fromLatin1(kHomeSrsBanner), QStringLiteral("Spaced-repetition daily review"),
          QStringLiteral("Cards you add from any chapter's Recall sheet show up here when they're due. The banner shows how many "
                         "cards are due today and your study streak — tap to start the session.")},
         {QString::fromLatin1(kHomePlan), QStringLiteral("Today's AI Plan"),
          QStringLiteral("Claude picks the next chapters to read based on your weakest topics and what's due for review. Tap any "
                         "item to open the PDF.")},
         {QString::fromLatin1(kHomeRetention), QStringLiteral("Retention alert"),
          QStringLiteral("Notes you read days ago that are about to slip — the forgetting-curve heuristic flags them before "
                         "retention drops below 60%.")},
         {QString::fromLatin1(kHomeRecent), QStringLiteral("Recent activity"),
          QStringLiteral("Last 8 notes you opened — jump back to the page you left off on with one tap.")},
         {QString::fromLatin1(kHomeCoverage), QStringLiteral("Coverage heatmap"),
          QStringLiteral("Subjects coloured by how much of each you've read. Tap a subject to expand its chapter list inline.")}});
    return tour;
}

QStringList homeOrder(bool reviewActive) {
    // Works on a local list, so the shared tour keeps its eight steps. With `reviewActive` false
    // the banner key is removed and seven remain, in unchanged order: the plan step then follows
    // the filters step directly.
    QStringList keys = home().keys();
    if (!reviewActive) keys.removeAll(QString::fromLatin1(kHomeSrsBanner));
    return keys;
}

const ScreenTour& topicList() {
    // The filter and search steps come before the card step, so dropping the card for a list
    // without topics shortens the tour at its end.
    static const ScreenTour tour(
        QStringLiteral("notes_topic_list"), 1,
        {{QString::fromLatin1(kListFilters), QStringLiteral("Filter inside this subject"),
          QStringLiteral("All / In progress / Completed / Bookmarked / Offline. The filter you picked on the previous screen is "
                         "pre-selected here, so your context carries over.")},
         {QString::fromLatin1(kListSearch), QStringLiteral("Search across the whole library"),
          QStringLiteral("Search isn't scoped to this subcategory — type any chapter, topic, or PDF title and you'll see results "
                         "across every subject with full breadcrumbs.")},
         {QString::fromLatin1(kListCard), QStringLiteral("A topic card"),
          QStringLiteral("Each card shows the title, its status with the page you're on, and a bookmark dot when you saved it. Tap "
                         "it to open the PDF reader.")}});
    return tour;
}

QStringList topicListOrder(bool anyTopics) {
    QStringList keys = topicList().keys();
    // Removal matches on the exact key text, which is why the same constant is used here and in
    // the tour. With `anyTopics` false the three keys become two, filters then search.
    if (!anyTopics) keys.removeAll(QString::fromLatin1(kListCard));
    return keys;
}

const ScreenTour& dailyReview() {
    // The intervals in the rating step (~10m, ~1d, ~3d, ~7d), the nine card flavors and the
    // minimum of 10 are fixed text. Nothing here reads them from the scheduler or the settings, so
    // a change there needs a matching change in these strings.
    static const ScreenTour tour(
        QStringLiteral("daily_review"), 1,
        {{QString::fromLatin1(kReviewProgress), QStringLiteral("Daily progress"),
          QStringLiteral("Tracks how many cards you've rated today against your target. Your target caps the queue — when you hit "
                         "it, the screen shows \"All caught up\" instead of letting you over-grind.")},
         {QString::fromLatin1(kReviewCard), QStringLiteral("The card"),
          QStringLiteral("Cards come in nine flavors — cloze, MCQ, flash, image-recall, step-recall, causal chains, USMLE-style "
                         "vignettes, buzzwords, and Anki-style basic Q&A. The chip in the progress bar tells you which type you're "
                         "about to study.")},
         {QString::fromLatin1(kReviewRating), QStringLiteral("Rate your recall"),
          QStringLiteral("After reveal, tap how you felt: Again (~10m), Hard (~1d), Good (~3d), or Easy (~7d). The FSRS-lite "
                         "scheduler uses this to decide when to show the card next. Rate honestly — Easy on a card you guessed will "
                         "hurt your retention.")},
         {QString::fromLatin1(kReviewSettings), QStringLiteral("Tune your review"),
          QStringLiteral("Set your daily card target (min 10), reminder time, and reset the stack when you want to start fresh after "
                         "re-enriching a chapter.")}});
    return tour;
}

const ScreenTour& settings() {
    // This tour has no order function beside it: its keys stand for the full set of four steps,
    // target, reminder, tutorials and reset, in that order.
    static const ScreenTour tour(
        QStringLiteral("srs_settings"), 1,
        {{QString::fromLatin1(kSettingsTarget), QStringLiteral("Daily target"),
          QStringLiteral("Drag the slider to set how many cards you want to review each day. The Daily Review queue caps at this "
                         "number — solving 10 of 20 and coming back later shows 10 pending, not a fresh 20.")},
         {QString::fromLatin1(kSettingsReminder), QStringLiteral("Daily reminder"),
          QStringLiteral("Local notification at your chosen time. No server push — works offline. Toggle off if you don't want one.")},
         {QString::fromLatin1(kSettingsTutorials), QStringLiteral("Replay tutorials"),
          QStringLiteral("Reset every walkthrough's \"seen\" state so they replay on your next visit to Notes home, PDF reader, Daily "
                         "Review, etc. Useful after an update introduces new actions.")},
         {QString::fromLatin1(kSettingsReset), QStringLiteral("Reset stack"),
          QStringLiteral("Clear every SRS card (or only stale ones via the soft option). Reading progress, bookmarks, and annotations "
                         "are kept. Useful when re-enrichment adds new card types and you want a fresh start.")}});
    return tour;
}

}  // namespace notes_tours
