/*
 * Runs one review session over a fixed deck, question by question, and ends with a summary. The
 * state is index_, picked_ and revealed_; pick(), submit(), skip() and next() change it and call
 * redraw(), which rebuilds the whole page from it. A question must be revealed, by submitting or
 * skipping, before next() moves on, and it is marked as seen at that moment. After the last
 * question finishTask() records the session, celebrates a streak milestone if one was reached and
 * shows the summary. Leaving earlier goes through a confirmation and records no completed session.
 */
#include "app/modules/review_queue/view/daily_review_session_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/ai_insights_slot.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/review_queue/store/daily_review_rules.h"
#include "app/modules/review_queue/view/review_palette.h"
#include "app/modules/review_queue/view/review_view_parts.h"
#include "app/modules/review_queue/view/streak_celebration_sheet.h"
#include "app/services/storage/preferences.h"
#include "app/shell/overlays.h"
#include "app/widgets/discuss_button.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/insight_cards/concise_explanation_panel.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {
namespace daily_session_detail {

// Also stored as a number in the tile's "look" property, plain being 0 and wrong 3, so changing
// the order changes that value.
enum class TileLook { plain, selected, correct, wrong };

// Before the reveal just the pick is marked, which gives no hint of the answer. Afterwards the
// correct option is tested first, so a right pick looks correct and not merely selected. With B
// picked and C correct, A is plain, B wrong and C correct; with nothing picked, C alone is marked.
TileLook tileLook(bool selected, bool correct, bool revealed) {
    if (!revealed) return selected ? TileLook::selected : TileLook::plain;
    if (correct) return TileLook::correct;
    return selected ? TileLook::wrong : TileLook::plain;
}

// One option: a square letter badge, the label, and after reveal a check or a cross. Marked
// states have a thick border in their colour over its soft fill.
class OptionTile : public Tappable {
public:
    // The letter comes from the position, so index 2 gives C. The state is added to the accessible
    // name in words, because the border, the fill and the icon do not reach a screen reader.
    OptionTile(int index, const ReviewOption& option, TileLook look, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), look_(look), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("optionTile"));
        const QString letter = QString(QChar(u'A' + index));
        QString name = letter + QStringLiteral(". ") + option.label;
        if (look == TileLook::correct) name += QStringLiteral(" (correct)");
        if (look == TileLook::wrong) name += QStringLiteral(" (your answer, wrong)");
        if (look == TileLook::selected) name += QStringLiteral(" (selected)");
        setAccessibleName(name);
        setProperty("look", int(look));
        // An empty onTap means a tile that cannot be tapped: it keeps the arrow cursor, and
        // tappable() returns false.
        setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->setSpacing(Space::s12);
        auto* badge = new KitText(letter, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, this);
        // The letter lies over the badge that paintEvent() draws by its own coordinates. A change
        // to this width or to the row's margins has to be matched there, or the letter moves off
        // its square.
        badge->setFixedWidth(28);
        badge->setAlignment(Qt::AlignCenter);
        row->addWidget(badge);
        row->addWidget(new KitText(option.label, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink(c)); }, this), 1);
        if (look == TileLook::correct) row->addWidget(new KitIconView(QStringLiteral("check_circle"), 20, &AppTokens::success, this));
        if (look == TileLook::wrong) row->addWidget(new KitIconView(QStringLiteral("cancel"), 20, &AppTokens::danger, this));
    }
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor border = AppTokens::border(this), fill = AppTokens::surface(this);
        double width = 1;
        switch (look_) {
        case TileLook::selected: border = AppTokens::accent(this), fill = AppTokens::accentSoft(this), width = 2; break;
        case TileLook::correct: border = AppTokens::success(this), fill = AppTokens::successSoft(this), width = 2; break;
        case TileLook::wrong: border = AppTokens::danger(this), fill = AppTokens::dangerSoft(this), width = 2; break;
        case TileLook::plain: break;
        }
        // A pen is centred on the outline, so the box is moved in by half its width plus one
        // pixel. With a width of 2 that is 2 pixels on each side, with a width of 1 it is 1.5, and
        // the border is not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(width / 2 + 1, width / 2 + 1, -width / 2 - 1, -width / 2 - 1);
        p.setPen(QPen(border, width));
        p.setBrush(fill);
        p.drawRoundedRect(box, 12, 12);
        // Centred vertically on the box: 16 above the middle and 32 high. It follows the tile's
        // height when a long label wraps.
        const QRectF badge(box.left() + Space::s8, box.center().y() - 16, 36, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(badge, 8, 8);
        // Drawn last, so that the fill and the badge do not cover it.
        paintFocusRing(p, box, 12);
    }

