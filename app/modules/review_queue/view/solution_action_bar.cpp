/*
 * Draws a row of actions for a question's solution, the sheet of further actions behind More, the
 * report form and the sheet of generated variants. The bar holds the question's inputs; its pills
 * call the bar or the host's callbacks, and the More sheet's chips close the sheet and then call
 * back into the bar through a guarded pointer. Review later and Report run as coroutines that test
 * their QPointer after a wait and finish in settle(), which shows a toast and emits the signal.
 * The variants sheet loads by itself and swaps its spinner for a list or a failure line.
 */
#include "app/modules/review_queue/view/solution_action_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/services/assistant/tutor_entries.h"
#include "app/modules/review_queue/view/audio_explain_button.h"
#include "app/modules/review_queue/view/discussion_sheet.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {
namespace solution_action_bar_detail {

using ColorFor = std::function<QColor(const QObject*)>;

// A button of the bar's row: an icon over a small label.
//  ┌──────┐
//  │  ✦   │
//  │ Ask  │
//  └──────┘
class CompactPill : public Tappable {
public:
    // The size is fixed because paintEvent places things by absolute offsets: within the height of
    // 48 the icon's band runs from 4 to 26 and the label's from 27 to 45. The label is also set as
    // the accessible name, since text painted by hand is not exposed to screen readers.
    CompactPill(QString label, QString icon, ColorFor color, std::function<void()> action, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), icon_(std::move(icon)), color_(std::move(color)), action_(std::move(action)) {
        setAccessibleName(label_);
        setToolTip(label_);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(64, 48);
    }

protected:
    void tap() override { if (action_) action_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(review_palette::tint(color_(this), this));
            p.drawRoundedRect(box, 10, 10);
        }
        KitIcon::paint(p, QRectF(0, 4, width(), 22), icon_, color_(this), 20);
        TextStyle s = AppTokens::caption(this);
        s.font.setWeight(QFont::DemiBold);
        p.setFont(s.font);
        p.setPen(color_(this));
        p.drawText(QRectF(0, 27, width(), 18), Qt::AlignHCenter | Qt::AlignTop, label_);
        paintFocusRing(p, box, 10);
    }

private:
    QString label_, icon_;
    ColorFor color_;
    std::function<void()> action_;
};

// A chip of the More sheet: icon and bold label side by side in a chip washed and outlined in
// its colour (more strongly when emphasised).
class ActionPill : public Tappable {
public:
    ActionPill(QString label, QString icon, bool emphasised, ColorFor color, std::function<void()> action, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), icon_(std::move(icon)), emphasised_(emphasised), color_(std::move(color)),
          action_(std::move(action)) {
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
        setMinimumWidth(120);
    }
    // The 56 added to the label's width cover what paintEvent takes around it: the text starts at
    // 38 and gets the width minus 46, so a label 90 wide asks for 146 and has 100 to draw in. The
    // font must stay the one used for painting, or labels could be cut.
    QSize sizeHint() const override {
        TextStyle s = sheet_parts::weighted(AppTokens::body(this));
        return {int(QFontMetrics(s.font).horizontalAdvance(label_)) + 56, 40};
    }

protected:
    void tap() override { if (action_) action_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = color_(this);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QColor fill = review_palette::tint(c, this);
        // Emphasis and hover share one step, so hovering over an emphasised chip does not change
        // its fill. The alpha is doubled and held at 1: 0.2 becomes 0.4, 0.7 becomes 1.
        if (emphasised_ || hovered()) fill.setAlphaF(std::min(1.0f, fill.alphaF() * 2));
        p.setBrush(fill);
        p.setPen(QPen(c, 1));
        p.drawRoundedRect(box, 20, 20);
        KitIcon::paint(p, QRectF(12, 0, 20, height()), icon_, c, 18);
        const TextStyle s = sheet_parts::weighted(AppTokens::body(this));
        p.setFont(s.font);
        p.setPen(c);
        p.drawText(QRectF(38, 0, width() - 46, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
        paintFocusRing(p, box, 20);
    }

private:
    QString label_, icon_;
    bool emphasised_;
    ColorFor color_;
    std::function<void()> action_;
};

QColor actionBarMuted(const QObject* c) { return AppTokens::muted(c); }
QColor actionBarAccent(const QObject* c) { return AppTokens::accent(c); }
QColor actionBarWarning(const QObject* c) { return review_palette::color(review_figures::Tone::orange, c); }
QColor actionBarPurple(const QObject* c) { return review_palette::color(review_figures::Tone::purple, c); }
QColor actionBarDanger(const QObject* c) { return review_palette::color(review_figures::Tone::red, c); }

// "Report this question": the reason and optional details; Submit closes with true.
class ReportQuestionDialog : public QWidget {
public:
    // Built with no parent; reportTask hands it to the overlay and waits for the value passed to
    // close(). Cancel gives false and Submit gives a map, which is how the two are told apart.
    ReportQuestionDialog() {
        setAccessibleName(QStringLiteral("Report this question"));
        setMinimumWidth(380);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
        col->setSpacing(Space::s12);
        col->addWidget(new KitText(QStringLiteral("Report this question"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
        reason_ = new QComboBox(this);
        reason_->setObjectName(QStringLiteral("reportReason"));
        reason_->setAccessibleName(QStringLiteral("Reason"));
        // The label is shown and the value is kept as item data; reason() reads the data, so a
        // label can be reworded without changing what is sent.
        for (const auto& r : solution_action_rules::reasons()) reason_->addItem(r.label, r.value);
        col->addWidget(reason_);
        details_ = new sheet_parts::NoteField(QStringLiteral("Optional details"), 1, 3, this);
        details_->setObjectName(QStringLiteral("reportDetails"));
        details_->editor()->setAccessibleName(QStringLiteral("Optional details"));
        col->addWidget(details_);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        using sheet_parts::CtaButton;
        auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { Overlays::close(this, false); }, 40, this);
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        // The answer carries the form's values: the form is gone once the dialog has closed.
        auto* submit = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Submit"), QString(), [this] {
            Overlays::close(this, QVariantMap{{QStringLiteral("reason"), reason()}, {QStringLiteral("details"), details()}});
        }, 40, this);
        submit->setAccessibleName(QStringLiteral("Submit"));
        row->addWidget(cancel);
        row->addWidget(submit);
        col->addLayout(row);
    }
    QString reason() const { return reason_->currentData().toString(); }
    QString details() const { return details_->text(); }

private:
    QComboBox* reason_;
    sheet_parts::NoteField* details_;
};

KitText* similarLine(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    return t;
}

}  // namespace solution_action_bar_detail
}  // namespace

