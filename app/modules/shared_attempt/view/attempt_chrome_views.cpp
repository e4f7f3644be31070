/*
 * Builds and paints the bars around the attempt screen: the top bar with its buttons and clocks,
 * the section dots, the row of question numbers and the tally of answers. The constructors copy
 * what they need out of an AttemptBundle, and the paint handlers work from those copies and the
 * theme's colours. After that, setClock passes new remaining times to the countdown chips in
 * place, while the question clock reads its elapsed time from a source function. Taps leave
 * through callbacks handed in with the bundle or the actions; the widgets here do not change the
 * attempt themselves.
 */
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/discuss_button.h"
#include "app/modules/shared_attempt/view/attempt_timer_chips.h"
#include "app/widgets/attempt/exam_timer_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/modules/shared_attempt/view/question_palette.h"

namespace {
namespace attempt_chrome_detail {

// Keeps the colour function rather than a colour, so each call of the style asks for the colour
// anew, for the object it is given.
KitText::StyleFor styleOf(int weight, double size, QColor (*color)(const QObject*)) {
    return [weight, size, color](const QObject* c) { return AppTokens::base(c, weight, size, color(c)); };
}

void fillBar(QWidget* w, bool lineBelow) {
    QPainter p(w);
    p.fillRect(w->rect(), AppTokens::surface(w));
    p.setPen(AppTokens::border(w));
    // The line sits on the last pixel row or the first: in a bar 52 high, y is 51 for a line below
    // and 0 for one above.
    const int y = lineBelow ? w->height() - 1 : 0;
    p.drawLine(0, y, w->width(), y);
}

}  // namespace attempt_chrome_detail
}  // namespace

using namespace attempt_chrome_detail;

// ---- icon button ----

AttemptIconButton::AttemptIconButton(QString icon, QString label, std::function<QColor(const QObject*)> color,
                                     std::function<void()> onTap, bool chip, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), color_(std::move(color)), onTap_(std::move(onTap)), chip_(chip) {
    // The button paints only an icon, so its label reaches the user through the accessible name
    // and the tooltip.
    setAccessibleName(label);
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(chip ? 38 : 40, chip ? 38 : 40);
}

void AttemptIconButton::tap() {
    // Calling an empty std::function throws, so a button without an action simply does nothing.
    if (onTap_) onTap_();
}

void AttemptIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the outline and its smoothed edge inside the widget: a 38 chip gets a circle
    // 36 across.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (chip_) {
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface2(this));
        p.drawEllipse(box);
    } else if (hovered() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), isDown() ? 0.12 : 0.06));
        p.drawEllipse(box);
    }
    KitIcon::paint(p, QRectF(rect()), icon_, color_(this), chip_ ? 18 : 22);
    // A radius of half the height makes the focus ring as round as the button. It is painted last,
    // over the icon.
    paintFocusRing(p, box, box.height() / 2);
}

// ---- exit pill ----

SaveAndExitPill::SaveAndExitPill(bool pauseStyle, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), pauseStyle_(pauseStyle), onTap_(std::move(onTap)) {
    // label() depends on pauseStyle_, which the initialiser list has already set.
    setAccessibleName(label());
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
}

QString SaveAndExitPill::label() const {
    // Wording and icon are all that the style changes; both run the same onTap_.
    return pauseStyle_ ? QStringLiteral("Pause & Exit") : QStringLiteral("Save & Exit");
}

QSize SaveAndExitPill::sizeHint() const {
    const QFontMetrics fm(AppTokens::base(this, 700, 13).font);
    // Text plus an 18 icon, a 6 gap and 12 of padding on each side. For text 80 wide that is 128,
    // and paintEvent leaves 128 - 36 - 12 = 80 for it. Change these numbers together with the ones
    // there.
    return {fm.horizontalAdvance(label()) + 18 + 6 + 24, 32};
}

void SaveAndExitPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    // Half a pixel in, so the 1-wide outline covers whole pixels and is not cut at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(accent, hovered() ? 0.5 : 0.25), 1));
    p.setBrush(kit_color::at(accent, isDown() ? 0.14 : 0.06));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(12, 0, 18, height()),
                   pauseStyle_ ? QStringLiteral("pause_circle_outline") : QStringLiteral("exit_to_app"), accent, 18);
    // Must stay the font that sizeHint measured (700, 13), or the label may no longer fit its box.
    const TextStyle style = AppTokens::base(this, 700, 13, accent);
    p.setFont(style.font);
    p.setPen(accent);
    p.drawText(QRectF(36, 0, width() - 36 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, label());
    paintFocusRing(p, box, box.height() / 2);
}

