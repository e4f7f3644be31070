/*
 * Surrounds a question's page with study aids: a strip put into the caller's column and an action
 * bar under the page. What must outlast a single page is kept here, namely the revealed indexes,
 * the confidence, the highlighter's colour and eraser, and the notes by question id. The controls'
 * callbacks change that state and then call rebuild, so the next page is placed from the new
 * values. The hiding of answers reads the same revealed set that the confidence rater's reveal
 * fills.
 */
#include "app/modules/solutions/view/solution_study_aids.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/widgets/highlighted_smart_content.h"

// Reveals are kept by position in the bundle, not by question id: after index 2 is revealed, index
// 3 is still hidden. Outside the practice review nothing is ever hidden.
bool SolutionStudyAidsPlacer::answerHidden(SolutionStudyAids aids, int index) const {
    return aids == SolutionStudyAids::practice && !revealed_.contains(index);
}

SolutionQuestion SolutionStudyAidsPlacer::shown(SolutionStudyAids aids, const SolutionQuestion& question, int index) const {
    if (!answerHidden(aids, index)) return question;
    // Only this copy is stripped, so the bundle's question keeps its answer and is returned whole
    // once the index is revealed. A new field that gives the answer away needs clearing here too.
    SolutionQuestion q = question;
    for (SolutionOption& o : q.options) {
        o.isCorrect = false;
        o.isSelected = false;
        // The cohort's percentage and the verdict go as well, since they could hint at the right
        // option.
        o.percentage.reset();
        o.verdict.reset();
    }
    q.correctOption.clear();
    q.explanation.clear();
    q.conciseExplanation.clear();
    q.explanationImages.clear();
    q.explanationTables.clear();
    q.enrichment.reset();
    q.annotationData.reset();
    return q;
}

// Adds the strip to `column` itself but only returns the page's wrapper, which the caller has to
// place. With no study aids the page comes back untouched and the column gets nothing.
QWidget* SolutionStudyAidsPlacer::place(const SolutionReviewBundle& bundle, int index, QWidget* page, const Moves& moves,
                                        QVBoxLayout* column, QWidget* parent, std::function<void()> rebuild) {
    const SolutionStudyAids aids = bundle.studyAids;
    if (aids == SolutionStudyAids::none) return page;
    // An index out of range gives a default question here, where at() would be an error.
    const SolutionQuestion question = bundle.questions.value(index);
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("solutionStudyAids"));
    auto* col = new QVBoxLayout(strip);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, 0);
    col->setSpacing(Space::s8);
    // The practice review asks how sure the student was before showing the answer; the mock
    // practice review counts an answered question as seen.
    bool revealed = question.selectedOption.has_value();
    if (aids == SolutionStudyAids::practice) {
        revealed = revealed_.contains(index);
        if (!revealed) {
            review_queue::ConfidenceRaterInputs rater;
            rater.userExamId = bundle.userExamId;
            rater.questionId = question.questionId;
            rater.startTime = openedAt_;
            rater.confidence = confidence_;
            // The rating is stored here and not just in the widget, so a rater made by a later
            // build starts from it.
            rater.onConfidenceChanged = [this](int value) { confidence_ = value; };
            rater.onReveal = [this, index, rebuild] {
                // The index must be in the set before the rebuild runs, or the new page would
                // still be drawn as hidden.
                revealed_.insert(index);
                if (rebuild) rebuild();
            };
            col->addWidget(review_queue::createConfidenceRater(std::move(rater), strip));
        }
    }
    if (revealed && highlighting_) {
        col->addWidget(review_queue::createHighlighterToolbar(
                           activeColor_, eraser_,
                           [this, rebuild](QString color) {
                               // Picking a colour ends erasing, whereas the eraser button below
                               // leaves the chosen colour in place for when erasing stops.
                               activeColor_ = color;
                               eraser_ = false;
                               if (rebuild) rebuild();
                           },
                           [this, rebuild] {
                               eraser_ = !eraser_;
                               if (rebuild) rebuild();
                           },
                           [this, rebuild] {
                               // Closing the toolbar also drops the colour and the eraser, so the
                               // next opening starts with neither.
                               highlighting_ = false;
                               activeColor_.reset();
                               eraser_ = false;
                               if (rebuild) rebuild();
                           },
                           strip),
                       0, Qt::AlignLeft);
        // Each text on the page holds its own colour and eraser state, so the toolbar's state has
        // to be passed on whenever a page is placed.
        applyHighlighter(page);
    }
    col->addWidget(review_queue::createTimeVsAverage(question.questionId, strip));
    column->addWidget(strip);
    QWidget* wrapped = review_queue::wrapWithSwipeNavigation(page, {moves.previous, moves.next, revealed, moves.canGoPrevious, moves.canGoNext}, parent);
    // A practice question gets its action bar only after the reveal. The mock practice review gets
    // one even for an unanswered question, although `revealed` is false there.
    if (!revealed && aids == SolutionStudyAids::practice) return wrapped;
    auto* holder = new QWidget(parent);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // Stretch 1 gives the page the spare height, and the action bar below keeps its own.
    stack->addWidget(wrapped, 1);
    stack->addWidget(actionBar(bundle, question, holder, rebuild));
    return holder;
}