using namespace solution_action_bar_detail;

McqSolutionActionBar::McqSolutionActionBar(solution_action_rules::BarInputs inputs, HostActions actions, McqReviewService* service,
                                           ExamAnalyticsApi analytics, QWidget* parent)
    : QWidget(parent), in_(std::move(inputs)), actions_(std::move(actions)), service_(service), analytics_(analytics) {
    setObjectName(QStringLiteral("mcqSolutionActionBar"));
    setAccessibleName(QStringLiteral("Question actions"));
    // Both flags are taken from the callbacks, replacing whatever the caller put in the inputs, so
    // they agree with the pills added below.
    in_.hasNotes = bool(actions_.onNotes);
    in_.hasHighlight = bool(actions_.onHighlight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s4);
    if (actions_.onHighlight) addRowButton(QStringLiteral("Highlight"), QStringLiteral("format_color_fill"), false, actions_.onHighlight);
    if (actions_.onNotes) addRowButton(QStringLiteral("Notes"), QStringLiteral("sticky_note_2"), false, actions_.onNotes);
    addRowButton(QStringLiteral("Ask Duzeri"), QStringLiteral("auto_awesome"), true, [this] { askDuzeri(); });
    // Needs a chosen option as well as a wrong answer: a question left blank has no choice to
    // explain, so it gets no pill even if isWrong is set.
    if (in_.isWrong && in_.selectedOption) {
        auto* why = new CompactPill(QStringLiteral("Why wrong"), QStringLiteral("lightbulb"), &actionBarWarning, [this] { whyWrong(); }, this);
        row->addWidget(why);
    }
    row->addStretch(1);
    addRowButton(QStringLiteral("More"), QStringLiteral("more_horiz"), false, [this] { openMore(); });
}

McqSolutionActionBar::~McqSolutionActionBar() = default;

// Appends at the end of the layout, so the order of the calls is the order on screen. The cast
// relies on the constructor having set a QHBoxLayout before the first call.
void McqSolutionActionBar::addRowButton(const QString& label, const QString& icon, bool emphasised, std::function<void()> action) {
    auto* b = new CompactPill(label, icon, emphasised ? ColorFor(&actionBarAccent) : ColorFor(&actionBarMuted), std::move(action), this);
    static_cast<QHBoxLayout*>(layout())->addWidget(b);
}

