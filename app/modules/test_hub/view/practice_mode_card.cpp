/*
 * Builds the practice card of the test hub as a Qt widget, either folded into one tappable summary
 * or open with a body that depends on the session status. At the end, buildPracticeModeCard turns
 * the hub's state into a set of props and callbacks, and the card reads nothing but those props.
 * The constructor picks one build function, which stacks header, progress, stats, buttons and
 * insight blocks into a single vertical column in call order. Taps go back to the hub through the
 * callbacks, which start asynchronous tasks. Restarting takes a detour through a confirmation
 * dialog that can also lead to drilling the wrong answers.
 */
#include "app/modules/test_hub/view/practice_mode_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/test_hub/store/practice_card_rules.h"
#include "app/modules/test_hub/store/show_test_hub.h"
#include "app/modules/test_hub/view/hub_parts.h"
#include "app/modules/test_hub/view/practice_concept_blocks.h"
#include "app/modules/test_hub/view/practice_insight_blocks.h"
#include "app/shell/overlays.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

using namespace hub_parts;
using namespace practice_card_rules;

namespace practice_mode_card_detail {

// The control that folds and unfolds the card, in either shape.
constexpr const char* kFoldName = "practiceModeFold";

// Has the shape of a theme colour role, so `&white` can be passed wherever a role such as
// `&AppTokens::accent` is expected; the widget argument is ignored because the colour does not
// depend on the theme.
QColor white(const QObject*) { return QColor(Qt::white); }

// The filled, full-height button for a body's main action. Unlike secondaryButton it does not look
// at whether `onTap` is set, so an empty action still gives a button in full colour.
CustomButton* primaryButton(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props props;
    props.text = label;
    props.icon = icon;
    props.onTap = std::move(onTap);
    props.height = 46;
    props.backgroundColor = &AppTokens::accent;
    props.textColor = &white;
    auto* button = new CustomButton(props, parent);
    button->setAccessibleName(label);
    return button;
}

// An outlined button in `color`, its one-line label cut with an ellipsis; without an action it
// keeps its place in the muted colour with a fainter border, and ignores input.
QWidget* secondaryButton(const QString& label, const QString& icon, ColorRole color, std::function<void()> onTap,
                         QWidget* parent) {
    CustomButton::Props props;
    props.text = label;
    props.icon = icon;
    props.outlined = true;
    props.height = 40;
    props.radius = 10;
    props.fontSize = 13;
    // Must be read before the move on the next line, since a moved-from std::function has an
    // unspecified state. Both colours and the accessible description below depend on this one
    // answer.
    const bool acts = bool(onTap);
    props.onTap = std::move(onTap);
    props.textColor = acts ? color : ColorRole(&AppTokens::muted);
    props.borderColor = acts ? faded(color, 0.6) : faded(&AppTokens::muted, 0.3);
    auto* button = new CustomButton(props, parent);
    button->setAccessibleName(label);
    // Tells screen reader users what sighted users get from the muted colour.
    if (!acts) button->setAccessibleDescription(QStringLiteral("Unavailable"));
    return button;
}

// For example, "Wrong" with 7 gives "Wrong (7)". A zero is printed too, so callers that don't want
// "(0)" have to leave the button out themselves.
QString countLabel(const QString& label, int count) { return label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'); }

// A box of the stats row: the value in bold ink over a small label.
QWidget* statBox(const QString& value, const QString& label, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, {}, 10, parent);
    addValueOverLabel(column(box, 2, QMargins(10, 8, 10, 8)), box, value, restyled(&AppTokens::titleSm, 700, &AppTokens::ink),
                      label);
    return box;
}

}  // namespace practice_mode_card_detail

using namespace practice_mode_card_detail;

