/*
 * Builds the widgets a student sees around a question still to be answered, from the number pill
 * down to the action bar, along with the waiting panel and the skip offer. The constructors read
 * the bundle, question or option once, lay out their children and keep little more than what
 * painting needs. Choices, marks and navigation leave through callbacks, and nothing here writes
 * back to the bundle. A changed selection, mark or bookmark therefore shows once the widget is
 * built again from new data.
 */
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/shared_attempt/view/question_image_or_table.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/focus_return.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/smart_content/content_format.h"

namespace {
namespace attempt_question_detail {

// Returns a closure, not a finished style: the colour function runs when the style is asked for,
// with the widget that asks. The arguments are captured by value, so the closure may outlive this
// call.
KitText::StyleFor textStyle(int weight, double size, QColor (*color)(const QObject*), double height = 1.3) {
    return [=](const QObject* c) { return AppTokens::base(c, weight, size, color(c), height); };
}


}  // namespace attempt_question_detail
}  // namespace

using namespace attempt_question_detail;

// ---- header ----

AttemptQuestionHeader::AttemptQuestionHeader(const AttemptBundle& bundle, QWidget* parent)
    : QWidget(parent), pill_(QStringLiteral("Q%1").arg(bundle.currentIndex + 1)) {
    // The index counts from 0 and the pill from 1, so index 2 gives "Q3". The fixed height of 30
    // also sets the pill, which paintEvent derives from height().
    setObjectName(QStringLiteral("AttemptQuestionHeader"));
    setFixedHeight(30);
    auto* row = new QHBoxLayout(this);
    // 64 is the pill's 56 plus a gap of 8, the same as the row's spacing. Change it together with
    // the width in paintEvent, or the text runs into the pill.
    row->setContentsMargins(64, 0, 0, 0);  // the pill is painted in the first 56
    row->setSpacing(8);
    row->addWidget(new KitText(QStringLiteral("of %1").arg(bundle.questions.size()), textStyle(500, 13, &AppTokens::muted), this));
    const AttemptQuestion* q = bundle.current();
    // Without a current question or a display id the stretch below takes the id's place, so "of
    // 20" stays beside the pill instead of spreading over the row.
    if (q && !q->mcqDisplayId.isEmpty()) {
        auto* dot = new KitIconView(QStringLiteral("circle"), 4, &AppTokens::muted, this);
        dot->setFixedSize(6, 6);
        row->addWidget(dot);
        auto* id = new KitText(q->mcqDisplayId, [](const QObject* c) {
            TextStyle s = AppTokens::base(c, 500, 13, AppTokens::muted(c));
            s = s.withTabularFigures();
            return s;
        }, this);
        id->setSingleLine();
        row->addWidget(id, 1);
    } else {
        row->addStretch(1);
    }
    // The pill is painted and has no child widget of its own, so the number has to be in the
    // accessible name. Index 2 of 20 questions reads "Question 3 of 20".
    setAccessibleName(QStringLiteral("Question %1 of %2").arg(bundle.currentIndex + 1).arg(bundle.questions.size()));
}

void AttemptQuestionHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    // Insets of 2 above and below leave 26 of the 30, and the corner radius of half that, 13,
    // makes the ends round.
    const QRectF pill(0, 2, 56, height() - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(accent, 0.12));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setFont(AppTokens::base(this, 800, 13).font);
    p.setPen(accent);
    p.drawText(pill, Qt::AlignCenter, pill_);
}

// ---- metadata ----

QuestionMetadataStrip::Inputs attemptMetadata(const AttemptQuestion& q) {
    QuestionMetadataStrip::Inputs m;
    m.displayId = q.mcqDisplayId;
    m.topicName = q.topicName;
    m.subtopicName = q.subtopicName;
    m.source = q.sourceTextbook;
    m.difficulty = q.calibratedDifficultyLabel.isEmpty() ? q.difficulty : q.calibratedDifficultyLabel;
    m.questionType = q.questionType;
    m.estimatedSeconds = q.estimatedTimeSeconds;
    m.wordCount = q.wordCount;
    // The flag is optional in the record; one that is not set counts as not image based.
    m.imageBased = q.isImageBased.value_or(false);
    m.tags = q.tags;
    return m;
}

