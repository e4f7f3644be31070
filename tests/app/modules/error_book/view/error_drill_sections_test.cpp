/*
 * Drives three error-book widgets (the patterns section, the topic mastery section and the daily
 * drill tile) with canned HTTP answers and checks what they draw, what they request and what they
 * hand to their callbacks. Each test makes a DrillWorld, registers its answers on the fake
 * transport, and only then creates the widget, because no test calls a load method and the first
 * request comes without being asked for. From there the tests wait on the widget's loading,
 * building or refreshing state, find children by object name, click or press them, and read the
 * results back through DrillWorld's helpers. Waits are polled with a time limit because replies
 * arrive through the event loop.
 */
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/service_roots.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/view/daily_drill_tile.h"
#include "app/modules/error_book/view/error_patterns_section.h"
#include "app/modules/error_book/view/topic_mastery_section.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using DrillAnswer = FakeTransport::Answer;

namespace {

// Reduces the full endpoint URL to its path. The same function serves registering answers and
// counting requests, so both sides compare the same form, whatever host the API root has.
QString drillPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/error-book") + tail).path(); }

// The scopes tree: one category, one subcategory, two renal topics.
const QByteArray kRenalTree = R"({"success": true, "tree": [{"category_id": "c1", "category_name": "Nephrology", "count": 5, "subcategories": [
    {"subcategory_id": "s1", "subcategory_name": "Kidney", "count": 5, "topics": [
        {"topic_id": "t-phys", "topic_name": "Renal physiology", "count": 3},
        {"topic_id": "t-path", "topic_name": "Renal pathology", "count": 2}]}]}]})";

// Topics is spliced in as raw JSON, so it must already be an array such as ["Renal"] or []. Source
// and severity land inside quotes and are passed as bare words.
QByteArray patternsReply(const QByteArray& topics, const char* source = "rules", const char* severity = "high") {
    return R"({"success": true, "patterns": [{"headline": "Mixing up the nephron", "description": "Loop and distal tubule swapped.", "affected_topics": )" + topics +
           R"(, "suggested_action": "Re-read the nephron", "severity": ")" + severity + R"("}], "source": ")" + source + R"("})";
}

// A signed-in student, a fake server and one of the drill sections in a shown window.
struct DrillWorld {
    // Members are built before this body runs, so the temporary storage exists by the time the
    // token is written to the preferences. Clearing the cache stops a reply from an earlier test
    // or data row from answering in place of the fake. The layout installs itself on host, and
    // show() depends on it being there.
    DrillWorld() {
        messenger.makeCurrent();
        CachedHttp::clearAll();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        host.resize(900, 600);
        new QVBoxLayout(&host);
    }
    // Clears again on the way out, so replies cached during this test don't outlive it.
    ~DrillWorld() { CachedHttp::clearAll(); }
    // Adding the section to the layout makes host its parent, so host deletes it and callers must
    // not. The concrete type is returned so that a test can create, show and keep the widget in
    // one line.
    template <typename S>
    S* show(S* section) {
        host.layout()->addWidget(section);
        host.show();
        return section;
    }
    // Gathers the text of each visible QLabel under host, not just messages, so tests ask whether
    // the list contains a message and don't compare the whole list.
    QStringList toasts() const {
        QStringList out;
        for (QLabel* label : host.findChildren<QLabel*>())
            if (label->isVisible()) out << label->text();
        return out;
    }
    // Finds texts by object name at any depth and skips hidden ones. An empty list means nothing
    // of that name is on show, which the tests use both as a condition to wait on and as proof
    // that a section drew nothing.
    QStringList texts(const QString& name) const {
        QStringList out;
        for (KitText* t : host.findChildren<KitText*>(name))
            if (t->isVisibleTo(&host)) out << t->text();
        return out;
    }
    // Compares the path alone, so method and query string play no part in the count.
    int requestsTo(const QString& tail) const {
        int n = 0;
        for (const HttpRequest& r : fake.requests) n += r.url.path() == drillPath(tail) ? 1 : 0;
        return n;
    }

