/*
 * Draws a mock attempt's recorded question states in two forms: a grid of tiles inside a side
 * panel, and a slide-in palette with counts, a progress bar and filters. Both begin with
 * placeholder marks, load the real ones when first shown and redraw on the marks' change signal.
 * The grid also blends in what the device knows before it paints, while the slide-in palette shows
 * the recorded marks as they are. A tapped question goes to the host's callback or opens a mock
 * route with a copy of the launch data.
 */
#include "app/modules/mock_attempt/view/mock_palette_views.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/mock_attempt/view/mock_palette_marks.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

using mock_answer_rules::PaletteState;
using mock_answer_rules::QuestionMark;

namespace {

// The not-visited case leaves the switch and shares the final return, so a value outside the enum
// also comes out as not visited.
QuestionStatus statusOf(const QuestionMark& m) {
    switch (m.state) {
    case PaletteState::answered: return QuestionStatus::answered;
    case PaletteState::marked: return QuestionStatus::marked;
    case PaletteState::skipped: return QuestionStatus::skipped;
    case PaletteState::notVisited: break;
    }
    return QuestionStatus::notVisited;
}

// Words for the tile's accessible name, since colour and glyphs can't be heard. The answered flag
// matters only for a marked question: marked, answered and guessed reads "answered and marked,
// guess".
QString spokenState(const QuestionMark& m) {
    QString s = m.state == PaletteState::answered ? QStringLiteral("answered")
                : m.state == PaletteState::marked  ? (m.answered ? QStringLiteral("answered and marked") : QStringLiteral("marked"))
                : m.state == PaletteState::skipped ? QStringLiteral("skipped")
                                                   : QStringLiteral("not visited");
    if (m.guessed) s += QStringLiteral(", guess");
    return s;
}

// The bright green fill of the answered-or-marked share:
//   [██████████░░░░░░]  (rounded ends, 6 high)
class ProgressLine : public QWidget {
public:
    explicit ProgressLine(QWidget* parent) : QWidget(parent) { setFixedHeight(6); }
    void setFraction(double f) {
        // Clamping keeps the fill inside the track whatever share is passed in.
        fraction_ = std::clamp(f, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(rect(), 3, 3);
        // The track is already painted, so a share of zero shows an empty bar.
        if (fraction_ <= 0) return;
        p.setBrush(ThemeManager::progressGreen());
        // The fill is a share of the current width: at 0.25 a bar 200 wide gets 50 of green, and a
        // resize needs no new call to setFraction.
        p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 3, 3);
    }

private:
    double fraction_ = 0;
};

// The answered flag travels beside the status, so the counts can tell a marked question that has
// an answer from one that has none.
PaletteStats statsOf(const QList<QuestionMark>& marks) {
    QList<PaletteStats::Entry> entries;
    for (const QuestionMark& m : marks) entries << PaletteStats::Entry{statusOf(m), m.guessed, m.answered};
    return PaletteStats::from(entries);
}

}  // namespace

// ---- the grid -----------------------------------------------------------------------------------

MockPaletteGrid::MockPaletteGrid(MockLaunch launch, int columns, int tile, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), marks_(new MockPaletteMarks(launch, this)), columns_(columns), tile_(tile) {
    const QList<test_data::TestData> questions = launch.questions();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Space::s6);
    grid->setVerticalSpacing(10);
    // The tiles are repainted before the signal is passed on, so a listener finds them already
    // matching the new marks.
    connect(marks_, &MockPaletteMarks::marksChanged, this, [this] {
        paintTiles();
        emit marksChanged();
    });
    // An empty paper gets a line of text and no tiles. The layout code below is skipped, and the
    // other methods must cope with an empty tile list.
    if (questions.isEmpty()) {
        grid->addWidget(new KitText(QStringLiteral("No questions"), [](const QObject* c) { return AppTokens::caption(c); }, this), 0, 0);
        return;
    }
    for (int i = 0; i < questions.size(); ++i) {
        auto* t = new PaletteCellButton(i, PaletteCellButton::Look{}, this);
        t->setFixedSize(tile, tile);
        // The tile hands back its zero-based position in the paper, not the number printed on it.
        connect(t, &QAbstractButton::clicked, this, [this, i] {
            if (onTap_) onTap_(i);
        });
        tiles_ << t;
        // Tiles fill row by row: with 6 columns, index 7 lands in row 1, column 1.
        grid->addWidget(t, i / columns, i % columns);
    }
    // This column lies one past the last tile, so it takes the spare width and the tiles stay
    // packed to the left.
    grid->setColumnStretch(columns, 1);
    // The row count is rounded up to find the first empty row, which takes the spare height. For
    // 14 questions in 6 columns, 19 / 6 gives 3: tiles fill rows 0 to 2 and row 3 stretches.
    grid->setRowStretch(int(questions.size() + columns - 1) / columns, 1);
    // Gives the tiles a look and an accessible name before the server's marks arrive.
    paintTiles();
}

