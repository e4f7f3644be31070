/*
 * Walks the student through a list of questions, one page at a time, and ends on a closing page.
 * The first showEvent() draws the spinner and starts load(), which fills questions_ and sets
 * loaded_. From then on a click on an option runs choose() and a click on the button below the
 * analysis runs next(); both change index_, chosen_ or answers_ and then call rebuild(). No page
 * is updated in place: rebuild() works out the view from those fields and puts a newly built page
 * into column_, so a state change shows only after that call.
 */
#include "app/modules/quiz_of_the_day/view/trap_quiz_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/quiz_of_the_day/view/trap_quiz_option_row.h"
#include "app/services/progress/student_insights_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

// The label belongs to `parent`. Without a `name` the object name stays unset.
KitText* trapQuizText(const QString& text, KitText::StyleFor style, QWidget* parent, const char* name = nullptr,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setAlignment(align);
    if (name) t->setObjectName(QString::fromLatin1(name));
    return t;
}

// The thin amber bar of how far the walk has come.
class TrapQuizProgress : public QWidget {
public:
    TrapQuizProgress(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
        setFixedHeight(4);
        setObjectName(QStringLiteral("trapProgress"));
        setAccessibleName(QStringLiteral("Progress"));
    }
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::warningSoft(this));
        p.drawRoundedRect(rect(), 2, 2);
        p.setBrush(AppTokens::warning(this));
        // The fraction is used as given, so the caller must keep it within 0..1: 0.25 on a bar 640
        // wide fills 160.
        p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 2, 2);
    }

private:
    double fraction_;
};

}  // namespace

TrapQuizScreen::TrapQuizScreen(int questionLimit, Loader loader, QWidget* parent)
    : QWidget(parent), limit_(questionLimit), loader_(std::move(loader)) {
    setObjectName(QStringLiteral("TrapQuizScreen"));
    // An empty std::function throws when called, and load() would take that for a failed request;
    // with the default set here it can call loader_ untested.
    if (!loader_) loader_ = [](int) { return StudentInsightsService().trapQuiz(); };
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                                            [this] { kit_host::maybePop(this); }, 36, this);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    bar->addWidget(trapQuizText(QStringLiteral("Trap Quiz"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c)); }, this),
                   1);
    column_->addLayout(bar);
    // This stretch holds place 1 of the column, below the bar at place 0, until the first
    // rebuild() swaps it for a page. Anything inserted before it would shift the index used there.
    column_->addStretch(1);
}

void TrapQuizScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page is shown again; without this flag a return to the
    // page would load the questions anew.
    if (started_) return;
    started_ = true;
    rebuild();
    startTask(QStringLiteral("trap quiz load"), load());
}

QCoro::Task<void> TrapQuizScreen::load() {
    // The page can be closed while the request is pending. The pointer lives in the coroutine and
    // turns null when the page is destroyed, so it can be asked after the wait when `this` can't.
    QPointer<TrapQuizScreen> self(this);
    Json data;
    try {
        auto task = loader_(limit_);
        data = co_await std::move(task);
    } catch (const std::exception&) {
        // A failure is not reported to the student: an empty object takes the same path through
        // readQuestions() as a real answer.
        data = Json::object();
    }
    // Must come before the first use of a member after the wait, on the failed path as well.
    if (!self) co_return;
    questions_ = trap_quiz_content::readQuestions(data);
    // Set before rebuild(), which would otherwise choose the spinner again.
    loaded_ = true;
    rebuild();
}

// The page colour is painted here alone; rebuild() keeps the scroll area's viewport and content
// unfilled so that it shows through.
void TrapQuizScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void TrapQuizScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TrapQuizScreen::choose(const QString& key) {
    // Only the first pick on a question counts, until next() clears chosen_. The index test
    // refuses a pick when no question is current.
    if (chosen_ || index_ >= questions_.size()) return;
    chosen_ = key;
    // Keyed by the question's index, so the size of answers_ is the number of questions answered.
    answers_.insert(index_, key);
    rebuild();
}