private:
    TileLook look_;
    std::function<void()> onTap_;
};

TextStyle dailySessionStem(const QObject* c) {
    TextStyle s = AppTokens::base(c, 400, 16, AppTokens::ink(c));
    return s;
}

}  // namespace daily_session_detail
}  // namespace

using namespace daily_session_detail;

// Draws the first question straight away, so the first redrawn() is sent before a listener can be
// connected. The service is not needed for drawing and is looked up when the first question is
// marked as seen.
DailyReviewSessionScreen::DailyReviewSessionScreen(QList<ReviewQuestion> deck, DailyReviewService* service, QWidget* parent)
    : QWidget(parent), deck_(std::move(deck)), service_(service) {
    setObjectName(QStringLiteral("DailyReviewSessionScreen"));
    setFocusPolicy(Qt::StrongFocus);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    redraw();
}

DailyReviewSessionScreen::~DailyReviewSessionScreen() = default;

// The given service, then the scope's, then one of its own over the shared preferences. A page
// opened without a service therefore writes to the same storage that the home page's own fallback
// reads.
DailyReviewService* DailyReviewSessionScreen::service() {
    if (service_) return service_;
    if (auto* attempts = AppScope::find<AttemptEngineServices>(this)) return service_ = &attempts->dailyReview();
    if (!own_) own_ = std::make_unique<DailyReviewService>(Preferences::instance());
    return own_.get();
}

// Replaces the page as a whole, so no widget has to be kept in step with the state. The old body
// must not be deleted directly: pick(), submit(), skip() and next() are called from a tile or
// button inside it, and deleteLater() lets that call return first.
void DailyReviewSessionScreen::redraw() {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    // Handled before anything else, because the builders below read deck_[index_], which needs at
    // least one question.
    if (deck_.isEmpty()) {
        body_ = buildEmpty();
        root_->addWidget(body_);
        emit redrawn();
        return;
    }
    auto* body = new QWidget(this);
    body_ = body;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(buildBar(body));
    auto* progress = new review_view_parts::LinearBar([](const QObject* c) { return AppTokens::accent(c); }, 3, body);
    progress->setObjectName(QStringLiteral("sessionProgress"));
    // Gets revealed_ as well as the index, so the bar can move on at the reveal and not just at
    // the next question.
    progress->setValue(daily_review_rules::progress(index_, revealed_, int(deck_.size())));
    col->addWidget(progress);
    col->addWidget(buildQuestion(body), 1);
    col->addWidget(buildBottom(body));
    root_->addWidget(body);
    // A child created after its parent became visible starts out hidden, so the new body is shown
    // explicitly.
    body->show();
    emit redrawn();
}

QWidget* DailyReviewSessionScreen::buildEmpty() {
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    auto* bar = new QHBoxLayout;
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink, QStringLiteral("Close"), box);
    // Leaves without asking, as an empty deck has no progress to lose.
    connect(close, &IconButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(close);
    bar->addStretch(1);
    col->addLayout(bar);
    col->addWidget(new EmptyState(QStringLiteral("replay"), QStringLiteral("Empty deck"), QStringLiteral("Bookmark or mark some questions for review first."),
                                  nullptr, box),
                   1);
    return box;
}

QWidget* DailyReviewSessionScreen::buildBar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, 0, Space::s16, 0);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink, QStringLiteral("Close"), bar);
    close->setObjectName(QStringLiteral("sessionClose"));
    // Goes through confirmExit(), unlike the close button of the empty page.
    connect(close, &IconButton::clicked, this, [this] { confirmExit(); });
    row->addWidget(close);
    auto* title = new KitText(daily_review_rules::sessionTitle(index_, int(deck_.size())), &AppTokens::appBarTitle, bar);
    title->setObjectName(QStringLiteral("sessionTitle"));
    row->addWidget(title, 1);
    // Sharing includes the solution, so it is offered once the answer is on the screen.
    if (revealed_) {
        auto* shareButton = new IconButton(QStringLiteral("share"), &AppTokens::ink, QStringLiteral("Share"), bar);
        connect(shareButton, &IconButton::clicked, this, [this] { share(); });
        row->addWidget(shareButton);
    }
    return bar;
}

