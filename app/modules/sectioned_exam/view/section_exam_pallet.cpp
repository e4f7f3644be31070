/*
 * Builds the question palette of a section-wise exam: a title row, a scroll area with one block
 * per section, and a submit button with its caption. refresh() does the main work: it counts the
 * answers, sets the button, then either rebuilds the blocks or, when nothing they show has
 * changed, lets markCurrentCell() move the ring. What the blocks contain comes from
 * section_pallet; this code turns it into cards, legends and cell grids. The constructor leaves
 * the blocks empty and the store's signals are ignored while the palette is hidden, so refresh()
 * has to run when it is shown.
 */
#include "app/modules/sectioned_exam/view/section_exam_pallet.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QCursor>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/view/section_pallet_rules.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
namespace section_pallet_views {

constexpr int kCell = 50;
// Shared by the live and the submitted grid: cell 6 goes to row 6 / 4 = 1, column 6 % 4 = 2.
constexpr int kColumns = 4;

// A 16-pixel swatch of a palette look beside its count, over its label.
class LegendChip : public QWidget {
public:
    LegendChip(QString label, QString count, PaletteCellButton::Look look, QWidget* parent)
        : QWidget(parent), label_(std::move(label)), count_(std::move(count)), look_(look) {
        setFixedHeight(36);
        setMinimumWidth(110);
        // "Current" is given no count by the live legend, so its name is the label alone, without
        // a colon.
        setAccessibleName(count_.isEmpty() ? label_ : label_ + QStringLiteral(": ") + count_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colours are looked up at each paint with the same call legendSwatch() makes, so the
        // drawn swatch and the reported one agree.
        const PaletteCellColors c = ExamPaletteColors::forStatus(this, look_.current, look_.status, look_.guess, look_.hasAnswer);
        p.setPen(QPen(c.border, look_.current ? 2 : 1));
        p.setBrush(c.fill);
        p.drawRoundedRect(QRectF(1, 2, 16, 16), 4, 4);
        const TextStyle value = AppTokens::base(this, 800, 13);
        p.setFont(value.font);
        p.setPen(value.color);
        p.drawText(QRectF(24, 0, width() - 24, 20), Qt::AlignLeft | Qt::AlignVCenter, count_);
        const TextStyle caption = AppTokens::caption(this);
        p.setFont(caption.font);
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(0, 20, width(), 16), Qt::AlignLeft | Qt::AlignVCenter, label_);
    }

private:
    QString label_;
    QString count_;
    PaletteCellButton::Look look_;
};

// The tooltip of a submitted section's faded grid wakes after 500 ms of hovering (Qt's own
// wake-up delay is the style's, for every widget): the standard tooltip event is swallowed and
// a timer started on entering shows the text instead.
class PalletSubmittedTip : public QObject {
public:
    static constexpr int kWakeMs = 500;
    // The target is also the parent, so the tip lives exactly as long as the widget it watches and
    // nobody needs to keep a pointer to it.
    explicit PalletSubmittedTip(QWidget* target) : QObject(target), target_(target) {
        wake_.setObjectName(QStringLiteral("submittedTipWake"));
        wake_.setSingleShot(true);
        wake_.setInterval(kWakeMs);
        connect(&wake_, &QTimer::timeout, this, [this] {
            // The text is read when the timer fires, not when it starts, and the pointer is
            // checked once more in case it has moved off meanwhile.
            if (target_->underMouse()) QToolTip::showText(QCursor::pos(), target_->toolTip(), target_);
        });
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != target_) return false;
        switch (event->type()) {
        case QEvent::ToolTip:
            // Swallowing this event keeps Qt from showing the same text at its own delay. The
            // other events handled here are only observed and go on to the widget.
            return true;
        case QEvent::Enter:
            wake_.start();
            break;
        case QEvent::Leave:
        // Hiding counts as leaving: a rebuild can take the grid away under a resting pointer, and
        // a timer still running would then show a tip for a grid no longer there.
        case QEvent::Hide:
            wake_.stop();
            QToolTip::hideText();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* target_;
    // A member that also has this object as its parent is not deleted twice: members are destroyed
    // before the QObject base, and the timer then takes itself off its parent's list of children.
    QTimer wake_{this};
};

// The glow is left at its default here; the live grid sets it together with the current flag.
PaletteCellButton::Look lookOf(QuestionStatus status, bool guess = false, bool current = false, bool hasAnswer = false) {
    PaletteCellButton::Look l;
    l.status = status;
    l.guess = guess;
    l.current = current;
    l.hasAnswer = hasAnswer;
    return l;
}

// The legend's entries, in its order, each drawn as a cell in that state with no answer and not
// current: so "Answered + Marked" shows the same warning swatch as "Marked" (its cells, which
// hold an answer, are drawn accent-soft with a warning flag).
QList<std::pair<QString, PaletteCellButton::Look>> legendEntries() {
    // The order is a contract: the counts are matched to these entries by position, and "Current"
    // has to stay last because legendGrid() leaves it out by stopping after six.
    return {{QStringLiteral("Answered"), lookOf(QuestionStatus::answered)},
            {QStringLiteral("Marked"), lookOf(QuestionStatus::marked)},
            {QStringLiteral("Answered + Marked"), lookOf(QuestionStatus::marked)},
            {QStringLiteral("Guess"), lookOf(QuestionStatus::answered, true)},
            {QStringLiteral("Skipped"), lookOf(QuestionStatus::skipped)},
            {QStringLiteral("Not Visited"), lookOf(QuestionStatus::notVisited)},
            {QStringLiteral("Current"), lookOf(QuestionStatus::notVisited, false, true)}};
}

// The counts as the legend shows them, in its order; the live section adds "Current".
QWidget* legendGrid(const QList<int>& counts, bool withCurrent, bool wide, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Space::s8);
    grid->setVerticalSpacing(Space::s8);
    const QList<std::pair<QString, PaletteCellButton::Look>> entries = legendEntries();
    const int columns = wide ? 3 : 2;
    // The limit must not exceed the number of legend entries, since they are read by index. Seven
    // entries fill three rows in the wide form and four in the narrow one.
    const int shown = withCurrent ? 7 : 6;
    // An entry beyond the end of the counts gets an empty text rather than a 0, which is how
    // "Current" comes to stand without a number.
    for (int i = 0; i < shown; ++i)
        grid->addWidget(new LegendChip(entries[i].first, i < counts.size() ? QString::number(counts[i]) : QString(), entries[i].second, box),
                        i / columns, i % columns);
    return box;
}

// A section's card: status icon, title and pill, subtitle, then its chips or progress bar.
class PalletSectionCard : public QWidget {
public:
    PalletSectionCard(section_pallet::Block block, std::optional<QString> previous, QMap<QString, int> counts, QWidget* parent)
        : QWidget(parent), block_(std::move(block)), previous_(std::move(previous)), counts_(std::move(counts)) {
        // A locked card ends after its subtitle. The others need room for a third line, the chips
        // or the percentage, which takes y 60 to 82 and leaves 10 pixels below.
        setFixedHeight(block_.status == SectionDisplayStatus::locked ? 64 : 92);
        setAccessibleName(QStringLiteral("Section %1, %2").arg(block_.name, section_pallet::subtitle(block_, previous_)));
    }

protected:
    // Sketch: (icon) Section A              [Completed]
    //                 25 questions · read-only summary
    //         [7 answered] [2 marked] [1 guessed] [3 skipped]   or   [=====-----] 40%
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool live = block_.status == SectionDisplayStatus::inProgress;
        // A status that is neither in progress nor submitted is drawn as locked, here as well as
        // for the icon and the pill; a new status would need its own case in all three.
        const QColor tone = live ? AppTokens::accent(this) : block_.status == SectionDisplayStatus::submitted ? AppTokens::success(this) : AppTokens::muted(this);
        p.setPen(QPen(live ? AppTokens::accent(this) : AppTokens::border(this), live ? 1.4 : 1));
        p.setBrush(live ? AppTokens::accentSoft(this) : AppTokens::surface(this));
        // The inset of 0.7 is half the widest pen, 1.4, so the live card's outline is not cut at
        // the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 14, 14);
        const QString icon = live ? QStringLiteral("play_circle") : block_.status == SectionDisplayStatus::submitted ? QStringLiteral("check_circle")
                                                                                                                     : QStringLiteral("lock");
        KitIcon::paint(p, QRectF(14, 14, 22, 22), icon, tone, 22);
        const QString pill = live ? QStringLiteral("Ongoing") : block_.status == SectionDisplayStatus::submitted ? QStringLiteral("Completed")
                                                                                                                 : QStringLiteral("Locked");
        const TextStyle pillStyle = AppTokens::base(this, 700, 11);
        // The pill is measured before the title is drawn because the title gets what is left. On a
        // card 300 wide with a pill of 70, the pill starts at 216 and the title runs from 46 to
        // 208, 8 pixels short of it.
        const double pw = QFontMetricsF(pillStyle.font).horizontalAdvance(pill) + Space::s16;
        const QRectF pillRect(width() - 14 - pw, 13, pw, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone, 0.14));
        p.drawRoundedRect(pillRect, 11, 11);
        p.setFont(pillStyle.font);
        p.setPen(tone);
        p.drawText(pillRect, Qt::AlignCenter, pill);
        const TextStyle title = AppTokens::base(this, 700, 15);
        p.setFont(title.font);
        p.setPen(title.color);
        p.drawText(QRectF(46, 12, pillRect.left() - 54, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Section ") + block_.name);
        const TextStyle caption = AppTokens::caption(this);
        p.setFont(caption.font);
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(46, 36, width() - 60, 18), Qt::AlignLeft | Qt::AlignVCenter, section_pallet::subtitle(block_, previous_));
        if (block_.status == SectionDisplayStatus::submitted) paintChips(p);
        else if (live) paintProgress(p);
    }

private:
    void paintChips(QPainter& p) {
        const TextStyle s = AppTokens::base(this, 700, 11);
        p.setFont(s.font);
        double x = 14;
        for (const section_pallet::SubmittedChip& chip : section_pallet::submittedChips(counts_)) {
            const QColor colour = chip.colour(this);
            const QString text = QStringLiteral("%1 %2").arg(chip.value).arg(chip.label);
            // The 26 pixels are 18 before the text (8 of margin, the 6-pixel dot and 4 of gap) and
            // 8 after it; the 18 returns below as the text's left inset.
            const double w = QFontMetricsF(s.font).horizontalAdvance(text) + 26;
            const QRectF r(x, 60, w, 22);
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(colour, 0.14));
            p.drawRoundedRect(r, 11, 11);
            p.setBrush(colour);
            p.drawEllipse(QRectF(r.left() + 8, r.center().y() - 3, 6, 6));
            p.setPen(colour);
            p.drawText(r.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += w + Space::s6;
        }
    }
    void paintProgress(QPainter& p) {
        // A section without questions reads as 0 instead of dividing by zero, and more answers
        // than questions stop at a full bar. The cast avoids integer division: 7 of 25 gives 0.28
        // and is written as 28%.
        const double fraction = block_.total > 0 ? qBound(0.0, double(block_.answered) / block_.total, 1.0) : 0.0;
        // The track ends 66 pixels before the right edge. The percentage starts 8 pixels after it
        // and is 50 wide, so it ends 8 pixels inside the card.
        const QRectF track(14, 68, width() - 80, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface3(this));
        p.drawRoundedRect(track, 3, 3);
        if (fraction > 0) {
            p.setBrush(AppTokens::accent(this));
            p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 3, 3);
        }
        p.setFont(AppTokens::base(this, 700, 12).font);
        p.setPen(AppTokens::accent(this));
        p.drawText(QRectF(track.right() + 8, 60, 50, 22), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(std::lround(fraction * 100)) + QLatin1Char('%'));
    }

    section_pallet::Block block_;
    std::optional<QString> previous_;
    QMap<QString, int> counts_;
};

}  // namespace section_pallet_views
}  // namespace

