/*
 * Drives the notes library's screens as a user would and checks what they show, which routes they
 * open and what reaches the server. One sandbox API server serves the whole class and is reset
 * before each test function, while the tests build their own NotesWorld over it and show a page
 * there. Clicks go to widgets looked up by object name, and results are polled because pages fill
 * in asynchronously. The outcome is then read from the store, from the routes recorded in
 * `opened`, from the feedback bar, or from the sandbox's own log of writes. Helpers at the end of
 * the class make the sandbox refuse chosen paths, so offline and failed saves run through the same
 * screens.
 */
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include "app/widgets/kit_icon.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/attempt_engine/store/srs_service.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/view/notes_browse_screen.h"
#include "app/modules/notes_library/view/notes_daily_review_screen.h"
#include "app/modules/notes_library/view/older_notes_page.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/modules/notes_library/view/srs_settings_screen.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/modules/notes_library/view/notes_home_screen.h"
#include "app/modules/notes_library/view/notes_topic_list_screen.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "tests/app/modules/notes_library/notes_library_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using notes_library_testing::NotesWorld;
using testing_support::awaitTask;

namespace {

// Finds a widget by object name, waiting up to 10 seconds for it to appear, then clicks its
// centre. The polling lets callers click right after an action that loads data, without a wait of
// their own. A timeout records the failure and returns from this helper only.
void clickNamed(NotesWorld& w, const QString& name) {
    QWidget* target = nullptr;
    // The assignment sits inside the polled condition, so the lookup is repeated on each try and
    // `target` ends up as the widget that was finally found.
    QTRY_VERIFY_WITH_TIMEOUT((target = w.find<QWidget>(name)) != nullptr, 10000);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    // Runs the event loop briefly so that work the click has queued can happen before the caller
    // checks its effect.
    QTest::qWait(50);
}

// The settings screen over the world's spaced-review client; reminders go nowhere.
SrsSettingsScreen* settingsScreenOf(NotesWorld& w) {
    SrsSettingsForm::Source source;
    SrsService* srs = &w.srs();
    source.settings = [srs]() -> QCoro::Task<SrsSettings> {
        // The task is kept in a named local before it is awaited, so it lives in the coroutine's
        // frame for as long as the call runs.
        auto call = srs->getSettings();
        co_return co_await std::move(call);
    };
    source.update = [srs](qint64 target, bool on, QString time) -> QCoro::Task<SrsSettingsSave> {
        auto call = srs->updateSettings(target, on, std::move(time));
        co_return co_await std::move(call);
    };
    source.scheduleReminder = [](QString) {};
    source.cancelReminder = [] {};
    auto* form = new SrsSettingsForm(source);
    auto* screen = new SrsSettingsScreen(form);
    // Parenting the form to the screen ties their lifetimes: Qt deletes the form along with the
    // screen, and callers have one pointer to care for.
    form->setParent(screen);
    return screen;
}

// Every text shown under `root` now.
QStringList shownTextsOf(const QWidget* root) {
    QStringList texts;
    // Hidden texts are skipped, so a label that exists but is not visible counts as absent. Tests
    // rely on this to prove that a dialog or a switched state is really on screen.
    for (const KitText* t : root->findChildren<KitText*>())
        if (t->isVisible()) texts << t->text();
    return texts;
}

// Walks a running tour to its end, answering the keys of its steps in order.
QStringList walkNotesTour(TourHost* tour) {
    QStringList keys;
    // The bound of 20 steps ends the walk even if the tour never stops running; the caller's
    // comparison with the expected keys then fails instead of the test hanging. The key is read
    // before next(), because next() moves on to another step or ends the tour.
    for (int guard = 0; tour->running() && guard < 20; ++guard) {
        keys << tour->currentKey();
        tour->next();
    }
    return keys;
}

}  // namespace