const QList<QuestionMark>& MockPaletteGrid::marks() const { return marks_->marks(); }
bool MockPaletteGrid::loaded() const { return marks_->loaded(); }

void MockPaletteGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget is shown again whenever its page or window returns; the flag limits this automatic
    // load to the first time.
    if (started_) return;
    started_ = true;
    marks_->load();
}

void MockPaletteGrid::reload() {
    // Set here too, so that a reload made before the grid is first shown isn't followed by a
    // second load from showEvent.
    started_ = true;
    marks_->load();
}

// The tiles share one size, so the first speaks for them all; 0 means there are none.
int MockPaletteGrid::tileSize() const { return tiles_.isEmpty() ? 0 : tiles_.first()->width(); }

void MockPaletteGrid::fitTo(int width) {
    if (tiles_.isEmpty()) return;
    // A row of n tiles has n - 1 gaps; what remains is shared equally and rounded down.
    const int room = (width - (columns_ - 1) * Space::s6) / columns_;
    // With a full size of 44, room for 36 gives 36, room for 20 gives 28 and room for 60 gives 44.
    // std::clamp requires its lower bound not to exceed the upper, so a grid using this must be
    // built with a tile of at least 28.
    const int size = std::clamp(room, 28, tile_);
    // Dragging a window edge calls this again and again; leaving early avoids a new layout when
    // the size has not changed.
    if (size == tileSize()) return;
    for (PaletteCellButton* t : tiles_) t->setFixedSize(size, size);
}

void MockPaletteGrid::setMarksApart(bool apart) {
    marksApart_ = apart;
    paintTiles();
}

void MockPaletteGrid::setDeviceView(DeviceView view) {
    // The view is replaced whole, so a caller must pass all three parts each time. The held-answer
    // callback is asked again at every paint, but a new answer shows only once something triggers
    // that paint.
    device_ = std::move(view);
    paintTiles();
}

QList<QuestionMark> MockPaletteGrid::shownMarks() const {
    QList<QuestionMark> out;
    const QList<QuestionMark>& recorded = marks_->marks();
    // The longer list sets the length. A tile without a recorded mark gets a default one from
    // value(i) below, and a mark without a tile is still returned.
    const int count = std::max(int(tiles_.size()), int(recorded.size()));
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::optional<QString> held = device_.held ? device_.held(i) : std::nullopt;
        // The question on screen counts as opened even when the visited set lacks it. The default
        // current index of -1 matches no tile.
        out << mock_answer_rules::shownMark(recorded.value(i), held, device_.visited.contains(i) || i == device_.current);
    }
    return out;
}

void MockPaletteGrid::paintTiles() {
    const QList<QuestionMark> marks = shownMarks();
    // Marks beyond the last tile are ignored here, as shownMarks may return more than there are
    // tiles.
    for (int i = 0; i < tiles_.size() && i < marks.size(); ++i) {
        const QuestionMark& m = marks[i];
        PaletteCellButton::Look look;
        // The question on screen counts as opened, but its tile is not singled out: the panel
        // shows the server's record beside the question, not where the student is.
        look.current = false;
        look.status = statusOf(m);
        look.guess = m.guessed;
        look.hasAnswer = m.answered;
        look.radius = 8;
        look.fontSize = 13;
        look.marksApart = marksApart_;
        tiles_[i]->setLook(look);
        tiles_[i]->setAccessibleName(QStringLiteral("Question %1, %2").arg(i + 1).arg(spokenState(m)));
    }
}

// ---- the side panel -----------------------------------------------------------------------------

