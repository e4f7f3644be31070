#include <QTest>

#include "app/modules/solutions/store/solution_filters.h"
#include "app/modules/solutions/store/topic_grouping.h"
#include "tests/support/test_registry.h"

namespace {
struct Q {
    AttemptStatus status;
    const char* topic;
    const char* subtopic;
    bool bookmarked = false;
    bool marked = false;
    std::optional<qint64> spent = std::nullopt;
    std::optional<qint64> cohort = std::nullopt;
};

QList<SolutionQuestion> bundle(const QList<Q>& rows) {
    QList<SolutionQuestion> out;
    for (const Q& r : rows) {
        SolutionQuestion q;
        q.index = int(out.size());
        q.status = r.status;
        if (r.topic) q.topicName = QString::fromUtf8(r.topic);
        if (r.subtopic) q.subtopicName = QString::fromUtf8(r.subtopic);
        q.isBookmarked = r.bookmarked;
        q.markedForReview = r.marked;
        q.timeSpentMs = r.spent;
        q.cohortAvgTimeMs = r.cohort;
        out.append(q);
    }
    return out;
}

const auto C = AttemptStatus::correct;
const auto I = AttemptStatus::incorrect;
const auto S = AttemptStatus::skipped;

// Eight questions over two topics (one with stray spaces) and untagged ones.
QList<SolutionQuestion> sample() {
    return bundle({{C, "Cardiology", "ACS", true},
                   {I, " Cardiology ", "Arrhythmia", false, true, 40'000, 20'000},
                   {S, "Nephrology", nullptr},
                   {I, "Nephrology", "AKI", false, false, 30'000, 20'000},
                   {C, nullptr, nullptr, false, false, 10'000, 0},
                   {I, "  ", "Sodium"},
                   {S, "Cardiology", "ACS"},
                   {C, "Nephrology", "AKI", false, true}});
}
}  // namespace

// The review's filters and topic groups: what each filter keeps, refusals that leave the list
// as it was, and the topic sheet's groups and counts.
class SolutionFiltersTest : public QObject {
    Q_OBJECT

private slots:
    void filtersKeep_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("all") << int(SolutionFilter::all) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("correct") << int(SolutionFilter::correct) << QList<int>{0, 4, 7};
        QTest::newRow("incorrect") << int(SolutionFilter::incorrect) << QList<int>{1, 3, 5};
        QTest::newRow("skipped") << int(SolutionFilter::skipped) << QList<int>{2, 6};
        QTest::newRow("bookmarked") << int(SolutionFilter::bookmarked) << QList<int>{0};
        QTest::newRow("flagged = marked for review") << int(SolutionFilter::flagged) << QList<int>{1, 7};
        // 2× the cohort passes, exactly 1.5× does not, an average of 0 never does.
        QTest::newRow("slow outliers") << int(SolutionFilter::slowOutliers) << QList<int>{1};
    }
    void filtersKeep() {
        QFETCH(int, filter);
        QFETCH(QList<int>, kept);
        const auto questions = sample();
        QCOMPARE(solution_filters::filteredIndices(questions, SolutionFilter(filter), std::nullopt), kept);
        QCOMPARE(solution_filters::count(questions, SolutionFilter(filter)), kept.size());
    }