// Settled on first use: the service given, else the scope's, else a new one parented to the bar. A
// bar still under construction may not have been placed under its scope yet, so a lookup in the
// constructor could miss the shared service.
McqReviewService* McqSolutionActionBar::service() {
    if (!service_) service_ = AppScope::find<McqReviewService>(this);
    if (!service_) service_ = new McqReviewService(nullptr, this);
    return service_;
}

void McqSolutionActionBar::settle(const QString& message, int durationMs) {
    review_view_parts::toast(this, message, durationMs);
    emit actionSettled(message);
}

void McqSolutionActionBar::askDuzeri() {
    if (auto* tutor = AppScope::find<TutorEntries>(this)) {
        tutor->openAskDuzeri(this, in_.examId, in_.questionId, in_.userExamId);
        return;
    }
    settle(QStringLiteral("Duzeri is not available yet"), 2000);
}

// Tries three ways in turn: the attempt's own explanation when the rules allow it, the tutor's
// debrief built from the bar's inputs, and a toast when no tutor is in scope.
void McqSolutionActionBar::whyWrong() {
    if (solution_action_rules::usesAttemptWhyWrong(in_)) {
        // Dereferencing userExamId relies on the rule just tested: usesAttemptWhyWrong must not
        // say yes without an attempt id.
        startTask(QStringLiteral("solution why wrong"), exam_report::openWhyWrong(this, in_.questionId, *in_.userExamId));
        return;
    }
    if (auto* tutor = AppScope::find<TutorEntries>(this)) {
        tutor->showMistakeDebrief(this, {in_.correctOption, in_.examId, in_.examType, in_.questionId, in_.selectedOption, in_.userExamId});
        return;
    }
    settle(QStringLiteral("Duzeri is not available yet"), 2000);
}

void McqSolutionActionBar::openMore() {
    review_view_parts::openSheet(this, new SolutionMoreSheet(this));
}

void McqSolutionActionBar::doubtChat() {
    exam_report::openDoubtChat(this, in_.questionId, in_.userExamId);
}

void McqSolutionActionBar::similarQuestions() {
    // The sheet starts loading in its constructor, before it is on screen. Its height is fixed up
    // front so it does not jump when the spinner gives way to the list: a window 800 high gives
    // 600, one 500 high gives 375, which is raised to 420.
    auto* sheet = new SimilarQuestionsSheet(in_.questionId, analytics_);
    // Three quarters of the window tall, whatever the answer's length.
    if (window()) sheet->setFixedHeight(std::max(420, window()->height() * 3 / 4));
    review_view_parts::openSheet(this, sheet);
}

void McqSolutionActionBar::openTutorMode(const QString& modeId, const QString& modeLabel) {
    kit_host::openRoute(this, QStringLiteral("duzeriModeStart"),
                        QVariantMap{{QStringLiteral("mode_id"), modeId}, {QStringLiteral("mode_label"), modeLabel}});
}

void McqSolutionActionBar::reviewLater() { startTask(QStringLiteral("solution review later"), reviewLaterTask(this)); }

// A transport failure is the student's to know about too: it reads as "Failed", never as added.
QCoro::Task<void> McqSolutionActionBar::reviewLaterTask(QPointer<McqSolutionActionBar> self) {
    bool added = false;
    try {
        // A QCoro task runs at once up to its first wait, so the bar is still there for this call.
        // After the wait it may not be, hence the check below the catch.
        auto call = self->service()->enrollManual(self->in_.questionId);
        added = co_await std::move(call);
    } catch (const std::exception&) {
        added = false;
    }
    if (!self) co_return;
    self->settle(added ? QStringLiteral("Added to review queue") : QStringLiteral("Failed"), 2000);
}

void McqSolutionActionBar::discuss() { startTask(QStringLiteral("solution discuss"), DiscussionSheet::show(this, in_.questionId)); }

void McqSolutionActionBar::report() { startTask(QStringLiteral("solution report"), reportTask(this)); }

