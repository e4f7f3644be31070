#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <memory>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/helpers/http/http_transport.h"
#include "app/services/community/daily_streak_service.h"
#include "app/modules/mcq_bank/store/chapter_rules.h"
#include "app/modules/mcq_bank/view/mcq_bank_chapter_screen.h"
#include "app/services/progress/student_activity.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "app/services/enrichment/illustration_lookup_service.h"
#include "app/services/practice/practice_ai_surfaces.h"
#include "app/services/practice/practice_overview_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/test_registry.h"

using namespace chapter_rules;
using namespace mcq_bank_testing;

namespace {

TestExamPaperListModel paper(bool completed, bool attempted, std::optional<qint64> total, std::optional<qint64> answered = {},
                             std::optional<qint64> correct = {}, std::optional<qint64> best = {}, std::optional<qint64> marks = {},
                             std::optional<qint64> next = {}) {
    TestExamPaperListModel p;
    p.isCompleted = completed;
    p.isAttempt = attempted;
    p.totalQuestions = total;
    p.answeredCount = answered;
    p.correctCount = correct;
    p.highestScore = best;
    p.totalMarks = marks;
    p.nextUnansweredIndex = next;
    return p;
}

TestTopicModel topic(std::optional<qint64> questions, std::optional<qint64> practised) {
    TestTopicModel t;
    t.questionCount = questions;
    t.practiceAnswersCount = practised;
    return t;
}

}  // namespace

// The chapter screen's figures from values: paper status lines and accuracy, topic progress,
// filter counts and the first filter.
class ChapterRulesTest : public QObject {
    Q_OBJECT
private slots:
    void paperCards_data() {
        QTest::addColumn<TestExamPaperListModel>("paper");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("accuracy");  // -1: none
        QTest::addColumn<int>("tone");
        QTest::newRow("completed with answers") << paper(true, true, 50, 40, 30) << "Completed · 40/50" << 75 << int(Tone::success);
        QTest::newRow("completed by score") << paper(true, true, 50, {}, {}, 120, 200) << "120/200 · Completed" << 60 << int(Tone::warning);
        QTest::newRow("completed, nothing known") << paper(true, true, 50) << "Completed" << -1 << int(Tone::muted);
        QTest::newRow("in progress with resume") << paper(false, true, 50, 10, 2, {}, {}, 10) << "10/50 answered · Resume from Q11" << 20
                                                 << int(Tone::muted);
        // A timed attempt paused before its submission: where it stops, never an accuracy.
        QTest::newRow("paused timed attempt, unjudged") << paper(false, true, 10, 3, {}, {}, {}, 3) << "3/10 answered · Resume from Q4" << -1
                                                        << int(Tone::muted);
        QTest::newRow("attempted without counts") << paper(false, true, 50) << "In progress" << -1 << int(Tone::muted);
        QTest::newRow("never started") << paper(false, false, 25) << "25 Qs · Not started" << -1 << int(Tone::muted);
        QTest::newRow("never started, no questions") << paper(false, false, std::nullopt) << "Not started" << -1 << int(Tone::muted);
        QTest::newRow("70 % is green") << paper(false, true, 10, 10, 7) << "10/10 answered" << 70 << int(Tone::success);
        QTest::newRow("69 % is amber") << paper(false, true, 100, 100, 69) << "100/100 answered" << 69 << int(Tone::warning);
        QTest::newRow("40 % is amber") << paper(false, true, 10, 10, 4) << "10/10 answered" << 40 << int(Tone::warning);
        QTest::newRow("39 % is muted") << paper(false, true, 100, 100, 39) << "100/100 answered" << 39 << int(Tone::muted);
    }
    void paperCards() {
        QFETCH(TestExamPaperListModel, paper);
        QFETCH(QString, status);
        QFETCH(int, accuracy);
        QFETCH(int, tone);
        const PaperFigures f = paperFigures(paper);
        QCOMPARE(f.statusLine, status);
        QCOMPARE(f.accuracy.value_or(-1), accuracy);
        QCOMPARE(int(f.tone), tone);
    }

    // The figure beside a paper's status never says "NO ATTEMPTS" of a paper that was attempted,
    // and a handed-in paper that scored nothing or less reads as scored, its score as it stands.
    void paperFigureAgreesWithItsStatus_data() {
        QTest::addColumn<TestExamPaperListModel>("paper");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("accuracy");  // -1: none
        QTest::newRow("completed, nothing known") << paper(true, true, 50) << "Completed" << "ACCURACY" << -1;
        QTest::newRow("completed at a negative score") << paper(true, true, 20, {}, {}, -1, 80) << "-1/80 · Completed" << "ACCURACY" << 0;
        QTest::newRow("completed at 0") << paper(true, true, 20, {}, {}, 0, 80) << "0/80 · Completed" << "ACCURACY" << 0;
        QTest::newRow("attempted without counts") << paper(false, true, 50) << "In progress" << "NO ATTEMPTS" << -1;
        QTest::newRow("never started") << paper(false, false, 25) << "25 Qs · Not started" << "NO ATTEMPTS" << -1;
    }
    void paperFigureAgreesWithItsStatus() {
        QFETCH(TestExamPaperListModel, paper);
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(int, accuracy);
        const PaperFigures f = paperFigures(paper);
        QCOMPARE(f.statusLine, status);
        QCOMPARE(f.figureLabel, label);
        QCOMPARE(f.accuracy.value_or(-1), accuracy);
    }