// ---- stem ----

QWidget* buildQuestionStem(const AttemptQuestion& question, ContentEnv env, double fontSize, QWidget* parent,
                           ExtractedTableService* tables) {
    // The box belongs to `parent`, and the content and images belong to the box, so deleting the
    // box removes the whole stem.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("AttemptQuestionStem"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(new SmartQuestionContent(question.displayText(), fontSize, env, box));
    // Sets the first image a little further from the text than the images are from one another. A
    // stem without images gets no extra space at its end.
    if (!question.questionImages.isEmpty()) col->addSpacing(4);
    for (const QString& url : question.questionImages) col->addWidget(new QuestionImageOrTable(url, tables, env, box));
    return box;
}

// ---- option card ----

AttemptOptionCard::AttemptOptionCard(const AttemptOption& option, bool selected, ContentEnv env,
                                     std::function<void()> onChoose, QWidget* parent)
    : Tappable(parent), key_(option.key), selected_(selected), onChoose_(std::move(onChoose)) {
    // The card keeps the key, the selected flag and the callback; text and image live on in the
    // child widgets. `selected_` is fixed here, so showing another choice takes a new card.
    setObjectName(QStringLiteral("AttemptOptionCard"));
    setCursor(Qt::PointingHandCursor);
    // Option texts come HTML-escaped like the stems ("Valve area &lt;1.5 cm²"), and read as the stem does.
    const QString shown = decodeHtmlEntities(option.text);
    // The three strings go into one arg() call, which fills the places in a single pass. Chained
    // calls would take a "%2" inside an option's text for a placeholder. A selected option B reads
    // "Option B: ..., selected".
    setAccessibleName(QStringLiteral("Option %1: %2%3").arg(option.key, shown, selected ? QStringLiteral(", selected") : QString()));
    // The keys on an option stay on the same option when the question is drawn again once answered.
    FocusReturn::setTwinName(this, QStringLiteral("Option ") + option.key);
    auto* col = new QVBoxLayout(this);
    // The left margin is 14 to the circle, 28 for the circle and 12 after it, 54 in all.
    // paintEvent draws the circle at the same 14 and 28, so the two must change together.
    col->setContentsMargins(14 + 28 + 12, 14, 14, 14);
    col->setSpacing(8);
    auto* text = new KitText(shown, textStyle(500, 15, &AppTokens::ink, 1.4), this);
    // As tall as the letter circle, so a card with one short line still has room for the circle
    // and its margins.
    text->setMinimumHeight(28);
    // Lets a press on the words go through to the card beneath, which handles the tap.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(text);
    if (!option.image.isEmpty()) col->addWidget(new SmartImage(option.image, 200, QStringLiteral("Option image"), env, this));
}

// An empty callback leaves a card that can be tapped without effect. Tapping a selected card calls
// it again, and the selection is not changed here.
void AttemptOptionCard::tap() {
    if (onChoose_) onChoose_();
}

void AttemptOptionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    // Inset by 1 because the outline is centred on the box edge: the selected pen of 1.5 reaches
    // 0.75 outward and would otherwise be cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Selected wins over hovered, so the pointer does not weaken the outline of the chosen card.
    p.setPen(QPen(selected_ ? accent : (hovered() ? kit_color::at(accent, 0.5) : AppTokens::border(this)), selected_ ? 1.5 : 1));
    p.setBrush(selected_ ? kit_color::at(accent, 0.06) : AppTokens::surface(this));
    p.drawRoundedRect(box, 12, 12);
    const QRectF circle(14, 14, 28, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(selected_ ? accent : AppTokens::surface2(this));
    p.drawEllipse(circle);
    p.setFont(AppTokens::base(this, 700, 13).font);
    p.setPen(selected_ ? QColor(Qt::white) : AppTokens::ink(this));
    p.drawText(circle, Qt::AlignCenter, key_);
    // Drawn last, so the card's fill and circle cannot cover the ring.
    paintFocusRing(p, box, 12);
}

