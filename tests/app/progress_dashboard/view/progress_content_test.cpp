/*
 * Checks what the progress cards say and when they fall back to a placeholder. The first tests
 * call the pure text and number helpers of progress_content with values on both sides of each
 * threshold. The later ones build a card without a parent, collect its texts and icons through the
 * helpers below and compare them with the expected words. Cards redrawn in place need their
 * deferred deletions delivered first, or the replaced rows would still be found.
 */
#include <QAbstractButton>
#include <QTest>

#include "app/modules/progress/view/progress_cards.h"
#include "app/helpers/clock.h"
#include "app/modules/progress/view/progress_content.h"
#include "app/modules/progress/view/progress_card_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "tests/support/test_registry.h"

using progress_records::PeerSnapshot;
using progress_records::TopicMasterySummary;
using progress_records::TopicStatus;

namespace {

// Makes `n` identical weak topics, while `total` is set apart from them, so a test can tell
// whether a card counts its rows or believes the total.
TopicMasterySummary contentTopics(int n, int total) {
    TopicMasterySummary s;
    s.totalTopics = total;
    for (int i = 0; i < n; ++i) s.topics.push_back({QStringLiteral("t%1").arg(i), QStringLiteral("Topic %1").arg(i), 40, 3, 50, 20, TopicStatus::weak});
    return s;
}

// The texts a card shows, in order.
QStringList contentTexts(const QWidget* card) {
    // KitText labels come first and pills after them, so the order across the two kinds is not the
    // order on screen. The search goes through all levels of children.
    QStringList out;
    for (KitText* t : card->findChildren<KitText*>()) out << t->text();
    for (TintPill* p : card->findChildren<TintPill*>()) out << p->text();
    return out;
}

QStringList contentIcons(const QWidget* card) {
    // An icon can show up in two ways, as a KitIconView or as a name held in a widget's "icon"
    // property, and both are gathered.
    QStringList out;
    for (KitIconView* i : card->findChildren<KitIconView*>()) out << i->name();
    for (QWidget* w : card->findChildren<QWidget*>())
        if (w->property("icon").isValid()) out << w->property("icon").toString();
    return out;
}

// Widgets given to deleteLater() remain children until their DeferredDelete event is delivered.
// Forcing those events first keeps rows of the previous drawing out of the count.
int contentRows(const QWidget& card) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(card.findChildren<QWidget*>(QStringLiteral("topicRow")).size()); }

// An empty string means the card has no toggle, which is how the tests ask for its absence.
QString contentToggle(const QWidget& card) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* b = card.findChild<QAbstractButton*>(QStringLiteral("topicToggle"));
    return b ? b->accessibleName() : QString();
}

}  // namespace