    void topicProgress() {
        // Papers' practice answers count before the topic's own figure; completed papers
        // without answers count whole.
        const TopicFigures fromPapers = topicFigures(topic(40, std::nullopt), {paper(false, true, 20), paper(true, true, 10)});
        QCOMPARE(fromPapers.answered, 10);
        QCOMPARE(ringText(fromPapers), QStringLiteral("25%"));
        QCOMPARE(int(progressTone(fromPapers)), int(Tone::accent));
        const TopicFigures own = topicFigures(topic(40, 3), {paper(false, false, 20)});
        QCOMPARE(own.answered, 3);
        const TopicFigures none = topicFigures(topic(0, 5), {});
        QCOMPARE(ringText(none), QStringLiteral("—"));
        QVERIFY(!none.practised);
        QCOMPARE(int(progressTone(none)), int(Tone::muted));
        const TopicFigures full = topicFigures(topic(10, 12), {});
        QCOMPARE(full.answered, 10);
        QCOMPARE(full.progress, 1.0);
        QCOMPARE(int(progressTone(full)), int(Tone::success));
    }

    // A topic's papers may hold other topics' questions and share questions with each other:
    // their sum never passes the topic's own count of distinct questions practised, nor its size.
    void topicPracticeIsDistinct() {
        TestExamPaperListModel wide = paper(true, true, 10);
        wide.practiceAnswersCount = 9;  // 9 of the paper's 10 answered, 4 of them another topic's
        TestExamPaperListModel again = paper(false, true, 5);
        again.practiceAnswersCount = 2;  // two questions already answered in the first paper
        QCOMPARE(topicFigures(topic(5, 5), {wide, again}).answered, 5);
        QCOMPARE(topicFigures(topic(5, 3), {wide}).answered, 3);
        QCOMPARE(topicFigures(topic(5, std::nullopt), {wide, again}).answered, 5);
        // None of the topic's own questions practised: its papers' answers to other topics'
        // questions are not its own, and the chapter it sits in shows none either.
        QCOMPARE(topicFigures(topic(5, 0), {wide, again}).answered, 0);
        QVERIFY(!topicFigures(topic(5, 0), {wide}).practised);
        TestTopicModel untouched = topic(5, 0), begun = topic(5, 2);
        untouched.sid = QStringLiteral("t-untouched");
        begun.sid = QStringLiteral("t-begun");
        const PapersByTopic papers{{QStringLiteral("t-untouched"), {wide}}, {QStringLiteral("t-begun"), {again}}};
        QCOMPARE(moduleTotals({untouched, begun}, papers, std::nullopt).answered, 2);
        // Under a filter the shown papers' smaller sum still stands.
        QCOMPARE(topicFigures(topic(5, 5), {again}).answered, 2);
    }

    // The ring's tone by progress: green when done, accent from three quarters, amber from half,
    // accent again below; an untouched topic is muted whatever its figure.
    void progressTones_data() {
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("practised");
        QTest::addColumn<int>("tone");
        QTest::newRow("done") << 1.0 << true << int(Tone::success);
        QTest::newRow("three quarters") << 0.75 << true << int(Tone::accent);
        QTest::newRow("just under") << 0.74 << true << int(Tone::warning);
        QTest::newRow("half") << 0.5 << true << int(Tone::warning);
        QTest::newRow("under half") << 0.49 << true << int(Tone::accent);
        QTest::newRow("not practised") << 0.8 << false << int(Tone::muted);
    }
    void progressTones() {
        QFETCH(double, progress);
        QFETCH(bool, practised);
        QFETCH(int, tone);
        TopicFigures f;
        f.questions = 100;
        f.progress = progress;
        f.practised = practised;
        QCOMPARE(int(progressTone(f)), tone);
    }

    void accuracyTones_data() {
        QTest::addColumn<int>("percent");  // -1: absent
        QTest::addColumn<int>("tone");
        QTest::newRow("absent") << -1 << int(Tone::muted);
        QTest::newRow("75") << 75 << int(Tone::success);
        QTest::newRow("74") << 74 << int(Tone::warning);
        QTest::newRow("50") << 50 << int(Tone::warning);
        QTest::newRow("49") << 49 << int(Tone::danger);
    }
    void accuracyTones() {
        QFETCH(int, percent);
        QFETCH(int, tone);
        QCOMPARE(int(accuracyTone(percent < 0 ? std::nullopt : std::optional<int>(percent))), tone);
    }

