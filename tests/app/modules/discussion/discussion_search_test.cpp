/*
 * Tests the discussion search first as a bare DiscussionSearch and then through the screen that
 * owns one, with a FakeTransport handing out canned JSON in place of a server. A query goes in by
 * runSearch or by typing, the reply comes back through the event loop, and the tests wait for
 * loading() to fall or for the request count to rise before they read results, texts or colours.
 * The tests that send requests make their own Messenger current before they build the search or
 * screen. Preferences outlive a single search object, so those tests also open a TempStorage
 * first.
 */
#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/service_roots.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_search.h"
#include "app/modules/discussion/view/discussion_search_result_card.h"
#include "app/modules/discussion/view/discussion_search_screen.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
namespace dr = discussion_records;

namespace {
// Gives the path without any query string, so one registered answer serves a search for any text,
// sort or filter.
QString searchPath() { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/discussion/search")).path(); }
// Builds a successful reply with a single hit, whatever the total says: hits("NEW-1", 7) lists one
// result and reports seven. The id goes into the JSON unescaped, so it must hold no quotes or
// backslashes.
QByteArray hits(const char* id, int total) {
    return QStringLiteral(R"({"success":true,"data":{"results":[{"mcq_display_id":"%1"}],"total":%2}})").arg(QLatin1String(id)).arg(total).toUtf8();
}
}  // namespace

// The search: the request's form, the newest query's reply winning over a slower older one, the
// failure text, and the recent searches kept newest first (six at most).
class DiscussionSearchTest : public QObject {
    Q_OBJECT
private slots:
    // Needs no transport, because requestPath only builds text. The comparisons are on the whole
    // string, so they also fix the order of the parameters: q, sort, has_faculty, has_ai.
    void requestForm() {
        testing_support::TempStorage dirs;
        DiscussionSearch s;
        // The ampersand must be encoded, or the server would read "b c" as a second parameter.
        // Filters that are off are left out rather than sent as false, while the sort is sent even
        // when it is the default.
        QCOMPARE(s.requestPath(QStringLiteral("a&b c")), QStringLiteral("/discussion/search?q=a%26b%20c&sort=relevance"));
        s.setFilter(true, true);
        s.setSort(QStringLiteral("upvotes"));
        QCOMPARE(s.requestPath(QStringLiteral("x")), QStringLiteral("/discussion/search?q=x&sort=upvotes&has_faculty=true&has_ai=true"));
        QCOMPARE(DiscussionSearch::sortLabel(QStringLiteral("posts")), QStringLiteral("Discussed"));
        // A sort key without a label of its own falls back to "Relevance".
        QCOMPARE(DiscussionSearch::sortLabel(QStringLiteral("odd")), QStringLiteral("Relevance"));
        // Outer spaces and lower case do not stop a text from counting as a display id; two plain
        // words do not count as one.
        QVERIFY(DiscussionSearch::looksLikeDisplayId(QStringLiteral(" zvk-bsp-wh-014 ")));
        QVERIFY(!DiscussionSearch::looksLikeDisplayId(QStringLiteral("ZVK BSP")));
    }

    void newestQueryWins() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        // One path for both queries: the first answer (slow) goes to the first request.
        fake.on("GET", searchPath(), {FakeTransport::Answer::json(200, hits("OLD-1", 1)).after(300), FakeTransport::Answer::json(200, hits("NEW-1", 7))});
        // The search is given a pointer to the transport. Locals are destroyed in reverse order,
        // so declaring it after the fake and the messenger means it is gone before either of them.
        DiscussionSearch s(&fake);
        s.runSearch(QStringLiteral("fl"));
        // Sent without waiting, so that both requests are under way together: "fl" is answered
        // after 300 ms, "flutter" without that delay.
        s.runSearch(QStringLiteral("flutter"));
        // Loading ends with the newest query's reply, even though the older request is still
        // unanswered.
        QVERIFY(QTest::qWaitFor([&] { return !s.loading(); }, 3000));
        QTest::qWait(400);  // the older reply arrives after the newer one
        QCOMPARE(s.results().size(), 1);
        QCOMPARE(dr::text(s.results().first(), "mcq_display_id"), QStringLiteral("NEW-1"));
        // The total is the server's figure, 7, and not the length of the list, which is 1.
        QCOMPARE(s.total(), qint64(7));
        // The overtaken "fl" leaves no trace among the recent searches, although its request was
        // answered with success.
        QCOMPARE(s.recent(), QStringList{QStringLiteral("flutter")});
        // A short query clears at once and a late reply does not bring results back.
        fake.on("GET", searchPath(), FakeTransport::Answer::json(500, "{}"));
        s.runSearch(QStringLiteral("murmur"));
        QVERIFY(QTest::qWaitFor([&] { return !s.loading(); }, 3000));
        QCOMPARE(s.error(), QStringLiteral("search failed (500)"));
        // The hit left from "flutter" must go too, or the error would stand beside results of
        // another query.
        QVERIFY(s.results().isEmpty());
        QCOMPARE(s.recent(), QStringList{QStringLiteral("flutter")});  // a failed search is not kept
    }

