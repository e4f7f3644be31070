/*
 * Builds two pages of a custom test's report: a list with one card per attempt, and an analysis of
 * a single attempt with rings, a legend and figure cards. On its first show a page looks up the
 * shared ReportsCategoryStore, connects to its signals and starts a load; from then on those
 * signals run refresh(), which builds a new body from the current state and swaps it in at index 1
 * of the page's column. A card hands its row to the analysis page through route arguments, so that
 * page draws its sections from its own report and takes just the loading state from the store.
 * Solutions are fetched in a coroutine first, with opening_ keeping the list on its loading view
 * until the solution route opens. The helpers in the anonymous namespace build the small widgets
 * that the pages put together.
 */
#include "app/modules/custom_tests/view/custom_test_report_details_screen.h"
#include "app/helpers/theme_context.h"

#include <QCoroTask>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/circular_chart.h"
#include "app/helpers/clock.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/store/custom_report_rings.h"
#include "app/modules/custom_tests/store/custom_report_text.h"
#include "app/modules/custom_tests/view/custom_test_report_screen.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/animated_circular_chart.h"
#include "app/widgets/collapsible_section.h"
#include "app/widgets/kit_host.h"
#include "app/helpers/spacing.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/border_line.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_cards/figure_card.h"
#include "app/widgets/sheet_parts.h"

namespace {

// Serves three distances in paintEvent: the corner radius, how far the gradient runs on below the
// header, and how far the sheet reaches past the bottom edge. They have to stay equal, or the
// corners would show a gap or the sheet's lower rounding would come into view.
constexpr double kSheetRadius = 24;  // the attempt list's sheet under its header

// The title takes the spare width, so the back button stays at the left edge. The tap handler
// holds a bare pointer to the screen, which works because the bar is the screen's child and is
// destroyed with it.
QWidget* detailsBar(QWidget* screen, const QString& title) {
    auto* bar = new QWidget(screen);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 8);
    row->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("Back"),
                                                          [screen] { kit_host::maybePop(screen); }, bar, 40));
    row->addWidget(custom_view_parts::text(title, custom_view_parts::boldRole(17), bar), 1);
    return bar;
}