    void priorityPutsUntouchedThenWeakestFirst() {
        auto named = [](QString id) {
            TestTopicModel t;
            t.topicId = id;
            return t;
        };
        practice_insights::TopicAccuracyMap map;
        map.topics.insert("strong", {10, 9, 1, 90, 0});
        map.topics.insert("weak", {10, 3, 7, 30, 2});
        map.topics.insert("mid", {10, 6, 4, 60, 0});
        map.topics.insert("noPercent", {4, 0, 0, std::nullopt, 0});
        const QList<TestTopicModel> order =
            byPriority({named("strong"), named("weak"), named("untouched"), named("mid"), named("noPercent")}, map);
        QStringList ids;
        for (const auto& t : order) ids << t.topicId.value_or(QString());
        QCOMPARE(ids, (QStringList{"untouched", "noPercent", "weak", "mid", "strong"}));
        // A record with answers wins over the papers' sum; zero answers fall back to it.
        practice_insights::TopicAccuracy record{12, 6, 6, 50, 0};
        QCOMPARE(topicFigures(topic(40, 0), {paper(true, true, 10)}, record).answered, 12);
        QCOMPARE(topicFigures(topic(40, std::nullopt), {paper(true, true, 10)}, practice_insights::TopicAccuracy{}).answered, 10);
        // ... unless the topic counts its own questions practised: none of them is none.
        QCOMPARE(topicFigures(topic(40, 0), {paper(true, true, 10)}, practice_insights::TopicAccuracy{}).answered, 0);
    }

    void moduleTips() {
        auto named = [](QString id, QString name, qint64 questions, qint64 practised) {
            TestTopicModel t;
            t.topicId = id;
            t.sid = id + QStringLiteral("-sid");
            if (!name.isEmpty()) t.topicName = name;
            t.questionCount = questions;
            t.practiceAnswersCount = practised;
            return t;
        };
        practice_insights::TopicAccuracyMap map;
        map.topics.insert("few", {4, 0, 4, 10, 0});       // too few answers to count
        map.topics.insert("weak", {5, 3, 2, 59, 0});
        map.topics.insert("weak2", {9, 5, 4, 59, 0});     // same accuracy, later: not named
        map.topics.insert("ok", {10, 6, 4, 60, 0});
        const QList<TestTopicModel> topics{named("few", "ACS", 10, 0), named("weak", QString(), 20, 0), named("weak2", "HF", 20, 0),
                                           named("ok", "Valves", 20, 0)};
        ModuleAiTip tip = aiTip(topics, map, 0.3);
        QCOMPARE(tip.action, QStringLiteral("drill_wrong"));
        QCOMPARE(tip.label, QStringLiteral("Practice 2 Wrong"));
        QCOMPARE(tip.topicSid, QStringLiteral("weak-sid"));
        QCOMPARE(tip.text, QStringLiteral("A topic sits at 59% accuracy (2 wrong). Drill these before moving to new topics."));

        // 60 % is not weak: the least covered topic comes next.
        practice_insights::TopicAccuracyMap fine;
        fine.topics.insert("ok", {15, 9, 6, 60, 0});
        tip = aiTip({named("ok", "Valves", 40, 0), named("new", QString(), 40, 0)}, fine, 0.2);
        QCOMPARE(tip.action, QStringLiteral("open_topic"));
        QCOMPARE(tip.label, QStringLiteral("Open a weak topic"));
        QCOMPARE(tip.text, QStringLiteral("Start with a weak topic — 40 Qs are untouched here."));
        tip = aiTip({named("ok", "Valves", 40, 0)}, fine, 0.2);
        QCOMPARE(tip.label, QStringLiteral("Continue Valves"));
        QCOMPARE(tip.text, QStringLiteral("Focus next: Valves — 25 Qs to go in this topic."));

        // Everything covered: the tip depends on progress only.
        const QList<TestTopicModel> covered{named("a", "A", 10, 10)};
        QCOMPARE(aiTip(covered, std::nullopt, 0.95).action, QStringLiteral("take_test"));
        QCOMPARE(aiTip(covered, std::nullopt, 0.95).label, QStringLiteral("Take Timed Test"));
        QCOMPARE(aiTip(covered, std::nullopt, 0.94).text, QStringLiteral("Past halfway. Keep the streak going — consistency beats cramming."));
        QVERIFY(aiTip(covered, std::nullopt, 0.94).label.isEmpty());
        QCOMPARE(aiTip(covered, std::nullopt, 0.2).text, QStringLiteral("Pick any topic below to begin. Short sessions add up."));
    }

