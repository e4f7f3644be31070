/*
 * Shows the report of one bookmark attempt in three tabs, drawn from the report held in
 * TestCategoryStore. The first show looks up the store, connects to its signals and starts the
 * load, after a hand-in of the answers where one is set. Store signals, hand-in steps and tab
 * changes lead to refresh(), which clears the body and builds it again from the current state.
 * Widgets in the body therefore last until the next refresh, and what must outlive it, such as the
 * tab index, is kept in a field.
 */
#include "app/modules/bookmark_tests/view/book_analysis_screen.h"

#include "app/modules/bookmark_tests/view/gradient_tab_bar.h"

#include "app/widgets/card_frame.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"
#include <tuple>

#include <QScrollArea>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/store/bookmark_durations.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/report_error_page.h"

using namespace bookmark_test_parts;

// A thin bar split in proportion to its counts. `colors` runs parallel to `counts`: entry i paints
// count i, so both lists must keep the same order.
StackedCountBar::StackedCountBar(QList<qint64> counts, QList<TokenColor> colors, QWidget* parent)
    : QWidget(parent), counts_(std::move(counts)), colors_(std::move(colors)) {
    setFixedHeight(10);
}

// The fractions of the bar, with no entry for a zero or negative count. Counts 6, 0, 2 sum to 8
// and give 0.75 and 0.25. With nothing to count the list is empty, which also avoids a division by
// zero.
QList<double> StackedCountBar::shares() const {
    qint64 sum = 0;
    for (qint64 c : counts_) sum += std::max<qint64>(c, 0);
    QList<double> out;
    if (sum < 1) return out;
    for (qint64 c : counts_)
        if (c > 0) out << double(c) / double(sum);
    return out;
}

void StackedCountBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The clip rounds the outer ends of the track and of whichever segments touch them; the
    // segments themselves are plain rectangles. The vertical radius of 5 is half the fixed height
    // of 10.
    clip.addRoundedRect(QRectF(rect()), 8, 5);
    p.setClipPath(clip);
    p.fillRect(rect(), AppTokens::surface3(this));
    // The segments drawn are the shares, in the order of the counts they were kept from.
    const QList<double> kept = shares();
    // Two indexes run here: `i` over the counts and colours, `next` over the shares, which have no
    // entry for skipped counts. With counts 6, 0, 2 and a width of 200, count 0 fills 150 from x =
    // 0, count 1 is passed over, and count 2 takes share 1 and fills 50 from x = 150 in colour 2.
    double x = 0;
    qsizetype next = 0;
    for (int i = 0; i < counts_.size() && next < kept.size(); ++i) {
        if (counts_[i] <= 0) continue;
        const double w = width() * kept[next++];
        // value(i) yields a null function for an index past the end of the colours, so a count
        // without a colour falls back to the accent.
        p.fillRect(QRectF(x, 0, w, height()), colors_.value(i) ? colors_[i](this) : AppTokens::accent(this));
        x += w;
    }
}

QString BookAnalysisScreen::marksText(qint64 marks, qint64 total) { return QStringLiteral("%1 / %2").arg(marks).arg(total); }

// simplified() also joins runs of blanks inside the name, so "  My   test " becomes "My test
// Analysis". A title of blanks alone counts as no name.
QString BookAnalysisScreen::headerTitle(const QString& title) {
    // The name is the one the student typed, stray spaces around it dropped; the word follows
    // two blanks apart, as the other reports' titles have it.
    const QString name = title.simplified();
    return name.isEmpty() ? QStringLiteral("Exam Analysis") : name + QStringLiteral("  Analysis");
}

