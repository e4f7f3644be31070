/*
 * Draws the exam's question palette from a snapshot of the store and turns a tap into a change of
 * question. Showing the widget runs `refresh`, which counts the answers, feeds the strip and the
 * jump row, and gives each cell its colours. Between refreshes only the current-question outline
 * follows the store, through `followCurrent`. Cells and the jump row both end in `choose`, which
 * changes the store's index and then asks for the close. The parts are kept as base-class pointers
 * and cast back, so those members must hold the types created here.
 */
#include "app/modules/timed_exam/view/exam_pallet.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/tappable.h"

namespace {
namespace exam_pallet_parts {

// The strip shows progress and its three modifier marks in the colours the cells of those states
// take.
QColor answeredColour(const QObject* c) { return ExamPaletteColors::forCount(c, AnswerCountState::answered).fill; }
// Sets both the stretched columns and the row and column worked out in `rebuildCells`, so the two
// stay in step.
constexpr int kColumns = 4;
constexpr int kCellSize = 50;

// Sketch: "12 answered | 38 unanswered ........ 24% complete", a 6 px progress bar under it,
// then up to three dots ("● 3 Review", "● 1 Guess", "● 2 Answered + Review") in a row.
class StatStrip : public QWidget {
public:
    // The height is fixed because `paintEvent` places everything by absolute y: figures from 0 to
    // 46, the bar from 54 to 60, the dots' text from 70 to 90. A new row or a larger font needs
    // these numbers changed together.
    explicit StatStrip(QWidget* parent) : QWidget(parent) { setFixedHeight(96); }
    void setStats(const exam_palette::Stats& s) {
        stats_ = s;
        // The numbers are painted rather than held in child labels, so a screen reader gets them
        // only from this name. It must be set again with each new set of counts.
        setAccessibleName(QStringLiteral("%1 answered, %2 unanswered, %3% complete").arg(s.answered).arg(s.unanswered).arg(s.percent));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        // Each figure is 96 px wide: the first ends at the divider, the second runs from 108 to
        // 204, and the third is pinned to the right edge. The three stand clear of each other from
        // a strip width of 300 px.
        figure(p, 0, QString::number(stats_.answered), QStringLiteral("answered"), answeredColour(this), Qt::AlignLeft);
        p.setPen(AppTokens::border(this));
        p.drawLine(QPointF(96, 8), QPointF(96, 40));
        figure(p, 108, QString::number(stats_.unanswered), QStringLiteral("unanswered"),
               ExamPaletteColors::forCount(this, AnswerCountState::skipped).border, Qt::AlignLeft);
        figure(p, w - 96, QStringLiteral("%1%").arg(stats_.percent), QStringLiteral("complete"), AppTokens::ink(this), Qt::AlignRight);
        const QRectF track(0, 54, w, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(track, 3, 3);
        p.setBrush(answeredColour(this));
        // `progress` is used as a fraction of the track, not as a percentage: 0.24 on a 300 px
        // strip fills 72 px.
        p.drawRoundedRect(QRectF(0, 54, w * stats_.progress, 6), 3, 3);
        // `dot` takes x by reference and moves it on, so the order of these calls is the order on
        // screen. A count of zero leaves x alone, and the next mark closes up the gap.
        double x = 0;
        dot(p, x, stats_.review, QStringLiteral("Review"), AnswerCountState::marked);
        dot(p, x, stats_.guess, QStringLiteral("Guess"), AnswerCountState::guessed);
        dot(p, x, stats_.answeredAndReview, QStringLiteral("Answered + Review"), AnswerCountState::answeredMarked);
    }

private:
    void figure(QPainter& p, double x, const QString& value, const QString& caption, const QColor& colour, Qt::Alignment align) {
        const TextStyle big = AppTokens::numeric(this, 20);
        p.setFont(big.font);
        p.setPen(colour);
        p.drawText(QRectF(x, 0, 96, 28), align | Qt::AlignVCenter, value);
        const TextStyle small = AppTokens::caption(this);
        p.setFont(small.font);
        p.setPen(small.color);
        p.drawText(QRectF(x, 28, 96, 18), align | Qt::AlignVCenter, caption);
    }
    void dot(QPainter& p, double& x, int count, const QString& label, AnswerCountState state) {
        if (count <= 0) return;
        // The mark spans y 75 to 85 and its text 70 to 90, so both are centred on y 80.
        ExamPaletteColors::paintMark(p, QRectF(x - 1, 75, 10, 10), ExamPaletteColors::forCount(this, state));
        const TextStyle style = AppTokens::caption(this);
        p.setFont(style.font);
        p.setPen(AppTokens::ink2(this));
        const QString text = QStringLiteral("%1 %2").arg(count).arg(label);
        const double textWidth = QFontMetricsF(style.font).horizontalAdvance(text);
        p.drawText(QRectF(x + 12, 70, textWidth + 2, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
        // Moves past the 12 px mark column, the text and a 16 px gap: a 50 px text drawn at x 0
        // puts the next mark's start at 78.
        x += 12 + textWidth + 16;
    }
    exam_palette::Stats stats_;
};

// Sketch: [⏭ Jump to next unanswered (Q7)              →] on the accent-soft fill.
class JumpRow : public Tappable {
public:
    JumpRow(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setFixedHeight(44);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Takes the zero-based index and shows it counted from one, so index 6 reads "Q7".
    void setTarget(int index) {
        setText(QStringLiteral("Jump to next unanswered (Q%1)").arg(index + 1));
        setAccessibleName(text());
        update();
    }

protected:
    // Called without a check, so the row must be built with a callable: an empty `std::function`
    // would throw here.
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(kit_color::at(AppTokens::accent(this), 0.35), 1));
        p.setBrush(hovered() ? kit_color::at(AppTokens::accent(this), 0.18) : AppTokens::accentSoft(this));
        p.drawRoundedRect(box, 10, 10);
        KitIcon::paint(p, QRectF(12, 0, 20, height()), QStringLiteral("skip_next"), AppTokens::accent(this), 20);
        const TextStyle style = AppTokens::base(this, 700, 14, AppTokens::accent(this));
        p.setFont(style.font);
        p.setPen(style.color);
        // The text keeps clear of both icons: it starts at 41, after the left icon's end at 32,
        // and stops 37 px short of the right edge, before the arrow that starts at 32 px.
        p.drawText(box.adjusted(40, 0, -36, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        KitIcon::paint(p, QRectF(width() - 32, 0, 20, height()), QStringLiteral("arrow_forward"), AppTokens::accent(this), 18);
        paintFocusRing(p, box, 10);
    }

private:
    std::function<void()> onTap_;
};

// Sketch: a 50 × 50 rounded square with the number in bold, drawn in the colours of the
// question's state (those of every palette of the exam); the current question keeps them inside
// a thicker accent outline with a faint glow.
class QuestionCell : public Tappable {
public:
    QuestionCell(int index, std::function<void(int)> onTap, QWidget* parent)
        : Tappable(parent), index_(index), onTap_(std::move(onTap)) {
        setFixedSize(kCellSize, kCellSize);
        setFocusPolicy(Qt::StrongFocus);
        setText(QString::number(index + 1));
    }
    // Stores the colours it is given instead of working them out at paint time, so a theme or
    // answer change reaches the cell only through the next `refresh`.
    void setLook(const PaletteCellColors& colours, bool current, const QString& stateName) {
        colours_ = colours;
        current_ = current;
        setAccessibleName(QStringLiteral("Question %1, %2%3").arg(index_ + 1).arg(stateName, current ? QStringLiteral(", current") : QString()));
        update();
    }
    void setCurrent(bool current) {
        // `followCurrent` calls this on every cell for each move; the early return means only the
        // cells whose flag changes are repainted.
        if (current_ == current) return;
        current_ = current;
        update();
    }
    bool current() const { return current_; }
    const PaletteCellColors& colours() const { return colours_; }

protected:
    void tap() override { onTap_(index_); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 3 px inset is half of the 6 px glow pen below. The 44 px box plus 3 px of stroke on
        // each side fills the 50 px cell exactly, so a wider glow would be clipped.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        // The glow goes first so that the fill and the 2.5 px outline cover its inner part and
        // leave a faint rim outside.
        if (current_) {
            p.setPen(QPen(kit_color::at(AppTokens::accent(this), 0.18), 6));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 10, 10);
        }
        // A cell that is not current keeps its state's border, but at least 1.5 px wide: a width
        // of 1 is drawn as 1.5, a width of 2 stays 2.
        p.setPen(QPen(current_ ? AppTokens::accent(this) : colours_.border, current_ ? 2.5 : std::max(1.5, colours_.borderWidth)));
        p.setBrush(colours_.fill);
        p.drawRoundedRect(box, 10, 10);
        const TextStyle style = AppTokens::base(this, 700, 15, colours_.text);
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(box, Qt::AlignCenter, text());
        paintFocusRing(p, box, 10);
    }

private:
    int index_;
    std::function<void(int)> onTap_;
    PaletteCellColors colours_;
    bool current_ = false;
};

// The counted state an answer state is shown as (a visited question with nothing recorded as
// not visited): the cell takes that state's colours, the ones the legend gives it.
AnswerCountState countState(ExamAnswerState state) {
    switch (state) {
    case ExamAnswerState::attempted: return AnswerCountState::answered;
    case ExamAnswerState::attemptedMarkedForReview: return AnswerCountState::answeredMarked;
    case ExamAnswerState::markedForReview: return AnswerCountState::marked;
    case ExamAnswerState::skipped: return AnswerCountState::skipped;
    case ExamAnswerState::guess: return AnswerCountState::guessed;
    case ExamAnswerState::notVisited:
    case ExamAnswerState::neutral: break;
    }
    return AnswerCountState::notVisited;
}

// Words for the cell's accessible name. `neutral` becomes "visited" here while `countState` gives
// it the not-visited colours, so the name tells apart two states that look the same.
QString stateName(ExamAnswerState state) {
    switch (state) {
    case ExamAnswerState::attemptedMarkedForReview: return QStringLiteral("answered and marked for review");
    case ExamAnswerState::attempted: return QStringLiteral("answered");
    case ExamAnswerState::markedForReview: return QStringLiteral("marked for review");
    case ExamAnswerState::skipped: return QStringLiteral("skipped");
    case ExamAnswerState::guess: return QStringLiteral("guess");
    case ExamAnswerState::notVisited: return QStringLiteral("not visited");
    case ExamAnswerState::neutral: break;
    }
    return QStringLiteral("visited");
}

}  // namespace exam_pallet_parts
}  // namespace

using namespace exam_pallet_parts;

// Only the frame is built here; the cells and counts wait for the first `refresh`. The store is
// kept by reference and must outlive the palette.
ExamPallet::ExamPallet(ExamStore& store, QString userExamId, QString title, QWidget* parent)
    : QWidget(parent), store_(store), userExamId_(std::move(userExamId)) {
    setAccessibleName(QStringLiteral("Question palette"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* titleText = new KitText(title, [](const QObject* c) {
        TextStyle s = AppTokens::titleMd(c);
        s.font.setUnderline(true);
        return s;
    });
    titleText->setSingleLine();
    header->addWidget(titleText, 1);
    auto* close = new DismissButton(QStringLiteral("Close the palette"));
    close->setAccessibleName(QStringLiteral("Close the palette"));
    connect(close, &QAbstractButton::clicked, this, &ExamPallet::closeRequested);
    closeButton_ = close;
    header->addWidget(close);
    column->addLayout(header);

    strip_ = new StatStrip(this);
    column->addWidget(strip_);
    // Reads `jump_` when tapped, not when built, so it follows the latest `refresh`; with no
    // target the tap does nothing.
    jumpButton_ = new JumpRow([this] { if (jump_) choose(*jump_); }, this);
    column->addWidget(jumpButton_);
    // Its cells take the shared cell colours, so the legend is the one of those cells.
    column->addWidget(new PaletteLegend(PaletteLegend::cellSwatches(), this));

    PageScroll scroll = PageScroll::make(this, QMargins(0, 4, 0, 16), 0);
    // Made without a parent, it gets one when it joins the scroll column. `rebuildCells` later
    // reaches it as the grid's parent widget to parent the cells.
    auto* gridHost = new QWidget;
    grid_ = new QGridLayout(gridHost);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(12);
    // Four equal columns across the drawer, each cell centred in its column.
    for (int c = 0; c < kColumns; ++c) grid_->setColumnStretch(c, 1);
    scroll.column->addWidget(gridHost);
    scroll.column->addStretch(1);
    column->addWidget(scroll.area, 1);

    // Moves only the outline. Counts and colours are left as the last `refresh` set them.
    connect(&store_, &ExamStore::currentQuestionIndexChanged, this, &ExamPallet::followCurrent);
}

QAbstractButton* ExamPallet::jumpButton() const { return jumpButton_; }
QAbstractButton* ExamPallet::closeButton() const { return closeButton_; }

void ExamPallet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void ExamPallet::keyPressEvent(QKeyEvent* event) {
    // Returning without the base call keeps the event accepted, so Escape stops here; other keys
    // go to `QWidget`, which lets them travel on to the parent.
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Reads the store afresh and pushes the result to the strip, the jump row and the cells. The cells
// must match the question count before the last loop, which indexes `cells_` by question.
void ExamPallet::refresh() {
    const QList<test_data::TestData>& questions = store_.questionList();
    const QuestionStatusCounts counts = analyzeQuestionStatus(store_.ansList(), questions.size());
    qCDebug(lcTimedExam).noquote() << "palette of" << userExamId_ << "answered" << counts.isAttempted << "of" << questions.size();
    stats_ = exam_palette::statsFrom(counts, questions.size());
    static_cast<StatStrip*>(strip_)->setStats(stats_);
    jump_ = exam_palette::nextUnansweredIndex(questions, store_.ansList(), store_.currentQuestionIndex());
    jumpButton_->setVisible(jump_.has_value());
    if (jump_) static_cast<JumpRow*>(jumpButton_)->setTarget(*jump_);
    // Cells hold just a position, so a list of the same length reuses them, and focus on a cell
    // survives the refresh.
    if (cells_.size() != questions.size()) rebuildCells(questions.size());
    // The flag is true in a light theme; passing it on each refresh keeps it in line with the
    // theme then in force.
    store_.writePaletteColours(!AppTokens::isDark(this));
    for (int i = 0; i < questions.size(); ++i) {
        const ExamAnsModel* record = store_.answerFor(questions[i].sId.value_or(QString()));
        const ExamAnswerState state = answerStateOf(record);
        static_cast<QuestionCell*>(cells_[i])
            ->setLook(ExamPaletteColors::forCount(this, countState(state)), i == store_.currentQuestionIndex(), stateName(state));
    }
}

// An index out of range gives default colours, and so does every index before the first `refresh`,
// when there are no cells.
PaletteCellColors ExamPallet::cellColours(int index) const {
    return index >= 0 && index < cells_.size() ? static_cast<QuestionCell*>(cells_[index])->colours() : PaletteCellColors{};
}

void ExamPallet::rebuildCells(int count) {
    // Deletes at once, not later, so this must not run from inside a cell's own tap.
    // `followCurrent`, which a tap can trigger, only changes flags. Qt's layout drops the deleted
    // widgets by itself.
    qDeleteAll(cells_);
    cells_.clear();
    for (int i = 0; i < count; ++i) {
        auto* cell = new QuestionCell(i, [this](int index) { choose(index); }, grid_->parentWidget());
        // Fills row by row: index 5 lands in row 1, column 1, the second cell of the second row.
        grid_->addWidget(cell, i / kColumns, i % kColumns, Qt::AlignCenter);
        cells_ << cell;
    }
}

// Passes over all the cells instead of remembering the old one, so the previous outline is cleared
// too. An index that matches no cell leaves none outlined.
void ExamPallet::followCurrent() {
    for (int i = 0; i < cells_.size(); ++i) static_cast<QuestionCell*>(cells_[i])->setCurrent(i == store_.currentQuestionIndex());
}

// The store changes before the close is asked for, so a listener that closes the drawer already
// finds the new question current.
void ExamPallet::choose(int index) {
    store_.changeIndex(index);
    emit closeRequested();
}