QWidget* DailyReviewSessionScreen::buildQuestion(QWidget* parent) {
    // Refers into deck_, which is not changed while the page is being built.
    const ReviewQuestion& q = deck_[index_];
    PageScroll scroll = PageScroll::make(parent, QMargins(Space::s16, Space::s12, Space::s16, Space::s16), Space::s12);
    QWidget* body = scroll.body;
    if (q.topicName && !q.topicName->isEmpty()) scroll.column->addWidget(review_view_parts::chip(*q.topicName, review_figures::Tone::blue, body), 0, Qt::AlignLeft);
    auto* stem = new review_view_parts::TintPanel([](const QObject* c) { return AppTokens::surface(c); }, true, body);
    stem->setObjectName(QStringLiteral("stemCard"));
    auto* stemCol = new QVBoxLayout(stem);
    stemCol->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    const ContentEnv env{ImageLoader::of(this), nullptr};
    // The stem is cut into pieces in reading order. A piece can hold text, an image or both; image
    // is a position in questionImages, and a negative one means the piece has none.
    for (const daily_review_rules::StemPiece& piece : daily_review_rules::stemPieces(q.text, int(q.questionImages.size()))) {
        if (!piece.text.isEmpty()) {
            auto* text = new KitText(piece.text, &dailySessionStem, stem);
            text->setObjectName(QStringLiteral("stemText"));
            stemCol->addWidget(text);
        }
        if (piece.image >= 0) stemCol->addWidget(new SmartImage(q.questionImages[piece.image], 280, QStringLiteral("Question image"), env, stem));
    }
    if (!q.questionImages.isEmpty()) stemCol->addWidget(mutedCaption(QStringLiteral("Tap any image to zoom in."), stem));
    scroll.column->addWidget(stem);
    QPointer<DailyReviewSessionScreen> self(this);
    for (int i = 0; i < q.options.size(); ++i) {
        const ReviewOption& o = q.options[i];
        // Options are compared by value, not by position. While picked_ is empty the comparison is
        // false for each option, so none appears selected.
        const TileLook look = tileLook(picked_ == o.value, o.value == q.correctValue, revealed_);
        std::function<void()> onTap;
        // Left empty after the reveal, which makes the tiles untappable. The value is copied into
        // the callback because the loop's reference is gone by the time of the tap.
        if (!revealed_) onTap = [self, value = o.value] { if (self) self->pick(value); };
        scroll.column->addWidget(new OptionTile(i, o, look, onTap, body));
    }
    if (revealed_) scroll.column->addWidget(buildExplanation(body));
    scroll.column->addStretch(1);
    return scroll.area;
}