// Builds the part that stays: the header band and an empty scroll area. The content of `column_`
// is left to refresh().
BookAnalysisScreen::BookAnalysisScreen(QString attemptId, QString kind, QString title, QWidget* parent)
    : BookmarkPage(parent), attemptId_(std::move(attemptId)), kind_(std::move(kind)), title_(std::move(title)) {
    setObjectName(QStringLiteral("bookAnalysisScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* band = new HeaderBand(this);
    band->backRow(this, QStringLiteral("ANALYSIS REPORT"));
    // Reads the field, because the `title` parameter has already been moved from.
    auto* t = onBand(headerTitle(title_), &AppTokens::titleLg, band, 800);
    t->setObjectName(QStringLiteral("analysisTitle"));
    t->setMaxLines(2);
    band->column()->addWidget(t);
    page->addWidget(band);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    page->addWidget(scroll.area, 1);
}

// Qt sends a show event each time the page becomes visible again; `started_` keeps the later ones
// from connecting twice or loading again.
void BookAnalysisScreen::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<TestCategoryStore>(this);
    if (store_) {
        // The connections are made before a task starts, so a signal sent while it starts is not
        // missed.
        connect(store_, &TestCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field f) {
            if (f != TestCategoryStore::Field::mcqExamReport) return;
            // The store may already hold a report when this screen opens. `ownReport_` records
            // that the report changed after the screen connected, and refresh() draws no figures
            // until then.
            ownReport_ = true;
            refresh();
        });
        // With a hand-in set, the analysis is asked for once the answers have been taken, from
        // handInThenLoad().
        if (handIn_) startTask(QStringLiteral("bookmark hand-in"), handInThenLoad());
        else startTask(QStringLiteral("bookmark analysis"), store_->bookmarkAnalysis(attemptId_, kind_));
    }
    refresh();
}

// Hands the answers in, then asks for the analysis. It runs on the first show and again from the
// error page's retry. A second call during a running hand-in, or after one that succeeded, returns
// at once, so the answers are not handed in twice.
QCoro::Task<void> BookAnalysisScreen::handInThenLoad() {
    QPointer<BookAnalysisScreen> self(this);
    if (handingIn_ || !handIn_) co_return;
    handingIn_ = true;
    handInFailed_ = false;
    // Puts the spinner up before the wait, in place of the error page on a retry.
    refresh();
    auto handIn = handIn_();
    const bool taken = co_await std::move(handIn);
    // The student may leave the page during the wait; no field may be touched once it is gone.
    if (!self) co_return;
    handingIn_ = false;
    handInFailed_ = !taken;
    if (taken) {
        // Dropped after success alone: a failed hand-in keeps the callable for the retry.
        handIn_ = nullptr;
        if (store_) startTask(QStringLiteral("bookmark analysis"), store_->bookmarkAnalysis(attemptId_, kind_));
    }
    refresh();
}

void BookAnalysisScreen::setTab(int tab) {
    // The focus is read before refresh(), which replaces the tab bar and with it the focused tab.
    // The new bar then gets the focus back on its selected tab, with the ring shown if it was
    // shown before.
    const bool hadFocus = tabs_ && tabs_->isAncestorOf(focusWidget());
    const bool byKeyboard = hadFocus && Tappable::focusRingShown(focusWidget());
    // The range must match the three entries of the titles list in refresh(), which is indexed
    // with `tab_` unchecked. A call with 7 selects tab 2.
    tab_ = std::clamp(tab, 0, 2);
    refresh();
    if (hadFocus && tabs_) tabs_->focusSelected(byKeyboard);
}

namespace {

// The icon tiles' fills: the card's colour at 14 % (an accent tint for the badge of the page).
QColor analysisTileSuccess(const QObject* o) { return kit_color::at(AppTokens::success(o), 0.14); }
QColor analysisTileDanger(const QObject* o) { return kit_color::at(AppTokens::danger(o), 0.14); }
QColor analysisTileAccent(const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.14); }
// Returns a function, not a colour, so the tint is worked out from the object it is later called
// with. Any token other than success and danger, warning included, gets the accent tint.
TokenColor analysisTileOf(TokenColor color) {
    if (color == &AppTokens::success) return &analysisTileSuccess;
    if (color == &AppTokens::danger) return &analysisTileDanger;
    return &analysisTileAccent;
}

