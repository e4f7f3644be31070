/*
 * Runs the topic list screen against canned answers and reads the result back from its visible
 * widgets. For each test, init() sets up fresh storage, a messenger, a fake transport and an empty
 * HTTP cache; the test then registers its answers, shows a screen, waits for loading to end and
 * acts on it. Answers must be in place before the screen is shown, since showing it starts the
 * requests. Changes on screen are awaited with the QTRY macros, which keep the event loop running,
 * while plain checks follow once the expected text or widget is there.
 */
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "tests/support/test_metatypes.h"
#include <memory>

#include "app/helpers/service_roots.h"
#include "app/modules/notes_library/view/notes_topic_list_screen.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/notes_library/view/notes_bookmark_dot.h"
#include "app/modules/notes_library/view/notes_status_badge.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/morventa_image.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using TopicAnswer = testing_support::FakeTransport::Answer;
using topic_list::Filter;

namespace {

// Only the path of the API root is kept, without scheme or host, because the fake transport is
// keyed by method and path. With a root whose path is "/api", the notes of "cat-v" are at
// "/api/v3/getPdfBytopicId/cat-v". An empty id leaves a path ending in a slash, which filters()
// uses.
QString topicListPath(const char* endpoint, const QString& id) {
    return QUrl(ServiceRoots::apiRoot()).path() + QLatin1String(endpoint) + QLatin1Char('/') + id;
}

QByteArray topicListBody(const Json& list) { return QByteArray::fromStdString(list.dump()); }

// One subcategory of three categories: "Valves" with ten notes of which one is bookmarked, one
// completed at page 5 and one opened but not started; "Murmurs", whose notes cannot be fetched;
// and a category without an id.
void serveTopicList(testing_support::FakeTransport& net) {
    net.on("GET", topicListPath("/v3/getPdfBySubcategoryId", QStringLiteral("sub-1")),
           TopicAnswer::json(200, topicListBody(Json::array({Json{{"sid", "cat-v"}, {"topic_name", "Valves"}, {"pdfCount", 1}},
                                                             Json{{"sid", "cat-m"}, {"topic_name", "Murmurs"}},
                                                             Json{{"topic_name", "Without id"}}}))));
    // The tests' counts follow from these ten notes. Only n0 is bookmarked, and only n2 is in
    // progress, since n1 is opened but completed. Eight are untouched: n0 and n3 to n9. A change
    // here has to be carried into the expected numbers of filters() and cardLines().
    Json notes = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json n{{"_id", "n" + std::to_string(i)}, {"title", "Note " + std::to_string(i)}, {"notStart", true}, {"pageNumber", 0}};
        if (i == 0) n["isBookmark"] = true;
        // The commas make the three assignments one statement, so all of them depend on the
        // condition.
        if (i == 1) n["isCompleted"] = true, n["pageNumber"] = 5, n["notStart"] = false;
        if (i == 2) n["notStart"] = false;
        if (i == 3) n["thumbnail"] = Json{{"cover_small_url", "https://example.invalid/cover.png"}};
        notes.push_back(n);
    }
    net.on("GET", topicListPath("/v3/getPdfBytopicId", QStringLiteral("cat-v")), TopicAnswer::json(200, topicListBody(notes)));
    // This failure concerns one category only: the screen must still finish loading and show
    // "Valves".
    net.on("GET", topicListPath("/v3/getPdfBytopicId", QStringLiteral("cat-m")), TopicAnswer::json(500, R"({"message":"boom"})"));
}

// isVisible() is also false for a widget with a hidden ancestor, so texts inside a hidden part are
// left out. The screen has to be shown first, or the list is empty.
QStringList topicListTexts(const QWidget* root) {
    QStringList texts;
    for (const KitText* t : root->findChildren<KitText*>())
        if (t->isVisible()) texts << t->text();
    return texts;
}

}  // namespace