// The cards' texts and choices, and the topic mastery card's "show all".
class ProgressContentTest : public QObject {
    Q_OBJECT
private slots:
    // The bounds are inclusive from below: 80 is already "Strong" and 79 still "Building". The
    // step at 40 is covered by the rows of readinessPercentAndLabel.
    void readinessLabels_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("label");
        QTest::newRow("80") << 80 << "Strong";
        QTest::newRow("79") << 79 << "Building";
        QTest::newRow("60") << 60 << "Building";
        QTest::newRow("59") << 59 << "Picking up";
        QTest::newRow("20") << 20 << "Early days";
        QTest::newRow("19") << 19 << "Just started";
    }
    void readinessLabels() {
        QFETCH(int, percent);
        QFETCH(QString, label);
        QCOMPARE(progress_content::readinessLabel(percent), label);
    }

    void peerChips_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("percentiles");
        QTest::addColumn<QString>("text");
        // The best percentile is turned round into a share, 100 - 90 = 10. Accuracy and the metric
        // after it tie at 90, and accuracy is named.
        QTest::newRow("top share") << 40 << QList<int>{40, 90, 90, 10} << "Top 10% on accuracy · NEET SS";
        // From 99 up the wording changes to "Leading", since volume holds the highest percentile
        // here. 98 still reads "Top 2%", as a later test shows.
        QTest::newRow("leading") << 40 << QList<int>{99, 10, 0, 0} << "Leading your cohort on volume · NEET SS";
        // 100 - 0 would say "Top 100%", so the share is held at 99. With all four at 0 the tie
        // again goes to accuracy, although volume stands first in the list.
        QTest::newRow("clamped to 99") << 10 << QList<int>{0, 0, 0, 0} << "Top 99% on accuracy · NEET SS";
        // Strong percentiles do not matter below ten students: 1 to 9 are too few to rank, and 0
        // has a text of its own.
        QTest::newRow("small cohort") << 9 << QList<int>{50, 50, 50, 50} << "Cohort too small for a meaningful rank yet";
        QTest::newRow("no cohort") << 0 << QList<int>{50, 50, 50, 50} << "Peer benchmark builds as your cohort grows";
    }
    void peerChips() {
        QFETCH(int, size);
        QFETCH(QList<int>, percentiles);
        QFETCH(QString, text);
        // The percentiles are passed one by one, so each row has to list four of them.
        const PeerSnapshot peers{QStringLiteral("NEET SS"), size, {percentiles[0], percentiles[1], percentiles[2], percentiles[3]}};
        QCOMPARE(progress_content::peerChip(peers).text, text);
        // The accent follows the cohort's size and not the rank, so it goes with the chips that
        // really state one.
        QCOMPARE(progress_content::peerChip(peers).accent, size >= 10);
    }

    void textsOfTheCards() {
        // A score of 0 is drawn as a dash, because it stands for nothing measured yet; 1 is the
        // first that shows as a percentage.
        QCOMPARE(progress_content::subScoreValue(0), QStringLiteral("—"));
        QCOMPARE(progress_content::subScoreValue(1), QStringLiteral("1%"));
        QCOMPARE(progress_content::prettyDate(QStringLiteral("2025-06-02")), QStringLiteral("Jun 2"));
        // The time of day after the date is ignored.
        QCOMPARE(progress_content::prettyDate(QStringLiteral("2025-12-19T10:00:00Z")), QStringLiteral("Dec 19"));
        // Text that is no date comes back unchanged, so the card never shows an empty date for it.
        QCOMPARE(progress_content::prettyDate(QStringLiteral("next week")), QStringLiteral("next week"));
        QCOMPARE(progress_content::formatCombo(QStringLiteral("mcq_notes_video")), QStringLiteral("MCQ + Notes + Video"));
        // The key is split at each underscore. The empty part between the two stays, which gives
        // the doubled plus, and an unknown part just gets a capital letter.
        QCOMPARE(progress_content::formatCombo(QStringLiteral("mcq__x")), QStringLiteral("MCQ +  + X"));
        const QDateTime now = QDateTime::fromString(QStringLiteral("2025-06-10T12:00:00Z"), Qt::ISODate);
        // A moment 30 s ahead of now, as with clocks that disagree, reads "just now" and not as a
        // negative age.
        QCOMPARE(progress_content::relativeAge(now.addSecs(30), now), QStringLiteral("just now"));
        QCOMPARE(progress_content::relativeAge(now.addSecs(-300), now), QStringLiteral("5m ago"));
        QCOMPARE(progress_content::relativeAge(now.addSecs(-3 * 3600 - 59), now), QStringLiteral("3h ago"));
        QCOMPARE(progress_content::relativeAge(now.addDays(-2), now), QStringLiteral("2d ago"));
        QCOMPARE(progress_content::deltaText(25), QStringLiteral("+25%"));
        QCOMPARE(progress_content::deltaText(-12), QStringLiteral("-12%"));
        QCOMPARE(progress_content::deltaText(0), QStringLiteral("flat"));
        QCOMPARE(progress_content::deltaPoints(0), QStringLiteral("±0 pts"));
        QCOMPARE(progress_content::deltaPoints(9), QStringLiteral("+9 pts"));
        QCOMPARE(progress_content::deltaPoints(-4), QStringLiteral("-4 pts"));
        QCOMPARE(progress_content::slopeText(-1.2), QStringLiteral("(-1.2 pts/attempt)"));
        // The sign is taken from the slope before rounding, so 0.04 keeps its plus although it
        // prints as 0.0. A slope of exactly 0 gives no text at all.
        QCOMPARE(progress_content::slopeText(0.04), QStringLiteral("(+0.0 pts/attempt)"));
        QCOMPARE(progress_content::slopeText(0), QString());
        QCOMPARE(progress_content::weekdayInitial(QStringLiteral("2025-06-02")), QStringLiteral("M"));
        QCOMPARE(progress_content::weekdayInitial(QStringLiteral("2025-06-08")), QStringLiteral("S"));
        // A day that cannot be read as a date still needs something under its bar, so it gets a
        // dot.
        QCOMPARE(progress_content::weekdayInitial(QStringLiteral("someday")), QStringLiteral("·"));
        // The first number wins when it is above 0 and the second is the fallback: (1, 9) reads 1
        // day and (0, 4) reads 4. With both at 0 the line encourages and shows no count.
        QCOMPARE(progress_content::streakLine(0, 4), QStringLiteral("Streak: 4 days"));
        QCOMPARE(progress_content::streakLine(0, 0), QStringLiteral("Streak: build one back today"));
        QCOMPARE(progress_content::streakLine(1, 9), QStringLiteral("Streak: 1 day"));
        // With no attempts there is no accuracy to show, so the row falls back to its number of
        // questions, and the 35 is left out too.
        QCOMPARE(progress_content::topicFigures({{}, {}, 40, 0, 0, 35, TopicStatus::untouched}), QStringLiteral("40 Qs"));
        QCOMPARE(progress_content::topicFigures({{}, {}, 1, 0, 0, 0, TopicStatus::untouched}), QStringLiteral("1 Qs"));  // "Qs" for one too
        // Once attempted, the row shows accuracy and the second percentage, which is not capped at
        // 100.
        QCOMPARE(progress_content::topicFigures({{}, {}, 40, 3, 72, 130, TopicStatus::weak}), QStringLiteral("72% · 130%"));
    }

    void barsAndScores() {
        // Three in this field make 30, so each one adds ten points to the day's score.
        QCOMPARE(progress_content::dayScore({{}, 0, 3, 0}), 30);
        // The height is 4 + 66 * score / highest: 10 of 40 gives 4 + 16.5 = 20.5, and the highest
        // day reaches 70.
        QCOMPARE(progress_content::barHeight(10, 40), 20.5);
        QCOMPARE(progress_content::barHeight(20, 40), 37.0);
        QCOMPARE(progress_content::barHeight(40, 40), 70.0);
        // When the highest score is 0 nothing is divided, and the bar keeps its base height of 4
        // so that a quiet day remains visible.
        QCOMPARE(progress_content::barHeight(0, 0), 4.0);
    }

    void sentiments_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("sentiment");
        // Either limit is enough for "helping": a correlation of 0.4, or a difference of 8 points
        // with the correlation just below it at 0.39.
        QTest::newRow("r 0.4") << 0.4 << 0 << "helping";
        QTest::newRow("delta 8") << 0.39 << 8 << "helping";
        // A difference of -10 would count as hurting by itself, but the helping test comes first
        // and 0.5 already meets it.
        QTest::newRow("first test wins") << 0.5 << -10 << "helping";
        QTest::newRow("r -0.2") << -0.2 << 0 << "hurting";
        // -7 is not low enough to hurt. The notes card further down is given -9 with the same
        // correlation of 0.1 and does show the warning.
        QTest::newRow("neutral") << 0.1 << -7 << "neutral";
    }
    void sentiments() {
        QFETCH(double, r);
        QFETCH(int, delta);
        QFETCH(QString, sentiment);
        QCOMPARE(progress_content::sentiment({delta, r, {}}), sentiment);
    }

    // The readiness percent rounds halves away from zero before the label is chosen.
    void readinessPercentAndLabel_data() {
        QTest::addColumn<double>("readiness");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("label");
        // 79.5 rounds to 80, so the label is "Strong" although the raw value lies below 0.8.
        // Taking the label from the unrounded value would let the number and the word beside it
        // disagree.
        QTest::newRow("0.795") << 0.795 << 80 << "Strong";
        QTest::newRow("0.794") << 0.794 << 79 << "Building";
        QTest::newRow("0.195") << 0.195 << 20 << "Early days";
        QTest::newRow("0.4") << 0.4 << 40 << "Picking up";
        // 39.4 rounds down to 39, just under the step at 40 where "Picking up" begins.
        QTest::newRow("0.394") << 0.394 << 39 << "Early days";
        QTest::newRow("0") << 0.0 << 0 << "Just started";
    }
    void readinessPercentAndLabel() {
        QFETCH(double, readiness);
        QFETCH(int, percent);
        QFETCH(QString, label);
        QCOMPARE(progress_content::readinessPercent(readiness), percent);
        QCOMPARE(progress_content::readinessLabel(percent), label);
    }

    // Each unit is cut off and not rounded: 3599 s is 59 full minutes, 86399 s is 23 full hours,
    // and 25 hours is one day.
    void relativeAges_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "just now";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("59 min 59 s") << qint64(3599) << "59m ago";
        QTest::newRow("61 min") << qint64(61 * 60) << "1h ago";
        QTest::newRow("23 h 59 min") << qint64(86399) << "23h ago";
        QTest::newRow("25 h") << qint64(25 * 3600) << "1d ago";
        QTest::newRow("future") << qint64(-3600) << "just now";
    }
    void relativeAges() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2025-06-10T12:00:00Z"), Qt::ISODate);
        // The sign is turned, so the row with -3600 puts the moment an hour after now.
        QCOMPARE(progress_content::relativeAge(now.addSecs(-secondsAgo), now), text);
    }

    void peerAndComboRows() {
        // Ten is the smallest cohort that gets a rank, and 100 - 85 gives the 15 in the text.
        PeerSnapshot peers{QStringLiteral("NEET SS"), 10, {0, 85, 0, 0}};
        QCOMPARE(progress_content::peerChip(peers).text, QStringLiteral("Top 15% on accuracy · NEET SS"));
        // 100 and 98 lie on either side of the step at 99 where the wording changes.
        peers.percentiles = {0, 100, 0, 0};
        QCOMPARE(progress_content::peerChip(peers).text, QStringLiteral("Leading your cohort on accuracy · NEET SS"));
        peers.percentiles = {0, 98, 0, 0};
        QCOMPARE(progress_content::peerChip(peers).text, QStringLiteral("Top 2% on accuracy · NEET SS"));
        QCOMPARE(progress_content::formatCombo(QStringLiteral("notes")), QStringLiteral("Notes"));
        QCOMPARE(progress_content::formatCombo(QStringLiteral("mcq_video")), QStringLiteral("MCQ + Video"));
    }

    // Every kind of a plan step or next-week item has its icon; an unknown kind the bolt.
    void kindIcons_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("icon");
        QTest::newRow("mcq") << "mcq" << "quiz";
        QTest::newRow("mock") << "mock" << "timer";
        QTest::newRow("notes") << "notes" << "menu_book";
        QTest::newRow("video") << "video" << "play_circle_outline";
        QTest::newRow("rest") << "rest" << "self_improvement";
        // "quiz" is the name of the icon for "mcq", not a kind itself, so it falls through to the
        // bolt like other unknown words.
        QTest::newRow("quiz") << "quiz" << "bolt";
        QTest::newRow("other") << "other" << "bolt";
        QTest::newRow("upper case is not matched") << "MCQ" << "bolt";
    }
    void kindIcons() {
        QFETCH(QString, kind);
        QFETCH(QString, icon);
        QCOMPARE(progress_content::kindIcon(kind), icon);
    }

    // The weekly summary card by status: the three placeholders and the summary itself.
    void weeklySummaryByStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("placeholder");
        using S = progress_records::WeeklySummaryStatus;
        QTest::newRow("not loaded") << int(S::notLoaded) << "Loading your weekly recap…" << true;
        QTest::newRow("generating") << int(S::generating) << "Your recap is being generated — pull to refresh in a moment." << true;
        QTest::newRow("failed") << int(S::failed) << "We couldn't generate your recap this time — pull to refresh to try again." << true;
        QTest::newRow("ready") << int(S::ready) << "Recap text" << false;
        QTest::newRow("skipped") << int(S::skipped) << "Recap text" << false;
    }
    void weeklySummaryByStatus() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, placeholder);
        // The summary's fields are filled whatever the status, so a placeholder row has a complete
        // recap at hand and must still show its own message.
        progress_records::WeeklySummary s = progress_records::WeeklySummary::notLoaded();
        s.status = progress_records::WeeklySummaryStatus(status);
        s.weekStartIso = QStringLiteral("2025-06-02");
        s.weekEndIso = QStringLiteral("2025-06-08");
        s.summaryText = QStringLiteral("Recap text");
        s.actionPlan = {{QStringLiteral("Drill shock"), QStringLiteral("Weakest topic"), QStringLiteral("mcq")},
                        {QStringLiteral("Rest"), QString(), QStringLiteral("rest")}};
        // Declared before the cards, because their callbacks hold it by reference.
        int taps = 0;
        // The card is made without a parent and returned as a plain pointer, so the caller owns it
        // and the unique_ptr deletes it.
        std::unique_ptr<QWidget> card(progress_cards::weeklySummary(s, false, [&taps] { ++taps; }, nullptr));
        const QStringList texts = contentTexts(card.get());
        QVERIFY2(texts.contains(QStringLiteral("AI Weekly Summary")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(body), qPrintable(texts.join('|')));
        QCOMPARE(texts.contains(QStringLiteral("No data yet")), placeholder);
        // The line about reading the last seven days promises that a recap is on its way. It
        // belongs to the not loaded and generating placeholders and is absent after a failure.
        QCOMPARE(texts.contains(QStringLiteral("Sonnet is reading your last 7 days.")), status != int(progress_records::WeeklySummaryStatus::failed) && placeholder);
        auto* regenerate = card->findChild<QAbstractButton*>(QStringLiteral("regenerate"));
        QCOMPARE(regenerate != nullptr, !placeholder);
        // The button exists only for a finished summary, and the checks below use its pointer, so
        // the placeholder rows have to stop here.
        if (placeholder) return;
        QVERIFY(texts.contains(QStringLiteral("Jun 2 – Jun 8")));
        QVERIFY(texts.contains(QStringLiteral("For next week")));
        QVERIFY(texts.contains(QStringLiteral("1. Drill shock")));
        // The second step has an empty reason and must still be listed under its number.
        QVERIFY(texts.contains(QStringLiteral("2. Rest")));
        // A skipped week is drawn like a ready one, with this extra line saying that the recap
        // comes from a template.
        QCOMPARE(texts.contains(QStringLiteral("Light week — template recap")), status == int(progress_records::WeeklySummaryStatus::skipped));
        QCOMPARE(regenerate->toolTip(), QStringLiteral("Regenerate"));
        regenerate->click();
        QCOMPARE(taps, 1);
        // While the screen regenerates: a spinner that takes no press.
        std::unique_ptr<QWidget> busy(progress_cards::weeklySummary(s, true, [&taps] { ++taps; }, nullptr));
        // The spinner has the same object name as the button, so it is looked up as a plain
        // widget. The last check then makes sure it is no button at all and not merely a disabled
        // one.
        QWidget* spinner = busy->findChild<QWidget*>(QStringLiteral("regenerate"));
        QVERIFY(spinner && !spinner->isEnabled());
        QCOMPARE(spinner->toolTip(), QStringLiteral("Regenerating…"));
        QVERIFY(!qobject_cast<QAbstractButton*>(spinner));
    }

    void heroSubScoresAndStreak() {
        // The zero case: no readiness, no accuracy and no cohort, so each part of the card has to
        // use its fallback text.
        std::unique_ptr<QWidget> fresh(progress_cards::heroReadiness(0, 0, 0, 0, 0, PeerSnapshot::empty(), nullptr));
        QStringList texts = contentTexts(fresh.get());
        QVERIFY2(texts.contains(QStringLiteral("No data yet")) && texts.contains(QStringLiteral("—")), qPrintable(texts.join('|')));
        // QStringList::contains() compares whole strings, so "day" is not found inside "days". A
        // streak of 0 takes the plural.
        QVERIFY(texts.contains(QStringLiteral("days")) && !texts.contains(QStringLiteral("day")));
        QVERIFY(texts.contains(QStringLiteral("Just started")));
        QVERIFY(texts.contains(QStringLiteral("Peer benchmark builds as your cohort grows")));
        // The fourth argument is the streak; at 1 the unit turns singular, while the sub-scores
        // now show real percentages.
        std::unique_ptr<QWidget> one(progress_cards::heroReadiness(0.5, 70, 40, 1, 12, PeerSnapshot::empty(), nullptr));
        texts = contentTexts(one.get());
        QVERIFY2(texts.contains(QStringLiteral("MCQ accuracy")) && texts.contains(QStringLiteral("70%")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("day")) && !texts.contains(QStringLiteral("days")));
        QVERIFY(texts.contains(QStringLiteral("of syllabus")));
    }

    // The average counts its topics as "topic(s)", one included.
    void whatHelpsCountsTheTopics_data() {
        QTest::addColumn<int>("topics");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << "You average 64% across 0 topic(s)";
        QTest::newRow("one") << 1 << "You average 64% across 1 topic(s)";
        QTest::newRow("two") << 2 << "You average 64% across 2 topic(s)";
    }
    void whatHelpsCountsTheTopics() {
        QFETCH(int, topics);
        QFETCH(QString, line);
        // Insights and best combination stay unset, so the average line has to appear without
        // them.
        progress_records::WhatHelpsResult w;
        w.avgAccuracy = 64;
        w.topicsWithData = topics;
        std::unique_ptr<QWidget> card(progress_cards::whatHelps(w, nullptr, nullptr));
        const QStringList texts = contentTexts(card.get());
        QVERIFY2(texts.contains(line), qPrintable(texts.join('|')));
    }

    // Two insight lines at most, each with its bulb.
    void whatHelpsLinesAndStats() {
        progress_records::WhatHelpsResult w;
        // Five are given and the card takes the first two in their order, which leaves "a" and
        // "b".
        w.insightStrings = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
        w.bestCombination = QStringLiteral("mcq_notes");
        w.bestCombinationAvg = 72;
        w.avgAccuracy = 64;
        w.topicsWithData = 3;
        std::unique_ptr<QWidget> card(progress_cards::whatHelps(w, nullptr, nullptr));
        const QStringList texts = contentTexts(card.get());
        QCOMPARE(texts.filter(QStringLiteral("💡 ")), (QStringList{"💡 a", "💡 b"}));
        QVERIFY2(texts.contains(QStringLiteral("MCQ + Notes")) && texts.contains(QStringLiteral("72% avg")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("You average 64% across 3 topic(s)")));
        // With the list empty and the optional values reset, their blocks have to disappear
        // entirely, headings included.
        w.insightStrings.clear();
        w.bestCombination.reset();
        w.avgAccuracy.reset();
        std::unique_ptr<QWidget> bare(progress_cards::whatHelps(w, nullptr, nullptr));
        QVERIFY(contentTexts(bare.get()).filter(QStringLiteral("💡")).isEmpty());
        QVERIFY(!contentTexts(bare.get()).contains(QStringLiteral("Best study combination")));
    }

    // A step's kind sets its icon; an empty or unparsable link does nothing on a tap.
    void planStepsAndLinks() {
        progress_records::ActionPlan plan = progress_records::ActionPlan::empty();
        // A plan without steps still has a card, with a title of its own. No link can be opened
        // from it, so the callback may be empty.
        std::unique_ptr<QWidget> empty(progress_cards::actionPlan(plan, {}, nullptr));
        QVERIFY(contentTexts(empty.get()).contains(QStringLiteral("Next 3 moves")));
        // The three steps cover the three kinds of link: an empty one, a good one and one whose
        // bracket is never closed, which QUrl cannot parse. The last number is the estimate in
        // minutes, shown as "≈ 25 min" for the second step.
        plan.steps = {{QStringLiteral("Rest a day"), {}, QStringLiteral("rest"), QString(), 0},
                      {QStringLiteral("Quiz"), {}, QStringLiteral("quiz"), QStringLiteral("pelskora://mcq/1"), 25},
                      {QStringLiteral("Bad"), {}, QStringLiteral("mcq"), QStringLiteral("http://[::1"), 0}};
        // 59 s is one second short of the first minute, so the age still reads "just now".
        plan.generatedAt = Clock::now().addSecs(-59);
        QList<QUrl> opened;
        std::unique_ptr<QWidget> card(progress_cards::actionPlan(plan, [&opened](const QUrl& u) { opened << u; }, nullptr));
        const QStringList texts = contentTexts(card.get());
        QVERIFY2(texts.contains(QStringLiteral("Your next moves")) && texts.contains(QStringLiteral("Updated just now")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("≈ 25 min")));
        const QStringList icons = contentIcons(card.get());
        QVERIFY2(icons.contains(QStringLiteral("self_improvement")) && icons.contains(QStringLiteral("bolt")), qPrintable(icons.join('|')));
        const auto steps = card->findChildren<QAbstractButton*>(QStringLiteral("planStep"));
        QCOMPARE(steps.size(), 3);
        // All three steps are clicked, and the comparison that follows takes the whole list, so a
        // call for the empty or the broken link would fail the test.
        for (QAbstractButton* step : steps) step->click();
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("pelskora://mcq/1"))}));
    }

    // Values below 0 are treated as 0. Full hours drop the minutes, so 60 is "1h", while 135 = 2 *
    // 60 + 15 shows both parts.
    void minutesTexts_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0m";
        QTest::newRow("negative") << -3 << "0m";
        QTest::newRow("1") << 1 << "1m";
        QTest::newRow("59") << 59 << "59m";
        QTest::newRow("60") << 60 << "1h";
        QTest::newRow("135") << 135 << "2h 15m";
    }
    void minutesTexts() {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(progress_parts::minutesText(minutes), text);
    }

    // A change from a week that held none of it has no percentage: sent as null it shows no
    // delta, only the muted dash, never "+100%"; an absent change still reads as 0 ("flat").
    void aChangeFromNothingHasNoPercentage() {
        progress_records::ActivitySummary a = progress_records::ActivitySummary::empty();
        // This week needs some activity, or the card would show its placeholder and have no delta
        // rows to check.
        a.week = {12, 40, 1, 0};
        // Three cases in one reply: null for questions and mocks, a number for the time, and no
        // entry at all for the videos.
        a.deltas = progress_records::ActivityDeltas::fromJson(
            json_kit::parse(QByteArray(R"({"questions_answered_pct": null, "time_spent_minutes_pct": 50, "mocks_taken_pct": null})")));
        QVERIFY(!a.deltas.questionsAnsweredPct && !a.deltas.mocksTakenPct);
        QCOMPARE(a.deltas.videosWatchedPct, std::optional<int>(0));
        std::unique_ptr<QWidget> live(progress_cards::studyActivity(a, nullptr));
        QStringList deltas;
        for (KitText* t : live->findChildren<KitText*>(QStringLiteral("delta"))) deltas << t->text();
        // The two null changes have no widget named "delta", which leaves videos ("flat") and time
        // ("+50%"). The two dashes counted next stand in the places of the missing ones.
        QCOMPARE(deltas, (QStringList{"flat", "+50%"}));
        QCOMPARE(contentTexts(live.get()).count(QStringLiteral("\u2014")), 2);
    }

    // The activity card's placeholder looks at this week only; the live rows carry their deltas.
    void studyActivityAndChart() {
        progress_records::ActivitySummary a = progress_records::ActivitySummary::empty();
        // Figures for last week alone do not bring the rows to life.
        a.lastWeek = {40, 120, 1, 3};
        std::unique_ptr<QWidget> quiet(progress_cards::studyActivity(a, nullptr));
        QVERIFY(contentTexts(quiet.get()).contains(QStringLiteral("No data yet")));
        a.week = {30, 135, 0, 2};
        // The rows on the card are not in the order of these fields: the time's -12 is given
        // second and shown last.
        a.deltas = {25, -12, 0, 0};
        std::unique_ptr<QWidget> live(progress_cards::studyActivity(a, nullptr));
        QStringList texts = contentTexts(live.get());
        QVERIFY2(texts.contains(QStringLiteral("This week vs last 7 days")) && texts.contains(QStringLiteral("2h 15m")), qPrintable(texts.join('|')));
        QStringList deltas;
        for (KitText* t : live->findChildren<KitText*>(QStringLiteral("delta"))) deltas << t->text();
        QCOMPARE(deltas, (QStringList{"+25%", "flat", "flat", "-12%"}));
        // A series of quiet days: no "Qs this week", the outlined fire, the fallback streak.
        a.dailySeries = {{QStringLiteral("2025-06-02"), 0, 0, 0}, {QStringLiteral("2025-06-03"), 0, 0, 0}};
        std::unique_ptr<QWidget> chart(progress_cards::weeklyChart(a, 4, nullptr));
        texts = contentTexts(chart.get());
        QVERIFY2(texts.contains(QStringLiteral("Streak: 4 days")), qPrintable(texts.join('|')));
        QVERIFY(texts.filter(QStringLiteral("Qs this week")).isEmpty());
        QVERIFY(contentIcons(chart.get()).contains(QStringLiteral("whatshot")));
        // One active day is enough for the count and the filled fire. The number shown is the
        // week's own total of 30, not the 5 found in the series.
        a.dailySeries[1].questionsAnswered = 5;
        std::unique_ptr<QWidget> active(progress_cards::weeklyChart(a, 0, nullptr));
        QVERIFY(contentTexts(active.get()).contains(QStringLiteral("30 Qs this week")));
        QVERIFY(contentIcons(active.get()).contains(QStringLiteral("local_fire_department")));
        // Without any days the placeholder comes back, although the week's total is still 30.
        a.dailySeries.clear();
        std::unique_ptr<QWidget> none(progress_cards::weeklyChart(a, 0, nullptr));
        QVERIFY(contentTexts(none.get()).contains(QStringLiteral("Weekly activity")));
        QVERIFY(contentTexts(none.get()).contains(QStringLiteral("No data yet")));
    }

    // The four content cards' rows and their bottom strips.
    void contentCards() {
        progress_math::Counters c;
        // The total stays 0, and the card must still print "12 / 0": what was done counts as data,
        // with or without a known total.
        c.questionsDone = 12;
        std::unique_ptr<QWidget> mcq(progress_cards::mcqBank(c, 80, nullptr));
        QVERIFY2(contentTexts(mcq.get()).contains(QStringLiteral("12 / 0")), qPrintable(contentTexts(mcq.get()).join('|')));
        QVERIFY(contentTexts(mcq.get()).contains(QStringLiteral("80%")));
        // The accuracy passed in is still 80, but with no question done it has nothing to rest on
        // and must not be shown.
        c.questionsDone = 0;
        std::unique_ptr<QWidget> fresh(progress_cards::mcqBank(c, 80, nullptr));
        QVERIFY(contentTexts(fresh.get()).contains(QStringLiteral("No data yet")));
        QVERIFY(!contentTexts(fresh.get()).contains(QStringLiteral("80%")));
        // A prediction without a series still waits for the first mock.
        progress_records::MockTrajectory t = progress_records::MockTrajectory::empty();
        t.prediction = progress_records::MockPrediction{QString(), QStringLiteral("1k-2k"), progress_records::PredictionTone::nudge, 61};
        // The count of mocks taken comes from the argument and not from the series, so "2 taken"
        // and the invitation to take a first mock stand together here.
        std::unique_ptr<QWidget> waiting(progress_cards::mockExams(c, 2, t, nullptr));
        QVERIFY(!waiting->findChild<QWidget*>(QStringLiteral("trajectoryStrip")));
        QVERIFY(contentTexts(waiting.get()).contains(QStringLiteral("2 taken")));
        QVERIFY(contentTexts(waiting.get()).contains(
            QStringLiteral("Take your first mock and the score trajectory chart + AIR prediction will surface here automatically.")));
        // Two scores are enough for the strip to replace the invitation. The slope of -1.24 is
        // printed with one decimal, as -1.2.
        t.series = {{50, 60}, {55, 64}};
        t.trajectory = {progress_records::TrajectoryDirection::declining, -1.24, 58};
        std::unique_ptr<QWidget> mock(progress_cards::mockExams(c, 2, t, nullptr));
        QStringList texts = contentTexts(mock.get());
        QVERIFY2(texts.contains(QStringLiteral("Trending down")) && texts.contains(QStringLiteral("(-1.2 pts/attempt)")) &&
                     texts.contains(QStringLiteral("Next ~58%")),
                 qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("AIR 1k-2k")) && texts.contains(QStringLiteral("Estimate from your 61% accuracy.")));
        // A stored rank takes precedence over the estimated range: "AIR 1450" replaces "AIR
        // 1k-2k", and the line below names the other source.
        t.prediction->storedRank = QStringLiteral("1450");
        std::unique_ptr<QWidget> stored(progress_cards::mockExams(c, 2, t, nullptr));
        QVERIFY(contentTexts(stored.get()).contains(QStringLiteral("AIR 1450")));
        QVERIFY(contentTexts(stored.get()).contains(QStringLiteral("Stored prediction from latest paper.")));
        // The correlation strip from the first topic with three MCQs; its hurting sign.
        progress_records::NotesCorrelation corr = progress_records::NotesCorrelation::empty();
        // Two MCQs are below the minimum of three, so no correlation is drawn even though overall
        // figures are present.
        corr.topics = {{QStringLiteral("Shock"), 2}};
        corr.overall = {-9, 0.1, QStringLiteral("Read before you drill")};
        std::unique_ptr<QWidget> thin(progress_cards::notes(c, corr, nullptr));
        QVERIFY(!thin->findChild<QWidget*>(QStringLiteral("correlationStrip")));
        // A single topic with enough MCQs opens the strip; "Shock" with its two may stay in the
        // list.
        corr.topics.push_back({QStringLiteral("Burns"), 3});
        corr.topToRead = {{QStringLiteral("Burns"), 40, 10}};
        std::unique_ptr<QWidget> notes(progress_cards::notes(c, corr, nullptr));
        texts = contentTexts(notes.get());
        QVERIFY2(texts.contains(QStringLiteral("-9 pts")) && texts.contains(QStringLiteral("0.10")) && texts.contains(QStringLiteral("Try reading next")) &&
                     texts.contains(QStringLiteral("40% MCQ · 10% read")),
                 qPrintable(texts.join('|')));
        // The correlation of 0.1 alone would be neutral. The difference of -9 points makes it
        // hurting, and that brings the warning sign.
        QVERIFY(contentIcons(notes.get()).contains(QStringLiteral("warning_amber")));
        // Watched and total minutes share the hour format: 85 is 1h 25m, and 600 is 10h with no
        // minutes.
        c.watchedMinutes = 85;
        c.totalMinutes = 600;
        std::unique_ptr<QWidget> videos(progress_cards::videos(c, nullptr));
        QVERIFY(contentTexts(videos.get()).contains(QStringLiteral("1h 25m / 10h")));
    }

    void errorStateTexts() {
        int retries = 0;
        // An empty message is replaced by the advice to check the connection, so the view is never
        // blank below its title.
        std::unique_ptr<QWidget> empty(progress_cards::errorState(QString(), [&retries] { ++retries; }, nullptr));
        QVERIFY(contentTexts(empty.get()).contains(QStringLiteral("Please check your connection and try again.")));
        QVERIFY(contentTexts(empty.get()).contains(QStringLiteral("Couldn't load your progress")));
        std::unique_ptr<QWidget> given(progress_cards::errorState(QStringLiteral("Couldn't load your progress. Tap Retry."), [&retries] { ++retries; }, nullptr));
        QVERIFY(contentTexts(given.get()).contains(QStringLiteral("Couldn't load your progress. Tap Retry.")));
        auto* retry = given->findChild<QAbstractButton*>(QStringLiteral("retry"));
        QVERIFY(retry);
        // The press has to reach the callback exactly once; building the two cards must not have
        // called it.
        retry->click();
        QCOMPARE(retries, 1);
    }

    void sparkline() {
        // No values give no points, so there is nothing to draw.
        QVERIFY(progress_cards::sparklinePoints({}, 100, 44).isEmpty());
        // A single value has no width to spread over. It sits at the left edge, 4 above the bottom
        // of the 44 high area.
        const auto one = progress_cards::sparklinePoints({55}, 100, 44);
        QCOMPARE(one, (QList<QPointF>{{0, 40}}));
        // A span below 1 is treated as 1, so a tiny change stays small: 0.5 of the 36 usable units
        // lifts the second point from 40 to 22. Stretched to the full height it would reach 4 and
        // look like a steep climb. A smaller y lies higher.
        const auto flat = progress_cards::sparklinePoints({40, 40.5}, 100, 44);
        QCOMPARE(flat[0], QPointF(0, 40));
        QCOMPARE(flat[1], QPointF(100, 40 - 0.5 * 36));
    }

    // No topics: the placeholder whatever the counts say; topics: the header, five count chips
    // (zeros included) and each row's figures.
    void topicMasteryHeaderChipsAndPlaceholder() {
        // Counts and a total of 9 but no rows: the list of topics alone decides whether the card
        // is filled.
        TopicMasterySummary counted = contentTopics(0, 9);
        counted.summary = {3, 2, 1, 1, 2};
        ProgressTopicMasteryCard empty(nullptr);
        empty.setSummary(counted);
        // The texts are read directly here and not through contentRows(), so widgets replaced by
        // setSummary() have to be cleared by hand first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList texts = contentTexts(&empty);
        QVERIFY2(texts.contains(QStringLiteral("No data yet")) && texts.contains(QStringLiteral("Infections")), qPrintable(texts.join('|')));
        QVERIFY(!empty.findChild<QWidget*>(QStringLiteral("topicCounts")));
        TopicMasterySummary six = contentTopics(6, 40);
        six.summary = {0, 4, 0, 2, 0};
        // Without attempts this row has to show "40 Qs" instead of its accuracy, and its status
        // differs from the others so that both labels appear.
        six.topics[0].attempted = 0;
        six.topics[0].status = TopicStatus::strong;
        ProgressTopicMasteryCard card(nullptr);
        card.setSummary(six);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        texts = contentTexts(&card);
        QVERIFY2(texts.contains(QStringLiteral("40 topics — sorted weakest first")), qPrintable(texts.join('|')));
        QStringList chips;
        // Direct children only: the search would otherwise go down into each chip and add the
        // names of its inner widgets.
        for (QWidget* chip : card.findChild<QWidget*>(QStringLiteral("topicCounts"))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            chips << chip->accessibleName();
        QCOMPARE(chips, (QStringList{"0 Mastered", "4 Strong", "0 Practising", "2 Weak", "0 Untouched"}));
        QVERIFY(texts.contains(QStringLiteral("40 Qs")));
        QVERIFY(texts.contains(QStringLiteral("Strong")) && texts.contains(QStringLiteral("Weak")));
        // 6 rows less the 5 shown leave 1. The total of 40 in the header plays no part in this
        // number.
        QCOMPARE(contentToggle(card), QStringLiteral("Show 1 more"));
        card.toggle();
        QCOMPARE(contentRows(card), 6);
    }

    // Five rows until asked; the choice outlives a newer summary.
    void topicMasteryShowsFiveUntilAsked() {
        // Exactly five topics fit, so there is nothing to unfold and no toggle.
        ProgressTopicMasteryCard five(nullptr);
        five.setSummary(contentTopics(5, 5));
        QCOMPARE(contentRows(five), 5);
        QVERIFY(contentToggle(five).isEmpty());
        ProgressTopicMasteryCard card(nullptr);
        card.setSummary(contentTopics(12, 40));
        QCOMPARE(contentRows(card), 5);
        // 12 - 5 = 7, counted from the rows held and again not from the total of 40.
        QCOMPARE(contentToggle(card), QStringLiteral("Show 7 more"));
        card.toggle();
        QCoreApplication::processEvents();
        QCOMPARE(contentRows(card), 12);
        QCOMPARE(contentToggle(card), QStringLiteral("Show fewer topics"));
        // The new summary has six topics. All six are shown because the card is still unfolded; a
        // reset choice would give 5.
        card.setSummary(contentTopics(6, 6));
        QCOMPARE(contentRows(card), 6);
        QVERIFY(card.expanded());
    }
};

REGISTER_TEST(ProgressContentTest);
#include "progress_content_test.moc"