// A detail card: its shipped icon (`asset`, the Material `icon` where it is missing) on a tile of
// the card's colour at 14 %, the label on one line, the value in bold in the card's colour.
QWidget* analysisDetailCard(const QString& label, const QString& value, TokenColor color, const QString& asset, const QString& icon, QWidget* parent) {
    QVBoxLayout* col = nullptr;
    // cardFrame() returns the frame and hands its inner column back through `col`; the rows below
    // go into that column.
    QWidget* box = cardFrame(parent, &col, Space::s4);
    box->setAccessibleName(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    auto* picture = new AssetIcon(asset, icon, 18, color, box);
    picture->setTile(analysisTileOf(color), 32);
    picture->setObjectName(QStringLiteral("detailIcon"));
    row->addWidget(picture);
    auto* l = styledText(label, &AppTokens::caption, box, 0, &AppTokens::ink2);
    l->setSingleLine();
    row->addWidget(l, 1);
    col->addLayout(row);
    auto* v = styledText(value, &AppTokens::titleMd, box, 800, color);
    v->setObjectName(QStringLiteral("detailValue"));
    col->addWidget(v);
    return box;
}

// Cards side by side, sharing the width evenly.
QWidget* analysisRow(std::initializer_list<QWidget*> cards, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(Space::s8);
    for (QWidget* card : cards) {
        // The cards arrive as children of the page. The row takes them over, so they are deleted
        // together with it.
        card->setParent(row);
        // The same stretch of 1 for each card is what divides the width evenly, whether two or
        // three are given.
        lay->addWidget(card, 1);
    }
    return row;
}

QWidget* analysisPair(QWidget* a, QWidget* b, QWidget* parent) { return analysisRow({a, b}, parent); }

// A centred line: the label, then its figure in bold.
QWidget* analysisCentred(const QString& label, qint64 figure, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("totalLine"));
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    // With no spacing between the two texts, the gap comes from the blanks that end the label:
    // "Total Questions  " and 20 read as "Total Questions  20".
    lay->setSpacing(0);
    lay->addStretch(1);
    lay->addWidget(styledText(label, &AppTokens::body, row, 0, &AppTokens::ink2));
    lay->addWidget(styledText(QString::number(figure), &AppTokens::body, row, 800));
    lay->addStretch(1);
    row->setAccessibleName(label + QString::number(figure));
    return row;
}

}  // namespace

