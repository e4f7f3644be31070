/*
 * Exercises the lecture player's study sheets, inline AI panels, download views and older-player
 * entry, partly as bare widgets and partly inside a real window fed by a local sandbox server.
 * Tests that need the player build a StudySheetsWorld, which registers the player's routes and
 * swaps the video backend for a fake; they then open a lecture, move the fake and press controls
 * found by object name. Results mostly arrive through coroutines and the event loop, so steps that
 * depend on them are polled with waitFor or QTRY before the next check. The backend and hide-delay
 * overrides, the haptics player and the shared DownloadService are process-wide state, which a
 * test must put back before its own objects go away. Bare-widget tests pass their own loaders and
 * seek callbacks instead, so they control when an answer comes and what it holds.
 */
#include <QApplication>
#include <QMouseEvent>
#include "app/widgets/smart_content/rich_text_view.h"
#include <QTextDocument>
#include <QTextBlock>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QLayout>
#include <QVBoxLayout>
#include <memory>

#include "app/helpers/haptics.h"

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/modules/video_player/view/cross_video_concept_sheet.h"
#include "app/modules/video_player/view/download_manager_sheet.h"
#include "app/modules/video_player/view/faculty_pattern_sheet.h"
#include "app/modules/video_player/view/legacy_download_button.h"
#include "app/modules/video_player/view/legacy_quality_chip.h"
#include "app/helpers/theme_manager.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/letter_circle.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/video_player/view/live_concept_chip.h"
#include "app/modules/video_player/view/prerequisite_chips.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/modules/video_player/view/video_inline_panels.h"
#include "app/widgets/desktop_ai_rail.h"
#include "app/services/storage/db_helper.h"
#include "app/modules/video_player/view/video_ai_toolbar.h"
#include "app/modules/video_player/view/transcript_search_sheet.h"
#include "app/modules/video_player/view/video_explain_sheet.h"
#include "app/modules/video_catalogue/store/video_category_store.h"
#include "app/services/downloads/download_service.h"
#include "app/services/downloads/download_task.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_switch.h"
#include "app/modules/video_player/store/video_ai_rules.h"
#include "app/modules/video_player/view/video_ai_sheet_frame.h"
#include "app/modules/video_player/view/video_ai_sheets.h"
#include "app/modules/video_player/view/video_info_sheet.h"
#include "app/modules/video_player/view/video_player_screen.h"
#include "app/modules/video_player/view/video_player_services.h"
#include "app/modules/video_player/view/video_quiz_list.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/video_catalogue/view/video_catalogue_world.h"
#include "tests/app/modules/video_player/store/fake_video_player.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace video_player_module {
// Declared here by hand so that StudySheetsWorld can call it; the signature must stay in step with
// the module's own definition, or the test no longer links.
void registerModule(ModuleRegistry& registry);
}

using video_catalogue_testing::VideoCatalogueWorld;

namespace {

// The catalogue's window with the player's routes, a fake player per page and the unified
// bookmarks client in the scope.
class StudySheetsWorld {
public:
    // Leaves early when the catalogue's window could not be set up, so nothing below touches a
    // missing window. A test therefore has to check world.ready() before it opens a page: without
    // that check it would run with no player routes and no fake backend.
    explicit StudySheetsWorld(bool dark = false) : world(dark) {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        video_player_module::registerModule(registry);
        Routes::addRows(registry.routes());
        // The scope is the window's, so pages opened later inside that window can find the
        // bookmarks client under this name.
        AppScope::of(world.window())
            ->provideInstance<UnifiedBookmarksService>(QStringLiteral("UnifiedBookmarksService"), new UnifiedBookmarksService());
        // The factory runs once for each backend a page asks for and hands the fake to the owner
        // it is given. It captures this world, so it must not be called after the world is gone;
        // the destructor clears it for that reason.
        video_player_services::backendOverride() = [this](QWidget*, QObject* owner) -> VideoPlayerBackend* {
            auto* player = new FakeVideoPlayer(owner);
            // Appending keeps the fakes in the order their pages were opened, so players.last() is
            // the fake behind the newest player.
            players.append(player);
            return player;
        };
        // The walks here outlast the chrome's 3 s; the hide itself is tested with the screen.
        VideoPlayerScreen::hideDelayOverride() = 600'000;
    }
    // Both overrides are reached through static accessors and would outlast this object. They are
    // reset in the destructor's body, which runs before the members are destroyed, so the factory
    // no longer refers to this world while the window is being taken down.
    ~StudySheetsWorld() {
        video_player_services::backendOverride() = {};
        VideoPlayerScreen::hideDelayOverride() = 0;
    }

    // Takes the last player among the window's children. With two lectures stacked this is the
    // upper one, which is why tests keep the first in a pointer and wait for screen() to differ
    // from it. Gives null when no player is open.
    VideoPlayerScreen* screen() const {
        const auto all = world.window()->findChildren<VideoPlayerScreen*>();
        return all.isEmpty() ? nullptr : all.last();
    }
    // The newest control of that name on screen (each layout of the player has its own).
    template <typename T>
    T* named(const QString& name) const {
        // Walks the matches backwards and prefers one that is visible. When none is visible it
        // still returns the last hidden one, so a non-null result proves that the control exists,
        // not that it can be seen.
        const auto all = world.window()->findChildren<T*>(name);
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if ((*it)->isVisible()) return *it;
        // Null only when no control of that type and name is left in the window. Waiting for
        // named(...) to be null therefore waits for the control to be destroyed, not just hidden.
        return all.isEmpty() ? nullptr : all.last();
    }
    // Opens the first cardiology lecture and waits for its enrichment.
    bool openLecture(const QString& contentId = QStringLiteral("vid-card-1"), const QString& pauseTime = {}) {
        // The address follows the content id, so vid-card-1 gives /media/lectures/vid-card-1.mp4
        // on the sandbox, while the title argument stays the same whichever lecture is opened.
        const QString url = world.sandbox().baseUrl().toString() + QStringLiteral("/media/lectures/") + contentId + QStringLiteral(".mp4");
        QVariantMap args{{QStringLiteral("videoPlayUrl"), url},
                         {QStringLiteral("contentId"), contentId},
                         {QStringLiteral("titleId"), contentId},
                         {QStringLiteral("title"), QStringLiteral("STEMI: from ECG to reperfusion")}};
        // The key is left out altogether when no pause time is given, so the player sees a missing
        // argument and not an empty string.
        if (!pauseTime.isEmpty()) args.insert(QStringLiteral("pauseTime"), pauseTime);
        world.open(QStringLiteral("videoplaydetail"), args);
        // The order of the three conditions matters: the page comes first, then its store, and the
        // enrichment is asked for last. Once this has passed, tests may dereference
        // store()->enrichment() without a check of their own.
        if (!VideoCatalogueWorld::waitFor([&] { return screen() && screen()->store()->ready() && screen()->store()->enrichment(); }))
            return false;
        // The AI tool bar lives in the scroll mode.
        screen()->enterScrollMode();
        return true;
    }
    // Grabs the whole window, overlays included, into the build tree. The result is false when the
    // picture could not be saved, which lets a caller wrap the call in QVERIFY.
    bool shot(const QString& name) {
        const QString dir = build_paths::built(QStringLiteral("screenshots/video_player"));
        QDir().mkpath(dir);
        // Gives running animations and pending paints 150 ms to settle before the window is
        // grabbed.
        QTest::qWait(150);
        return testing_support::saveShot(world.window()->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // The signed-in student's video bookmarks of one lecture, as the sandbox holds them.
    Json videoBookmarks(const QString& contentId) const {
        // Asks the server directly instead of reading the player's store, so a test sees what was
        // really kept. The call blocks until the reply is in, and a missing token is sent as an
        // empty Authorization header.
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
            "GET", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/user/video-bookmarks?content_id=") + contentId),
            HttpHeaders{{"Authorization", Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).toUtf8()}}, {}));
        return json_kit::parse(reply.body);
    }

    // Declared before the list of fakes, so the list of pointers is destroyed first and the
    // window, with its pages, after it.
    VideoCatalogueWorld world;
    // Guarded pointers, because a fake belongs to the owner it was created with and can be deleted
    // when its page closes; the entry then reads as null and does not dangle.
    QList<QPointer<FakeVideoPlayer>> players;
};

// Tells whether a whole-video entry for the lecture is in a bookmark reply. Bookmarks at another
// level, or of another lecture, do not count.
bool studyFileLevelIn(const Json& list, const QString& contentId) {
    // The reply may be a bare array or an object with the rows under "data". Both arms name parts
    // of the caller's document, so rows is a reference into it and no copy is made; contains()
    // runs first, so the key is read only when it exists.
    const Json& rows = list.is_object() && list.contains("data") ? list["data"] : list;
    // An error object or an empty reply has no array of rows and counts as holding no bookmark, so
    // a poll simply tries again.
    if (!rows.is_array()) return false;
    return std::any_of(rows.begin(), rows.end(), [&](const Json& b) {
        return json_kit::textForm(json_kit::valueAt(b, "bookmark_level")) == "file" &&
               json_kit::textForm(json_kit::valueAt(b, "content_id")) == contentId;
    });
}

// Reads the unified list through a service of its own, so the answer does not depend on anything
// the player's store keeps in memory. It looks at the one page that a single list call returns.
bool studyUnifiedHasFile(const QString& contentId) {
    UnifiedBookmarksService service;
    const UnifiedBookmarksPage page = testing_support::awaitTask(service.list({}));
    return std::any_of(page.bookmarks.begin(), page.bookmarks.end(), [&](const UnifiedBookmark& b) {
        // The id is wrapped in an optional for the comparison, so a bookmark without a content id
        // is unequal to any lecture and needs no separate check.
        return b.contentId == std::optional<QString>(contentId) && b.bookmarkLevel == QStringLiteral("file");
    });
}

// Builds a question whose options are the entries of right, in order: {true, false, true} gives
// three options, the first and the last correct. An empty list gives a question without options.
VideoQuiz studyQuiz(const QString& explanation, const QString& source, QList<bool> right) {
    VideoQuiz q;
    q.question = QStringLiteral("Which valve closes first?");
    for (int i = 0; i < right.size(); ++i) q.options.append(VideoQuizOption{QStringLiteral("Option text %1").arg(i), right[i]});
    q.explanation = explanation;
    q.sourceTimestamp = source;
    // The seconds are not parsed from the text: any source that is not empty gives 95, which
    // matches only "1:35" (60 + 35). A test that passes another time must set sourceSeconds
    // itself.
    q.sourceSeconds = source.isEmpty() ? 0 : 95;
    q.difficulty = QStringLiteral("Hard");
    return q;
}

// Collects the accessible names in the order findChildren meets the widgets, so a comparison with
// a list checks the order as well as the texts.
QStringList studyNames(QWidget* root, const QString& objectName) {
    QStringList out;
    for (auto* w : root->findChildren<QWidget*>(objectName)) out << w->accessibleName();
    return out;
}

}  // namespace

