/*
 * Builds the analysis page of one mock series: a title band on a gradient and, below it, a body
 * that is replaced as a whole when loading, the rows or the connection change. The constructor
 * lays out the band and a placeholder; the first show event finds the store, subscribes to it and
 * starts the load; refresh() then picks a spinner, a text, the no-internet screen or the content.
 * content() builds the cards, the tab strip and one page per tab from the store's rows. The chosen
 * tab, the store and the current body are members, so they carry over from one rebuild to the
 * next.
 */
#include "app/modules/rank_list/view/trend_analysis_screen.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/rank_list/view/series_trajectory_card.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/band_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/report_cards/report_tab_strip.h"
#include "app/widgets/report_cards/trend_cards.h"

namespace {

// The brand gradient behind the page's title, top left to bottom right (the same in both themes).
class TrendAnalysisBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor(0xFF0048D0));
        g.setColorAt(1, QColor(0xFF497BDC));
        p.fillRect(rect(), g);
    }
};

// The body's panel: the page colour with its top corners rounded (28).
class TrendAnalysisPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::scaffold(this));
        // The rectangle reaches 28 below the widget, so the lower rounded corners are clipped away
        // and only the upper two show: at a height of 600 the shape ends at 628 and its lower
        // curves begin at 600.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
    }
};

// One tab's page: its trend view in a column that scrolls on its own.
QWidget* trendAnalysisPage(QWidget* view, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width and is at least as tall as the viewport, which gives
    // the stretch below its spare height to take.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(area);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, Space::s24);
    // The view arrives with another parent; adding it to this layout makes it a child of `body`,
    // so it scrolls and is destroyed with the page.
    col->addWidget(view);
    col->addStretch(1);
    area->setWidget(body);
    return area;
}

// Equal stretches above and below centre the child vertically, and the alignment keeps it at its
// own size instead of pulling it across the full width.
QWidget* trendAnalysisCentred(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->addStretch(1);
    col->addWidget(child, 0, Qt::AlignCenter);
    col->addStretch(1);
    return box;
}

}  // namespace

// Builds only the parts that stay for the life of the page; the store is looked up later, in
// showEvent(). The parameter is moved into the member, so the code below must read seriesId_.
GetTrendAnalysisList::GetTrendAnalysisList(QString seriesId, QWidget* parent) : QWidget(parent), seriesId_(std::move(seriesId)) {
    setObjectName(QStringLiteral("GetTrendAnalysisList"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* band = new TrendAnalysisBand(this);
    auto* line = new QHBoxLayout(band);
    line->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s24);
    line->setSpacing(Space::s12);
    auto* back = new BandButton(QStringLiteral("arrow_back"), QString(), [this] { kit_host::maybePop(this); }, band);
    back->setObjectName(QStringLiteral("trendBack"));
    line->addWidget(back);
    // The stretch of 1 gives the title the spare width, which pushes a following button to the
    // right edge.
    line->addWidget(new KitText(QStringLiteral("Analysis Types"), [](const QObject* o) { return AppTokens::base(o, 700, 18, QColor(Qt::white)); }, band), 1);
    // The error book opens for one series, so without an id the button is left out.
    if (!seriesId_.isEmpty()) {
        auto* errors = new BandButton(QStringLiteral("menu_book"), QStringLiteral("Error Book"),
                                           [this] { ErrorBookEntryPoints::openSeries(this, seriesId_, QStringLiteral("This series")); }, band);
        errors->setObjectName(QStringLiteral("trendErrorBook"));
        line->addWidget(errors);
    }
    column_->addWidget(band);
    // This stretch is a placeholder for the body at index 1. The first refresh() removes it by
    // that index, so the band must stay the only item before it.
    column_->addStretch(1);
}

// The order is tied to the switch in tabPage(), and content() makes one page per label. A ninth
// label without its own case would get index 8 and show the weakness view.
QStringList GetTrendAnalysisList::tabLabels() {
    return {QStringLiteral("NEET SS Predictive Ranking"), QStringLiteral("Marks Analysis"), QStringLiteral("Topic Wise Insights"),
            QStringLiteral("Guess Analytics"), QStringLiteral("Answer Evolve"), QStringLiteral("Time Analysis"),
            QStringLiteral("Strength Spotlight"), QStringLiteral("Weakness Spotlight")};
}

void GetTrendAnalysisList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page becomes visible again; without this guard the
    // signals would be connected twice and the rows loaded again.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        // The store announces changes of other fields through the same signal; only the trend rows
        // are worth a rebuild here.
        connect(store_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field f) {
            if (f == ReportsCategoryStore::Field::trendList) refresh();
        });
        connect(store_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        // Started after the connections are made, so that no change the load causes is missed, not
        // even one made before it first suspends.
        startTask(QStringLiteral("trend analysis load"), store_->onCallGetTrendAnalysis(seriesId_));
    }
    // Draws the first body at once, also when no store was found and no signal will ever arrive.
    refresh();
}

// The screen paints under its children: the panel's rounded top corners leave two small areas
// uncovered, and this gradient is what shows there.
void GetTrendAnalysisList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(0xFF0048D0));
    g.setColorAt(1, QColor(0xFF497BDC));
    p.fillRect(rect(), g);
}

