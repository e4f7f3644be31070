/*
 * Builds the coach home's cards from short JSON texts or hand-filled structs and checks what they
 * hold: texts in order, theme colours, icons, object names and what a click leads to. A slot with
 * a _data twin runs once per table row, and QFETCH reads that row's columns by name. Cards are
 * created under a QWidget on the stack, which deletes them at the end of the run. Task rows also
 * depend on a BrainHomeStore that keeps ticks, open rationales and flashes between draws, so those
 * tests change the store first, then draw the card again and look at the new one.
 */
#include <QContextMenuEvent>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/coach/store/brain_home_store.h"
#include "app/modules/coach/view/brain_home_cards.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/await_task.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

namespace cards = brain_home_cards;

namespace {

// The quotes are swapped across the whole text, so a value can't hold an apostrophe: {'a':'it's'}
// would end the string after "it". The swap runs on a copy because QByteArray::replace() changes
// its object in place and the argument is const.
Json parse(const QByteArray& text) { return Json::parse(QByteArray(text).replace('\'', '"').toStdString()); }

// The texts a card holds, in the order they were added.
QStringList textsOf(const QWidget* card) {
    // findChildren() is recursive and ignores visibility, so texts in nested tiles, chips and
    // panels count too. A comparison with a full list therefore fails on one extra text anywhere
    // in the card.
    QStringList out;
    for (const KitText* t : card->findChildren<KitText*>()) out << t->text();
    return out;
}

// Finds a text by its exact, case-sensitive wording, for labels the tests don't look up by object
// name. With duplicates the first in child order is returned; null means no match, which QVERIFY
// reports as a failure.
KitText* textNamed(const QWidget* card, const QString& value) {
    for (KitText* t : card->findChildren<KitText*>())
        if (t->text() == value) return t;
    return nullptr;
}

}  // namespace

