/*
 * Shows the analysis of one mock attempt: an app bar, a sheet with AI panels and folding sections,
 * and an action bar. The constructor builds the frame and draws the sections from args_ alone; the
 * first showEvent() finds the shared MockReportFeed, connects to its signals and starts
 * openingLoad(). render() only switches between loading page and content, while rebuildSections()
 * throws the sections away and draws them anew from args_, the feed and the page's own state.
 * Choosing a topic, toggling the comparison, a change in the feed and a resize across the
 * wide-layout limit all end in that redraw, so lasting state must live in members and not in
 * section widgets.
 */
#include "app/modules/mock_report/view/master_test_report_details_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QStackedLayout>
#include <QTimer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/mock_report/store/mock_report_feed.h"
#include "app/modules/mock_report/view/mock_details_sections.h"
#include "app/modules/mock_report/view/mock_exam_ai_panels.h"
#include "app/modules/mock_report/view/mock_retake.h"
#include "app/modules/mock_report/store/rank_insight_figures.h"
#include "app/modules/mock_report/view/topic_quick_drill_sheet.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_cards/collapsible_insight_card.h"
#include "app/widgets/report_cards/report_loading_page.h"
#include "app/widgets/report_cards/report_sheet_page.h"
#include "app/helpers/theme_manager.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/status_strip.h"
#include "app/modules/mock_report/store/mock_analysis_context.h"
#include "app/shell/duzeri_ask_button.h"



// Used for the report dump in rebuildSections(), so that output can be switched by logging rules
// on its own.
Q_LOGGING_CATEGORY(lcMockDetails, "pelskora.mock_report.details")

using namespace mock_details_figures;

namespace {

// `base` is captured by value because the returned function outlives this call. Font and size come
// from `base`; only the colour is replaced.
KitText::StyleFor detailsMuted(KitText::StyleFor base) {
    return [base](const QObject* c) { return base(c).withColor(AppTokens::muted(c)); };
}

// A box filled with the border colour and held at a height of 1, with no outline of its own.
QWidget* detailsDivider(QWidget* parent) {
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, parent);
    rule->setFixedHeight(1);
    return rule;
}

// A folding section of the page, closed when the page opens.
// The section's picture in a 50-wide tile; the icon stands in for a picture that is not shipped.
QWidget* detailsSection(const QString& icon, const QString& picture, const QString& title, const QString& subtitle, QWidget* body,
                        QWidget* parent) {
    // No storage key is set here. Open sections survive a redraw through rebuildSections(), which
    // goes by object name, so callers must name the card they get back.
    CollapsibleInsightCard::Config config;
    config.icon = icon;
    config.picture = picture;
    config.tileSide = 50;
    config.pictureSide = 25;
    config.title = title;
    config.subtitle = subtitle;
    auto* card = new CollapsibleInsightCard(config, body, nullptr, parent);
    card->setAccessibleName(title);
    return card;
}

// Hands out the new widget and its layout through the two references. The widget has no parent, so
// the caller must give it one or pass it to something that adopts it.
QWidget* detailsColumn(QWidget*& holder, QVBoxLayout*& col, int spacing) {
    holder = new QWidget;
    col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(spacing);
    return holder;
}

// A shipped picture `side` wide (tinted with `tone` when it is valid); the icon in the accent
// (or the tone) stands in when the picture cannot be read.
QWidget* detailsPicture(const QString& picture, const QString& icon, int side, QColor tone, QWidget* parent) {
    // An invalid `tone` means "leave the picture as it is": the figure rows pass QColor() for
    // this, the count cards pass a real colour.
    SmartAssetImage::Props props;
    props.assetPath = picture;
    props.width = props.height = side;
    props.color = tone;
    // Icon, size and tone are captured by value, since the builder may be called after this
    // function has returned.
    props.errorBuilder = [icon, side, tone](QWidget* context, const QString&) -> QWidget* {
        // The icon is drawn at 70 % of the picture's side, so a 32-wide picture is replaced by an
        // icon of 22.4.
        auto* view = new KitIconView(icon, side * 0.7, &AppTokens::accent, context);
        if (tone.isValid()) view->setFixedColor(tone);
        return view;
    };
    auto* image = new SmartAssetImage(props, parent);
    image->setObjectName(QStringLiteral("detailsPicture"));
    return image;
}