// The report goes to the question-report endpoint; when that fails it becomes a discussion post
// of the question. The thanks are said only when one of the two was taken.
QCoro::Task<void> McqSolutionActionBar::reportTask(QPointer<McqSolutionActionBar> self) {
    auto asked = Overlays::showDialog(self, new ReportQuestionDialog);
    const QVariant answer = co_await std::move(asked);
    // Only Submit answers with the form's values; Cancel and any dismissal send nothing.
    if (!self || answer.typeId() != QMetaType::QVariantMap) co_return;
    const QString reason = answer.toMap().value(QStringLiteral("reason")).toString();
    const QString details = answer.toMap().value(QStringLiteral("details")).toString();
    bool taken = false;
    try {
        auto sent = self->analytics_.reportQuestion(solution_action_rules::reportDetails(details), self->in_.questionId,
                                                    solution_action_rules::serverReason(reason), self->in_.userExamId);
        co_await std::move(sent);
        // Reached when the wait ends without a throw; the reply's content plays no part. While
        // taken is still false, the discussion post is tried next.
        taken = true;
    } catch (const std::exception&) {
    }
    // Checked before the fallback as well as after it, because a bar destroyed during the first
    // wait can neither post nor show a toast.
    if (!self) co_return;
    if (!taken) {
        try {
            auto posted = self->service()->createPost(self->in_.questionId, solution_action_rules::reportPost(reason, details));
            // Here success is judged by the reply: a post that comes back empty counts as not
            // taken, the same as a throw. If the endpoint throws and the post returns a value, the
            // student is thanked.
            taken = (co_await std::move(posted)).has_value();
        } catch (const std::exception&) {
        }
    }
    if (!self) co_return;
    self->settle(taken ? QStringLiteral("Report submitted — thanks!") : QStringLiteral("Could not send the report. Try again later."), 4000);
}

// ---- the More sheet ----------------------------------------------------------------------

SolutionMoreSheet::SolutionMoreSheet(McqSolutionActionBar* bar, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("solutionMoreSheet"));
    setAccessibleName(QStringLiteral("More actions"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Space::s8);
    grid->setVerticalSpacing(Space::s8);
    // The handlers keep a guarded pointer, so a chip tapped after the bar has gone closes the
    // sheet and does nothing else.
    QPointer<McqSolutionActionBar> host(bar);
    int n = 0;
    // Fills the grid row by row, three to a row: the fifth widget has n = 4 and lands in row 1,
    // column 1. Counting what is placed, rather than naming cells, leaves no gap when the audio
    // button is left out.
    auto place = [&](QWidget* w) {
        grid->addWidget(w, n / 3, n % 3);
        ++n;
    };
    // Each chip closes the sheet first, then acts on the bar (which outlives the sheet).
    auto chip = [&](const QString& label, const QString& icon, bool emphasised, ColorFor color, std::function<void(McqSolutionActionBar*)> act) {
        // An empty colour function means the default: purple for an emphasised chip, muted
        // otherwise. The tap handler copies this, host and act, since the locals that chip and
        // place refer to are gone by the time it runs.
        place(new ActionPill(label, icon, emphasised, color ? color : (emphasised ? ColorFor(&actionBarPurple) : ColorFor(&actionBarMuted)),
                             [this, host, act] {
                                 Overlays::close(this);
                                 if (host) act(host);
                             },
                             this));
    };
    const solution_action_rules::BarInputs& in = bar->inputs();
    chip(QStringLiteral("Doubt chat"), QStringLiteral("chat_bubble_outline"), true, {}, [](McqSolutionActionBar* b) { b->doubtChat(); });
    chip(QStringLiteral("Similar Qs"), QStringLiteral("bolt"), false, {}, [](McqSolutionActionBar* b) { b->similarQuestions(); });
    // The audio button is added when there is question text; missing options and a missing answer
    // become an empty array and an empty string. It is placed directly and not through chip, so it
    // does not get the handler that closes the sheet first.
    if (in.questionText)
        place(new AudioExplainButton(*in.questionText, in.options.value_or(Json::array()), in.correctOption.value_or(QString()), in.explanation,
                                     nullptr, this));
    chip(QStringLiteral("Mnemonic"), QStringLiteral("psychology"), false, {},
         [](McqSolutionActionBar* b) { b->openTutorMode(QStringLiteral("mnemonic"), QStringLiteral("🧠 Make a mnemonic")); });
    chip(QStringLiteral("Diagram"), QStringLiteral("account_tree"), false, {},
         [](McqSolutionActionBar* b) { b->openTutorMode(QStringLiteral("diagram"), QStringLiteral("📊 Generate diagram")); });
    chip(QStringLiteral("Review later"), QStringLiteral("repeat"), false, {}, [](McqSolutionActionBar* b) { b->reviewLater(); });
    chip(QStringLiteral("Discuss"), QStringLiteral("forum"), false, {}, [](McqSolutionActionBar* b) { b->discuss(); });
    chip(QStringLiteral("Report"), QStringLiteral("flag"), false, &actionBarDanger, [](McqSolutionActionBar* b) { b->report(); });
    col->addLayout(grid);
}

// ---- similar questions -------------------------------------------------------------------