void TrapQuizScreen::next() {
    ++index_;
    // A pick left over would open the next question already revealed, and choose() would refuse
    // every option on it.
    chosen_.reset();
    rebuild();
}

// Needs index_ within questions_, which rebuild() has checked when it selects this view. The same
// method draws the question before and after the pick; chosen_ makes the difference.
QWidget* TrapQuizScreen::questionView(QWidget* parent) {
    const trap_quiz_content::Question& q = questions_[index_];
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setSpacing(14);
    // Counts the current question as reached: of four questions the first shows 0.25 and the last
    // 1.0. The cast keeps this from being a whole-number division.
    col->addWidget(new TrapQuizProgress(double(index_ + 1) / questions_.size(), box));
    auto* line = new QHBoxLayout;
    line->addWidget(trapQuizText(QStringLiteral("Question %1 of %2").arg(index_ + 1).arg(questions_.size()),
                                 [](const QObject* c) { TextStyle s = sheet_parts::weighted(AppTokens::caption(c)); s.color = AppTokens::muted(c); return s; },
                                 box, "trapPosition"));
    line->addStretch(1);
    if (!q.topicName.isEmpty())
        line->addWidget(trapQuizText(q.topicName, [](const QObject* c) { TextStyle s = AppTokens::caption(c); s.color = AppTokens::muted(c); return s; },
                                     box, "trapTopic", Qt::AlignRight | Qt::AlignVCenter));
    col->addLayout(line);
    auto* stem = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 12, box);
    auto* sl = new QVBoxLayout(stem);
    sl->setContentsMargins(16, 14, 16, 14);
    sl->addWidget(trapQuizText(q.text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::bodyLg(c), 600); }, stem, "trapStem"));
    col->addWidget(stem);
    for (const trap_quiz_content::Option& o : q.options) {
        // Stays empty until there is a pick, so a row gets no look that could give the trap away
        // early.
        std::optional<trap_quiz_content::RowLook> look;
        if (chosen_) look = trap_quiz_content::rowLook(q, o.key, *chosen_);
        // The callback keeps its own copy of the key and so doesn't depend on the loop's
        // reference.
        const QString key = o.key;
        col->addWidget(new TrapQuizOptionRow(o, look, [this, key] { choose(key); }, box));
    }
    // The button to go on is built only here, so a question can't be passed without a pick.
    if (chosen_) {
        auto* analysis = new RoundedBox([](const QObject* c) { return AppTokens::warningSoft(c); }, [](const QObject* c) { return AppTokens::warning(c); },
                                        12, box);
        auto* al = new QVBoxLayout(analysis);
        al->setContentsMargins(14, 12, 14, 12);
        auto* head = new QHBoxLayout;
        head->addWidget(new KitIconView(QStringLiteral("warning"), 18, [](const QObject* c) { return AppTokens::warning(c); }, analysis));
        head->addWidget(trapQuizText(QStringLiteral("Trap analysis"), [](const QObject* c) { TextStyle s = sheet_parts::weighted(AppTokens::body(c), 800); s.color = AppTokens::warning(c); return s; },
                                     analysis), 1);
        al->addLayout(head);
        al->addWidget(trapQuizText(trap_quiz_content::analysisLine(q), [](const QObject* c) { return AppTokens::body(c); }, analysis, "trapAnalysis"));
        col->addWidget(analysis);
        const bool more = index_ + 1 < questions_.size();
        // Inside this block the local `next` hides the method of that name, hence `this->next()`
        // in the callback. On the last question the same call moves index_ past the end, which
        // rebuild() reads as done.
        auto* next = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, more ? QStringLiteral("Next \u2192") : QStringLiteral("Finish"),
                                                QString(), [this] { this->next(); }, 46, box);
        next->setObjectName(QStringLiteral("trapNext"));
        // Amber like the bar and the analysis box it follows.
        next->setFill([](const QObject* c) { return AppTokens::warning(c); });
        next->setAccessibleName(more ? QStringLiteral("Next question") : QStringLiteral("Finish"));
        col->addWidget(next);
        // The row that was clicked goes away with the old page, so keyboard focus is requested for
        // the new button.
        next->setFocus();
    }
    col->addStretch(1);
    return box;
}