// [label      ]  [■]
// [number     ]
QWidget* detailsCountCard(const QString& label, const QString& value, const QString& picture, const QString& icon, QColor tone,
                          QWidget* parent) {
    // Label and value are read out as one, such as "Total Questions: 200", since the card is made
    // of separate texts.
    auto* card = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    card->setObjectName(QStringLiteral("countCard"));
    card->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* caption = new KitText(label, detailsMuted(&AppTokens::caption), card);
    caption->setSingleLine();
    texts->addWidget(caption);
    auto* number = new KitText(value, &AppTokens::titleMd, card);
    number->setObjectName(QStringLiteral("countValue"));
    texts->addWidget(number);
    row->addLayout(texts, 1);
    // The square has the tone at 15 % opacity and the picture on it has the same tone in full, so
    // one colour argument sets both.
    auto* square = new RoundedBox(kit_color::fixed(kit_color::at(tone, 0.15)), {}, 8, card);
    square->setObjectName(QStringLiteral("countSquare"));
    // Kept as a dynamic property, so the colour can be read back from the widget without looking
    // at its pixels.
    square->setProperty("tone", tone);
    square->setFixedSize(32, 32);
    auto* squareRow = new QHBoxLayout(square);
    squareRow->setContentsMargins(0, 0, 0, 0);
    squareRow->addWidget(detailsPicture(picture, icon, 18, tone, square), 0, Qt::AlignCenter);
    row->addWidget(square, 0, Qt::AlignTop);
    return card;
}

QWidget* detailsFigureRow(const QString& picture, const QString& icon, const QString& label, const QString& value, const char* name,
                          QWidget* parent) {
    // The label takes the stretch and pushes the figure to the right edge. `name` goes on the
    // figure alone, not on the row.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s12);
    line->addWidget(detailsPicture(picture, icon, 32, QColor(), row));
    line->addWidget(new KitText(label, &AppTokens::body, row), 1);
    auto* figure = new KitText(value, &AppTokens::titleSm, row);
    figure->setObjectName(QLatin1String(name));
    line->addWidget(figure);
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    return row;
}

}  // namespace

// ---- the small views --------------------------------------------------------------------------

namespace mock_details_views {

}  // namespace mock_details_views

namespace {
// One predicted rank: the year's text at the left and the rank at the far right in the accent.
QWidget* _buildPredictedRankRow(QWidget* context, const QString& label, const QString& value) {
    // The row gets label and rank together as its accessible name; the rank is also named, so it
    // can be found on its own.
    auto* row = new QWidget(context);
    row->setObjectName(QStringLiteral("rankRow"));
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Space::s4, 0, Space::s4);
    line->addWidget(new KitText(label, &AppTokens::titleSm, row), 1);
    auto* shown = new KitText(value, [](const QObject* c) { return AppTokens::titleSm(c).withColor(AppTokens::accent(c)); }, row);
    shown->setObjectName(QStringLiteral("rankValue"));
    line->addWidget(shown);
    return row;
}
}  // namespace

