#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QTest>
#include <QUrl>

#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/modules/recall/view/flashcards_study_screen.h"
#include "app/modules/recall/view/sideways_table.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "tests/app/modules/recall/view/recall_mode_world.h"
#include "tests/support/test_registry.h"

using StudyAnswer = testing_support::FakeTransport::Answer;

namespace {

Flashcard classicCard(int i) {
    Flashcard f;
    f.cardId = QStringLiteral("c-%1").arg(i);
    f.front = QStringLiteral("Front %1").arg(i);
    f.back = QStringLiteral("Back %1").arg(i);
    return f;
}

Flashcard tableCard(int i) {
    Flashcard f = classicCard(i);
    f.cardType = QStringLiteral("table_recall");
    f.headers = {QStringLiteral("Drug"), QStringLiteral("Effect")};
    f.rows = Json::array({Json::array({"Ivabradine", "Slows heart rate"}), Json::array({"Ranolazine", "Late sodium current"})});
    return f;
}

// Tab from where the keys are until `target` has them; false when it is not reached.
bool studyTabTo(QWidget* target) {
    for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// A card as long as the platform's own: a question over three lines, cells that do not wrap and
// an answer that fills the card, so that at a large text size the revealed page scrolls.
Flashcard longCard(const QString& type) {
    Flashcard f;
    f.cardId = QStringLiteral("long-") + type;
    f.cardType = type;
    f.front = QStringLiteral("In the exercise test summarised above, which feature most strongly indicates left main or three-vessel disease?");
    f.back = QStringLiteral("B. Exercise-induced fall in systolic blood pressure — A fall in systolic pressure with exercise, early-onset ST "
                            "depression at low workload and prolonged recovery changes all predict extensive disease; exertional hypotension is "
                            "the strongest single marker.");
    f.mcqDisplayId = QStringLiteral("CARD-006");
    if (type == QLatin1String("table_recall")) {
        f.headers = {QStringLiteral("Stage"), QStringLiteral("Finding")};
        f.rows = Json::array({Json::array({"Bruce stage 1", "2 mm horizontal ST depression at 3 min"}), Json::array({"Recovery", "ST changes persist 6 min"}),
                              Json::array({"BP", "Falls by 15 mmHg at peak"})});
    }
    return f;
}

QRect studyCardPlace(QWidget* window) {
    QWidget* card = window->findChild<QWidget*>(QStringLiteral("studyCard"));
    return card ? QRect(card->mapTo(window, QPoint()), card->size()) : QRect();
}

QString reviewPath() { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/flashcards/review")).path(); }

}  // namespace

// One pass of the study page over given cards: each rating is posted at once with the page's
// mode and the time since the card came up (the first from the page's opening, the next from the
// rating before, not from the reveal), counted in its own tally column ("good" and "easy" both
// nailed), and felt as one medium tick.
class FlashcardsStudyScreenTest : public QObject {
    Q_OBJECT
private slots:
    void eachRatingIsSentCountedAndFelt() {
        RecallModeWorld w;
        w.fake.on("POST", reviewPath(), StudyAnswer::json(200, R"({"success":true})"));
        QList<Haptics::Kind> ticks;
        const bool hapticsWere = Haptics::enabled();
        Haptics::setEnabled(true);
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks << k; });
        {
            FlashcardsStudyScreen study(nullptr, QStringLiteral("Cardiology"), QStringLiteral("deck-1"), {classicCard(1), classicCard(2), classicCard(3), classicCard(4)},
                                        QStringLiteral("wrong"));
            study.resize(800, 640);
            study.show();
            QVERIFY(QTest::qWaitForWindowExposed(&study));
            struct Step {
                qint64 beforeReveal, afterReveal;
                QString button, wire;
            };
            const QList<Step> plan{{3000, 1000, QStringLiteral("rateAgain"), QStringLiteral("again")},
                                   {500, 1500, QStringLiteral("rateHard"), QStringLiteral("hard")},
                                   {200, 300, QStringLiteral("rateGood"), QStringLiteral("good")},
                                   {100, 100, QStringLiteral("rateEasy"), QStringLiteral("easy")}};
            for (int i = 0; i < plan.size(); ++i) {
                const Step& s = plan[i];
                w.clock.advance(s.beforeReveal);
                RecallModeWorld::click(study.findChild<QWidget*>(QStringLiteral("studyReveal")));
                QVERIFY(study.revealed());
                w.clock.advance(s.afterReveal);
                ticks.clear();
                RecallModeWorld::click(study.findChild<QWidget*>(s.button));
                QCOMPARE(study.index(), i + 1);
                QVERIFY(!study.revealed());
                QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::medium});
                QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", reviewPath()) == i + 1; }));
                const Json body = json_kit::parse(w.fake.requests.last().body);
                QCOMPARE(QString::fromStdString(body.at("card_id").get<std::string>()), classicCard(i + 1).cardId);
                QCOMPARE(QString::fromStdString(body.at("rating").get<std::string>()), s.wire);
                QCOMPARE(QString::fromStdString(body.at("mode_used").get<std::string>()), QStringLiteral("wrong"));
                QCOMPARE(body.at("time_spent_ms").get<qint64>(), s.beforeReveal + s.afterReveal);
            }
            QTRY_COMPARE(RecallModeWorld::texts(&study, QStringLiteral("studyTally")), QStringList{QStringLiteral("✅ 2 nailed · 🤔 1 hard · ❌ 1 missed")});
            QCOMPARE(RecallModeWorld::texts(&study, QStringLiteral("studyDone")), QStringList{QStringLiteral("4 cards reviewed")});
        }
        Haptics::setPlayer({});
        Haptics::setEnabled(hapticsWere);
    }

    // The summary counts the pass's cards, one card as many: "1 cards reviewed", as the
    // flashcard pages count their cards elsewhere.
    void theSummaryCountsTheCards_data() {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << 1 << QStringLiteral("1 cards reviewed");
        QTest::newRow("two") << 2 << QStringLiteral("2 cards reviewed");
    }
    void theSummaryCountsTheCards() {
        QFETCH(int, cards);
        QFETCH(QString, line);
        RecallModeWorld w;
        w.fake.on("POST", reviewPath(), StudyAnswer::json(200, R"({"success":true})"));
        QList<Flashcard> pass;
        for (int i = 1; i <= cards; ++i) pass << classicCard(i);
        FlashcardsStudyScreen study(nullptr, QStringLiteral("Due Today"), QString(), pass, QStringLiteral("classic"));
        study.resize(800, 640);
        study.show();
        QVERIFY(QTest::qWaitForWindowExposed(&study));
        for (int i = 0; i < cards; ++i) {
            RecallModeWorld::click(study.findChild<QWidget*>(QStringLiteral("studyReveal")));
            RecallModeWorld::click(study.findChild<QWidget*>(QStringLiteral("rateGood")));
        }
        QTRY_COMPARE(RecallModeWorld::texts(&study, QStringLiteral("studyDone")), QStringList{line});
    }

    // A student fast on the keys: each card turned by Space, then Tab Tab Tab to "Good" and
    // Return, the keys arriving before the page has drawn what the last one brought. Each group
    // rates its own card once, the server hears each card once and in order, and the page is
    // never left; the summary's way on then has the keys.
    void fastKeysRateEachCardOnce_data() {
        QTest::addColumn<bool>("drawnBetween");
        QTest::newRow("keys queued faster than the page draws") << false;
        QTest::newRow("the page drawing between keys") << true;
    }
    void fastKeysRateEachCardOnce() {
        QFETCH(bool, drawnBetween);
        RecallModeWorld w;
        w.fake.on("POST", reviewPath(), StudyAnswer::json(200, R"({"success":true})"));
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Due Today"), QString(), {classicCard(1), classicCard(2), classicCard(3), classicCard(4)},
                                                QStringLiteral("classic"), FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(QStringLiteral("studyCard")));
        const auto press = [&](Qt::Key key) {
            QWidget* at = QApplication::focusWidget();
            QVERIFY2(at, "no control has the keys");
            QTest::keyClick(at, key);
            if (drawnBetween) QCoreApplication::processEvents();
        };
        for (int i = 0; i < 4; ++i) {
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}) press(key);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(study->index(), i + 1);
            QVERIFY(study->isVisible());
        }
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", reviewPath()) == 4; }));
        QTest::qWait(50);
        QCOMPARE(w.fake.count("POST", reviewPath()), 4);
        QStringList rated;
        for (const auto& r : w.fake.requests) {
            if (r.method != "POST") continue;
            const Json body = json_kit::parse(r.body);
            rated << QString::fromStdString(body.at("card_id").get<std::string>()) + QLatin1Char(':') +
                         QString::fromStdString(body.at("rating").get<std::string>());
        }
        QCOMPARE(rated, (QStringList{"c-1:good", "c-2:good", "c-3:good", "c-4:good"}));
        QTRY_COMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(QStringLiteral("studyDoneButton")));
    }

    // The press that rated a card, coming again at once (a double Enter, a held Enter's repeats,
    // a double click), rates that card only: the next card arrives hidden, with the keys where a
    // single press leaves them (a turning card on itself, a table card on its own reveal), and
    // the server hears one rating. The same key pressed again after a moment, or another key at
    // once, acts on the new card as ever.
    void theRatingPressDoesNotReachTheNextCard_data() {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("echo");
        QTest::addColumn<bool>("turned");
        QTest::newRow("double Return, a turning card next") << "classic" << "again" << false;
        QTest::newRow("double Return, a table card next") << "table" << "again" << false;
        QTest::newRow("Return held, its repeats") << "classic" << "repeats" << false;
        QTest::newRow("double click, a turning card next") << "classic" << "dblclick" << false;
        QTest::newRow("Return again after a moment turns the card") << "classic" << "later" << true;
        QTest::newRow("Space at once turns the card") << "classic" << "space" << true;
    }
    void theRatingPressDoesNotReachTheNextCard() {
        QFETCH(QString, next);
        QFETCH(QString, echo);
        QFETCH(bool, turned);
        RecallModeWorld w;
        w.fake.on("POST", reviewPath(), StudyAnswer::json(200, R"({"success":true})"));
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        const Flashcard second = next == QLatin1String("table") ? tableCard(2) : classicCard(2);
        auto* study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Due Today"), QString(), {classicCard(1), second}, QStringLiteral("classic"),
                                                FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(QStringLiteral("studyCard")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(study->revealed());
        QWidget* good = study->findChild<QWidget*>(QStringLiteral("rateGood"));
        if (echo == QLatin1String("dblclick")) {
            QTest::mouseClick(good, Qt::LeftButton);
            QCOMPARE(study->index(), 1);
            // The second press of a double click comes as its own event, on the control that now
            // stands where the ratings stood: the new card's reveal.
            QWidget* under = study->findChild<QWidget*>(QStringLiteral("studyReveal"));
            QVERIFY(under);
            const QPointF local = QRectF(under->rect()).center();
            const QPointF global = under->mapToGlobal(local);
            QMouseEvent second(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(under, &second);
            QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(under, &up);
        } else {
            for (int i = 0; i < 3 && QApplication::focusWidget() != good; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), good);
            if (echo == QLatin1String("repeats")) {
                QTest::keyPress(good, Qt::Key_Return);
                QCOMPARE(study->index(), 1);
                for (int i = 0; i < 3; ++i) {
                    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
                    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
                }
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                QTest::keyClick(good, Qt::Key_Return);
                QCOMPARE(study->index(), 1);
                if (echo == QLatin1String("later")) QTest::qWait(RatedInputEcho::kEchoMs + 150);
                QTest::keyClick(QApplication::focusWidget(), echo == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(study->index(), 1);
        QCOMPARE(study->revealed(), turned);
        if (!turned) {
            const QString keys = next == QLatin1String("table") ? QStringLiteral("tableReveal") : QStringLiteral("studyCard");
            QTRY_COMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(keys));
        }
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", reviewPath()) == 1; }));
        QTest::qWait(50);
        QCOMPARE(w.fake.count("POST", reviewPath()), 1);
    }

    // The Enter that rated the pass's last card, coming again at once, meets the summary's way on
    // where the keys go next: it must not press "Back to deck", or the student leaves the pass
    // without seeing its summary. The server hears the one rating; an Enter after the moment
    // goes on as asked.
    void theLastRatingPressDoesNotLeaveTheSummary_data() {
        QTest::addColumn<bool>("drawnBetween");
        QTest::newRow("second Enter queued behind the first") << false;
        QTest::newRow("second Enter after the summary took the keys") << true;
    }
    void theLastRatingPressDoesNotLeaveTheSummary() {
        QFETCH(bool, drawnBetween);
        RecallModeWorld w;
        w.fake.on("POST", reviewPath(), StudyAnswer::json(200, R"({"success":true})"));
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Due Today"), QString(), {classicCard(1)}, QStringLiteral("classic"),
                                                FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(QStringLiteral("studyCard")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(study->revealed());
        QVERIFY(studyTabTo(study->findChild<QWidget*>(QStringLiteral("rateGood"))));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(study->index(), 1);
        if (drawnBetween) {
            QTRY_COMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(QStringLiteral("studyDoneButton")));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QWidget* done = study->findChild<QWidget*>(QStringLiteral("studyDoneButton"));
        QVERIFY(done);
        QTRY_COMPARE(QApplication::focusWidget(), done);
        QVERIFY2(study->isVisible(), "the echo of the rating pressed \"Back to deck\"");
        QVERIFY(study->findChild<QWidget*>(QStringLiteral("studyDone")));
        recallModeShot(&window, QStringLiteral("flashcard_summary_after_double_enter"));
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", reviewPath()) == 1; }));
        QTest::qWait(RatedInputEcho::kEchoMs + 150);
        QCOMPARE(w.fake.count("POST", reviewPath()), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!study->isVisible());
    }

    // Whatever the card's kind, the keys that revealed it rest on the card, never on a rating:
    // an Enter and a Space pressed there next rate nothing (a card a tap turns goes back and
    // forth), and Tab then reaches "Again", "Hard", "Good" and "Easy" in that order. The card
    // keeps its width as it turns, and a table card shows its table.
    void aRevealedCardLeavesTheRatingsToTab_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("revealOn");  // the control Space reveals the card on
        QTest::newRow("classic") << "" << "studyCard";
        QTest::newRow("classic, by the page's reveal") << "" << "studyReveal";
        QTest::newRow("quick recall") << "one_liner" << "studyCard";
        QTest::newRow("distinguish") << "versus" << "studyCard";
        QTest::newRow("vignette") << "vignette" << "studyCard";
        QTest::newRow("clinical pearl") << "clinical_pearl" << "studyCard";
        QTest::newRow("image label") << "image_label" << "studyCard";
        QTest::newRow("true or false, answered") << "trap_buster" << "trapFalse";
        QTest::newRow("true or false, by the page's reveal") << "trap_buster" << "studyReveal";
        QTest::newRow("table") << "table_recall" << "tableReveal";
        QTest::newRow("table, by the page's reveal") << "table_recall" << "studyReveal";
    }
    void aRevealedCardLeavesTheRatingsToTab() {
        QFETCH(QString, type);
        QFETCH(QString, revealOn);
        RecallModeWorld w;
        w.fake.on("POST", reviewPath(), StudyAnswer::json(200, R"({"success":true})"));
        Flashcard card = type == QLatin1String("table_recall") ? tableCard(1) : classicCard(1);
        card.cardType = type;
        if (type == QLatin1String("versus")) card.front = QStringLiteral("Crohn disease vs Ulcerative colitis");
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Due Today"), QString(), {card, classicCard(2)}, QStringLiteral("classic"),
                                                FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.resize(900, 760);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* face = study->findChild<QWidget*>(QStringLiteral("studyCard"));
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == face || face->isAncestorOf(QApplication::focusWidget())));
        const int width = face->width();
        QVERIFY2(studyTabTo(study->findChild<QWidget*>(revealOn)), qPrintable(revealOn));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(study->revealed());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        face = study->findChild<QWidget*>(QStringLiteral("studyCard"));
        const QStringList ratings{"rateAgain", "rateHard", "rateGood", "rateEasy"};
        const auto keysOn = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"); };
        QTRY_VERIFY2(QApplication::focusWidget() == face, qPrintable(keysOn()));
        if (type == QLatin1String("trap_buster") || type == QLatin1String("table_recall")) QVERIFY(Tappable::focusRingShown(face));
        QCOMPARE(face->width(), width);
        if (type == QLatin1String("table_recall")) QVERIFY(study->findChild<SidewaysTable*>(QStringLiteral("flashcardTable")));
        if (revealOn == QLatin1String("tableReveal")) recallModeShot(&window, QStringLiteral("flashcard_table_revealed_by_keys"));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCoreApplication::processEvents();
            QVERIFY2(!ratings.contains(keysOn()), qPrintable(keysOn()));
        }
        QTRY_VERIFY(study->revealed());
        QCOMPARE(study->index(), 0);
        QTest::qWait(50);
        QCOMPARE(w.fake.count("POST", reviewPath()), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList reached;
        for (int i = 0; i < 12 && reached.size() < ratings.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (ratings.contains(keysOn())) reached << keysOn();
        }
        QCOMPARE(reached, ratings);
        // The rating the student Tabbed to is the one sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(study->index(), 1);
        QVERIFY(RecallModeWorld::waitFor([&] { return w.fake.count("POST", reviewPath()) == 1; }));
        QCOMPARE(QString::fromStdString(json_kit::parse(w.fake.requests.last().body).at("rating").get<std::string>()), QStringLiteral("easy"));
    }

    // Revealing a card changes neither its width nor its place, whatever the window's width, the
    // text size or the kind of card: not when the answer's own pieces (the ratings, the table)
    // ask for more room than the column has, nor when the page's scroll bar comes with the longer
    // face.
    void aCardKeepsItsPlaceAsItTurns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("type");
        for (int width : {640, 820, 1280})
            for (double scale : {1.0, 1.75})
                for (const char* type : {"", "trap_buster", "table_recall", "vignette", "one_liner"})
                    QTest::addRow("%d, %d %%, %s", width, int(scale * 100), *type ? type : "classic") << width << scale << QString::fromLatin1(type);
    }
    void aCardKeepsItsPlaceAsItTurns() {
        QFETCH(int, width);
        QFETCH(double, scale);
        QFETCH(QString, type);
        QWidget window;
        theme_context::setTextScale(&window, scale);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Chronic coronary disease"), QStringLiteral("deck-1"), {longCard(type), classicCard(2)},
                                                QStringLiteral("classic"), FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.resize(width, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        const QRect hidden = studyCardPlace(&window);
        QVERIFY(hidden.isValid());
        QWidget* reveal = study->findChild<QWidget*>(QStringLiteral("studyReveal"));
        QVERIFY(reveal);
        // By the keys, as a student on them turns it: the card then shows its ring.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(QApplication::focusWidget());
        QVERIFY(studyTabTo(reveal));
        QTest::keyClick(reveal, Qt::Key_Space);
        QTRY_VERIFY(study->revealed());
        QTest::qWait(50);
        const QRect shown = studyCardPlace(&window);
        const QString tag = QStringLiteral("%1_%2_%3").arg(width).arg(int(scale * 100)).arg(type.isEmpty() ? QStringLiteral("classic") : type);
        recallModeShot(&window, QStringLiteral("study_card_place_") + tag);
        QCOMPARE(shown.width(), hidden.width());
        QCOMPARE(shown.x(), hidden.x());
        // Nothing of the revealed page reaches past the window's right edge.
        for (QWidget* rate : study->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^rate"))))
            QVERIFY2(rate->mapTo(&window, QPoint(rate->width(), 0)).x() <= width, qPrintable(rate->objectName()));
    }

    // A revealed table is a stop of the keys only when it is cut at the card's edge: there the
    // arrows bring the rest into view; a table that fits is passed over on the way to "Again".
    void aTableTakesTheKeysOnlyWhenCut_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits, 820, 175 %") << 820 << 1.75 << false;
        QTest::newRow("fits, 1280, 100 %") << 1280 << 1.0 << false;
        QTest::newRow("cut, 420, 175 %") << 420 << 1.75 << true;
    }
    void aTableTakesTheKeysOnlyWhenCut() {
        QFETCH(int, width);
        QFETCH(double, scale);
        QFETCH(bool, cut);
        QWidget window;
        theme_context::setTextScale(&window, scale);
        auto* column = new QVBoxLayout(&window);
        auto* study = new FlashcardsStudyScreen(nullptr, QStringLiteral("Due Today"), QString(), {longCard(QStringLiteral("table_recall")), classicCard(2)},
                                                QStringLiteral("classic"), FlashcardReviewSender(), &window);
        column->addWidget(study);
        window.resize(width, 720);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(QStringLiteral("tableReveal")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(study->revealed());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* card = study->findChild<QWidget*>(QStringLiteral("studyCard"));
        QTRY_COMPARE(QApplication::focusWidget(), card);
        auto* table = study->findChild<SidewaysTable*>(QStringLiteral("flashcardTable"));
        QVERIFY(table);
        QTRY_COMPARE(table->horizontalScrollBar()->maximum() > 0, cut);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (cut) {
            QCOMPARE(QApplication::focusWidget(), table);
            QTest::keyClick(table, Qt::Key_End);
            QCOMPARE(table->horizontalScrollBar()->value(), table->horizontalScrollBar()->maximum());
            QTest::keyClick(table, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), study->findChild<QWidget*>(QStringLiteral("rateAgain")));
        recallModeShot(&window, QStringLiteral("study_table_keys_") + (cut ? QStringLiteral("cut") : QStringLiteral("fits")));
    }
};

REGISTER_TEST(FlashcardsStudyScreenTest);
#include "flashcards_study_screen_test.moc"