// The notes of one subcategory against a fake server: which categories show under each filter
// and what their headers count, the cards' lines, the empty and error states.
class NotesTopicListTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so rows share
    // no answers or request counts.
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        // The tests ask for the same "sub-1" and "cat-v" paths with different answers, so a
        // response cached by one test could otherwise be served to the next.
        CachedHttp::clearAll();
        net_ = std::make_unique<testing_support::FakeTransport>();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    // Torn down in the reverse of the order in init(), with the storage last, so that nothing
    // outlives what was set up before it.
    void cleanup() {
        net_.reset();
        messenger_.reset();
        dirs_.reset();
    }

    void filters_data() {
        // The filter travels as an int, which Qt Test can store without a metatype declared for
        // the enum, and is cast back in the test.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // The note count in the header follows the filter, 10 here and 1 in the next two rows,
        // while the page part stays at 1.
        QTest::newRow("all") << int(Filter::all) << QStringList{"Valves", "10 notes • 1 page"} << QStringList{"Murmurs", "Without id"};
        QTest::newRow("bookmarked counts one") << int(Filter::bookmarked) << QStringList{"Valves", "1 note • 1 page"}
                                               << QStringList{"Murmurs"};
        QTest::newRow("in progress: opened at page 0") << int(Filter::inProgress) << QStringList{"1 note • 1 page"} << QStringList{};
        QTest::newRow("offline is never filled") << int(Filter::offline)
                                                 << QStringList{"No offline notes downloaded",
                                                                "Offline coverage is coming soon. Tap a note to read online for now."}
                                                 << QStringList{"Valves"};
    }
    // A category shows only with a note that passes the filter, and counts those notes; the
    // category whose notes failed and the one without an id never show.
    void filters() {
        QFETCH(int, filter);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        serveTopicList(*net_);
        NotesTopicListScreen screen(NotesTopicListScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-1"}}));
        screen.resize(700, 700);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
        screen.setFilter(Filter(filter));
        // The first entry of `shown` is the one waited for, so no row may leave that list empty.
        // The remaining entries are checked against a single reading of the screen taken
        // afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(topicListTexts(&screen).contains(shown.first()), 3000);
        const QStringList texts = topicListTexts(&screen);
        for (const QString& t : shown) QVERIFY2(texts.contains(t), qPrintable(t));
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(t));
        // With an empty id this is the address a category without an id would be asked for. A
        // count of 0 shows that it was skipped before any request, not merely hidden after one.
        QCOMPARE(net_->count("GET", topicListPath("/v3/getPdfBytopicId", QString())), 0);
    }

    // The cards of an open category: a completed note shows no page, an untouched one offers
    // "Tap to start", and only a note with a picture shows it with the small mark over it.
    void cardLines() {
        serveTopicList(*net_);
        NotesTopicListScreen screen(NotesTopicListScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-1"}}));
        screen.resize(700, 900);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
        // findChild() finds hidden widgets too, so this requires that no divider exists while the
        // categories are closed, not just that none is seen.
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("topicDivider")));
        screen.toggleCategory(QStringLiteral("cat-v"));
        QTRY_VERIFY_WITH_TIMEOUT(topicListTexts(&screen).contains(QStringLiteral("Note 1")), 3000);
        // The open category's header is parted from its notes by one line, above the first card.
        const QList<QWidget*> dividers = screen.findChildren<QWidget*>(QStringLiteral("topicDivider"));
        QCOMPARE(dividers.size(), 1);
        QVERIFY(dividers.first()->isVisible());
        QVERIFY(dividers.first()->y() < screen.findChild<QWidget*>(QStringLiteral("topic:n0"))->y());
        const QStringList texts = topicListTexts(&screen);
        QVERIFY(texts.contains(QStringLiteral("Completed")));
        QVERIFY(!texts.contains(QStringLiteral("Page 5")));
        // Ten notes less the completed n1 and the opened n2 leave 8. The status line below counts
        // n2 as well, which makes 9.
        QCOMPARE(texts.count(QStringLiteral("Tap to start")), 8);
        // Opened at page 0: in progress for the filter, "Not started" on its card.
        QCOMPARE(texts.count(QStringLiteral("Not started")), 9);
        // Hidden widgets count here too, so the nine cards without a thumbnail must not hold even
        // an invisible picture.
        QCOMPARE(screen.findChildren<QWidget*>(QStringLiteral("topicPicture")).size(), 1);
        const QWidget* pictured = screen.findChild<QWidget*>(QStringLiteral("topic:n3"));
        QVERIFY(pictured->findChild<MorventaImage*>());
        // The bookmark shows beside the bookmarked note's title alone, and takes no room elsewhere.
        auto visibleDots = [&](const char* card) {
            QList<const NotesBookmarkDot*> shown;
            for (const NotesBookmarkDot* d : screen.findChild<QWidget*>(QLatin1String(card))->findChildren<NotesBookmarkDot*>())
                if (d->isVisible()) shown << d;
            return shown;
        };
        // n0 is the one note served with isBookmark. The accent colour is read through the dot
        // itself, so the check follows the theme that applies to that widget.
        const QList<const NotesBookmarkDot*> dots = visibleDots("topic:n0");
        QCOMPARE(dots.size(), 1);
        QCOMPARE(dots.first()->color(), AppTokens::accent(dots.first()));
        QCOMPARE(dots.first()->width(), 18);
        QVERIFY(visibleDots("topic:n2").isEmpty());
        // A second toggle closes the category, and its divider has to be removed along with the
        // cards.
        screen.toggleCategory(QStringLiteral("cat-v"));
        QTRY_VERIFY_WITH_TIMEOUT(!topicListTexts(&screen).contains(QStringLiteral("Note 1")), 3000);
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("topicDivider")));
    }

    // A picture that cannot be loaded gives way to the large reading mark alone: 28 units in
    // the mark's own colour, with no small mark or disc left over it.
    void failedPictureLeavesTheLargeMark_data() {
        QTest::addColumn<bool>("completed");
        QTest::newRow("not started") << false;
        QTest::newRow("completed") << true;
    }
    void failedPictureLeavesTheLargeMark() {
        QFETCH(bool, completed);
        net_->on("GET", topicListPath("/v3/getPdfBySubcategoryId", QStringLiteral("sub-1")),
                 TopicAnswer::json(200, topicListBody(Json::array({Json{{"sid", "cat-v"}, {"topic_name", "Valves"}}}))));
        // Nothing is registered for this picture, and names under ".invalid" never resolve, so the
        // load is bound to fail. The page number is 3 in both rows, so the mark must carry it
        // whether or not the note is completed.
        Json note{{"_id", "n1"}, {"title", "Aortic stenosis"}, {"isCompleted", completed}, {"pageNumber", 3},
                  {"thumbnail", Json{{"cover_small_url", "https://example.invalid/broken.png"}}}};
        net_->on("GET", topicListPath("/v3/getPdfBytopicId", QStringLiteral("cat-v")),
                 TopicAnswer::json(200, topicListBody(Json::array({note}))));
        NotesTopicListScreen screen(NotesTopicListScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-1"}}));
        screen.resize(700, 700);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
        screen.toggleCategory(QStringLiteral("cat-v"));
        MorventaImage* image = nullptr;
        // The assignment sits inside the condition, so each retry looks again and `image` ends up
        // holding the widget that ended the wait.
        QTRY_VERIFY_WITH_TIMEOUT((image = screen.findChild<MorventaImage*>()) != nullptr, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(image->state(), MorventaImage::State::failed, 10000);
        QTRY_VERIFY(!screen.findChild<QWidget*>(QStringLiteral("topicBadgeDisc"))->isVisible());
        const auto pictured = [&] { return screen.findChild<QWidget*>(QStringLiteral("topicPicture")); };
        // Only visible badges are gathered, since the small one may still exist while hidden.
        // Exactly one may remain.
        QList<NotesStatusBadge*> shown;
        for (NotesStatusBadge* b : screen.findChild<QWidget*>(QStringLiteral("topic:n1"))->findChildren<NotesStatusBadge*>())
            if (b->isVisible()) shown << b;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->size(), QSize(28, 28));
        QCOMPARE(shown.first()->name(), completed ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"));
        QCOMPARE(shown.first()->color(), completed ? AppTokens::success(shown.first()) : AppTokens::muted(shown.first()));
        QCOMPARE(shown.first()->pageNumber(), 3);
        // Drawn where the picture was, not somewhere outside it.
        const QPoint centre = shown.first()->mapTo(pictured(), shown.first()->rect().center());
        QVERIFY2(QRect(0, 0, 48, 48).contains(centre), qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        const QString dir = build_paths::built(QStringLiteral("screenshots/notes_library"));
        QDir().mkpath(dir);
        // Each row has its own file name, so the second picture does not overwrite the first.
        screen.grab().save(dir + QStringLiteral("/topic_list_failed_picture_%1.png").arg(completed ? "done" : "open"));
    }

    // A note read part-way shows "Page N" in the muted caption with figures of equal width.
    void pageInTabularFigures() {
        net_->on("GET", topicListPath("/v3/getPdfBySubcategoryId", QStringLiteral("sub-1")),
                 TopicAnswer::json(200, topicListBody(Json::array({Json{{"sid", "cat-v"}, {"topic_name", "Valves"}}}))));
        // Opened, at page 118 and not marked completed: the combination that brings up the page
        // line.
        net_->on("GET", topicListPath("/v3/getPdfBytopicId", QStringLiteral("cat-v")),
                 TopicAnswer::json(200, topicListBody(Json::array({Json{{"_id", "n1"}, {"title", "Aortic stenosis"}, {"pageNumber", 118},
                                                                         {"notStart", false}}}))));
        NotesTopicListScreen screen(NotesTopicListScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-1"}}));
        screen.resize(700, 700);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
        screen.toggleCategory(QStringLiteral("cat-v"));
        KitText* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = screen.findChild<KitText*>(QStringLiteral("topicPage"))) != nullptr, 3000);
        QCOMPARE(page->text(), QStringLiteral("Page 118"));
        const TextStyle style = page->textStyle();
        QVERIFY(style.fontFeatures.contains(QStringLiteral("tnum")));
        // families() reports the families requested, not the font finally matched, so the check
        // does not need the font installed. value(0) gives an empty string for an empty list,
        // which fails the comparison instead of reading out of range.
        QCOMPARE(style.font.families().value(0), QStringLiteral("Jost Tabular"));
        QCOMPARE(style.color, AppTokens::muted(page));
        // Only the size is compared with the caption style, because the family is the tabular one
        // checked above.
        QCOMPARE(style.font.pixelSize(), AppTokens::caption(page).font.pixelSize());
    }

    // A failed category fetch shows its message with "Try again", which loads again.
    void errorThenTryAgain() {
        const QString categories = topicListPath("/v3/getPdfBySubcategoryId", QStringLiteral("sub-1"));
        // The answers are used in order: the first request fails and the second succeeds with an
        // empty list, which has to lead to the empty state and not to the error again.
        net_->on("GET", categories, QList<TopicAnswer>{TopicAnswer::json(500, R"({"message":"boom"})"), TopicAnswer::json(200, "[]")});
        NotesTopicListScreen screen(NotesTopicListScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-1"}}));
        screen.resize(700, 700);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(topicListTexts(&screen).contains(QStringLiteral("Couldn't load notes")), 5000);
        const KitIconView* icon = nullptr;
        for (const KitIconView* v : screen.findChildren<KitIconView*>())
            if (v->name() == QLatin1String("error_outline") && v->isVisible()) icon = v;
        QVERIFY(icon);
        QCOMPARE(icon->color(), AppTokens::danger(icon));
        screen.reload();
        QTRY_VERIFY_WITH_TIMEOUT(topicListTexts(&screen).contains(QStringLiteral("No notes yet")), 5000);
        QVERIFY(topicListTexts(&screen).contains(QStringLiteral("New material will show up here as it's published.")));
        // One request from showing the screen and one from reload(). More would mean a retry
        // nobody asked for; fewer, that the reload never reached the server.
        QCOMPARE(net_->count("GET", categories), 2);
    }

    // The five chips keep one line: on a narrow screen the row scrolls sideways instead of
    // squeezing them; on a wide one everything fits.
    void chipsScrollSideways() {
        serveTopicList(*net_);
        NotesTopicListScreen screen(NotesTopicListScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-1"}}));
        screen.resize(900, 700);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
        // Looked up anew at each use, so no pointer is kept across the resize, where the screen
        // might rebuild the row.
        auto area = [&] { return screen.findChild<QScrollArea*>(QStringLiteral("filterChips")); };
        QVERIFY(area());
        // A scroll bar maximum of 0 means that the content fits its viewport. At 320 wide it must
        // become positive, which takes a few passes of the event loop, hence the retries.
        QTRY_COMPARE(area()->horizontalScrollBar()->maximum(), 0);
        screen.resize(320, 700);
        QTRY_VERIFY_WITH_TIMEOUT(area()->horizontalScrollBar()->maximum() > 0, 3000);
        const QList<notes_view::FilterChip*> chips = area()->widget()->findChildren<notes_view::FilterChip*>();
        QCOMPARE(chips.size(), 5);
        // The same y puts the chips on one line, and a width equal to the size hint shows that
        // none was squeezed.
        for (const notes_view::FilterChip* chip : chips) {
            QCOMPARE(chip->y(), chips.first()->y());
            QCOMPARE(chip->width(), chip->sizeHint().width());
        }
    }

private:
    // Held by pointer so that init() can build new ones for each test. The screens are locals of
    // the test functions, so they are destroyed before cleanup() releases these.
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    std::unique_ptr<testing_support::FakeTransport> net_;
};

REGISTER_TEST(NotesTopicListTest);
#include "notes_topic_list_test.moc"