// Picks one of four views, and the order of the tests decides between them: a failed hand-in, then
// work in progress, then no report, then the report itself. Each of the first three returns early,
// so the code after them can rely on a store and a report being there.
void BookAnalysisScreen::refresh() {
    clearLayout(column_);
    // Tested ahead of the spinner, so a store that is loading does not hide the retry. The stretch
    // of 1 gives the error page the whole height, so no filler follows it.
    if (handInFailed_) {
        column_->addWidget(new ReportErrorPage(QStringLiteral("Your answers are kept, and this attempt is handed in as soon as the server "
                                                              "answers. Check your connection and try again."),
                                               [this] { startTask(QStringLiteral("bookmark hand-in retry"), handInThenLoad()); }, body_),
                           1);
        return;
    }
    // `handingIn_` covers the time in which the answers are on their way and the store's own load
    // has not been started.
    if (handingIn_ || (store_ && store_->isLoading())) {
        column_->addWidget(spinnerView(body_));
        column_->addStretch();
        return;
    }
    if (!store_ || !store_->mcqExamReport() || !ownReport_) {
        column_->addWidget(emptyState(QStringLiteral("analytics"), QStringLiteral("No analysis data available"), {}, body_));
        column_->addStretch();
        return;
    }
    const McqAnalysis& a = *store_->mcqExamReport();
    // A tap goes through setTab(), which stores the index and comes back here, so the bar is built
    // anew with `tab_` selected rather than updated.
    tabs_ = new GradientTabBar({QStringLiteral("Zorozezava"), QStringLiteral("Guess"), QStringLiteral("Evolve")}, tab_, [this](int i) { setTab(i); }, body_);
    column_->addWidget(tabs_);
    QVBoxLayout* col = nullptr;
    QWidget* page = cardFrame(body_, &col, Space::s12);
    page->setObjectName(QStringLiteral("analysisCard"));
    auto* head = new QHBoxLayout;
    auto* badge = new AssetIcon(QStringLiteral("assets/image/badge.svg"), QStringLiteral("workspace_premium"), 22, &AppTokens::accent, page);
    badge->setTile(&analysisTileAccent, 38);
    badge->setObjectName(QStringLiteral("analysisBadge"));
    head->addWidget(badge);
    // Headings of the card, in the order of the tabs; two of them are worded differently from the
    // tab labels.
    const QStringList titles{QStringLiteral("Zorozezava"), QStringLiteral("Guess Analytics"), QStringLiteral("Answer Evolve")};
    head->addWidget(styledText(titles[tab_], &AppTokens::titleMd, page, 800), 1);
    col->addLayout(head);
    if (tab_ == 0) {
        // Counts and colours pair up by position, and the legend below repeats the same order and
        // colours. Change them together, or the legend no longer explains the bar.
        col->addWidget(new StackedCountBar({a.correctAnswers, a.skippedAnswers, a.incorrectAnswers},
                                           {&AppTokens::success, &AppTokens::warning, &AppTokens::danger}, page));
        col->addWidget(analysisCentred(QStringLiteral("Total Questions  "), a.totalQuestions, page));
        auto* legend = new QHBoxLayout;
        legend->addStretch(1);
        // Each label brings its opening bracket and the loop adds the figure and the closing one:
        // "Correct (" and 12 give "Correct (12)". A zero count is still listed here, though it has
        // no segment in the bar.
        for (const auto& [label, count, colour] : {std::tuple{QStringLiteral("Correct ("), a.correctAnswers, &AppTokens::success},
                                                   std::tuple{QStringLiteral("Skipped ("), a.skippedAnswers, &AppTokens::warning},
                                                   std::tuple{QStringLiteral("Incorrect ("), a.incorrectAnswers, &AppTokens::danger}}) {
            legend->addWidget(new KitIconView(QStringLiteral("circle"), 10, colour, page));
            auto* t = styledText(label + QString::number(count) + QStringLiteral(")"), &AppTokens::caption, page, 700, colour);
            t->setObjectName(QStringLiteral("legendLabel"));
            legend->addWidget(t);
            legend->addSpacing(Space::s12);
        }
        legend->addStretch(1);
        col->addLayout(legend);
        // The score first: the marks the answers earned out of the paper's, as the test's hub
        // lists the attempt afterwards.
        col->addWidget(analysisRow({analysisDetailCard(QStringLiteral("My Marks"), marksText(a.mymark, a.mark), &AppTokens::accent,
                                                       QStringLiteral("assets/image/award.svg"), QStringLiteral("grade"), page),
                                    analysisDetailCard(QStringLiteral("Accuracy"), a.accuracyPercentage + QStringLiteral("%"), &AppTokens::success,
                                                       QStringLiteral("assets/image/accu_p.svg"), QStringLiteral("percent"), page),
                                    analysisDetailCard(QStringLiteral("Time Taken"), bookmark_durations::timeTakenText(a.totalTime),
                                                       &AppTokens::accent, QStringLiteral("assets/image/clock.svg"), QStringLiteral("schedule"), page)},
                                   page));
    } else if (tab_ == 1) {
        // The bar is split by the two guess counts alone: 3 correct and 1 wrong fill 75 % and 25
        // %. The total below is the report's own figure and is not added up from them.
        col->addWidget(new StackedCountBar({a.correctGuessCount, a.wrongGuessCount}, {&AppTokens::success, &AppTokens::danger}, page));
        col->addWidget(analysisCentred(QStringLiteral("Guessed Answers  "), a.guessedAnswersCount, page));
        col->addWidget(analysisPair(analysisDetailCard(QStringLiteral("Correct Answer"), QString::number(a.correctGuessCount), &AppTokens::success,
                                                       QStringLiteral("assets/image/up_trend.svg"), QStringLiteral("trending_up"), page),
                                    analysisDetailCard(QStringLiteral("Incorrect Answer"), QString::number(a.wrongGuessCount), &AppTokens::danger,
                                                       QStringLiteral("assets/image/down_trend.svg"), QStringLiteral("trending_down"), page),
                                    page));
    } else {
        // Reached for tab 2, the one index left after setTab()'s clamp. This tab has no bar or
        // total, just the two counts of changed answers.
        col->addWidget(styledText(QStringLiteral("How your answers changed between attempts."), &AppTokens::body, page, 0,
                                  &AppTokens::ink2));
        col->addWidget(analysisPair(analysisDetailCard(QStringLiteral("Incorrect \u2192 Correct"), QString::number(a.incorrectCorrect),
                                                       &AppTokens::success, QStringLiteral("assets/image/up_trend.svg"), QStringLiteral("trending_up"), page),
                                    analysisDetailCard(QStringLiteral("Correct \u2192 Incorrect"), QString::number(a.correctIncorrect),
                                                       &AppTokens::danger, QStringLiteral("assets/image/down_trend.svg"), QStringLiteral("trending_down"), page),
                                    page));
    }
    column_->addWidget(page);
    // The stretch takes up the spare height, so a short card stays at the top of the page.
    column_->addStretch();
}