SimilarQuestionsSheet::SimilarQuestionsSheet(QString questionId, ExamAnalyticsApi api, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("similarQuestionsSheet"));
    setAccessibleName(QStringLiteral("Similar questions"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);
    auto* spinner = new KitSpinner(28, 3, &AppTokens::accent, this);
    spinner->setObjectName(QStringLiteral("similarSpinner"));
    col->addWidget(spinner, 1, Qt::AlignCenter);
    setMinimumHeight(420);
    // Comes last because load looks up the layout and the spinner, and a QCoro task starts running
    // as soon as it is called.
    startTask(QStringLiteral("similar questions"), load(this, std::move(questionId), api));
}

QString SimilarQuestionsSheet::failureText(const std::optional<QString>& error) {
    return error && !error->isEmpty() ? *error : QStringLiteral("Could not generate similar questions.");
}

// questionId and api are taken by value so that they live in the coroutine's frame during the
// wait, when the sheet may already be destroyed.
QCoro::Task<void> SimilarQuestionsSheet::load(QPointer<SimilarQuestionsSheet> self, QString questionId, ExamAnalyticsApi api) {
    SimilarQuestions result;
    bool failed = false;
    try {
        auto call = api.similarQuestions(questionId);
        result = co_await std::move(call);
    } catch (const std::exception& e) {
        failed = true;
        result.error = QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    self->loading_ = false;
    auto* col = static_cast<QVBoxLayout*>(self->layout());
    if (auto* spinner = self->findChild<KitSpinner*>(QStringLiteral("similarSpinner"))) {
        // Taken out of the layout at once, so the new content gets the space; the deletion itself
        // waits for the event loop.
        col->removeWidget(spinner);
        spinner->deleteLater();
    }
    // Three things count as failure: an exception, an error in the answer even if questions came
    // with it, and an empty list.
    if (failed || result.error || result.questions.isEmpty()) {
        // The text of a thrown error is kept in result but not shown: passing nullopt picks the
        // general sentence. A non-empty message that came back in the answer itself is shown as it
        // is.
        auto* line = mutedCaption(failureText(failed ? std::nullopt : result.error), self);
        line->setObjectName(QStringLiteral("similarFailure"));
        col->addWidget(line, 1, Qt::AlignCenter);
        emit self->settled();
        co_return;
    }
    PageScroll scroll = PageScroll::make(self, QMargins(0, 0, 0, 0), Space::s12);
    QWidget* body = scroll.body;
    QVBoxLayout* list = scroll.column;
    for (int i = 0; i < result.questions.size(); ++i) {
        const GeneratedQuestion& q = result.questions[i];
        if (i > 0) {
            auto* rule = new review_view_parts::TintPanel([](const QObject* c) { return AppTokens::border(c); }, false, body);
            rule->setFixedHeight(1);
            list->addWidget(rule);
        }
        list->addWidget(similarLine(QStringLiteral("Variant %1").arg(i + 1),
                                    [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::accent(c))); }, body));
        list->addWidget(similarLine(q.stem, [](const QObject* c) { return AppTokens::body(c); }, body));
        for (auto it = q.options.cbegin(); it != q.options.cend(); ++it) {
            // An option is marked when its key equals the answer's key; if none matches, the
            // variant is shown without a mark.
            const bool right = it.key() == q.correct;
            auto* row = new QHBoxLayout;
            auto* text = similarLine(it.key() + QStringLiteral(". ") + it.value(), [right](const QObject* c) {
                TextStyle s = AppTokens::body(c);
                if (right) s = sheet_parts::weighted(s.withColor(AppTokens::success(c)), 600);
                return s;
            }, body);
            // The right answer is otherwise set apart by colour, weight and an icon, so the words
            // are added for screen readers.
            if (right) text->setAccessibleName(it.key() + QStringLiteral(". ") + it.value() + QStringLiteral(" (correct)"));
            row->addWidget(text, 1);
            if (right) row->addWidget(new KitIconView(QStringLiteral("check_circle"), 16, &AppTokens::success, body));
            list->addLayout(row);
        }
        auto* box = new review_view_parts::TintPanel([](const QObject* c) { return AppTokens::surface2(c); }, false, body);
        auto* boxCol = new QVBoxLayout(box);
        boxCol->addWidget(similarLine(q.explanation, [](const QObject* c) { return AppTokens::caption(c); }, box));
        list->addWidget(box);
    }
    // Keeps a short list at the top instead of letting its rows spread over the sheet's height.
    list->addStretch(1);
    col->addWidget(scroll.area, 1);
    // Sent once the list is in the layout. The failure branch sends it too, so a listener hears of
    // either outcome as long as the sheet lives.
    emit self->settled();
}