// The gradient header's back control: a white arrow on a rounded, translucent white square.
class HeaderBackButton : public Tappable {
public:
    HeaderBackButton(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        // The button shows an icon and no text, so the accessible name and the tooltip are what
        // tell a user its purpose.
        setAccessibleName(QStringLiteral("Back"));
        setToolTip(QStringLiteral("Back"));
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override {
        // Calling an empty std::function throws, so a button made without a handler has to be
        // caught here and simply does nothing.
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The painted square is 36 × 36, inset by 2 on each side, while the widget that takes the
        // tap keeps its full 40 × 40.
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        // White at alpha 46 of 255 is about 18 % opaque, and 72 is about 28 %, so the square
        // brightens under the pointer while the gradient still shows through.
        p.setBrush(QColor(255, 255, 255, hovered() ? 72 : 46));
        p.drawRoundedRect(box, 12, 12);
        KitIcon::paint(p, box, QStringLiteral("arrow_back_ios_new"), Qt::white, 18);
        // Drawn last so that the focus ring lies over the fill and the arrow.
        paintInnerFocusRing(p, box, 12, 3, Qt::white);
    }

private:
    std::function<void()> onTap_;
};

// The attempt list's header band, drawn on the screen's gradient (see its paintEvent): the back
// control, the test's title in white bold (two lines at most) and the page's caption under it.
QWidget* attemptHistoryHeader(QWidget* screen, const QString& title) {
    auto* bar = new QWidget(screen);
    bar->setObjectName(QStringLiteral("attemptHistoryHeader"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s20);
    row->setSpacing(Space::s12);
    // Aligned to the top so the button stays level with the first line when the title wraps to
    // two.
    row->addWidget(new HeaderBackButton([screen] { kit_host::maybePop(screen); }, bar), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    // The style is a function of the widget: size and weight come from the shared bold role and
    // just the colour is replaced. White is fixed because the text sits on the gradient, not on
    // the scaffold colour.
    KitText* name = custom_view_parts::text(title, [](const QObject* o) { return custom_view_parts::boldRole(18)(o).withColor(Qt::white); }, bar);
    name->setObjectName(QStringLiteral("attemptHistoryTitle"));
    name->setMaxLines(2);
    texts->addWidget(name);
    // Alpha 217 of 255 makes the caption about 85 % white, a step quieter than the title above it.
    KitText* caption = custom_view_parts::text(QStringLiteral("Attempt history and analysis"),
                                               [](const QObject* o) { return custom_view_parts::captionRole()(o).withColor(QColor(255, 255, 255, 217)); }, bar);
    caption->setObjectName(QStringLiteral("attemptHistoryCaption"));
    texts->addWidget(caption);
    row->addLayout(texts, 1);
    return bar;
}

// The accuracy mark of the guess and answer-change cards (the icon font's mark stands in for the
// picture, which is not shipped).
const QString kAccuracyMark = QStringLiteral("task_alt");

// One count of an attempt card: its icon, label and value in one colour on a soft tint of it.
QWidget* attemptStatPill(const QString& icon, const QString& label, const QString& value, QColor (*tone)(const QObject*),
                         QColor (*soft)(const QObject*), QWidget* parent) {
    // The box takes the colour function itself and not a finished colour; tone is likewise passed
    // on as a function to the icon and the texts, so the parts of one pill share a single source
    // for their colour.
    auto* box = new RoundedBox(soft, {}, 10, parent);
    box->setObjectName(QStringLiteral("attemptStat"));
    // Joins both texts into one name, for example "Right: 12", so the count is not announced
    // without its meaning.
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(icon, 18, tone, box));
    // A function that makes style functions: the outer call fixes size and weight, the inner one
    // is run later with the widget. Everything is captured by value because the inner function
    // outlives this call; a reference to tone, size or bold would dangle.
    const auto coloured = [tone](double size, bool bold) {
        return [tone, size, bold](const QObject* c) {
            TextStyle t = AppTokens::caption(c);
            // Multiplies the base size by the text scale, so 15 points at a scale of 1.2 become
            // 18. Setting the size outright would drop the user's scale.
            t.font.setPointSizeF(size * theme_context::textScale(c));
            if (bold) t.font.setWeight(QFont::Bold);
            t.color = tone(c);
            return t;
        };
    };
    // The label takes the spare width and so pushes the value to the right edge, which lines the
    // figures up in pills of equal width.
    row->addWidget(custom_view_parts::text(label, coloured(11, false), box), 1);
    auto* shown = custom_view_parts::text(value, coloured(15, true), box);
    shown->setObjectName(QStringLiteral("attemptStatValue"));
    row->addWidget(shown);
    return box;
}

// The marks of an attempt: the figure in bold accent over the word "Marks".
QWidget* attemptMarksPill(const QString& value, QWidget* parent) {
    // An empty value is allowed: card() passes one when the attempt has no mark, and the pill then
    // shows the word "Marks" under a blank figure.
    auto* box = new RoundedBox(&AppTokens::accentSoft, {}, 12, parent);
    box->setObjectName(QStringLiteral("attemptMarks"));
    box->setAccessibleName(QStringLiteral("Marks: ") + value);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    col->setSpacing(0);
    auto* figure = custom_view_parts::text(value, [](const QObject* c) {
        TextStyle t = AppTokens::titleMd(c);
        t.font.setWeight(QFont::Bold);
        t.color = AppTokens::accent(c);
        return t;
    }, box);
    figure->setObjectName(QStringLiteral("attemptMarksValue"));
    figure->setAlignment(Qt::AlignHCenter);
    col->addWidget(figure);
    auto* word = custom_view_parts::text(QStringLiteral("Marks"), custom_view_parts::captionRole(), box);
    word->setAlignment(Qt::AlignHCenter);
    col->addWidget(word);
    return box;
}

// One legend entry: a dot in its segment's colour and the label with its rounded share.
QWidget* detailsLegendEntry(const QString& text, QColor (*colour)(const QObject*), QWidget* parent) {
    auto* entry = new QWidget(parent);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* dot = new custom_view_parts::StatusMark(QString(), colour, entry);
    dot->setFixedSize(12, 12);
    row->addWidget(dot);
    auto* label = custom_view_parts::text(text, custom_view_parts::bodyRole(), entry);
    label->setObjectName(QStringLiteral("LegendLabel"));
    row->addWidget(label);
    // The dot is given an empty text, so the name of the whole entry carries the label and its
    // share.
    entry->setAccessibleName(text);
    return entry;
}

// A ring with its figure (caption over value) laid over its centre.
QWidget* detailsRingWithCentre(QWidget* ring, QWidget* figure, QWidget* parent) {
    auto* stack = new QWidget(parent);
    auto* grid = new QGridLayout(stack);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(ring, 0, 0, Qt::AlignCenter);
    grid->addWidget(figure, 0, 0, Qt::AlignCenter);
    // Both widgets share cell (0, 0), which makes the cell as large as the bigger one and leaves
    // visibility to the stacking order. Raising the figure keeps it above the ring whichever of
    // them was created first.
    figure->raise();
    return stack;
}

QWidget* detailsCentreFigure(const QString& caption, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    // The figure covers the middle of the ring; with this attribute mouse events pass through it
    // to the widget below.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto* c = custom_view_parts::text(caption, custom_view_parts::captionRole(), box);
    c->setAlignment(Qt::AlignHCenter);
    col->addWidget(c);
    auto* v = custom_view_parts::text(value, custom_view_parts::boldRole(24), box);
    v->setAlignment(Qt::AlignHCenter);
    // Gives the bare number its caption, for example "Total Questions: 50".
    v->setAccessibleName(caption + QStringLiteral(": ") + value);
    col->addWidget(v);
    return box;
}

// The page's scroll: the report keeps to the content column on a very wide window.
QScrollArea* detailsScroll(QWidget* parent, QWidget* inner) { return PageScroll::around(parent, inner); }

}  // namespace

// Expects three texts in the order correct, incorrect, skipped, because the colours are assigned
// by index. A fourth text is ignored, and with fewer than three arrange() returns at its guard.
CustomSharesLegend::CustomSharesLegend(QStringList texts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CustomSharesLegend"));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 4, 0, 4);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(8);
    // These must match the colours of the shares ring in sections(). The ring lists incorrect
    // before correct, so colour, not position, is what ties a legend entry to its segment.
    QColor (*colours[3])(const QObject*) = {&AppTokens::success, &AppTokens::warningYellow, &AppTokens::warning};
    for (int i = 0; i < 3 && i < texts.size(); ++i) entries_ << detailsLegendEntry(texts[i], colours[i], this);
    // Starts in one row; if the first resize gives a width of 600 or less, resizeEvent changes to
    // two rows.
    arrange(true);
}

// The limit itself belongs to the two-row form: 600 gives two rows, 601 gives one.
bool CustomSharesLegend::oneRowFor(int width) { return width > 600; }

void CustomSharesLegend::arrange(bool oneRow) {
    if (entries_.size() < 3) return;
    oneRow_ = oneRow;
    // This takes the entries out of the grid but not out of the legend: they remain its children
    // and can be added again at their new cells.
    for (QWidget* e : entries_) grid_->removeWidget(e);
    // Stretch factors belong to the grid and survive the removal of its widgets. Without this
    // reset, going from one row to two would leave the third column its stretch of 1, and an empty
    // column would take a third of the width.
    for (int c = 0; c < 3; ++c) grid_->setColumnStretch(c, 0);
    if (oneRow) {
        // Spread across: each entry centred in a third of the width.
        for (int i = 0; i < 3; ++i) {
            grid_->addWidget(entries_[i], 0, i, Qt::AlignHCenter);
            grid_->setColumnStretch(i, 1);
        }
        return;
    }
    grid_->addWidget(entries_[0], 0, 0, Qt::AlignHCenter);
    grid_->addWidget(entries_[1], 0, 1, Qt::AlignHCenter);
    // The third entry spans both columns of the second row, so it is centred under the pair and
    // not under the first entry.
    grid_->addWidget(entries_[2], 1, 0, 1, 2, Qt::AlignHCenter);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, 1);
}