// ---- bottom bar ----

bool AttemptBottomBar::shownFor(const AttemptBundle& bundle) {
    const AttemptQuestion* q = bundle.current();
    // False in one case alone: practice with a current question that is answered. The null test
    // comes before isAnswered(), so a bundle without a current question still shows the bar.
    return bundle.mode != AttemptMode::practice || !q || !q->isAnswered();
}

AttemptBottomBar::AttemptBottomBar(const AttemptBundle& bundle, std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AttemptBottomBar"));
    // `cb` is a reference into the bundle, but the lambdas below capture it by value, which copies
    // the callbacks themselves. The buttons can thus be pressed after the bundle passed in is
    // gone.
    const AttemptCallbacks& cb = bundle.callbacks;
    const AttemptQuestion* q = bundle.current();
    // Captured by value too, so the buttons act on the question the bar was built for, even if the
    // host has since moved on.
    const int i = bundle.currentIndex;
    const bool practice = bundle.mode == AttemptMode::practice;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 10, 16, 8);
    col->setSpacing(8);
    // Tested as a whole first, so a host with neither callback gets no empty row and no gap for
    // it.
    if (!practice && q && (cb.onToggleMark || cb.onToggleGuess)) {
        auto* marks = new QHBoxLayout;
        marks->setSpacing(8);
        // The state is read at build time and its opposite is sent: an unmarked question sends
        // true. Another press on the same bar sends true again, so the bar must be rebuilt after a
        // change before it can unmark. Guess and the bookmark work the same way.
        if (cb.onToggleMark)
            marks->addWidget(new MarkGuessButton({QStringLiteral("Mark"), QStringLiteral("bookmark_border"), q->markedForReview,
                                                  [](const QObject* c) { return AppTokens::warning(c); },
                                                  [cb, i, on = q->markedForReview] { cb.onToggleMark(i, !on); }},
                                                 this),
                             1);
        if (cb.onToggleGuess)
            marks->addWidget(new MarkGuessButton({QStringLiteral("Guess"), QStringLiteral("help_outline"), q->isGuess,
                                                  [](const QObject* c) { return AppTokens::accent(c); },
                                                  [cb, i, on = q->isGuess] { cb.onToggleGuess(i, !on); }},
                                                 this),
                             1);
        col->addLayout(marks);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The bookmark and query buttons do not depend on the mode; they need a host callback and a
    // current question.
    if (cb.onToggleBookmark && q) {
        const bool on = q->bookmarked;
        auto* chip = new AttemptIconButton(on ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                                           on ? QStringLiteral("Remove bookmark") : QStringLiteral("Bookmark question"),
                                           on ? std::function<QColor(const QObject*)>(&AppTokens::accent)
                                              : std::function<QColor(const QObject*)>(&AppTokens::muted),
                                           [cb, i, on] { cb.onToggleBookmark(i, !on); }, true, this);
        chip->setObjectName(QStringLiteral("AttemptBookmarkChip"));
        row->addWidget(chip);
    }
    if (cb.onRaiseQuery && q) {
        auto* raise = new AttemptIconButton(QStringLiteral("flag"), QStringLiteral("Raise Query"), &AppTokens::muted,
                                            [cb, i] { cb.onRaiseQuery(i); }, true, this);
        raise->setObjectName(QStringLiteral("AttemptRaiseQueryChip"));
        row->addWidget(raise);
    }
    if (!practice) {
        const bool last = bundle.isLast();
        // The host's callback decides whether Submit is offered, while pressing it runs the
        // `onSubmit` argument. On question 20 of 20 without that callback, isLast and nextEnabled
        // are both false: the row offers no Submit, and Next is disabled.
        const bool canSubmit = last && bool(cb.onSubmit);
        PrevNextRow::Props props;
        props.isFirst = i <= 0;
        props.isLast = canSubmit;
        props.nextEnabled = !last;
        // The range tests are repeated inside the callbacks, so a call at either end cannot ask
        // for index -1 or one past the last question.
        props.onPrevious = [cb, i] { if (i > 0) cb.onNavigate(i - 1); };
        props.onNext = [cb, i, last] { if (!last) cb.onNavigate(i + 1); };
        props.onSubmit = onSubmit;
        // Set in this branch alone. In practice it stays null, and callers of prevNext() must
        // allow for that.
        prevNext_ = new PrevNextRow(props, this);
        row->addWidget(prevNext_, 1);
    } else {
        // Takes the place of Previous/Next and keeps the icon buttons at the left.
        row->addStretch(1);
    }
    col->addLayout(row);
    // On a 4K pane the bar's surface runs its width while its controls keep one column in the
    // middle: "Previous" and "Next" a reach apart, not the screen's width.
    ColumnSides::keep(this, 16);
}

void AttemptBottomBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.setPen(AppTokens::border(this));
    p.drawLine(0, 0, width(), 0);
}

// ---- empty right panel ----

AttemptEmptyRightPanel::AttemptEmptyRightPanel(bool practice, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AttemptEmptyRightPanel"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(32, 48, 32, 48);
    col->setSpacing(12);
    // One share of the free height goes above and two below, at the end: with 300 to spare, 100
    // above and 200 below, so the text sits a little over the middle.
    col->addStretch(1);
    auto* icon = new KitIconView(practice ? QStringLiteral("auto_awesome") : QStringLiteral("assignment_turned_in"), 32, &AppTokens::muted, this);
    icon->setFixedSize(72, 72);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    auto* heading = new KitText(practice ? QStringLiteral("Answer to see the explanation") : QStringLiteral("Explanations come after you submit"),
                                textStyle(700, 16, &AppTokens::muted), this);
    heading->setObjectName(QStringLiteral("emptyPanelHeading"));
    // The label fills the column's width, so the centring is set on the text itself, which also
    // centres wrapped lines.
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    col->addWidget(heading);
    auto* line = new KitText(practice ? QStringLiteral("AI insights and the full breakdown appear here as soon as you pick an option.")
                                      : QStringLiteral("The test is scored at the end: every answer and its explanation are in the solutions then."),
                             textStyle(400, 13, &AppTokens::muted), this);
    line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    col->addWidget(line);
    col->addStretch(2);
}

// ---- skip nudge ----

AttemptSkipNudge::AttemptSkipNudge(std::function<void()> onSkip, QWidget* parent) : QWidget(parent), offersSkip_(bool(onSkip)) {
    setObjectName(QStringLiteral("AttemptSkipNudge"));
    setAccessibleName(message());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(10);
    row->addWidget(new KitIconView(QStringLiteral("lightbulb"), 20, &AppTokens::warning, this));
    row->addWidget(new KitText(message(), textStyle(500, 13, &AppTokens::ink), this), 1);
    // Without a callback the nudge keeps its message and Dismiss but has no Skip; offersSkip()
    // reports the same test.
    if (onSkip) {
        auto* skip = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Skip"), QString(),
                                                [this, onSkip] {
                                                    // Hides first, so the nudge is already off the
                                                    // screen when the callback moves on, and no member
                                                    // is used after the callback.
                                                    hide();
                                                    onSkip();
                                                },
                                                36, this);
        skip->setObjectName(QStringLiteral("AttemptSkipNudgeSkip"));
        row->addWidget(skip);
    }
    auto* close = new DismissButton(QStringLiteral("Dismiss"), this);
    // Dismiss hides the widget without calling onSkip or deleting it, so its owner can show it
    // again.
    connect(close, &QAbstractButton::clicked, this, &QWidget::hide);
    row->addWidget(close);
}

void AttemptSkipNudge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // The half-pixel inset puts the 1-wide outline on whole pixels inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