// The notes library against the sandbox: the road from the home through a subject's chapter to
// a note, the daily review with ratings made offline, and the screens' screenshots.
class NotesLibrarySandboxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Starting the server is done once for the class; the tests share it and depend on init()
        // for a fresh state.
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    // QtTest calls this before each test function and before each data row, but not between the
    // passes of a light and dark loop inside one test. Such a loop therefore carries its server
    // state from the first pass into the second unless it resets the sandbox itself.
    void init() { sandbox_->reset(); }

    // Home → a category → a chapter's topic list → a note: the reader is asked for with the
    // note's own ids, names and status.
    void homeToTopicListToReader() {
        for (bool dark : {false, true}) {
            NotesWorld w(*sandbox_, dark);
            QVERIFY(w.signedIn());
            auto* home = new NotesHomeScreen();
            w.showPage(home);
            QTRY_VERIFY_WITH_TIMEOUT(!w.store().notescategory().isEmpty(), 10000);
            QCOMPARE(w.store().notescategory().size(), 4);
            // The sections are toggled before the category is clicked, because clickNamed needs
            // the card to be findable on the page.
            home->toggleTop(QStringLiteral("hero"));
            home->toggleTop(QStringLiteral("coverage"));
            clickNamed(w, QStringLiteral("category:cat-card"));
            QVERIFY(home->isCategoryOpen(QStringLiteral("cat-card")));
            QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("subcategory:sub-card-1")) != nullptr, 10000);
            QVERIFY(w.shot(dark ? QStringLiteral("home_dark") : QStringLiteral("home_light")));
            clickNamed(w, QStringLiteral("subcategory:sub-card-1"));
            // The world records each opened route as a pair of name and arguments. Waiting for the
            // list to be non-empty comes first, as last() may not be called on an empty list.
            QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 5000);
            QCOMPARE(w.opened.last().first, notes_library::topicListRoute());
            const QVariantMap args = w.opened.last().second;
            QCOMPARE(args.value("subcategoryId").toString(), QStringLiteral("sub-card-1"));
            QCOMPARE(args.value("subcategoryName").toString(), QStringLiteral("Ischaemic heart disease"));
            QCOMPARE(args.value("categoryName").toString(), QStringLiteral("Cardiology"));
            QCOMPARE(args.value("initialTab").toString(), QStringLiteral("all"));

            NotesTopicListScreen* list = nullptr;
            // The null check comes before isLoading(), so the poll can run while the list page has
            // not yet been put on top. Waiting for loading to end keeps the next click from racing
            // the topics' arrival.
            QTRY_VERIFY_WITH_TIMEOUT((list = w.top<NotesTopicListScreen>()) != nullptr && !list->isLoading(), 10000);
            clickNamed(w, QStringLiteral("topicCategory:top-card-acs"));
            QVERIFY(w.shot(dark ? QStringLiteral("topic_list_dark") : QStringLiteral("topic_list_light")));
            clickNamed(w, QStringLiteral("topic:lnote-card-acs-core"));
            // `opened` already holds the topic list route, so waiting for it to be non-empty would
            // pass at once; the wait has to be for the reader's route itself.
            QTRY_VERIFY_WITH_TIMEOUT(w.opened.last().first == notes_library::readerRoute(), 5000);
            const QVariantMap reader = w.opened.last().second;
            QCOMPARE(reader.value("contentId").toString(), QStringLiteral("lnote-card-acs-core"));
            QCOMPARE(reader.value("titleId").toString(), QStringLiteral("lnote-card-acs-core"));
            QCOMPARE(reader.value("topicId").toString(), QStringLiteral("top-card-acs"));
            QCOMPARE(reader.value("topic_name").toString(), QStringLiteral("Acute coronary syndromes"));
            QCOMPARE(reader.value("category_name").toString(), QStringLiteral("Cardiology"));
            QCOMPARE(reader.value("subcategory_name").toString(), QStringLiteral("Ischaemic heart disease"));
            QCOMPARE(reader.value("isDownloaded").toBool(), false);
            QCOMPARE(reader.value("isCompleted").toBool(), false);
            // Only the end of the address is compared, which keeps the check independent of where
            // the sandbox is being served.
            QVERIFY(reader.value("contentUrl").toString().endsWith(QLatin1String("/media/pdf/cardiology-notes.pdf")));
        }
    }

    // A page saved in the reader shows as reading status on every level.
    void readingStatusFollowsSavedPages() {
        NotesWorld w(*sandbox_);
        // The two saves put one note part way, at page 2, and finish the other, at page 5. That is
        // why the category below is expected to count one note in progress and one completed out
        // of its 12.
        awaitTask(w.store().saveNoteProgress(QStringLiteral("lnote-card-acs-core"), 2));
        awaitTask(w.store().saveNoteProgress(QStringLiteral("lnote-card-acs-review"), 5));
        // The categories are loaded only after both saves have been awaited, so the counts read
        // next already include them.
        awaitTask(w.store().onRegisterApiCall(nullptr));
        const NotesCategoryModel cardio = w.store().notescategory().first();
        QCOMPARE(cardio.sid.value_or(QString()), QStringLiteral("cat-card"));
        QCOMPARE(cardio.Notes.value_or(0), 12);
        QCOMPARE(cardio.completedPdfCount.value_or(0), 1);
        QCOMPARE(cardio.progressCount.value_or(0), 1);
        // The chapter's notes are loaded separately from the categories. The checks below go by
        // position: index 0 is the note left at page 2, index 1 the completed one.
        awaitTask(w.store().onTopicApiCall(QStringLiteral("top-card-acs")));
        QCOMPARE(w.store().notestopic().size(), 2);
        QCOMPARE(w.store().notestopic().at(0).pageNumber.value_or(0), 2);
        QVERIFY(!w.store().notestopic().at(0).isCompleted.value_or(true));
        QVERIFY(w.store().notestopic().at(1).isCompleted.value_or(false));
        // The PDF of a note is served by its file name beside the API root; the plug-in's stand-in
        // counts its page objects.
        QByteArray served;
        // Replaces the PDF channel with a handler that keeps the bytes it was given, so the test
        // can check both the download and the resulting count. It writes into a local by
        // reference, which is why the fetches that use it are awaited within this function.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kPdfView),
                                        [&served](const engine::MethodCall& call) -> QVariant {
                                            served = call.arguments.toMap().value(QStringLiteral("bytes")).toByteArray();
                                            // `[^s]` requires a character other than "s" after
                                            // "/Page", so "/Type /Page" followed by a line break
                                            // counts while "/Type /Pages", the node that groups
                                            // pages, does not. Decoding as Latin-1 maps each byte
                                            // to one character, so binary content does not upset
                                            // the match.
                                            static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
                                            return int(QString::fromLatin1(served).count(page));
                                        });
        awaitTask(w.store().fetchPdfPageCount(QStringLiteral("uploads/cardiology-notes.pdf")));
        QVERIFY(served.startsWith("%PDF"));
        QCOMPARE(w.store().pageCountOf(QStringLiteral("uploads/cardiology-notes.pdf")), std::optional<int>(5));
        // A name with no file behind it counts 0.
        awaitTask(w.store().fetchPdfPageCount(QStringLiteral("missing.pdf")));
        // The result is an optional holding 0, not an empty optional: a failed lookup is
        // remembered as a known count.
        QCOMPARE(w.store().pageCountOf(QStringLiteral("missing.pdf")), std::optional<int>(0));
    }

    // Ratings given while the server cannot take them advance the review; once it can, each
    // reaches it exactly once.
    void ratingsOfflineReachTheServerOnce() {
        NotesWorld w(*sandbox_);
        const SrsStartResult started = awaitTask(w.srs().startCards(QStringLiteral("note-card-1"), std::nullopt, 0));
        // The loop below rates two cards, so the note has to yield at least two.
        QVERIFY(started.created >= 2);
        auto* review = new NotesDailyReviewScreen();
        w.showPage(review);
        QTRY_VERIFY_WITH_TIMEOUT(review->queue() && !review->queue()->loading(), 10000);
        QVERIFY(review->queue()->current());
        QVERIFY(w.shot(QStringLiteral("daily_review_light")));
        // The fault is set only after the cards have been created and loaded. Its count of 100 is
        // far above the two ratings given, so the refusals last until clearFaults() and do not run
        // out midway.
        fault(QStringLiteral("/notes/srs/rate"), "503", 100);
        // The baseline makes the later checks relative: they count only the writes to this path
        // made from here on.
        const int before = writesTo(QStringLiteral("/notes/srs/rate"));
        for (int i = 0; i < 2; ++i) {
            const DailyReviewQueue* queue = review->queue();
            // Nothing rates before the answer shows.
            clickNamed(w, QStringLiteral("rate:3"));
            // The click on a rating before the reveal must leave the count alone: still 0 in the
            // first pass, still 1 in the second.
            QCOMPARE(queue->reviewed(), i);
            // Cards come in two kinds. One that offers a reveal has a toggle for its answer; any
            // other is answered by picking its first option. Either way the card must become
            // ratable.
            clickNamed(w, DailyReviewQueue::offersReveal(*queue->current()) ? QStringLiteral("revealToggle") : QStringLiteral("option:0"));
            QVERIFY(queue->canRate());
            if (i == 0) QVERIFY(w.shot(QStringLiteral("daily_review_revealed_light")));
            clickNamed(w, QStringLiteral("rate:3"));
            // The count moves on although the server answers 503, which shows that the review does
            // not wait for a rating to be accepted.
            QTRY_COMPARE_WITH_TIMEOUT(review->queue()->reviewed(), i + 1, 10000);
        }
        // Both ratings are now held by the client, one for each pass of the loop.
        QCOMPARE(w.srs().queuedRatings().size(), 2);
        clearFaults();
        // The next reading of the due cards sends what waited.
        awaitTask(review->queue()->loadInitial());
        // Polled rather than compared at once, since the waiting ratings may still be on their way
        // when the load returns.
        QTRY_COMPARE_WITH_TIMEOUT(w.srs().queuedRatings().size(), 0, 10000);
        QCOMPARE(writesTo(QStringLiteral("/notes/srs/rate")) - before, 2);
        // A further flush with an empty queue must send nothing, so the difference stays at 2 and
        // does not become 4. This is the check that a delivered rating is not sent again.
        awaitTask(w.srs().flushRateQueue());
        QCOMPARE(writesTo(QStringLiteral("/notes/srs/rate")) - before, 2);
    }

    // The review drawn dark, with a card and with nothing due.
    void dailyReviewDark() {
        NotesWorld w(*sandbox_, true);
        auto* review = new NotesDailyReviewScreen();
        w.showPage(review);
        QTRY_VERIFY_WITH_TIMEOUT(review->queue() && !review->queue()->loading(), 10000);
        // The sandbox was reset and no cards have been started, so the queue is empty once loading
        // ends.
        QVERIFY(review->queue()->isEmpty());
        QVERIFY(w.shot(QStringLiteral("daily_review_empty_dark")));
        // Nothing due: the trophy in the success colour, and "Refresh" with its icon.
        auto* trophy = review->findChild<KitIconView*>();
        QVERIFY(trophy);
        QCOMPARE(trophy->name(), QStringLiteral("emoji_events"));
        QCOMPARE(trophy->color(), AppTokens::success(review));
        auto* refresh = review->findChild<CustomButton*>();
        QVERIFY(refresh && refresh->accessibleName() == QStringLiteral("Refresh"));
        QCOMPARE(refresh->props().icon, QStringLiteral("refresh"));
        // Cards are started while the page is already open, so the queue has to be loaded again
        // before it has a current card to draw.
        awaitTask(w.srs().startCards(QStringLiteral("note-neph-1"), std::nullopt, 0));
        awaitTask(review->queue()->loadInitial());
        // The day's count is small, muted and bold.
        auto* count = review->findChild<KitText*>(QStringLiteral("dailyReviewCount"));
        QVERIFY(count);
        QCOMPARE(count->textStyle().font.weight(), QFont::Bold);
        clickNamed(w, DailyReviewQueue::offersReveal(*review->queue()->current()) ? QStringLiteral("revealToggle")
                                                                                   : QStringLiteral("option:0"));
        QVERIFY(w.shot(QStringLiteral("daily_review_revealed_dark")));
    }

    // The banner of due cards opens the daily review; the browse search finds a chapter, whose
    // hit opens the older topics page; the older pages drawn light and dark.
    void bannerSearchAndOlderPages() {
        for (bool dark : {false, true}) {
            NotesWorld w(*sandbox_, dark);
            // Cards are started before the home is built, so its first reading of the counts can
            // find them due. The dark pass starts the same note again on the state left by the
            // light one, which is why the wait asks for more than 0 and not for an exact number.
            awaitTask(w.srs().startCards(QStringLiteral("note-card-1"), std::nullopt, 0));
            auto* home = new NotesHomeScreen();
            w.showPage(home);
            QTRY_VERIFY_WITH_TIMEOUT(home->dueCounts().dueToday > 0, 10000);
            home->toggleTop(QStringLiteral("hero"));
            clickNamed(w, QStringLiteral("progressRing"));
            QWidget* stats = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((stats = w.find<QWidget>(QStringLiteral("readingStats"))) != nullptr, 5000);
            QVERIFY(w.shot(dark ? QStringLiteral("reading_stats_dark") : QStringLiteral("reading_stats_light")));
            // The statistics overlay is closed, and given a moment to go, before the banner on the
            // page beneath it is clicked.
            Overlays::close(stats);
            QTest::qWait(100);
            clickNamed(w, QStringLiteral("srsBanner"));
            QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty() && w.opened.last().first == notes_library::dailyReviewRoute(), 5000);
            w.navigator()->maybePop();
            w.navigator()->maybePop();

            auto* browse = new NotesBrowseScreen();
            w.showPage(browse);
            QTRY_VERIFY_WITH_TIMEOUT(!w.store().notescategory().isEmpty(), 10000);
            QTest::qWait(300);  // the subjects land and the tree is drawn for them
            clickNamed(w, QStringLiteral("treeRow:cat-card"));
            QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("tree:sub-card-2")) != nullptr, 10000);
            QVERIFY(w.shot(dark ? QStringLiteral("browse_dark") : QStringLiteral("browse_light")));
            browse->runSearch(QStringLiteral("Valves"));
            // Both conditions are needed: an idle search alone could also describe the moment
            // before the search has begun, and hits() must hold something for the click below.
            QTRY_VERIFY_WITH_TIMEOUT(!browse->searchLoading() && !browse->hits().isEmpty(), 10000);
            QVERIFY(w.shot(dark ? QStringLiteral("search_dark") : QStringLiteral("search_light")));
            clickNamed(w, QStringLiteral("hit:sub-card-3"));
            // `opened` has held entries since the banner was clicked, so last() is valid here and
            // the wait is for the route to change.
            QTRY_VERIFY_WITH_TIMEOUT(w.opened.last().first == QStringLiteral("notestopiccategory"), 5000);
            QCOMPARE(w.opened.last().second.value("subcatId").toString(), QStringLiteral("sub-card-3"));

            // The older subject page shows each chapter's cover from the illustration lookup.
            auto* subject = new OlderNotesPage(older_notes::Page::subject, {QStringLiteral("Cardiology"), QStringLiteral("cat-card"), {}});
            w.showPage(subject);
            // The size is tested first, so first() is not called on an empty list while the
            // chapters load. The thumbnail is waited for as well, because the tile can be there
            // before its cover is known.
            QTRY_VERIFY_WITH_TIMEOUT(subject->shownTiles().size() == 3 && subject->shownTiles().first().thumbnail.has_value(), 10000);
            QVERIFY(subject->shownTiles().first().thumbnail->contains(QLatin1String("illustration-cardiology")));
            QTest::qWait(300);
            QVERIFY(w.shot(dark ? QStringLiteral("older_subject_dark") : QStringLiteral("older_subject_light")));

            auto* chapter = new OlderNotesPage(older_notes::Page::chapter, {QStringLiteral("Heart failure"), QStringLiteral("top-card-hf"), {}});
            w.showPage(chapter);
            QTRY_COMPARE_WITH_TIMEOUT(chapter->shownTiles().size(), 2, 10000);
            // The tile count speaks for the loaded data and this lookup for the drawn widget; the
            // click further down needs the widget.
            QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("older:lnote-card-hf-core")) != nullptr, 10000);
            QTest::qWait(200);
            QVERIFY(w.shot(dark ? QStringLiteral("older_chapter_dark") : QStringLiteral("older_chapter_light")));
            clickNamed(w, QStringLiteral("older:lnote-card-hf-core"));
            QTRY_VERIFY_WITH_TIMEOUT(w.opened.last().first == notes_library::readerRoute(), 5000);
            QCOMPARE(w.opened.last().second.value("contentId").toString(), QStringLiteral("lnote-card-hf-core"));
        }
    }

    // A save shows the target the server stored; a save the server refuses says so and keeps
    // the edit on screen.
    void settingsSaveAndFailedSave() {
        for (bool dark : {false, true}) {
            // init() does not run between the passes. Without this reset the dark pass would start
            // from the target of 25 saved by the light one, and one key press would give 30 where
            // 25 is expected.
            sandbox_->reset();
            NotesWorld w(*sandbox_, dark);
            SrsSettingsForm::Source source;
            SrsService* srs = &w.srs();
            source.settings = [srs]() -> QCoro::Task<SrsSettings> {
                auto call = srs->getSettings();
                co_return co_await std::move(call);
            };
            source.update = [srs](qint64 target, bool on, QString time) -> QCoro::Task<SrsSettingsSave> {
                auto call = srs->updateSettings(target, on, std::move(time));
                co_return co_await std::move(call);
            };
            QStringList reminders;
            // Both callbacks write to one list, so its content tells in order what the form asked
            // of the device: a time for a reminder scheduled, "off" for one cancelled.
            source.scheduleReminder = [&reminders](QString time) { reminders << time; };
            source.cancelReminder = [&reminders] { reminders << QStringLiteral("off"); };
            auto* form = new SrsSettingsForm(source);
            auto* screen = new SrsSettingsScreen(form);
            form->setParent(screen);
            w.showPage(screen);
            QTRY_VERIFY_WITH_TIMEOUT(!form->loading(), 10000);
            QSlider* slider = w.find<QSlider>(QStringLiteral("targetSlider"));
            QVERIFY(slider);
            slider->setFocus();
            QTest::keyClick(slider, Qt::Key_Right);
            // One press of the right key adds a step of 5, so the form started from 20.
            QCOMPARE(form->dailyTarget(), 25);
            // The slider moved in place: the page was not built again under it.
            QCOMPARE(w.find<QSlider>(QStringLiteral("targetSlider")), slider);
            QCOMPARE(slider->toolTip(), QStringLiteral("25"));
            QVERIFY(w.shot(dark ? QStringLiteral("settings_dark") : QStringLiteral("settings_light")));
            clickNamed(w, QStringLiteral("saveChanges"));
            QTRY_COMPARE_WITH_TIMEOUT(feedbackText(screen), QStringLiteral("Saved · target 25"), 10000);
            // A single entry shows that moving the slider scheduled nothing and that the save did
            // so once, with the stored time.
            QCOMPARE(reminders, QStringList{"08:00"});

            fault(QStringLiteral("/notes/srs/settings"), "503", 5);
            QSlider* again = nullptr;
            // The slider is looked up anew after the save, so the test does not depend on the
            // earlier widget having survived it.
            QTRY_VERIFY_WITH_TIMEOUT((again = w.find<QSlider>(QStringLiteral("targetSlider"))) != nullptr, 5000);
            again->setFocus();
            QTest::keyClick(again, Qt::Key_Right);
            clickNamed(w, QStringLiteral("saveChanges"));
            QTRY_VERIFY_WITH_TIMEOUT(feedbackText(screen).startsWith(QLatin1String("Couldn't save")), 10000);
            // The edit went from 25 to 30 and stays at 30 after the refusal; falling back to the
            // stored 25 would lose the user's change.
            QCOMPARE(form->dailyTarget(), 30);
            // Removes whatever remains of the five refusals, so they do not reach later calls to
            // the settings path.
            clearFaults();
        }
    }

    // The slider yields only steps of 5 from 10 to 100; the reminder switched off hides its time
    // and a save then cancels the reminder on the device.
    void settingsSliderEndsAndReminderOff() {
        NotesWorld w(*sandbox_);
        QStringList reminders;
        SrsSettingsForm::Source source;
        // No server is involved in this form: it loads default-constructed settings. The texts
        // checked below depend on those defaults having the reminder on at 08:00.
        source.settings = []() -> QCoro::Task<SrsSettings> { co_return SrsSettings{}; };
        // Echoes back what it was given and reports success, so the feedback text shows the very
        // target the form sent.
        source.update = [](qint64 target, bool on, QString time) -> QCoro::Task<SrsSettingsSave> {
            SrsSettingsSave saved;
            saved.saved = true;
            saved.settings.dailyTarget = target;
            saved.settings.reminderEnabled = on;
            saved.settings.reminderTime = time;
            co_return saved;
        };
        source.scheduleReminder = [&reminders](QString time) { reminders << time; };
        source.cancelReminder = [&reminders] { reminders << QStringLiteral("off"); };
        auto* form = new SrsSettingsForm(source);
        auto* screen = new SrsSettingsScreen(form);
        form->setParent(screen);
        w.showPage(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!form->loading(), 10000);
        QSlider* slider = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((slider = w.find<QSlider>(QStringLiteral("targetSlider"))) != nullptr, 5000);
        slider->setFocus();
        // The order matters, as each press starts from the value the one before it left. End goes
        // to 100 and a further right stays there, left gives 95, Home goes to 10 and a further
        // left stays there, and right gives 15, the target saved at the end.
        const QList<QPair<Qt::Key, qint64>> presses{{Qt::Key_End, 100}, {Qt::Key_Right, 100}, {Qt::Key_Left, 95},
                                                   {Qt::Key_Home, 10}, {Qt::Key_Left, 10}, {Qt::Key_Right, 15}};
        for (const auto& [key, target] : presses) {
            QTest::keyClick(slider, key);
            QCOMPARE(form->dailyTarget(), target);
        }
        QVERIFY(shownTextsOf(screen).contains(QStringLiteral("15")));
        QVERIFY(shownTextsOf(screen).contains(QStringLiteral("Notify me at 08:00")));
        QVERIFY(w.find<QWidget>(QStringLiteral("reminderTime")) != nullptr);
        KitSwitch* toggle = nullptr;
        // Hidden switches are passed over; if several were visible, the last one found would be
        // used.
        for (KitSwitch* s : screen->findChildren<KitSwitch*>())
            if (s->isVisible()) toggle = s;
        QVERIFY(toggle);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(shownTextsOf(screen).contains(QStringLiteral("Notifications off")), 5000);
        QVERIFY(w.find<QWidget>(QStringLiteral("reminderTime")) == nullptr);
        clickNamed(w, QStringLiteral("saveChanges"));
        QTRY_COMPARE_WITH_TIMEOUT(feedbackText(screen), QStringLiteral("Saved · target 15"), 10000);
        // The single "off" shows that the save cancelled the reminder once, and that neither the
        // key presses nor the switch itself touched the device.
        QCOMPARE(reminders, QStringList{"off"});
    }

    // The settings as drawn in both themes: the stale clear is a small text button under the
    // outlined "Reset all cards", not a second outlined action competing with it.
    void settingsScreenInBothThemes() {
        for (bool dark : {false, true}) {
            NotesWorld w(*sandbox_, dark);
            auto* screen = settingsScreenOf(w);
            w.showPage(screen);
            CustomButton* stale = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((stale = w.find<CustomButton>(QStringLiteral("resetStale"))) != nullptr, 10000);
            auto* all = w.find<CustomButton>(QStringLiteral("resetAll"));
            QVERIFY(all && all->props().outlined);
            QVERIFY(!stale->props().outlined);
            QVERIFY(stale->height() < all->height());
            // Climbs from the button to the window and has each scroll area on the way bring the
            // button into view, so that the screenshot includes it.
            for (QWidget* up = stale->parentWidget(); up; up = up->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(stale);
            QVERIFY(w.shot(dark ? QStringLiteral("srs_settings_dark") : QStringLiteral("srs_settings_light")));
        }
    }

    // Both clears ask first; a fresh stack has nothing stale, everything goes with "Reset all",
    // and an empty stack has nothing to remove.
    void settingsClearTheStack() {
        NotesWorld w(*sandbox_);
        auto started = w.srs().startCards(QStringLiteral("note-card-1"), std::nullopt, 0);
        awaitTask(std::move(started));
        auto countCall = w.srs().dueCount();
        // The number of cards is read from the server instead of being written into the test,
        // because the "Removed" message is built from it later.
        const qint64 cards = awaitTask(std::move(countCall)).totalCards;
        QVERIFY(cards > 0);
        auto* screen = settingsScreenOf(w);
        w.showPage(screen);
        // Runs one clear from start to finish: press the page's button, wait for the question,
        // press the action in the dialog, wait for the feedback. Title and action are searched
        // from the window because the dialog is not looked for inside the screen.
        const auto clear = [&](const QString& button, const QString& dialogTitle, const QString& action, const QString& said) {
            clickNamed(w, button);
            QTRY_VERIFY_WITH_TIMEOUT(shownTextsOf(w.window()).contains(dialogTitle), 5000);
            CustomButton* act = nullptr;
            // The name must match exactly, since the action "Reset all" is also the beginning of
            // the page's "Reset all cards".
            for (CustomButton* b : w.window()->findChildren<CustomButton*>())
                if (b->isVisible() && b->accessibleName() == action) act = b;
            QVERIFY(act);
            QTest::mouseClick(act, Qt::LeftButton, {}, act->rect().center());
            // The three runs expect three different texts, so a bar still showing from the
            // previous run cannot satisfy this wait.
            QTRY_COMPARE_WITH_TIMEOUT(feedbackText(screen), said, 10000);
        };
        // The order of the three runs carries the test: the stale clear must meet a stack that is
        // full but fresh, the first reset empties it, and the second reset then meets the empty
        // stack.
        clear(QStringLiteral("resetStale"), QStringLiteral("Clear stale cards?"), QStringLiteral("Clear stale"),
              QStringLiteral("No stale cards to clear"));
        // The noun follows the count: 1 gives "Removed 1 card", 3 gives "Removed 3 cards".
        clear(QStringLiteral("resetAll"), QStringLiteral("Reset review stack?"), QStringLiteral("Reset all"),
              QStringLiteral("Removed %1 %2").arg(cards).arg(cards == 1 ? "card" : "cards"));
        clear(QStringLiteral("resetAll"), QStringLiteral("Reset review stack?"), QStringLiteral("Reset all"),
              QStringLiteral("Nothing to remove"));
    }

    // The notes home asks first, then its tour walks the controls on screen in its order and is
    // recorded as seen with its version; the screens that would start theirs unasked only record it.
    void toursOfTheScreens_data() {
        // QtTest takes the rows for toursOfTheScreens() from the function of the same name with
        // the `_data` suffix. An empty `steps` list is more than a missing expectation: it selects
        // the branch for screens that must not open a tour.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("dark");
        // The home: no recent notes and the progress card closed, so no banner, retention or
        // recent step.
        QTest::newRow("home") << "notes_home"
                              << QStringList{"notes_home.search", "notes_home.progress", "notes_home.filters", "notes_home.plan",
                                             "notes_home.coverage"}
                              << "2" << false;
        // The screens that do not ask first (no steps walked): recorded as seen, nothing shown.
        QTest::newRow("topic list") << "notes_topic_list" << QStringList{} << "1" << true;
        QTest::newRow("daily review") << "daily_review" << QStringList{} << "1" << false;
        QTest::newRow("settings") << "srs_settings" << QStringList{} << "1" << true;
    }
    void toursOfTheScreens() {
        QFETCH(QString, screen);
        QFETCH(QStringList, steps);
        QFETCH(QString, version);
        QFETCH(bool, dark);
        NotesWorld w(*sandbox_, dark);
        // The world starts with some tours marked as seen, so this screen's record is removed
        // before the page is built; otherwise the page would find nothing left to offer or record.
        WalkthroughService::instance().clearOne(screen);
        QWidget* page = nullptr;
        if (screen == QLatin1String("notes_home")) page = new NotesHomeScreen();
        if (screen == QLatin1String("notes_topic_list"))
            page = new NotesTopicListScreen(NotesTopicListScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-card-1"}}));
        if (screen == QLatin1String("daily_review")) {
            // Gives the review a card to show, so the page is not in its empty state.
            awaitTask(w.srs().startCards(QStringLiteral("note-card-1"), std::nullopt, 0));
            page = new NotesDailyReviewScreen();
        }
        if (screen == QLatin1String("srs_settings")) page = settingsScreenOf(w);
        w.showPage(page);
        if (screen == QLatin1String("notes_home")) {
            TutorialPromptDialog* prompt = nullptr;
            // The home's tour waits for an answer, so the prompt has to be found and accepted
            // before the tour can run.
            QTRY_VERIFY_WITH_TIMEOUT((prompt = w.window()->findChild<TutorialPromptDialog*>()) != nullptr, 10000);
            prompt->choose(TutorialPromptChoice::yes);
        }
        TourHost* tour = TourHost::of(w.window());
        if (steps.isEmpty()) {
            // A screen that does not ask first opens no tour over its page: it only records it.
            QTRY_COMPARE_WITH_TIMEOUT(Preferences::instance().getString(WalkthroughService::seenKey(screen)), std::optional<QString>(version), 10000);
            // Absence cannot be polled for, so the test waits a while after the record is written
            // to give an unwanted tour time to start. If one does, the failure message names its
            // step.
            QTest::qWait(800);
            QVERIFY2(!tour->running(), qPrintable(tour->currentKey()));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(tour->running(), 10000);
        QVERIFY(w.shot(QStringLiteral("tour_") + screen + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
        QCOMPARE(walkNotesTour(tour), steps);
        // Read without polling: the version must already be stored when the walk returns.
        QCOMPARE(Preferences::instance().getString(WalkthroughService::seenKey(screen)), std::optional<QString>(version));
    }

    // "Replay all tutorials" forgets every tour seen and says how many; a second replay finds
    // them at their default.
    void replayTutorials() {
        NotesWorld w(*sandbox_);
        // The singular wording is checked directly, because the replay below resets three tours
        // and so only reaches the plural.
        QCOMPARE(SrsSettingsScreen::replayMessage(1), QStringLiteral("Reset 1 tutorial — they'll replay on your next visit"));
        SrsSettingsScreen* screen = settingsScreenOf(w);
        w.showPage(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->form() && !screen->form()->loading(), 10000);
        clickNamed(w, QStringLiteral("replayTutorials"));
        // The world marked three tours seen.
        QTRY_COMPARE_WITH_TIMEOUT(feedbackText(screen), QStringLiteral("Reset 3 tutorials — they'll replay on your next visit"), 5000);
        // Two kinds of record have to go, that of a tour seen and that of a prompt dismissed; one
        // key of each kind is checked.
        QVERIFY(!Preferences::instance().contains(WalkthroughService::seenKey(QStringLiteral("daily_review"))));
        QVERIFY(!Preferences::instance().contains(WalkthroughService::dismissedKey(QStringLiteral("notes_home"))));
        clickNamed(w, QStringLiteral("replayTutorials"));
        QTRY_COMPARE_WITH_TIMEOUT(feedbackText(screen), QStringLiteral("Tutorials already at default — they'll show on next visit"), 5000);
    }

    // The chapter page's bookmark: a note saved for later shows as bookmarked after a reload from
    // the server, and a second tap removes it there.
    void chapterBookmarkSavesAndRemoves() {
        NotesWorld w(*sandbox_);
        auto* chapter = new OlderNotesPage(older_notes::Page::chapter, {QStringLiteral("Heart failure"), QStringLiteral("top-card-hf"), {}});
        w.showPage(chapter);
        QTRY_COMPARE_WITH_TIMEOUT(chapter->shownTiles().size(), 2, 10000);
        const QString id = QStringLiteral("lnote-card-hf-core");
        // Reads the flag from the store's current list of notes. A note that is not in the list,
        // or whose flag is unset, counts as not bookmarked.
        auto bookmarked = [&] {
            for (const NotesTopicModel& n : w.store().notestopic())
                if (n.sId.value_or(QString()) == id) return n.isBookmark.value_or(false);
            return false;
        };
        QVERIFY(!bookmarked());
        for (bool expected : {true, false}) {
            chapter->toggleBookmark(id);
            // Checked straight after the tap, before the event loop has run again: the store must
            // flip the flag at once and not wait for the server's answer.
            QCOMPARE(bookmarked(), expected);
            QTest::qWait(600);  // the call lands
            // Loading the chapter again replaces the local flag with the server's, so the second
            // check proves that the change was stored. The wait before it keeps the load from
            // overtaking the write.
            awaitTask(w.store().onTopicApiCall(QStringLiteral("top-card-hf")));
            QCOMPARE(bookmarked(), expected);
        }
        // Only the second tap may use the delete path, hence exactly one write there. No baseline
        // is subtracted, so the log has to start without writes to this path.
        QCOMPARE(writesTo(QStringLiteral("/deleteBookmarkContent")), 1);
    }

private:
    // The text of the feedback bar shown over the screen, or empty.
    static QString feedbackText(QWidget* screen) {
        // qobject_cast yields null both for no bar and for an object of another type, and both
        // then read as an empty text. That lets callers poll this before any bar has appeared.
        auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(screen));
        return bar ? bar->message() : QString();
    }
    // Asks the sandbox how many writes it has logged under an API path, and returns -1 if the
    // answer holds no list, so that case differs from a count of 0.
    int writesTo(const QString& path) {
        QUrl url(sandbox_->api(QString()));
        QString base = url.path();
        // `path` begins with a slash, so a trailing one on the base is dropped: "/v1/" and
        // "/notes/srs/rate" give "/v1/notes/srs/rate" with no doubled slash. The control address
        // replaces the whole path, as it sits at the root of the host and not under the API.
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        url.setPath(QStringLiteral("/__sandbox/writes"));
        url.setQuery(QStringLiteral("path_prefix=") + base + path);
        const HttpReply reply = awaitTask(resilient_http_shim::send("GET", url, HttpHeaders{}, QByteArray()));
        const Json body = json_kit::parse(reply.body);
        // The list is accepted either inside a "data" member or as the whole body.
        const Json& list = body.is_object() ? body["data"] : body;
        return list.is_array() ? int(list.size()) : -1;
    }
    // Tells the sandbox to answer calls under `path` with `mode` for `count` times. The request is
    // awaited, so the fault is in place when this returns and the next action of a test already
    // meets it.
    void fault(const QString& path, const char* mode, int count) {
        QUrl url(sandbox_->api(QString()));
        QString base = url.path();
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        url.setPath(QStringLiteral("/__sandbox/faults"));
        // The prefix is built just as in writesTo(), so a fault and a count for the same `path`
        // speak of the same calls.
        const Json body{{"path_prefix", (base + path).toStdString()}, {"mode", mode}, {"count", count}};
        awaitTask(resilient_http_shim::send("POST", url, HttpHeaders{{"Content-Type", "application/json"}},
                                            QByteArray::fromStdString(body.dump())));
    }
    // The request names no path, in contrast to fault(), so it is not tied to the path of one
    // fault. It is awaited, so calls made afterwards reach the server normally.
    void clearFaults() {
        QUrl url(sandbox_->api(QString()));
        url.setPath(QStringLiteral("/__sandbox/faults"));
        awaitTask(resilient_http_shim::send("DELETE", url, HttpHeaders{}, QByteArray()));
    }

    // Each NotesWorld is built over a reference to this object. The worlds are locals of the
    // tests, so they are gone before cleanupTestCase() releases it.
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code is included below, after
// the class is complete.
REGISTER_TEST(NotesLibrarySandboxTest);
#include "notes_library_sandbox_test.moc"
