/*
 * Tests the paused exam banner and, for the question it names, the two other cards that offer to
 * resume. Most tests store sessions in the box, put a new banner on a page with showPage(), use a
 * card's buttons and then look at the recorded routes, the box and the cards left. Sessions are
 * normally stored before the banner is made; for later ones the banner has to load again, through
 * a resumed report or load(). The banner works in tasks, so a wait stands between an action and
 * its check.
 */
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/navigator_key.h"
#include "app/widgets/bottom_toast.h"
#include <QTest>

#include "app/modules/attempt_engine/view/paused_exam_banner.h"
#include "app/modules/attempt_engine/view/paused_session_resume_card.h"
#include "app/modules/attempt_engine/view/paused_sessions_sheet.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;
using attempt_views_testing::findIn;

namespace {

// A page with the banner at its top, as the MCQ bank tab has it.
QWidget* pageWith(PausedExamBanner* banner) {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(banner);
    col->addStretch(1);
    return page;
}

// Takes hidden texts as well, since findChildren does not look at visibility.
QStringList texts(QWidget* root) {
    QStringList out;
    for (KitText* t : root->findChildren<KitText*>()) out << t->text();
    return out;
}

// Reads the accessible names, so the check also covers what a screen reader is given.
QStringList chips(QWidget* root) {
    QStringList out;
    for (ResumeMetaChip* chip : root->findChildren<ResumeMetaChip*>()) out << chip->accessibleName();
    return out;
}

}  // namespace

