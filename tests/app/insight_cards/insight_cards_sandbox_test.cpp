/*
 * Qt tests that run the insight cards under a solved question against a sandbox of the app's
 * services. A test that needs stored records builds a CardsWorld, skips when its sandbox is not
 * ready, writes attempts or posts through it, and only then creates the section, so the data is
 * there when the section loads. It waits for the section's loaded signal or settled state, then
 * fetches cards by slot with cardAt() and casts them to the expected type. Other tests build cards
 * or whole pages from local data, and the review test joins both: question text made here, cards
 * looked up by question id. Several tests also save pictures of the window under fixed names.
 */
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/solutions/solutions.h"
#include "app/modules/solutions/view/question_insight_cards.h"
#include "app/modules/solutions/view/solution_question_page.h"
#include "app/services/mock/mock_services.h"
#include "app/services/question_insights/question_insight_services.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/insight_cards/answer_distribution_bar.h"
#include "app/widgets/insight_cards/behavioral_time_tag.h"
#include "app/widgets/insight_cards/common_mistakes_card.h"
#include "app/widgets/insight_cards/count_glyph.h"
#include "app/widgets/insight_cards/discussion_preview_card.h"
#include "app/widgets/insight_cards/highlight_entry_chip.h"
#include "app/widgets/insight_cards/insight_bar.h"
#include "app/widgets/insight_cards/mock_context_card.h"
#include "app/widgets/insight_cards/peer_comparison_card.h"
#include "app/widgets/insight_cards/question_analysis_card.h"
#include "app/widgets/insight_cards/question_metadata_strip.h"
#include "app/widgets/insight_cards/related_mcqs_card.h"
#include "app/widgets/insight_cards/textbook_references_card.h"
#include "app/widgets/insight_cards/topic_mastery_card.h"
#include "app/widgets/insight_cards/wrong_pattern_card.h"
#include "app/widgets/insight_cards/your_history_card.h"
#include "app/widgets/kit_text.h"
#include "tests/app/insight_cards/insight_cards_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

using insight_cards_test::CardsWorld;
using insight_cards_test::gallery;

// The insight cards under a solved question: the section loads each record from the sandbox and
// places the cards in their order; every card drawn light and dark.
class InsightCardsSandboxTest : public QObject {
    Q_OBJECT
private slots:
    void sectionLoadsTheCardsOfAnAnsweredQuestion() {
        CardsWorld w;
        // QSKIP leaves the test function at once, so nothing below runs without a sandbox and the
        // run counts as skipped, not failed.
        if (!w.world.ready()) QSKIP("sandbox not available");
        // The attempt has to be finished before the section loads, because the history and time
        // verdict checked below come from it.
        const QString attempt = w.finishAttempt();
        QVERIFY(!attempt.isEmpty());
        // Posted before the section is created, so that its discussion card finds exactly one
        // post. The bold and italic marks are there for the plain-text check further down.
        w.call("POST", QStringLiteral("/discussion/q/q-card-002/post"), Json{{"content", "**Digoxin** eases symptoms but does _not_ lower mortality."}});
        QuestionInsightCards::Inputs in;
        in.questionId = QStringLiteral("q-card-002");
        in.optionKeys = {"A", "B", "C", "D"};
        in.selectedOption = QStringLiteral("A");
        in.mockContext = true;
        in.userExamId = attempt;
        auto* cards = new QuestionInsightCards(in);
        // The spy is attached before place(), so a loaded signal sent while the widget is being
        // placed is still recorded.
        QSignalSpy loaded(cards, &QuestionInsightCards::loaded);
        w.place(cards);
        // wait() only sees a signal sent after it starts. If loading ended during place(),
        // settled() is what lets the check pass.
        QVERIFY(loaded.wait(10000) || cards->settled());
        // The cohort and the student's own answer give these cards.
        QVERIFY(qobject_cast<AnswerDistributionBar*>(cards->cardAt(QuestionInsightCards::distribution)));
        QVERIFY(qobject_cast<YourHistoryCard*>(cards->cardAt(QuestionInsightCards::history)));
        // The static cast is sound because the check above returns from the test unless this slot
        // holds a YourHistoryCard.
        const auto* history = static_cast<YourHistoryCard*>(cards->cardAt(QuestionInsightCards::history));
        QVERIFY(!history->findChildren<QWidget*>(QStringLiteral("HistoryRow")).isEmpty());
        // The verdict of the newest attempt stands right above the history.
        QVERIFY(qobject_cast<BehavioralTimeTag*>(cards->cardAt(QuestionInsightCards::timeTag)));
        // The student's own post opens the question's thread.
        auto* discussion = qobject_cast<DiscussionPreviewCard*>(cards->cardAt(QuestionInsightCards::discussion));
        // The lookups below go through this pointer, so a missing card must stop the test here.
        QVERIFY(discussion);
        QCOMPARE(discussion->findChild<KitText*>(QStringLiteral("DiscussionCount"))->text(), QStringLiteral("(1 post)"));
        QCOMPARE(discussion->findChild<KitText*>(QStringLiteral("DiscussionAuthor"))->text(), QStringLiteral("You"));
        // The post is Markdown: its preview shows the words, not the marks.
        QCOMPARE(discussion->findChild<KitText*>(QStringLiteral("DiscussionBody"))->text(),
                 QStringLiteral("Digoxin eases symptoms but does not lower mortality."));
        // No thread on a question nobody wrote about: the card takes no space.
        QuestionInsightCards::Inputs quiet = in;
        // The copy keeps the other inputs, such as the option keys and the selected option; only
        // the question and the mock context change.
        quiet.questionId = QStringLiteral("q-card-009");
        quiet.mockContext = false;
        auto* other = new QuestionInsightCards(quiet, w.world.window());  // in the window's scope
        QSignalSpy otherLoaded(other, &QuestionInsightCards::loaded);
        // This section is not handed to place(), so the test starts its loading itself.
        other->load();
        // The count is tested first because load() may already have sent the signal; waiting for a
        // second one would then run into the timeout.
        QVERIFY(otherLoaded.count() == 1 || otherLoaded.wait(10000));
        QVERIFY(other->cardAt(QuestionInsightCards::distribution));  // the services were reached
        QVERIFY(!other->cardAt(QuestionInsightCards::discussion));
        // Removed before the picture is taken, so the window holds only the first section.
        delete other;
        w.world.shot(QStringLiteral("section_light"));
    }

