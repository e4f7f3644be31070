/*
 * Runs the weekly digest screen against canned replies on a fake transport, then checks what is
 * visible by object name and text. `bare()` and `full()` build the two sample digests, `digest()`
 * wraps one as a successful reply, and `DigestHost` queues the replies before it creates and shows
 * the screen. Tests call `settled()` after a read has been started, and only then look at cards,
 * texts or request counts. `figures()` and `deltaPill()` need no screen: they feed parsed JSON
 * straight to the formatting functions.
 */
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QUrlQuery>

#include "app/modules/coach/store/digest_format.h"
#include "app/modules/coach/view/weekly_digest_screen.h"
#include "app/services/coach/brain_service.h"
#include "app/widgets/kit_text.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

// Named, not anonymous: the area's test files are compiled as one unit.
namespace weekly_digest_screen_test {

using coach_testing::CoachWorld;
using testing_support::SandboxScreenWorld;
using Answer = testing_support::FakeTransport::Answer;
namespace df = digest_format;

// The smallest digest used here: totals, accuracy, daily scores and moods are all left out, so
// tests built on it see the screen's fallback texts.
Json bare() { return Json{{"window", {{"start_ymd", "2026-12-08"}, {"end_ymd", "2026-12-14"}, {"days", 7}}}, {"streak", 5}, {"best_streak", 9}}; }

// Extends `bare()`, so both digests share the same window and streaks and `cards()` can check one
// header text for both.
Json full() {
    Json d = bare();
    d["next_focus"] = "Renal physiology";
    d["totals"] = {{"total_minutes", 310}, {"study_days", 5}, {"avg_minutes_per_study_day", 62.5}, {"total_pomodoros", 12},
                   {"avg_completion_pct", 80}, {"days_hit_high_score", 2}};
    d["accuracy"] = {{"this_week_pct", 71.5}, {"prior_week_pct", 68}, {"delta_pp", 3.5}, {"questions_attempted", 140}};
    // The three entries differ in shape on purpose: complete, without a weekday and with a score
    // above 100, and wholly empty.
    d["daily"] = Json::array({{{"composite_score", 80}, {"day_of_week", "Mon"}}, {{"composite_score", 140}}, Json::object()});
    // Only two of the four moods on show are given; the other two must still appear, with 0.
    d["mood_counts"] = {{"focused", 3}, {"tired", 1}};
    d["top_topics"] = Json::array({{{"name", "Arrhythmias"}, {"hits", 14}}});
    d["highlights"] = Json::array({"Five study days"});
    d["watch_outs"] = Json::array({"Renal accuracy fell"});
    return d;
}

Answer digest(const Json& d) { return CoachWorld::ok({{"success", true}, {"digest", d}}); }

// Visible descendants at any depth, or only those called `name` when one is given. `isVisible()`
// is false while any ancestor is hidden, so nothing is found until the host window is shown.
// Callers that take `.first()` rely on the list not being empty.
template <typename T>
QList<T*> shown(QWidget* root, const QString& name = {}) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) out << w;
    return out;
}

// Texts come in the order `findChildren` walks the widget tree, so tests that compare a whole list
// check the order as well as the wording.
QStringList textsIn(QWidget* root) {
    QStringList out;
    for (KitText* t : shown<KitText>(root)) out << t->text();
    return out;
}

// The digest screen on the fake transport and the virtual clock.
struct DigestHost {
    CoachWorld world;
    QWidget window;
    BrainService service;
    // Owned by `window` as its parent, so it is not deleted by hand.
    WeeklyDigestScreen* screen = nullptr;