using namespace section_pallet_views;

QStringList SectionExamPallet::legendLabels() {
    QStringList out;
    for (const auto& [label, look] : legendEntries()) out << label;
    return out;
}

// Runs through the legend's own entries, so a swatch is found by the exact label drawn there. An
// unknown label gives a default-constructed set of colours, not an error.
PaletteCellColors SectionExamPallet::legendSwatch(const QObject* context, const QString& label) {
    for (const auto& [name, look] : legendEntries())
        if (name == label) return ExamPaletteColors::forStatus(context, look.current, look.status, look.guess, look.hasAnswer);
    return {};
}

// Sets up the fixed frame only; the scroll area stays empty until the first refresh(). The store
// is held by reference and has to outlive the palette.
SectionExamPallet::SectionExamPallet(SectionExamStore& store, Inputs inputs, QWidget* parent)
    : QWidget(parent), store_(store), in_(std::move(inputs)) {
    setObjectName(QStringLiteral("SectionExamPallet"));
    setAccessibleName(QStringLiteral("Question palette"));
    // Lets the palette itself take the keyboard focus, by click or by Tab, so that Escape reaches
    // keyPressEvent() even when no button inside it is focused.
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s20, Space::s16, Space::s20, Space::s16);
    column->setSpacing(Space::s12);
    auto* titleRow = new QHBoxLayout;
    auto* title = new KitText(in_.title, [](const QObject* c) { return AppTokens::titleMd(c); }, this);
    title->setObjectName(QStringLiteral("palletTitle"));
    title->setMaxLines(2);
    titleRow->addWidget(title, 1);
    auto* close = new CtaButton(CtaButton::Kind::outline, QString(), QStringLiteral("close"), [this] { emit closeRequested(); }, 36, this);
    close->setFixedWidth(44);
    close->setAccessibleName(QStringLiteral("Close palette"));
    titleRow->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    caption_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    caption_->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption_);
    // Closing is announced before submitting, so the palette can be put away before anything opens
    // for the submission. A receiver of closeRequested must not delete the palette on the spot,
    // because the second signal is still to be sent from it.
    submit_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Submit Exam"), {}, [this] {
        emit closeRequested();
        emit submitRequested();
    }, 48, this);
    submit_->setAccessibleName(QStringLiteral("Submit Exam"));
    column->addWidget(submit_);
    // A change that arrives while the palette is hidden is dropped, not remembered. This saves
    // rebuilding cells nobody sees, at the price of a refresh() on showing.
    connect(&store_, &SectionExamStore::ansListChanged, this, [this] {
        if (isVisible()) refresh();
    });
    connect(&store_, &SectionExamStore::questionChanged, this, [this] {
        if (isVisible()) refresh();
    });
}

