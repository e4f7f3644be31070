/*
 * Drives the AI plan card and the smart pick card with canned server replies and simulated key
 * presses, then reads back what they show. Both cases build their own McqBankWorld, register the
 * replies first and create the card afterwards, so an answer is ready whenever the card asks.
 * Texts are read from KitText children and controls are found by the accessible name of Tappable
 * children, so rewording a label breaks a case while moving it does not. Pages opened by a row are
 * read from the world's list of route and argument pairs.
 */
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/service_roots.h"
#include "app/modules/mcq_bank/view/mcq_bank_ai_plan_card.h"
#include "app/modules/mcq_bank/view/smart_pick_card.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/test_registry.h"

using namespace mcq_bank_testing;

namespace ai_plan_views_testing {

// Replies are registered and counted by path alone, so the root's scheme and host are dropped and
// its path is put in front: with a root path of "/api", "/x" becomes "/api/x".
QString platformPath(const QString& apiPath) { return QUrl(ServiceRoots::apiRoot()).path() + apiPath; }

// Matches the whole text, and isVisibleTo leaves out a text hidden inside root without asking
// whether root itself is on screen.
bool showsPlanText(QWidget* root, const QString& text) {
    for (KitText* t : root->findChildren<KitText*>())
        if (t->isVisibleTo(root) && t->text() == text) return true;
    return false;
}

// Unlike showsPlanText this lists hidden texts too, so finding a line here proves that it was
// built, not that it can be seen.
QStringList planTexts(QWidget* root) {
    QStringList texts;
    for (KitText* t : root->findChildren<KitText*>()) texts << t->text();
    return texts;
}

// One item of each kind. Only the first has "why" and "est_minutes", so the "~20 min" expected
// later has to come from an item that gives no estimate.
QByteArray threeItemPlan() {
    const Json items = Json::array({
        Json{{"kind", "continue"}, {"title", "Finish the ACS test"}, {"why", "You stopped at Q12."}, {"est_minutes", 15},
             {"examId", "exam-1"}, {"topicSid", "top-1"}},
        Json{{"kind", "topic"}, {"title", "Drill heart failure"}, {"examId", "exam-2"}, {"topicSid", "top-2"}},
        Json{{"kind", "revise"}, {"title", "A new valve test"}, {"subcategorySid", "sub-9"}},
    });
    return QByteArray::fromStdString(Json{{"plan", {{"items", items}}}}.dump());
}

// The second pick leaves out its topic, prediction and score to exercise the fallbacks "Untagged
// topic" and "~50% chance correct". The first pick's 0.625 is exact in binary, so 62.5 rounds up
// to "~63%" without noise.
QByteArray picks(const std::string& source) {
    const Json items = Json::array({Json{{"question_id", "q1"}, {"topic_name", "ACS"}, {"predicted_p_correct", 0.625},
                                         {"difficulty_score", 2}, {"difficulty_label", "easy"}},
                                    Json{{"question_id", "q2"}, {"difficulty_label", "very_hard"}}});
    return QByteArray::fromStdString(Json{{"source", source}, {"items", items}}.dump());
}

}  // namespace ai_plan_views_testing

using namespace ai_plan_views_testing;

// Today's AI plan card and the smart pick card on the fake server: the plan's loading, empty
// and listed states with the forced retry and each row's page; the smart pick's two sources
// and its preview sheet.
class AiPlanViewsTest : public QObject {
    Q_OBJECT
private slots:
    // The spinner line while the plan is asked for, the invitation when it is empty, "Try again"
    // asking the server to rebuild it, then one row per item opening its page.
    void planCard() {
        McqBankWorld w;
        // The delay keeps the card loading long enough for the spinner line to be seen before the
        // empty plan arrives.
        w.net().on("GET", platformPath(QStringLiteral("/mcq-bank/plan/today")),
                   Answer::json(200, R"({"plan":{"items":[]}})").after(300));
        w.net().on("POST", platformPath(QStringLiteral("/mcq-bank/plan/refresh")), Answer::json(200, threeItemPlan()));
        auto* page = new QWidget;
        w.showPage(page);
        auto* card = new McqBankAiPlanCard(page);
        card->resize(600, 400);
        card->show();
        // Checked without waiting: the card must already be loading when it is first shown.
        QVERIFY(card->isLoading());
        QTRY_VERIFY(showsPlanText(card, QStringLiteral("Building today's MCQ plan…")));
        QTRY_VERIFY(!card->isLoading());
        QTRY_VERIFY(showsPlanText(card, QStringLiteral("Attempt one MCQ Bank test to seed your AI plan.")));

        Tappable* retry = nullptr;
        for (Tappable* t : card->findChildren<Tappable*>())
            if (t->accessibleName() == QLatin1String("Try again")) retry = t;
        QVERIFY(retry);
        retry->setFocus();
        QTest::keyClick(retry, Qt::Key_Space);
        QTRY_COMPARE(w.net().count("POST", platformPath(QStringLiteral("/mcq-bank/plan/refresh"))), 1);
        // The condition is tried again and again while the reply is under way, so plan() is tested
        // before it is read.
        QTRY_VERIFY(card->plan() && card->plan()->items.size() == 3);
        const QStringList texts = planTexts(card);
        // The three kinds turn into their labels: continue into CONTINUE, topic into TOPIC DRILL,
        // revise into NEW TEST.
        for (const QString& shown : {QStringLiteral("CONTINUE"), QStringLiteral("TOPIC DRILL"), QStringLiteral("NEW TEST"),
                                     QStringLiteral("~15 min"), QStringLiteral("~20 min"), QStringLiteral("You stopped at Q12.")})
            QVERIFY2(texts.contains(shown), qPrintable(shown));

        const QList<QPair<QString, QString>> rows{{"Finish the ACS test", "ShowTestScreen"},
                                                  {"Drill heart failure", "selecttestlist"},
                                                  {"A new valve test", "testchapterdetail"}};
        for (const auto& [title, route] : rows) {
            Tappable* row = nullptr;
            // The search runs afresh on every try, since the rows may be built after the plan is
            // stored; the row found stays in the variable for the key press.
            QTRY_VERIFY((row = [&]() -> Tappable* {
                for (Tappable* t : card->findChildren<Tappable*>())
                    if (t->accessibleName() == title) return t;
                return nullptr;
            }()));
            // Emptied for each row, so that a size of 1 counts this row's page and not the one
            // before.
            w.opened.clear();
            row->setFocus();
            QTest::keyClick(row, Qt::Key_Return);
            QTRY_COMPARE(w.opened.size(), 1);
            QCOMPARE(w.opened.first().first, route);
            // The item's topicSid arrives as "id", next to the examId and the flag that tells the
            // page to resume.
            if (route == QLatin1String("ShowTestScreen")) {
                QCOMPARE(w.opened.first().second.value("resumeFromPlan").toBool(), true);
                QCOMPARE(w.opened.first().second.value("examId").toString(), QStringLiteral("exam-1"));
                QCOMPARE(w.opened.first().second.value("id").toString(), QStringLiteral("top-1"));
            }
            if (route == QLatin1String("testchapterdetail"))
                QCOMPARE(w.opened.first().second.value("subcatId").toString(), QStringLiteral("sub-9"));
        }
    }