    explicit DigestHost(QList<Answer> answers) {
        world.signIn();
        // The replies must be in place before the screen exists, because it makes its first read
        // without any test asking for it.
        world.net().on("GET", CoachWorld::path(QStringLiteral("/brain/weekly-digest")), std::move(answers));
        window.resize(900, 1600);
        screen = new WeeklyDigestScreen(&service, &window);
        // The window has no layout, so the screen has to be given its size directly.
        screen->resize(window.size());
        window.show();
    }
    // Waits until loading ends, then clears the event queue. `processEvents()` alone may leave
    // `deleteLater()` objects alive, so deferred deletes are sent explicitly; otherwise `shown()`
    // could still find widgets already given up. The result is that of the wait, taken before the
    // clean-up.
    bool settled() {
        const bool ok = SandboxScreenWorld::waitFor([this] { return !screen->loading(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return ok;
    }
    int loads() const { return world.sent("GET", QStringLiteral("/brain/weekly-digest")); }
    // Looks at the newest request whatever its path, so call it only when a digest read was the
    // last thing sent.
    QString lastWeeks() { return QUrlQuery(world.net().requests.last().url).queryItemValue(QStringLiteral("weeks")); }
    // The cards on show, by name, in order.
    QStringList cards() {
        // The list only filters. The result follows the widget tree, so comparing it also proves
        // the order of the cards, and a card present twice would be listed twice.
        static const QStringList names{"digestHeader", "digestFocus", "digestTotals", "digestAccuracy", "digestDaily",
                                       "digestMoods", "digestTopics", "digestHighlights", "digestWatchOuts"};
        QStringList out;
        for (QWidget* w : shown<QWidget>(screen))
            if (names.contains(w->objectName())) out << w->objectName();
        return out;
    }
    bool errorShown() { return !shown<QWidget>(screen, QStringLiteral("digestTryAgain")).isEmpty(); }
};

// The weekly digest: which cards a reply brings, their figures, the error state and its
// "Try again", the 15-second limit and the window menu.
class WeeklyDigestScreenTest : public QObject {
    Q_OBJECT
private slots:
    void cards_data() {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QStringList>("cards");
        // These four cards appear even without data of their own; the other five depend on the
        // digest holding something for them.
        QTest::newRow("bare") << false << QStringList{"digestHeader", "digestTotals", "digestAccuracy", "digestMoods"};
        QTest::newRow("full") << true
                              << QStringList{"digestHeader", "digestFocus", "digestTotals", "digestAccuracy", "digestDaily", "digestMoods",
                                             "digestTopics", "digestHighlights", "digestWatchOuts"};
    }
    void cards() {
        QFETCH(bool, rich);
        QFETCH(QStringList, cards);
        DigestHost host({digest(rich ? full() : bare())});
        QVERIFY(host.settled());
        QVERIFY(!host.errorShown());
        QCOMPARE(host.cards(), cards);
        // The first read asks for one week.
        QCOMPARE(host.lastWeeks(), QStringLiteral("1"));
        QStringList totals;
        for (int i = 0; i < 6; ++i) totals << shown<KitText>(host.screen, QStringLiteral("digestTotalValue%1").arg(i)).first()->text();
        const QStringList header = textsIn(shown<QWidget>(host.screen, QStringLiteral("digestHeader")).first());
        QVERIFY(header.contains(QStringLiteral("2026-12-08 \u2192 2026-12-14")) && header.contains(QStringLiteral("5d streak")) &&
                header.contains(QStringLiteral("best 9d")));
        const QStringList accuracy = textsIn(shown<QWidget>(host.screen, QStringLiteral("digestAccuracy")).first());
        const QStringList moods = textsIn(shown<QWidget>(host.screen, QStringLiteral("digestMoods")).first());
        if (!rich) {
            // Missing totals read as zero, but "0/7" still takes its 7 from the window's `days`,
            // which `bare()` does send.
            QCOMPARE(totals, (QStringList{"0", "0/7", "0m", "0", "0%", "0"}));
            QCOMPARE(accuracy, QStringList{"No MCQs attempted this week \u2014 try a 10-Q practice block."});
            QCOMPARE(moods, QStringList{"You haven't logged any moods this week."});
            // The checks below call `.first()` on cards that a bare digest does not bring.
            return;
        }
        QCOMPARE(totals, (QStringList{"310", "5/7", "62.5m", "12", "80%", "2"}));
        QVERIFY2(accuracy.contains(QStringLiteral("71.5%")) && accuracy.contains(QStringLiteral("Accuracy \u00b7 this week")) &&
                     accuracy.contains(QStringLiteral("+3.5 pp")) && accuracy.contains(QStringLiteral("vs 68% prior")) &&
                     accuracy.contains(QStringLiteral("140 Qs")),
                 qPrintable(accuracy.join(QLatin1Char('|'))));
        // An exact comparison: `focused` 3 and `tired` 1 come from the reply, and the two absent
        // moods keep their places with 0.
        QCOMPARE(moods, (QStringList{"Mood mix", "Focused 3", "Energised 0", "Tired 1", "Distracted 0"}));
        QVERIFY(textsIn(shown<QWidget>(host.screen, QStringLiteral("digestTopics")).first()).contains(QStringLiteral("14\u00d7")));
        QVERIFY(textsIn(shown<QWidget>(host.screen, QStringLiteral("digestFocus")).first()).contains(QStringLiteral("Renal physiology")));
    }

    // Daily bars and the change pill, row by row.
    void figures_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("strong");
        QTest::addColumn<QString>("label");
        // The height stops at its value for a score of 100, which is 60, while the label keeps the
        // real score, 140.
        QTest::newRow("above 100") << R"({"composite_score":140})" << 60 << true << "140";
        QTest::newRow("exactly 80") << R"({"composite_score":80})" << 48 << true << "80";
        // 79.5 × 0.6 = 47.7 and the expected height is 47, so the fraction is cut off, not
        // rounded. The strong mark likewise uses the unrounded score, which is below 80.
        QTest::newRow("just under 80") << R"({"composite_score":79.5})" << 47 << false << "79.5";
        // A zero score keeps a bar 2 high instead of vanishing.
        QTest::newRow("zero") << R"({"composite_score":0})" << 2 << false << "0";
        QTest::newRow("absent") << R"({})" << 2 << false << "0";
    }
    void figures() {
        QFETCH(QString, day);
        const df::Bar b = df::bar(Json::parse(day.toStdString()));
        QTEST(b.height, "height");
        QTEST(b.strong, "strong");
        QTEST(b.label, "label");
    }
    void deltaPill_data() {
        QTest::addColumn<QString>("accuracy");
        QTest::addColumn<QString>("text");
        // The enum is carried as an int, so the test table needs no metatype for it.
        QTest::addColumn<int>("change");
        QTest::newRow("absent") << "{}" << "\u2014" << int(df::Change::none);
        // Zero and absent must stay distinct: a sent 0 gives a signed text and counts as up, a
        // missing value gives a dash and no direction.
        QTest::newRow("zero is a rise") << R"({"delta_pp":0})" << "+0 pp" << int(df::Change::up);
        QTest::newRow("fall") << R"({"delta_pp":-2})" << "-2 pp" << int(df::Change::down);
    }
    void deltaPill() {
        QFETCH(QString, accuracy);
        const df::DeltaPill p = df::deltaPill(Json::parse(accuracy.toStdString()));
        QTEST(p.text, "text");
        QTEST(int(p.change), "change");
    }

    // Moods only under other keys: a total above 0, the title, an empty bar and four zeros.
    void otherMoodsOnly() {
        Json d = bare();
        // `calm` is none of the four listed moods, yet its 2 is enough to replace the "haven't
        // logged any moods" text that `bare()` gives.
        d["mood_counts"] = {{"calm", 2}};
        DigestHost host({digest(d)});
        QVERIFY(host.settled());
        QCOMPARE(textsIn(shown<QWidget>(host.screen, QStringLiteral("digestMoods")).first()),
                 (QStringList{"Mood mix", "Focused 0", "Energised 0", "Tired 0", "Distracted 0"}));
    }

    // A failed read shows the error state, also over a digest shown before; "Try again" reads
    // again; a read past 15 seconds counts as failed and its late reply is dropped.
    void errorsAndRetry() {
        // One reply per read, in order: the first load, the repeat that fails, then the retry.
        DigestHost host({digest(bare()), CoachWorld::reply(500, {{"success", false}}), digest(full())});
        QVERIFY(host.settled());
        QVERIFY(!host.errorShown());
        host.screen->chooseWindow(1);  // the window in force reads again
        QVERIFY(host.settled());
        QCOMPARE(host.loads(), 2);
        QVERIFY(host.errorShown());
        const QStringList texts = textsIn(host.screen);
        QVERIFY(texts.contains(QStringLiteral("Weekly digest is being prepared")));
        QVERIFY(texts.contains(QStringLiteral("Check back in a few minutes \u2014 we roll it up from the past week's sessions once you close a full day.")));
        QTest::mouseClick(shown<QWidget>(host.screen, QStringLiteral("digestTryAgain")).first(), Qt::LeftButton);
        QVERIFY(host.settled());
        QCOMPARE(host.loads(), 3);
        QVERIFY(!host.errorShown());
        // Only `full()` brings this card, so the retry drew the third reply and did not just
        // restore the first digest.
        QVERIFY(host.cards().contains(QStringLiteral("digestWatchOuts")));
    }
    void timeLimit() {
        // The reply is due 5 seconds after the limit, so with 15 seconds it would arrive at 20.
        DigestHost host({digest(full()).after(WeeklyDigestScreen::kLoadTimeoutMs + 5000)});
        const qint64 start = Clock::nowMs();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.errorShown(); }));
        // An exact match is possible because time here is virtual and moves only as the wait
        // advances it.
        QCOMPARE(Clock::nowMs() - start, WeeklyDigestScreen::kLoadTimeoutMs);
        // The late reply changes nothing.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host.world.clock().pendingTimers() == 0; }));
        // No timer is left pending, so the delayed reply has come due. It held a full digest, yet
        // the error must stay and no card may appear.
        QVERIFY(host.settled());
        QVERIFY(host.errorShown());
        QVERIFY(host.cards().isEmpty());
    }

    // The menu's three windows, the one in force checked; each choice reads with its weeks.
    void windowMenu() {
        QCOMPARE(df::windows(), (QList<QPair<int, QString>>{{1, "Last 7 days"}, {2, "Last 14 days"}, {4, "Last 28 days"}}));
        DigestHost host({digest(bare())});
        QVERIFY(host.settled());
        // Mirrors the window the screen should have in force, starting from its default of one
        // week.
        int current = 1;
        // Goes from 1 to 4, from 4 to 2, then picks 2 while it is already in force. The menus
        // therefore open with 7, 28 and 14 days checked.
        for (int weeks : {4, 2, 2}) {
            // Looked up again on each pass, so no pointer from before a read is reused.
            QWidget* button = shown<QWidget>(host.screen, QStringLiteral("digestWindow")).first();
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
            QMenu* menu = nullptr;
            // The condition also stores the menu it finds; the cast gives null both when no popup
            // is open and when the popup is not a menu.
            QVERIFY(SandboxScreenWorld::waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
            QStringList checked;
            for (QAction* a : menu->actions())
                if (a->isChecked()) checked << a->text();
            // Maps 1, 2 and 4 weeks to rows 0, 1 and 2. Comparing the whole list also proves that
            // exactly one entry is checked.
            QCOMPARE(checked, QStringList{df::windows()[current == 1 ? 0 : current == 2 ? 1 : 2].second});
            const int before = host.loads();
            // `trigger()` fires the action without closing the popup, so the menu is closed by
            // hand; otherwise the next pass could find this one still active.
            menu->findChild<QAction*>(QStringLiteral("digestWeeks%1").arg(weeks))->trigger();
            menu->close();
            QVERIFY(host.settled());
            QCOMPARE(host.loads(), before + 1);  // the window in force reads again too
            QCOMPARE(host.lastWeeks(), QString::number(weeks));
            current = weeks;
        }
    }
};

REGISTER_TEST(WeeklyDigestScreenTest);

}  // namespace weekly_digest_screen_test

#include "weekly_digest_screen_test.moc"