    void moduleFigures() {
        QCOMPARE(int(pieTone(0)), int(Tone::muted));
        QCOMPARE(int(pieTone(0.3)), int(Tone::accent));
        QCOMPARE(int(pieTone(0.6)), int(Tone::warning));
        QCOMPARE(int(pieTone(0.8)), int(Tone::accent));
        QCOMPARE(int(pieTone(1)), int(Tone::success));
        QCOMPARE(accuracyOrRemaining({}, 0).text, QStringLiteral("All Qs covered"));
        QCOMPARE(accuracyOrRemaining({}, 12).text, QStringLiteral("12 to go"));
        const AccuracyLine line = accuracyOrRemaining({20, 15, 5, 3}, 4);
        QCOMPARE(line.text, QStringLiteral("75% accuracy in this module"));
        QCOMPARE(int(line.tone), int(Tone::success));
        QCOMPARE(line.detail, QStringLiteral("✅ 15 correct  ✗ 5 wrong  · 📌 3 errors"));
        // The error-book count keeps one wording whatever the number; none in the book, no part.
        QCOMPARE(accuracyOrRemaining({20, 15, 5, 1}, 4).detail, QStringLiteral("✅ 15 correct  ✗ 5 wrong  · 📌 1 errors"));
        QCOMPARE(accuracyOrRemaining({20, 15, 5, 0}, 4).detail, QStringLiteral("✅ 15 correct  ✗ 5 wrong"));
        QCOMPARE(int(accuracyOrRemaining({20, 10, 10, 0}, 4).tone), int(Tone::warning));
        QCOMPARE(int(accuracyOrRemaining({20, 9, 11, 0}, 4).tone), int(Tone::danger));
        // Four questions answered eight times (two wrong, then all right): the accuracy is over
        // the answers, 6 of 8, never the right answers over the questions (150 %) nor the last
        // answer of each question (100 %).
        const AccuracyLine twice = accuracyOrRemaining({4, 6, 2, 0}, 0);
        QCOMPARE(twice.text, QStringLiteral("75% accuracy in this module"));
        QCOMPARE(twice.detail, QStringLiteral("✅ 6 correct  ✗ 2 wrong"));
        // Totals count every paper of a visible topic, whatever the filter shows.
        PapersByTopic papers;
        papers.insert("t-sid", {paper(true, true, 10), paper(false, false, 10)});
        TestTopicModel t;
        t.topicId = QStringLiteral("t");
        t.sid = QStringLiteral("t-sid");
        t.questionCount = 40;
        const ModuleTotals totals = moduleTotals({t}, papers, std::nullopt);
        QCOMPARE(totals.total, 40);
        QCOMPARE(totals.answered, 10);
        QCOMPARE(totals.remaining(), 30);
        QCOMPARE(totals.progress(), 0.25);
    }

    void sourceBooks() {
        QCOMPARE(sourceBook(QStringLiteral("Cardiology Test 1")), -1);
        QCOMPARE(sourceBook(QStringLiteral("BRAUNWALD review 3")), 1);
        // Two keys: the earlier one in the fixed order wins.
        QCOMPARE(sourceBook(QStringLiteral("Sleisenger + Harrison mixed")), 0);
    }

    void filtersAndCounts() {
        QCOMPARE(filterFromTab("completed"), McqFilter::completed);
        QCOMPARE(filterFromTab("in_progress"), McqFilter::inProgress);
        QCOMPARE(filterFromTab("not_started"), McqFilter::notStarted);
        QCOMPARE(filterFromTab("Completed"), McqFilter::all);
        // The filter sorts topics by the bank's rule: every paper handed in (the topic's flag),
        // begun, or a question of it practised anywhere (in another topic's paper, or only in the
        // accuracy record), else not started; a topic without papers is not counted.
        struct Case {
            const char* sid;
            bool completed, attempted;
            qint64 practised;
            int accuracyAnswered;
            bool hasPapers;
            McqFilter status;
            bool paperOpen = false;  // its paper has an attempt open (the topic's flag says none)
        };
        const QList<Case> cases{{"handed in", true, true, 5, 0, true, McqFilter::completed},
                                {"a paper begun", false, true, 1, 0, true, McqFilter::inProgress},
                                {"practised in another paper", false, false, 2, 0, true, McqFilter::inProgress},
                                {"practised per the accuracy record", false, false, 0, 3, true, McqFilter::inProgress},
                                {"untouched", false, false, 0, 0, true, McqFilter::notStarted},
                                {"no papers", false, true, 2, 0, false, McqFilter::all},
                                {"a timed paper left open", false, false, 0, 0, true, McqFilter::inProgress, true}};
        QList<TestTopicModel> topics;
        PapersByTopic byTopic;
        practice_insights::TopicAccuracyMap accuracy;
        for (const Case& c : cases) {
            TestTopicModel t = topic(5, c.practised);
            t.sid = t.topicId = QString::fromLatin1(c.sid);
            t.isCompleted = c.completed;
            t.isAttempt = c.attempted;
            topics << t;
            if (c.hasPapers) byTopic.insert(*t.sid, {paper(false, c.paperOpen, 5)});
            if (c.accuracyAnswered) accuracy.topics.insert(*t.sid, practice_insights::TopicAccuracy{c.accuracyAnswered, 2, 1, 67, 1});
        }
        QCOMPARE(filterCounts(topics, byTopic, accuracy), (std::array<int, 4>{6, 4, 1, 1}));
        for (int i = 0; i < cases.size(); ++i)
            for (McqFilter f : {McqFilter::all, McqFilter::inProgress, McqFilter::completed, McqFilter::notStarted}) {
                const bool wanted = cases[i].hasPapers && (f == McqFilter::all || f == cases[i].status);
                QVERIFY2(topicMatches(topics[i], byTopic.value(*topics[i].sid), accuracy.lookup(*topics[i].sid), f) == wanted, cases[i].sid);
            }
        TestExamPaperListModel resumable = paper(false, true, 10, 3, 1, {}, {}, 3);
        const QVariantMap args = hubArguments(resumable, "t1");
        QCOMPARE(args.value("id").toString(), QStringLiteral("t1"));
        QCOMPARE(args.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(args.value("resumeIndexHint").toLongLong(), 3);
        QVERIFY(!hubArguments(paper(false, false, 10), "t1").contains("resumeIndexHint"));
    }
};

// The chapter screen against the sandbox, signed in as the demo student: the chapter's topics,
// a topic opening to its papers from the keyboard, a paper opening the hub, the filter with
// its counts, and the error view without a chapter id.
class McqBankChapterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;