// The explanation card: its accent bar, the concise explanation, the long one (or "No
// explanation available"), its images and the discussion.
QWidget* DailyReviewSessionScreen::buildExplanation(QWidget* parent) {
    const ReviewQuestion& q = deck_[index_];
    auto* card = new review_view_parts::TintPanel([](const QObject* c) { return AppTokens::accent(c); }, true, parent);
    card->setObjectName(QStringLiteral("explanationCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("lightbulb"), 18, &AppTokens::accent, card));
    head->addWidget(new KitText(QStringLiteral("Explanation"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c)); }, card), 1);
    col->addLayout(head);
    const ContentEnv env{ImageLoader::of(this), nullptr};
    const QString text = daily_review_rules::explanationText(q.annotationData, q.explanation);
    // The AI's short explanation first, the long one a tap away (alone when there is no short one).
    auto longForm = [text, env](QWidget* context) -> QWidget* {
        // Recognised by its exact wording, so this string must match what explanationText()
        // returns when there is nothing to show. The callback holds copies of text and env, since
        // the panel can call it after this method has returned.
        if (text == QLatin1String("No explanation available")) {
            auto* none = mutedCaption(text, context);
            none->setObjectName(QStringLiteral("noExplanation"));
            return none;
        }
        SmartContent::Props props;
        props.text = text;
        props.fontSize = 15;
        props.selectable = true;
        auto* content = new SmartContent(props, env, context);
        content->setObjectName(QStringLiteral("explanationText"));
        return content;
    };
    // The pick stored with the pool entry (the answer that put it there), not this session's.
    if (auto* factory = AppScope::find<AiInsightsPanelFactory>(this)) {
        const AiInsightsSlotInput insights{q.solutionEnrichment, q.correctValue, q.userPickedValue, q.id, QStringLiteral("question")};
        // The panel is optional at two points: the scope may have no factory, and the factory may
        // return null. In either case the card simply goes on with the explanation.
        if (QWidget* panel = factory->create(insights, card)) {
            panel->setObjectName(QStringLiteral("aiInsights"));
            col->addWidget(panel);
        }
    }
    col->addWidget(new ConciseExplanationPanel(q.conciseExplanation.value_or(QString()), longForm, env, QMargins(0, 4, 0, 4), card));
    for (const QString& image : q.explanationImages) col->addWidget(new SmartImage(image, 280, QStringLiteral("Explanation image"), env, card));
    // The question's discussion pill with its live post count (the session knows no display id).
    if (!q.id.isEmpty()) col->addWidget(DiscussButton::pill(q.id, {}, card), 0, Qt::AlignLeft);
    return card;
}

// Offers one button after the reveal and two before it, so the calls that next(), submit() and
// skip() would refuse are not normally on offer.
QWidget* DailyReviewSessionScreen::buildBottom(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    using sheet_parts::CtaButton;
    if (revealed_) {
        // True on the final question: in a deck of 20 that is index 19. next() makes the same
        // comparison the other way round, and the two must agree or the label would promise the
        // wrong step.
        const bool last = index_ + 1 == deck_.size();
        auto* next = new CtaButton(CtaButton::Kind::accent, last ? QStringLiteral("Finish session") : QStringLiteral("Next question"), QString(),
                                   [this] { this->next(); }, 48, box);
        next->setObjectName(QStringLiteral("sessionNext"));
        next->setAccessibleName(next->label());
        row->addWidget(next, 1);
        return box;
    }
    auto* skipButton = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Skip"), QString(), [this] { skip(); }, 48, box);
    skipButton->setAccessibleName(QStringLiteral("Skip"));
    row->addWidget(skipButton, 1);
    auto* submitButton = new CtaButton(CtaButton::Kind::accent, picked_ ? QStringLiteral("Submit") : QStringLiteral("Pick an option"), QString(),
                                       [this] { submit(); }, 48, box);
    submitButton->setObjectName(QStringLiteral("sessionSubmit"));
    submitButton->setAccessibleName(submitButton->label());
    // Inactive until an option is picked; submit() checks for a pick as well.
    submitButton->setActive(picked_.has_value());
    row->addWidget(submitButton, 2);
    return box;
}

// The choice can be changed as often as the student likes before the reveal, since nothing is
// scored until submit().
void DailyReviewSessionScreen::pick(const QString& value) {
    if (revealed_) return;
    Haptics::selection();
    picked_ = value;
    redraw();
}

// Needs a pick and a question not yet revealed. revealed_ is set before the score changes, so a
// second press is turned away by the first test and the question counts once.
void DailyReviewSessionScreen::submit() {
    if (!picked_ || revealed_ || deck_.isEmpty()) return;
    Haptics::medium();
    revealed_ = true;
    if (*picked_ == deck_[index_].correctValue) ++correct_;
    else ++wrong_;
    redraw();
    // Reads index_, so it has to run while this question is still the current one, before next()
    // moves on.
    markSeen();
}

// Shows the answer but leaves both counters alone. The summary works out the skipped ones from the
// rest: a deck of 20 with 12 correct and 5 wrong leaves 3.
void DailyReviewSessionScreen::skip() {
    if (revealed_ || deck_.isEmpty()) return;
    Haptics::selection();
    revealed_ = true;
    redraw();
    markSeen();
}

// The stamp changes the stored seen map in one step, so a quick move on never loses one.
void DailyReviewSessionScreen::markSeen() { service()->markSeen(deck_[index_].id); }