// ---- app bar ----

bool AttemptAppBar::showsQuestionClock(const AttemptBundle& bundle) {
    const AttemptQuestion* q = bundle.current();
    // Counts time only on an open practice question with no countdown running. The pointer is
    // tested before use, since there may be no current question.
    return bundle.mode == AttemptMode::practice && !bundle.remainingSeconds && q && !q->isAnswered();
}

QStringList AttemptAppBar::timerChipLabels(const AttemptBundle& bundle) {
    // Two chips need both times and the section's name; if the name or the total is missing, one
    // unnamed chip shows remainingSeconds.
    if (bundle.remainingSeconds && bundle.totalRemainingSeconds && bundle.sectionLabel)
        return {*bundle.sectionLabel, QStringLiteral("Total")};
    // A list holding one empty string, not an empty list: it stands for one chip without a label.
    if (bundle.remainingSeconds) return {QString()};
    return {};
}

// Lays out the row once, from left to right. Which clocks exist is settled here from the bundle,
// and setClock later only feeds the ones that were made.
AttemptAppBar::AttemptAppBar(const AttemptBundle& bundle, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("AttemptAppBar"));
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 12, 0);
    row->setSpacing(6);
    row->addWidget(new AttemptIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("Back"), &AppTokens::ink,
                                         actions_.onBack, false, this));
    auto* title = new KitText(bundle.title, styleOf(700, 17, &AppTokens::ink), this);
    title->setSingleLine();
    title->setAccessibleName(bundle.title);
    // The stretch gives the title all the width the buttons and clocks leave, and a single line
    // keeps it within the fixed height.
    row->addWidget(title, 1);
    row->addWidget(new AttemptIconButton(QStringLiteral("text_fields"), QStringLiteral("Adjust text size"),
                                         &AppTokens::ink2, actions_.onTextSize, false, this));
    if (showsQuestionClock(bundle)) {
        // A redraw of the bar for the same question keeps counting where it was.
        const qint64 carried = actions_.questionElapsedMs ? actions_.questionElapsedMs() / 1000 : 0;
        // Whole seconds, rounded down: 12,900 ms carries on from 12. Without a source the chip
        // starts at 0.
        clock_ = new PerQuestionTimerChip(bundle.currentIndex, int(carried), this);
        // The lambda owns a copy of the function, so the chip does not reach back into this bar's
        // actions.
        if (actions_.questionElapsedMs) clock_->setSource([source = actions_.questionElapsedMs] { return int(source() / 1000); });
        // 0 is passed when the question has no estimate.
        if (const AttemptQuestion* shown = bundle.current()) clock_->setEstimatedSeconds(shown->estimatedTimeSeconds.value_or(0));
        row->addWidget(clock_);
    }
    const AttemptQuestion* q = bundle.current();
    // Discussion is opened by question id, so without an id there is no button.
    if (q && !q->id.isEmpty())
        row->addWidget(new DiscussionIconButton(q->id, actions_.onDiscuss, this));
    const QStringList labels = timerChipLabels(bundle);
    for (int i = 0; i < labels.size(); ++i) {
        // timerChipLabels gives a first label only when remainingSeconds is set, and a second only
        // when the total is set too, so both optionals hold a value here.
        const int seconds = i == 0 ? *bundle.remainingSeconds : *bundle.totalRemainingSeconds;
        auto* chip = new AttemptTimerChip(seconds, labels[i], this);
        row->addWidget(chip);
        // The order matters to setClock: the section's or only countdown comes first, the total
        // second.
        timerChips_ << chip;
    }
    // Tests and mocks say "Pause & Exit"; the other modes, sections among them, say "Save & Exit".
    const bool pauseStyle = bundle.mode == AttemptMode::test || bundle.mode == AttemptMode::mock;
    row->addWidget(new SaveAndExitPill(pauseStyle, actions_.onSaveAndExit, this));
}