// The paused exam banner over its sessions: empty, one card, a strip; resuming by session type,
// a stale session, a challenge; discarding with "Keep" and "Dismiss"; reloading on return to the
// foreground; and its look in both themes.
class PausedExamBannerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptViewsWorld> world_;
    // Not owned here: the page or host window it sits in deletes it, so each test sets it anew
    // before use.
    PausedExamBanner* banner_ = nullptr;

    void open(bool dark = false) {
        world_ = std::make_unique<AttemptViewsWorld>(dark);
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
    }
    // Asks the box itself, so a card that merely vanished from the banner does not pass for a
    // discarded session.
    bool stored(const QString& id) { return BoxStore::instance().openBox("active_mcq_sessions").containsKey(id); }
    // Presses one of the two buttons of the open dialog: true confirms the discard, false keeps
    // the session. The dialog must already be showing, so callers let the loop run after the click
    // that opens it.
    void answerDialog(bool confirm) {
        auto* dialog = findIn<ResumeConfirmDialog>(world_->window());
        QVERIFY(dialog);
        (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
        AttemptViewsWorld::settle();
    }

private slots:
    // The old world must be gone before the next test builds its own. Assigning a new one over it
    // would run the new constructor first and the old destructor after it, which would close the
    // stores the new world had just opened.
    void cleanup() { world_.reset(); }

    void nothingPausedTakesNoSpace() {
        open();
        QVERIFY(banner_->loaded());
        QVERIFY(banner_->cards().isEmpty());
        // The page's stretch takes the whole height, so an empty banner leaves no gap above the
        // content.
        QCOMPARE(banner_->height(), 0);
        // A session paused meanwhile appears when the app comes back to the foreground.
        world_->store(AttemptViewsWorld::session("t1", McqSessionType::test, "Cardiology Test 1"));
        world_->services().lifecycle().report(AppLifecycleState::resumed);
        AttemptViewsWorld::settle();
        QCOMPARE(banner_->cards().size(), 1);
        QVERIFY(banner_->height() > 100);
    }

    void oneCardOrAStrip() {
        world_ = std::make_unique<AttemptViewsWorld>();
        // Saved an hour ago against one minute for the practice below, so the practice is the
        // first card and the mock the last, although the mock is stored first.
        McqSessionState mock = AttemptViewsWorld::session("m1", McqSessionType::mock, "Grand Mock — Sections", 3'600'000);
        // The card has to prefer these totals across sections to the session's own 12 answers of
        // 40 questions: it reads "25 / 120 answered".
        mock.cumulativeAnswered = 25;
        mock.totalQuestionsAcrossAllSections = 120;
        world_->store(mock);
        world_->store(AttemptViewsWorld::session("p1", McqSessionType::practice, "Nephrology drill", 60'000));
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
        const QList<PausedSessionCard*> cards = banner_->cards();
        QCOMPARE(cards.size(), 2);
        // Two cards sit in a scroll area at a fixed width.
        QVERIFY(findIn<QScrollArea>(banner_));
        QCOMPARE(banner_->sessions().first().sessionId, QStringLiteral("p1"));  // newest save first
        QCOMPARE(cards.first()->width(), PausedExamBanner::kCardWidth);
        const QStringList mockTexts = texts(cards.last());
        // The list's contains() matches whole entries, so the title must be exactly "Grand Mock",
        // without the " — Sections" of the stored name. The mode pill checked below is found on
        // the mock only.
        QVERIFY(mockTexts.contains("Grand Mock"));
        QVERIFY(mockTexts.contains("25 / 120 answered"));
        QVERIFY(!cards.last()->findChildren<ResumeModePill*>().isEmpty());
        QVERIFY(cards.first()->findChildren<ResumeModePill*>().isEmpty());
    }

    void resumeOpensTheRouteOfTheType_data() {
        // The type travels as an int and is cast back in the test, so the enum needs no meta type
        // of its own.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("route");
        QTest::newRow("test") << int(McqSessionType::test) << "examScreen";
        QTest::newRow("practice") << int(McqSessionType::practice) << "practicetestExams";
        QTest::newRow("mock") << int(McqSessionType::mock) << "examScreen";
    }
    void resumeOpensTheRouteOfTheType() {
        QFETCH(int, type);
        QFETCH(QString, route);
        world_ = std::make_unique<AttemptViewsWorld>();
        McqSessionState s = AttemptViewsWorld::session("s1", McqSessionType(type), "Paper");
        // The paper saved with the session, holding a single question. Resuming puts it in the
        // question store, which is why the list checked at the end has size 1 while the session
        // claims 40 questions.
        s.paperJson = QString::fromStdString(Json{{"_id", "exam-s1"}, {"test", Json::array({{{"_id", "q1"}}})}}.dump());
        world_->store(s);
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
        // Return on the button, so the keyboard way is covered; other tests click.
        QTest::keyClick(banner_->cards().first()->resumeButton(), Qt::Key_Return);
        AttemptViewsWorld::settle();
        QCOMPARE(world_->opened.size(), 1);
        QCOMPARE(world_->opened.first().first, route);
        // The route gets the id of the exam ("exam-s1"), while the pending resume is known by the
        // id of the session ("s1").
        QCOMPARE(world_->opened.first().second.value("id").toString(), QStringLiteral("exam-s1"));
        QCOMPARE(world_->services().resume().pendingResume()->sessionId, QStringLiteral("s1"));
        QCOMPARE(world_->services().questionStore().questionList().size(), 1);
    }

    // With no navigator to open the route, the banner names where the session can be found.
    void nowhereToOpenTheRoute_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("test") << int(McqSessionType::test) << "Could not open test — try again from MCQ Bank";
        QTest::newRow("mock") << int(McqSessionType::mock) << "Could not open mock — try again from Mock Exams";
        QTest::newRow("error book") << int(McqSessionType::errorBook) << "Could not open practice — try again from MCQ Bank";
    }
    void nowhereToOpenTheRoute() {
        QFETCH(int, type);
        QFETCH(QString, message);
        world_ = std::make_unique<AttemptViewsWorld>();
        world_->store(AttemptViewsWorld::session("s1", McqSessionType(type), "Paper"));
        // Takes away the navigator the world attached for views outside its pages. Left in place,
        // it would still open the route, and no message would be shown.
        appNavigatorKey().detach(appNavigatorKey().currentContext());
        QWidget host;  // a window of its own with the app's services, under no navigator
        // The host borrows the world's scope. As a local it is destroyed when the test returns,
        // before cleanup() takes the world and that scope away.
        AppScope::attach(&host, AppScope::of(world_->window()));
        host.resize(700, 500);
        banner_ = new PausedExamBanner;
        auto* col = new QVBoxLayout(&host);
        col->addWidget(banner_);
        host.show();
        // showPage() is not used here, so the test waits for the banner's own loading to bring the
        // card.
        QVERIFY(QTest::qWaitFor([this] { return !banner_->cards().isEmpty(); }));
        banner_->cards().first()->resumeButton()->click();
        QStringList shown;
        // The toast comes some time after the click, so it is polled for. The list is emptied on
        // each round; otherwise a toast seen twice would count as two messages in the comparison
        // below.
        QVERIFY(QTest::qWaitFor([&] {
            shown.clear();
            for (BottomToastOverlayContainer* t : BottomToast::visibleToasts(&host)) shown << t->message();
            return !shown.isEmpty();
        }));
        QCOMPARE(shown, QStringList{message});
        QVERIFY(world_->opened.isEmpty());
    }

    void clickingTheCardResumesToo() {
        world_ = std::make_unique<AttemptViewsWorld>();
        world_->store(AttemptViewsWorld::session("t1", McqSessionType::test, "Cardiology Test 1"));
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
        PausedSessionCard* card = banner_->cards().first();
        // Sent to the card itself, not to its button; exactly one route may follow.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 40));
        AttemptViewsWorld::settle();
        QCOMPARE(world_->opened.size(), 1);
    }

    void staleSessionOffersDiscard() {
        world_ = std::make_unique<AttemptViewsWorld>();
        McqSessionState s = AttemptViewsWorld::session("old", McqSessionType::practice, QString());
        // Without an exam id there is nothing to open, and that is what makes this session stale.
        s.mockExamId.reset();
        world_->store(s);
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
        banner_->cards().first()->resumeButton()->click();
        AttemptViewsWorld::settle();
        auto* dialog = findIn<ResumeConfirmDialog>(world_->window());
        QVERIFY(dialog);
        QCOMPARE(dialog->content().title, QStringLiteral("Resume info is incomplete"));
        QVERIFY(dialog->content().message.contains(QStringLiteral("Open the source screen for \"\" and")));
        world_->shot("banner_stale_prompt_light");
        // Declining must leave the session alone, so the same card is used again and the second
        // prompt confirmed.
        answerDialog(false);
        QCOMPARE(banner_->cards().size(), 1);
        banner_->cards().first()->resumeButton()->click();
        AttemptViewsWorld::settle();
        answerDialog(true);
        QVERIFY(banner_->cards().isEmpty());
        QVERIFY(!stored("old"));
        QVERIFY(world_->opened.isEmpty());
    }

    void challengeIsDeleted() {
        world_ = std::make_unique<AttemptViewsWorld>();
        world_->store(AttemptViewsWorld::session("c1", McqSessionType::challenge, "Weekly challenge"));
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
        banner_->cards().first()->resumeButton()->click();
        // A challenge is not taken up again: pressing "Resume" removes its card, with no dialog
        // answered here and no route opened.
        AttemptViewsWorld::settle(300);
        QVERIFY(banner_->cards().isEmpty());
        QVERIFY(world_->opened.isEmpty());
    }

    void discardAsksFirst() {
        world_ = std::make_unique<AttemptViewsWorld>();
        // Saved without a name, for which the dialog's message puts "Untitled".
        world_->store(AttemptViewsWorld::session("t1", McqSessionType::test, QString()));
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
        // Space on the close button, again the keyboard way. It must only ask; the session stays
        // in the box until the dialog is confirmed.
        QTest::keyClick(banner_->cards().first()->closeButton(), Qt::Key_Space);
        AttemptViewsWorld::settle();
        auto* dialog = findIn<ResumeConfirmDialog>(world_->window());
        QVERIFY(dialog);
        QCOMPARE(dialog->content().message,
                 QStringLiteral("You will lose your saved answers and timer for \"Untitled\". This cannot be undone."));
        QCOMPARE(dialog->cancelButton()->label(), QStringLiteral("Keep"));
        answerDialog(false);
        QVERIFY(stored("t1"));
        QTest::keyClick(banner_->cards().first()->closeButton(), Qt::Key_Space);
        AttemptViewsWorld::settle();
        answerDialog(true);
        QVERIFY(!stored("t1"));
        QVERIFY(banner_->cards().isEmpty());
    }

    // Every card that offers to resume a session names the question its "Resume" opens, by the
    // one rule: a practice left on an answered question goes on at the one after the furthest
    // answered, on an unanswered one there; a timed test comes back where it was left.
    void everyCardNamesTheQuestionResumeOpens_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("leftOn");
        QTest::addColumn<QString>("named");
        // Three cards times three cases make nine rows, and the row name carries both, so a
        // failure tells which card broke the rule.
        for (const char* card : {"banner", "paused sessions sheet", "resume card"}) {
            const QString c = QString::fromLatin1(card);
            // Questions 1 to 12 answered.
            QTest::newRow(qPrintable(c + ": practice left on an answered question")) << c << int(McqSessionType::practice) << 5 << "Question 13";
            // Index 20 has no answer, so the practice stays there: "Question 21".
            QTest::newRow(qPrintable(c + ": practice left on an unanswered one")) << c << int(McqSessionType::practice) << 20 << "Question 21";
            // The same index 5 as in the first case, but a timed test does not skip ahead:
            // "Question 6".
            QTest::newRow(qPrintable(c + ": timed test left on an answered one")) << c << int(McqSessionType::test) << 5 << "Question 6";
        }
    }
    void everyCardNamesTheQuestionResumeOpens() {
        QFETCH(QString, card);
        QFETCH(int, type);
        QFETCH(int, leftOn);
        QFETCH(QString, named);
        world_ = std::make_unique<AttemptViewsWorld>();
        McqSessionState s = AttemptViewsWorld::session("s1", McqSessionType(type), "Renal drill");
        s.currentQuestionIndex = leftOn;
        // Checks the rule in the session first, so a failure further down points at the card and
        // not at the rule.
        QCOMPARE(QStringLiteral("Question %1").arg(s.questionToResume() + 1), named);
        QWidget* shown = nullptr;
        if (card == QLatin1String("banner")) {
            world_->store(s);
            banner_ = new PausedExamBanner;
            world_->showPage(pageWith(banner_));
            QCOMPARE(banner_->cards().size(), 1);
            shown = banner_->cards().first();
        } else if (card == QLatin1String("paused sessions sheet")) {
            // The row and the resume card take the session directly, so they need neither the box
            // nor a page. Their callbacks are empty because nothing is clicked.
            shown = new PausedSessionRow(s, Clock::nowMs(), [] {}, [] {});
        } else {
            shown = new PausedSessionResumeCard(s, [] {});
        }
        // A card of the banner belongs to its page and must not be deleted twice, so it is not
        // owned here; the other two have no parent and would leak.
        std::unique_ptr<QWidget> owned(card == QLatin1String("banner") ? nullptr : shown);
        QVERIFY2(chips(shown).contains(named), qPrintable(chips(shown).join(QStringLiteral(" | "))));
    }

    void looks_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void looks() {
        QFETCH(bool, dark);
        world_ = std::make_unique<AttemptViewsWorld>(dark);
        McqSessionState one = AttemptViewsWorld::session("t1", McqSessionType::test, "Cardiology Test 1: Coronary disease and heart failure");
        world_->store(one);
        banner_ = new PausedExamBanner;
        world_->showPage(pageWith(banner_));
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(world_->shot("banner_one_" + theme));
        McqSessionState mock = AttemptViewsWorld::session("m1", McqSessionType::mock, "Grand Mock 2 — Sections", 120'000);
        mock.cumulativeAnswered = 48;
        mock.totalQuestionsAcrossAllSections = 120;
        world_->store(mock);
        McqSessionState book = AttemptViewsWorld::session("b1", McqSessionType::errorBook, "Error book: renal", 30'000);
        // A total of 0 counts as a value: the card must read "0 / 0 answered" and not fall back on
        // the session's 12 of 40.
        book.totalQuestionsAcrossAllSections = 0;
        book.cumulativeAnswered = 0;
        world_->store(book);
        // The mock and the error book were stored after the banner had loaded, so it is told to
        // load again.
        startTask(QStringLiteral("reload"), banner_->load());
        AttemptViewsWorld::settle();
        QCOMPARE(banner_->cards().size(), 3);
        QVERIFY(texts(banner_).contains("0 / 0 answered"));
        QVERIFY(world_->shot("banner_strip_" + theme));
        // Every control is reachable by Tab, and every "Resume" reads on its fill in both
        // themes (the dark theme's light blue takes dark ink, not white).
        for (PausedSessionCard* card : banner_->cards()) {
            const double contrast = AppTokens::contrast(card->resumeButton()->labelColor(), card->resumeButton()->fillColor());
            // 4.5 to 1 is the least contrast the WCAG AA level accepts for text of normal size.
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3").arg(card->resumeButton()->labelColor().name(),
                                                                                   card->resumeButton()->fillColor().name()).arg(contrast)));
            QCOMPARE(card->resumeButton()->focusPolicy(), Qt::StrongFocus);
            QVERIFY(!card->resumeButton()->accessibleName().isEmpty());
            QVERIFY(!card->closeButton()->accessibleName().isEmpty());
        }
    }
};

REGISTER_TEST(PausedExamBannerTest);
#include "paused_exam_banner_test.moc"