// Builds a new panel for the present state and puts it in place of the old one; nothing in the old
// body is updated. The first matching state wins, and loading is tested first so that a list still
// being fetched shows the spinner and not the text for an empty one.
void GetTrendAnalysisList::refresh() {
    auto* panel = new TrendAnalysisPanel(this);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    if (store_ && store_->isLoading()) {
        col->addWidget(trendAnalysisCentred(new KitSpinner(32, 3, &AppTokens::accent, panel), panel));
    } else if (!store_ || store_->trendList().isEmpty()) {
        auto* empty = new QWidget(panel);
        empty->setObjectName(QStringLiteral("trendEmpty"));
        auto* e = new QVBoxLayout(empty);
        e->setSpacing(Space::s12);
        e->addWidget(new KitIconView(QStringLiteral("insights"), 48, &AppTokens::muted, empty), 0, Qt::AlignHCenter);
        auto* text = new KitText(QStringLiteral("We're sorry, there's no content available right now. Please check back later or explore other sections for "
                                                "more educational resources."),
                                 [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); }, empty);
        text->setAlignment(Qt::AlignCenter);
        text->setMaximumWidth(520);
        e->addWidget(text);
        col->addWidget(trendAnalysisCentred(empty, panel));
    } else if (!store_->isConnected()) {
        col->addWidget(new NoInternetScreen(ConnectivitySources::app(), panel));
    } else {
        col->addWidget(content());
    }
    if (body_) {
        // The panel takes over the old body's place in the column. Deletion waits for the event
        // loop, because a widget of the old body may still be on the call stack when a signal
        // leads here.
        column_->replaceWidget(body_, panel);
        body_->deleteLater();
    } else {
        // First run: takeAt() only detaches the constructor's placeholder, so it is deleted here.
        // The panel then goes to the same index with a stretch of 1 and fills the height below the
        // band.
        delete column_->takeAt(1);
        column_->insertWidget(1, panel, 1);
    }
    body_ = panel;
}

// Precondition: the store exists and has rows. refresh() checks both before calling, and neither
// this method nor tabPage() tests store_ again. The box has no parent until refresh() adds it to
// the panel's layout.
QWidget* GetTrendAnalysisList::content() {
    // The column itself stands still: the cards and the tab bar keep their places and each tab's
    // page scrolls on its own below them.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("trendContent"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s16, Space::s20, Space::s16, 0);
    column->setSpacing(Space::s12);
    column->addWidget(mock_report::newSeriesProgressCard(seriesId_));
    const QList<TrendAnalysisModel>& rows = store_->trendList();
    if (rows.size() > 1) column->addWidget(new SeriesTrajectoryCard(rows, box));
    auto* strip = new ReportTabStrip(tabLabels(), box);
    strip->setObjectName(QStringLiteral("trendTabs"));
    // Strip and pages are both set from tab_ before they are connected, so restoring the tab after
    // a rebuild does not run the handler below.
    strip->setCurrent(tab_);
    // Eight labels are wider than a narrow window: the strip scrolls sideways in its box.
    auto* stripBox = new QScrollArea(box);
    stripBox->setObjectName(QStringLiteral("trendTabsBox"));
    stripBox->setFrameShape(QFrame::NoFrame);
    stripBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stripBox->setWidgetResizable(true);
    stripBox->viewport()->setAutoFillBackground(false);
    // As the box is resizable, the strip would otherwise be squeezed to the window's width. The
    // minimum, its own width plus some room for each label, makes it overflow and scroll instead;
    // in a wide window it still grows.
    strip->setMinimumWidth(strip->sizeHint().width() + Space::s24 * int(tabLabels().size()));
    stripBox->setWidget(strip);
    // Room for the scroll bar is reserved even while it is hidden, so its appearance neither
    // covers the labels nor moves the pages.
    stripBox->setFixedHeight(strip->sizeHint().height() + stripBox->horizontalScrollBar()->sizeHint().height());
    column->addWidget(stripBox);
    auto* pages = new QStackedWidget(box);
    pages->setObjectName(QStringLiteral("trendPages"));
    // All pages are built at once, so changing tabs only switches the index and each page keeps
    // its scroll position until the next rebuild.
    for (int i = 0; i < tabLabels().size(); ++i) pages->addWidget(trendAnalysisPage(tabPage(i, pages), pages));
    pages->setCurrentIndex(tab_);
    // Storing the index is what lets the next rebuild open on the same tab. The captured `pages`
    // lives in the same box as the strip that sends the signal, so both go together.
    connect(strip, &ReportTabStrip::currentChanged, this, [this, pages](int index) {
        tab_ = index;
        pages->setCurrentIndex(index);
    });
    column->addWidget(pages, 1);
    return box;
}

QWidget* GetTrendAnalysisList::tabPage(int index, QWidget* parent) {
    const QList<TrendAnalysisModel>& rows = store_->trendList();
    QWidget* view = nullptr;
    switch (index) {
    case 0: view = trend_cards::predictiveRanking(rows, &exam_report::predictedRankProgress, parent); break;
    case 1: view = trend_cards::marks(rows, parent); break;
    case 2: view = new TopicWiseTrendWidget(rows, parent); break;
    case 3: view = trend_cards::guess(rows, parent); break;
    case 4: view = trend_cards::answerEvolve(rows, parent); break;
    case 5: view = trend_cards::time(rows, parent); break;
    case 6: view = trend_cards::strength(rows, parent); break;
    // Serves the last tab, index 7, and also ensures that `view` is set for any index before it is
    // used below.
    default: view = trend_cards::weakness(rows, parent); break;
    }
    view->setObjectName(QStringLiteral("trendPage%1").arg(index));
    return view;
}