    // The order of these members matters because they are destroyed in reverse. Host goes before
    // service, taking the section with it while the service pointer the section was given is still
    // valid, and the storage directory goes last.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    ErrorBookService service;
    QWidget host;
    // One element per callback call, so size() counts drills started and not the entries in them.
    QList<QList<CustomSetEntry>> drills;
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Each row gets a new DrillWorld, so request counts and drills start from
// zero.
class ErrorDrillSectionsTest : public QObject {
    Q_OBJECT
private slots:
    // A pattern's drill: its topics are matched in the tree, the server builds a set over the
    // matched ids, and the outcome is a drill or one of two messages.
    void patternDrill_data() {
        // An empty sentTopicIds means no build request may be sent, and an empty toast means no
        // message is waited for.
        QTest::addColumn<QByteArray>("topics");
        QTest::addColumn<QByteArray>("setReply");
        QTest::addColumn<QStringList>("sentTopicIds");
        QTest::addColumn<int>("drills");
        QTest::addColumn<QString>("toast");
        // "Renal" is only part of a topic name, yet it must match both Renal physiology and Renal
        // pathology, and both ids must travel in a single request.
        QTest::newRow("matched and built") << QByteArray(R"(["Renal"])") << QByteArray(R"({"success": true, "entries": [{"entry_id": "e1"}, {"entry_id": "e2"}]})")
                                           << QStringList{QStringLiteral("t-phys"), QStringLiteral("t-path")} << 1 << QString();
        // The full name narrows the match to t-phys alone. The request is still sent, and it is
        // the empty entries list that leads to the message.
        QTest::newRow("matched, nothing active") << QByteArray(R"(["Renal physiology"])") << QByteArray(R"({"success": true, "entries": []})")
                                                 << QStringList{QStringLiteral("t-phys")} << 0 << QStringLiteral("No active errors in this pattern.");
        // The canned reply holds an entry on purpose: if a build request were sent despite the
        // failed match, a drill would start and the row would fail.
        QTest::newRow("no topic matches") << QByteArray(R"(["Dermatology"])") << QByteArray(R"({"success": true, "entries": [{"entry_id": "e1"}]})") << QStringList{} << 0
                                          << QStringLiteral("Couldn't auto-match the topics — try Browse by topic.");
    }
    void patternDrill() {
        QFETCH(QByteArray, topics);
        QFETCH(QByteArray, setReply);
        QFETCH(QStringList, sentTopicIds);
        QFETCH(int, drills);
        QFETCH(QString, toast);
        DrillWorld w;
        w.fake.on("GET", drillPath(QStringLiteral("/patterns")), DrillAnswer::json(200, patternsReply(topics)));
        w.fake.on("GET", drillPath(QStringLiteral("/scopes-tree")), DrillAnswer::json(200, kRenalTree));
        w.fake.on("POST", drillPath(QStringLiteral("/build-custom-set")), DrillAnswer::json(200, setReply));
        auto* section = w.show(new ErrorPatternsSection(&w.service, [&w](QList<CustomSetEntry> set) { w.drills << set; }));
        // Waits for the severity label as well as for the end of loading, since the checks below
        // read drawn text.
        QVERIFY(QTest::qWaitFor([&] { return !section->loading() && !w.texts(QStringLiteral("patternSeverity")).isEmpty(); }, 5000));
        QCOMPARE(w.texts(QStringLiteral("drillSectionTitle")), QStringList{QStringLiteral("Vidir insights")});
        QCOMPARE(w.texts(QStringLiteral("patternSeverity")), QStringList{QStringLiteral("HIGH")});
        QCOMPARE(w.texts(QStringLiteral("patternDrillLabel")), QStringList{QStringLiteral("Drill this pattern")});
        auto* card = section->findChild<Tappable*>(QStringLiteral("patternCard"));
        QVERIFY(card);
        // Uses the keyboard, so the card must take focus and react to Space; patternsFrame covers
        // the mouse.
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&] { return section->building().isEmpty(); }, 5000));
        if (!toast.isEmpty()) QVERIFY(QTest::qWaitFor([&] { return w.toasts().contains(toast); }, 5000));
        QCOMPARE(int(w.drills.size()), drills);
        // Guarded because first() on an empty list is not allowed, and two of the three rows start
        // no drill.
        if (drills) QCOMPARE(w.drills.first().first().entryId, QStringLiteral("e1"));
        const int builds = w.requestsTo(QStringLiteral("/build-custom-set"));
        QCOMPARE(builds, sentTopicIds.isEmpty() ? 0 : 1);
        if (builds) {
            // The build request has to be the last one sent for this to read the right body.
            // Parsing and dumping it again evens out the whitespace, so the plain text searches
            // below don't depend on how the sender formatted it.
            const Json body = json_kit::parse(w.fake.requests.last().body);
            QCOMPARE(body.dump().find("\"count\":20") != std::string::npos, true);
            for (const QString& id : sentTopicIds) QVERIFY2(body.dump().find(id.toStdString()) != std::string::npos, body.dump().c_str());
        }
    }

    // Which subtitle the frame gets, and that a card without topics offers its advice instead of
    // a drill and cannot be pressed.
    void patternsFrame_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("drillable");
        QTest::newRow("model wrote them") << patternsReply(R"(["Renal"])", "haiku")
                                          << QStringLiteral("Morventa Vidir spotted these patterns in your last 30 misses.") << true;
        // With no topics there is nothing to match against the tree, so this row expects the
        // suggested action as text and a card that can't be pressed.
        QTest::newRow("rules wrote them, advice only") << patternsReply("[]", "rules", "low") << QStringLiteral("Topics that need your attention.") << false;
    }
    void patternsFrame() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, subtitle);
        QFETCH(bool, drillable);
        DrillWorld w;
        w.fake.on("GET", drillPath(QStringLiteral("/patterns")), DrillAnswer::json(200, reply));
        auto* section = w.show(new ErrorPatternsSection(&w.service, [&w](QList<CustomSetEntry> set) { w.drills << set; }));
        QVERIFY(QTest::qWaitFor([&] { return !section->loading(); }, 5000));
        // The end of loading is not taken as proof that the frame is drawn, so the subtitle gets
        // its own wait.
        QVERIFY(QTest::qWaitFor([&] { return !w.texts(QStringLiteral("drillSectionSubtitle")).isEmpty(); }, 5000));
        QCOMPARE(w.texts(QStringLiteral("drillSectionSubtitle")), QStringList{subtitle});
        QCOMPARE(w.texts(QStringLiteral("patternAction")), drillable ? QStringList{} : QStringList{QStringLiteral("Re-read the nephron")});
        auto* card = section->findChild<Tappable*>(QStringLiteral("patternCard"));
        QCOMPARE(card->tappable(), drillable);
        // Clicks in both rows. For the advice card, the point is that the click has no effect.
        QTest::mouseClick(card, Qt::LeftButton);
        // A request that must not happen can't be waited for, so the event loop gets a short fixed
        // time in which a wrong one would show up.
        QTest::qWait(50);
        QCOMPARE(w.requestsTo(QStringLiteral("/scopes-tree")), drillable ? 1 : 0);
    }

    // No patterns, a failed call: nothing at all is drawn. The refresh button asks the server
    // to recompute.
    void patternsEmptyAndRefresh() {
        {
            // The inner scope destroys this world before the next one is made, so the two don't
            // share cache, storage or messenger.
            DrillWorld w;
            w.fake.on("GET", drillPath(QStringLiteral("/patterns")), DrillAnswer::json(500, "{}"));
            auto* section = w.show(new ErrorPatternsSection(&w.service, {}));
            QVERIFY(QTest::qWaitFor([&] { return !section->loading(); }, 5000));
            // Gives a late redraw the chance to appear before the title is checked to be absent.
            QTest::qWait(20);
            QCOMPARE(w.texts(QStringLiteral("drillSectionTitle")), QStringList{});
        }
        DrillWorld w;
        w.fake.on("GET", drillPath(QStringLiteral("/patterns")), DrillAnswer::json(200, patternsReply(R"(["Renal"])")));
        // The delay keeps the refresh in flight long enough for refreshing() to be seen as true
        // after the click.
        w.fake.on("POST", drillPath(QStringLiteral("/patterns/refresh")), DrillAnswer::json(200, R"({"success": true, "patterns": [], "source": "empty"})").after(300));
        auto* section = w.show(new ErrorPatternsSection(&w.service, {}));
        QVERIFY(QTest::qWaitFor([&] { return !section->loading(); }, 5000));
        IconButton* refresh = nullptr;
        // The predicate also stores the button it finds, so refresh is set and visible once the
        // wait succeeds.
        QVERIFY(QTest::qWaitFor([&] { return (refresh = section->findChild<IconButton*>(QStringLiteral("refreshPatterns"))) && refresh->isVisible(); }, 5000));
        QCOMPARE(refresh->accessibleName(), QStringLiteral("Refresh"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        // Read straight after the click with no wait between, so the flag must be set while the
        // click is being handled.
        QVERIFY(section->refreshing());
        QVERIFY(QTest::qWaitFor([&] { return !section->refreshing(); }, 5000));
        QCOMPARE(w.requestsTo(QStringLiteral("/patterns/refresh")), 1);
        QVERIFY(section->payload()->cards.isEmpty());
        QTest::qWait(20);
        QCOMPARE(w.texts(QStringLiteral("drillSectionTitle")), QStringList{});
    }

    // Five rows or fewer show no "All" button; six show five and "All 6 topics". A row without
    // active errors has no drill; a topic drill that finds nothing says so.
    void masteryRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("allButton");
        QTest::newRow("five") << 5 << 5 << false;
        QTest::newRow("six") << 6 << 5 << true;
    }
    void masteryRows() {
        QFETCH(int, rows);
        QFETCH(int, shown);
        QFETCH(bool, allButton);
        DrillWorld w;
        QByteArray items = "[";
        // Builds Topic 0 to Topic 4 or 5, with ids t0 onward. %1 appears twice and one arg() call
        // fills both. Only row 0 gets zero active errors; the others get 2.
        for (int i = 0; i < rows; ++i)
            items += (i ? "," : "") + QStringLiteral(R"({"topic_name": "Topic %1", "topic_id": "t%1", "active": %2, "graduated": 3, "recovery_pct": 74.6})")
                                          .arg(i)
                                          .arg(i == 0 ? 0 : 2)
                                          .toUtf8();
        items += "]";
        w.fake.on("GET", drillPath(QStringLiteral("/topic-mastery")), DrillAnswer::json(200, R"({"success": true, "topics": )" + items + "}"));
        w.fake.on("POST", drillPath(QStringLiteral("/build-custom-set")), DrillAnswer::json(200, R"({"success": true, "entries": []})"));
        auto* section = w.show(new TopicMasterySection(&w.service, [&w](QList<CustomSetEntry> set) { w.drills << set; }));
        QVERIFY(QTest::qWaitFor([&] { return !section->loading(); }, 5000));
        // The section keeps all the rows it received, six in the second case, even though only
        // five are drawn.
        QVERIFY2(section->rows().size() == rows, "the reply's rows key");
        QVERIFY(QTest::qWaitFor([&] { return w.texts(QStringLiteral("masteryTopic")).size() == shown; }, 5000));
        // 74.6 is rounded to the nearest whole number, giving 75%; cutting off the fraction would
        // give 74%.
        QCOMPARE(w.texts(QStringLiteral("masteryPercent")).first(), QStringLiteral("75%"));
        QCOMPARE(w.texts(QStringLiteral("masteryCaption")).first(), QStringLiteral("3 fixed · 0 still active"));
        auto* all = section->findChild<sheet_parts::CtaButton*>(QStringLiteral("allMasteryTopics"));
        QCOMPARE(bool(all), allButton);
        if (all) QCOMPARE(all->label(), QStringLiteral("All 6 topics"));
        // The first row has no active errors, so no drill; the chips are for the others.
        QList<sheet_parts::CtaButton*> chips = section->findChildren<sheet_parts::CtaButton*>(QStringLiteral("drillTopic"));
        // Five rows are drawn in both cases and row 0 has no chip, which leaves four.
        QCOMPARE(int(chips.size()), shown - 1);
        // With row 0 skipped, the first chip belongs to Topic 1, the name the message must carry.
        // The canned set is empty, so the callback must stay unused.
        QTest::mouseClick(chips.first(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return w.toasts().contains(QStringLiteral("No active errors in Topic 1.")); }, 5000));
        QVERIFY(!section->building());
        QVERIFY(w.drills.isEmpty());
    }

    // The tile's subtitle counts the overdue entries; Start hands over every entry.
    void dailyDrillTile() {
        DrillWorld w;
        w.fake.on("GET", drillPath(QStringLiteral("/daily-drill")),
                  DrillAnswer::json(200, R"({"success": true, "entries": [{"entry_id": "a", "due_days": -2}, {"entry_id": "b", "due_days": 0}, {"entry_id": "c", "due_days": 3}]})"));
        QList<DailyDrillEntry> started;
        auto* tile = w.show(new DailyDrillTile(&w.service, [&started](QList<DailyDrillEntry> e) { started = e; }));
        QVERIFY(QTest::qWaitFor([&] { return !tile->loading(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !w.texts(QStringLiteral("dailyDrillLine")).isEmpty(); }, 5000));
        QCOMPARE(w.texts(QStringLiteral("dailyDrillTitle")), QStringList{QStringLiteral("5-min daily drill")});
        // Only entry a, at -2 days, is overdue. The 3 is the size of the whole list: it includes
        // c, whose due_days is 3, as well as the overdue a.
        QCOMPARE(w.texts(QStringLiteral("dailyDrillLine")), QStringList{QStringLiteral("1 overdue · 3 due today")});
        auto* start = tile->findChild<sheet_parts::CtaButton*>(QStringLiteral("startDailyDrill"));
        QTest::mouseClick(start, Qt::LeftButton);
        // Checked without a wait, so Start must call the callback during the click itself.
        QCOMPARE(int(started.size()), 3);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it for its meta-object code to be compiled.
REGISTER_TEST(ErrorDrillSectionsTest);
#include "error_drill_sections_test.moc"