    // The tag judges the newest attempt of the history: an old slow miss, then a quick right
    // answer, reads "Confident" (the old attempt alone would read "Knowledge gap").
    void timeTagJudgesTheNewestAttempt() {
        CardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        // Records one whole attempt in three calls whose order matters: create the exam to get its
        // id, store the answer under that id, then request the report that submits it.
        const auto answer = [&w](const char* option, const char* time) {
            // Qt::ISODate writes whole seconds, so two attempts made 30 ms apart can carry the
            // same start and end time. These fields alone cannot tell which one is newer.
            const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
            const Json created = w.call("POST", QStringLiteral("/v2/UserExam/create"), Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
            // A reply without "_id" gives an empty id here rather than an error; the trouble would
            // show later, in the row count.
            const std::string id = created.value("_id", std::string());
            w.call("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                   Json{{"userExam_id", id}, {"question_id", "q-card-002"}, {"selected_option", option}, {"timePerQuestion", time}, {"attempted", true}});
            w.call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
        };
        answer("A", "00:05:00");  // wrong, far past the cohort's 30 to 90 seconds
        QTest::qWait(30);         // the second attempt is submitted strictly later
        answer("B", "00:00:05");  // right, well under it
        QuestionInsightCards::Inputs in;
        in.questionId = QStringLiteral("q-card-002");
        in.optionKeys = {"A", "B", "C", "D"};
        // Matches the second answer, the one the verdict has to be based on.
        in.selectedOption = QStringLiteral("B");
        auto* cards = new QuestionInsightCards(in);
        QSignalSpy loaded(cards, &QuestionInsightCards::loaded);
        w.place(cards);
        QVERIFY(loaded.wait(10000) || cards->settled());
        const auto* history = qobject_cast<YourHistoryCard*>(cards->cardAt(QuestionInsightCards::history));
        QVERIFY(history);
        // The exact count relies on a world that starts with no attempts at this question; a
        // seeded one would make it three.
        QCOMPARE(history->findChildren<QWidget*>(QStringLiteral("HistoryRow")).size(), 2);
        auto* tag = qobject_cast<BehavioralTimeTag*>(cards->cardAt(QuestionInsightCards::timeTag));
        QVERIFY(tag);
        QCOMPARE(tag->verdict(), TimeVerdict::confident);
        QCOMPARE(tag->findChild<KitText*>(QStringLiteral("VerdictTitle"))->text(), QStringLiteral("Confident"));
        // The newest answer was stored as "00:00:05", which the tag shows as "5s". Reading the
        // older "00:05:00" would give 300 seconds instead.
        QCOMPARE(tag->findChild<KitText*>(QStringLiteral("YouTime"))->text(), QStringLiteral("5s"));
    }

    void galleryLightAndDark_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void galleryLightAndDark() {
        QFETCH(bool, dark);
        CardsWorld w(dark, {720, 2900});
        if (!w.world.ready()) QSKIP("sandbox not available");
        QWidget* box = gallery();
        w.place(box);
        // The next check compares what each bar shows with its final fraction, so the wait must
        // outlast the growth; a longer animation needs a longer wait.
        QTest::qWait(900);  // the bars grow in
        for (InsightBar* bar : box->findChildren<InsightBar*>()) QCOMPARE(bar->shown(), bar->fraction());
        // Every control is a named stop of the Tab chain.
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            // A bit test, so Qt::StrongFocus passes because it includes TabFocus, while
            // Qt::ClickFocus or Qt::NoFocus fails.
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
        }
        // A name for each data row keeps the dark picture from replacing the light one.
        QVERIFY(w.world.shot(dark ? QStringLiteral("gallery_dark") : QStringLiteral("gallery_light")));
    }

    void citationRowCopies() {
        CardsWorld w;
        if (!w.world.ready()) QSKIP("sandbox not available");
        // The order here is title, chapter, edition, page, while the copied text puts the edition
        // before the chapter: "27th" comes ahead of "Ch.12".
        question_insights::TextbookRef ref{QStringLiteral("Bailey & Love"), QStringLiteral("12"), QStringLiteral("27th"), QStringLiteral("345")};
        auto* card = TextbookReferencesCard::make({ref});
        w.place(card);
        auto* row = card->findChild<CitationRow*>();
        QVERIFY(row);
        // Space is sent to the row itself, so this covers copying by keyboard, without a mouse
        // click.
        QTest::keyClick(row, Qt::Key_Space);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bailey & Love · 27th · Ch.12 · p.345"));
    }

    // A mock taken in practice mode, reviewed question by question: under the wrong Q2 the cards
    // of the cohort, the student's own history and the question's place in the attempt, drawn
    // wide (two columns) and narrow, light and dark.
    void practiceReviewShowsTheCards_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        // The widths are one pixel apart, on either side of the switch between the two layouts. If
        // that switch moves, both numbers have to move with it. Light is drawn only wide and dark
        // only narrow.
        QTest::newRow("light wide") << false << 1100;
        QTest::newRow("dark narrow") << true << 1099;
    }
    void practiceReviewShowsTheCards() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        CardsWorld w(dark, {width, 900});
        if (!w.world.ready()) QSKIP("sandbox not available");
        const QString attempt = w.finishAttempt();
        RawQuestion raw;
        // The text and options below are made here, but the cards' records are looked up by this
        // id, so it must name a question the sandbox knows.
        raw.questionId = QStringLiteral("q-card-002");
        raw.questionText = QStringLiteral("A 62-year-old woman with breathlessness has an ejection fraction of 30 %. Which drug lowers her mortality?");
        for (const auto& [key, text] : {std::pair{"A", "Digoxin"}, std::pair{"B", "Bisoprolol"}, std::pair{"C", "Verapamil"}, std::pair{"D", "Furosemide"}})
            raw.options.append(Json{{"key", key}, {"text", text}});
        // Correct is B and selected is A, which makes this a wrong answer under review.
        raw.correctOption = QStringLiteral("B");
        raw.selectedOption = QStringLiteral("A");
        raw.explanation = QStringLiteral("Beta blockers such as bisoprolol lower mortality in heart failure with reduced ejection fraction.");
        raw.topicName = QStringLiteral("Cardiology");
        raw.mcqDisplayId = QStringLiteral("CARD-002");
        raw.enrichment = json_kit::parse(QByteArray(R"({"tldr":"Bisoprolol lowers mortality in HFrEF.","key_concepts":["HFrEF","Beta blockade"]})"));
        SolutionReviewBundle bundle = BundleBuilder::build(QStringLiteral("exam-card-t1"), QStringLiteral("Cardiology Test 1"), SolutionExamType::mock, {raw}, attempt);
        // These two settings are not arguments of build(), so they are set on the finished bundle
        // before the screen is created from it.
        bundle.studyAids = SolutionStudyAids::mockPractice;
        bundle.insightCards = true;
        QWidget* review = solutions::createSolutionScreen(bundle, 0, [] {});
        w.place(review);
        auto* scroll = w.world.window()->findChild<QScrollArea*>(QStringLiteral("CardsScroll"));
        // A visible scroll bar can take width from the content, and at 1100 losing a single pixel
        // would already turn the wide case into the narrow one.
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        review->setMinimumHeight(880);
        // The screen builds its page again once it knows its width: take the section on screen.
        QPointer<QuestionInsightCards> cards;
        // Polls while events run, for up to 10 seconds. A section may be destroyed when the page
        // is rebuilt; the QPointer then turns null instead of dangling, and the search goes on
        // until a settled one is found.
        QVERIFY(QTest::qWaitFor([&] {
            for (QuestionInsightCards* c : review->findChildren<QuestionInsightCards*>())
                if (c->settled()) cards = c;
            return !cards.isNull();
        }, 10000));
        QVERIFY(qobject_cast<AnswerDistributionBar*>(cards->cardAt(QuestionInsightCards::distribution)));
        QVERIFY(qobject_cast<YourHistoryCard*>(cards->cardAt(QuestionInsightCards::history)));
        // This card depends on the attempt, whose id was passed to build() above.
        QVERIFY(qobject_cast<MockContextCard*>(cards->cardAt(QuestionInsightCards::mock)));
        QVERIFY(review->findChild<QuestionMetadataStrip*>());
        QVERIFY(w.world.shot(QStringLiteral("practice_review_") + QLatin1String(dark ? "dark_" : "light_") + QString::number(width)));
        // Scrolled to the cards themselves.
        for (QScrollArea* area : review->findChildren<QScrollArea*>())
            if (area->widget() && area->widget()->isAncestorOf(cards)) area->ensureWidgetVisible(cards->cardAt(QuestionInsightCards::distribution), 0, 0);
        QVERIFY(w.world.shot(QStringLiteral("practice_review_cards_") + QLatin1String(dark ? "dark_" : "light_") + QString::number(width)));
    }

    // Builds the pages directly, with no CardsWorld and no skip, so its checks are about which
    // parts a page creates and not about the records inside the cards.
    void practicePageHoldsTheCards() {
        SolutionQuestion q;
        q.questionId = QStringLiteral("q-card-002");
        q.questionText = QStringLiteral("Which drug lowers mortality in heart failure?");
        for (const auto& [key, text] : {std::pair{"A", "Digoxin"}, std::pair{"B", "Beta blocker"}}) {
            SolutionOption o;
            o.key = QString::fromLatin1(key);
            o.text = QString::fromLatin1(text);
            q.options.append(o);
        }
        q.correctOption = QStringLiteral("B");
        q.selectedOption = QStringLiteral("A");
        q.status = AttemptStatus::incorrect;
        // 52 seconds against a cohort average of 41, on an answered question: enough for the page
        // to show a time verdict.
        q.timeSpentMs = 52000;
        q.cohortAvgTimeMs = 41000;
        // The padding is deliberate input; the check below only asks that the strip's accessible
        // name contains the word itself.
        q.topicName = QStringLiteral("  Cardiology ");
        SolutionQuestionPage::Inputs in;
        in.question = q;
        in.collection = QStringLiteral("question");
        in.totalQuestions = 10;
        in.insightCards = true;
        SolutionQuestionPage page(in, {}, false);
        // The question's own time verdict is on the page, so the section does not repeat it.
        QCOMPARE(page.findChildren<BehavioralTimeTag*>().size(), 1);
        auto* cards = page.findChild<QuestionInsightCards*>();
        QVERIFY(cards);
        auto* strip = page.findChild<QuestionMetadataStrip*>();
        QVERIFY(strip);
        QVERIFY(strip->accessibleName().contains(QStringLiteral("Cardiology")));
        // A question left blank gets no verdict on its pace, here or in the section below.
        SolutionQuestionPage::Inputs blank = in;
        // Cleared together with the status, so the question counts as unanswered in both places.
        // The 19 seconds stay, which shows that time spent alone does not bring up a verdict.
        blank.question.selectedOption.reset();
        blank.question.status = AttemptStatus::skipped;
        blank.question.timeSpentMs = 19000;
        SolutionQuestionPage unanswered(blank, {}, false);
        // A missing tag proves little until the records have had time to arrive, since the section
        // could still add one late.
        QTest::qWait(800);  // the section's records come in
        QCOMPARE(unanswered.findChildren<BehavioralTimeTag*>().size(), 0);
        // The same answered question with only this flag turned off, so the missing section can be
        // put down to the flag.
        in.insightCards = false;
        SolutionQuestionPage plain(in, {}, false);
        QVERIFY(!plain.findChild<QuestionInsightCards*>());
    }
};

REGISTER_TEST(InsightCardsSandboxTest);
#include "insight_cards_sandbox_test.moc"