void CustomSharesLegend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool one = oneRowFor(width());
    // Rearranges just when the width crosses the limit; other resizes leave the grid to adjust its
    // columns by itself.
    if (one != oneRow_) arrange(one);
}

CustomTestReportDetailsScreen::CustomTestReportDetailsScreen(std::optional<CustomTestReportByCategoryModel> report, QString title,
                                                             QString userExamId, QString examId, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), title_(std::move(title)), userExamId_(std::move(userExamId)), examId_(std::move(examId)) {
    setObjectName(QStringLiteral("CustomTestReportDetailsScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(detailsBar(this, QStringLiteral("Detailed Analytics")));
    report_action_bar::ReportBarActions actions;
    actions.solutionReport = [](QString id) { return CustomTestReportScreen::solutionRows(id); };
    // Holds index 1 of the column, between the title bar at 0 and the action bar, until the first
    // refresh() removes it by that index. Adding a widget before it would make refresh() take out
    // the wrong item.
    column_->addStretch(1);
    // Reads the members and not the parameters of the same meaning, which were moved from in the
    // initialiser list. The retake callback captures this; the bar is a child of the page and is
    // destroyed with it.
    column_->addWidget(new ReportActionBar(userExamId_, title_, QStringLiteral("Custom"), [this] {
        startTask(QStringLiteral("custom retake"), CustomTestReportScreen::retakeFrom(this, examId_, title_));
    }, actions, QString(), QStringLiteral("Review answers"), this));
}

// Searches the whole widget tree, so the result has the shares ring and, if the attempt has one,
// the guess ring; it is empty while the loading view is up. A body replaced by refresh() still
// counts until its deferred deletion has run.
QList<AnimatedCircularChart*> CustomTestReportDetailsScreen::rings() const { return findChildren<AnimatedCircularChart*>(); }

void CustomTestReportDetailsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, for example after a page above it closes. The flag keeps a
    // repeat from connecting the signal twice and loading again.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        // Connected before the load starts, so the change to loading reaches refresh(). Passing
        // this as the context ends the connection when the page is destroyed.
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        startTask(QStringLiteral("custom merit list"), store_->onMeritListApiCall(examId_));
    }
    // Runs with or without a store: the sections need just report_, so the page has a body even if
    // no store was found.
    refresh();
}