    void smartPick_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("cardTexts");
        QTest::addColumn<QStringList>("sheetTexts");
        // "1 topics" comes from two picks: the one without a topic is listed in the sheet but not
        // counted as a topic.
        QTest::newRow("tuned") << picks("irt") << true << QStringList{"Smart pick", "2 Qs at your level · 1 topics", "1 easy · 1 very hard"}
                               << QStringList{"IRT", "Tuned so you should get 50–75% correct. That's the sweet spot for learning.",
                                              "ACS", "easy · ~63% chance correct", "β=2", "Untagged topic", "very hard · ~50% chance correct"};
        // The same two picks as above with another source, so a difference in the texts comes from
        // the source alone.
        QTest::newRow("starter") << picks("fallback") << true
                                 << QStringList{"Smart pick", "2 starter Qs · 1 topics · calibrates as you practice"}
                                 << QStringList{"starter", "Mixed-difficulty starter set. Once your ability calibrates, this becomes IRT-tuned."};
        QTest::newRow("no picks") << QByteArray(R"({"source":"irt","items":[]})") << false << QStringList{} << QStringList{};
    }
    // The card's lines by source, hidden without picks; Enter opens the preview sheet with one
    // numbered row per pick.
    void smartPick() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, shown);
        QFETCH(QStringList, cardTexts);
        QFETCH(QStringList, sheetTexts);
        McqBankWorld w;
        w.net().on("GET", platformPath(QStringLiteral("/mcq-bank/smart-pick")), Answer::json(200, reply));
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        w.showPage(page);
        auto* card = new SmartPickCard(page);
        layout->addWidget(card);
        layout->addStretch(1);
        QTRY_VERIFY(!card->isLoading());
        // Leaves the card time to show or hide itself, because the visibility below is compared
        // once and not retried.
        McqBankWorld::settle(50);
        QCOMPARE(card->isVisible(), shown);
        if (!shown) return;
        const QStringList texts = planTexts(card);
        for (const QString& line : cardTexts) QVERIFY2(texts.contains(line), qPrintable(line + " in " + texts.join('|')));
        card->setFocus(Qt::TabFocusReason);
        // A widget has focus only once its window is active, which can happen after setFocus
        // returns.
        QTRY_VERIFY(card->hasFocus());
        QTest::keyClick(card, Qt::Key_Return);
        QWidget* sheet = nullptr;
        // Searched from the window, not from the card, and only a visible match ends the wait.
        QTRY_VERIFY((sheet = [&]() -> QWidget* {
            for (QWidget* candidate : w.window()->findChildren<QWidget*>())
                if (candidate->isVisible() && candidate->accessibleName() == QStringLiteral("Smart pick — preview")) return candidate;
            return nullptr;
        }()));
        QCOMPARE(sheet->findChildren<QWidget*>(QStringLiteral("pickRow")).size(), 2);
        const QStringList inSheet = planTexts(sheet);
        for (const QString& line : sheetTexts) QVERIFY2(inSheet.contains(line), qPrintable(line + " in " + inSheet.join('|')));
        if (card->result()->isIrt()) QVERIFY(w.shot(QStringLiteral("smart_pick_preview_light")));
    }
};

REGISTER_TEST(AiPlanViewsTest);
#include "ai_plan_views_test.moc"