// The card is built once, here, from the props it was given; a change of state or folding needs a
// new card. `column_` has to exist before any build function runs, because they all append to it.
// Folding is checked first, so a folded card looks the same in structure whatever its status.
PracticeModeCard::PracticeModeCard(Props props, QWidget* parent) : QWidget(parent), props_(std::move(props)) {
    setAccessibleName(QStringLiteral("Practice mode"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(18, 16, 18, 16);
    column_->setSpacing(12);
    if (props_.collapsed) {
        buildCollapsed();
        return;
    }
    // There is no default branch, so a status added to the enum needs its own case here, or the
    // open card stays an empty frame. The folded card has a similar switch for its tag.
    switch (props_.state.status) {
    case PracticeStatus::completed: buildCompleted(); break;
    case PracticeStatus::inProgress: buildInProgress(); break;
    case PracticeStatus::notStarted: buildNotStarted(); break;
    }
}

void PracticeModeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // A one pixel pen is centred on its path, so the rectangle is pulled in by half a pixel on
    // each side. On a 300 pixel wide card the path runs from 0.5 to 299.5, which keeps the whole
    // border inside the widget and on sharp pixel edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// Adds the title row with an optional status tag and the fold button. An empty `status` leaves the
// tag out, and the tone and icon are then not used at all, which is how the not-started body calls
// it.
void PracticeModeCard::addHeader(const QString& status, const QString& statusTone, const QString& statusIcon) {
    auto* header = new QWidget(this);
    auto* layout = row(header, 8);
    layout->addWidget(text(QStringLiteral("PRACTICE MODE"), restyled(&AppTokens::overline, 800, &AppTokens::accent), header));
    layout->addStretch(1);
    if (!status.isEmpty()) layout->addWidget(tag(status, toneColor(statusTone), header, statusIcon));
    auto* fold = new IconButton(QStringLiteral("expand_less"), &AppTokens::muted, QStringLiteral("Fold practice card"), header);
    // The folded card's own name: unfolding rebuilds the page, and the keys stay on the control
    // that folds and unfolds the card, so the next Tab goes into it.
    fold->setObjectName(QString::fromLatin1(kFoldName));
    // Copied so that the click handler carries its own callback and does not read the card's
    // props. The callback may be empty, hence the test inside the handler.
    const auto toggle = props_.onToggleCollapse;
    connect(fold, &IconButton::clicked, this, [toggle] {
        if (toggle) toggle();
    });
    layout->addWidget(fold);
    column_->addWidget(header);
}

// The "AI suggests" box; its button is left out when it would repeat the body's main button.
void PracticeModeCard::addRecommendation(const QString& suppressedKey) {
    // Nothing is added when the recommendation is absent or empty. buildNotStarted makes the same
    // test to decide on its fallback hint, so the two conditions must stay in step or the card
    // could show both texts or neither.
    if (!props_.recommendation || props_.recommendation->isEmpty()) return;
    const auto& r = *props_.recommendation;
    // Only "success" and "warn" have their own colour; any other tone string falls back to the
    // accent, so an unfamiliar value still gives a readable box.
    const ColorRole tone = r.tone == QLatin1String("success") ? ColorRole(&AppTokens::success)
                           : r.tone == QLatin1String("warn")  ? ColorRole(&AppTokens::warning)
                                                              : ColorRole(&AppTokens::accent);
    auto* box = new RoundedBox(faded(tone, 0.08), faded(tone, 0.35), 12, this);
    auto* layout = column(box, 6, QMargins(14, 12, 14, 12));
    auto* head = new QWidget(box);
    auto* headRow = row(head, 6);
    auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 16, nullptr, head);
    // The icon is created without a colour role and given a colour already resolved against this
    // card, whereas the texts and the box receive the role itself.
    sparkle->setFixedColor(tone(this));
    headRow->addWidget(sparkle);
    headRow->addWidget(text(QStringLiteral("AI suggests"), restyled(&AppTokens::overline, 800, tone), head));
    headRow->addStretch(1);
    layout->addWidget(head);
    layout->addWidget(text(r.headline, restyled(&AppTokens::body, 700, &AppTokens::ink), box));
    if (!r.body.isEmpty()) layout->addWidget(text(r.body, restyled(&AppTokens::caption, 0, &AppTokens::muted), box));
    // Each body passes the key of its own main button: "start", "resume" or "review_all". A paused
    // card whose recommendation is "resume" thus keeps the headline and body text but shows no
    // second resume button, while a different action with a label gets one.
    if (r.actionKey != suppressedKey && !r.actionLabel.isEmpty()) {
        CustomButton::Props props;
        props.text = r.actionLabel;
        props.icon = QStringLiteral("arrow_forward");
        props.onTap = props_.onRecommendationAction;
        props.height = 36;
        props.radius = 18;
        props.fontSize = 13;
        props.backgroundColor = tone;
        props.textColor = &white;
        auto* button = new CustomButton(props, box);
        button->setAccessibleName(r.actionLabel);
        const QFontMetrics metrics(AppTokens::body(this).font);
        // The width follows the label, with 72 pixels added for the icon and the padding: a label
        // measuring 90 pixels gives a button of 162. Without a fixed width the pill would not be
        // tied to its text.
        button->setFixedWidth(metrics.horizontalAdvance(r.actionLabel) + 72);
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    column_->addWidget(box);
}

// Adds the "12 / 40 practised" line and the bar below it. The caller chooses both numbers, and
// they are not clamped here.
void PracticeModeCard::addProgress(int answered, int total) {
    auto* label = new QWidget(this);
    auto* layout = row(label, 0);
    layout->addWidget(text(QString::number(answered), restyled(&AppTokens::body, 700, &AppTokens::ink), label));
    layout->addWidget(text(QStringLiteral(" / ") + QString::number(total) + QStringLiteral(" practised"),
                           restyled(&AppTokens::body, 0, &AppTokens::muted), label),
                      1);
    column_->addWidget(label);
    // The casts keep the fraction, so 12 of 40 gives 0.3 rather than an integer 0. A total of zero
    // yields an empty bar instead of a division by zero.
    column_->addWidget(progressTrack(total > 0 ? double(answered) / double(total) : 0.0, this));
}

// Shared by the paused and the completed body. The three boxes have equal stretch, so they split
// the row evenly whatever their text.
void PracticeModeCard::addStatsAndChips(const PracticeSessionStats& s) {
    auto* stats = new QWidget(this);
    auto* statsRow = row(stats, 8);
    // Accuracy is optional, so a real 0 is shown as "0%" and only a missing value gives the dash.
    // The two times below have no such distinction: zero itself counts as "not known" and becomes
    // a dash.
    statsRow->addWidget(statBox(s.accuracy ? QString::number(*s.accuracy) + QLatin1Char('%') : QStringLiteral("—"),
                                QStringLiteral("Accuracy"), stats),
                        1);
    statsRow->addWidget(statBox(s.avgTimeSeconds > 0 ? QString::number(s.avgTimeSeconds) + QLatin1Char('s') : QStringLiteral("—"),
                                QStringLiteral("Avg time"), stats),
                        1);
    statsRow->addWidget(statBox(s.totalTimeSeconds > 0 ? formatMinutes(s.totalTimeSeconds) : QStringLiteral("—"),
                                QStringLiteral("Total"), stats),
                        1);
    column_->addWidget(stats);
    // Sits directly under the stats row because it explains the times shown there; it is left out
    // when the payload is missing or says it is not worth showing.
    if (props_.timePattern && props_.timePattern->isShowable())
        column_->addWidget(practice_insight_blocks::timePatternStrip(*props_.timePattern, this));

    // The count chips wrap onto a second line when the card is narrow.
    auto* chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("countChips"));
    auto* chipRow = new ChipFlowLayout(chips, 6);
    // Correct and wrong are shown even at zero, so the pair is always there to compare. The saved
    // and error book chips appear only above zero.
    chipRow->addWidget(countTag(s.correctCount, QStringLiteral("Correct"), &AppTokens::success, chips, QStringLiteral("check")));
    chipRow->addWidget(countTag(s.wrongCount, QStringLiteral("Wrong"), &AppTokens::danger, chips, QStringLiteral("close")));
    if (s.bookmarkedCount > 0) chipRow->addWidget(countTag(s.bookmarkedCount, QStringLiteral("Saved"), &AppTokens::warning, chips, QStringLiteral("bookmark")));
    if (s.errorBookCount > 0)
        chipRow->addWidget(countTag(s.errorBookCount, QStringLiteral("Error Book"), &AppTokens::danger, chips, QStringLiteral("push_pin")));
    column_->addWidget(chips);
}

// The insight blocks under the controls, each only when its payload is worth showing.
void PracticeModeCard::addInsightBlocks() {
    // The order of these checks is the order on screen. Each payload is tested for presence before
    // its own method is called, since dereferencing an empty one is not allowed.
    if (props_.testGap && props_.testGap->isShowable())
        column_->addWidget(practice_insight_blocks::testGapBlock(*props_.testGap, props_.onTakeTimedTest, this));
    if (props_.weakConcepts && !props_.weakConcepts->isEmpty())
        column_->addWidget(new WeakConceptsBlock(*props_.weakConcepts, props_.onDrillWrong, this));
    // Two guards are needed: the payload may claim to have data, yet the block builder may still
    // return null when no bucket has questions, and a null widget must not reach the layout.
    if (props_.difficulty && props_.difficulty->hasAnyData())
        if (QWidget* block = practice_insight_blocks::difficultyBlock(*props_.difficulty, this)) column_->addWidget(block);
    if (props_.prediction && props_.prediction->isShowable())
        column_->addWidget(practice_insight_blocks::predictionBlock(*props_.prediction, props_.onTakeTimedTest, this));
    if (props_.relatedModules && !props_.relatedModules->isEmpty())
        column_->addWidget(new RelatedModulesBlock(*props_.relatedModules, props_.onOpenRelatedModule, this));
}

// The button opens the confirmation dialog and does not call `onRestart` itself; that happens only
// after the user has chosen it there.
void PracticeModeCard::addRestart() {
    CustomButton::Props props;
    props.text = QStringLiteral("Restart Practice");
    props.icon = QStringLiteral("refresh");
    props.height = 36;
    props.fontSize = 13;
    props.textColor = &AppTokens::muted;
    // A QPointer turns null when the card is destroyed, so the stored callback does nothing if it
    // is run after that, for instance once the page has been rebuilt.
    QPointer<PracticeModeCard> self(this);
    props.onTap = [self] {
        if (self) self->confirmRestart();
    };
    auto* button = new CustomButton(props, this);
    button->setAccessibleName(QStringLiteral("Restart Practice"));
    button->setFixedWidth(200);
    column_->addWidget(button, 0, Qt::AlignHCenter);
}

// Takes its total from the props rather than from the session stats, since a practice that has not
// begun may have none.
void PracticeModeCard::buildNotStarted() {
    addHeader(QString(), QString(), QString());
    addRecommendation(QStringLiteral("start"));
    addProgress(0, props_.totalQuestions);
    // The general explanation stands in for a recommendation and is shown only when there is none,
    // so the reader gets one piece of advice above the start button.
    if (!props_.recommendation || props_.recommendation->isEmpty())
        column_->addWidget(text(QStringLiteral("Answer one question at a time. See the explanation right after. Save & exit "
                                               "anytime — your progress sticks."),
                                restyled(&AppTokens::caption, 0, &AppTokens::muted), this));
    column_->addWidget(primaryButton(QStringLiteral("Start Practice"), QStringLiteral("play_arrow"), props_.onStart, this));
}

void PracticeModeCard::buildInProgress() {
    // A paused state without stats is tolerated: a default-constructed set is used, so the body
    // below can read its fields without further checks.
    const PracticeSessionStats s = props_.state.stats.value_or(PracticeSessionStats{});
    addHeader(QStringLiteral("Paused"), QStringLiteral("warning"), QStringLiteral("pause"));
    addRecommendation(QStringLiteral("resume"));
    addProgress(s.answeredCount, s.totalQuestions);
    addStatsAndChips(s);
    if (s.lastActiveAt)
        column_->addWidget(text(QStringLiteral("Last practised ") + timeAgo(*s.lastActiveAt, Clock::now()),
                                restyled(&AppTokens::caption, 0, &AppTokens::muted), this));
    // The stored index counts from zero and the label from one, so index 11 reads "Resume from
    // Q12". Testing the optional rather than the number keeps index 0 valid, giving "Resume from
    // Q1"; without an index the label stays general.
    const QString resume = s.resumeQuestionIndex ? QStringLiteral("Resume from Q") + QString::number(*s.resumeQuestionIndex + 1)
                                                 : QStringLiteral("Resume Practice");
    column_->addWidget(primaryButton(resume, QStringLiteral("play_arrow"), props_.onResume, this));
    auto* pair = new QWidget(this);
    auto* pairRow = row(pair, 8);
    // Passing a null action is how a button is shown as unavailable: with nothing answered,
    // "Review All (0)" stays in place but muted. Keeping both buttons holds the two halves of the
    // row at the same width from one visit to the next.
    pairRow->addWidget(secondaryButton(countLabel(QStringLiteral("Review All"), s.answeredCount), QStringLiteral("menu_book"),
                                       &AppTokens::accent, s.answeredCount >= 1 ? props_.onReviewAll : nullptr, pair),
                       1);
    pairRow->addWidget(secondaryButton(countLabel(QStringLiteral("Wrong"), s.wrongCount), QStringLiteral("close"), &AppTokens::danger,
                                       s.wrongCount >= 1 ? props_.onDrillWrong : nullptr, pair),
                       1);
    column_->addWidget(pair);
    // Unlike the pair above, this button disappears altogether when there is nothing bookmarked or
    // the feature is switched off by the props.
    if (props_.showBookmarked && s.bookmarkedCount > 0)
        column_->addWidget(secondaryButton(countLabel(QStringLiteral("Bookmarked"), s.bookmarkedCount), QStringLiteral("bookmark"),
                                           &AppTokens::warning, props_.onPracticeBookmarked, this));
    addInsightBlocks();
    addRestart();
}

// Resembles the paused body, but the main button reviews instead of resuming, and secondary
// buttons without anything to act on are dropped rather than muted.
void PracticeModeCard::buildCompleted() {
    const PracticeSessionStats s = props_.state.stats.value_or(PracticeSessionStats{});
    addHeader(QStringLiteral("Complete"), QStringLiteral("success"), QStringLiteral("check"));
    addRecommendation(QStringLiteral("review_all"));
    // The test is for whether a number of days came back at all, and the reminder is skipped when
    // none did. Its button uses the same review action as the main button further down.
    if (const auto days = daysSinceCompletion(s.completedAt, Clock::now()))
        column_->addWidget(practice_insight_blocks::spacedReviewReminder(*days, props_.onReviewAll, this));
    // The total is passed twice, so a finished session reads "40 / 40" with a full bar and does
    // not depend on the answered count.
    addProgress(s.totalQuestions, s.totalQuestions);
    addStatsAndChips(s);
    if (s.completedAt)
        column_->addWidget(text(QStringLiteral("Completed ") + dateLabel(*s.completedAt), restyled(&AppTokens::caption, 0,
                                                                                                   &AppTokens::muted), this));
    column_->addWidget(primaryButton(QStringLiteral("Review All"), QStringLiteral("menu_book"), props_.onReviewAll, this));
    auto* pair = new QWidget(this);
    auto* pairRow = row(pair, 8);
    if (s.wrongCount > 0)
        pairRow->addWidget(secondaryButton(countLabel(QStringLiteral("Wrong"), s.wrongCount), QStringLiteral("close"),
                                           &AppTokens::danger, props_.onDrillWrong, pair),
                           1);
    if (props_.showBookmarked && s.bookmarkedCount > 0)
        pairRow->addWidget(secondaryButton(countLabel(QStringLiteral("Bookmarked"), s.bookmarkedCount), QStringLiteral("bookmark"),
                                           &AppTokens::warning, props_.onPracticeBookmarked, pair),
                           1);
    // The row may have received no button. It is already a child of the card, so merely leaving it
    // out of the column would keep an unplaced widget at the card's top left corner; it is deleted
    // instead. Deleting it also removes it from its parent.
    if (pairRow->count() > 0) column_->addWidget(pair);
    else delete pair;
    addInsightBlocks();
    addRestart();
}

// Folded: the whole card is one button that unfolds it.
void PracticeModeCard::buildCollapsed() {
    // Replaces the wide margins set in the constructor, because the tappable box brings its own
    // inner padding and should reach nearly to the card's edge.
    column_->setContentsMargins(4, 4, 4, 4);
    auto* box = new TapBox({}, {}, 14, props_.onToggleCollapse, this);
    box->setAccessibleName(QStringLiteral("Practice mode, show details"));
    box->setObjectName(QString::fromLatin1(kFoldName));
    auto* layout = column(box, 6, QMargins(14, 12, 14, 12));
    auto* head = new QWidget(box);
    auto* headRow = row(head, 8);
    headRow->addWidget(text(QStringLiteral("PRACTICE MODE"), restyled(&AppTokens::overline, 800, &AppTokens::accent), head));
    // Here a practice not yet begun gets a tag of its own, whereas the open card shows none for
    // it.
    switch (props_.state.status) {
    case PracticeStatus::completed: headRow->addWidget(tag(QStringLiteral("Complete"), &AppTokens::success, head)); break;
    case PracticeStatus::inProgress: headRow->addWidget(tag(QStringLiteral("Paused"), &AppTokens::warning, head)); break;
    case PracticeStatus::notStarted: headRow->addWidget(tag(QStringLiteral("Not started"), &AppTokens::muted, head)); break;
    }
    headRow->addStretch(1);
    headRow->addWidget(new KitIconView(QStringLiteral("expand_more"), 22, &AppTokens::muted, head));
    layout->addWidget(head);

    auto* line = new QWidget(box);
    auto* lineRow = row(line, 8);
    // Decided by the presence of stats, not by the status, since the numbers in the other branch
    // all come from them. Without stats the line gives the total from the props, for example "40
    // Qs available — tap to expand".
    if (!props_.state.stats) {
        lineRow->addWidget(text(QString::number(props_.totalQuestions) + QStringLiteral(" Qs available — tap to expand"),
                                restyled(&AppTokens::caption, 0, &AppTokens::muted), line));
    } else {
        const PracticeSessionStats& s = *props_.state.stats;
        lineRow->addWidget(text(QString::number(s.answeredCount) + QStringLiteral(" / ") + QString::number(s.totalQuestions),
                                restyled(&AppTokens::body, 700, &AppTokens::ink), line));
        // Accuracy and last activity are optional and tested for presence, so an accuracy of 0
        // still shows "0% acc"; the counts are tested against zero and left out when there is
        // nothing to report.
        if (s.accuracy)
            lineRow->addWidget(tag(QString::number(*s.accuracy) + QStringLiteral("% acc"), toneColor(accuracyChipTone(*s.accuracy)), line));
        if (s.wrongCount > 0)
            lineRow->addWidget(text(QStringLiteral("✗ ") + QString::number(s.wrongCount) + QStringLiteral(" wrong"),
                                    restyled(&AppTokens::caption, 600, &AppTokens::danger), line));
        if (s.bookmarkedCount > 0)
            lineRow->addWidget(text(QStringLiteral("🔖 ") + QString::number(s.bookmarkedCount),
                                    restyled(&AppTokens::caption, 600, &AppTokens::warning), line));
        if (s.lastActiveAt)
            lineRow->addWidget(text(shortTimeAgo(*s.lastActiveAt, Clock::now()), restyled(&AppTokens::caption, 0,
                                                                                          &AppTokens::muted), line));
    }
    lineRow->addStretch(1);
    layout->addWidget(line);
    column_->addWidget(box);
}

namespace practice_mode_card_detail {

// The choice travels as an integer: the buttons pass it to Overlays::close, and runRestartDialog
// casts the dialog's answer back to this type.
enum class RestartChoice { cancel, restart, drillWrong };

// The restart confirmation: with enough wrong answers it advises drilling them instead.
QWidget* restartDialogContent(const PracticeSessionStats& s, QWidget*& focusTarget) {
    // One piece of advice drives the title, the text and the set of buttons, so the three agree
    // with each other.
    const RestartAdvice advice = restartAdvice(s);
    // Created without a parent; the caller passes it on to Overlays::showDialog.
    auto* content = new QWidget;
    content->setMinimumWidth(420);
    content->setMaximumWidth(520);
    auto* layout = column(content, 12, QMargins(22, 20, 22, 18));
    auto* title = new QWidget(content);
    auto* titleRow = row(title, 8);
    if (advice.drillFirst) titleRow->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 20, &AppTokens::accent, title));
    titleRow->addWidget(text(advice.drillFirst ? QStringLiteral("Before you restart…") : QStringLiteral("Restart Practice?"),
                             restyled(&AppTokens::titleMd, 700, &AppTokens::ink), title),
                        1);
    layout->addWidget(title);
    if (advice.drillFirst) {
        // With 12 wrong out of 40 this reads "Drilling your 12 wrong Qs … re-doing all 40". The
        // "3×" and "~80%" are fixed wording and do not follow the counts; the minutes in the
        // callout below come from the advice.
        layout->addWidget(text(QStringLiteral("Drilling your ") + QString::number(s.wrongCount) +
                                   QStringLiteral(" wrong Qs is usually 3× more effective than re-doing all ") +
                                   QString::number(s.totalQuestions) + QStringLiteral(". Same improvement, ~80% less time."),
                               restyled(&AppTokens::body, 0, &AppTokens::ink2), content));
        auto* callout = new RoundedBox(faded(&AppTokens::danger, 0.08), faded(&AppTokens::danger, 0.4), 8, content);
        auto* calloutColumn = column(callout, 2, QMargins(12, 10, 12, 10));
        calloutColumn->addWidget(text(QStringLiteral("Recommended: Drill ") + QString::number(s.wrongCount) + QStringLiteral(" Wrong (~") +
                                          QString::number(advice.drillMinutes) + QStringLiteral(" min)"),
                                      restyled(&AppTokens::body, 700, &AppTokens::danger), callout));
        calloutColumn->addWidget(text(QStringLiteral("instead of restarting all ") + QString::number(s.totalQuestions) +
                                          QStringLiteral(" (~") + QString::number(advice.restartMinutes) + QStringLiteral(" min)"),
                                      restyled(&AppTokens::caption, 0, &AppTokens::ink2), callout));
        layout->addWidget(callout);
    } else {
        layout->addWidget(text(QStringLiteral("Your current progress (") + QString::number(s.answeredCount) + QStringLiteral(" of ") +
                                   QString::number(s.totalQuestions) +
                                   QStringLiteral(" answered) will be archived. You'll start fresh from Q1."),
                               restyled(&AppTokens::body, 0, &AppTokens::ink2), content));
    }
    auto* actions = new QWidget(content);
    auto* actionRow = row(actions, 8);
    actionRow->addStretch(1);
    // Adds one button that closes the dialog with its choice. The helper itself may capture by
    // reference because it is used only while this function runs, but the tap handler runs later
    // and therefore takes `content` and `choice` by value.
    const auto add = [&](sheet_parts::CtaButton::Kind kind, const QString& label, const QString& icon, RestartChoice choice) {
        auto* button = new sheet_parts::CtaButton(kind, label, icon, [content, choice] {
            Overlays::close(content, int(choice));
        }, 40, actions);
        button->setAccessibleName(label);
        actionRow->addWidget(button);
        return button;
    };
    focusTarget = add(sheet_parts::CtaButton::Kind::link, QStringLiteral("Cancel"), QString(), RestartChoice::cancel);
    // When drilling is advised, restarting remains possible but becomes the quieter ghost button,
    // and the emphasised one drills. Otherwise the emphasised button is the restart itself.
    if (advice.drillFirst) {
        add(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Restart anyway"), QString(), RestartChoice::restart);
        add(sheet_parts::CtaButton::Kind::danger, QStringLiteral("Drill Wrong"), QStringLiteral("close"), RestartChoice::drillWrong);
    } else {
        add(sheet_parts::CtaButton::Kind::danger, QStringLiteral("Restart"), QString(), RestartChoice::restart);
    }
    layout->addWidget(actions);
    return content;
}

// Shows the dialog, waits for the answer and runs the matching callback. All parameters are taken
// by value so that they live in the coroutine's frame: the card may be destroyed while the dialog
// is open, and after the wait only these copies are used, never the card.
QCoro::Task<void> runRestartDialog(QPointer<QWidget> context, PracticeSessionStats stats, std::function<void()> onRestart,
                                   std::function<void()> onDrillWrong) {
    if (!context) co_return;
    QWidget* focusTarget = nullptr;
    QWidget* content = restartDialogContent(stats, focusTarget);
    auto dialog = Overlays::showDialog(context, content);
    const QVariant answer = co_await std::move(dialog);
    // An invalid answer carries no choice, so the coroutine ends without action, just as it does
    // for Cancel.
    if (!answer.isValid()) co_return;
    const auto choice = RestartChoice(answer.toInt());
    // Cancel matches neither test. The callbacks may be empty, and calling an empty std::function
    // would throw, so each is checked first.
    if (choice == RestartChoice::restart && onRestart) onRestart();
    if (choice == RestartChoice::drillWrong && onDrillWrong) onDrillWrong();
}

}  // namespace practice_mode_card_detail