    // The slow-outlier line sits just above 1.5× the cohort's average: 91 s against 60 s counts,
    // 90 s against 60 s does not, and a question without an average never does.
    void slowOutlierBoundary_data() {
        QTest::addColumn<qint64>("spentMs");
        QTest::addColumn<qint64>("cohortMs");  // 0: no cohort average
        QTest::addColumn<bool>("slow");
        QTest::newRow("91 s against 60 s") << qint64(91'000) << qint64(60'000) << true;
        QTest::newRow("90 s against 60 s, exactly 1.5") << qint64(90'000) << qint64(60'000) << false;
        QTest::newRow("89 s against 60 s") << qint64(89'000) << qint64(60'000) << false;
        QTest::newRow("no cohort average") << qint64(500'000) << qint64(0) << false;
    }
    void slowOutlierBoundary() {
        QFETCH(qint64, spentMs);
        QFETCH(qint64, cohortMs);
        QFETCH(bool, slow);
        const auto questions = bundle({{I, "Cardiology", "ACS", false, false, spentMs, cohortMs > 0 ? std::optional(cohortMs) : std::nullopt}});
        QCOMPARE(solution_filters::count(questions, SolutionFilter::slowOutliers), slow ? 1 : 0);
    }

    void navigationFollowsAndRefusesEmptyFilters() {
        const auto questions = sample();
        SolutionReviewNavigation nav(&questions, 99);
        QCOMPARE(nav.currentIndex(), 7);  // beyond the last opens the last
        QVERIFY(nav.selectIndex(0));
        // Choosing incorrect on a correct question moves to the first incorrect one.
        QVERIFY(nav.applyFilter(SolutionFilter::incorrect));
        QCOMPARE(nav.currentIndex(), 1);
        QCOMPARE(nav.filteredIndices(), (QList<int>{1, 3, 5}));
        QVERIFY(!nav.canGoPrevious());
        QVERIFY(nav.next());
        QCOMPARE(nav.currentIndex(), 3);
        // A topic that leaves nothing with this filter keeps the previous state.
        QVERIFY(!nav.setTopicFilter(QStringLiteral("Absent topic")));
        QVERIFY(nav.setTopicFilter(QStringLiteral("Cardiology")));
        QCOMPARE(nav.filteredIndices(), (QList<int>{1}));
        QCOMPARE(nav.currentIndex(), 1);
        QVERIFY(!nav.canGoNext());
        // A jump from the topic sheet clears the topic filter, the result filter stays.
        QVERIFY(nav.selectIndexClearingTopicFilter(5));
        QVERIFY(!nav.topicFilter());
        QCOMPARE(nav.filteredIndices(), (QList<int>{1, 3, 5}));
        QCOMPARE(nav.currentPosition(), 2);
        // "Untagged" selects the questions without a (non-blank) topic.
        QVERIFY(nav.applyFilter(SolutionFilter::all));
        QVERIFY(nav.setTopicFilter(QStringLiteral("Untagged")));
        QCOMPARE(nav.filteredIndices(), (QList<int>{4, 5}));
        QVERIFY(!nav.setTopicFilter(QStringLiteral("Untagged")));

        const QList<SolutionQuestion> none = bundle({{C, nullptr, nullptr}});
        SolutionReviewNavigation one(&none, -3);
        QCOMPARE(one.currentIndex(), 0);
        QVERIFY(!one.applyFilter(SolutionFilter::flagged));
        QCOMPARE(one.filter(), SolutionFilter::all);
    }

    void topicsGroupInFirstAppearanceOrder() {
        const QList<TopicGroup> groups = topic_grouping::group(sample());
        QStringList keys;
        for (const TopicGroup& g : groups) keys << g.key;
        QCOMPARE(keys, (QStringList{"Cardiology", "Nephrology", "Untagged"}));
        const TopicGroup& cardio = groups[0];
        QCOMPARE((QList<int>{cardio.total, cardio.correct, cardio.incorrect}), (QList<int>{3, 1, 1}));
        QCOMPARE(cardio.subtopics.size(), 2);
        QCOMPARE(cardio.subtopics[0].positions, (QList<int>{0, 6}));
        const TopicGroup& nephro = groups[1];
        QCOMPARE(nephro.subtopics[0].key, QStringLiteral("—"));
        QCOMPARE(nephro.subtopics[1].positions, (QList<int>{3, 7}));

        const QList<SolutionQuestion> untagged = bundle({{C, nullptr, nullptr}, {S, "", nullptr}});
        QCOMPARE(topic_grouping::group(untagged).size(), 1);
        QCOMPARE(topic_grouping::group(untagged).first().subtopics.size(), 1);
        QVERIFY(!topic_grouping::anyTopic(untagged));
        QVERIFY(topic_grouping::anyTopic(sample()));
    }

    void buttonLabelAndPlacement() {
        QCOMPARE(topic_grouping::buttonLabel(std::nullopt, std::nullopt), QStringLiteral("Pick topic"));
        QCOMPARE(topic_grouping::buttonLabel(QStringLiteral(" "), QStringLiteral("AKI")), QStringLiteral(" · AKI"));
        QCOMPARE(topic_grouping::buttonLabel(QStringLiteral("Renal"), QString()), QStringLiteral("Renal"));
        QCOMPARE(topic_grouping::defaultPosition({1000, 800}, 10), QPointF(390, 666));
        // Clamped into the window without moving the stored point; a tiny window uses the starts.
        QCOMPARE(topic_grouping::placed({2000, -50}, {1000, 800}, 0, 0), QPointF(768, 60));
        QCOMPARE(topic_grouping::placed({50, 50}, {100, 80}, 0, 0), QPointF(12, 60));
        QCOMPARE(topic_grouping::snappedX(390, 1000), 768.0);  // centre exactly in the middle goes right
        QCOMPARE(topic_grouping::snappedX(389, 1000), 12.0);
    }
};

REGISTER_TEST(SolutionFiltersTest);
#include "solution_filters_test.moc"