QWidget* TrapQuizScreen::doneState(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setSpacing(12);
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("check_circle"), 48, [](const QObject* c) { return AppTokens::success(c); }, box), 0, Qt::AlignHCenter);
    col->addWidget(trapQuizText(QStringLiteral("Trap Quiz complete"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c)); }, box,
                                nullptr, Qt::AlignCenter));
    col->addWidget(trapQuizText(QStringLiteral("You attempted %1 of %2 questions. Review the trap analyses to spot the same patterns next time.")
                                    .arg(answers_.size())
                                    .arg(questions_.size()),
                                [](const QObject* c) { TextStyle s = AppTokens::body(c); s.color = AppTokens::ink2(c); return s; }, box, "trapDoneLine",
                                Qt::AlignCenter));
    auto* done = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Done"), QString(),
                                            [this] { kit_host::maybePop(this); }, 46, box);
    done->setObjectName(QStringLiteral("trapDone"));
    done->setAccessibleName(QStringLiteral("Done"));
    col->addWidget(done);
    // One part of the spare height lies above and two below, so the content sits higher than the
    // middle: 300 spare pixels split into 100 and 200.
    col->addStretch(2);
    return box;
}

QWidget* TrapQuizScreen::emptyState(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setSpacing(10);
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("warning"), 40, [](const QObject* c) { return AppTokens::muted(c); }, box), 0, Qt::AlignHCenter);
    col->addWidget(trapQuizText(QStringLiteral("No trap questions available yet."), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); },
                                box, "trapEmpty", Qt::AlignCenter));
    col->addWidget(trapQuizText(QStringLiteral("Once you've practiced more MCQs across topics, the trap quiz will populate."),
                                [](const QObject* c) { TextStyle s = AppTokens::caption(c); s.color = AppTokens::muted(c); return s; }, box, nullptr,
                                Qt::AlignCenter));
    col->addStretch(2);
    return box;
}

void TrapQuizScreen::rebuild() {
    // The order of the tests matters. Before the load the list is empty too and would pass for "no
    // questions"; and with an empty list index 0 is already at the end and would pass for "done".
    if (!loaded_) view_ = View::loading;
    else if (questions_.isEmpty()) view_ = View::empty;
    else if (index_ >= questions_.size()) view_ = View::done;
    else view_ = View::question;
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget() below hands it to the scroll area.
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(24, 8, 24, 24);
    QWidget* content = nullptr;
    switch (view_) {
    case View::loading: content = new KitSpinner(32, 3, &AppTokens::accent, inner); break;
    case View::empty: content = emptyState(inner); break;
    case View::done: content = doneState(inner); break;
    case View::question: content = questionView(inner); break;
    }
    content->setMaximumWidth(640);
    col->addWidget(content, 1, view_ == View::loading ? Qt::AlignCenter : Qt::AlignHCenter);
    // Called once the layout is in place, as QScrollArea requires. It also switches on the
    // widget's background fill, so the fill has to be switched off after this call, not before.
    scroll->setWidget(inner);
    scroll->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    if (body_) {
        column_->replaceWidget(body_, scroll);
        // Out of sight at once: the old page must not answer a click before it is deleted.
        body_->hide();
        // Deletion waits for the event loop because rebuild() is often running inside a callback
        // owned by a row or button of this old page; deleting it here would destroy the caller,
        // and the key that choose() was given by reference.
        body_->deleteLater();
    } else {
        // First call only: takes out the constructor's stretch. takeAt() gives up ownership of the
        // item, so it is deleted here.
        delete column_->takeAt(1);
        column_->insertWidget(1, scroll, 1);
    }
    body_ = scroll;
}