// The back arrow closes the page; a back request (Escape, the back key) leaves it underneath the
// report categories instead.
void CustomTestReportDetailsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting the event stops it from travelling on to the parent widgets, which could
        // otherwise act on the same key.
        event->accept();
        kit_host::openRoute(this, QStringLiteral("reportscategorylist"), QVariantMap{});
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomTestReportDetailsScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Builds the complete body anew on each call. The report may be absent, so every read of it is
// guarded and falls back to an empty text. The inner widget starts without a parent and is handed
// to the scroll area at the end.
QWidget* CustomTestReportDetailsScreen::sections() {
    using namespace custom_report_rings;
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(16, 8, 16, 16);
    col->setSpacing(12);
    const Shares s = shares(report_);
    // An absent percentage is passed to the formatter as an empty text, so the callers need no
    // case of their own for it.
    const auto pct = [](const std::optional<QString>& t) { return custom_report_text::roundAndFormatDouble(t.value_or(QString())); };

    // Shares: the ring with the total in its middle, the legend, accuracy and time.
    auto* shares1 = new QWidget;
    auto* c1 = new QVBoxLayout(shares1);
    // The segment colours are resolved to fixed values here, while the legend receives the colour
    // functions. A change of theme therefore reaches the ring's segments when the body is built
    // again.
    auto* ring1 = new AnimatedCircularChart(QSizeF(220, 220),
                                            {CircularStackEntry{{CircularSegmentEntry{s.incorrect, AppTokens::warningYellow(this), QStringLiteral("incorrect")},
                                                                 CircularSegmentEntry{s.correct, AppTokens::success(this), QStringLiteral("correct")},
                                                                 CircularSegmentEntry{s.skipped, AppTokens::warning(this), QStringLiteral("skipped")}},
                                                                QStringLiteral("shares")}},
                                            CircularChartType::Radial, 40, shares1);
    ring1->setObjectName(QStringLiteral("SharesRing"));
    c1->addWidget(detailsRingWithCentre(ring1,
                                        detailsCentreFigure(QStringLiteral("Total Questions"),
                                                            report_ ? custom_report_rings::countText(report_->Question) : QString(), shares1),
                                        shares1),
                  0, Qt::AlignHCenter);
    // Puts the formatted share in brackets after the label: a share formatted as 73 gives "Correct
    // (73%)".
    const auto entry = [&pct](const QString& label, const std::optional<QString>& value) {
        return label + QStringLiteral(" (") + pct(value) + QStringLiteral("%)");
    };
    // The order correct, incorrect, skipped is required, since the legend assigns its colours by
    // position.
    c1->addWidget(new CustomSharesLegend(
        {entry(QStringLiteral("Correct"), report_ ? report_->correctAnswersPercentage : std::nullopt),
         entry(QStringLiteral("Incorrect"), report_ ? report_->incorrectAnswersPercentage : std::nullopt),
         entry(QStringLiteral("Skipped"), report_ ? report_->skippedAnswersPercentage : std::nullopt)},
        shares1));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(Space::s12);
    cards->addWidget(new FigureCard(QStringLiteral("Accuracy"), pct(report_ ? report_->accuracyPercentage : std::nullopt) + QStringLiteral("%"),
                                    {QStringLiteral("track_changes"), AppTokens::accent(this)}, shares1), 1);
    cards->addWidget(new FigureCard(QStringLiteral("Time Taken"), report_ ? report_->Time.value_or(QString()) : QString(),
                                    {QStringLiteral("timer"), AppTokens::accent(this)}, shares1), 1);
    c1->addLayout(cards);
    col->addWidget(new CollapsibleSection({QStringLiteral("custom_details_shares"), QStringLiteral("ZorOzezava"), QString(),
                                           QStringLiteral("workspace_premium"), false},
                                          shares1, inner));

    // Guesses.
    auto* guesses = new QWidget;
    auto* c2 = new QVBoxLayout(guesses);
    // Chooses between the ring and a line of text. The two figure cards below are added in both
    // cases, so the section keeps its counts when there is no ring to draw.
    if (showsGuessRing(report_)) {
        auto* ring2 = new AnimatedCircularChart(QSizeF(200, 200),
                                                {CircularStackEntry{{CircularSegmentEntry{s.correctGuesses, AppTokens::success(this), QStringLiteral("correct")},
                                                                     CircularSegmentEntry{s.wrongGuesses, AppTokens::danger(this), QStringLiteral("wrong")}},
                                                                    QStringLiteral("guesses")}},
                                                CircularChartType::Radial, 30, guesses);
        ring2->setObjectName(QStringLiteral("GuessRing"));
        c2->addWidget(detailsRingWithCentre(ring2,
                                            detailsCentreFigure(QStringLiteral("Guessed Answers"),
                                                                report_ && report_->guessedAnswersCount ? json_kit::textForm(*report_->guessedAnswersCount)
                                                                                                       : QString(),
                                                                guesses),
                                            guesses),
                      0, Qt::AlignHCenter);
    } else {
        auto* none = custom_view_parts::text(QStringLiteral("No Answer is Guessed "), custom_view_parts::bodyRole(), guesses);
        none->setAlignment(Qt::AlignCenter);  // in the middle of its 150-high band
        none->setMinimumHeight(150);
        c2->addWidget(none);
    }
    auto* g = new QHBoxLayout;
    // The accuracy mark: green for the right guesses, red and upside down for the wrong ones.
    const QColor green = AppTokens::success(this);
    const QColor red = AppTokens::danger(this);
    const QColor amber = AppTokens::warningYellow(this);
    g->setSpacing(Space::s12);
    g->addWidget(new FigureCard(QStringLiteral("Correct Answer"), report_ ? countText(report_->correctGuessCount) : QString(),
                                {kAccuracyMark, green}, guesses), 1);
    g->addWidget(new FigureCard(QStringLiteral("Incorrect Answer"), report_ ? countText(report_->wrongGuessCount) : QString(),
                                {kAccuracyMark, red, {}, true}, guesses), 1);
    c2->addLayout(g);
    col->addWidget(new CollapsibleSection({QStringLiteral("custom_details_guesses"), QStringLiteral("Guess Analytics"), QString(),
                                           QStringLiteral("workspace_premium"), false},
                                          guesses, inner));

    // How answers changed.
    auto* evolve = new QWidget;
    auto* c3 = new QVBoxLayout(evolve);
    // Each change is bordered from the state it left to the state it reached.
    c3->setSpacing(Space::s12);
    c3->addWidget(new FigureCard(QStringLiteral("Correct to Incorrect"), report_ ? countText(report_->correctIncorrect) : QString(),
                                 {kAccuracyMark, red, {green, red}, true}, evolve));
    c3->addWidget(new FigureCard(QStringLiteral("Incorrect to Correct"), report_ ? countText(report_->incorrectCorrect) : QString(),
                                 {kAccuracyMark, green, {red, green}}, evolve));
    // Moving from one wrong answer to another leaves the state as it was, so there is a start
    // colour and no second one.
    c3->addWidget(new FigureCard(QStringLiteral("Incorrect to Incorrect"), report_ ? countText(report_->incorrectIncorres) : QString(),
                                 {QStringLiteral("published_with_changes"), amber, {amber, std::nullopt}}, evolve));
    col->addWidget(new CollapsibleSection({QStringLiteral("custom_details_evolve"), QStringLiteral("Answer Evolve"), QString(),
                                           QStringLiteral("workspace_premium"), false},
                                          evolve, inner));
    // Takes up the spare height, so short or collapsed sections stay together at the top.
    col->addStretch(1);
    return detailsScroll(this, inner);
}