// Updates existing chips only. A time missing from the bundle leaves its chip as it was, and a
// time that had no chip at construction does not get one.
void AttemptAppBar::setClock(const AttemptBundle& bundle) {
    if (!timerChips_.isEmpty() && bundle.remainingSeconds) timerChips_.first()->setRemainingSeconds(*bundle.remainingSeconds);
    if (timerChips_.size() > 1 && bundle.totalRemainingSeconds) timerChips_.at(1)->setRemainingSeconds(*bundle.totalRemainingSeconds);
}

// Empty when the bar was built without a question clock.
QString AttemptAppBar::questionClockText() const { return clock_ ? clock_->text() : QString(); }


void AttemptAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// ---- section stepper ----

bool SectionProgressStepper::shownFor(const AttemptBundle& bundle) {
    // A single section has no progress to show, and without an index there is no dot to highlight.
    return bundle.sectionCount && *bundle.sectionCount > 1 && bundle.sectionIndex;
}

// Missing values become 0, so a stepper built for a bundle without sections paints no dots.
SectionProgressStepper::SectionProgressStepper(const AttemptBundle& bundle, QWidget* parent)
    : QWidget(parent), count_(bundle.sectionCount.value_or(0)), current_(bundle.sectionIndex.value_or(0)) {
    setObjectName(QStringLiteral("SectionProgressStepper"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 36);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitText(bundle.sectionLabel.value_or(QString()), styleOf(700, 13, &AppTokens::accent), this));
    head->addWidget(new KitText(QStringLiteral("Question %1 of %2").arg(bundle.currentIndex + 1).arg(bundle.questions.size()),
                                styleOf(500, 12, &AppTokens::muted), this),
                    1);
    col->addLayout(head);
    setFixedHeight(72);
}

void SectionProgressStepper::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The spacing below divides by count_ - 1, so a count of 1 must not get that far.
    if (count_ < 2) return;
    const double dot = 24, y = height() - 16 - dot / 2, left = 16 + dot / 2, right = width() - 16 - dot / 2;
    // Distance between dot centres. At a width of 360 the centres run from 28 to 332, so five
    // sections give 304 / 4 = 76: centres at 28, 104, 180, 256 and 332.
    const double step = (right - left) / (count_ - 1);
    // One line fewer than dots, each running from edge to edge: in that example the first goes
    // from 40 to 92. It takes the success colour once the section on its left is done.
    for (int k = 0; k + 1 < count_; ++k) {
        p.setPen(QPen(k < current_ ? AppTokens::success(this) : AppTokens::border(this), 2));
        p.drawLine(QPointF(left + k * step + dot / 2, y), QPointF(left + (k + 1) * step - dot / 2, y));
    }
    for (int k = 0; k < count_; ++k) {
        const QRectF r(left + k * step - dot / 2, y - dot / 2, dot, dot);
        // Progress follows position alone: sections before the current one count as done, whatever
        // was answered in them.
        const bool done = k < current_, now = k == current_;
        const QColor fill = done ? AppTokens::success(this) : now ? AppTokens::accent(this) : AppTokens::scaffold(this);
        // Done and current dots are outlined in their own fill; a coming dot is filled with the
        // background colour and so needs the border colour to be seen.
        p.setPen(QPen(done || now ? fill : AppTokens::border(this), 1.5));
        p.setBrush(fill);
        p.drawEllipse(r);
        if (done) {
            KitIcon::paint(p, r, QStringLiteral("check"), Qt::white, 14);
        } else {
            p.setFont(AppTokens::base(this, 700, 11).font);
            p.setPen(now ? QColor(Qt::white) : AppTokens::muted(this));
            p.drawText(r, Qt::AlignCenter, exam_timer_rules::sectionLetter(k));
        }
    }
}

// ---- number strip ----