// Relies on the cells being stored in question order, so a position in the list is the question's
// index. Cells whose flag is already right are passed over: going from question 3 to question 7
// changes two cells, however long the section is.
void SectionExamPallet::markCurrentCell() {
    const int current = store_.currentQuestionIndex();
    for (int i = 0; i < liveCells_.size(); ++i) {
        PaletteCellButton::Look look = liveCells_[i]->look();
        if (look.current == (i == current)) continue;
        look.current = look.glow = i == current;
        liveCells_[i]->setLook(look);
    }
}

// The store's questions come first; the first list handed in with the inputs serves while the
// store has none, and an empty result means that neither has any.
QList<test_data::TestData> SectionExamPallet::sourceQuestions() const {
    if (!store_.questionList().isEmpty()) return store_.questionList();
    if (!in_.questionList.isEmpty()) return in_.questionList.first();
    return {};
}

QString SectionExamPallet::captionText() const { return caption_->text(); }

void SectionExamPallet::refresh() {
    const QList<test_data::TestData> questions = sourceQuestions();
    const int total = int(questions.size());
    const QuestionStatusCounts counts = analyzeQuestionStatus(store_.ansList(), total);
    // Two conditions keep the button inactive: a question not yet visited, or a mock that holds
    // submission until its last section. Skipped questions do not block it. With 3 unvisited in
    // the last section the caption accounts for those 3; in an earlier held section the button
    // stays inactive even at 0.
    const bool held = in_.holdSubmitUntilLastSection && !in_.isLastSection;
    const bool enabled = counts.notVisited == 0 && !held;
    caption_->setText(section_pallet::ctaCaption(enabled, held, counts.notVisited));
    caption_->setVisible(!enabled);
    submit_->setActive(enabled);

    // Rebuilt only when something a block shows changed: the answers or the lists. Moving to
    // another question only moves the current cell's ring.
    const QString signature = section_pallet::answersSignature(store_.ansList()) + QStringLiteral("|%1|%2")
                                                                                     .arg(total)
                                                                                     .arg(store_.getSectionListModel().size());
    // The content is tested as well, so the short way is never taken before there are cells to
    // mark.
    if (signature == shownSignature_ && content_) {
        markCurrentCell();
        return;
    }
    shownSignature_ = signature;
    // Read before the old content is taken out, because the scroll bar's range goes with it; the
    // value is put back at the end, where Qt limits it to the new range.
    const int scrollY = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
    // The old content may hold the cell whose click led here: it goes once the event is over.
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // These pointers belong to the old content. They are dropped with it, or markCurrentCell()
    // would later reach into deleted cells.
    liveCells_.clear();
    blockTitles_.clear();
    content_ = new QWidget;
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, Space::s8, 0);
    col->setSpacing(Space::s16);
    // With no questions, no answers and no sections there is nothing to draw a block from, so a
    // spinner takes their place.
    const bool nothing = total == 0 && store_.ansList().isEmpty() && store_.getSectionListModel().isEmpty();
    if (nothing) {
        col->addStretch(1);
        auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, content_);
        spinner->setObjectName(QStringLiteral("palletSpinner"));
        col->addWidget(spinner, 0, Qt::AlignCenter);
        col->addStretch(1);
    } else {
        const QList<section_pallet::Block> blocks =
            section_pallet::blocks(in_.sectionsList, in_.sectionData, store_.getSectionListModel(), store_.ansList());
        // In the order of legendEntries(): answered, marked, answered and marked, guess, skipped,
        // not visited. Swapping two of them would put the numbers under the wrong labels.
        const QList<int> live{counts.isAttempted, counts.isMarkedForReview, counts.isAttemptedMarkedForReview, counts.isGuess, counts.isSkipped, counts.notVisited};
        // Taken from the whole window, not from the palette, and both limits must be passed: a
        // window 1400 by 600 still gets the two-column legend.
        const bool wide = window()->width() > 1160 && window()->height() > 670;
        for (int i = 0; i < blocks.size(); ++i) {
            const auto& b = blocks[i];
            blockTitles_ << QStringLiteral("Section ") + b.name;
            // The first block has no predecessor; the later ones pass on the name of the block
            // before, for the card's subtitle.
            const std::optional<QString> previous = i > 0 ? std::optional<QString>(blocks[i - 1].name) : std::nullopt;
            auto* block = new QWidget(content_);
            auto* bcol = new QVBoxLayout(block);
            bcol->setContentsMargins(0, 0, 0, 0);
            bcol->setSpacing(Space::s12);
            // Worked out for a submitted section alone, since the other cards draw no chips; they
            // receive an empty map.
            const QMap<QString, int> sectionCounts = b.status == SectionDisplayStatus::submitted
                                                         ? section_pallet::sectionCounts(b, store_.getSectionListModel(), in_.sectionsList)
                                                         : QMap<QString, int>{};
            bcol->addWidget(new PalletSectionCard(b, previous, sectionCounts, block));
            if (b.status == SectionDisplayStatus::inProgress) {
                bcol->addWidget(legendGrid(live, true, wide, block));
                auto* grid = new QWidget(block);
                auto* g = new QGridLayout(grid);
                g->setContentsMargins(0, 0, 0, 0);
                g->setSpacing(Space::s12);
                for (int q = 0; q < questions.size(); ++q) {
                    // The state is found by the question's id, not by its position; a question
                    // without an id is looked up under an empty text.
                    const auto state = section_pallet::resolveStatus(questions[q].sId.value_or(QString()), store_.ansList());
                    PaletteCellButton::Look look = lookOf(state.status, state.isGuess, q == store_.currentQuestionIndex());
                    // Kept apart from the status because a marked question may or may not hold an
                    // answer, and the cell's look depends on which it is.
                    look.hasAnswer = state.hasAnswer;
                    look.glow = look.current;
                    auto* cell = new PaletteCellButton(q, look, grid);
                    cell->setFixedSize(kCell, kCell);
                    cell->setAccessibleName(QStringLiteral("Question %1, %2").arg(q + 1).arg(questionStatusName(state.status)));
                    // The index is captured by value, so each cell keeps its own question. The
                    // close request goes first and the store is used after it, so here too the
                    // palette must survive its own closing.
                    connect(cell, &QAbstractButton::clicked, this, [this, q] {
                        emit closeRequested();
                        store_.changeIndex(q);
                    });
                    g->addWidget(cell, q / kColumns, q % kColumns);
                    liveCells_ << cell;
                }
                // An empty fifth column takes up the spare width; without it the four columns
                // would spread apart instead of staying together on the left.
                g->setColumnStretch(kColumns, 1);
                bcol->addWidget(grid);
            } else if (b.status == SectionDisplayStatus::submitted) {
                auto* badge = new QHBoxLayout;
                badge->addWidget(new KitIconView(QStringLiteral("lock"), 14, &AppTokens::muted, block));
                badge->addWidget(new KitText(QStringLiteral("Read-only · already submitted"),
                                             [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, block), 1);
                bcol->addLayout(badge);
                // Holds the legend and the tiles of a submitted section, so that one tooltip and
                // one fading cover both; the card and the read-only line stay outside at full
                // strength.
                auto* faded = new QWidget(block);
                faded->setObjectName(QStringLiteral("submittedSectionGrid"));
                faded->setToolTip(QStringLiteral("Section %1 already submitted — read-only").arg(b.name));
                new PalletSubmittedTip(faded);
                auto* fcol = new QVBoxLayout(faded);
                fcol->setContentsMargins(0, 0, 0, 0);
                fcol->setSpacing(Space::s12);
                fcol->addWidget(legendGrid({sectionCounts.value(QStringLiteral("answered")), sectionCounts.value(QStringLiteral("marked")),
                                        sectionCounts.value(QStringLiteral("answeredMarked")), sectionCounts.value(QStringLiteral("guess")),
                                        sectionCounts.value(QStringLiteral("skipped")), sectionCounts.value(QStringLiteral("notVisited"))},
                                       false, wide, faded));
                auto* grid = new QWidget(faded);
                auto* g = new QGridLayout(grid);
                g->setContentsMargins(0, 0, 0, 0);
                g->setSpacing(Space::s12);
                // Only the counts and the total go in, so the tiles show how many questions ended
                // in each state; a tile's number does not tell which question it was.
                const auto tiles = section_pallet::synthesiseTiles(sectionCounts, int(b.total));
                for (int t = 0; t < tiles.size(); ++t) {
                    auto* cell = new PaletteCellButton(t, lookOf(tiles[t].status, tiles[t].isGuess), grid);
                    cell->setFixedSize(kCell, kCell);
                    cell->setFocusPolicy(Qt::NoFocus);
                    g->addWidget(cell, t / kColumns, t % kColumns);
                }
                g->setColumnStretch(kColumns, 1);
                // With the focus policy above, this keeps the tiles from being clicked or tabbed
                // to, and leaves the hovering to the faded widget, which carries the tooltip.
                grid->setAttribute(Qt::WA_TransparentForMouseEvents);
                fcol->addWidget(grid);
                auto* dim = new QGraphicsOpacityEffect(faded);
                dim->setOpacity(0.62);
                // The widget takes ownership of the effect. It is applied to the parent once, so
                // the legend and the grid fade as one picture.
                faded->setGraphicsEffect(dim);
                bcol->addWidget(faded);
            }
            // A locked section gets neither legend nor grid: its block is the card alone.
            col->addWidget(block);
        }
        col->addStretch(1);
    }
    scroll_->setWidget(content_);
    // Has to follow setWidget(), which turns the background filling on; otherwise the content
    // would cover the colour paintEvent() lays beneath it.
    content_->setAutoFillBackground(false);
    if (scroll_->verticalScrollBar()) scroll_->verticalScrollBar()->setValue(scrollY);
}

void SectionExamPallet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void SectionExamPallet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    // Other keys go to the base class, which leaves them unaccepted so that they can travel on to
    // the parent widget.
    QWidget::keyPressEvent(event);
}