// Starts the dialog as a task of its own and hands it copies of the stats and callbacks. If the
// state has no stats, default ones are used, and the advice and the texts are then based on those.
void PracticeModeCard::confirmRestart() {
    startTask(QStringLiteral("practice restart dialog"),
              runRestartDialog(QPointer<QWidget>(this), props_.state.stats.value_or(PracticeSessionStats{}), props_.onRestart,
                               props_.onDrillWrong));
}

// Collects everything the card needs from the hub at the moment of the call. The card does not
// follow later changes in the hub, so the caller has to build a new one to show them.
QWidget* buildPracticeModeCard(ShowTestHub& hub, const McqExamData& summary, bool collapsed, std::function<void()> toggle,
                               QWidget* parent) {
    using show_test_rules::LaunchKind;
    // The callbacks are kept by the card and copied into the restart dialog, so they can outlive
    // the hub. Each one holds this guarded pointer and does nothing once the hub is gone.
    QPointer<ShowTestHub> guard(&hub);
    // A factory: calling it launches nothing but returns a callback with the given kind fixed
    // inside, and the launch happens when that callback is run. Both captures are by value because
    // the returned callback outlives this function.
    const auto launch = [guard](LaunchKind kind) {
        return [guard, kind] {
            if (guard) startTask(QStringLiteral("hub practice launch"), guard->launchPracticeDirect(kind));
        };
    };
    PracticeModeCard::Props props;
    props.state = hub.practiceState().value_or(PracticeState::notStarted());
    // The most specific source wins: the session's own count, then the paper's if it has one, then
    // the exam summary. With 40 in the stats and 50 in the paper the result is 40. The open paused
    // and completed bodies read the stats directly, so this value matters to the not-started body
    // and to a folded card without stats.
    if (props.state.stats) props.totalQuestions = props.state.stats->totalQuestions;
    else if (hub.effectivePaper() && hub.effectivePaper()->totalQuestions) props.totalQuestions = int(*hub.effectivePaper()->totalQuestions);
    else props.totalQuestions = int(summary.totalQuestions);
    props.onStart = launch(LaunchKind::fresh);
    props.onResume = launch(LaunchKind::resume);
    props.onReviewAll = [guard] {
        if (guard) startTask(QStringLiteral("hub review all"), guard->onPracticeReviewAll());
    };
    // Used in several places: the "Wrong" button, the weak concepts block and the drill choice of
    // the restart dialog, so a change here affects all of them.
    props.onDrillWrong = launch(LaunchKind::wrongOnly);
    props.onPracticeBookmarked = launch(LaunchKind::bookmarkedOnly);
    props.onRestart = [guard] {
        if (guard) startTask(QStringLiteral("hub practice restart"), guard->onPracticeRestart());
    };
    props.onRecommendationAction = [guard] {
        if (guard) startTask(QStringLiteral("hub recommendation"), guard->onRecommendationTap());
    };
    // Shared by the test gap block and the prediction block.
    props.onTakeTimedTest = [guard] {
        if (guard) startTask(QStringLiteral("hub take test"), guard->launchTestMode());
    };
    props.onOpenRelatedModule = [guard](const practice_insights::RelatedModule& module) {
        if (guard) startTask(QStringLiteral("hub related module"), guard->onOpenRelatedModule(module));
    };
    // Any of these payloads may be absent; the card tests each one before it shows the matching
    // block.
    props.recommendation = hub.recommendation();
    props.weakConcepts = hub.weakConcepts();
    props.difficulty = hub.difficulty();
    props.timePattern = hub.timePattern();
    props.testGap = hub.testGap();
    props.relatedModules = hub.relatedModules();
    props.prediction = hub.prediction();
    props.collapsed = collapsed;
    // The last use of `toggle`, so it can be moved. It serves both shapes: the fold button of the
    // open card and the whole box of the folded one.
    props.onToggleCollapse = std::move(toggle);
    props.showBookmarked = true;
    return new PracticeModeCard(std::move(props), parent);
}