QuestionMasterPalletDrawer::QuestionMasterPalletDrawer(MockLaunch launch, std::function<void(int)> onOpenQuestion, QWidget* parent)
    : QWidget(parent), launch_(launch) {
    setAccessibleName(QStringLiteral("Question palette"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s12);
    auto* title = new KitText(launch.examName(), [](const QObject* c) { return AppTokens::titleSm(c); }, this);
    title->setMaxLines(2);
    column->addWidget(title);
    // Six states in the colours the tiles below take, with the flag and question mark the
    // tiles carry drawn on their swatches.
    legend_ = new PaletteLegend(PaletteLegend::cellSwatches(), this);
    legend_->setSwatchGlyphs(true);
    column->addWidget(legend_);
    column->addWidget(new BorderLine(this));
    // Only an explicit false turns practice off; a launch that leaves the flag unset is treated as
    // practice.
    const bool practice = launch.isPracticeExam != std::optional<bool>(false);
    QPointer<QuestionMasterPalletDrawer> self(this);
    auto jump = [self, practice, onOpenQuestion](int position) {
        if (!practice) {
            if (onOpenQuestion) onOpenQuestion(position);
            return;
        }
        if (!self) return;
        // Works on a copy, so the panel's own launch data keeps its question number and flags for
        // the next jump.
        MockLaunch next = self->launch_;
        next.queNo = next.questions().value(position).questionNumber;
        next.fromPallete = true;
        // The time is read at the moment of the tap. Without a countdown from the host, the copy
        // keeps whatever time the launch came with.
        if (self->remaining_) {
            next.remainingHolder = self->remaining_;
            next.remainingSeconds = self->remaining_->seconds();
        }
        kit_host::openRoute(self, QStringLiteral("practicemastertestExams"), next.toArguments());
    };
    grid_ = new MockPaletteGrid(launch, 6, 44, jump, this);
    grid_->setMarksApart(true);
    connect(grid_, &MockPaletteGrid::marksChanged, this, [this] {
        // The colours go into the member's paper, because that is the launch a later jump copies.
        // A launch without a loaded paper has nothing to colour.
        if (launch_.paper && launch_.paper->test)
            mock_answer_rules::paintQuestions(*launch_.paper->test, grid_->marks(), mock_answer_rules::PaletteShades::sidePanel,
                                              AppTokens::isDark(this));
    });

    auto* scroll = new QScrollArea(this);
    // Without sideways scrolling a row that is too wide would be cut off, which is why the tiles
    // have to shrink with the panel.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(grid_);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget switches background filling on for its widget, so this has to come
    // after that call to let the panel show through.
    grid_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    // The tiles take their size from the panel before the grid is laid out in it.
    viewport_ = scroll->viewport();
    // The viewport is watched rather than the panel, because its width already leaves out the
    // margins and a vertical scroll bar.
    viewport_->installEventFilter(this);
}

bool QuestionMasterPalletDrawer::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed: the base call lets the event travel on, so the viewport still
    // handles it.
    if (watched == viewport_ && event->type() == QEvent::Resize) grid_->fitTo(viewport_->width());
    return QWidget::eventFilter(watched, event);
}

// ---- the slide-in palette -----------------------------------------------------------------------

QuestionMasterPallet::QuestionMasterPallet(MockLaunch launch, std::function<void(int)> onOpenQuestion, QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)), onOpenQuestion_(std::move(onOpenQuestion)) {
    setAccessibleName(QStringLiteral("Question palette"));
    // The launch argument has been moved from by now, so everything in this constructor reads the
    // member instead.
    marks_ = new MockPaletteMarks(launch_, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    auto* title = new KitText(launch_.examName(), [](const QObject* c) { return AppTokens::titleSm(c); }, this);
    title->setMaxLines(2);
    head->addWidget(title, 1);
    auto* close = new DismissButton(QStringLiteral("Close palette"), this);
    close->setAccessibleName(QStringLiteral("Close palette"));
    // The palette doesn't close itself; it asks, and the host that slid it in decides how to put
    // it away.
    connect(close, &QAbstractButton::clicked, this, &QuestionMasterPallet::closeRequested);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);
    stats_ = new PaletteStatsRow(PaletteStats{}, this);
    column->addWidget(stats_);
    auto* progress = new QHBoxLayout;
    auto* line = new ProgressLine(this);
    // Held as a plain QWidget because ProgressLine is local to this source file. The cast back in
    // refresh relies on nothing else being stored here.
    bar_ = line;
    progress->addWidget(line, 1);
    // Dark green beside the bar; on a dark page, where that would hardly read, the bar's green.
    percent_ = new KitText(QString(), [](const QObject* c) {
        return AppTokens::base(c, 800, 13, AppTokens::isDark(c) ? ThemeManager::progressGreen() : QColor::fromRgba(0xFF1B5E20));
    }, this);
    progress->addWidget(percent_);
    column->addLayout(progress);
    column->addWidget(new PaletteLegend(this));
    column->addWidget(new BorderLine(this));
    // The shared palette in its mock-attempt form (built by `refresh`): a grid with the filter
    // row, no count line and no current question (the drawer lies over whichever question is open).
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("palletScroll"));
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    connect(marks_, &MockPaletteMarks::marksChanged, this, &QuestionMasterPallet::refresh);
    // Builds the palette at once from the placeholder marks, so the scroll area isn't empty while
    // the load is still to come.
    refresh();
}