void CustomTestReportDetailsScreen::refresh() {
    // The loading view needs both a store and a load in progress; without a store the condition is
    // false and the sections are built.
    QWidget* body = store_ && store_->isLoading() ? custom_view_parts::loadingView(this) : sections();
    if (body_) {
        column_->replaceWidget(body_, body);
        // Deletion is deferred to the event loop, because refresh() can run inside a signal and
        // the old body may still have events under way.
        body_->deleteLater();
    } else {
        // takeAt() hands the item over to the caller, so it has to be deleted here. The body then
        // goes in at the same index with stretch 1 and fills the space the placeholder held.
        delete column_->takeAt(1);  // the placeholder stretch
        column_->insertWidget(1, body, 1);
    }
    body_ = body;
}

// ---- attempt list ----

CustomTestReportSubCategory::CustomTestReportSubCategory(QString id, QString title, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), title_(std::move(title)) {
    setObjectName(QStringLiteral("CustomTestReportSubCategory"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Kept in a member because paintEvent measures it to find where the gradient ends and the
    // sheet begins. Uses title_, as the parameter has already been moved from.
    header_ = attemptHistoryHeader(this, title_);
    column_->addWidget(header_);
    column_->addStretch(1);
}

void CustomTestReportSubCategory::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        // Three separate causes rebuild the list: the loading state, the rows, and the connection,
        // which decides between the cards and the offline view. They are connected before the load
        // starts so that its first change is not missed.
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &ReportsCategoryStore::changed, this, [this] { refresh(); });
        connect(store_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        startTask(QStringLiteral("custom attempts load"), store_->onCustomTestReportByCategoryApiCall(id_));
    }
    refresh();
}