QWidget* SolutionStudyAidsPlacer::actionBar(const SolutionReviewBundle& bundle, const SolutionQuestion& question, QWidget* parent,
                                            std::function<void()> rebuild) {
    solution_action_rules::BarInputs in;
    in.questionId = question.questionId;
    in.selectedOption = question.selectedOption;
    // Empty strings leave the field unset instead of set to an empty value, here and for the exam
    // ids, stem and explanation below.
    if (!question.correctOption.isEmpty()) in.correctOption = question.correctOption;
    if (!bundle.examId.isEmpty()) in.examId = bundle.examId;
    if (!bundle.userExamId.isEmpty()) in.userExamId = bundle.userExamId;
    in.examType = bundle.examType == SolutionExamType::mock ? QStringLiteral("mock") : QStringLiteral("regular");
    if (!question.questionText.isEmpty()) in.questionText = question.questionText;
    // Starting from an explicit array makes a question without options give an empty list and not
    // a null value.
    Json options = Json::array();
    for (const SolutionOption& o : question.options) options.push_back(Json{{"key", o.key.toStdString()}, {"text", o.text.toStdString()}});
    in.options = options;
    if (!question.explanation.isEmpty()) in.explanation = question.explanation;
    // An unanswered question does not count as wrong: no selection gives false, B chosen with C
    // correct gives true.
    in.isWrong = question.selectedOption && *question.selectedOption != question.correctOption;
    std::function<void()> onNotes, onHighlight;
    if (bundle.studyAids == SolutionStudyAids::practice) {
        const QString id = question.questionId;
        QPointer<QWidget> host(parent);
        // Notes live in memory per question while the screen is open; the panel may outlive the
        // question's page (and the screen), so its actions check that the screen is still there.
        std::weak_ptr<int> life = life_;
        onNotes = [this, id, host, life] {
            if (!host || life.expired()) return;
            startTask(QStringLiteral("practice solution notes"),
                      review_queue::showStickyNotes(host->window(), notes_.value(id),
                                                    [this, id, life](QString noteId) -> QCoro::Task<void> {
                                                        // The list is read from notes_ again at each change,
                                                        // not from the copy the panel was opened with, so a
                                                        // second edit builds on the first.
                                                        if (!life.expired()) notes_[id] = sticky_note::removed(notes_.value(id), noteId);
                                                        co_return;
                                                    },
                                                    [this, id, life](sticky_note::StickyNote note) -> QCoro::Task<void> {
                                                        if (!life.expired()) notes_[id] = sticky_note::saved(notes_.value(id), note);
                                                        co_return;
                                                    }));
        };
        onHighlight = [this, rebuild] {
            highlighting_ = !highlighting_;
            // Switching off resets the same state as the toolbar's close control, so both ways out
            // leave the highlighter alike.
            if (!highlighting_) {
                activeColor_.reset();
                eraser_ = false;
            }
            if (rebuild) rebuild();
        };
    }
    auto* bar = review_queue::createSolutionActionBar(std::move(in), std::move(onNotes), std::move(onHighlight), parent);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("solutionActionRow"));
    auto* lay = new QVBoxLayout(row);
    lay->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s4);
    lay->addWidget(bar);
    return row;
}

// The page's highlightable texts take the toolbar's colour or eraser.
void SolutionStudyAidsPlacer::applyHighlighter(QWidget* page) const {
    if (!page) return;
    // findChildren searches the whole tree below the page, so texts nested in cards are reached
    // too.
    for (HighlightedSmartContent* text : page->findChildren<HighlightedSmartContent*>()) {
        if (activeColor_ && text->activeColor() != *activeColor_) text->chooseColor(*activeColor_);
        // The text offers only a toggle, so the states are compared first; toggling one that
        // already matches would turn it the wrong way. The check follows the colour change, so it
        // holds whatever chooseColor does to the eraser.
        if (text->eraser() != eraser_) text->toggleEraser();
    }
}

void SolutionStudyAidsPlacer::bookmarkChanged(SolutionStudyAids aids, QWidget* context, const QString& questionId, bool bookmarked) {
    if (aids != SolutionStudyAids::practice || questionId.isEmpty()) return;
    if (!bookmarked) {
        review_queue::forgetBookmarkCategory(questionId);
        return;
    }
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would be lost with the temporary lambda while the sheet is still
    // open.
    startTask(QStringLiteral("practice bookmark category"), [](QPointer<QWidget> host, QString id) -> QCoro::Task<void> {
        if (!host) co_return;
        auto shown = review_queue::showBookmarkCategories(host, id);
        co_await std::move(shown);
    }(context, questionId));
}
