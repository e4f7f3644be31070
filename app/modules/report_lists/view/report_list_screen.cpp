/*
 * Shows a searchable flat list of reports and swaps the part below the search field whenever the
 * state behind it changes. The first show event finds the store, connects to its signals and
 * starts the load. Store signals and new queries all end in refresh, which builds a new body and
 * puts it in place of the old one. Filtering goes through visibleIndexes, which maps a position on
 * screen to a position in the store, and rows, labels and taps share that mapping.
 */
#include "app/modules/report_lists/view/report_list_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <cmath>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/responsive_helper.h"
#include "app/modules/report_lists/report_lists.h"
#include "app/modules/report_lists/store/report_list_text.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/shell/back_keys.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/models/report_list_model.h"
#include "app/widgets/growing_column.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/no_internet_widget.h"

namespace {

// A row of the flat list: the label over a clock and the date. The whole card is one button.
class ReportListRowCard : public Tappable {
public:
    ReportListRowCard(QString label, QString date, std::function<void()> onTap, QWidget* parent = nullptr)
        : Tappable(parent), label_(std::move(label)), date_(std::move(date)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("reportListRow"));
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        // The content is drawn at fixed heights: the label from 10 to 34 and the date from 36 to
        // 58, so 66 leaves 8 pixels below. Changing one of these numbers means checking the
        // others.
        setMinimumHeight(66);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    // Sketch: [ label (semibold ink)            ]
    //         [ (clock) 05/March/2024 (caption) ]
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(hovered() ? AppTokens::borderStrong(this) : AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        const TextStyle title = report_list_parts::semibold(this);
        p.setFont(title.font);
        p.setPen(title.color);
        const QRectF top(14, 10, width() - 28, 24);
        p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(label_, Qt::ElideRight, int(top.width())));
        KitIcon::paint(p, QRectF(14, 38, 14, 18), QStringLiteral("schedule"), AppTokens::muted(this), 14);
        const TextStyle cap = AppTokens::caption(this);
        p.setFont(cap.font);
        p.setPen(cap.color);
        // The date starts after the clock at 34 and ends 14 pixels before the right edge, in line
        // with the label. It is drawn as it is, without the eliding the label gets.
        p.drawText(QRectF(34, 36, width() - 48, 22), Qt::AlignLeft | Qt::AlignVCenter, date_);
        paintFocusRing(p, box, 12);
    }

private:
    QString label_, date_;
    std::function<void()> onTap_;
};

}  // namespace

ReportListScreen::ReportListScreen(bool fromHome, QWidget* parent) : QWidget(parent), fromHome_(fromHome) {
    setObjectName(QStringLiteral("ReportListScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // When the screen was not opened from home the callback is an empty function, and titleBar
    // then leaves the back button out.
    column_->addWidget(report_list_parts::titleBar(QStringLiteral("Solutions"), fromHome_ ? std::function<void()>([this] { requestBack(); }) : nullptr,
                                                   this));
    // The field and the list stand in one column centred under the title bar.
    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    holder_ = new QWidget(this);
    holder_->setObjectName(QStringLiteral("reportListColumn"));
    auto* inner = new QVBoxLayout(holder_);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    search_ = report_list_parts::searchField([this](const QString& t) { setQuery(t); }, holder_);
    inner->addWidget(report_list_parts::padded(search_, holder_));
    inner->addStretch(1);
    centre->addWidget(holder_, 1, Qt::AlignHCenter);
    column_->addLayout(centre, 1);
    // From here on column_ means the inner layout, not the outer one it was created as. In it the
    // padded search field is item 0 and the stretch is item 1, and refresh relies on exactly that
    // order.
    column_ = inner;
}

void ReportListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const double cap = ResponsiveHelper::contentMaxWidth(this);
    // The cap may be infinite, and converting infinity to int is undefined, so it is tested first.
    // With a cap of 720, a window 1000 wide gives a 720 column and one 500 wide gives 500.
    const int width = std::isfinite(cap) ? std::min(int(cap), this->width()) : this->width();
    holder_->setFixedWidth(width);
}

void ReportListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times; the flag keeps the connections and the load to the first
    // time, so signals are not handled twice.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        // The connections are made before the load starts, so a signal sent while it is starting
        // already reaches refresh.
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field f) {
            // The store reports changes of several fields through one signal; only the full report
            // list matters here, and rebuilding for others would be wasted work.
            if (f == ReportsCategoryStore::Field::reportsAll) refresh();
        });
        connect(store_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        startTask(QStringLiteral("all reports load"), store_->onReportAllApiCall());
    }
    // Runs even when no store was found, so the screen has a body at once; in that case it is the
    // empty view.
    refresh();
}

void ReportListScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ReportListScreen::keyPressEvent(QKeyEvent* event) {
    // A back key is used up here, while other keys go on to QWidget for the default handling.
    const bool back = BackKeys::isBackKey(event);
    if (back) {
        requestBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReportListScreen::requestBack() { kit_host::openRoute(this, QStringLiteral("dashboard")); }

// Returns store positions in store order. If only reports 1 and 4 of five match, the result is [1,
// 4], so the second visible row stands for report 4. Without a store the result is empty.
QList<int> ReportListScreen::visibleIndexes() const {
    QList<int> out;
    if (!store_) return out;
    const auto& list = store_->reportsAll();
    for (int i = 0; i < list.size(); ++i)
        if (report_list_text::matches(report_list_text::allReportsLabel(list[i]), query_)) out << i;
    return out;
}

QStringList ReportListScreen::visibleLabels() const {
    QStringList out;
    // With no store the index list is empty, so store_ is not dereferenced in the loop.
    for (int i : visibleIndexes()) out << report_list_text::allReportsLabel(store_->reportsAll()[i]);
    return out;
}

void ReportListScreen::setQuery(const QString& query) {
    if (query == query_) return;
    // query_ must be set before the field is. setText fires textChanged, which calls setQuery
    // again with the same text, and that nested call then returns at the comparison above.
    query_ = query;
    if (search_->lineEdit()->text() != query) search_->lineEdit()->setText(query);
    refresh();
}

void ReportListScreen::openRow(int visibleIndex) {
    const QList<int> shown = visibleIndexes();
    // The index counts visible rows, not store entries, and one outside the filtered list is
    // ignored.
    if (visibleIndex < 0 || visibleIndex >= shown.size()) return;
    kit_host::openRoute(this, report_lists::testListRoute(), report_list_text::allReportsTarget(store_->reportsAll()[shown[visibleIndex]]));
}

void ReportListScreen::refresh() {
    QWidget* body = nullptr;
    // The order of the checks decides what wins: loading comes first, and the offline notice
    // appears only when there are reports. An empty list shows the empty view whether connected or
    // not.
    if (store_ && store_->isLoading()) {
        body = report_list_parts::loadingView(this);
    } else if (store_ && !store_->reportsAll().isEmpty() && !store_->isConnected()) {
        body = new NoInternetWidget(ConnectivitySources::app(), this);
    } else if (store_ && !store_->reportsAll().isEmpty()) {
        // A student with years of tests has a thousand reports: the rows are made as the
        // scroll reaches them, so the list opens (and answers each search key) at the cost of
        // a screenful.
        const QList<int> shown = visibleIndexes();
        // Rows are built later, while scrolling, so the builder keeps its own copies of the list
        // and the indexes. QList shares its data until one side changes, which makes the copy
        // cheap.
        const QList<ReportListModel> reports = store_->reportsAll();
        body = new GrowingColumn(
            int(shown.size()),
            [this, shown, reports](int i, QWidget* parent) -> QWidget* {
                const ReportListModel& row = reports[shown[i]];
                // The tap passes the visible position i, since openRow does the mapping to the
                // store itself.
                return new ReportListRowCard(report_list_text::allReportsLabel(row),
                                             report_list_text::isoDate(row.createdAt, QStringLiteral("dd/MMMM/yyyy")), [this, i] { openRow(i); }, parent);
            },
            report_list_parts::kColumnMargins, report_list_parts::kColumnSpacing, this);
    } else {
        body = report_list_parts::emptyView(this, true);
    }
    // Later calls swap the new body into the old one's place. deleteLater lets the old body finish
    // an event it may still be handling.
    if (body_) {
        column_->replaceWidget(body_, body);
        body_->deleteLater();
    } else {
        // On the first call item 1 is the constructor's stretch; it is removed and the body takes
        // its slot with the same stretch factor.
        delete column_->takeAt(1);
        column_->insertWidget(1, body, 1);
    }
    body_ = body;
}