// The read-only cards of the coach home: the band's headline and colour, the briefing's parts,
// the weekly card's limits and the exam card's fallbacks.
class BrainHomeCardsTest : public QObject {
    Q_OBJECT
private slots:
    void readiness_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("headline");
        // A plain word, since the rows are built before any card exists; readiness() turns it into
        // a colour once it has a widget to ask.
        QTest::addColumn<QString>("tone");
        QTest::newRow("green") << "green" << "You're tracking strong." << "success";
        QTest::newRow("yellow") << "yellow" << "Mid-range \u2014 close gaps now." << "warning";
        QTest::newRow("red") << "red" << "Behind. Time to focus." << "danger";
        // A band outside the three known names looks like red, so an unexpected value reads as
        // behind and not as on track.
        QTest::newRow("other") << "amber" << "Behind. Time to focus." << "danger";
    }
    void readiness() {
        QFETCH(QString, band);
        QFETCH(QString, headline);
        QFETCH(QString, tone);
        QWidget parent;
        ReadinessSnapshot s;
        // Zero is a real score, not a missing one: the card has to print "0".
        s.score = 0;
        s.band = band;
        s.recommendation = QStringLiteral("Drill renal");
        QWidget* card = cards::readinessHero(s, &parent);
        QCOMPARE(card->findChild<KitText*>(QStringLiteral("readinessHeadline"))->text(), headline);
        // The colour is asked of the card itself, so the expectation follows the theme in force
        // there instead of a fixed RGB value. A tone other than success or warning means danger,
        // so the words in the table have to be spelt exactly.
        const QColor expected = tone == "success" ? AppTokens::success(card) : tone == "warning" ? AppTokens::warning(card) : AppTokens::danger(card);
        auto* score = card->findChild<KitText*>(QStringLiteral("readinessScore"));
        QCOMPARE(score->text(), QStringLiteral("0"));
        QCOMPARE(score->textStyle().color, expected);
        QVERIFY(textNamed(card, QStringLiteral("Readiness")));
        QVERIFY(textNamed(card, QStringLiteral("/100")));
        QVERIFY(textNamed(card, QStringLiteral("Drill renal")));
        // Without both runway figures there is no runway line.
        QVERIFY(!card->findChild<KitText*>(QStringLiteral("readinessRunway")));
        // From here each step sets one more field and draws a new card: 40 days remaining alone
        // gives no line, 30 required as well gives a muted one, and feasible = false gives the
        // danger colour. Feasible is still unset at the muted step, so an unknown answer doesn't
        // count as behind.
        s.daysRemaining = 40;
        QVERIFY(!cards::readinessHero(s, &parent)->findChild<KitText*>(QStringLiteral("readinessRunway")));
        s.daysRequired = 30;
        auto* runway = cards::readinessHero(s, &parent)->findChild<KitText*>(QStringLiteral("readinessRunway"));
        // QVERIFY leaves the slot on failure, so the next line can't follow a null pointer.
        QVERIFY(runway);
        QCOMPARE(runway->textStyle().color, AppTokens::muted(runway));
        s.feasible = false;
        runway = cards::readinessHero(s, &parent)->findChild<KitText*>(QStringLiteral("readinessRunway"));
        QCOMPARE(runway->textStyle().color, AppTokens::danger(runway));
    }

    void briefing_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("texts");
        // The source shows only as the word "offline" after the title, and only for "fallback";
        // "llm" in the next row adds no text. Absent parts leave no blank label: the row with just
        // a headline expects two texts.
        QTest::newRow("fallback, all parts")
            << QByteArray("{'greeting':'Hi','headline':'Two weak topics','focus':'Renal','encouragement':'Keep going','source':'fallback'}")
            << QStringList{"Today's briefing", "offline", "Hi", "Two weak topics", "Renal", "Keep going"};
        QTest::newRow("server, headline only") << QByteArray("{'headline':'Two weak topics','source':'llm'}")
                                               << QStringList{"Today's briefing", "Two weak topics"};
        QTest::newRow("empty") << QByteArray("{}") << QStringList{"Today's briefing"};
    }
    void briefing() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, texts);
        QWidget parent;
        // Whole lists are compared, so this fixes the order of the parts as well as their wording.
        QCOMPARE(textsOf(cards::briefingCard(DailyBriefing::fromJson(parse(json)), &parent)), texts);
    }

    // The first three goals and the first four focus topics; no heading without topics.
    void weekly_data() {
        QTest::addColumn<int>("goals");
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("goalsShown");
        QTest::addColumn<int>("chipsShown");
        // Both limits are passed here (5 over 3, 6 over 4), the next row sits exactly on them and
        // the last one stays below, so a limit that is off by one fails in this table.
        QTest::newRow("5 goals, 6 topics") << 5 << 6 << 3 << 4;
        QTest::newRow("3 goals, 4 topics") << 3 << 4 << 3 << 4;
        QTest::newRow("1 goal, no topics") << 1 << 0 << 1 << 0;
    }
    void weekly() {
        QFETCH(int, goals);
        QFETCH(int, topics);
        QFETCH(int, goalsShown);
        QFETCH(int, chipsShown);
        // The date is printed as it comes, with no formatting. Starting from empty arrays means
        // that zero goals or topics gives an empty list and not a missing key.
        Json plan = {{"week_of", "2026-12-28"}, {"weekly_goals", Json::array()}, {"focus_topics", Json::array()}};
        for (int i = 1; i <= goals; ++i) plan["weekly_goals"].push_back({{"description", QStringLiteral("goal %1").arg(i).toStdString()}});
        for (int i = 1; i <= topics; ++i) plan["focus_topics"].push_back({{"topic_name", QStringLiteral("topic %1").arg(i).toStdString()}});
        QWidget parent;
        const QStringList shown = textsOf(cards::weeklyCard(WeeklyPlanRaw(plan), &parent));
        QCOMPARE(shown.first(), QStringLiteral("Week of 2026-12-28"));
        // filter() keeps each text that contains the substring and respects case. "goal "
        // therefore counts the generated "goal 1", "goal 2" and so on, while "topic " doesn't
        // count the heading "FOCUS TOPICS".
        QCOMPARE(shown.filter(QStringLiteral("goal ")).size(), goalsShown);
        QCOMPARE(shown.filter(QStringLiteral("topic ")).size(), chipsShown);
        QCOMPARE(shown.contains(QStringLiteral("FOCUS TOPICS")), chipsShown > 0);
    }

    // Without a plan the weekly and daily cards are flat cards with one text each (the home
    // never draws them so: it shows its retry tiles).
    void cardsWithoutAPlan() {
        QWidget parent;
        BrainHomeStore store(nullptr);
        QWidget* weekly = cards::weeklyCard(std::nullopt, &parent);
        QCOMPARE(textsOf(weekly), QStringList{QStringLiteral("No weekly plan available.")});
        // The name belongs to the full card, so its absence tells the placeholder from a plan that
        // merely holds little text.
        QVERIFY(weekly->objectName() != QStringLiteral("weeklyCard"));
        QWidget* daily = cards::dailyPlanCard(std::nullopt, store, {}, &parent);
        QCOMPARE(textsOf(daily), QStringList{QStringLiteral("No plan generated yet.")});
        QVERIFY(!daily->findChild<QWidget*>(QStringLiteral("taskRow1")));
    }

    // An error, or no plan, leaves a flat card with one text; otherwise the stats fall back as the
    // card's table says.
    void exam_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("texts");
        // An empty byte array isn't valid JSON; exam() takes it as the sign for "no plan" and
        // passes nullopt without parsing it.
        QTest::newRow("no plan") << QByteArray() << QStringList{"Set your target exam date to see the countdown."};
        // An error with text wins over the other data: ten days are given, yet only the error is
        // drawn. An empty error, in the next row, gets the same prompt as no plan at all.
        QTest::newRow("error") << QByteArray("{'error':'No exam selected','days_to_exam':10}") << QStringList{"No exam selected"};
        QTest::newRow("empty error") << QByteArray("{'error':''}") << QStringList{"Set your target exam date to see the countdown."};
        // The predicted line comes from the band and not from predicted_readiness_at_exam: the
        // middle of 61.6 and 74.4 is 68, and half their distance, 6.4, is shown as 6. The
        // PREDICTED figure stays at 70%. No target is given, so TARGET falls back to 80%.
        QTest::newRow("on track, no target")
            << QByteArray("{'days_to_exam':40,'message':'Steady','prediction':{'on_track':true,'current_readiness':55.5,'predicted_readiness_at_exam':70,"
                          "'predicted_band_pct':[61.6,74.4],'predicted_confidence':'medium','readiness_trend':'rising','readiness_slope_pp_per_week':1.5,'readiness_n_mocks_used':3}}")
            << QStringList{"40 days to exam", "On track", "NOW", "55.5%", "PREDICTED", "70%", "TARGET", "80%",
                           "Predicted 68% \u00b16% \u00b7 medium confidence  (n=3)  \u00b7 +1.5pp/wk", "Steady"};
        // An absent on_track counts as not on track, hence "Needs push". Unknown figures show a
        // dash but keep the percent sign, the given target of 75 replaces the default, and without
        // a band or a message neither line is drawn.
        QTest::newRow("needs push, nothing known") << QByteArray("{'days_to_exam':3,'prediction':{'target_readiness':75}}")
                                                   << QStringList{"3 days to exam", "Needs push", "NOW", "\u2014%", "PREDICTED", "\u2014%", "TARGET", "75%"};
    }
    void exam() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, texts);
        QWidget parent;
        const std::optional<ExamPlanRaw> plan = json.isEmpty() ? std::nullopt : std::optional<ExamPlanRaw>(ExamPlanRaw(parse(json)));
        QWidget* card = cards::examCard(plan, &parent);
        QCOMPARE(textsOf(card), texts);
        // A placeholder holds one text and a real card holds more, so the number of expected texts
        // also tells whether the card should carry its name.
        QCOMPARE(card->objectName() == QStringLiteral("examCard"), texts.size() > 1);
        // currentDataTag() returns a C string; with a QByteArray on the other side the characters
        // are compared, not the pointers. One row is enough for a picture, and this one fills the
        // most parts of the card.
        if (QTest::currentDataTag() == QByteArray("on track, no target")) {
            // The card hasn't been shown, so it gets its size by hand before the grab: 420 wide
            // and as high as its layout asks at that width. heightForWidth() gives -1 when the
            // height doesn't depend on the width, and then the size hint is used.
            card->resize(420, card->heightForWidth(420) > 0 ? card->heightForWidth(420) : card->sizeHint().height());
            // mkpath() creates missing parent folders as well and succeeds when the folder already
            // exists, so the test can run repeatedly.
            QDir().mkpath(build_paths::built(QStringLiteral("screenshots/coach")));
            testing_support::saveShot(card->grab(), build_paths::built(QStringLiteral("screenshots/coach/exam_card_light.png")));
        }
    }

    // A nudge's icon by kind and its tone by severity; a chevron with a CTA label; a tap follows
    // the CTA link only when there is one.
    void nudge_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("severity");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tone");
        QTest::newRow("streak, high, link") << "streak_break" << "high" << "Save it" << "app://mcq" << "local_fire_department" << "danger";
        QTest::newRow("recall, medium") << "recall_decay" << "medium" << "" << "" << "notifications_active" << "warning";
        // Without a severity the key is left out of the JSON, and the tone is the same as for
        // medium. A link without a label makes the card tappable but draws no chevron: the two are
        // decided separately.
        QTest::newRow("demotivation, no severity") << "demotivation" << "" << "" << "app://x" << "sentiment_neutral" << "warning";
        QTest::newRow("window, low") << "optimal_window" << "low" << "" << "" << "timer" << "accent";
        // A severity outside the known words gets the accent tone, as low does. This is the
        // reverse of the link-only row: the label draws the chevron, but without a link a tap does
        // nothing.
        QTest::newRow("mock overdue, label only") << "mock_overdue" << "urgent" << "Book" << "" << "assignment_late" << "accent";
        // A kind without an icon of its own gets the lightbulb, while its tone still follows the
        // severity.
        QTest::newRow("other kind") << "fresh_topic" << "high" << "" << "" << "lightbulb" << "danger";
    }
    void nudge() {
        QFETCH(QString, kind);
        QFETCH(QString, severity);
        QFETCH(QString, label);
        QFETCH(QString, link);
        QFETCH(QString, icon);
        QFETCH(QString, tone);
        // The label and the deep link are present in each row, empty when unused, so an empty
        // string has to be treated like an absent one.
        Json j = {{"kind", kind.toStdString()}, {"headline", "Head"}, {"body", "Body"}, {"cta", {{"label", label.toStdString()}, {"deeplink", link.toStdString()}}}};
        if (!severity.isEmpty()) j["severity"] = severity.toStdString();
        QWidget parent;
        QStringList opened;
        // The ribbon holds a single nudge, so the first card found is the one under test. The
        // callback records the link instead of opening it.
        QWidget* ribbon = cards::nudgeRibbon({SmartNudge::fromJson(j)}, [&](const QString& l) { opened << l; }, &parent);
        auto* card = ribbon->findChild<coach_parts::Tile*>(QStringLiteral("nudgeCard"));
        QVERIFY(card);
        QCOMPARE(card->size(), QSize(260, 78));
        const QList<KitIconView*> icons = card->findChildren<KitIconView*>();
        QCOMPARE(icons.first()->name(), icon);
        const QColor expected = tone == "danger" ? AppTokens::danger(card) : tone == "warning" ? AppTokens::warning(card) : AppTokens::accent(card);
        QCOMPARE(icons.first()->color(), expected);
        // The kind's icon comes before the chevron in child order. With one icon first() and
        // last() are the same object, so the count is checked together with the name.
        QCOMPARE(icons.size() == 2 && icons.last()->name() == QStringLiteral("chevron_right"), !label.isEmpty());
        QCOMPARE(card->tappable(), !link.isEmpty());
        // An inert card is clicked too: the empty list expected below shows that it really does
        // nothing, beyond what tappable() reports.
        card->click();
        QCOMPARE(opened, link.isEmpty() ? QStringList() : QStringList{link});
    }

    // The decision's button: a deep link or a handled route is followed (through its own path);
    // no link, or a route of another name, leaves it inert; "Open" when the CTA is empty.
    void decisionButton_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("follows");
        QTest::newRow("deep link") << QByteArray("{'title':'Drill','cta':'Start','deep_link':'app://mcq'}") << "Start" << "link";
        QTest::newRow("nothing") << QByteArray("{'title':'Rest'}") << "Open" << "none";
        QTest::newRow("handled route") << QByteArray("{'title':'Save','cta':'Go','route':{'name':'streak_save','args':{}}}") << "Go" << "route";
        QTest::newRow("other route with link") << QByteArray("{'title':'Drill','cta':'Go','deep_link':'app://mcq','route':{'name':'practice'}}") << "Go" << "none";
    }
    void decisionButton() {
        QFETCH(QByteArray, json);
        QFETCH(QString, label);
        QFETCH(QString, follows);
        QWidget parent;
        QStringList links, routes;
        QWidget* card = cards::decisionCard(BrainDecision::fromJson(parse(json)), [&](const QString& l) { links << l; },
                                            [&](const BrainRoute& r) { routes << r.name; }, &parent);
        auto* button = card->findChild<sheet_parts::CtaButton*>(QStringLiteral("decisionCta"));
        QCOMPARE(button->label(), label);
        QCOMPARE(button->active(), follows != "none");
        button->click();
        // Both lists are counted because a click may take one path only: a deep link must leave
        // routes empty, and a handled route must leave links empty.
        QCOMPARE(links.size(), follows == "link" ? 1 : 0);
        QCOMPARE(routes.size(), follows == "route" ? 1 : 0);
    }

    // A task row's look by status and tick, its status tag, its Why chip and where a tap or the
    // menu leads.
    void taskRow_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("deferDays");  // -1: no defer-to date
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("faded");
        QTest::addColumn<QString>("tag");
        QTest::newRow("pending") << "pending" << -1 << false << false << "";
        QTest::newRow("pending, ticked") << "pending" << -1 << true << false << "";
        QTest::newRow("skipped") << "skipped" << -1 << false << true << "Skipped today";
        // A tick removes the fade but not the tag, so a skipped task that was done after all is
        // drawn at full strength and still says "Skipped today".
        QTest::newRow("skipped, ticked") << "skipped" << -1 << true << false << "Skipped today";
        // Without a date a deferred task reads the same as one moved by a single day.
        QTest::newRow("deferred, no date") << "deferred" << -1 << false << true << "Moved to tomorrow";
        QTest::newRow("deferred a day") << "deferred" << 1 << false << true << "Moved to tomorrow";
        // The weekday depends on the day the test runs, so it's worked out here: on a Monday, two
        // days later gives "Moved to Wed". The C locale keeps the name English on a machine set to
        // another language.
        QTest::newRow("deferred two days") << "deferred" << 2 << false << true << "Moved to " + QLocale::c().dayName(Clock::now().toLocalTime().date().addDays(2).dayOfWeek(), QLocale::ShortFormat);
        QTest::newRow("in progress") << "in_progress" << -1 << false << false << "";
    }
    void taskRow() {
        QFETCH(QString, status);
        QFETCH(int, deferDays);
        QFETCH(bool, ticked);
        QFETCH(bool, faded);
        QFETCH(QString, tag);
        // A lone task with order 4 shows that the names taskRow4 and taskWhy4 come from the order
        // field and not from the position in the list.
        Json task = {{"order", 4}, {"title", "Drill renal"}, {"estimated_minutes", 90}, {"status", status.toStdString()}};
        if (deferDays >= 0) task["defer_to"] = Clock::now().addDays(deferDays).toUTC().toString(Qt::ISODate).toStdString();
        const DailyPlan plan = DailyPlan::fromJson({{"message", "Today"}, {"total_time_minutes", 90}, {"total_questions", 0}, {"tasks", Json::array({task})}});
        BrainHomeStore store(nullptr);
        // The tick is kept in the store and not in the plan, so the toggle has to finish before
        // the card is built from both.
        if (ticked) testing_support::awaitTask(store.toggleTaskCompletion(plan.tasks.first()));  // no server id: a local tick
        QWidget parent;
        QWidget* card = cards::dailyPlanCard(plan, store, {}, &parent);
        const QStringList shown = textsOf(card);
        // 90 minutes reads "1h 30m", and the count keeps its plural even for one task. With zero
        // questions the " Qs" text is left out, as the next check shows. On failure the message
        // lists the texts found.
        QVERIFY2(shown.contains(QStringLiteral("1 tasks")) && shown.contains(QStringLiteral("1h 30m")), qPrintable(shown.join('|')));
        QVERIFY(!shown.filter(QStringLiteral(" Qs")).size());
        auto* row = card->findChild<coach_parts::Tile*>(QStringLiteral("taskRow4"));
        QCOMPARE(row->property("done").toBool(), ticked);
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
        // A row at full strength has no effect object at all, so null is the normal result for it
        // and not an error.
        QCOMPARE(fade != nullptr, faded);
        if (fade) QCOMPARE(fade->opacity(), 0.55);
        auto* line = card->findChild<KitText*>(QStringLiteral("taskStatusTag"));
        // A card without a tag has no such label, and the empty string stands for that, so one
        // column covers both cases.
        QCOMPARE(line ? line->text() : QString(), tag);
        // No deep link, no rationale, no server id: nothing to tap, no Why chip, no menu.
        QVERIFY(!row->tappable());
        QVERIFY(!card->findChild<QWidget*>(QStringLiteral("taskWhy4")));
    }

    // The Why chip opens the rationale under the row; a deep link makes the row a link; only a
    // task with a server id has the status menu.
    void taskActions() {
        // Task A has an id, a link and a rationale and B has none of them, so one card shows both
        // sides of each rule.
        const DailyPlan plan = DailyPlan::fromJson(parse(
            "{'message':'Today','total_time_minutes':45,'total_questions':15,'tasks':["
            "{'order':1,'title':'A','task_id':'t1','deep_link':'app://mcq','rationale':{'reason':'Weakest','rule':'weakest first'}},"
            "{'order':2,'title':'B'}]}"));
        BrainHomeStore store(nullptr);
        QStringList links, menus;
        cards::TaskActions actions;
        actions.toggle = [](const DailyTask&) {};
        actions.openLink = [&](const QString& l) { links << l; };
        actions.openStatus = [&](const DailyTask& t) { menus << t.title; };
        QWidget parent;
        QWidget* card = cards::dailyPlanCard(plan, store, actions, &parent);
        QVERIFY(textsOf(card).contains(QStringLiteral("15 Qs")));
        QVERIFY(!card->findChild<QWidget*>(QStringLiteral("rationalePanel")));
        auto* why = card->findChild<coach_parts::Tile*>(QStringLiteral("taskWhy1"));
        QVERIFY(why && !card->findChild<QWidget*>(QStringLiteral("taskWhy2")));
        QCOMPARE(why->findChild<KitIconView*>()->name(), QStringLiteral("expand_more"));
        // The click records the expansion in the store under the task's order. The card is then
        // built again from the same plan, and the panel and the turned chevron are looked up in
        // the new card, not through the earlier pointers.
        why->click();
        QVERIFY(store.isExpanded(1));
        card = cards::dailyPlanCard(plan, store, actions, &parent);
        auto* panel = card->findChild<QWidget*>(QStringLiteral("rationalePanel"));
        QVERIFY(panel);
        QCOMPARE(textsOf(panel), (QStringList{"Weakest", "Rule: weakest first"}));
        QCOMPARE(card->findChild<coach_parts::Tile*>(QStringLiteral("taskWhy1"))->findChild<KitIconView*>()->name(), QStringLiteral("expand_less"));
        auto* first = card->findChild<coach_parts::Tile*>(QStringLiteral("taskRow1"));
        first->click();
        QCOMPARE(links, QStringList{"app://mcq"});
        for (const QString& name : {QStringLiteral("taskRow1"), QStringLiteral("taskRow2")}) {
            auto* r = card->findChild<coach_parts::Tile*>(name);
            // A keyboard request needs no mouse press or button state. sendEvent() delivers at
            // once, so the list is complete when the loop ends; both rows get the event, and only
            // A, which has an id, may answer.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, r->rect().center());
            QCoreApplication::sendEvent(r, &menu);
        }
        QCOMPARE(menus, QStringList{"A"});
    }

    // A row drawn again in another state starts from its old colours and blends into the new
    // ones; a row drawn again unchanged, or for the first time, shows its own at once.
    void rowBlends() {
        const DailyPlan plan = DailyPlan::fromJson(parse("{'message':'Today','tasks':[{'order':1,'title':'A'},{'order':2,'title':'B'}]}"));
        BrainHomeStore store(nullptr);
        // Outlives the single cards and carries each row's last colours, keyed by task order, from
        // one draw to the next. That is what a row drawn again can start its blend from.
        cards::RowLooks looks;
        QWidget parent;
        cards::dailyPlanCard(plan, store, {}, &parent, &looks);
        // Taken as a copy before the second draw, which updates the entry for this row.
        const QColor before = looks.byOrder.value(1).fill;
        QCOMPARE(before, AppTokens::surface2(&parent));
        testing_support::awaitTask(store.toggleTaskCompletion(plan.tasks.first()));
        // The second draw has to happen while the flash lasts, since the flash colour is what the
        // row blends into.
        QVERIFY(store.isFlashing(1));
        QWidget* card = cards::dailyPlanCard(plan, store, {}, &parent, &looks);
        auto* ticked = card->findChild<coach_parts::Tile*>(QStringLiteral("taskRow1"));
        auto* other = card->findChild<coach_parts::Tile*>(QStringLiteral("taskRow2"));
        // Read straight after the draw, before the event loop runs again, so the blend is still at
        // its start. The other row hasn't changed and shows its own fill already.
        QCOMPARE(ticked->shownFill(), before);
        QCOMPARE(other->shownFill(), AppTokens::surface2(other));
        // The end colour is the success colour at 22% of its own alpha, so an opaque one ends at
        // 0.22. qWaitFor() keeps events running and gives up after two seconds; the match is
        // exact, so the blend has to reach its end.
        QColor flash = AppTokens::success(ticked);
        flash.setAlphaF(flash.alphaF() * 0.22f);
        QVERIFY(QTest::qWaitFor([&] { return ticked->shownFill() == flash; }, 2000));
        QCOMPARE(looks.byOrder.value(1).done, true);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated moc code included after the class,
// which is why that include comes last.
REGISTER_TEST(BrainHomeCardsTest);
#include "brain_home_cards_test.moc"