AttemptStripCell::AttemptStripCell(const AttemptBundle& bundle, int index, QWidget* parent)
    : Tappable(parent), index_(index), current_(index == bundle.currentIndex), onNavigate_(bundle.callbacks.onNavigate) {
    // The index must lie within the bundle's questions: at() does not accept one outside them.
    const AttemptQuestion& q = bundle.questions.at(index);
    // The mark wins over the answer, so a question both marked and answered has the marked status
    // and does not get a right or wrong colour.
    status_ = q.markedForReview ? QuestionStatus::marked
              : q.isAnswered()  ? QuestionStatus::answered
                                : QuestionStatus::notVisited;
    // A guess counts only on a marked or answered cell; an untouched one ignores the flag.
    guess_ = status_ != QuestionStatus::notVisited && q.isGuess;
    // Correctness is recorded in practice only, so in the other modes neither the colours nor the
    // accessible name can give it away.
    if (bundle.mode == AttemptMode::practice && q.isAnswered()) verdict_ = q.isCorrect();
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    QString name = QStringLiteral("Question %1").arg(index + 1);
    // Follows the same precedence as the painting: a marked question is read out as marked even
    // when a verdict is known.
    if (status_ == QuestionStatus::marked) name += QStringLiteral(", marked for review");
    else if (verdict_ && *verdict_) name += QStringLiteral(", correct");
    else if (verdict_) name += QStringLiteral(", wrong");
    else if (status_ == QuestionStatus::answered) name += QStringLiteral(", answered");
    if (current_) name += QStringLiteral(", current");
    setAccessibleName(name);
}

AttemptStripCell::Paint AttemptStripCell::paintFor() const {
    // The shared palette colours are the base; the verdict below overrides them in one case only.
    const PaletteCellColors c = ExamPaletteColors::forStatus(this, current_, status_, guess_);
    Paint out{c.fill, c.border, c.text, c.marker, current_ ? 2.0 : 1.0};
    // A plain right answer in practice turns the success colour with a white number, a wrong one
    // the danger colour. Guesses and marked cells keep the palette's colours. If the cell is also
    // the current one, its 2-wide border and heavier number still set it apart.
    if (verdict_ && !guess_ && status_ == QuestionStatus::answered) {
        out.fill = out.border = *verdict_ ? AppTokens::success(this) : AppTokens::danger(this);
        out.text = Qt::white;
    }
    return out;
}

void AttemptStripCell::tap() {
    // Passes the index from 0, although the cell shows it from 1.
    if (onNavigate_) onNavigate_(index_);
}

void AttemptStripCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Paint look = paintFor();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(look.border, look.borderWidth));
    p.setBrush(look.fill);
    p.drawRoundedRect(box, 8, 8);
    p.setFont(AppTokens::base(this, current_ ? 800 : 700, 12).font);
    p.setPen(look.text);
    p.drawText(box, Qt::AlignCenter, QString::number(index_ + 1));
    // The small icon needs the marked status and a marker colour from the palette.
    if (status_ == QuestionStatus::marked && look.marker) KitIcon::paint(p, QRectF(1, 1, 11, 11), QStringLiteral("bookmark"), *look.marker, 9);
    paintFocusRing(p, box, 8);
}