// The blue gradient behind the header, and the page's sheet over its lower edge with rounded
// top corners:
//   ┌──────────────────────────┐
//   │ [<]  Title               │  gradient
//   │      Attempt history …   │
//   │╭────────────────────────╮│
//   ││ cards …                ││  scaffold sheet
void CustomTestReportSubCategory::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // bottom() of an integer rectangle is the last row inside it, so 1 is added to reach the edge:
    // a header at 0 that is 80 high has bottom() 79 and a band of 80.
    const double band = header_ ? header_->geometry().bottom() + 1 : 0;
    QLinearGradient wash(QPointF(0, 0), QPointF(width(), band + kSheetRadius));
    wash.setColorAt(0, sheet_parts::gradientStart());
    wash.setColorAt(1, sheet_parts::gradientEnd());
    // Runs 24 past the header, so the gradient fills the two notches that the sheet's rounded
    // corners leave open.
    p.fillRect(QRectF(0, 0, width(), band + kSheetRadius), wash);
    QPainterPath sheet;
    // The sheet is 24 higher than the space below the header, which pushes its lower rounded
    // corners out of view. With a page height of 800 and a band of 80 it is 744 high and runs from
    // 80 to 824, so the bottom edge looks straight.
    sheet.addRoundedRect(QRectF(0, band, width(), height() - band + kSheetRadius), kSheetRadius, kSheetRadius);
    p.fillPath(sheet, AppTokens::scaffold(this));
}