    // What the screen shows for each answer: the header's count and plural, the direct-match
    // note, the empty states (a display id offers to start its thread, a keyword does not),
    // and each hit's texts and badge.
    void screenShowsTheAnswer_data() {
        // Each entry of "shown" and "absent" is the complete text of one label, not a part of it.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // Both answer flags are set here, and the faculty badge takes precedence over the AI one.
        // The post count comes as 4.0 and must still read "4 posts".
        const QByteArray one = R"({"data":{"results":[{"mcq_display_id":"ZVK-1","topic_name_cached":"Renal","question_text_cached":"Why?","post_count":4.0,
            "total_upvotes":9,"has_faculty_answer":true,"has_ai_answer":true,"matching_post":{"snippet":"loop"}}],"total":1,"search_type":"mcq_id"}})";
        QTest::newRow("one direct match") << "ZVK-1" << one
            << QStringList{"1 of 1 result · direct MCQ-ID match", "ZVK-1", "Renal", "Why?", "“…loop…”", "💬 4 posts", "👍 9", "Faculty"}
            << QStringList{"AI"};
        // Without a total the header counts the hits, giving "2 of 2 results", and a hit without a
        // post count shows 0 posts.
        QTest::newRow("no total: the hits count") << "renal" << QByteArray(R"({"data":{"results":[{"question_text_cached":"a","has_ai_answer":true},{"question_text_cached":"b"}]}})")
            << QStringList{"2 of 2 results", "AI", "💬 0 posts"} << QStringList{"Faculty"};
        QTest::newRow("display id, no thread") << "zvk-bsp-wh-014" << QByteArray(R"({"data":{"results":[],"total":0}})")
            << QStringList{"No discussions match your search.", "Nobody has posted a doubt on zvk-bsp-wh-014 yet. Be the first."}
            << QStringList{"Try a different keyword, MCQ id, or topic tag."};
        QTest::newRow("keyword, nothing") << "flutter" << QByteArray(R"({"data":{"results":[]}})")
            << QStringList{"No discussions match your search.", "Try a different keyword, MCQ id, or topic tag."} << QStringList{};
    }
    void screenShowsTheAnswer() {
        QFETCH(QString, query);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", searchPath(), FakeTransport::Answer::json(200, reply));
        DiscussionSearchScreen screen;
        screen.resize(800, 600);
        screen.show();
        // Goes straight to the search object, past the text field and its typing delay.
        screen.search()->runSearch(query);
        QVERIFY(QTest::qWaitFor([&] { return !screen.search()->loading(); }, 3000));
        QStringList texts;
        // Hidden labels are collected as well, so a text in "absent" must not exist anywhere on
        // the screen. The match below is on whole strings: "AI" is not found merely because a
        // longer label contains it.
        for (const KitText* t : screen.findChildren<KitText*>()) texts << t->text();
        for (const QString& t : shown) QVERIFY2(texts.contains(t), qPrintable(t + QStringLiteral(" in ") + texts.join(QLatin1Char('|'))));
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(t));
        QWidget* start = nullptr;
        for (QWidget* w : screen.findChildren<QWidget*>())
            if (w->accessibleName() == QStringLiteral("Start a new thread from this MCQ")) start = w;
        // The button needs both conditions. "zvk-bsp-wh-014" without hits has it; "ZVK-1" has a
        // hit and "flutter" is no display id, so neither offers it.
        QCOMPARE(start != nullptr, DiscussionSearch::looksLikeDisplayId(query) && screen.search()->results().isEmpty());
    }

    // The strip's filters: pressing one turns it on and searches again; on, it stands on the soft
    // accent, off on the surface.
    void filterChipsShowTheirState() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", searchPath(), FakeTransport::Answer::json(200, hits("X", 1)));
        DiscussionSearchScreen screen;
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The filter repeats the current query, so there has to be one before the chip is pressed.
        screen.search()->runSearch(QStringLiteral("atrial"));
        QTRY_COMPARE_WITH_TIMEOUT(fake.count("GET", searchPath()), 1, 3000);
        // The accessible name carries the state ("AI filter" becomes "AI filter, on"), so a chip
        // is looked up again after a press instead of being reused.
        const auto chip = [&](const QString& name) {
            for (QAbstractButton* b : screen.findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == name) return b;
            // The cast gives this return the same type as the one in the loop, which a lambda
            // without a declared return type requires.
            return static_cast<QAbstractButton*>(nullptr);
        };
        // The pill's fill, just inside its left end (clear of the icon and the label).
        const auto fill = [](QAbstractButton* b) { return b->grab().toImage().pixelColor(int(b->height() * 0.5), 3); };
        QAbstractButton* ai = chip(QStringLiteral("AI filter"));
        QVERIFY(ai);
        QCOMPARE(fill(ai), AppTokens::surface(ai));
        QTest::mouseClick(ai, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(fake.count("GET", searchPath()), 2, 3000);
        QVERIFY(fake.requests.last().url.query().endsWith(QStringLiteral("&has_ai=true")));
        QTRY_VERIFY_WITH_TIMEOUT(chip(QStringLiteral("AI filter, on")), 3000);
        QAbstractButton* on = chip(QStringLiteral("AI filter, on"));
        QCOMPARE(fill(on), AppTokens::accentSoft(on));
        // Turning on one filter leaves the other off: the name still lacks ", on".
        QVERIFY(chip(QStringLiteral("Faculty filter")));
    }

    // Typing is searched 350 ms after the last key, once; a one-letter query sends nothing.
    void typingIsSearchedOnceItPauses() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", searchPath(), FakeTransport::Answer::json(200, hits("X", 1)));
        DiscussionSearchScreen screen;
        screen.show();
        QLineEdit* edit = screen.field()->lineEdit();
        QTest::keyClicks(edit, QStringLiteral("a"));
        // Waits past the typing delay, so a count of zero shows that the letter was refused and
        // not merely still pending.
        QTest::qWait(DiscussionSearch::kDebounceMs + 150);
        QCOMPARE(fake.count("GET", searchPath()), 0);
        // The first letter is still in the field, so these five keys make "atrial".
        QTest::keyClicks(edit, QStringLiteral("trial"));
        QTRY_COMPARE_WITH_TIMEOUT(fake.count("GET", searchPath()), 1, 3000);
        // A second full delay would bring out a late duplicate request.
        QTest::qWait(DiscussionSearch::kDebounceMs + 100);
        QCOMPARE(fake.count("GET", searchPath()), 1);
        QCOMPARE(fake.requests.last().url.query(), QStringLiteral("q=atrial&sort=relevance"));
        // The sort already in force sends nothing; another runs the search again at once.
        screen.search()->setSort(QStringLiteral("relevance"));
        QCOMPARE(fake.count("GET", searchPath()), 1);
        screen.search()->setSort(QStringLiteral("posts"));
        QTRY_COMPARE_WITH_TIMEOUT(fake.count("GET", searchPath()), 2, 3000);
    }

    // A hit opens its thread by question id and display id; one naming neither opens nothing.
    void hitsOpenTheirThread_data() {
        QTest::addColumn<QString>("hit");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("both") << R"({"question_id":"q1","mcq_display_id":"D1"})" << QVariantMap{{"questionId", "q1"}, {"mcqDisplayId", "D1"}};
        // A number is turned into text: 7 becomes "7".
        QTest::newRow("numeric question id") << R"({"question_id":7})" << QVariantMap{{"questionId", "7"}};
        QTest::newRow("display id only") << R"({"mcq_display_id":"D1"})" << QVariantMap{{"mcqDisplayId", "D1"}};
        // An empty display id counts as missing, and "_id" is not used in its place.
        QTest::newRow("neither") << R"({"mcq_display_id":"","_id":"t"})" << QVariantMap{};
    }
    void hitsOpenTheirThread() {
        QFETCH(QString, hit);
        QFETCH(QVariantMap, args);
        QCOMPARE(DiscussionSearchResultCard::openArguments(Json::parse(hit.toStdString())), args);
    }

    // Seven different queries overflow the list of six, and the repeated "cc" tests what happens
    // to a duplicate.
    void recentSearchesAreCapped() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        fake.on("GET", searchPath(), FakeTransport::Answer::json(200, hits("X", 1)));
        DiscussionSearch s(&fake);
        for (const char* q : {"aa", "bb", "cc", "dd", "ee", "ff", "gg", "cc"}) {
            s.runSearch(QString::fromLatin1(q));
            // Each reply is awaited because an overtaken search is not kept.
            QVERIFY(QTest::qWaitFor([&] { return !s.loading(); }, 3000));
        }
        // After "gg" the list is gg, ff, ee, dd, cc, bb, with "aa" pushed out. The second "cc"
        // moves to the front instead of appearing twice, so "bb" stays.
        QCOMPARE(s.recent(), (QStringList{"cc", "gg", "ff", "ee", "dd", "bb"}));
        // The stored list must match the one in memory, order included.
        QCOMPARE(Preferences::instance().getStringList(DiscussionSearch::recentKey()).value_or(QStringList()), s.recent());
    }
};

REGISTER_TEST(DiscussionSearchTest);
#include "discussion_search_test.moc"