// Does nothing before the reveal, so a question cannot be passed over without being marked as
// seen. finishing_ stops a second press on "Finish session" from recording the session twice.
void DailyReviewSessionScreen::next() {
    if (!revealed_ || finishing_) return;
    Haptics::selection();
    if (index_ + 1 < deck_.size()) {
        ++index_;
        // The pick and the reveal are cleared before the redraw; otherwise the new question would
        // open with its answer showing.
        picked_.reset();
        revealed_ = false;
        redraw();
        return;
    }
    finishing_ = true;
    startTask(QStringLiteral("daily review finish"), finishTask(this));
}

// The session is recorded before the celebration is awaited, so closing the page during it does
// not lose the streak. The celebration comes before the summary and is skipped when no milestone
// was reached.
QCoro::Task<void> DailyReviewSessionScreen::finishTask(QPointer<DailyReviewSessionScreen> self) {
    const SessionResult result = self->service()->recordSessionCompleted();
    if (result.milestoneReached) {
        auto celebrate = StreakCelebrationSheet::show(self, result.streakDays);
        co_await std::move(celebrate);
    }
    if (!self) co_return;
    self->showSummary(result.streakDays);
}

// Takes the place of the question page, including its bar, so the summary brings its own. Once
// summaryShown_ is set, confirmExit() leaves without asking.
void DailyReviewSessionScreen::showSummary(int streakDays) {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    auto* summary = new DailyReviewSummary(correct_, wrong_, int(deck_.size()), streakDays, this);
    body_ = summary;
    root_->addWidget(summary);
    summary->show();
    summaryShown_ = true;
    emit redrawn();
}

// The helper wants the position of the correct option among the labels, so correctValue is turned
// into an index: for the values a, b and c with b correct it is 1.
void DailyReviewSessionScreen::share() {
    const ReviewQuestion& q = deck_[index_];
    int correctIndex = 0;
    QStringList labels;
    for (int i = 0; i < q.options.size(); ++i) labels << q.options[i].label;
    for (int i = 0; i < q.options.size(); ++i)
        if (q.options[i].value == q.correctValue) {
            correctIndex = i;
            break;
        }
    startTask(QStringLiteral("daily review share"), ShareHelpers::shareQuestionWithSolution(this, correctIndex, q.explanation, labels, q.text));
}

// Asks just while there is a session to interrupt; with the summary showing or an empty deck it
// closes the page directly.
void DailyReviewSessionScreen::confirmExit() {
    if (summaryShown_ || deck_.isEmpty()) {
        kit_host::maybePop(this);
        return;
    }
    startTask(QStringLiteral("daily review leave"), exitTask(this));
}

// Builds the dialog, waits for its answer and leaves if it was "Leave". Nothing has to be saved on
// the way out: questions were marked as seen at their reveal, and the streak is recorded by
// finishTask() alone.
QCoro::Task<void> DailyReviewSessionScreen::exitTask(QPointer<DailyReviewSessionScreen> self) {
    auto* ask = new QWidget;
    ask->setObjectName(QStringLiteral("leaveSessionDialog"));
    ask->setAccessibleName(QStringLiteral("Leave session?"));
    auto* col = new QVBoxLayout(ask);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s16);
    col->setSpacing(Space::s12);
    col->addWidget(new KitText(QStringLiteral("Leave session?"), [](const QObject* c) { return AppTokens::titleMd(c); }, ask));
    col->addWidget(new KitText(QStringLiteral("Your progress on the questions you've seen will count, but your streak will only update if you finish the full deck."),
                               [](const QObject* c) { return AppTokens::body(c); }, ask));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    using sheet_parts::CtaButton;
    // The button closes the dialog with its answer as the result, which is what the await below
    // receives.
    auto* stay = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Stay"), QString(), [ask] { Overlays::close(ask, false); }, 40, ask);
    stay->setAccessibleName(QStringLiteral("Stay"));
    auto* leave = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Leave"), QString(), [ask] { Overlays::close(ask, true); }, 40, ask);
    leave->setAccessibleName(QStringLiteral("Leave"));
    row->addWidget(stay);
    row->addWidget(leave);
    col->addLayout(row);
    ask->setMinimumWidth(380);
    auto asked = Overlays::showDialog(self, ask);
    const QVariant answer = co_await std::move(asked);
    // The page is tested first, as it may have gone while the dialog was open. An empty QVariant
    // reads as false, so a dialog that ends without an answer counts as staying.
    if (!self || !answer.toBool()) co_return;
    kit_host::maybePop(self);
}