// Builds one of two forms. The wide one hands the items to a QuestionPalette; the narrow one makes
// its own cells in a scroll area, and only that form uses cells_ and the scrolling in showEvent.
AttemptPaletteStrip::AttemptPaletteStrip(const AttemptBundle& bundle, bool wide, QWidget* parent)
    : QWidget(parent), current_(bundle.currentIndex) {
    setObjectName(QStringLiteral("v4-attempt-palette-strip"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 6, 0, 6);
    if (wide) {
        // Wide windows: the system's palette, one row of its cells with their markers.
        QuestionPalette::Props props;
        props.context = paletteContext(bundle.mode);
        props.items = paletteItems(bundle);
        props.currentIndex = bundle.currentIndex;
        props.onTap = bundle.callbacks.onNavigate;
        props.scrollable = true;
        palette_ = new QuestionPalette(props, this);
        palette_->setContentsMargins(12, 0, 12, 0);
        outer->setContentsMargins(12, 6, 12, 6);
        outer->addWidget(palette_);
        // The palette's height for a width of 400, plus the 6 above and 6 below set just before.
        setFixedHeight(palette_->heightForWidth(400) + 12);
        return;
    }
    setFixedHeight(52);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The inner widget grows to fill the viewport when there are few cells; the stretch at the end
    // of the row then keeps them at the left.
    scroll_->setWidgetResizable(true);
    // Both bars are hidden, but showEvent can still move the row.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(scroll_);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(12, 2, 12, 2);
    row->setSpacing(4);
    for (int i = 0; i < bundle.questions.size(); ++i) {
        auto* cell = new AttemptStripCell(bundle, i, inner);
        cells_.append(cell);
        row->addWidget(cell);
    }
    row->addStretch(1);
    scroll_->setWidget(inner);
    inner->setAutoFillBackground(false);  // the scroll area turns it on: the bar's own fill shows
    outer->addWidget(scroll_);
}

// Decides which palette rules apply. A section attempt is shown as a mock attempt.
QPaletteContext AttemptPaletteStrip::paletteContext(AttemptMode mode) {
    switch (mode) {
    case AttemptMode::practice: return QPaletteContext::practice;
    case AttemptMode::test: return QPaletteContext::testMode;
    case AttemptMode::custom: return QPaletteContext::customModule;
    case AttemptMode::mock:
    case AttemptMode::section: return QPaletteContext::mockAttempt;
    }
    // Reached only by a value outside the enum, since every case above returns.
    return QPaletteContext::practice;
}

// Makes one item for each question, in order, so an item's position equals the question's index
// and currentIndex fits both.
QList<QPaletteItem> AttemptPaletteStrip::paletteItems(const AttemptBundle& bundle) {
    QList<QPaletteItem> items;
    for (int i = 0; i < bundle.questions.size(); ++i) {
        const AttemptQuestion& q = bundle.questions[i];
        QPaletteItem item;
        item.number = i + 1;
        item.questionId = q.id;
        item.marked = q.markedForReview;
        // Here the answer wins over the mark, unlike in the strip cell; the mark is not lost, as
        // it travels in its own field. An answered, marked question in a test becomes "answered"
        // with marked set, and in practice it becomes correct or incorrect.
        if (q.isAnswered())
            item.status = bundle.mode != AttemptMode::practice ? QPrimaryStatus::answered
                          : q.isCorrect().value_or(false)     ? QPrimaryStatus::correct
                                                              : QPrimaryStatus::incorrect;
        else
            item.status = q.markedForReview ? QPrimaryStatus::markedForReview : QPrimaryStatus::unattempted;
        items << item;
    }
    return items;
}

void AttemptPaletteStrip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Done on show rather than in the constructor, where the row has not been laid out yet. The
    // margin of 80 is about two cells (36 plus a gap of 4 each), so neighbours of the current one
    // show as well. An index outside the cells leaves the row where it is.
    if (scroll_ && current_ >= 0 && current_ < cells_.size()) scroll_->ensureWidgetVisible(cells_[current_], 80, 0);
}

void AttemptPaletteStrip::paintEvent(QPaintEvent*) { fillBar(this, true); }

// ---- progress summary ----

AttemptProgressSummary::AttemptProgressSummary(const AttemptBundle& bundle, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AttemptProgressSummary"));
    setFixedHeight(40);
    // Pairs a count with its look. The colour is a function, not a value, so that the icon can ask
    // for it when it paints.
    struct Chip {
        QString label;
        int count;
        QColor (*color)(const QObject*);
        QString icon;
    };
    // The counts are read once, here; later answers do not alter a summary already built.
    const QList<Chip> chips{{QStringLiteral("Answered"), bundle.answeredCount(), &AppTokens::success, QStringLiteral("check_circle")},
                            {QStringLiteral("Marked"), bundle.markedForReviewCount(), &AppTokens::warning, QStringLiteral("flag")},
                            {QStringLiteral("Pending"), bundle.unansweredCount(), &AppTokens::muted,
                             QStringLiteral("radio_button_unchecked")}};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    for (const Chip& chip : chips) {
        // Kept for the accessible name, which joins the three: "12 Answered, 3 Marked, 28
        // Pending".
        texts_.append(QStringLiteral("%1 %2").arg(chip.count).arg(chip.label));
        auto* cell = new QHBoxLayout;
        cell->setSpacing(6);
        // This stretch and the one at the end centre the icon, count and label within their share
        // of the bar.
        cell->addStretch(1);
        cell->addWidget(new KitIconView(chip.icon, 16, chip.color, this));
        cell->addWidget(new KitText(QString::number(chip.count), styleOf(800, 14, &AppTokens::ink), this));
        cell->addWidget(new KitText(chip.label, styleOf(500, 12, &AppTokens::muted), this));
        cell->addStretch(1);
        // Equal stretch factors share out the spare width evenly.
        row->addLayout(cell, 1);
    }
    setAccessibleName(texts_.join(QStringLiteral(", ")));
}

void AttemptProgressSummary::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface2(this));
}