// The card is created without a parent and gets one when refresh() adds it to the list's layout.
// Its texts and arguments are copied out of the row, so it does not depend on the store keeping
// that row.
QWidget* CustomTestReportSubCategory::card(const CustomTestReportByCategoryModel& row) {
    auto* box = new custom_view_parts::CardBox;
    box->setObjectName(QStringLiteral("CustomAttemptCard"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(12, 12, 12, 12);
    // Tries the ISO form with milliseconds first, then the plain one. If the row has no date or
    // neither form fits, the card shows the current date from Clock.
    QDateTime when = row.Date ? QDateTime::fromString(*row.Date, Qt::ISODateWithMs) : QDateTime();
    if (!when.isValid() && row.Date) when = QDateTime::fromString(*row.Date, Qt::ISODate);
    if (!when.isValid()) when = Clock::now();
    // The English locale is fixed, so the month's short name does not follow the language of the
    // device.
    const QString date = QLocale(QLocale::English).toString(when.date(), QStringLiteral("dd MMM, yyyy"));
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(new KitIconView(QStringLiteral("emoji_events"), 24, &AppTokens::warning, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(custom_view_parts::text(title_, custom_view_parts::titleRole(), box));
    texts->addWidget(custom_view_parts::text(QStringLiteral("Attempt ") + custom_report_rings::countText(row.isAttemptcount) +
                                                 QStringLiteral(" \u00B7 ") + date,
                                             custom_view_parts::captionRole(), box));
    head->addLayout(texts, 1);
    head->addWidget(attemptMarksPill(row.mymark ? json_kit::textForm(*row.mymark) : QString(), box));
    col->addLayout(head);
    col->addWidget(new BorderLine(box));
    // Two rows of counts: Right and Left, then Wrong and Max.
    auto* stats = new QGridLayout;
    stats->setSpacing(Space::s8);
    stats->addWidget(attemptStatPill(QStringLiteral("check_circle"), QStringLiteral("Right"), custom_report_rings::countText(row.correctAnswers),
                                     &AppTokens::success, &AppTokens::successSoft, box), 0, 0);
    stats->addWidget(attemptStatPill(QStringLiteral("pending_actions"), QStringLiteral("Left"), custom_report_rings::countText(row.leftqusestion),
                                     &AppTokens::warning, &AppTokens::warningSoft, box), 0, 1);
    stats->addWidget(attemptStatPill(QStringLiteral("cancel"), QStringLiteral("Wrong"), custom_report_rings::countText(row.incorrectAnswers),
                                     &AppTokens::danger, &AppTokens::dangerSoft, box), 1, 0);
    stats->addWidget(attemptStatPill(QStringLiteral("assignment"), QStringLiteral("Max"), custom_report_rings::countText(row.Question),
                                     &AppTokens::accent, &AppTokens::accentSoft, box), 1, 1);
    col->addLayout(stats);
    // Both buttons use this id; a row without one passes on an empty text.
    const QString ue = row.userExamId.value_or(QString());
    auto* actions = new QHBoxLayout;
    // Holds a copy of the row, because the reference points into the store's list, which a later
    // load may replace before the button is tapped. The lambda below copies the map for the same
    // reason.
    const QVariantMap detailsArgs{{QStringLiteral("report"), QVariant::fromValue(row)}, {QStringLiteral("title"), title_},
                                  {QStringLiteral("userexamId"), ue}, {QStringLiteral("examId"), id_}};
    actions->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Analysis"), QStringLiteral("insights"),
                                                  [this, detailsArgs] { kit_host::openRoute(this, custom_tests::reportDetailsRoute(), detailsArgs); },
                                                  48, box),
                       1, Qt::AlignTop);  // level with the gradient button, whose shadow hangs below it
    actions->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Solutions"), QStringLiteral("menu_book"),
                                                  [this, ue] { openSolutions(ue); }, 48, box),
                       1, Qt::AlignTop);
    col->addLayout(actions);
    return box;
}