// Draws the prediction it is given once and has no way to update. New ranks reach the page because
// rebuildSections() makes a new widget.
PredictedRankWidget::PredictedRankWidget(const Json& prediction, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("predictedRanks"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    // A divider follows every row, the last one included, which sets the ranks off from the
    // disclaimer. When there are no rows only the disclaimer is left.
    for (const RankRow& rank : predictedRankRows(prediction)) {
        col->addWidget(_buildPredictedRankRow(this, rank.label, rank.value));
        col->addWidget(detailsDivider(this));
    }
    auto* disclaimer = new KitText(rankDisclaimer(), detailsMuted(&AppTokens::body), this);
    disclaimer->setObjectName(QStringLiteral("rankDisclaimer"));
    col->addWidget(disclaimer);
}

// A heading between two rules. It holds no figures: the page adds it before the block with the
// Rank 1 figures, in the predictive and the marks section.
RankCompare::RankCompare(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rankCompare"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, Space::s8, 0, Space::s8);
    col->setSpacing(Space::s8);
    col->addWidget(detailsDivider(this));
    col->addWidget(new KitText(QStringLiteral("Rank 1"), [](const QObject* c) { return AppTokens::titleLg(c).withColor(AppTokens::accent(c)); },
                               this));
    col->addWidget(detailsDivider(this));
}

namespace mock_details_views {

// Used for the student's own marks and again for Rank 1's. The fields of `block` are finished
// texts, so they are only joined here: marks "118" and maximum "200" give "118/200".
QWidget* marksBlock(const MarksBlock& block, QWidget* parent) {
    QWidget* holder;
    QVBoxLayout* col;
    detailsColumn(holder, col, Space::s12);
    // detailsColumn() leaves the holder without a parent, so it is attached here.
    holder->setParent(parent);
    holder->setObjectName(QStringLiteral("marksBlock"));
    col->addWidget(detailsFigureRow(QStringLiteral("assets/image/myMark.png"), QStringLiteral("military_tech"), QStringLiteral("My Marks"), block.marks + QStringLiteral("/") + block.maximum,
                             "myMarks", holder));
    col->addWidget(detailsDivider(holder));
    col->addWidget(detailsFigureRow(QStringLiteral("assets/image/myPercantage.png"), QStringLiteral("percent"), QStringLiteral("My Percentage"), block.percentage + QStringLiteral("%"),
                             "myPercentage", holder));
    auto* grid = new QWidget(holder);
    auto* rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(Space::s12);
    // Both cards get a stretch of 1 and so share the width equally. The lambda captures by
    // reference, which is fine because it is called only within this function.
    const auto pair = [&](QWidget* a, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s12);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        rows->addLayout(row);
    };
    // The squares are tinted by what they count: correct green, incorrect red, skipped yellow,
    // total blue.
    const QString upArrow = QStringLiteral("assets/image/analysisUpArrow.svg");
    const QString clock = QStringLiteral("assets/image/analysisClock.svg");
    // Two rows of two: correct beside skipped, then incorrect beside total.
    pair(detailsCountCard(QStringLiteral("Correct Questions"), block.correct, upArrow, QStringLiteral("arrow_upward"), ThemeManager::edugradiet2(), grid),
         detailsCountCard(QStringLiteral("Skipped Questions"), block.skipped, clock, QStringLiteral("schedule"), ThemeManager::reportLQ(), grid));
    pair(detailsCountCard(QStringLiteral("Incorrect Questions"), block.incorrect, upArrow, QStringLiteral("arrow_upward"), ThemeManager::edugradiet3(), grid),
         detailsCountCard(QStringLiteral("Total Questions"), block.total, clock, QStringLiteral("schedule"), ThemeManager::reportMQ(), grid));
    col->addWidget(grid);
    return holder;
}

}  // namespace mock_details_views

// ---- the page ---------------------------------------------------------------------------------