// The lecture's study sheets (concepts, lecture vs textbook, quiz, videos across the library)
// and save for later's whole-video entry, against the sandbox.
class VideoStudySheetsTest : public QObject {
    Q_OBJECT
private slots:
    // An answer is final; every correct option turns green, a wrong choice red; the explanation
    // and the rewatch button follow the answer only when there is an explanation.
    void quizAnswersOnceAndMarksEveryCorrectOption() {
        // Filled by the callback given to the list, so it must be declared before the list and
        // outlive it.
        QList<qint64> rewatched;
        // Three questions for three cases: the first has two correct options and an explanation,
        // the second a source time but no explanation, the third no options at all.
        VideoQuizList list({studyQuiz(QStringLiteral("Mitral before tricuspid."), QStringLiteral("1:35"), {true, false, true}),
                            studyQuiz(QString(), QStringLiteral("1:35"), {false, true}), studyQuiz(QStringLiteral("x"), QString(), {})},
                           [&](qint64 s) { rewatched << s; });
        list.show();
        // Looks the cards up anew on each call, so that no pointer taken before an answer is used
        // after it, when the cards may have been rebuilt.
        auto cards = [&] { return list.findChildren<QWidget*>(QStringLiteral("quizCard")); };
        QCOMPARE(cards().size(), 3);
        // The fixture's difficulty is "Hard"; the pill shows it in capitals.
        QCOMPARE(list.findChildren<QWidget*>(QStringLiteral("difficultyPill")).first()->accessibleName(), QStringLiteral("HARD"));
        // Each option lettered in a 24 px circle, on the surface before an answer.
        QStringList letters;
        // The letters come from an option's place in the question, not from its text, so three
        // options read A, B, C.
        for (auto* circle : cards().first()->findChildren<LetterCircle*>()) {
            QCOMPARE(circle->size(), QSize(24, 24));
            letters << circle->letter();
        }
        QCOMPARE(letters, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        // Before an answer the options carry the plain name and the neutral colours, which give
        // away neither the right choice nor the wrong one.
        for (auto* plain : cards().first()->findChildren<RoundedBox*>(QStringLiteral("optionPlain"))) {
            QCOMPARE(plain->fillColour(), AppTokens::surface(plain));
            QCOMPARE(plain->outlineColour(), AppTokens::border(plain));
        }
        // The recorder replaces the process-wide haptics player and writes into a local list, so
        // it has to be removed again before that list goes out of scope.
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&](Haptics::Kind k) { ticks.append(k); });
        list.choose(0, 1);  // wrong
        list.choose(0, 0);  // ignored: answered already
        // Puts the haptics player back before the first check that can leave the test early; a
        // failed QCOMPARE returns at once and would otherwise leave the recorder pointing at a
        // dead list.
        Haptics::setPlayer({});
        // Two calls to choose but a single tick: the choice that was ignored must not give
        // feedback either.
        QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::selection});
        QCOMPARE(list.chosen(0), std::optional<int>(1));
        // Runs the event loop once, so posted updates and deferred deletions are done before the
        // cards are read again.
        QTest::qWait(0);
        QWidget* first = nullptr;
        // The card is found by its accessible name and only among the visible ones, so a card on
        // its way out cannot be taken for the current one.
        for (auto* c : cards())
            if (c->isVisible() && c->accessibleName() == QStringLiteral("Question 1")) first = c;
        QVERIFY(first);
        // Options 0 and 2 are both right and both are marked, although the student picked neither;
        // option 1, the one picked, is the single wrong mark.
        QCOMPARE(first->findChildren<QWidget*>(QStringLiteral("optionCorrect")).size(), 2);
        QCOMPARE(first->findChildren<QWidget*>(QStringLiteral("optionWrong")).size(), 1);
        // The verdicts on the theme's soft success and danger, edged in the full colours.
        for (auto* right : first->findChildren<RoundedBox*>(QStringLiteral("optionCorrect"))) {
            QCOMPARE(right->fillColour(), AppTokens::successSoft(right));
            QCOMPARE(right->outlineColour(), AppTokens::success(right));
        }
        auto* wrong = first->findChild<RoundedBox*>(QStringLiteral("optionWrong"));
        QCOMPARE(wrong->fillColour(), AppTokens::dangerSoft(wrong));
        QCOMPARE(wrong->outlineColour(), AppTokens::danger(wrong));
        auto* explanation = first->findChild<RoundedBox*>(QStringLiteral("quizExplanation"));
        QVERIFY(explanation);
        QCOMPARE(explanation->fillColour(), AppTokens::accentSoft(explanation));
        // After the answer the whole question is closed to taps, the options that were not chosen
        // included.
        for (auto* option : first->findChildren<VideoTapRow*>(QStringLiteral("quizOption"))) QVERIFY(!option->tappable());
        auto* rewatch = first->findChild<sheet_parts::CtaButton*>(QStringLiteral("rewatchButton"));
        QVERIFY(rewatch);
        QCOMPARE(rewatch->accessibleName(), QStringLiteral("Rewatch this section (from 1:35)"));
        QTest::mouseClick(rewatch, Qt::LeftButton);
        // The button's label shows the text "1:35" but the callback receives the question's
        // seconds, 95.
        QCOMPARE(rewatched, QList<qint64>{95});
        // A right answer without an explanation: no box, no rewatch button.
        list.choose(1, 1);
        QTest::qWait(0);
        for (auto* c : cards())
            if (c->isVisible() && c->accessibleName() == QStringLiteral("Question 2")) {
                // The second question does have a source time, so what keeps the rewatch button
                // away is the missing explanation.
                QVERIFY(!c->findChild<QWidget*>(QStringLiteral("quizExplanation")));
                QVERIFY(!c->findChild<QWidget*>(QStringLiteral("rewatchButton")));
            }
        // No options: it can never be answered.
        list.choose(2, 0);
        // With no options, index 0 is out of range: the call must be ignored without reading an
        // option, and the question stays unanswered.
        QCOMPARE(list.chosen(2), std::nullopt);
    }

    // The difficulty pill's colours follow the text exactly as received: only "hard" and
    // "medium" in lower case are danger and warning; anything else is success.
    void quizDifficultyPillColours_data() {
        QTest::addColumn<QString>("difficulty");
        // The tone is an index into the two colour tables of the test: 0 for danger, 1 for
        // warning, 2 for success.
        QTest::addColumn<int>("tone");
        QTest::newRow("hard") << "hard" << 0;
        QTest::newRow("medium") << "medium" << 1;
        QTest::newRow("Hard, with a capital") << "Hard" << 2;
        QTest::newRow("easy") << "easy" << 2;
    }
    // Runs once per row. The pill's text is put in capitals while its colour depends on the text
    // as received, so "hard" and "Hard" both read HARD but get the danger and the success colours.
    void quizDifficultyPillColours() {
        QFETCH(QString, difficulty);
        QFETCH(int, tone);
        VideoQuiz q = studyQuiz(QString(), QString(), {true});
        q.difficulty = difficulty;
        VideoQuizList list({q}, {});
        auto* pill = list.findChild<RoundedBox*>(QStringLiteral("difficultyPill"));
        QVERIFY(pill);
        QCOMPARE(pill->accessibleName(), difficulty.toUpper());
        using Role = QColor (*)(const QObject*);
        // The token functions share one signature, so a table of pointers turns the row's tone
        // into the expected fill and ink. The two tables must keep the same order.
        const Role fills[] = {&AppTokens::dangerSoft, &AppTokens::warningSoft, &AppTokens::successSoft};
        const Role inks[] = {&AppTokens::danger, &AppTokens::warning, &AppTokens::success};
        QCOMPARE(pill->fillColour(), fills[tone](pill));
        QCOMPARE(pill->findChild<KitText*>(QStringLiteral("pillText"))->textStyle().color, inks[tone](pill));
    }

    // A note is ticked once the position has reached its second (not before); its dot and
    // importance take the tone of the importance, compared in lower case; a tap seeks and the
    // sheet stays.
    // Each time chip is as wide as its time at the text size the sheet is shown at, built before
    // the sheet knew its window: never "…" at the largest-but-one size, light or dark.
    void timeChipsFitTheirTime_data() {
        // The factor applied to the text size: 1.75 draws text at 175 % of its normal size.
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::newRow("100 %") << 1.0 << false;
        QTest::newRow("175 %, light") << 1.75 << false;
        QTest::newRow("175 %, dark") << 1.75 << true;
    }
    // Puts the concepts and the notes sheet in a window of the row's scale and theme and compares
    // the room each time got with the room it asks for.
    void timeChipsFitTheirTime() {
        QFETCH(double, scale);
        QFETCH(bool, dark);
        VideoEnrichment e;
        // The times run from seconds to over an hour, so the chips have to fit texts of different
        // lengths and not only the shortest.
        for (const auto& [name, at] : {std::pair{"Typical angina", 15}, std::pair{"Stress tests", 125}, std::pair{"When to stent", 3725}}) {
            VideoConcept c;
            c.conceptName = QString::fromLatin1(name);
            c.seconds = at;
            c.oneLiner = QStringLiteral("Three features: site, exertion, relief by rest.");
            e.conceptTimeline << c;
        }
        e.autoNotes = {{QStringLiteral("Loop diuretics first."), QString(), 120, QStringLiteral("high")}};
        // Both sheets are built while this list is made, before any window exists, so they first
        // learn the scale when they are added to the window below.
        for (QWidget* sheet : {video_ai_sheets::conceptsSheet(e, 20, {}, {}), video_ai_sheets::notesSheet(e, 20, {})}) {
            QWidget window;
            theme_context::setDark(&window, dark);
            theme_context::setTextScale(&window, scale);
            auto* column = new QVBoxLayout(&window);
            // The layout already sits on the window, so adding the sheet makes the window its
            // parent; the sheet is deleted with the window at the end of each pass.
            column->addWidget(sheet);
            window.resize(700, 620);
            window.show();
            // Widths are only meaningful once the window has been shown and laid out; the short
            // wait that follows lets late size changes take effect too.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(30);
            const QList<KitText*> times = sheet->findChildren<KitText*>(QStringLiteral("timeChipText"));
            QVERIFY(!times.isEmpty());
            for (KitText* t : times) {
                // A text given less width than its size hint would be cut short. The message names
                // the text with the width it got and the width it needs.
                QVERIFY2(t->width() >= t->sizeHint().width(), qPrintable(QStringLiteral("%1: %2 of %3").arg(t->text()).arg(t->width()).arg(t->sizeHint().width())));
                QVERIFY2(t->height() >= t->sizeHint().height(), qPrintable(t->text()));
            }
            const QString dir = build_paths::built(QStringLiteral("screenshots/video_player"));
            QDir().mkpath(dir);
            // The picture is a by-product and its result is not checked. The name carries the
            // sheet, the scale and the theme, so 1.75 in dark ends in _175_dark.png and the rows
            // do not overwrite each other.
            testing_support::saveShot(window.grab(), dir + QStringLiteral("/time_chips_%1_%2_%3.png").arg(sheet->objectName()).arg(int(scale * 100)).arg(dark ? "dark" : "light"));
        }
    }

    // The note under test starts at second 120. The positions lie one second before it, exactly on
    // it and well after it, which pins the edge: 119 is not covered, 120 is.
    void notesSheetTicksAndTones_data() {
        QTest::addColumn<QString>("importance");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("covered");
        // Kept as an int because the label exposes its tone as a number in a dynamic property,
        // which is what the test reads back.
        QTest::addColumn<int>("tone");
        using T = video_ai_rules::RelevanceTone;
        QTest::newRow("high, one second before") << "high" << qint64(119) << false << int(T::danger);
        QTest::newRow("High at its second") << "High" << qint64(120) << true << int(T::danger);
        QTest::newRow("medium after") << "MEDIUM" << qint64(500) << true << int(T::warning);
        QTest::newRow("low") << "low" << qint64(0) << false << int(T::success);
        QTest::newRow("other word") << "critical" << qint64(0) << false << int(T::muted);
        QTest::newRow("empty: no label") << "" << qint64(0) << false << int(T::muted);
    }
    // Builds a sheet with a single note for each row and checks its tick, its importance label and
    // the seek of a tap.
    void notesSheetTicksAndTones() {
        QFETCH(QString, importance);
        QFETCH(qint64, position);
        QFETCH(bool, covered);
        QFETCH(int, tone);
        VideoEnrichment e;
        // The field before the 120 is left empty, so the chip's "2:00" has to come from the
        // seconds.
        e.autoNotes = {{QStringLiteral("Loop diuretics first."), QString(), 120, importance}};
        QList<qint64> seeks;
        // The callback has nothing to wait for, and a QCoro task starts running when it is called,
        // so the second is already in the list when mouseClick returns.
        std::unique_ptr<QWidget> sheet(video_ai_sheets::notesSheet(e, position, [&](qint64 s) -> QCoro::Task<void> {
            seeks << s;
            co_return;
        }));
        auto* card = sheet->findChild<QWidget*>(QStringLiteral("noteCard"));
        QVERIFY(card);
        // The tick is a widget that exists only on a covered note, so its presence is compared
        // with the expected flag.
        QCOMPARE(card->findChild<QWidget*>(QStringLiteral("noteCovered")) != nullptr, covered);
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("timeChipText"))->text(), QStringLiteral("2:00"));
        auto* label = card->findChild<KitText*>(QStringLiteral("noteImportance"));
        // An empty importance makes no label at all, where an unknown word such as "critical"
        // still gets one in the muted tone.
        QCOMPARE(label != nullptr, !importance.isEmpty());
        if (label) {
            QCOMPARE(label->text(), importance.toUpper());
            // "High" and "MEDIUM" get the tones of their lower-case forms, although the label's
            // text is in capitals whatever came in.
            QCOMPARE(label->property("tone").toInt(), tone);
        }
        QTest::mouseClick(card->findChild<VideoTapRow*>(QStringLiteral("aiRow")), Qt::LeftButton);
        QCOMPARE(seeks, QList<qint64>{120});
    }

    // A concept card, the quiz's source chip and its rewatch button take the student back to the
    // lecture: the sheet stays up while the player moves (further taps seek nothing more) and
    // closes once it is there; a player that never answers closes it after the wait runs out.
    void closingTapsWaitForTheSeek_data() {
        // Holds the object name of the control to press; the test also uses it to choose the sheet
        // and the second it expects.
        QTest::addColumn<QString>("tap");
        QTest::addColumn<bool>("answers");
        QTest::newRow("concept card") << QStringLiteral("conceptRow") << true;
        QTest::newRow("quiz source chip") << QStringLiteral("quizSourceChip") << true;
        QTest::newRow("rewatch button") << QStringLiteral("rewatchButton") << true;
        QTest::newRow("concept card, silent player") << QStringLiteral("conceptRow") << false;
    }
    // Opens a sheet whose seek stays pending until the test releases it, presses the control twice
    // and then either answers or stays silent.
    void closingTapsWaitForTheSeek() {
        QFETCH(QString, tap);
        QFETCH(bool, answers);
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        // The sheet needs only a page to lie over, so an empty widget stands in for the player.
        w.world.showPage(new QWidget());
        VideoEnrichment e;
        // The concept starts at second 40 and the quiz question at 95, so the value that reaches
        // the callback tells which control sent it.
        e.conceptTimeline = {{QStringLiteral("Preload"), QString(), 40, 0, QStringLiteral("Stretch before"), QString()}};
        VideoQuiz q;
        q.question = QStringLiteral("Which murmur?");
        q.options = {{QStringLiteral("Mitral"), true}};
        q.explanation = QStringLiteral("It radiates to the axilla.");
        q.sourceTimestamp = QStringLiteral("1:35");
        q.sourceSeconds = 95;
        e.quizQuestions = {q};
        // Used only for its signal, as a gate that the test opens by hand. It is declared before
        // the callback that waits on it and must outlive that wait.
        FakeSaveForLater moved;  // releases the pending seek
        QList<qint64> seeks;
        // The second is recorded first and only then does the coroutine wait for the gate. The
        // sheet therefore sees a seek that has begun but not finished, for as long as the test
        // wants.
        auto seek = [&](qint64 s) -> QCoro::Task<void> {
            seeks << s;
            auto landed = qCoro(&moved, &FakeSaveForLater::release);
            co_await std::move(landed);
        };
        QWidget* sheet = tap == QStringLiteral("conceptRow") ? video_ai_sheets::conceptsSheet(e, 0, seek, {}) : video_ai_sheets::quizSheet(e, seek);
        // The sheet can be deleted when it closes, so it is followed through a guarded pointer and
        // the later conditions test the pointer before they use it.
        QPointer<VideoAiSheetFrame> open(qobject_cast<VideoAiSheetFrame*>(sheet));
        QVERIFY(open);
        // Showing a sheet gives a task that ends when the sheet closes, so awaiting it here would
        // block the test. The small coroutine takes the task by value, which keeps it in the
        // coroutine's own frame, and captures nothing, so the temporary lambda may go at once.
        startTask(QStringLiteral("test closing sheet"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                           Overlays::showSheet(w.world.window(), sheet)));
        // Waits for the content as well as for the sheet, because the card or option to press does
        // not exist while the sheet is loading.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return open->isVisible() && !open->loading(); }));
        // The rewatch button appears only after an answer to a question that has an explanation,
        // so the one option is tapped before the button is looked up.
        if (tap == QStringLiteral("rewatchButton"))
            QTest::mouseClick(open->findChild<VideoTapRow*>(QStringLiteral("quizOption")), Qt::LeftButton);
        auto* target = open->findChild<QWidget*>(tap);
        QVERIFY(target);
        // The concept card sends the concept's own start; the source chip and the rewatch button
        // both send the question's 95.
        const qint64 expected = tap == QStringLiteral("conceptRow") ? 40 : 95;
        // Started before the press, so the time measured covers the whole wait in both the
        // answered and the silent case.
        QElapsedTimer waited;
        waited.start();
        QTest::mouseClick(target, Qt::LeftButton);
        // The seek is handed over during the click itself, with no turn of the event loop in
        // between.
        QCOMPARE(seeks, QList<qint64>{expected});
        QTest::qWait(100);
        QVERIFY(open && open->isVisible() && open->seeking());  // still up while the player moves
        // Pressed again while the first seek is still pending: the list must still hold a single
        // entry.
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(seeks, QList<qint64>{expected});
        if (answers) {
            // Opens the gate, so the waiting seek resumes and finishes; the value sent with the
            // signal is not used.
            emit moved.release(false);
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return !open || !open->isVisible(); }));
            // Closing sooner than the full wait shows that the player's answer closed the sheet
            // and not the time limit.
            QVERIFY(waited.elapsed() < VideoAiSheetFrame::kSeekWaitMs);
        } else {
            // The gate stays shut in this row, so only the time limit can close the sheet; the
            // extra 2000 ms leaves room for the closing itself.
            QTRY_VERIFY_WITH_TIMEOUT(!open || !open->isVisible(), VideoAiSheetFrame::kSeekWaitMs + 2000);
            // The wait is a coarse timer, which may fire up to 5 % early.
            QVERIFY(waited.elapsed() >= VideoAiSheetFrame::kSeekWaitMs * 95 / 100 - 50);
        }
        // Closing must also take the sheet out of the window's overlay count, not just out of
        // sight.
        QCOMPARE(Overlays::openCount(w.world.window()), 0);
    }

    // The body holds an accent spinner until the enrichment comes, then the sheet's content; the
    // quiz's title counts its questions with no singular form.
    void sheetsWaitForTheirEnrichment() {
        // A gate for the loader, opened by emitting its signal, so the test can look at the sheet
        // while the enrichment is still on its way.
        FakeSaveForLater gate;
        VideoEnrichment e;
        VideoQuiz q;
        q.question = QStringLiteral("Which murmur?");
        e.quizQuestions = {q};
        // The loader refers to the gate and the enrichment by reference and resumes after this
        // statement, so both must outlive the sheet that calls it.
        auto load = [&]() -> QCoro::Task<std::optional<VideoEnrichment>> {
            auto released = qCoro(&gate, &FakeSaveForLater::release);
            co_await std::move(released);
            co_return e;
        };
        std::unique_ptr<QWidget> sheet(video_ai_sheets::quizSheet(load, {}));
        // Finds the label again on each call, because the title changes when the content replaces
        // the spinner.
        auto title = [&] { return sheet->findChild<KitText*>(QStringLiteral("aiSheetTitle"))->text(); };
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("aiSheetLoading")));
        // While loading, the number of questions is not known yet, so the title stands without a
        // count.
        QCOMPARE(title(), QStringLiteral("Quiz me"));
        emit gate.release(false);
        // The content is put in after the signal by the resumed coroutine, so the spinner's
        // removal is polled and not expected at once.
        QTRY_VERIFY(!sheet->findChild<QWidget*>(QStringLiteral("aiSheetLoading")));
        QCOMPARE(title(), QStringLiteral("Quiz me · 1 questions"));
        QVERIFY(sheet->findChild<QWidget*>(QStringLiteral("quizCard")));
        // A load that finds nothing: the absent state under the unchanged title.
        std::unique_ptr<QWidget> none(video_ai_sheets::quizSheet(video_ai_sheets::ready(std::nullopt), {}));
        // Nothing has to be waited for: the load passed in is already finished, so the sheet
        // reaches its absent state while it is being built.
        QCOMPARE(none->findChild<KitText*>(QStringLiteral("aiSheetTitle"))->text(), QStringLiteral("Quiz me"));
        QCOMPARE(none->findChild<KitText*>(QStringLiteral("emptyTitle"))->text(), QStringLiteral("AI not generated yet"));
        auto* sparkle = none->findChild<QWidget*>(QStringLiteral("emptyState"))->findChild<KitIconView*>();
        QVERIFY(sparkle);
        QCOMPARE(sparkle->size(), QSize(40, 40));
        QVERIFY(none->findChild<KitText*>(QStringLiteral("emptyLine"))->text().startsWith(QStringLiteral("No AI quiz exists for this lecture yet.")));
    }

    // Separates two empty cases that look alike. An enrichment with no comparison in it and no
    // enrichment at all both show no section, but each has its own sentence.
    void lectureVsTextbookShowsOnlyFilledSections() {
        VideoEnrichment e;
        std::unique_ptr<QWidget> empty(video_ai_sheets::lectureVsTextbookSheet(e));
        QVERIFY(empty->findChildren<QWidget*>(QStringLiteral("compareSection")).isEmpty());
        QVERIFY(!empty->findChildren<KitText*>().isEmpty());
        bool namesNoun = false;
        // The sentence may sit in any of the sheet's texts, so the loop keeps a match once it has
        // found one.
        for (auto* t : empty->findChildren<KitText*>()) namesNoun |= t->text().contains(QStringLiteral("No AI lecture vs textbook comparison exists"));
        QVERIFY(namesNoun);
        // One filled list gives one section with one item; the lists left empty get no heading of
        // their own.
        e.lectureVsTextbook.missingFromLecture = {QStringLiteral("Loops in aortic stenosis")};
        std::unique_ptr<QWidget> one(video_ai_sheets::lectureVsTextbookSheet(e));
        QCOMPARE(studyNames(one.get(), QStringLiteral("compareSection")), QStringList{QStringLiteral("Missing from lecture")});
        QCOMPARE(one->findChildren<QWidget*>(QStringLiteral("compareItem")).size(), 1);
        std::unique_ptr<QWidget> absent(video_ai_sheets::lectureVsTextbookSheet(std::nullopt));
        bool comparison = false;
        for (auto* t : absent->findChildren<KitText*>()) comparison |= t->text().contains(QStringLiteral("No AI comparison exists"));
        QVERIFY(comparison);
    }

    // Checks the route arguments made from a hit and the time format without opening a window.
    void crossVideoArgumentsAndTime() {
        CrossVideoConceptHit hit;
        hit.contentId = QStringLiteral("vid-card-2");
        hit.title = QStringLiteral("Heart failure");
        hit.seconds = 3725;
        QVariantMap args = CrossVideoConceptSheet::playerArguments(hit);
        // The start is passed as text and in whole seconds, the form the player's pauseTime
        // argument takes.
        QCOMPARE(args.value(QStringLiteral("pauseTime")).toString(), QStringLiteral("3725"));
        QCOMPARE(args.value(QStringLiteral("titleId")).toString(), QStringLiteral("vid-card-2"));
        // An address the hit does not have is left out of the arguments, so the player can tell a
        // missing address from an empty one.
        QVERIFY(!args.contains(QStringLiteral("videoPlayUrl")));
        QVERIFY(!args.contains(QStringLiteral("hlsLink")));
        hit.hlsUrl = QStringLiteral("https://cdn.example/x.m3u8");
        QVERIFY(CrossVideoConceptSheet::playerArguments(hit).contains(QStringLiteral("hlsLink")));
        // This format has no hours: 3725 seconds are 62 full minutes and 5 seconds. The inline
        // panels write the same time as 1:02:05, so the two formatters cannot replace each other.
        QCOMPARE(CrossVideoConceptSheet::formatSeconds(3725), QStringLiteral("62:05"));
        // A time below zero is held at zero and does not show a minus sign.
        QCOMPARE(CrossVideoConceptSheet::formatSeconds(-4), QStringLiteral("0:00"));
    }

    // From the player: the concept taught now is marked, a card seeks and closes the sheet, the
    // text button lists the lectures across the library and a hit opens the player there; the
    // quiz and the comparison come from the lecture's enrichment.
    void conceptsQuizAndComparisonFromThePlayer_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Walks one open player through the concepts, cross-video, quiz and comparison sheets. Each
    // must be gone before the next button is pressed, as it would lie over the tool bar.
    void conceptsQuizAndComparisonFromThePlayer() {
        QFETCH(bool, dark);
        const QString tone = dark ? QStringLiteral("dark") : QStringLiteral("light");
        StudySheetsWorld w(dark);
        QVERIFY(w.world.ready());
        QVERIFY(w.openLecture());
        VideoPlayerStore* store = w.screen()->store();
        // Taken by value, so the expected concepts stay valid while the player moves and its store
        // goes on working.
        const QList<VideoConcept> timeline = store->enrichment()->conceptTimeline;
        QVERIFY(timeline.size() >= 2);
        // Moves the fake five seconds into the second concept. The fake counts milliseconds and
        // the store whole seconds, hence the factor of 1000.
        w.players.last()->moveTo((timeline[1].seconds + 5) * 1000);
        // The position reaches the store through the player's own updates, so it is awaited before
        // the sheet is opened; the sheet would otherwise mark the wrong concept.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return store->positionSeconds() == timeline[1].seconds + 5; }));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("conceptsButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("conceptsSheet")) != nullptr; }));
        QWidget* sheet = w.named<QWidget>(QStringLiteral("conceptsSheet"));
        // Exactly one card may be marked as the one taught now, even where concepts follow each
        // other closely.
        QCOMPARE(sheet->findChildren<QWidget*>(QStringLiteral("currentConcept")).size(), 1);
        QVERIFY(w.shot(QStringLiteral("concepts_sheet_") + tone));
        // This row is kept for later: it is pressed after the cross-video sheet has come and gone,
        // so the concepts sheet must not be rebuilt in between.
        auto* now = sheet->findChild<QWidget*>(QStringLiteral("currentConcept"))->findChild<VideoTapRow*>(QStringLiteral("conceptRow"));
        QVERIFY(now->accessibleName().startsWith(timeline[1].conceptName));
        // The text button: the lectures across the library that cover the first concept.
        auto* find = sheet->findChild<sheet_parts::CtaButton*>(QStringLiteral("findAcrossButton"));
        QVERIFY(find);
        QTest::mouseClick(find, Qt::LeftButton);
        // Waits for the end of the search as well, so the picture taken next shows results and not
        // the spinner.
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            auto* cross = w.named<CrossVideoConceptSheet>(QStringLiteral("crossVideoSheet"));
            return cross && !cross->loading();
        }));
        // The cross-video sheet opens above the concepts sheet and does not replace it, so two
        // overlays are open.
        QCOMPARE(Overlays::openCount(w.world.window()), 2);
        QVERIFY(w.shot(QStringLiteral("cross_video_sheet_") + tone));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        // A card seeks and closes the sheet.
        QTest::mouseClick(now, Qt::LeftButton);
        // The fake records its seeks in milliseconds, so the concept's start is multiplied by
        // 1000.
        QCOMPARE(w.players.last()->seeks.last(), timeline[1].seconds * 1000);
        // The sheet closes only after the seek has ended, so the count is polled and not read
        // straight after the click.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));

        // The quiz: its title counts the questions; an answer shows the explanation.
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("quizButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<VideoQuizList>(QStringLiteral("quizList")) != nullptr; }));
        const int questions = int(store->enrichment()->quizQuestions.size());
        // Without a seeded question the checks below would have no option to press, so the seed is
        // checked first.
        QVERIFY(questions > 0);
        bool titled = false;
        for (auto* t : w.named<QWidget>(QStringLiteral("quizSheet"))->findChildren<KitText*>())
            titled |= t->text() == QStringLiteral("Quiz me · %1 questions").arg(questions);
        QVERIFY(titled);
        // The first option of the first question; whether it is right does not matter, since an
        // answer of either kind shows the explanation.
        auto* option = w.named<VideoQuizList>(QStringLiteral("quizList"))->findChild<VideoTapRow*>(QStringLiteral("quizOption"));
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("quizExplanation")) != nullptr; }));
        QVERIFY(w.shot(QStringLiteral("quiz_sheet_") + tone));
        QVERIFY(Overlays::dismissTop(w.world.window()));

        QTest::mouseClick(w.named<QWidget>(QStringLiteral("lectureVsTextbookButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("lectureVsTextbookSheet")) != nullptr; }));
        // The seeded lecture fills the three lists of the comparison, so each of them has its
        // section.
        QCOMPARE(w.named<QWidget>(QStringLiteral("lectureVsTextbookSheet"))->findChildren<QWidget*>(QStringLiteral("compareSection")).size(), 3);
        QVERIFY(w.shot(QStringLiteral("lecture_vs_textbook_sheet_") + tone));
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // A cross-video hit opens the player at the moment the concept comes up.
    void crossVideoHitOpensThePlayerThere() {
        // Builds the cross-video sheet by hand, with the real search and the real route behind it,
        // so the test starts from a concept name that is known to give a hit.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.openLecture());
        // A guarded pointer: the callbacks below go through this page, and later waits compare the
        // newest player with it.
        QPointer<VideoPlayerScreen> first = w.screen();
        // The seeded cardiology lectures have a chapter titled after a concept the search finds.
        auto* sheet = new CrossVideoConceptSheet(
            QStringLiteral("Reperfusion"),
            [&](QString name) { return AppScope::find<VideoEnrichmentService>(first.data())->findVideosForConcept(std::move(name)); },
            [&](QVariantMap args) { video_view_parts::openRoute(first, QStringLiteral("videoplaydetail"), args); });
        // The sheet is shown over the first player's page, which also gives it the window whose
        // overlays it joins.
        startTask(QStringLiteral("test cross sheet"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                          Overlays::showSheet(first, sheet)));
        QPointer<CrossVideoConceptSheet> open(sheet);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return open && !open->loading(); }));
        auto* hit = open->findChild<VideoTapRow*>(QStringLiteral("crossVideoHit"));
        QVERIFY2(hit, "the sandbox finds the lecture with the reperfusion chapter");
        // Noted before the click, so that the growth of the list proves a second page with a
        // backend of its own.
        const int before = int(w.players.size());
        QTest::mouseClick(hit, Qt::LeftButton);
        // Being different from the first player is not enough: the new one must exist and its
        // store must be ready before the test goes on.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() != first && w.screen() && w.screen()->store()->ready(); }));
        QVERIFY(w.players.size() > before);
        // The pointer turns null only when the sheet has been deleted, so this asks for more than
        // a hidden sheet.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !open; }));
    }

    // Concepts, then "Find every video that covers this", then a hit: the new player comes in
    // over the whole stack. The concepts sheet of the first player waits out of sight and out of
    // the keys' reach, and comes back over that player when the new one is popped.
    void crossVideoHitFromTheConceptsSheetOpensThePlayerOnTop() {
        // Goes the whole way through the interface, so the new page has to deal with a stack of
        // two sheets left by the first player.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        QVERIFY(w.openLecture());
        QPointer<VideoPlayerScreen> first = w.screen();
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("conceptsButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("conceptsSheet")) != nullptr; }));
        // Guarded, because the main question below is whether this very sheet lives on under the
        // new player.
        QPointer<QWidget> concepts = w.named<QWidget>(QStringLiteral("conceptsSheet"));
        // The first concept of the lecture that another lecture of the library covers.
        VideoTapRow* hit = nullptr;
        // Which concept has a hit depends on the seed, so the buttons are tried in turn until a
        // search finds another lecture.
        for (auto* find : concepts->findChildren<sheet_parts::CtaButton*>(QStringLiteral("findAcrossButton"))) {
            QTest::mouseClick(find, Qt::LeftButton);
            // The sheet has to be visible and done loading, since a search that is still running
            // has no hit to show yet.
            QVERIFY(VideoCatalogueWorld::waitFor([&] {
                auto* cross = w.named<CrossVideoConceptSheet>(QStringLiteral("crossVideoSheet"));
                return cross && cross->isVisible() && !cross->loading();
            }));
            hit = w.named<CrossVideoConceptSheet>(QStringLiteral("crossVideoSheet"))->findChild<VideoTapRow*>(QStringLiteral("crossVideoHit"));
            if (hit) break;
            QVERIFY(Overlays::dismissTop(w.world.window()));
            // Waits until the empty result sheet has left the overlays. The next search opens a
            // sheet of the same name, and the lookup must not return the old one.
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 1; }));
        }
        QVERIFY2(hit, "a concept of the lecture is covered by another lecture of the sandbox");
        // The concepts sheet and the search result above it: both are open at the moment the hit
        // is pressed.
        QCOMPARE(Overlays::openCount(w.world.window()), 2);
        QTest::mouseClick(hit, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() != first && w.screen() && w.screen()->store()->ready(); }));
        QPointer<VideoPlayerScreen> second = w.screen();
        auto* nav = Navigator::of(second);
        // The navigator has already made the new player its top page, before the transition has
        // ended.
        QCOMPARE(nav->topPage(), second.data());
        // The checks on what can be seen and touched hold only once the page transition is over.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !nav->animating() && second->isVisible(); }));
        QVERIFY(concepts);
        // Still alive, as the check before shows, but out of sight: the sheet is stowed with its
        // page, not closed.
        QVERIFY(!concepts->isVisible());
        // The count leaves out the sheet stowed under the new player; it reads 1 again once that
        // player is popped.
        QCOMPARE(Overlays::openCount(w.world.window()), 0);
        // Nothing of the sheet lies over the new player: what is under its middle is its own.
        QWidget* under = w.world.window()->childAt(w.world.window()->rect().center());
        // childAt gives the deepest widget at the point, which is usually a part of the player and
        // not the page itself, so a descendant is accepted too.
        QVERIFY(under && (under == second || second->isAncestorOf(under)));
        // There is nothing the student can see to dismiss, so the call must report false and leave
        // the hidden sheet alone.
        QVERIFY(!Overlays::dismissTop(w.world.window()));
        // The keys are the new player's: Escape pops it, not the hidden sheet.
        QWidget* layer = concepts;
        while (layer && !qobject_cast<OverlayLayer*>(layer)) layer = layer->parentWidget();
        // The climb from the sheet ends at the overlay layer that holds it; the focus checks
        // before and after the pop both use that layer.
        QVERIFY(layer);
        QWidget* keys = QApplication::focusWidget();
        // No focus at all is fine here. What is ruled out is focus on the hidden layer or inside
        // it, where key presses would go to a sheet that cannot be seen.
        QVERIFY(!keys || (keys != layer && !layer->isAncestorOf(keys)));
        QVERIFY(w.shot(QStringLiteral("cross_video_hit_on_top")));
        QVERIFY(nav->pop());
        // Tests the pointer before the visibility, so a sheet that was destroyed by the pop fails
        // the wait and is not dereferenced.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return concepts && concepts->isVisible(); }));
        QCOMPARE(nav->topPage(), first.data());
        // The same sheet counts as open again, with no new one made in its place.
        QCOMPARE(Overlays::openCount(w.world.window()), 1);
        // Focus may come back a little after the sheet does, so it is polled; it must land on the
        // layer or inside it, so that the keys reach the sheet again.
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            QWidget* now = QApplication::focusWidget();
            return now && (now == layer || layer->isAncestorOf(now));
        }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
    }

    // Save for later writes the whole-video entry too: the lecture's bookmark list and the
    // unified list both show it, and unsaving takes it out of both.
    void saveForLaterKeepsTheWholeVideoEntry() {
        // Compares three views of one fact: the server's list for the lecture, the unified list
        // and the player's own store.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        const QString id = QStringLiteral("vid-card-1");
        QVERIFY(w.openLecture(id));
        VideoPlayerStore* store = w.screen()->store();
        // Starts from a lecture with no whole-video entry, so what is found later must come from
        // the press.
        QVERIFY(!studyFileLevelIn(w.videoBookmarks(id), id));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("saveForLaterButton")), Qt::LeftButton);
        // Each round of the poll asks the server again, because the button only starts the save
        // and does not wait for it.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return studyFileLevelIn(w.videoBookmarks(id), id); }));
        QVERIFY(studyUnifiedHasFile(id));
        QVERIFY(store->savedForLater());
        // One entry per lecture, however often it is saved.
        UnifiedBookmarksService service;
        // Saves the same lecture a second time, past the button. The service must answer with a
        // bookmark and not with a failure.
        QVERIFY(testing_support::awaitTask(service.bookmarkVideoFile(id)).has_value());
        const Json list = w.videoBookmarks(id);
        // Takes the rows from under "data" or uses the reply as it is, for the two forms a list
        // can come in.
        const Json& rows = list.contains("data") ? list["data"] : list;
        // Two saves, one row: the second must find the existing entry and not add another.
        QCOMPARE(std::count_if(rows.begin(), rows.end(), [](const Json& b) { return json_kit::textForm(json_kit::valueAt(b, "bookmark_level")) == "file"; }), 1);
        // The server can show the entry before the store has finished its work, so the store is
        // awaited before the button is pressed again.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !store->saveForLaterBusy(); }));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("saveForLaterButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !studyFileLevelIn(w.videoBookmarks(id), id); }));
        // The unified list is read once more after the unsave, since an entry left there would
        // still show the lecture among the bookmarks.
        QVERIFY(!studyUnifiedHasFile(id));
    }

    // Held back by the Wi-Fi-only setting on a mobile connection, the whole queue waits: its
    // places read 1, 2, 3 in the order queued and renumber from 1 when the first is cancelled.
    void downloadManagerNumbersTheWaitingQueueFromOne() {
        // Uses a service of its own and a faked connection, so the queue stands still and its
        // numbers can be read without a race.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        // Declared before the service, so the folder outlives the service that writes into it.
        QTemporaryDir docs;
        DownloadService service;
        service.setDocumentsFolder(docs.path());
        // The connection is reported as mobile whatever the machine really uses, so the test does
        // not depend on its network.
        service.setConnectivityQuery([]() -> QCoro::Task<QStringList> { co_return QStringList{QStringLiteral("mobile")}; });
        // Awaited before anything is queued; the first lecture could otherwise start before the
        // setting holds it back.
        testing_support::awaitTask(service.setWifiOnly(true));
        const QString url = w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/sample.mp4");
        for (const QString& id : {QStringLiteral("lec-q1"), QStringLiteral("lec-q2"), QStringLiteral("lec-q3")})
            service.enqueue(id, url, QStringLiteral("360p"), QStringLiteral("Lecture ") + id, {}, {}, {});
        // The sheet works on the service it is given, so it is declared after it and destroyed
        // first.
        DownloadManagerSheet sheet(service);
        auto places = [&] {
            QStringList out;
            // The sheet is never shown here, so isVisible() would be false for each badge.
            // isVisibleTo() asks whether a badge would show if the sheet did.
            for (auto* p : sheet.findChildren<QWidget*>(QStringLiteral("queuePlace")))
                if (p->isVisibleTo(&sheet)) out << p->accessibleName();
            return out;
        };
        // Rebuilds the sheet in each round, so the places are read from the queue as it is at that
        // moment; on failure the message lists the places found.
        QVERIFY2(VideoCatalogueWorld::waitFor([&] {
            sheet.rebuild();
            return places() == QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        }), qPrintable(places().join(QLatin1Char(','))));
        // Each place sits in a 24 × 24 badge.
        for (auto* p : sheet.findChildren<QWidget*>(QStringLiteral("queuePlace")))
            if (p->isVisibleTo(&sheet)) QCOMPARE(p->size(), QSize(24, 24));
        service.cancel(QStringLiteral("lec-q1"));
        sheet.rebuild();
        // Two lectures are left and the second has moved up: places are counted afresh and are not
        // kept with the lectures.
        QCOMPARE(places(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // Turns the setting off again and cancels what is left, so the test ends with no held-back
        // queue and no Wi-Fi-only setting behind it.
        testing_support::awaitTask(service.setWifiOnly(false));
        service.cancel(QStringLiteral("lec-q2"));
        service.cancel(QStringLiteral("lec-q3"));
    }

    // The manager over a queue of real transfers from the sandbox: places count from 1 and
    // renumber on a cancel, finished lectures are counted with the space they take, and
    // "Clear all" empties every section after its dialog.
    void downloadManagerFollowsTheQueue() {
        // Runs real transfers, so the checks have to allow for a queue that moves on between two
        // statements.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        QTemporaryDir docs;
        DownloadService service;
        service.setDocumentsFolder(docs.path());
        // The lambdas below count only what would be visible in the open sheet, so the window is
        // brought up first.
        w.world.window()->show();
        auto* sheet = new DownloadManagerSheet(service);
        startTask(QStringLiteral("test manager"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                      Overlays::showSheet(w.world.window(), sheet)));
        // Guarded, and checked in the helpers below, so a sheet that closes early gives empty
        // lists and a failed check instead of a crash.
        QPointer<DownloadManagerSheet> open(sheet);
        auto texts = [&] {
            QStringList out;
            if (open)
                for (auto* t : open->findChildren<KitText*>())
                    if (t->isVisibleTo(open)) out << t->text();
            return out;
        };
        // The empty state comes first: no videos and no space used. On failure the message shows
        // the visible texts, separated by bars.
        QVERIFY2(VideoCatalogueWorld::waitFor([&] { return texts().contains(QStringLiteral("0 videos • 0 MB used")); }),
                 qPrintable(texts().join(QLatin1Char('|'))));
        QVERIFY(open->findChild<QWidget*>(QStringLiteral("downloadsEmpty")));
        // With nothing downloaded there is nothing to clear, so the button must be absent and not
        // merely disabled.
        QVERIFY(!open->findChild<QWidget*>(QStringLiteral("clearAllButton")));
        QVERIFY(open->findChild<KitSwitch*>(QStringLiteral("wifiOnlySwitch")));

        const QString url = w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/sample.mp4");
        for (const QString& id : {QStringLiteral("lec-a"), QStringLiteral("lec-b"), QStringLiteral("lec-c")})
            service.enqueue(id, url, QStringLiteral("360p"), QStringLiteral("Lecture ") + id, {}, {}, {});
        // One of the three lectures may have started already, so the number waiting is read from
        // the service and not assumed to be three.
        const int waiting = int(service.queuedTasks().size());
        QVERIFY(waiting >= 2);
        open->rebuild();
        // The heading carries the number waiting, so two lectures in the queue read "In Queue
        // (2)".
        QVERIFY2(VideoCatalogueWorld::waitFor([&] { return texts().contains(QStringLiteral("In Queue (%1)").arg(waiting)); }),
                 qPrintable(texts().join(QLatin1Char('|'))));
        // Cancelling the first waiting lecture renumbers the rest from 1.
        service.cancel(service.queuedTasks().first().titleId);
        open->rebuild();
        auto places = [&] {
            QStringList out;
            for (auto* p : open->findChildren<QWidget*>(QStringLiteral("queuePlace")))
                if (p->isVisibleTo(open)) out << p->accessibleName();
            return out;
        };
        // The sample is small, so the last waiting lecture may already have started. Either the
        // single place 1 is seen or the queue is empty by then.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return places() == QStringList{QStringLiteral("1")} || service.queuedTasks().isEmpty(); }));
        // An empty queue alone does not mean the work is done, so the active lecture has to be
        // gone as well. Real transfers get 15 seconds.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return service.queuedTasks().isEmpty() && !service.activeTitleId(); }, 15000));
        // Three were queued and one cancelled, which leaves two. The pattern takes a size in KB
        // with one decimal or a whole number of MB from 1 up, so "0 MB" fails although files are
        // there.
        QVERIFY2(VideoCatalogueWorld::waitFor([&] { return texts().contains(QStringLiteral("Completed (2)")) &&
                                                              !texts().filter(QRegularExpression(QStringLiteral("^2 videos • (\\d+\\.\\d KB|[1-9]\\d* MB) used$"))).isEmpty(); }),
                 qPrintable(texts().join(QLatin1Char('|')) + QStringLiteral(" / %1 tasks, first status %2").arg(service.allTasks().size()).arg(int(service.allTasks().value(0).status))));
        QVERIFY(w.shot(QStringLiteral("download_manager_light")));

        QTest::mouseClick(open->findChild<QWidget*>(QStringLiteral("clearAllButton")), Qt::LeftButton);
        // Clear all must ask first, so the button of the dialog is awaited before anything is
        // deleted.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("confirmDeleteAllButton")) != nullptr; }));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("confirmDeleteAllButton")), Qt::LeftButton);
        // The dialog closes only once the wipe is done and the storage figures read it.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("confirmDeleteAllButton")) == nullptr; }));
        QVERIFY2(texts().contains(QStringLiteral("0 videos • 0 MB used")), qPrintable(texts().join(QLatin1Char('|'))));
        // The texts alone could hide a leftover, so the service's own list is checked for being
        // empty too.
        QVERIFY(service.allTasks().isEmpty());
        QVERIFY(open->findChild<QWidget*>(QStringLiteral("downloadsEmpty")));
        // The switch stores the Wi-Fi-only setting through the service, both ways.
        auto* wifi = open->findChild<KitSwitch*>(QStringLiteral("wifiOnlySwitch"));
        QTest::mouseClick(wifi, Qt::LeftButton);
        // The switch only starts the change, and the service reads true when it is done, so the
        // setting is polled in both directions.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return service.wifiOnly(); }));
        QTest::mouseClick(wifi, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !service.wifiOnly(); }));
        // The sheet works on a service that is local to this test, so it is dismissed while that
        // service still exists.
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // A lecture the server no longer has fails at once: its tile names the reason, and Retry
    // queues the same lecture again with its own address.
    void aFailedDownloadShowsWhyAndRetries() {
        // Uses an address for which the sandbox answers 404, so the failure comes from the server
        // and is not simulated.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        QTemporaryDir docs;
        DownloadService service;
        service.setDocumentsFolder(docs.path());
        w.world.window()->show();
        const QString url = w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/withdrawn-lecture.mp4");
        service.enqueue(QStringLiteral("lec-gone"), url, QStringLiteral("360p"), QStringLiteral("Withdrawn lecture"), {}, {}, {});
        // The task is dereferenced without a check, which relies on enqueue having recorded the
        // lecture before it returns.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return service.getTask(QStringLiteral("lec-gone"))->status == DownloadStatus::failed; }));
        auto* sheet = new DownloadManagerSheet(service);
        startTask(QStringLiteral("test manager"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                      Overlays::showSheet(w.world.window(), sheet)));
        QPointer<DownloadManagerSheet> open(sheet);
        // Object names of the tile's parts end in the lecture's id, so the state text and the
        // Retry button are sure to belong to this lecture.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return open && open->findChild<KitText*>(QStringLiteral("taskState_lec-gone")); }));
        QCOMPARE(open->findChild<KitText*>(QStringLiteral("taskState_lec-gone"))->text(), QStringLiteral("Exception: HTTP 404 — video unavailable"));
        QTest::mouseClick(open->findChild<QWidget*>(QStringLiteral("retry_lec-gone")), Qt::LeftButton);
        // Read straight after the press. The retry may still wait, be running or have failed again
        // by now, so all three states are accepted.
        const auto again = service.getTask(QStringLiteral("lec-gone"));
        QVERIFY(again->status == DownloadStatus::queued || again->status == DownloadStatus::downloading || again->status == DownloadStatus::failed);
        // The retry must use the address first queued, not an empty or rebuilt one.
        QCOMPARE(again->url, url);
        // The file is still missing, so the retry ends in failure too; waiting for that leaves no
        // transfer running when the service goes out of scope.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return service.getTask(QStringLiteral("lec-gone"))->status == DownloadStatus::failed; }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // The information sheet: the watched share, the actions (each closes the sheet first) and
    // the explain sheet they reach, answered by the sandbox. The share counts what was played,
    // not where the head is: a quarter played, then a seek near the end, is still a quarter.
    void infoSheetLeadsToTheAiTools() {
        // Covers the way from the information sheet to the explain sheet, and then from the tool
        // bar to the summary, in the dark theme.
        StudySheetsWorld w(true);
        QVERIFY(w.world.ready());
        QVERIFY(w.openLecture());
        VideoPlayerStore* store = w.screen()->store();
        FakeVideoPlayer* player = w.players.last();
        // Set before the moves, so the steps that follow are taken as playback and not as jumps of
        // a paused player.
        player->setPlaying(true);
        // Moves in steps of 500 ms up to 75 s, and 75 of 300 seconds is the 25 % expected below.
        for (qint64 ms = 0; ms <= 75'000; ms += 500) player->moveTo(ms);  // a quarter of the fake's 300 s, played
        player->moveTo(243'000);  // a seek to 81 %
        // Only when the store has seen the jump does the next check mean anything: a share taken
        // from the head's position would now read 81 %.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return store->positionSeconds() == 243; }));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("infoButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("infoSheet")) != nullptr; }));
        QCOMPARE(w.named<KitText>(QStringLiteral("watchedText"))->text(), QStringLiteral("25% watched"));
        // It opens at 70 % of the window over a 45 % black backdrop; a handle, then the title,
        // large and extra-bold, head it.
        QWidget* info = w.named<QWidget>(QStringLiteral("infoSheet"));
        // Climbs from the sheet to the overlay layer that carries it, because the opening share
        // and the backdrop belong to the layer and not to the sheet.
        QWidget* up = info;
        while (up && !qobject_cast<OverlayLayer*>(up)) up = up->parentWidget();
        auto* layer = qobject_cast<OverlayLayer*>(up);
        QVERIFY(layer);
        QCOMPARE(layer->sheetShare(), 0.7);
        // Black at 45 % in Qt's 0 to 255 alpha: 0.45 × 255 = 114.75, rounded to 115.
        QCOMPARE(layer->backdropColor(), QColor(0, 0, 0, 115));
        auto* handle = info->findChild<sheet_parts::GrabHandle*>();
        QVERIFY(handle && handle->isVisible());
        auto* title = w.named<KitText>(QStringLiteral("infoTitle"));
        // Both positions are mapped to the sheet, since the handle and the title can have
        // different parents and their own y values cannot be compared.
        QVERIFY(handle->mapTo(info, QPoint()).y() < title->mapTo(info, QPoint()).y());
        QCOMPARE(title->textStyle().font.weight(), QFont::ExtraBold);
        QCOMPARE(title->textStyle().size(), AppTokens::titleLg(title).size());
        // Reads as (no moment shown) == (no moments known), so a moment must appear exactly when
        // the enrichment has some.
        QVERIFY(!w.named<QWidget>(QStringLiteral("infoMoment")) == store->enrichment()->keyMoments.isEmpty());
        // Checks one direction only: if the faculty action is there, the lecture must have a topic
        // name.
        QVERIFY(w.named<QWidget>(QStringLiteral("infoFaculty")) == nullptr || !store->inputs().topicName.value_or(QString()).isEmpty());
        QVERIFY(w.shot(QStringLiteral("info_sheet_dark")));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("infoExplain")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            auto* sheet = w.named<VideoExplainSheet>(QStringLiteral("explainSheet"));
            return sheet && !sheet->loading();
        }));
        // Two open overlays here would mean that the explain sheet had been stacked on the
        // information sheet.
        QCOMPARE(Overlays::openCount(w.world.window()), 1);  // the info sheet closed first
        auto* explain = w.named<VideoExplainSheet>(QStringLiteral("explainSheet"));
        // The sandbox must have answered; a failed request would show its message here instead of
        // an empty text.
        QVERIFY2(explain->errorText().isEmpty(), qPrintable(explain->errorText()));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return explain->findChild<QWidget*>(QStringLiteral("explainMnemonic")) != nullptr; }));
        QVERIFY(w.shot(QStringLiteral("explain_sheet_dark")));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        // The toolbar reaches the same tools.
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("summaryButton")), Qt::LeftButton);
        // Any sheet of that name will do: the point is that the tool bar opens it with the
        // information sheet out of the picture.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("summarySheet")) != nullptr; }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // The watched share rounds halves away from zero.
    void infoSheetWatchedShare_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("text");
        // 0.004 is 0.4 %, which rounds down, while 0.005 is exactly on the half.
        QTest::newRow("0.004") << 0.004 << "0% watched";
        QTest::newRow("0.005") << 0.005 << "1% watched";
        QTest::newRow("a quarter") << 0.25 << "25% watched";
        // 99.5 % rounds up to 100, so the sheet can say fully watched slightly before the end.
        QTest::newRow("0.995") << 0.995 << "100% watched";
    }
    // Builds the sheet with only a title and a ratio and reads the text back. Rounding halves to
    // even would give 0 % for 0.005 and fail the second row.
    void infoSheetWatchedShare() {
        QFETCH(double, ratio);
        QFETCH(QString, text);
        video_info_sheet::Inputs in;
        in.title = QStringLiteral("Cardiac cycle");
        in.watchedRatio = ratio;
        std::unique_ptr<QWidget> sheet(video_info_sheet::build(in, {}));
        QCOMPARE(sheet->findChild<KitText*>(QStringLiteral("watchedText"))->text(), text);
    }

    // The actions wrap in one row, six of them, and "Faculty pattern" comes last when the
    // lecture has a topic name.
    void infoSheetActionsWrapInOneRow() {
        // Runs once without a topic name and once with one, since only the last tile depends on
        // it.
        for (const QString& faculty : {QString(), QStringLiteral("Cardiology")}) {
            video_info_sheet::Inputs in;
            in.title = QStringLiteral("Cardiac cycle");
            in.facultyName = faculty;
            std::unique_ptr<QWidget> sheet(video_info_sheet::build(in, {}));
            QLayout* tiles = sheet->findChild<QWidget*>(QStringLiteral("infoActionTiles"))->layout();
            // The layout's type is what makes the tiles wrap when the sheet is narrow, so the type
            // itself is checked.
            QVERIFY(dynamic_cast<ChipFlowLayout*>(tiles));
            QStringList names;
            // Goes through the layout's items, so the names come in the order the tiles are laid
            // out and not in the order they were created.
            for (int i = 0; i < tiles->count(); ++i) names << tiles->itemAt(i)->widget()->objectName();
            QStringList expected{"infoQuiz", "infoSearch", "infoExplain", "infoConcepts", "infoNotes", "infoVsTextbook"};
            if (!faculty.isEmpty()) expected << "infoFaculty";
            QCOMPARE(names, expected);
        }
    }

    // Each action is a surface-2 pill edged with the border, its 16 px icon in the accent and
    // its label in ink; the watched bar runs the accent over surface-2.
    void infoSheetActionTilesAndBarTakeTheirColours() {
        video_info_sheet::Inputs in;
        in.title = QStringLiteral("Cardiac cycle");
        // Half watched, so the bar has both a filled and an unfilled part.
        in.watchedRatio = 0.5;
        std::unique_ptr<QWidget> sheet(video_info_sheet::build(in, {}));
        auto* quiz = sheet->findChild<QWidget*>(QStringLiteral("infoQuiz"));
        QVERIFY(quiz);
        // Searched from the Quiz tile and not from the sheet, because the tiles share these inner
        // object names.
        auto* pill = quiz->findChild<RoundedBox*>(QStringLiteral("infoActionPill"));
        QVERIFY(pill);
        QCOMPARE(pill->fillColour(), AppTokens::surface2(pill));
        QCOMPARE(pill->outlineColour(), AppTokens::border(pill));
        auto* icon = quiz->findChild<KitIconView*>(QStringLiteral("infoActionIcon"));
        QVERIFY(icon);
        QCOMPARE(icon->width(), 16);
        QCOMPARE(icon->color(), AppTokens::accent(icon));
        auto* label = quiz->findChild<KitText*>(QStringLiteral("infoActionLabel"));
        QCOMPARE(label->text(), QStringLiteral("Quiz"));
        QCOMPARE(label->textStyle().color, AppTokens::ink(label));
        QCOMPARE(label->textStyle().font.weight(), QFont::Bold);
        // Goes from the text up to its parent and down again, so the track found is the one that
        // belongs to this text.
        auto* track = sheet->findChild<KitText*>(QStringLiteral("watchedText"))->parentWidget()->findChild<RoundedBox*>(QStringLiteral("watchedTrack"));
        QVERIFY(track);
        QCOMPARE(track->fillColour(), AppTokens::surface2(track));
        // The section names are extra-bold; the difficulty tags bold accent on accent-soft.
        auto* header = sheet->findChild<KitText*>(QStringLiteral("infoSection"));
        // The first section heading in the sheet; it is there even though no enrichment has been
        // given yet.
        QCOMPARE(header->text(), QStringLiteral("AI SUMMARY"));
        QCOMPARE(header->textStyle().font.weight(), QFont::ExtraBold);
        QCOMPARE(header->textStyle().color, AppTokens::muted(header));
        VideoEnrichment e;
        e.difficulty.label = QStringLiteral("Moderate");
        in.enrichment = e;
        std::unique_ptr<QWidget> rated(video_info_sheet::build(in, {}));
        const auto tags = rated->findChildren<RoundedBox*>(QStringLiteral("infoTag"));
        // Only the label has been set, yet three tags are shown: the other two are filled from
        // values the enrichment has by default, such as the density of 3 out of 5.
        QCOMPARE(tags.size(), 3);
        QCOMPARE(tags[0]->fillColour(), AppTokens::accentSoft(tags[0]));
        auto* tagText = tags[1]->findChild<KitText*>(QStringLiteral("infoTagText"));
        QCOMPARE(tagText->text(), QStringLiteral("Concept density 3/5"));
        QCOMPARE(tagText->textStyle().color, AppTokens::accent(tagText));
        // A lower bound and not an exact weight, so a heavier face passes as well.
        QVERIFY(tagText->textStyle().font.weight() >= QFont::Bold);
    }

    // The summary sheet's tiles: a key moment seeks from anywhere on it and shows the formatted
    // seconds when it has no time label; a chapter seeks only from its time pill and colours its
    // exam relevance by the exact word.
    void summaryTilesSeekAndColourTheirRelevance() {
        VideoEnrichment e;
        // Has no time label, so the tile must write its 75 seconds as 1:15; the second moment
        // brings "2:10" and keeps it.
        e.keyMoments.append({QString(), 75, QStringLiteral("Preload"), QStringLiteral("Sets the stretch")});
        e.keyMoments.append({QStringLiteral("2:10"), 130, QStringLiteral("Afterload"), QString()});
        // One chapter for each word. "High" differs from "high" only in its capital, and the last
        // is empty.
        const QStringList relevances{"high", "High", "medium", "low", ""};
        // Chapter i starts at 60 × i + 5 seconds. Chapter 0 has no timestamp but two key facts;
        // the others have a timestamp such as "1:00" and no facts.
        for (int i = 0; i < relevances.size(); ++i)
            e.chapterSummaries.append({QStringLiteral("Chapter %1").arg(i), i == 0 ? QString() : QStringLiteral("%1:00").arg(i), 60 * i + 5,
                                       QStringLiteral("Summary"), i == 0 ? QStringList{"fact one", "fact two"} : QStringList{}, relevances[i]});
        QList<qint64> seeks;
        std::unique_ptr<QWidget> sheet(video_ai_sheets::summarySheet(e, [&seeks](qint64 s) -> QCoro::Task<void> {
            seeks << s;
            co_return;
        }));
        sheet->resize(600, 900);
        sheet->show();
        // The clicks below aim at points computed from the tiles' sizes, so the sheet has to be
        // laid out on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
        const auto moments = sheet->findChildren<VideoTapRow*>(QStringLiteral("momentTile"));
        QCOMPARE(moments.size(), 2);
        QCOMPARE(moments[0]->findChild<KitText*>(QStringLiteral("momentTime"))->text(), QStringLiteral("1:15"));
        QCOMPARE(moments[1]->findChild<KitText*>(QStringLiteral("momentTime"))->text(), QStringLiteral("2:10"));
        // Aims 8 px from the right edge at half height, far from the time on the tile, to show
        // that the whole row takes the tap.
        QTest::mouseClick(moments[0], Qt::LeftButton, {}, QPoint(moments[0]->width() - 8, moments[0]->height() / 2));
        QCOMPARE(seeks, QList<qint64>{75});
        const auto chapters = sheet->findChildren<QWidget*>(QStringLiteral("chapterSummaryTile"));
        QCOMPARE(chapters.size(), 5);
        // Aims at the middle of the tile, 4 px above its lower edge, so the click lands on the
        // chapter but not on its time pill.
        QTest::mouseClick(chapters[1], Qt::LeftButton, {}, QPoint(chapters[1]->width() / 2, chapters[1]->height() - 4));
        QCOMPARE(seeks.size(), 1);  // the tile itself does not seek
        auto* pill = chapters[0]->findChild<sheet_parts::CtaButton*>(QStringLiteral("chapterTimePill"));
        QCOMPARE(pill->label(), QStringLiteral("0:05"));  // no timestamp: the formatted seconds
        QTest::mouseClick(pill, Qt::LeftButton);
        // Chapter 0 starts at 60 × 0 + 5 = 5 seconds, the same value its pill shows as 0:05.
        QCOMPARE(seeks.last(), 5);
        QCOMPARE(chapters[0]->findChildren<KitText*>(QStringLiteral("keyFact")).size(), 2);
        QCOMPARE(chapters[0]->findChild<KitText*>(QStringLiteral("chapterSummaryText"))->textStyle().height, 1.45);
        // Exact words: "High" is muted though it reads HIGH; an empty relevance shows no pill.
        const QList<int> tones{int(video_ai_rules::RelevanceTone::danger), int(video_ai_rules::RelevanceTone::muted),
                               int(video_ai_rules::RelevanceTone::warning), int(video_ai_rules::RelevanceTone::success)};
        // Stops before the fifth chapter, whose empty relevance has no pill to look at. The list
        // of tones follows the first four words.
        for (int i = 0; i < 4; ++i) {
            auto* relevance = chapters[i]->findChild<QWidget*>(QStringLiteral("examRelevance"));
            QVERIFY(relevance);
            QCOMPARE(relevance->property("tone").toInt(), tones[i]);
            QCOMPARE(relevance->findChild<KitText*>(QStringLiteral("examRelevanceText"))->text(), relevances[i].toUpper());
        }
        // An empty word must leave the pill out, not draw an empty one.
        QVERIFY(!chapters[4]->findChild<QWidget*>(QStringLiteral("examRelevance")));
        // The information sheet writes the label as it came, then " · " and the title, an empty
        // label included: only the summary sheet stands in the formatted seconds.
        video_info_sheet::Inputs in;
        // The same enrichment goes into the information sheet, so the two ways of writing a moment
        // are compared on the same data.
        in.title = QStringLiteral("Cardiac cycle");
        in.enrichment = e;
        std::unique_ptr<QWidget> info(video_info_sheet::build(in, {}));
        QStringList lines;
        for (auto* row : info->findChildren<VideoTapRow*>(QStringLiteral("infoMoment"))) lines << row->accessibleName();
        // The first line starts with the separator, because its empty label is written as it is.
        QCOMPARE(lines, (QStringList{" · Preload", "2:10 · Afterload"}));
        QCOMPARE(info->findChild<KitText*>(QStringLiteral("infoMomentHeading"))->textStyle().font.weight(), QFont::Bold);
    }

    // The bar's seven buttons, left to right: a 22 px icon over a semi-bold label, both ink-2;
    // a press hands the button's action to the handler.
    void aiToolbarButtons() {
        // Declared before the bar, whose callback keeps a reference to it.
        QList<VideoAiAction> pressed;
        VideoAiToolbar bar([&pressed](VideoAiAction a) { pressed << a; });
        bar.resize(700, 80);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The order in which the buttons are pressed, and so the order in which their actions must
        // arrive.
        const QList<VideoAiAction> order{VideoAiAction::summary, VideoAiAction::search, VideoAiAction::quiz, VideoAiAction::explain,
                                         VideoAiAction::concepts, VideoAiAction::notes, VideoAiAction::lectureVsNotes};
        QStringList labels;
        for (VideoAiAction a : order) {
            // Each button is found through the name its action maps to, so a missing button fails
            // here and does not shift the labels after it.
            auto* button = bar.findChild<QWidget*>(VideoAiToolbar::buttonName(a));
            QVERIFY(button);
            auto* icon = button->findChild<KitIconView*>();
            QCOMPARE(icon->width(), 22);
            QCOMPARE(icon->color(), AppTokens::ink2(icon));
            auto* label = button->findChild<KitText*>(QStringLiteral("toolbarLabel"));
            labels << label->text();
            QCOMPARE(label->textStyle().color, AppTokens::ink2(label));
            QCOMPARE(label->textStyle().font.weight(), QFont::DemiBold);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(labels, (QStringList{"Summary", "Search", "Quiz", "AI", "Concepts", "Notes", "vs Book"}));
        // Seven presses must give seven actions in the same order, so a button wired to another
        // button's action is caught.
        QCOMPARE(pressed, order);
    }

    // Each tool's text form, in the tool bar's order.
    void aiActionsHaveTheirTextForm() {
        // Fixes the texts of the seven actions. The form is the type's name, a dot and the
        // enumerator, so renaming an enumerator changes it.
        QStringList names;
        for (VideoAiAction a : {VideoAiAction::summary, VideoAiAction::search, VideoAiAction::quiz, VideoAiAction::explain, VideoAiAction::concepts,
                                VideoAiAction::notes, VideoAiAction::lectureVsNotes})
            names << videoAiActionText(a);
        QCOMPARE(names, (QStringList{"VideoAiAction.summary", "VideoAiAction.search", "VideoAiAction.quiz", "VideoAiAction.explain",
                                     "VideoAiAction.concepts", "VideoAiAction.notes", "VideoAiAction.lectureVsNotes"}));
    }

    // No answer and a failure each say why under the error icon; Refresh asks again.
    void explainSheetSaysWhyItHasNoAnswer_data() {
        // Chooses between the two ways of having no answer: an exception, or a finished call that
        // holds nothing.
        QTest::addColumn<bool>("throws");
        QTest::addColumn<QString>("said");
        QTest::newRow("no answer") << false
                                   << QStringLiteral("Couldn't reach the AI service. Check your connection and try again — if this keeps happening, "
                                                     "your session may have expired (try signing out and back in).");
        QTest::newRow("a failure") << true << QStringLiteral("Sorry, something went wrong: boom");
    }
    // Opens the sheet with a service that fails in the row's way and checks the message, first
    // after the opening and again after Refresh.
    void explainSheetSaysWhyItHasNoAnswer() {
        QFETCH(bool, throws);
        QFETCH(QString, said);
        // Counts the calls to the service, so the test can tell a second request from a message
        // that just stayed on screen.
        int asked = 0;
        VideoExplainSheet sheet({}, QStringLiteral("https://m.example/a.mp4"), 42,
                                [&asked, throws](QString, QString, qint64 at) -> QCoro::Task<std::optional<VideoExplainResult>> {
                                    ++asked;
                                    // Guards the position: with any second other than 42 the
                                    // service gives an answer, so no error text would appear and
                                    // the checks below would fail.
                                    if (at != 42) co_return VideoExplainResult{};
                                    // Thrown inside the coroutine, so it reaches the sheet when
                                    // the sheet awaits the task. Its text, boom, ends the message
                                    // the student sees.
                                    if (throws) throw std::runtime_error("boom");
                                    co_return std::nullopt;
                                });
        QVERIFY(sheet.loading());  // waiting from the start, before any answer
        QVERIFY(sheet.errorText().isEmpty());
        sheet.show();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !sheet.loading(); }));
        QCOMPARE(sheet.errorText(), said);
        // The message is known as soon as loading ends, but the label that shows it may be built a
        // moment later, so it is awaited separately.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet.findChild<KitText*>(QStringLiteral("explainErrorText")) != nullptr; }));
        QCOMPARE(sheet.findChild<KitText*>(QStringLiteral("explainErrorText"))->text(), said);
        QTest::mouseClick(sheet.findChild<QWidget*>(QStringLiteral("explainRefreshButton")), Qt::LeftButton);
        // Needs both conditions: the second request must have been made and must be over, as
        // loading is also false before it starts.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return asked == 2 && !sheet.loading(); }));
        QCOMPARE(sheet.errorText(), said);
    }

    // An answer without explanation, mnemonic or takeaways shows only the stretch it covers; the
    // takeaways come one a line.
    void explainSheetShowsWhatTheAnswerHolds() {
        // The first pass gets an answer with nothing in it, the second one with a window, a
        // mnemonic and two takeaways.
        for (const bool full : {false, true}) {
            VideoExplainSheet sheet({}, QStringLiteral("https://m.example/a.mp4"), 42,
                                    [full](QString, QString, qint64) -> QCoro::Task<std::optional<VideoExplainResult>> {
                                        VideoExplainResult r;
                                        if (full) {
                                            r.windowLabel = QStringLiteral("1:10 – 1:40");
                                            r.mnemonic = QStringLiteral("ST up, artery shut");
                                            r.bullets = {QStringLiteral("Leads name the wall"), QStringLiteral("Time is muscle")};
                                        }
                                        co_return r;
                                    });
            sheet.show();
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet.findChild<QWidget*>(QStringLiteral("explainWindow")) != nullptr; }));
            // Collects the texts of the window box, so a second line in it would fail the
            // comparison too.
            QStringList window;
            for (auto* t : sheet.findChild<QWidget*>(QStringLiteral("explainWindow"))->findChildren<KitText*>()) window << t->text();
            // Without a window label the box is not left out but falls back to a general sentence.
            QCOMPARE(window, QStringList{full ? QStringLiteral("1:10 – 1:40") : QStringLiteral("Around your current position")});
            QCOMPARE(sheet.findChild<QWidget*>(QStringLiteral("explainMnemonic")) != nullptr, full);
            // The window box on the soft accent, the memory trick on the soft warning.
            QCOMPARE(sheet.findChild<RoundedBox*>(QStringLiteral("explainWindow"))->fillColour(), AppTokens::accentSoft(&sheet));
            if (full)
                QCOMPARE(sheet.findChild<RoundedBox*>(QStringLiteral("explainMnemonic"))->fillColour(), AppTokens::warningSoft(&sheet));
            const QStringList takeaways = full ? QStringList{QStringLiteral("Leads name the wall"), QStringLiteral("Time is muscle")} : QStringList{};
            // One widget for each takeaway, in the order of the answer; an answer without
            // takeaways gives an empty list.
            QCOMPARE(studyNames(&sheet, QStringLiteral("explainBullet")), takeaways);
            // Neither pass sets an explanation, so its text must be missing even from the fuller
            // answer.
            QVERIFY(!sheet.findChild<QWidget*>(QStringLiteral("explainText")));
        }
    }

    // With nothing found, the cross-video sheet's search-off icon is 36 px and the transcript
    // search's 40 px, both muted.
    void aiSheetNoResultIcons_data() {
        // Selects the sheet to build; the next two columns give the object name of its empty view
        // and the icon's side in pixels.
        QTest::addColumn<bool>("crossVideo");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("side");
        QTest::newRow("cross-video: no other videos") << true << "crossVideoEmpty" << 36;
        QTest::newRow("transcript search: no matches") << false << "searchNoMatches" << 40;
    }
    // Gives each sheet a search that finds nothing and inspects the icon of the view that takes
    // the place of the results.
    void aiSheetNoResultIcons() {
        QFETCH(bool, crossVideo);
        QFETCH(QString, view);
        QFETCH(int, side);
        std::unique_ptr<QWidget> sheet;
        if (crossVideo) {
            sheet.reset(new CrossVideoConceptSheet(QStringLiteral("Angina"), [](QString) -> QCoro::Task<QList<CrossVideoConceptHit>> { co_return {}; }, {}));
            sheet->show();
        } else {
            // Keeps a pointer of the exact type beside the owning one, because run() belongs to
            // the search sheet and not to QWidget.
            auto* search = new TranscriptSearchSheet(QStringLiteral("https://m.example/a.mp4"),
                                                     [](QString, QString) -> QCoro::Task<QList<TranscriptHit>> { co_return {}; }, {});
            sheet.reset(search);
            sheet->show();
            // The transcript search has no query of its own at the start, so one is run by hand;
            // the cross-video sheet searches for its concept without this.
            search->run(QStringLiteral("murmur"));
        }
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet->findChild<QWidget*>(view) != nullptr; }));
        auto* icon = sheet->findChild<QWidget*>(view)->findChild<KitIconView*>();
        QVERIFY(icon);
        QCOMPARE(icon->name(), QStringLiteral("search_off"));
        QCOMPARE(icon->size(), QSize(side, side));
        // Compared with the colour of the sheet's theme, so the icon must follow the theme.
        QCOMPARE(icon->color(), AppTokens::muted(sheet.get()));
    }

    // Both rows get the same pattern except for the number of videos, so the empty state in the
    // second row can only come from the zero.
    void facultySheetShowsThePatternOrSaysThereIsNone_data() {
        QTest::addColumn<qint64>("videos");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("a pattern") << qint64(3) << QStringList{QStringLiteral("3 videos"), QStringLiteral("143 words/min"), QStringLiteral("4 avg concepts/video")};
        QTest::newRow("no videos: no data, whatever else it holds") << qint64(0) << QStringList{};
    }
    // Reads the figures by their accessible names, and expects the empty view exactly when there
    // are no figures.
    void facultySheetShowsThePatternOrSaysThereIsNone() {
        QFETCH(qint64, videos);
        QFETCH(QStringList, figures);
        FacultyTeachingPattern p;
        p.videoCount = videos;
        // Shown as whole words per minute: 142.6 becomes 143. A format that cuts off the decimals
        // would give 142 and fail.
        p.avgWordsPerMinute = 142.6;
        p.avgConceptsPerVideo = 4;
        p.teachingStyle = QStringLiteral("Case first, then the rule.");
        FacultyPatternSheet sheet(QStringLiteral("Dr. Arvind Pillai"),
                                  [p](QString) -> QCoro::Task<std::optional<FacultyTeachingPattern>> { co_return p; });
        sheet.show();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !sheet.loading(); }));
        QCOMPARE(studyNames(&sheet, QStringLiteral("facultyFigure")), figures);
        QCOMPARE(sheet.findChild<QWidget*>(QStringLiteral("facultyEmpty")) != nullptr, figures.isEmpty());
    }

    // A download of the older player that stops without finishing (paused, failed or
    // cancelled) clears the store's downloading mark and the entry's ring; a later update of
    // the queue no longer reaches the entry.
    void legacyDownloadThatStopsClearsTheStore_data() {
        // The status travels as an int through the test table and is turned back into the enum
        // when the update is built.
        QTest::addColumn<int>("status");
        QTest::newRow("paused") << int(DownloadStatus::paused);
        QTest::newRow("failed") << int(DownloadStatus::failed);
        QTest::newRow("cancelled") << int(DownloadStatus::cancelled);
    }

    // Starts a download from the older player's entry and then reports the stop itself, so the
    // three endings need no real interruption.
    void legacyDownloadThatStopsClearsTheStore() {
        QFETCH(int, status);
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        QTemporaryDir docs;
        // The older player's entry uses the shared service and not one passed in, so the test
        // points that service at its temporary folder and has to undo it.
        DownloadService::instance().setDocumentsFolder(docs.path());
        const QString sample = w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/sample.mp4");
        const QString id = QStringLiteral("lec-legacy-stop");
        w.world.open(QStringLiteral("videoplaydetaillegacy"), QVariantMap{{QStringLiteral("videoPlayUrl"), sample},
                                                                           {QStringLiteral("titleId"), id},
                                                                           {QStringLiteral("title"), QStringLiteral("Older lecture")}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        auto* entry = w.screen()->findChild<LegacyDownloadButton*>();
        QVERIFY(entry);
        // Looks the store up from the entry, so it is the same one the entry writes its marks to.
        auto* store = AppScope::find<VideoCategoryStore>(entry);
        QVERIFY(store);
        entry->download(sample, QStringLiteral("SD 360p"));
        // The mark and the ring are there as soon as download() returns; without them the checks
        // after the stop would prove nothing.
        QVERIFY(store->isDownloading(id));
        QVERIFY(entry->progressRing());
        // Only the id and the status are filled in, as the id is what ties an update to the entry.
        DownloadTask stopped;
        stopped.titleId = id;
        stopped.status = DownloadStatus(status);
        emit DownloadService::instance().updates(stopped);
        // Checked right after the signal, with no wait: the entry has to react while the update is
        // being delivered.
        QVERIFY(!store->isDownloading(id));
        QVERIFY(!entry->progressRing());
        // A stop is not a finished copy, so the entry must go back to offering the download.
        QVERIFY(!entry->downloaded());
        // The queued download is still real, since only its update was made up. It is cancelled
        // before the shared service loses the folder it was given.
        DownloadService::instance().cancel(id);
        DownloadService::instance().setDocumentsFolder(QString());
    }

    // The older player's own download entry: the chosen rendition goes to the queue with its
    // label, the entry turns "Downloaded" when the copy lands, and deleting it closes the player.
    void legacyPlayerDownloadsItsChosenRendition() {
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        QTemporaryDir docs;
        DownloadService::instance().setDocumentsFolder(docs.path());
        const QString sample = w.world.sandbox().baseUrl().toString() + QStringLiteral("/media/video/sample.mp4");
        const QString id = QStringLiteral("lec-legacy-1");
        // Two stream renditions, the larger first, so chip 0 is 720p and chip 1 is 360p. The links
        // differ in their query, which shows later which one was queued.
        QVariantList renditions{QVariantMap{{QStringLiteral("rendition"), QStringLiteral("720p")}, {QStringLiteral("quality"), QStringLiteral("hd")},
                                            {QStringLiteral("link"), sample + QStringLiteral("?r=720")}, {QStringLiteral("size_short"), QStringLiteral("1.2 MB")}},
                                QVariantMap{{QStringLiteral("rendition"), QStringLiteral("360p")}, {QStringLiteral("quality"), QStringLiteral("sd")},
                                            {QStringLiteral("link"), sample}, {QStringLiteral("size_short"), QStringLiteral("0.6 MB")}}};
        // The topic list is opened below the player, so there is a page to return to when the
        // player is popped or closed.
        w.world.open(QStringLiteral("videotopiclist"), QVariantMap{{QStringLiteral("subcategoryId"), QStringLiteral("sub-card-1")}});
        w.world.open(QStringLiteral("videoplaydetaillegacy"), QVariantMap{{QStringLiteral("videoPlayUrl"), sample},
                                                                           {QStringLiteral("titleId"), id},
                                                                           {QStringLiteral("title"), QStringLiteral("Older lecture")},
                                                                           {QStringLiteral("downloadVideoData"), renditions},
                                                                           {QStringLiteral("videoQuality"), renditions}});
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen()->store()->ready(); }));
        // Kept to tell this player from the second one opened further down, and guarded because
        // popping it may delete it.
        QPointer<VideoPlayerScreen> player = w.screen();
        auto* entry = player->findChild<LegacyDownloadButton*>();
        QVERIFY(entry);
        // The server's measure of each stream rendition replaces the size the rows came with.
        const QRegularExpression measured(QStringLiteral("^\\d+(\\.\\d\\d)? (B|KB|MB)$"));
        // The pattern allows two decimals or none, so the given "1.2 MB" and "0.6 MB" do not
        // match. A match therefore proves that the measured size has replaced them.
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            return entry->options().size() == 2 && measured.match(entry->options()[0].size).hasMatch() &&
                   measured.match(entry->options()[1].size).hasMatch();
        }));
        QTest::mouseClick(entry->findChild<QWidget*>(QStringLiteral("downloadButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("legacyDownloadDialog")) != nullptr; }));
        QVERIFY(!w.named<QWidget>(QStringLiteral("legacyDeleteOffer")));  // nothing on the device yet
        // The first chip starts chosen: filled in the theme's blueFinal with a white label in the
        // large body style; the other is clear, outlined in the text colour at 28 %, its label
        // in the small title style. The chips stand 16.5 apart (16 or 17 whole pixels).
        auto* first = w.named<LegacyQualityChip>(QStringLiteral("legacyQuality_0"));
        auto* second = w.named<LegacyQualityChip>(QStringLiteral("legacyQuality_1"));
        QVERIFY(first && second);
        QVERIFY(first->selected() && !second->selected());
        QCOMPARE(first->fillColour(), ThemeManager::blueFinal());
        QCOMPARE(first->labelColour(), QColor(Qt::white));
        // The chosen chip and the other one use different text styles, so a change of choice
        // changes the font as well as the colours.
        QCOMPARE(first->labelFont().pixelSize(), AppTokens::bodyLg(first).font.pixelSize());
        QCOMPARE(second->fillColour().alpha(), 0);
        QCOMPARE(second->outlineColour(), kit_color::at(AppTokens::ink(second), 0.28));
        QCOMPARE(second->labelFont().pixelSize(), AppTokens::titleSm(second).font.pixelSize());
        QCOMPARE(second->labelFont().weight(), AppTokens::titleSm(second).font.weight());
        const QWidget* firstCell = first->parentWidget();
        // Measured between the cells that hold the chips: from the right edge of the first to the
        // left edge of the second.
        const int gap = second->parentWidget()->x() - (firstCell->x() + firstCell->width());
        // When the dialog is too narrow the second chip wraps to the next row; the gap then has no
        // meaning and is not checked.
        QVERIFY2(second->parentWidget()->y() != firstCell->y() || gap == 16 || gap == 17, qPrintable(QString::number(gap)));
        // "Download" is filled in #0048D0 whatever the theme.
        QCOMPARE(w.named<sheet_parts::CtaButton>(QStringLiteral("legacyDownloadStart"))->fillColour(), QColor(0x00, 0x48, 0xD0));
        QVERIFY(w.shot(QStringLiteral("legacy_download_dialog_light")));
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("legacyQuality_1")), Qt::LeftButton);
        // The choice is exclusive: picking the second chip releases the first one, which loses its
        // fill.
        QVERIFY(second->selected() && !first->selected());
        QCOMPARE(first->fillColour().alpha(), 0);
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("legacyDownloadStart")), Qt::LeftButton);
        // While the queue works on it the icon is followed by the ring with the store's percent,
        // and no label.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return entry->progressRing() != nullptr; }));
        // Only the percent sign is checked, since the number depends on how far the transfer has
        // come.
        QVERIFY(entry->progressRing()->centreText().endsWith(QLatin1Char('%')));
        QVERIFY(!entry->findChild<sheet_parts::CtaButton*>(QStringLiteral("downloadButton"))->isVisible());
        QCOMPARE(entry->findChild<sheet_parts::CtaButton*>(QStringLiteral("downloadIcon"))->labelColour(), QColor(0x00, 0x48, 0xD0));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return DownloadService::instance().getTask(id).has_value(); }));
        // The link without the query is that of 360p, so the chip that was picked decided the
        // address.
        QCOMPARE(DownloadService::instance().getTask(id)->url, sample);
        // The label joins the quality in capitals with the rendition: "sd" and "360p" give "SD
        // 360p".
        QCOMPARE(DownloadService::instance().getTask(id)->quality, QStringLiteral("SD 360p"));
        // A second press while it is queued hands nothing new over.
        entry->download(sample, QStringLiteral("SD 360p"));
        // A real transfer from the sandbox, so it gets 15 seconds and not the default wait.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return entry->downloaded(); }, 15000));
        // The record of the copy is awaited on its own, because the entry may turn to "Downloaded"
        // before the record can be read.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return DbHelper().getVideoByTitleId(id).has_value(); }));
        // Landed: no ring, the green check and "Downloaded" in the entry's grey (the lecture
        // still plays from where it opened, not from the copy).
        QVERIFY(!entry->progressRing());
        auto* landed = entry->findChild<sheet_parts::CtaButton*>(QStringLiteral("downloadButton"));
        QVERIFY(landed->isVisible());
        QCOMPARE(landed->label(), QStringLiteral("Downloaded"));
        // Grey while the stream is playing; the label turns green only when the player runs from
        // the copy, as it does after the second opening.
        QCOMPARE(landed->labelColour(), AppTokens::lectureGrey(landed));
        auto* check = entry->findChild<sheet_parts::CtaButton*>(QStringLiteral("downloadIcon"));
        QCOMPARE(check->labelColour(), AppTokens::success(check));
        // The copy that landed is not the one playing, so the dialog offers no "Delete" yet; it
        // opens again on the rendition chosen last time.
        QTest::mouseClick(entry->findChild<QWidget*>(QStringLiteral("downloadButton")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("legacyDownloadDialog")) != nullptr; }));
        QVERIFY(!w.named<QWidget>(QStringLiteral("legacyDeleteOffer")));
        // The choice of 360p outlived the first dialog, which was closed when the download began.
        QVERIFY(w.named<LegacyQualityChip>(QStringLiteral("legacyQuality_1"))->selected());
        QVERIFY(!w.named<LegacyQualityChip>(QStringLiteral("legacyQuality_0"))->selected());
        QVERIFY(Overlays::close(w.named<QWidget>(QStringLiteral("legacyDownloadDialog"))));
        // Lets the dialog go completely before the player is popped, so no overlay is left over
        // the topic list.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
        // Opened again, the lecture plays from its copy: the entry is green throughout and the
        // dialog offers "Delete", which asks on top of it; a yes closes both dialogs and the
        // player, and says so.
        QVERIFY(Navigator::of(player)->pop());
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() == QLatin1String("videotopiclist"); }));
        // The same arguments as before, with the network address among them: it is the stored
        // copy, found by the title id, that makes the difference this time.
        w.world.open(QStringLiteral("videoplaydetaillegacy"), QVariantMap{{QStringLiteral("videoPlayUrl"), sample},
                                                                           {QStringLiteral("titleId"), id},
                                                                           {QStringLiteral("title"), QStringLiteral("Older lecture")},
                                                                           {QStringLiteral("downloadVideoData"), renditions},
                                                                           {QStringLiteral("videoQuality"), renditions}});
        // Compares with the first player's pointer, which is null once that page is deleted, so
        // the newest player is also checked for being there.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() && w.screen() != player.data() && w.screen()->store()->ready(); }));
        // The old entry belonged to the player that was popped, so the pointer is taken again from
        // the new one.
        entry = w.screen()->findChild<LegacyDownloadButton*>();
        QVERIFY(entry && entry->downloaded());
        auto* offline = entry->findChild<sheet_parts::CtaButton*>(QStringLiteral("downloadButton"));
        QCOMPARE(offline->label(), QStringLiteral("Downloaded"));
        QCOMPARE(offline->labelColour(), AppTokens::success(offline));
        QTest::mouseClick(offline, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("legacyDeleteOffer")) != nullptr; }));
        // "Delete" in the dialog and in its confirmation is pure red (#FF0000), and follows
        // "Download" in the row of actions.
        QCOMPARE(w.named<sheet_parts::CtaButton>(QStringLiteral("legacyDeleteOffer"))->fillColour(), QColor(0xFF, 0x00, 0x00));
        {
            QWidget* offer = w.named<QWidget>(QStringLiteral("legacyDeleteOffer"));
            QWidget* start = w.named<QWidget>(QStringLiteral("legacyDownloadStart"));
            // Both positions are mapped to their common window, because the two buttons' own x
            // values need not share a parent.
            QVERIFY(start && start->mapTo(offer->window(), QPoint()).x() < offer->mapTo(offer->window(), QPoint()).x());
            QVERIFY(w.shot(QStringLiteral("legacy_download_dialog_with_delete")));
        }
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("legacyDeleteOffer")), Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("legacyDeleteConfirm")) != nullptr; }));
        QCOMPARE(w.named<sheet_parts::CtaButton>(QStringLiteral("legacyDeleteConfirm"))->fillColour(), QColor(0xFF, 0x00, 0x00));
        // The confirmation lies over the download dialog, which stays open until the answer.
        QCOMPARE(Overlays::openCount(w.world.window()), 2);
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("legacyDeleteConfirm")), Qt::LeftButton);
        // Follows the effects one by one: the record of the copy goes, the player gives way to the
        // topic list, the overlays close and the message appears.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !DbHelper().getVideoByTitleId(id).has_value(); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.world.top() == QLatin1String("videotopiclist"); }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return Overlays::openCount(w.world.window()) == 0; }));
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            // Looks at the newest message only, since an earlier one may still be on screen.
            const auto toasts = BottomToast::visibleToasts(w.world.window());
            return !toasts.isEmpty() && toasts.last()->message() == QStringLiteral("Offline downloaded video has been deleted successfully!");
        }));
        // The shared service outlives this test, so it must not be left with a folder that is
        // deleted when the temporary directory goes.
        DownloadService::instance().setDocumentsFolder(QString());
    }


    // The concept taught now floats over the picture and follows the position; its "x" hides
    // that concept until the position moves into another one, and only the last closed
    // concept stays hidden. A press opens the live-concepts sheet.
    void liveConceptOverPictureFollowsThePosition() {
        // The light pass runs the whole sequence. The dark one stops after its picture, as the
        // rules on closing do not depend on the theme.
        for (bool dark : {false, true}) {
            StudySheetsWorld w(dark);
            QVERIFY(w.world.ready());
            QVERIFY(w.openLecture(QStringLiteral("vid-card-5")));
            // The chip floats over the full-screen picture, with the controls.
            w.screen()->enterFullScreen();
            VideoPlayerStore* store = w.screen()->store();
            const QList<VideoConcept> timeline = store->enrichment()->conceptTimeline;
            QCOMPARE(timeline.size(), 3);
            // Taken after entering full screen and used through the whole pass.
            LiveConceptChip* chip = w.screen()->liveConcept();
            // The screen redraws at most every 100 ms: each move waits that long first.
            auto at = [&](qint64 seconds) {
                // The chip is refreshed along with the screen, so without the pause a move could
                // fall inside the 100 ms of the one before and leave the chip unchanged.
                QTest::qWait(110);
                w.players.last()->moveTo(seconds * 1000);
                // Returns whether the store reached the second, so each move can be wrapped in
                // QVERIFY.
                return VideoCatalogueWorld::waitFor([&] { return store->positionSeconds() == seconds; });
            };
            QVERIFY(at(timeline[1].seconds + 3));
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return chip->isVisible(); }));
            QCOMPARE(chip->findChild<KitText*>(QStringLiteral("liveConceptName"))->text(), timeline[1].conceptName);
            QCOMPARE(chip->findChild<KitText*>(QStringLiteral("liveConceptOneLiner"))->text(), timeline[1].oneLiner);
            // Pinned 12 px from the left and 60 px from the top and right of the picture.
            QCOMPARE(chip->geometry().topLeft(), QPoint(12, 60));
            // QRect's right() is left + width − 1, hence the extra 1: in a picture 1000 px wide
            // the last column of the chip is 939, which leaves 60 px free.
            QCOMPARE(chip->geometry().right(), chip->parentWidget()->width() - 60 - 1);
            QVERIFY(w.shot(dark ? QStringLiteral("live_concept_dark") : QStringLiteral("live_concept_light")));
            if (dark) break;
            QTest::mouseClick(chip->findChild<QWidget*>(QStringLiteral("liveConceptClose")), Qt::LeftButton);
            QVERIFY(!chip->isVisible());
            // Seven seconds further on but still inside the concept that was closed, so the chip
            // has to stay hidden.
            QVERIFY(at(timeline[1].seconds + 10));
            QVERIFY(!chip->isVisible());
            // Moving into another concept brings the chip back, with the name of that concept.
            QVERIFY(at(timeline[0].seconds + 2));
            QVERIFY(chip->isVisible());
            QCOMPARE(chip->findChild<KitText*>(QStringLiteral("liveConceptName"))->text(), timeline[0].conceptName);
            QVERIFY(at(timeline[1].seconds + 3));
            QVERIFY(!chip->isVisible());  // still the last one closed
            QVERIFY(at(timeline[0].seconds + 2));
            // Closing the first concept replaces the second as the one remembered, since only one
            // closed concept is kept.
            chip->dismiss();
            QVERIFY(at(timeline[1].seconds + 3));
            QVERIFY(chip->isVisible());  // closing another one lets it back
            QTest::mouseClick(chip, Qt::LeftButton);
            QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("conceptsSheet")) != nullptr; }));
            // The sheet opened from the chip must mark a concept as well, so both views follow the
            // same position.
            QCOMPARE(w.named<QWidget>(QStringLiteral("conceptsSheet"))->findChildren<QWidget*>(QStringLiteral("currentConcept")).size(), 1);
            QVERIFY(Overlays::dismissTop(w.world.window()));
            // Past the last concept's minute nothing is pinned.
            QVERIFY(at(timeline[2].seconds + 61));
            QVERIFY(!chip->isVisible());
        }
    }

    // The prerequisite chips: the server's matches, else one plain chip per prerequisite; a
    // matched chip's player arguments carry the addresses only when they are there.
    void prerequisiteEntriesAndArguments() {
        // A match with an address but no stream link, so one of the two optional arguments is
        // present and the other is not.
        PrerequisiteMatch titled;
        titled.query = QStringLiteral("Typical angina");
        titled.contentId = QStringLiteral("vid-card-5");
        titled.title = QStringLiteral("Stable angina");
        titled.contentUrl = QStringLiteral("https://m.example/a.mp4");
        QCOMPARE(PrerequisiteChips::entriesFor({QStringLiteral("a")}, {titled}).size(), 1);
        // An empty list of matches falls back to the prerequisites themselves, one entry each and
        // in their order.
        const QList<PrerequisiteMatch> plain = PrerequisiteChips::entriesFor({QStringLiteral("a"), QStringLiteral("b")}, {});
        QCOMPARE(plain.size(), 2);
        // A plain entry has only its query and no lecture behind it, so matched() is false.
        QVERIFY(!plain[0].matched() && plain[1].query == QStringLiteral("b"));
        QVariantMap args = PrerequisiteChips::playerArguments(titled);
        QCOMPARE(args.value(QStringLiteral("title")).toString(), QStringLiteral("Stable angina"));
        QCOMPARE(args.value(QStringLiteral("titleId")).toString(), QStringLiteral("vid-card-5"));
        QCOMPARE(args.value(QStringLiteral("videoPlayUrl")).toString(), QStringLiteral("https://m.example/a.mp4"));
        QVERIFY(!args.contains(QStringLiteral("hlsLink")));
        // A match with neither a title nor an address: the query has to serve as the title, and
        // both address keys are left out.
        PrerequisiteMatch bare;
        bare.query = QStringLiteral("Typical angina");
        bare.contentId = QStringLiteral("vid-card-5");
        args = PrerequisiteChips::playerArguments(bare);
        QCOMPARE(args.value(QStringLiteral("title")).toString(), QStringLiteral("Typical angina"));
        QVERIFY(!args.contains(QStringLiteral("videoPlayUrl")) && !args.contains(QStringLiteral("hlsLink")));
    }

    // From the information sheet: the lecture's prerequisite the sandbox matches to another
    // lecture plays it above this one (the sheet closes first); back returns to this lecture.
    void prerequisiteChipPlaysTheMatchedLecture() {
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        // Relies on the seed: this lecture names a prerequisite that the sandbox finds in
        // vid-card-5.
        QVERIFY(w.openLecture(QStringLiteral("vid-card-1")));
        QPointer<VideoPlayerScreen> first = w.screen();
        QVERIFY(!first->store()->enrichment()->difficulty.assumedPrerequisites.isEmpty());
        QTest::mouseClick(w.named<QWidget>(QStringLiteral("infoButton")), Qt::LeftButton);
        // The chips ask the server for their matches, so they are awaited. Before the answer there
        // would be no matched chip to press.
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            auto* chips = w.named<PrerequisiteChips>(QStringLiteral("prerequisiteChips"));
            return chips && !chips->loading();
        }));
        auto* matched = w.named<sheet_parts::CtaButton>(QStringLiteral("prerequisiteMatched"));
        QVERIFY2(matched, "the sandbox matches the lecture's prerequisite to a lecture's chapter");
        QVERIFY(w.shot(QStringLiteral("info_sheet_prerequisites_light")));
        QTest::mouseClick(matched, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.screen() != first && w.screen() && w.screen()->store()->ready(); }));
        // Checks the content id of the lecture that opened, so playing any other lecture would
        // fail.
        QCOMPARE(w.screen()->store()->inputs().effectiveContentId(), QStringLiteral("vid-card-5"));
        // The information sheet is closed and not stowed, so going back leads to the lecture
        // without a sheet over it.
        QCOMPARE(Overlays::openCount(w.world.window()), 0);
        QVERIFY(first);  // the lecture stays below
    }

    // Every AI sheet opens at its share of the window and its top edge drags it between its
    // lowest and highest share: the explain sheet 0.55 (0.35 … 0.9), the others 0.7 or 0.75
    // (0.4 … 0.95); the download manager 0.6 (0.3 … 0.9); the information sheet 0.7
    // (0.3 … 0.95). Every AI sheet rounds its top corners to 24, the download manager to 28 and
    // the information sheet keeps the kit's 20.
    void sheetsDragBetweenTheirHeights_data() {
        // The number selects the branch that builds the sheet; 4, the download manager, is taken
        // by the default branch. The other columns are shares of the window's height and the
        // corner radius.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("initial");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("corners");
        QTest::newRow("explain") << 0 << 0.55 << 0.35 << 0.9 << 24.0;
        QTest::newRow("transcript search") << 1 << 0.7 << 0.4 << 0.95 << 24.0;
        QTest::newRow("faculty") << 2 << 0.7 << 0.4 << 0.95 << 24.0;
        QTest::newRow("cross-video") << 3 << 0.7 << 0.4 << 0.95 << 24.0;
        QTest::newRow("summary") << 6 << 0.7 << 0.4 << 0.95 << 24.0;
        QTest::newRow("lecture notes") << 7 << 0.75 << 0.4 << 0.95 << 24.0;
        QTest::newRow("download manager") << 4 << 0.6 << 0.3 << 0.9 << 28.0;
        QTest::newRow("information") << 5 << 0.7 << 0.3 << 0.95 << 20.0;
    }
    // Builds one sheet per row with a loader that finds nothing, as the heights must not depend on
    // the content, and drags the grip to both limits.
    void sheetsDragBetweenTheirHeights() {
        QFETCH(int, kind);
        QFETCH(double, initial);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(double, corners);
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        auto* page = new QWidget();
        w.world.showPage(page);
        QWidget* sheet = nullptr;
        switch (kind) {
        case 0:
            sheet = new VideoExplainSheet({}, QStringLiteral("https://m.example/a.mp4"), 42,
                                          [](QString, QString, qint64) -> QCoro::Task<std::optional<VideoExplainResult>> { co_return std::nullopt; });
            break;
        case 1:
            sheet = new TranscriptSearchSheet(QStringLiteral("https://m.example/a.mp4"),
                                              [](QString, QString) -> QCoro::Task<QList<TranscriptHit>> { co_return {}; }, {});
            break;
        case 2:
            sheet = new FacultyPatternSheet(QStringLiteral("Dr A"), [](QString) -> QCoro::Task<std::optional<FacultyTeachingPattern>> { co_return std::nullopt; });
            break;
        case 3:
            sheet = new CrossVideoConceptSheet(QStringLiteral("Angina"), [](QString) -> QCoro::Task<QList<CrossVideoConceptHit>> { co_return {}; }, {});
            break;
        case 6: sheet = video_ai_sheets::summarySheet(video_ai_sheets::ready(std::nullopt), {}); break;
        case 7: sheet = video_ai_sheets::notesSheet(video_ai_sheets::ready(std::nullopt), 0, {}); break;
        case 5: {
            video_info_sheet::Inputs in;
            in.title = QStringLiteral("Cardiac cycle");
            sheet = video_info_sheet::build(in, {});
            break;
        }
        default: {
            // Static, so the folder is not deleted at the end of the row, when the service that
            // uses it may still exist together with its sheet.
            static QTemporaryDir docs;
            // Allocated on the heap and not as a local, because the sheet can live on after this
            // branch and refers to the service.
            auto* downloads = new DownloadService();
            downloads->setDocumentsFolder(docs.path());
            sheet = new DownloadManagerSheet(*downloads);
            // The sheet becomes the owner. Qt deletes children in QObject's destructor, which runs
            // after the sheet's own, so the service is still there while the sheet cleans up.
            downloads->setParent(sheet);
        }
        }
        startTask(QStringLiteral("test sheet heights"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                             Overlays::showSheet(page, sheet)));
        QPointer<QWidget> open(sheet);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return open && open->isVisible(); }));
        QWidget* grip = nullptr;
        // Climbs from the sheet and looks only at the direct children of each ancestor, so the
        // grip found is the one beside this sheet and not one elsewhere in the window.
        for (QWidget* up = sheet->parentWidget(); up && !grip; up = up->parentWidget())
            for (QWidget* g : up->findChildren<QWidget*>(QStringLiteral("sheetGrip"), Qt::FindDirectChildrenOnly)) grip = g;
        QVERIFY(grip);
        // The grip lies in the panel that changes its height, and the panel lies in the overlay
        // layer that holds the corner radius.
        QWidget* panel = grip->parentWidget();
        QWidget* layer = panel->parentWidget();
        QVERIFY(qobject_cast<OverlayLayer*>(layer));
        QCOMPARE(qobject_cast<OverlayLayer*>(layer)->cornerRadius(), corners);
        const int h = w.world.window()->height();
        // Rounds the expected height and allows one pixel either way: a share of 0.55 in a window
        // 800 px high expects 440 and takes 439 to 441.
        const auto near = [&](double share) { return std::abs(panel->height() - int(h * share + 0.5)) <= 1; };
        QVERIFY2(near(initial), qPrintable(QString::number(panel->height())));
        // Presses 10 px down in the grip, moves by dy and lets go there; a negative dy drags
        // upwards.
        const auto drag = [grip](int dy) {
            QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(20, 10));
            // The event is built by hand with the left button held in its buttons, as in a real
            // drag. Its own button is none, because a move changes no button.
            QMouseEvent move(QEvent::MouseMove, QPointF(20, 10 + dy), grip->mapToGlobal(QPointF(20, 10 + dy)), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(grip, &move);
            QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(20, 10 + dy));
        };
        drag(-h);  // far up: held at the highest share
        QVERIFY(near(highest));
        // From 0.95 with a lowest share of 0.4 this goes down by 0.6 of the height, to 0.35: just
        // below the limit, so the panel springs back to it and stays open.
        drag(int(h * (highest - lowest + 0.05)));  // down past the lowest, not far enough to put it away
        QVERIFY(near(lowest));
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // A hit's thumbnail: its picture when there is one, the placeholder without an address and
    // when the picture cannot be drawn.
    void crossVideoThumbnails() {
        // Needs the sandbox for real pictures: one address that loads, one that is empty and one
        // that the server cannot fill.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        const QString origin = w.world.sandbox().baseUrl().toString();
        auto hitWith = [](const QString& title, const QString& thumbnail) {
            CrossVideoConceptHit hit;
            hit.title = title;
            hit.thumbnail = thumbnail;
            hit.seconds = 62;
            return hit;
        };
        const QList<CrossVideoConceptHit> hits{hitWith(QStringLiteral("With picture"), origin + QStringLiteral("/media/images/thumb-cardiology.png")),
                                               hitWith(QStringLiteral("No address"), QString()),
                                               hitWith(QStringLiteral("Broken"), origin + QStringLiteral("/media/images/missing.png"))};
        auto* page = new QWidget();
        w.world.showPage(page);
        // The list is captured by value, so the sheet's copy of the loader keeps its own hits.
        auto* sheet = new CrossVideoConceptSheet(QStringLiteral("Angina"), [hits](QString) -> QCoro::Task<QList<CrossVideoConceptHit>> { co_return hits; }, {});
        startTask(QStringLiteral("test cross thumbnails"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                               Overlays::showSheet(page, sheet)));
        QPointer<CrossVideoConceptSheet> open(sheet);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return open && !open->loading(); }));
        const auto cards = open->findChildren<VideoTapRow*>(QStringLiteral("crossVideoHit"));
        QCOMPARE(cards.size(), 3);
        auto* picture = cards[0]->findChild<MorventaImage*>(QStringLiteral("hitThumbnail"));
        QVERIFY(picture);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return picture->state() == MorventaImage::State::loaded; }));
        // Without an address no image is created at all, so nothing is requested and the
        // placeholder stands directly in the card.
        QVERIFY(!cards[1]->findChild<MorventaImage*>() && cards[1]->findChild<QWidget*>(QStringLiteral("thumbStub")));
        // Here the image does exist, since there was an address to try; it shows the same
        // placeholder as its error view once loading has failed.
        auto* broken = cards[2]->findChild<MorventaImage*>(QStringLiteral("hitThumbnail"));
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return broken->state() == MorventaImage::State::failed; }));
        QCOMPARE(broken->errorView()->objectName(), QStringLiteral("thumbStub"));
        QVERIFY(w.shot(QStringLiteral("cross_video_thumbnails_light")));
        QVERIFY(Overlays::dismissTop(w.world.window()));
    }

    // The plain-English explanation is the service's Markdown, drawn (no asterisks left) and
    // selectable.
    void explainSheetDrawsTheMarkdown() {
        VideoExplainSheet sheet({}, QStringLiteral("https://m.example/a.mp4"), 42,
                                [](QString, QString, qint64) -> QCoro::Task<std::optional<VideoExplainResult>> {
                                    VideoExplainResult r;
                                    // One paragraph and two list items, with a bold, an italic and
                                    // a code span, so both asterisks and backticks would show if
                                    // the text were not parsed.
                                    r.explanation = QStringLiteral("Here it is **ST elevation**:\n\n- *first* the leads\n- then the `artery`");
                                    co_return r;
                                });
        sheet.show();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return !sheet.loading(); }));
        // Loading ends before the content is necessarily in place, so the text widget is awaited
        // on its own.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return sheet.findChild<SmartContent*>(QStringLiteral("explainText")) != nullptr; }));
        auto* text = sheet.findChild<SmartContent*>(QStringLiteral("explainText"));
        QCOMPARE(text->resolvedFormat(), ContentFormat::markdown);
        QVERIFY(text->props().selectable);
        // The text after parsing, without its marks, so a leftover asterisk or backtick means that
        // some Markdown was drawn as written.
        const QString shown = text->plainText();
        QVERIFY2(shown.contains(QStringLiteral("ST elevation")) && !shown.contains(QLatin1Char('*')) && !shown.contains(QLatin1Char('`')),
                 qPrintable(shown));
        // Read as prose: paragraph and list lines at 1.5 of the body size, the bold term at
        // weight 800 in ink, inline code at the caption size on the surface colour.
        const TextStyle body = AppTokens::body(text);
        // Follows the theme's body size: with a font size of 14 and a body size of 14 it gives 21
        // px, and with a body size of 17.5 it gives 26.25, rounded to 26.
        const qreal lineHeight = std::round(1.5 * text->props().fontSize * (body.size() / 14.0));
        int blocks = 0;
        bool strongSeen = false, codeSeen = false;
        for (RichTextView* view : text->textViews()) {
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
                // Empty blocks between the paragraph and the list are skipped, so they are neither
                // measured nor counted.
                if (b.text().trimmed().isEmpty()) continue;
                ++blocks;
                QCOMPARE(b.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
                QCOMPARE(b.blockFormat().lineHeight(), lineHeight);
                // A fragment is a run of text in one format, so the bold term and the code span
                // each come up as a fragment with exactly their own text.
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment f = it.fragment();
                    if (f.text() == QStringLiteral("ST elevation")) {
                        strongSeen = true;
                        QCOMPARE(f.charFormat().fontWeight(), 800);
                        QCOMPARE(f.charFormat().foreground().color(), AppTokens::ink(text));
                    }
                    if (f.text() == QStringLiteral("artery")) {
                        codeSeen = true;
                        QCOMPARE(f.charFormat().font().pixelSize(), AppTokens::caption(text).font.pixelSize());
                        QCOMPARE(f.charFormat().background().color(), AppTokens::surface(text));
                    }
                }
            }
        }
        // The paragraph and the two list items make three.
        QCOMPARE(blocks, 3);
        // The checks on the bold and the code text run only when those fragments turn up; the
        // flags make sure that they did.
        QVERIFY(strongSeen && codeSeen);
    }

    // The AI rail beside the picture: with the enrichment its entries unfold inline panels; the
    // concepts panel marks the concept taught now, the quiz answers once with a verdict.
    void railPanelsUnfoldInline() {
        // Needs a layout with the rail beside the picture, and goes through its tools by their
        // labels.
        StudySheetsWorld w;
        QVERIFY(w.world.ready());
        // A lecture of three chapters: its middle concept has an end, so the panel marks it.
        QVERIFY(w.openLecture(QStringLiteral("vid-card-5")));
        VideoPlayerStore* store = w.screen()->store();
        const QList<VideoConcept> timeline = store->enrichment()->conceptTimeline;
        QCOMPARE(timeline.size(), 3);
        // One second into the middle concept, so the panel has one active entry with a neighbour
        // on either side.
        w.players.last()->moveTo((timeline[1].seconds + 1) * 1000);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return store->positionSeconds() == timeline[1].seconds + 1; }));
        // Finds a button by its accessible name or its first text. It is looked up again for each
        // use, as the rail may make new buttons when the enrichment arrives, and gives null while
        // there is no rail.
        auto button = [&](const QString& label) -> desktop_ai_rail::RailButton* {
            auto* rail = w.named<DesktopAIRail>(QStringLiteral("videoAiRail"));
            if (!rail) return nullptr;
            for (auto* b : rail->buttons())
                if (b->topRow()->accessibleName().contains(label) || b->findChildren<KitText*>().value(0)->text() == label) return b;
            return nullptr;
        };
        // Having the button is not enough: it gets its panel only with the enrichment, and before
        // that a tap would not unfold anything.
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return button(QStringLiteral("Concepts timeline")) && button(QStringLiteral("Concepts timeline"))->hasPanel(); }));
        // Seven tools in order; search and explain keep their sheets even with the enrichment.
        QStringList labels, panels;
        // Reads the title and the subtitle of each button in the rail's order, and notes which of
        // them have a panel.
        for (auto* b : w.named<DesktopAIRail>(QStringLiteral("videoAiRail"))->buttons()) {
            const auto texts = b->findChildren<KitText*>();
            labels << texts.value(0)->text() + " | " + texts.value(1)->text();
            if (b->hasPanel()) panels << texts.value(0)->text();
        }
        QCOMPARE(labels, (QStringList{"Summary | Distill what was covered", "Search transcript | Find a moment by keyword",
                                      "Quiz on this video | Self-test on what you watched", "Didn't get that? | AI explains the last 30s",
                                      "Concepts timeline | See concepts as they unfold", "Notes | Lecture notes per section",
                                      "Lecture vs Notes | What this lecture adds beyond textbook"}));
        // Five of the seven unfold in place; the two missing here are the transcript search and
        // the explanation.
        QCOMPARE(panels, (QStringList{"Summary", "Quiz on this video", "Concepts timeline", "Notes", "Lecture vs Notes"}));
        button(QStringLiteral("Search transcript"))->tap();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("transcriptSearchSheet")) != nullptr; }));
        QVERIFY(Overlays::dismissTop(w.world.window()));
        button(QStringLiteral("Concepts timeline"))->tap();
        // Counts the active marks that are visible in the panel, as hidden ones may exist for the
        // other concepts. Exactly one has to show.
        QVERIFY(VideoCatalogueWorld::waitFor([&] {
            auto* panel = w.named<QWidget>(QStringLiteral("inlineConcepts"));
            if (!panel) return false;
            int shown = 0;
            for (auto* a : panel->findChildren<QWidget*>(QStringLiteral("inlineConceptActive"), Qt::FindDirectChildrenOnly)) shown += a->isVisibleTo(panel);
            return shown == 1;
        }));
        button(QStringLiteral("Quiz on this video"))->tap();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("inlineQuiz")) != nullptr; }));
        auto* option = w.named<QWidget>(QStringLiteral("inlineQuiz"))->findChild<VideoTapRow*>(QStringLiteral("inlineQuizOption"));
        // One tap answers the question; the verdict that follows appears in the panel, without a
        // sheet.
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<KitText>(QStringLiteral("inlineVerdict")) != nullptr; }));
        QTest::qWait(400);  // the panels unfold over 220 ms
        QVERIFY(w.shot(QStringLiteral("ai_rail_light")));
        // This format does have hours: 3725 is 3600 + 2 × 60 + 5, and the minutes are padded to
        // two digits after an hour.
        QCOMPARE(video_inline_panels::formatTimecode(3725), QStringLiteral("1:02:05"));
        // The summary and the comparison panels as the rail draws them.
        button(QStringLiteral("Summary"))->tap();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("inlineSummary")) != nullptr; }));
        // The panel exists as soon as it starts to unfold, so the picture waits until it has its
        // full height.
        QTest::qWait(400);
        QVERIFY(w.shot(QStringLiteral("ai_rail_summary_light")));
        button(QStringLiteral("Summary"))->tap();
        button(QStringLiteral("Quiz on this video"))->tap();
        button(QStringLiteral("Lecture vs Notes"))->tap();
        QVERIFY(VideoCatalogueWorld::waitFor([&] { return w.named<QWidget>(QStringLiteral("inlineLectureVsNotes")) != nullptr; }));
        QTest::qWait(400);
        QVERIFY(w.shot(QStringLiteral("ai_rail_compare_light")));
    }
};

// Makes the class known to the test runner. The class is declared in a source file, so the code
// moc generates for its Q_OBJECT is included after it.
REGISTER_TEST(VideoStudySheetsTest);
#include "video_study_sheets_test.moc"