const QList<QuestionMark>& QuestionMasterPallet::marks() const { return marks_->marks(); }
bool QuestionMasterPallet::loaded() const { return marks_->loaded(); }
QString QuestionMasterPallet::progressText() const { return percent_->text(); }

// Yields one item per question: a missing mark becomes a default one and surplus marks are
// dropped. A marked question comes out as marked for review whether or not it has an answer, as
// the answered flag isn't carried over.
QList<QPaletteItem> QuestionMasterPallet::itemsOf(const QList<test_data::TestData>& questions, const QList<QuestionMark>& marks) {
    QList<QPaletteItem> items;
    items.reserve(questions.size());
    for (int i = 0; i < questions.size(); ++i) {
        const QuestionMark m = marks.value(i);
        QPaletteItem item;
        item.number = i + 1;
        item.questionId = questions[i].sId.value_or(QString());
        item.status = m.state == PaletteState::answered ? QPrimaryStatus::answered
                      : m.state == PaletteState::marked  ? QPrimaryStatus::markedForReview
                      : m.state == PaletteState::skipped ? QPrimaryStatus::skipped
                                                         : QPrimaryStatus::unattempted;
        item.marked = m.state == PaletteState::marked;
        item.guessed = m.guessed;
        items << item;
    }
    return items;
}

void QuestionMasterPallet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Later shows keep the marks already loaded and the filter in use.
    started_ = true;
    marks_->load();
}

void QuestionMasterPallet::refresh() {
    const QList<QuestionMark>& marks = marks_->marks();
    // Colouring waits for a finished load; otherwise the placeholders would paint every question
    // of the paper as not visited.
    if (marks_->loaded() && launch_.paper && launch_.paper->test)
        mock_answer_rules::paintQuestions(*launch_.paper->test, marks, mock_answer_rules::PaletteShades::drawer, AppTokens::isDark(this));
    stats_->setStats(statsOf(marks));
    const bool any = !marks.isEmpty();
    bar_->setVisible(any);
    percent_->setVisible(any);
    const double f = mock_answer_rules::progressOf(marks);
    static_cast<ProgressLine*>(bar_)->setFraction(f);
    // Rounds to the nearest whole, halves upwards: a share of 0.375 becomes 37.5 and reads "38%".
    percent_->setText(QStringLiteral("%1%").arg(std::lround(f * 100)));
    // The states came in: the palette is drawn again from them, keeping the chosen filter.
    QPointer<QuestionMasterPallet> self(this);
    // The palette is rebuilt rather than updated, so its filter would be lost; onFilter stores
    // each choice in filter_, and the next build starts from it. The callbacks hold a guarded
    // pointer because the palette keeps them.
    shared_attempt::PaletteProps props{.context = QPaletteContext::mockAttempt,
                                       .items = itemsOf(launch_.questions(), marks),
                                       .onTap = [self](int position) { if (self) self->openAt(position); },
                                       .currentIndex = std::nullopt,
                                       .showSummary = false,
                                       .showFilters = true,
                                       .scrollable = false,
                                       .filter = filter_,
                                       .onFilter = [self](QPaletteFilter f) { if (self) self->filter_ = f; }};
    palette_ = shared_attempt::createQuestionPalette(std::move(props));
    palette_->setAutoFillBackground(false);
    // setWidget would delete the previous palette on the spot. Taking it out first lets it live
    // until control returns to the event loop.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    scroll_->setWidget(palette_);
}

void QuestionMasterPallet::openAt(int position) {
    const QList<test_data::TestData> questions = launch_.questions();
    if (position < 0 || position >= questions.size()) return;
    // The close request goes out before the question opens, both when the host moves in place and
    // when a route replaces the page.
    emit closeRequested();
    if (onOpenQuestion_) {
        onOpenQuestion_(position);
        return;
    }
    MockLaunch next = launch_;
    // The route looks a question up by its own number, so the list position is translated here.
    next.queNo = questions[position].questionNumber;
    next.fromPallete = true;
    const QString route = launch_.isPracticeExam == std::optional<bool>(false) ? QStringLiteral("testMasterExams")
                                                                               : QStringLiteral("practicemastertestExams");
    // The wrapper turns a task with a result into one without. The task comes in as a parameter
    // because the coroutine frame keeps parameters, whereas a capture would vanish with the
    // temporary lambda. It touches no member, as the replaced page may take this palette with it.
    if (Navigator* nav = Navigator::of(this))
        startTask(QStringLiteral("QuestionMasterPallet.open"), [](QCoro::Task<QVariant> t) -> QCoro::Task<void> { co_await std::move(t); }(
                                                                     nav->pushReplacementNamed(route, next.toArguments())));
}