    std::unique_ptr<McqBankWorld> signedIn(bool dark = false) {
        auto w = std::make_unique<McqBankWorld>(dark);
        w->useSandbox(*sandbox_);
        return w;
    }
    Json call(QByteArray method, const QString& path, const QString& token, const Json& body = Json()) {
        HttpHeaders headers{{"Content-Type", "application/json"}};
        headers.set(QStringLiteral("Authorization"), token);
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(method, QUrl(sandbox_->api(path)), headers,
                                                                    method == "GET" ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    static QString solvedFigures(QWidget* screen) {
        for (QWidget* f : screen->findChildren<QWidget*>(QStringLiteral("solvedFigures")))
            if (f->isVisible()) return f->accessibleName();
        return {};
    }
    static bool hasText(QWidget* screen, const QString& wanted) {
        for (KitText* t : screen->findChildren<KitText*>())
            if (t->isVisible() && t->text() == wanted) return true;
        return false;
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
        sandbox_->reset();
    }
    void cleanupTestCase() { sandbox_.reset(); }

    void topicsOpenToPapersAndAPaperOpensTheHub() {
        auto w = signedIn();
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(
            QVariantMap{{"subcategoryId", "sub-card-1"}, {"subcategoryName", "Ischaemic heart disease"}, {"subjectName", "Cardiology"}}));
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("list"), 10000);
        QVERIFY(!screen->topicHeaders().isEmpty());
        // The app bar's "Saved" pill sits on the soft accent colour.
        QWidget* saved = screen->findChild<QWidget*>(QStringLiteral("savedPill"));
        QVERIFY(saved);
        const QImage pill = saved->grab().toImage();
        QCOMPARE(pill.pixelColor(pill.width() / 2, 4).rgb(), AppTokens::accentSoft(saved).rgb());
        QWidget* first = screen->topicHeaders().first();
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Space);
        QVERIFY(!screen->paperCards().isEmpty());
        // The new header of the opened topic keeps the keyboard focus.
        QVERIFY(screen->topicHeaders().first()->hasFocus());
        // The module card sums the chapter's two topics (five questions each): its "0 / 10"
        // stays one line at its full width.
        QWidget* figures = nullptr;
        QTRY_VERIFY([&] {
            for (QWidget* f : screen->findChildren<QWidget*>(QStringLiteral("solvedFigures")))
                if (f->isVisible()) figures = f;
            return figures != nullptr;
        }());
        QCOMPARE(figures->accessibleName(), QStringLiteral("0 of this module's 10 questions solved"));
        QCOMPARE(figures->size(), figures->sizeHint());
        QVERIFY(w->shot(QStringLiteral("chapter_light")));
        QWidget* card = screen->paperCards().first();
        {
            // A paper card stands on the light shadow: under its box the shadow shows through,
            // neither the box itself nor nothing.
            QImage drawn(card->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            card->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            const int below = qAlpha(drawn.pixel(card->width() / 2, card->height() - 2));
            QVERIFY2(below > 0 && below < 255, qPrintable(QString::number(below)));
        }
        w->opened.clear();
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_VERIFY(!w->opened.isEmpty());
        QCOMPARE(w->opened.last().first, QStringLiteral("ShowTestScreen"));
        const QVariantMap args = w->opened.last().second;
        QCOMPARE(args.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(args.value("id").toString(), screen->topics().first().sid.value_or(QString()));
        QVERIFY(!args.value("testExamPaperListModel").value<TestExamPaperListModel>().sId.value_or(QString()).isEmpty());
        // Back from the hub, nothing is reloaded.
        Navigator::of(screen)->pop();
        QTRY_VERIFY(screen->isVisible());
        QCOMPARE(screen->bodyState(), QStringLiteral("list"));

        // Nothing is completed on a fresh sandbox: the filter empties the list.
        screen->setFilter(McqFilter::completed);
        QCOMPARE(screen->bodyState(), QStringLiteral("filterEmpty"));
        screen->setFilter(McqFilter::notStarted);
        QCOMPARE(screen->bodyState(), QStringLiteral("list"));

        // The module card's tip points at the first untouched topic and opens its paper.
        QAbstractButton* insights = nullptr;
        QTRY_VERIFY([&] {
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Show insights")) insights = b;
            return insights != nullptr;
        }());
        insights->setFocus(Qt::TabFocusReason);
        QTest::keyClick(insights, Qt::Key_Space);
        QAbstractButton* tip = nullptr;
        QTRY_VERIFY([&] {
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName().startsWith(QLatin1String("Open "))) tip = b;
            return tip != nullptr;
        }());
        QVERIFY(w->shot(QStringLiteral("chapter_insights_light")));
        w->opened.clear();
        tip->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tip, Qt::Key_Space);
        QTRY_VERIFY(!w->opened.isEmpty());
        QCOMPARE(w->opened.last().first, QStringLiteral("ShowTestScreen"));
    }

    // With the practice services in scope, the accuracies arrive after the lists and the order
    // can switch to the AI priority.
    void accuracyAndPriorityOrder() {
        auto w = signedIn();
        auto* overview = new PracticeOverviewService(AccountHttp(), w->scope());
        w->scope()->provideInstance<PracticeOverviewService>(QStringLiteral("PracticeOverviewService"), overview);
        w->scope()->provideInstance<PracticeAiSurfaces>(QStringLiteral("PracticeAiSurfaces"), new PracticeAiSurfaces(*overview, w->scope()));
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-card-1"}}));
        w->showPage(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasAccuracy(), 10000);
        // The order's button comes with the list: on a loaded machine the accuracies can come
        // first, while the list is still loading.
        QAbstractButton* sort = nullptr;
        QTRY_VERIFY([&] {
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("Default order")) sort = b;
            return sort != nullptr;
        }());
        sort->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sort, Qt::Key_Space);
        QTRY_VERIFY([&] {
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->accessibleName() == QLatin1String("AI Priority")) return true;
            return false;
        }());
        QCOMPARE(screen->displayTopics().size(), screen->topics().size());
    }

    // The papers' covers come in one lookup after the lists; a paper card then shows its cover
    // in place of the grey stand-in. Without the lookup service every card keeps the stand-in.
    void paperCoversArriveAfterTheLists() {
        for (const bool withService : {true, false}) {
            auto w = signedIn();
            if (withService)
                w->scope()->provideInstance<IllustrationLookupService>(QStringLiteral("IllustrationLookupService"),
                                                                       new IllustrationLookupService(w->scope()));
            auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-card-1"}}));
            w->showPage(screen);
            QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("list"), 10000);
            if (withService) QTRY_VERIFY_WITH_TIMEOUT(!screen->illustrations().isEmpty(), 10000);
            QWidget* first = screen->topicHeaders().first();
            first->setFocus(Qt::TabFocusReason);
            QTest::keyClick(first, Qt::Key_Space);
            QVERIFY(!screen->paperCards().isEmpty());
            QWidget* card = screen->paperCards().first();
            QVERIFY(card->findChild<QWidget*>(QStringLiteral("TestThumbnail")));
            QCOMPARE(card->findChild<QWidget*>(QStringLiteral("TestThumbnailCover")) != nullptr, withService);
            // The topic keeps its progress ring in front of its faint cover.
            QWidget* badge = screen->topicHeaders().first()->findChild<QWidget*>(QStringLiteral("topicBadge"));
            QVERIFY(badge);
            QWidget* ring = badge->findChild<QWidget*>(QStringLiteral("topicRing"));
            QWidget* cover = badge->findChild<QWidget*>(QStringLiteral("topicCover"));
            QVERIFY(ring);
            QVERIFY(cover);
            QTRY_VERIFY(ring->isVisible());  // shown on the next turn, as the rebuilt list is
            QVERIFY(badge->children().indexOf(ring) > badge->children().indexOf(cover));  // drawn last, on top
            QCOMPARE(ring->geometry(), cover->geometry());
            auto* faint = qobject_cast<QGraphicsOpacityEffect*>(cover->graphicsEffect());
            QVERIFY(faint);
            QCOMPARE(faint->opacity(), 0.35);
            if (withService) {
                McqBankWorld::settle(600);
                QVERIFY(w->shot(QStringLiteral("chapter_covers_light")));
            }
            for (const QString& url : [&] {
                     QStringList urls;
                     for (const IllustrationUrls& u : screen->illustrations()) urls << u.landscape_url;
                     return urls;
                 }())
                QVERIFY(url.contains(QLatin1String("/media/images/illustration-")));
        }
    }

    // A control pressed by a key that makes the page build its list again keeps the keys, with
    // its ring, on its own new copy (named anew where its label turns), not on the page's Back.
    void keysStayOnTheControlPressed_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("topic-wide switch, Space") << "Solve topic-wide" << int(Qt::Key_Space) << "Solve topic-wide";
        QTest::newRow("topic-wide switch, Return") << "Solve topic-wide" << int(Qt::Key_Return) << "Solve topic-wide";
        QTest::newRow("insights header, Return") << "Show insights" << int(Qt::Key_Return) << "Hide insights";
    }
    void keysStayOnTheControlPressed() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, after);
        Preferences::instance().remove(QStringLiteral("mcq_unified_mode"));
        auto w = signedIn();
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(
            QVariantMap{{"subcategoryId", "sub-card-1"}, {"subcategoryName", "Ischaemic heart disease"}, {"subjectName", "Cardiology"}}));
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("list"), 10000);
        const auto named = [&](const QString& name) -> QWidget* {
            for (QWidget* c : screen->findChildren<QWidget*>())
                if (c->isVisible() && c->accessibleName() == name && c->focusPolicy() != Qt::NoFocus) return c;
            return nullptr;
        };
        QWidget* used = nullptr;
        QTRY_VERIFY((used = named(control)) != nullptr);
        used->setFocus(Qt::TabFocusReason);
        QTest::keyClick(used, Qt::Key(key));
        QTRY_VERIFY(named(after) != nullptr && named(after) != used);
        QTest::qWait(100);  // whatever the rebuild queued is over
        QWidget* keys = QApplication::focusWidget();
        QVERIFY2(keys == named(after), qPrintable(keys ? keys->accessibleName() : QStringLiteral("(none)")));
        QVERIFY2(Tappable::focusRingShown(keys), "the control pressed holds the keys without its ring");
        Preferences::instance().remove(QStringLiteral("mcq_unified_mode"));
    }

    // "Solve topic-wide": remembered, and a topic opens one merged attempt in the hub.
    void topicWideAttempt() {
        auto w = signedIn();
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-card-1"}}));
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("list"), 10000);
        screen->setUnifiedMode(true);
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("mcq_unified_mode")), std::optional<bool>(true));
        QTRY_VERIFY(!screen->topicHeaders().isEmpty());
        w->opened.clear();
        QWidget* header = screen->topicHeaders().first();
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!w->opened.isEmpty(), 10000);
        QCOMPARE(w->opened.last().first, QStringLiteral("ShowTestScreen"));
        const auto merged = w->opened.last().second.value("testExamPaperListModel").value<TestExamPaperListModel>();
        QVERIFY(merged.examName.value_or(QString()).endsWith(QStringLiteral("— all papers")));
        QVERIFY(screen->paperCards().isEmpty());
        // The next visit starts in the same mode.
        auto* again = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-card-1"}}));
        QVERIFY(again->unifiedMode());
        delete again;
    }

    // Back on the chapter after a test handed in: the solved figures count the distinct
    // questions of the chapter and of each topic, read again at once (not from the accuracies
    // cached before the test), never more than they hold.
    void figuresAfterATestHandedIn() {
        sandbox_->reset();
        const auto fresh = qScopeGuard([this] { sandbox_->reset(); });  // the later cases start from nothing
        auto w = signedIn();
        auto* overview = new PracticeOverviewService(AccountHttp(), w->scope());
        w->scope()->provideInstance<PracticeOverviewService>(QStringLiteral("PracticeOverviewService"), overview);
        w->scope()->provideInstance<PracticeAiSurfaces>(QStringLiteral("PracticeAiSurfaces"), new PracticeAiSurfaces(*overview, w->scope()));
        w->scope()->provideInstance<DailyStreakService>(QStringLiteral("DailyStreakService"), new DailyStreakService(PlatformHttp(), w->scope()));
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(
            QVariantMap{{"subcategoryId", "sub-card-1"}, {"subcategoryName", "Ischaemic heart disease"}}));
        w->showPage(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasAccuracy() && screen->bodyState() == QLatin1String("list"), 10000);
        QCOMPARE(solvedFigures(screen), QStringLiteral("0 of this module's 10 questions solved"));

        screen->hide();
        // The chapter's ten-question test: Q1-Q9 answered (Q2, Q5 and Q8 wrong), Q10 skipped;
        // Q1-Q5 are Acute coronary syndromes, Q6-Q7 the chapter's other topic, Q8-Q10 another chapter's.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const std::string ue = call("POST", "v2/UserExam/create", token,
                                    Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                         {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}})
                                   .value("_id", std::string());
        QVERIFY(!ue.empty());
        for (int i = 1; i <= 9; ++i) {
            const bool wrong = i == 2 || i == 5 || i == 8;
            const char* right = i == 8 ? "A" : "B";
            call("POST", "UserAnswer/v2/createV2", token,
                 Json{{"userExam_id", ue}, {"question_id", QStringLiteral("q-card-%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                      {"selected_option", wrong ? "D" : right}, {"attempted", true}, {"time", "00:00:30"}});
        }
        call("GET", QStringLiteral("v2/getReportBySubmitV2/") + QString::fromStdString(ue), token);
        StudentActivity::instance().recordActivity();
        QCoreApplication::processEvents();
        screen->show();

        QTRY_COMPARE_WITH_TIMEOUT(solvedFigures(screen), QStringLiteral("7 of this module's 10 questions solved"), 10000);
        QTRY_VERIFY(hasText(screen, QStringLiteral("5 of 5 topic Qs practised")));
        QVERIFY(hasText(screen, QStringLiteral("2 of 5 topic Qs practised")));
        // Each figure says what it counts: the module's own questions (5 right, 2 wrong of its 7),
        // beside the day's every answer (the paper's 9, two of them another module's).
        QVERIFY(hasText(screen, QStringLiteral("of this module's questions solved")));
        QVERIFY(hasText(screen, QStringLiteral("71% accuracy in this module")));
        QTRY_VERIFY(hasText(screen, QStringLiteral("TODAY \u00B7 ALL MCQS")));
        QVERIFY(hasText(screen, QStringLiteral("9 Q solved")));
    }

    // The status chips sort topics as their rows read: a practice of one paper begins every
    // topic whose questions it holds, also one of a chapter none of whose papers was opened.
    void chipsCountTopicsPractisedElsewhere_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("the practised paper's chapter") << "sub-card-1" << QStringList{"All, 2", "In Progress, 2", "Completed, 0", "Not Started, 0"};
        QTest::newRow("a chapter never opened") << "sub-card-2" << QStringList{"All, 2", "In Progress, 1", "Completed, 0", "Not Started, 1"};
    }
    void chipsCountTopicsPractisedElsewhere() {
        QFETCH(QString, chapter);
        QFETCH(QStringList, chips);
        sandbox_->reset();
        const auto fresh = qScopeGuard([this] { sandbox_->reset(); });
        auto w = signedIn();
        auto* overview = new PracticeOverviewService(AccountHttp(), w->scope());
        w->scope()->provideInstance<PracticeOverviewService>(QStringLiteral("PracticeOverviewService"), overview);
        w->scope()->provideInstance<PracticeAiSurfaces>(QStringLiteral("PracticeAiSurfaces"), new PracticeAiSurfaces(*overview, w->scope()));
        // A practice of Cardiology Test 1 (chapter sub-card-1): Q1-Q7 its own two topics, Q8-Q9
        // Heart failure of chapter sub-card-2; no paper of either chapter's other topics.
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const std::string ue = call("POST", "v2/UserExam/create", token,
                                    Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                         {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", true}})
                                   .value("_id", std::string());
        QVERIFY(!ue.empty());
        for (int i = 1; i <= 9; ++i)
            call("POST", "UserAnswer/v2/createV2", token,
                 Json{{"userExam_id", ue}, {"question_id", QStringLiteral("q-card-%1").arg(i, 3, 10, QLatin1Char('0')).toStdString()},
                      {"selected_option", "B"}, {"attempted", true}, {"time", "00:00:30"}});
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariantMap{{"subcategoryId", chapter}, {"subcategoryName", "Chapter"}}));
        w->showPage(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hasAccuracy() && screen->bodyState() == QLatin1String("list"), 10000);
        const auto shownChips = [&] {
            QStringList out;
            for (const QString& label : {QStringLiteral("All"), QStringLiteral("In Progress"), QStringLiteral("Completed"), QStringLiteral("Not Started")})
                for (QWidget* seg : screen->findChildren<QWidget*>())
                    if (seg->isVisible() && seg->accessibleName().startsWith(label + QStringLiteral(", "))) out << seg->accessibleName();
            return out;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownChips(), chips, 10000);
        // Under "Not Started" only the untouched topics are listed.
        screen->setFilter(McqFilter::notStarted);
        QCOMPARE(screen->topicHeaders().size(), int(chips[3].section(QStringLiteral(", "), 1).toInt()));
    }

    // A topic whose paper list could not be read (a paper's "time_duration" a number, which the
    // strict reading refuses) is named as such, never shown as a filter that matches nothing;
    // the topic that could be read is listed as before.
    void aTopicWhoseTestsCouldNotBeReadSaysSo_data() {
        QTest::addColumn<bool>("otherTopicReads");
        QTest::newRow("the only topic unreadable") << false;
        QTest::newRow("one of two unreadable") << true;
    }
    void aTopicWhoseTestsCouldNotBeReadSaysSo() {
        QFETCH(bool, otherTopicReads);
        McqBankWorld w;
        const char* topics =
            otherTopicReads ? R"([{"sid":"t1","topic_name":"Angina","examCount":1,"isCompleted":false,"questionCount":5},
                                  {"sid":"t2","topic_name":"Valves","examCount":1,"isCompleted":false,"questionCount":5}])"
                            : R"([{"sid":"t1","topic_name":"Angina","examCount":1,"isCompleted":false,"questionCount":5}])";
        w.on("GET", QStringLiteral("/v3/getByTopic/sub-x"), Answer::json(200, topics));
        w.on("GET", QStringLiteral("/v4/getTestByTopic/t1"),
             Answer::json(200, R"([{"_id":"p1","sid":"p1","exam_name":"Angina test","time_duration":900,"totalQuestions":5}])"));
        w.on("GET", QStringLiteral("/v4/getTestByTopic/t2"),
             Answer::json(200, R"([{"_id":"p2","sid":"p2","exam_name":"Valves test","time_duration":"00:10:00","totalQuestions":5}])"));
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariantMap{{"subcategoryId", "sub-x"}, {"subcategoryName", "Chapter"}}));
        w.showPage(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->bodyState() == QLatin1String(otherTopicReads ? "list" : "unreadable"), 10000);
        const auto shown = [screen](const QString& text) {
            for (KitText* t : screen->findChildren<KitText*>())
                if (t->isVisible() && t->text().contains(text)) return true;
            return false;
        };
        QTRY_VERIFY(shown(McqBankChapterScreen::kUnreadableTests));
        // The page has no pull to reload it: the text asks for what a desktop can do.
        QVERIFY(shown(QStringLiteral("The tests of Angina could not be read. Open the chapter again later to retry.")));
        QVERIFY(!shown(QStringLiteral("Nothing matches this filter")));
        QCOMPARE(screen->topicHeaders().size(), otherTopicReads ? 1 : 0);
    }

    void initialTabAndMissingChapter() {
        auto w = signedIn(true);
        auto* screen = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(
            QVariantMap{{"subcategoryId", "sub-card-1"}, {"subcategoryName", "Ischaemic heart disease"}, {"initialTab", "completed"}}));
        QCOMPARE(screen->filter(), McqFilter::completed);
        w->showPage(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->bodyState(), QStringLiteral("filterEmpty"), 10000);
        screen->setFilter(McqFilter::all);
        QVERIFY(w->shot(QStringLiteral("chapter_dark")));

        auto* missing = new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariant()));
        w->showPage(missing);
        QTRY_COMPARE(missing->bodyState(), QStringLiteral("error"));
        QCOMPARE(missing->error(), QStringLiteral("No chapter ID provided."));
        QVERIFY(w->shot(QStringLiteral("chapter_error_dark")));
    }
};

REGISTER_TEST(ChapterRulesTest);
REGISTER_TEST(McqBankChapterTest);
#include "mcq_bank_chapter_test.moc"
