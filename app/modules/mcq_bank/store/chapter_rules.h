#pragma once
// What the MCQ bank chapter screen shows, worked out from values alone: the first status filter,
// a paper's status and the filter counts, which topics are visible, a topic's practice figures,
// and a paper card's accuracy and status line.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/models/test_topic_model.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/services/practice/practice_insights.h"

namespace chapter_rules {

using mcq_bank_home::McqFilter;
using PapersByTopic = QHash<QString, QList<TestExamPaperListModel>>;

// "in_progress", "completed", "not_started"; anything else is All.
McqFilter filterFromTab(const QString& tab);

enum class PaperStatus { completed, inProgress, notStarted };
PaperStatus paperStatus(const TestExamPaperListModel& paper);

// The status filter sorts topics, by the status their rows show: the bank's rule for a chapter
// (mcq_bank_home::progressStatus) over the topic's flags and its questions practised, so that a
// topic with questions practised in another paper is in progress, as its row and the bank say.
mcq_bank_home::ChapterStatus topicStatus(const TestTopicModel& topic, const QList<TestExamPaperListModel>& papers,
                                         const std::optional<practice_insights::TopicAccuracy>& accuracy = std::nullopt);
// Whether a topic is listed under the filter: it has papers and its status passes.
bool topicMatches(const TestTopicModel& topic, const QList<TestExamPaperListModel>& papers,
                  const std::optional<practice_insights::TopicAccuracy>& accuracy, McqFilter filter);
// [all, in progress, completed, not started] over the topics that have papers.
std::array<int, 4> filterCounts(const QList<TestTopicModel>& topics, const PapersByTopic& papers,
                                const std::optional<practice_insights::TopicAccuracyMap>& accuracy);

// A topic's practice figures over the papers shown.
struct TopicFigures {
    qint64 questions = 0;
    qint64 answered = 0;
    double progress = 0;  // 0..1
    bool practised = false;
};
// The accuracy record's answered count wins when it is at least 1.
TopicFigures topicFigures(const TestTopicModel& topic, const QList<TestExamPaperListModel>& shown,
                          const std::optional<practice_insights::TopicAccuracy>& accuracy = std::nullopt);
QString topicName(const TestTopicModel& topic);
// "42%" in the ring, "—" without questions.
QString ringText(const TopicFigures& figures);
enum class Tone { muted, success, accent, warning, danger };
Tone progressTone(const TopicFigures& figures);
// Green from 75 %, red below 50 %, amber between, muted without a percent.
Tone accuracyTone(std::optional<int> percent);
// The AI priority order: untouched topics first, then by accuracy from the weakest (an absent
// accuracy counts as 0); ties keep the server's order.
QList<TestTopicModel> byPriority(QList<TestTopicModel> topics, const practice_insights::TopicAccuracyMap& accuracy);

// ---- the module progress card -----------------------------------------------------------------
using AccuracyMap = std::optional<practice_insights::TopicAccuracyMap>;

// Questions and answered over the visible topics (the header shows only when total > 0).
struct ModuleTotals {
    qint64 total = 0;
    qint64 answered = 0;
    double progress() const;
    qint64 remaining() const;
};
ModuleTotals moduleTotals(const QList<TestTopicModel>& visible, const PapersByTopic& papers, const AccuracyMap& accuracy);

// The card's tip: what its button does ("drill_wrong", "open_topic", "take_test" or empty),
// the button's label (empty: no button), the topic it points at and the sentence.
struct ModuleAiTip {
    QString action;
    QString label;
    QString topicSid;
    QString text;
};
ModuleAiTip aiTip(const QList<TestTopicModel>& topics, const AccuracyMap& accuracy, double progress);
Tone pieTone(double progress);

// Sums of the topics' accuracy records: questions answered, right and wrong answers (every
// judged answer), error-book entries.
struct ChapterStats {
    int answered = 0;
    int correct = 0;
    int wrong = 0;
    int errorBook = 0;
};
ChapterStats chapterStats(const QList<TestTopicModel>& topics, const AccuracyMap& accuracy);
// The donut's last line: "62% accuracy" (with its tone and the correct/wrong line) or the
// questions to go.
struct AccuracyLine {
    std::optional<int> accuracy;
    Tone tone = Tone::accent;
    QString text;
    QString detail;
};
AccuracyLine accuracyOrRemaining(const ChapterStats& stats, qint64 remaining);

// A paper card's figures.
struct PaperFigures {
    std::optional<int> accuracy;  // whole percent
    Tone tone = Tone::muted;
    QString statusLine;
    // What the figure beside the status is: "ACCURACY", or "NO ATTEMPTS" for a paper the student
    // has not handed in (a completed one without a figure is still attempted).
    QString figureLabel;
};
PaperFigures paperFigures(const TestExamPaperListModel& paper);
QString paperName(const TestExamPaperListModel& paper);

// Which source book a paper comes from, by the first key its lower-cased name contains, in the
// order of sourceBookKeys(); -1 for none.
const QStringList& sourceBookKeys();
int sourceBook(const QString& paperName);

// The hub's arguments for a paper opened from topic `topicSid`.
QVariantMap hubArguments(const TestExamPaperListModel& paper, const QString& topicSid);

}  // namespace chapter_rules