MasterTestReportDetailsScreen::MasterTestReportDetailsScreen(MockReportArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    // Only what needs no feed is done here. The feed is looked up in showEvent(), so the sections
    // drawn below show what args_ holds.
    setObjectName(QStringLiteral("masterTestReportDetailsScreen"));
    setAccessibleName(QStringLiteral("Analysis"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, this);
    bar->setObjectName(QStringLiteral("reportAppBar"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Space::s8, 0, Space::s16, 0);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Mock reports"), bar);
    back->setObjectName(QStringLiteral("appBarBack"));
    back->setAccessibleName(QStringLiteral("Mock reports"));
    // This arrow opens the report categories through requestBack(); the sheet's own arrow further
    // down pops the page instead.
    connect(back, &IconButton::clicked, this, &MasterTestReportDetailsScreen::requestBack);
    barRow->addWidget(back);
    auto* title = new KitText(QStringLiteral("Analysis"), &AppTokens::appBarTitle, bar);
    title->setSingleLine();
    barRow->addWidget(title, 1);
    root->addWidget(bar);

    auto* body = new QWidget(this);
    // Holds the loading page and the content as two pages of one stack, so changing between them
    // keeps the content's widgets alive.
    pages_ = new QStackedLayout(body);
    loadingPage_ = new ReportLoadingPage(this);
    pages_->addWidget(loadingPage_);

    // The heading takes at most 40 % of the page's width. Its arrow goes back where the page
    // came from; the app bar's opens the mock report categories instead.
    ReportSheetPage::Look look;
    look.titleShare = 0.4;
    auto* content = new ReportSheetPage(QStringLiteral("Detailed Analytics"), QStringLiteral("Back"), Space::s12, this, look);
    connect(content, &ReportSheetPage::backRequested, this, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    // The button to the series analysis is offered only for a mock that belongs to a trend.
    if (args_.isTrend) content->headerRow()->addWidget(seriesAnalysisButton(content));
    contentPage_ = content;
    // The AI panels lead the sheet; they load once and stay as they are while the sections
    // under them are redrawn.
    if (!args_.userExamId.isEmpty()) {
        auto* panels = new MockExamAiPanels(args_.userExamId, [this](const MockExamDrillBreakdown& topic) {
            startTask(QStringLiteral("MockDetails.drill"), TopicQuickDrillSheet::show(this, topic));
        }, content->body());
        content->column()->addWidget(panels);
    }
    // The sections get their own widget below the panels. rebuildSections() empties only its
    // layout, which is why the panels above survive a redraw.
    auto* sections = new QWidget(content->body());
    sections_ = new QVBoxLayout(sections);
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(Space::s12);
    content->column()->addWidget(sections);
    // eventFilter() watches this widget for resizes. It compares against
    // sections_->parentWidget(), which is this same widget, so sections_ has to be set before.
    sections->installEventFilter(this);
    content->column()->addStretch(1);
    pages_->addWidget(contentPage_);
    // Content is the starting page; the loading page appears only once render() finds the feed
    // loading.
    pages_->setCurrentWidget(contentPage_);
    root->addWidget(body, 1);

    auto* actions = new ReportActionBar(args_.userExamId, args_.title, QStringLiteral("Master"),
                                        [this] { startTask(QStringLiteral("MockDetails.retake"), retake()); }, kit_sheet_actions::reportBar(),
                                        QString(), QStringLiteral("Review answers"), this);
    actions->setObjectName(QStringLiteral("reportActionBar"));
    root->addWidget(actions);
    // feed_ is not set yet, so this first drawing has no Rank 1 report, strength report or ranks
    // from the feed.
    rebuildSections();
    // The context is taken from the report as it was passed in and is not renewed by later
    // redraws.
    duzeri_ask_button::attach(this, 130, 16, mock_analysis_context::of(attemptMarks(args_.report)));
}

// Asks the stack and not the feed, so it tells what is really on screen.
bool MasterTestReportDetailsScreen::showingLoading() const { return pages_->currentWidget() == loadingPage_; }

// "Series Analysis" after the heading, for a mock of a series.
QWidget* MasterTestReportDetailsScreen::seriesAnalysisButton(QWidget* parent) {
    // Returned with `parent` as its owner; the constructor puts it into the sheet's heading row.
    CustomButton::Props props;
    props.text = QStringLiteral("Series Analysis");
    props.icon = QStringLiteral("timeline");
    props.height = 36;
    props.radius = 18;
    // White on the dark band in both themes, with the deep blue that reads on white.
    props.backgroundColor = [](const QObject*) { return QColor(Qt::white); };
    props.textColor = &AppTokens::deepBlue;
    props.onTap = [this] {
        // Opens the analysis for the whole series: the id passed on is the category's, not the
        // attempt's.
        kit_host::openRoute(this, QStringLiteral("getTrendAnalysisList"), QVariantMap{{QStringLiteral("id"), args_.categoryId}});
    };
    auto* chip = new CustomButton(props, parent);
    chip->setObjectName(QStringLiteral("seriesAnalysis"));
    chip->setAccessibleName(props.text);
    return chip;
}

// ---- loads ------------------------------------------------------------------------------------

void MasterTestReportDetailsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page appears again, for example after another page
    // covered it. The flag keeps connections and loads to the first time; it is set before the
    // lookup, so a page without a feed does not search again.
    if (started_) return;
    started_ = true;
    feed_ = AppScope::find<MockReportFeed>(this);
    if (!feed_) return;
    // Connected before the load starts, so signals sent during it are not missed. The render()
    // after that covers a feed that was already loading, whose signal came too early for this
    // page.
    connect(feed_, &MockReportFeed::loadingChanged, this, &MasterTestReportDetailsScreen::render);
    connect(feed_, &MockReportFeed::changed, this, &MasterTestReportDetailsScreen::rebuildSections);
    render();
    startTask(QStringLiteral("MockDetails.openingLoad"), openingLoad());
}

// The topic rows with the ranks for the attempt's marks, then the strength report.
QCoro::Task<void> MasterTestReportDetailsScreen::openingLoad() {
    // Both the page and the feed can go away during the wait, so each has a guard that is checked
    // before use. The feed must exist on entry; showEvent() makes sure of that.
    QPointer<MasterTestReportDetailsScreen> self(this);
    QPointer<MockReportFeed> feed = feed_;
    // The feed is asked for the ranks of exactly this text, and predictiveSection() later compares
    // the same text to know whether the ranks are this attempt's.
    const QString marks = mock_report_figures::marksText(args_.report ? args_.report->mymark : std::nullopt);
    auto rows = feed->loadTopicRows(args_.userExamId, marks);
    co_await std::move(rows);
    if (!self || !feed) co_return;
    // The rows are copied into the page, so later choices of a topic work on this attempt's rows
    // whatever the feed loads next.
    rows_ = feed->topicRows();
    rebuildSections();
    // Started only after the topic rows are drawn. Nothing follows this wait, so no guard is
    // needed: the strength report is read from the feed by the next rebuildSections().
    auto strength = feed->loadStrength(args_.userExamId);
    co_await std::move(strength);
}

// Without a feed the content page is shown. The sections are not touched here, so a change of the
// loading state costs no redraw.
void MasterTestReportDetailsScreen::render() {
    pages_->setCurrentWidget(feed_ && feed_->isLoading() ? loadingPage_ : contentPage_);
}

// ---- sections ---------------------------------------------------------------------------------

void MasterTestReportDetailsScreen::rebuildSections() {
    // The stream arguments are evaluated only when the category is enabled, so the report is not
    // turned into text otherwise.
    qCDebug(lcMockDetails).noquote() << "report" << (args_.report ? QString::fromStdString(args_.report->toJson().dump()) : QStringLiteral("null"));
    // Open sections stay open across a redraw.
    QStringList open;
    // Cards are remembered by object name because the widgets themselves are about to be replaced.
    // A card without a name cannot be matched afterwards and is skipped.
    for (auto* card : sections_->parentWidget()->findChildren<CollapsibleInsightCard*>())
        if (card->expanded() && !card->objectName().isEmpty()) open << card->objectName();
    // takeAt() hands the item over, so it must be deleted here. Deleting an item does not delete
    // its widget, which is why the widget is dealt with separately.
    while (QLayoutItem* item = sections_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Gone for lookups at once; deleted once the event that got here has finished.
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto* holder = sections_->parentWidget();
    // A missing report or a missing flag counts as not declared, and then there is no compare
    // button.
    if (args_.report && args_.report->isDeclaration.value_or(false)) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        CustomButton::Props props;
        props.text = comparing_ ? QStringLiteral("Reset") : QStringLiteral("Compare with Rank 1");
        props.icon = comparing_ ? QStringLiteral("restart_alt") : QStringLiteral("compare_arrows");
        props.height = 40;
        props.outlined = true;
        props.borderColor = &AppTokens::accent;
        props.textColor = &AppTokens::accent;
        props.onTap = [this] { toggleCompare(); };
        auto* compare = new CustomButton(props, holder);
        compare->setObjectName(QStringLiteral("compareButton"));
        compare->setAccessibleName(props.text);
        row->addWidget(compare);
        auto* line = new QWidget(holder);
        // setLayout() also makes the button a child of `line`. That way the loop above, which
        // removes only the widgets held directly by the layout, takes the button away with its
        // line at the next redraw.
        line->setLayout(row);
        row->setContentsMargins(0, 0, 0, 0);
        sections_->addWidget(line);
    }
    if (args_.showPredictive) sections_->addWidget(predictiveSection(holder));
    sections_->addWidget(marksSection(holder));
    // A snapshot of all the section builders need, so they depend on neither the page nor the
    // feed. Every section of one redraw sees the same data.
    mock_details_sections::DetailsState state;
    state.report = args_.report;
    // Every access to the feed has a fallback, since this also runs from the constructor and on a
    // page without a feed.
    state.rankOne = feed_ ? feed_->rankOneReport() : std::nullopt;
    state.comparing = comparing_;
    state.rows = rows_;
    state.selectedTopic = selectedTopic_;
    state.topic = topic_;
    state.rankTopic = rankTopic_;
    state.strength = feed_ ? feed_->strength() : QList<std::optional<ReportSrengthModel>>();
    state.contentWidth = contentWidth();
    // Remembers which layout the sections are drawn in; eventFilter() compares against it to see
    // whether a resize calls for a redraw.
    wideLayout_ = mock_details_sections::isWide(state.contentWidth);
    // A choice in this section leads to chooseTopic() and back into this method while the section
    // is still handling the event, a case in which deleting it at once would be fatal.
    sections_->addWidget(mock_details_sections::topicSection(state, [this](const QString& name) { chooseTopic(name); }, holder));
    sections_->addWidget(mock_details_sections::overviewSection(state, holder));
    sections_->addWidget(mock_details_sections::guessSection(state, holder));
    sections_->addWidget(mock_details_sections::answerEvolveSection(state, holder));
    sections_->addWidget(mock_details_sections::strengthSection(state, holder));
    sections_->addWidget(mock_details_sections::weaknessSection(state, holder));
    // toggle() flips the state, so it is called only on cards that are still closed. The old
    // section cards are still children at this point, but their names were cleared and empty names
    // are never in `open`.
    for (auto* card : holder->findChildren<CollapsibleInsightCard*>())
        if (open.contains(card->objectName()) && !card->expanded()) card->toggle();
}

// Before the sections have a width, it is estimated from the page's width less one s16 margin on
// either side.
int MasterTestReportDetailsScreen::contentWidth() const {
    const QWidget* holder = sections_->parentWidget();
    return holder->width() > 0 ? holder->width() : width() - 2 * Space::s16;
}

// A redraw is queued only when the width crosses the limit between wide and narrow; other resizes
// are left to the layouts. relayoutQueued_ merges the many resizes of a dragged window edge into
// one redraw. The event itself is passed on as usual.
bool MasterTestReportDetailsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == sections_->parentWidget() && !relayoutQueued_ &&
        mock_details_sections::isWide(contentWidth()) != wideLayout_) {
        // Drawn again once the resize has been laid out, never from inside it.
        relayoutQueued_ = true;
        // With `this` as context the call is dropped if the page is destroyed before the timer
        // fires.
        QTimer::singleShot(0, this, [this] {
            relayoutQueued_ = false;
            // Tested again because the width may have gone back over the limit in the meantime.
            // The redraw updates wideLayout_, which ends the cycle.
            if (mock_details_sections::isWide(contentWidth()) != wideLayout_) rebuildSections();
        });
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* MasterTestReportDetailsScreen::predictiveSection(QWidget* parent) {
    QWidget* body;
    QVBoxLayout* col;
    detailsColumn(body, col, Space::s12);
    // The feed's ranks may have been asked for other marks (the compact report asks them for 0,
    // an earlier page for its attempt's): only the ranks of this attempt's marks are shown.
    const QString marks = mock_report_figures::marksText(args_.report ? args_.report->mymark : std::nullopt);
    // Compared as text. If this attempt's text is "118" and the feed last asked for "0", the ranks
    // are not used and the widget gets an empty object; an attempt without marks is treated the
    // same way.
    const bool ownRanks = feed_ && !marks.isEmpty() && feed_->predictiveMarks() == marks;
    col->addWidget(new PredictedRankWidget(ownRanks ? feed_->predictive() : Json::object(), body));
    // The insights read this attempt's own report row (the store's rank-1 report is another
    // candidate's).
    if (const auto inputs = rank_insight_figures::inputsOf(args_.report))
        col->addWidget(exam_report::rankPredictionInsights(inputs->score, inputs->attempted, inputs->correct, body));
    // Rank 1's predictions come under their own heading below the student's, from a separate store
    // of the feed.
    if (comparing_) {
        col->addWidget(new RankCompare(body));
        col->addWidget(new PredictedRankWidget(feed_ ? feed_->rankPredictive() : Json::object(), body));
    }
    auto* card = detailsSection(QStringLiteral("emoji_events"), QStringLiteral("assets/image/win.png"), QStringLiteral("Predictive NEET SS Ranking"), QString(), body, parent);
    // rebuildSections() opens the section again by this name, so it must stay the same from one
    // redraw to the next.
    card->setObjectName(QStringLiteral("predictiveSection"));
    return card;
}

// The subtitle is made of attempt number and date, and the body of one or two marks blocks.
QWidget* MasterTestReportDetailsScreen::marksSection(QWidget* parent) {
    QWidget* body;
    QVBoxLayout* col;
    detailsColumn(body, col, Space::s12);
    col->addWidget(mock_details_views::marksBlock(attemptMarks(args_.report), body));
    const std::optional<ExamReport> rankOne = feed_ ? feed_->rankOneReport() : std::nullopt;
    // Both conditions are needed: the comparison can be on before the Rank 1 report has arrived,
    // and until then only the student's marks are shown.
    if (comparing_ && rankOne) {
        col->addWidget(new RankCompare(body));
        col->addWidget(mock_details_views::marksBlock(rankOneMarks(*rankOne, args_.report), body));
    }
    // A value that is missing leaves its place in the subtitle empty; the attempt number is tested
    // for presence, so a stored 0 would be shown.
    const QString number = args_.report && args_.report->isAttemptcount ? QString::number(*args_.report->isAttemptcount) : QString();
    // Today's date is taken from the app's clock and passed in, so the wording of the date depends
    // on when the section is drawn.
    const QString date = args_.report && args_.report->Date ? mock_report_figures::attemptDate(args_.report->Date, Clock::now().date())
                                                           : QString();
    auto* card = detailsSection(QStringLiteral("star"), QStringLiteral("assets/image/top-rated.png"), QStringLiteral("Your Marks"), QStringLiteral("Attempt ") + number + QStringLiteral(" | ") + date,
                         body, parent);
    card->setObjectName(QStringLiteral("marksSection"));
    return card;
}

// ---- actions ----------------------------------------------------------------------------------

void MasterTestReportDetailsScreen::chooseTopic(const QString& name) {
    // The choice and its figures are stored first, because the redraw at the end reads them from
    // the members.
    selectedTopic_ = name;
    topic_ = topicFigures(rows_, name);
    // Rank 1's figures are taken only by a choice made while comparing.
    if (comparing_) rankTopic_ = rankOneTopicFigures(feed_ ? feed_->rankOneReport() : std::nullopt, name);
    rebuildSections();
}

// Redraws at once so the button changes its text without waiting for the server, then asks for the
// Rank 1 data. Switching off sends no request, while switching on asks again each time.
void MasterTestReportDetailsScreen::toggleCompare() {
    comparing_ = !comparing_;
    rebuildSections();
    if (comparing_ && feed_) startTask(QStringLiteral("MockDetails.compareWithRank1"), feed_->compareWithRank1(args_.examId));
}

void MasterTestReportDetailsScreen::requestBack() {
    // The page stays underneath the report categories.
    kit_host::openRoute(this, QStringLiteral("masterreportscategorylist"), QVariantMap{{QStringLiteral("fromhome"), true}});
}

QCoro::Task<void> MasterTestReportDetailsScreen::retake() {
    // The page is passed to the retake flow, but nothing of it is used after the wait, so this
    // coroutine needs no guard of its own.
    auto run = mock_retake::start(this, args_.examId, args_.title);
    co_await std::move(run);
}

void MasterTestReportDetailsScreen::keyPressEvent(QKeyEvent* event) {
    // Escape is the desktop's system back: like the app bar's arrow it asks the page first, and
    // the page answers with the mock report categories over itself rather than closing.
    if (event->key() == Qt::Key_Escape) {
        requestBack();
        return;
    }
    // Escape returned above without reaching the base class, so it stays accepted and goes no
    // further. Other keys go through QWidget, which ignores them and so lets the parent widget
    // have them.
    QWidget::keyPressEvent(event);
}