void CustomTestReportSubCategory::refresh() {
    // Reset before the cases below, so the count stays 0 for the loading, empty and offline views
    // and otherwise equals the number of cards built.
    cards_ = 0;
    QWidget* body = nullptr;
    // The order of the cases matters. Loading comes first, so old rows are not offered during a
    // load or while solutions are being fetched. The empty check comes before the connection
    // check, so a device that is offline with no rows gets the empty view.
    if (opening_ || (store_ && store_->isLoading())) {
        body = custom_view_parts::loadingView(this);
    } else if (!store_ || store_->customtestreportscategory().isEmpty()) {
        body = new EmptyState(QStringLiteral("inbox"), QStringLiteral("Nothing here yet"),
                              QStringLiteral("There's no content available right now. Please check back later or explore other sections for "
                                             "more resources."),
                              nullptr, this);
    } else if (!store_->isConnected()) {
        // Rows of an earlier load are kept but not offered while the device is offline.
        body = new NoInternetWidget(ConnectivitySources::app(), this);
    } else {
        auto* inner = new QWidget;
        auto* col = new QVBoxLayout(inner);
        col->setContentsMargins(16, 20, 16, 16);
        col->setSpacing(16);
        for (const auto& row : store_->customtestreportscategory()) {
            col->addWidget(card(row));
            ++cards_;
        }
        // Keeps a few cards at the top instead of spreading them over the height of the page.
        col->addStretch(1);
        body = detailsScroll(this, inner);
    }
    if (body_) {
        column_->replaceWidget(body_, body);
        // The deletion has to be deferred: a tap on Solutions reaches this line through
        // openSolutions() while the callback of a button inside the old body is still running.
        // Deleting at once would destroy that button and the id its callback holds.
        body_->deleteLater();
    } else {
        delete column_->takeAt(1);  // the placeholder stretch under the header
        column_->insertWidget(1, body, 1);
    }
    body_ = body;
}

void CustomTestReportSubCategory::openSolutions(const QString& userExamId) {
    // One fetch at a time: a second tap that arrives before the cards are gone would otherwise
    // open the solution page twice.
    if (opening_) return;
    opening_ = true;
    // Has to follow the setting of opening_, which refresh() reads to choose the loading view.
    refresh();
    startTask(QStringLiteral("custom attempt solutions"), loadSolutions(this, userExamId));
}

// Takes its arguments by value, so the coroutine keeps its own copies across the wait; a reference
// to the id would point into a card that has been deleted by then. The page comes as a QPointer
// because it can be closed before the rows arrive.
QCoro::Task<void> CustomTestReportSubCategory::loadSolutions(QPointer<CustomTestReportSubCategory> self, QString userExamId) {
    auto rows = CustomTestReportScreen::solutionRows(userExamId);
    const QVariant value = co_await std::move(rows);
    // The pointer is null once the page is destroyed. Nothing of it may be touched then, and no
    // route is opened for a user who has already left.
    if (!self) co_return;
    // Cleared before refresh(), which would otherwise build the loading view again. The cards are
    // back before the route opens, so the list is ready when the user returns and further taps are
    // accepted.
    self->opening_ = false;
    self->refresh();
    kit_host::openRoute(self, QStringLiteral("solutionreport"),
                        QVariantMap{{QStringLiteral("solutionReport"), value},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), userExamId}});
}