// Escape and the system's back key take the same way out as the close button; other keys go to the
// base class.
void DailyReviewSessionScreen::keyPressEvent(QKeyEvent* event) {
    // Back never leaves directly: it asks first.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        confirmExit();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- the summary -------------------------------------------------------------------------

namespace {
// The colour is passed as a function, not as a value, so it is looked up for the widget being
// styled when the style is asked for. The accessible name reads as one phrase, such as "Correct:
// 12".
QWidget* dailySummaryCell(const QString& value, const QString& label, QColor (*color)(const QObject*), QWidget* parent) {
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("statCell"));
    cell->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* col = new QVBoxLayout(cell);
    auto* v = new KitText(value, [color](const QObject* c) { return AppTokens::numeric(c, 20).withColor(color(c)); }, cell);
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = mutedCaption(label, cell);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return cell;
}
}  // namespace

// Works from the final numbers alone and keeps no link to the session's state. Correct and wrong
// are passed in, while the skipped count is worked out from the total.
DailyReviewSummary::DailyReviewSummary(int correct, int wrong, int total, int streakDays, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dailyReviewSummary"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, 0, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* barBox = new QWidget(this);
    barBox->setFixedHeight(56);
    auto* bar = new QHBoxLayout(barBox);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink, QStringLiteral("Close"), barBox);
    connect(close, &IconButton::clicked, this, [this] { kit_host::maybePop(this); });
    bar->addWidget(close);
    bar->addWidget(new KitText(QStringLiteral("Session complete"), &AppTokens::appBarTitle, barBox), 1);
    col->addWidget(barBox);
    // This stretch and the one above the "Done" button share the spare height, which centres the
    // result and keeps the button at the bottom.
    col->addStretch(1);
    col->addWidget(new KitIconView(QStringLiteral("check_circle"), 72, &AppTokens::success, this), 0, Qt::AlignHCenter);
    auto* headline = new KitText(daily_review_rules::summaryHeadline(correct, total), [](const QObject* c) { return AppTokens::titleLg(c); }, this);
    headline->setObjectName(QStringLiteral("summaryHeadline"));
    headline->setAlignment(Qt::AlignCenter);
    col->addWidget(headline);
    auto* line = new KitText(daily_review_rules::summaryLine(correct, total, streakDays), [](const QObject* c) { return AppTokens::body(c); }, this);
    line->setObjectName(QStringLiteral("summaryLine"));
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    auto* cells = new QHBoxLayout;
    cells->addWidget(dailySummaryCell(QString::number(correct), QStringLiteral("Correct"), &AppTokens::success, this), 1);
    cells->addWidget(dailySummaryCell(QString::number(wrong), QStringLiteral("Wrong"), &AppTokens::danger, this), 1);
    cells->addWidget(dailySummaryCell(QString::number(daily_review_rules::skipped(total, correct, wrong)), QStringLiteral("Skipped"), &AppTokens::muted, this), 1);
    col->addLayout(cells);
    using sheet_parts::CtaButton;
    // Sharing is offered from a streak of two days; on the first day the button is left out. The
    // callback copies the number, as the parameter is gone by the time it is pressed.
    if (streakDays > 1) {
        auto* share = new CtaButton(CtaButton::Kind::outline, daily_review_rules::shareStreakLabel(streakDays), QStringLiteral("share"), [this, streakDays] {
            startTask(QStringLiteral("daily review streak share"), ShareHelpers::shareStreak(this, streakDays));
        }, 44, this);
        share->setObjectName(QStringLiteral("shareStreak"));
        share->setAccessibleName(share->label());
        col->addWidget(share);
    }
    col->addStretch(1);
    // Closes the page in the same way as the cross in the bar, with no question, since the session
    // has already been recorded.
    auto* done = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Done"), QString(), [this] { kit_host::maybePop(this); }, 48, this);
    done->setAccessibleName(QStringLiteral("Done"));
    col->addWidget(done);
}
