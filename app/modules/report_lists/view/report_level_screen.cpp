/*
 * Builds one list step of the report chain, with nearly every choice, from title and load call to
 * row targets and card style, made by a switch or test on the level. The constructor lays out the
 * fixed parts; the first show runs start(), which connects the store's signals, begins the load
 * and calls refresh(). From then on each store signal or query change ends in refresh(), which
 * swaps in a new body made from rows(), visibleRows() and rowView(). A press comes back by
 * position through openRow(), and that row's arguments become the args the next level reads.
 */
#include "app/modules/report_lists/view/report_level_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/report_lists/report_lists.h"
#include "app/shell/back_keys.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/report_lists/store/report_list_text.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

// Returns the value only when it is stored as a QString; nothing is converted. A missing key gives
// an empty string, and so does another type: an int 42 under "id" yields "", not "42".
QString reportLevelArg(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QString::fromLatin1(key));
    return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : QString();
}

QString reportLevelIcon(ReportLevelScreen::Level level) {
    switch (level) {
    case ReportLevelScreen::Level::category: return QStringLiteral("category");
    case ReportLevelScreen::Level::topic: return QStringLiteral("topic");
    case ReportLevelScreen::Level::mockCategory: return QStringLiteral("quiz");
    default: return QStringLiteral("folder_open");
    }
}

// The shipped picture of a level's rows.
QString reportLevelAsset(ReportLevelScreen::Level level) {
    switch (level) {
    case ReportLevelScreen::Level::category: return QStringLiteral("assets/image/noteCategory.svg");
    case ReportLevelScreen::Level::topic: return QStringLiteral("assets/image/reportTopic.svg");
    case ReportLevelScreen::Level::subcategory:
    case ReportLevelScreen::Level::test:
    case ReportLevelScreen::Level::mockSeries: return QStringLiteral("assets/image/reportsubCate.svg");
    case ReportLevelScreen::Level::mockCategory: return QStringLiteral("assets/image/mockExamCategory.svg");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point at a level added without a picture.
    return {};
}

}  // namespace

// Sets up only what doesn't depend on loaded data. The store is looked up and the load started on
// first show, so a screen that is built but never shown requests nothing.
ReportLevelScreen::ReportLevelScreen(Level level, QVariantMap args, QWidget* parent)
    : QWidget(parent), level_(level), args_(std::move(args)) {
    setObjectName(QStringLiteral("ReportLevelScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(report_list_parts::titleBar(title(), [this] { requestBack(); }, this));
    if (level_ == Level::mockSeries) column_->addWidget(seriesActions());
    search_ = report_list_parts::searchField([this](const QString& t) { setQuery(t); }, this);
    // The topic step's field offers no selection by mouse or menu (typing only).
    if (level_ == Level::topic) {
        QLineEdit* edit = search_->lineEdit();
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setDragEnabled(false);
        // A selection made by mouse or keys is dropped at once, the caret kept where it went.
        connect(edit, &QLineEdit::selectionChanged, edit, [edit] {
            // setCursorPosition() clears the selection, which emits selectionChanged again; by
            // then nothing is selected, so this test ends the chain.
            if (edit->hasSelectedText()) edit->setCursorPosition(edit->cursorPosition());
        });
    }
    column_->addWidget(report_list_parts::padded(search_, this));
    caption_ = mutedCaption(QString(), this);
    caption_->setContentsMargins(16, 0, 16, 8);
    caption_->setObjectName(QStringLiteral("reportResultsCaption"));
    caption_->hide();
    column_->addWidget(caption_);
    // Holds the body's place until the first refresh(), which removes this stretch and puts the
    // body at the same position. Anything inserted between the caption and this stretch would be
    // removed in its stead.
    column_->addStretch(1);
}

QString ReportLevelScreen::title() const {
    switch (level_) {
    case Level::category: return QStringLiteral("Analysis & Solutions");
    // The key must match the one rows() writes a level earlier: the category rows carry
    // "categoryName" and "categoryId", read here and in start(). The topic level depends on
    // "subCateName" and "subcatId" in the same way.
    case Level::subcategory: return reportLevelArg(args_, "categoryName");
    case Level::topic: return reportLevelArg(args_, "subCateName");
    case Level::test: return QStringLiteral("Choose Test Report");
    case Level::mockCategory: return QStringLiteral("Mock Exam Analysis & Solutions");
    case Level::mockSeries: return QStringLiteral("Choose Exam");
    }
    return {};
}

void ReportLevelScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget becomes visible again. Without the flag, every
    // return to the screen would connect the signals once more and repeat the load.
    if (!started_) start();
}

void ReportLevelScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ReportLevelScreen::keyPressEvent(QKeyEvent* event) {
    const bool back = BackKeys::isBackKey(event);
    // Only the two category levels take the back key themselves. On the others it goes to QWidget,
    // which leaves it unaccepted so that a parent can handle it.
    if (back && isCategoryLevel()) {
        requestBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Connects before starting the load, so a change signalled while the task is just beginning still
// reaches refresh(). If no store is found nothing is loaded, and the closing refresh() shows the
// empty view.
void ReportLevelScreen::start() {
    started_ = true;
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (store_) {
        connect(store_, &ReportsCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &ReportsCategoryStore::changed, this, [this] { refresh(); });
        connect(store_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        switch (level_) {
        case Level::category: startTask(QStringLiteral("report categories load"), store_->onReportCategoryApiCall()); break;
        case Level::subcategory:
            startTask(QStringLiteral("report subcategories load"), store_->onReportSubCategoryApiCall(reportLevelArg(args_, "categoryId")));
            break;
        case Level::topic: startTask(QStringLiteral("report topics load"), store_->onReportTopicApiCall(reportLevelArg(args_, "subcatId"))); break;
        case Level::test:
            // Both arguments come from the pressed topic row, where rows() sets "type" to the
            // fixed word "topic".
            startTask(QStringLiteral("report tests load"),
                      store_->onReportExamByCategoryApiCall(reportLevelArg(args_, "id"), reportLevelArg(args_, "type")));
            break;
        case Level::mockCategory: startTask(QStringLiteral("mock report categories load"), store_->onMasterReportCategoryApiCall()); break;
        case Level::mockSeries:
            startTask(QStringLiteral("mock series reports load"), store_->onMasterReportExamByCategoryApiCall(reportLevelArg(args_, "id")));
            break;
        }
    }
    refresh();
}

// Built afresh from the store on each call, so a position is good only until the store's list
// changes. A field without a value becomes an empty string and its row is kept, which keeps
// positions in step with the store.
QList<ReportLevelScreen::Row> ReportLevelScreen::rows() const {
    QList<Row> out;
    if (!store_) return out;
    switch (level_) {
    case Level::category:
        for (const auto& m : store_->bookmarkCategory())
            out << Row{m.categoryName.value_or(QString()), report_lists::subcategoryRoute(),
                       {{QStringLiteral("categoryName"), m.categoryName.value_or(QString())},
                        {QStringLiteral("categoryId"), m.categoryId.value_or(QString())}}};
        break;
    case Level::subcategory:
        for (const auto& m : store_->bookmarkSubCategory())
            out << Row{m.subcategoryName.value_or(QString()), report_lists::topicRoute(),
                       {{QStringLiteral("subCateName"), m.subcategoryName.value_or(QString())},
                        {QStringLiteral("subcatId"), m.subcategoryId.value_or(QString())}}};
        break;
    case Level::topic:
        for (const auto& m : store_->bookmarkTopic())
            out << Row{m.topicName.value_or(QString()), report_lists::testListRoute(),
                       {{QStringLiteral("id"), m.topicId.value_or(QString())},
                        {QStringLiteral("title"), m.topicName.value_or(QString())},
                        {QStringLiteral("type"), QStringLiteral("topic")}}};
        break;
    case Level::test:
        for (const auto& m : store_->reportByExam())
            out << Row{m.examName.value_or(QString()), report_lists::attemptsRoute(),
                       {{QStringLiteral("id"), m.examId.value_or(QString())}, {QStringLiteral("title"), m.examName.value_or(QString())}}};
        break;
    case Level::mockCategory:
        for (const auto& m : store_->bookmarkMasterCategory())
            out << Row{m.categoryName.value_or(QString()), QStringLiteral("selectmasterexamreportlist"), report_list_text::mockCategoryTarget(m)};
        break;
    case Level::mockSeries: {
        // Passed on from this screen's own args to every mock of the series. A missing key reads
        // as false.
        const bool predictive = args_.value(QStringLiteral("showPredictive")).toBool();
        for (const auto& m : store_->masterReportByExam())
            out << Row{m.examName.value_or(QString()), QStringLiteral("masterreport"),
                       {{QStringLiteral("id"), m.examId.value_or(QString())},
                        {QStringLiteral("title"), m.examName.value_or(QString())},
                        {QStringLiteral("showPredictive"), predictive}}};
        break;
    }
    }
    return out;
}

// Filters without reordering. rowView() numbers its cards by this list and openRow() looks them up
// in it, so both must go on using the same filter.
QList<ReportLevelScreen::Row> ReportLevelScreen::visibleRows() const {
    QList<Row> out;
    for (const Row& r : rows())
        if (report_list_text::matches(r.name, query_)) out << r;
    return out;
}

QString ReportLevelScreen::resultsCaption() const {
    if (query_.isEmpty()) return {};
    if (level_ == Level::topic) return QStringLiteral("Results for \"") + query_ + QStringLiteral("\"");
    return QStringLiteral("Results for \u201C") + query_ + QStringLiteral("\u201D");
}

void ReportLevelScreen::setQuery(const QString& query) {
    if (query == query_) return;
    // Stored before the field is touched: if setText() below comes back here through the field's
    // callback, the query already matches and that inner call returns at once, leaving a single
    // refresh().
    query_ = query;
    // While the user types, the field already holds this text and is left alone. Setting it again
    // would throw the caret to the end in the middle of an edit.
    if (search_->lineEdit()->text() != query) search_->lineEdit()->setText(query);
    refresh();
}

// The index counts filtered rows: if a query leaves only the third and fifth rows, index 1 opens
// the fifth. The list is worked out again at the press, so an index past its end, as after the
// store's list has shrunk, does nothing.
void ReportLevelScreen::openRow(int visibleIndex) {
    const QList<Row> list = visibleRows();
    if (visibleIndex < 0 || visibleIndex >= list.size()) return;
    kit_host::openRoute(this, list[visibleIndex].route, list[visibleIndex].arguments);
}

QWidget* ReportLevelScreen::seriesActions() {
    const QString id = reportLevelArg(args_, "id");
    const QString series = report_list_text::seriesName(reportLevelArg(args_, "title"));
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 8);
    row->setSpacing(8);
    ColumnSides::keep(bar, 16);
    // The helper captures by reference and is used only inside this function. The actions given to
    // it outlive the call, so they hold their own copies of id and series.
    auto pill = [&](const QString& label, const QString& icon, std::function<void()> act) {
        auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, label, icon, std::move(act), 40, bar);
        b->setObjectName(QStringLiteral("seriesAction"));
        // The series actions read as one accent group, set apart from the neutral cards below.
        b->setFill(&AppTokens::accentSoft);
        // Equal stretch factors let the three pills share the bar's width.
        row->addWidget(b, 1);
    };
    pill(QStringLiteral("Error Book"), QStringLiteral("menu_book"), [this, id, series] { ErrorBookEntryPoints::openSeries(this, id, series); });
    pill(QStringLiteral("Review Mode"), QStringLiteral("auto_stories"), [this] { showReviewNotice(); });
    pill(QStringLiteral("Retake"), QStringLiteral("replay"),
         [this, id, series] { ErrorBookEntryPoints::openQuizMeOnErrors(this, QStringLiteral("series"), id, series); });
    return bar;
}

QString ReportLevelScreen::reviewNoticeText() {
    return QStringLiteral("Series Review Mode is coming soon. For now, tap a mock below to review it.");
}

void ReportLevelScreen::showReviewNotice() {
    // The count also tells whether the loop is running. A first press takes it from 0 to 1 and
    // starts the loop; a second press during that notice makes it 2 and returns. The loop then
    // counts down to 1, shows the notice again, reaches 0 and ends.
    if (reviewNotices_++ > 0) return;
    startTask(QStringLiteral("series review notices"), showReviewNotices(this));
}

// Static, with a guarded pointer, because the screen may be destroyed while a notice is showing.
// After each wait self must be tested before any member is used.
QCoro::Task<void> ReportLevelScreen::showReviewNotices(QPointer<ReportLevelScreen> self) {
    while (self && self->reviewNotices_ > 0) {
        // Resolves once the toast has gone, so the next press's notice follows it.
        auto shown = BottomToast::showBottomToastOverlay(AppTokens::accent(self.data()), self.data(), reviewNoticeText());
        co_await std::move(shown);
        if (!self) co_return;
        // Lowered only after the notice has gone, so the count stays above 0 while one shows and a
        // press in that time can't start a second loop.
        --self->reviewNotices_;
    }
}

void ReportLevelScreen::requestBack() {
    if (isCategoryLevel()) {
        kit_host::openRoute(this, QStringLiteral("dashboard"));
        return;
    }
    kit_host::maybePop(this);
}

// The index is the row's position among the visible rows, not in the store's list. The card is
// created without a parent; refresh() hands it on to scrollColumn().
QWidget* ReportLevelScreen::rowView(const Row& row, int index) {
    if (!isTestLevel())
        return new report_list_parts::LevelRowCard(reportLevelAsset(level_), reportLevelIcon(level_), row.name, [this, index] { openRow(index); });
    // A test card: only its pill opens the attempts.
    auto* card = new report_list_parts::CardFrame;
    card->setObjectName(QStringLiteral("reportTestCard"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(12, 12, 12, 12);
    line->setSpacing(12);
    line->addWidget(new report_list_parts::LevelTile(reportLevelAsset(level_), reportLevelIcon(level_), 52, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    auto* name = new KitText(row.name, &report_list_parts::semibold, card);
    name->setMaxLines(2);
    texts->addWidget(name);
    auto* pill = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("View Analysis & Solution"), QString(),
                                            [this, index] { openRow(index); }, 36, card);
    pill->setObjectName(QStringLiteral("reportViewAnalysis"));
    // Every pill has the same label, so the test's name is added to let a screen reader tell them
    // apart.
    pill->setAccessibleName(QStringLiteral("View Analysis & Solution: ") + row.name);
    texts->addWidget(pill, 0, Qt::AlignLeft);
    line->addLayout(texts, 1);
    return card;
}

// Replaces the whole body each time, so nothing kept inside a card survives a refresh. It can run
// before start(), for instance through setQuery(); store_ is then null and rows() is empty.
void ReportLevelScreen::refresh() {
    const QString caption = resultsCaption();
    caption_->setText(caption);
    caption_->setVisible(!caption.isEmpty());
    QWidget* body = nullptr;
    const QList<Row> all = rows();
    // Loading comes first and hides rows already held. The offline view needs held rows, so being
    // offline with nothing loaded ends in the empty view below.
    if (store_ && store_->isLoading()) {
        body = report_list_parts::loadingView(this);
    } else if (!all.isEmpty() && store_ && !store_->isConnected()) {
        body = new NoInternetWidget(ConnectivitySources::app(), this);
    } else if (!all.isEmpty()) {
        QList<QWidget*> views;
        // May be empty although rows are held: with five rows and a query that matches none, the
        // body is a column without cards, not the empty view, and the caption still names the
        // query.
        const QList<Row> shown = visibleRows();
        for (int i = 0; i < shown.size(); ++i) views << rowView(shown[i], i);
        body = report_list_parts::scrollColumn(views, this);
    } else {
        body = level_ == Level::mockCategory ? report_list_parts::emptyView(this, true, QStringLiteral("No Analysis & Solutions Found!"),
                                                                              QStringLiteral("alltestcategory"), QStringLiteral("assessment"))
                                             : report_list_parts::emptyView(this, level_ == Level::category);
    }
    body->setObjectName(QStringLiteral("reportLevelBody"));
    // Counted from the caption because the series level has an extra bar above it: the body sits
    // at 3 on most levels and at 4 there.
    const int at = column_->indexOf(caption_) + 1;
    if (body_) {
        column_->replaceWidget(body_, body);
        // Deletion waits for the event loop, since this call may have come from a handler of a
        // widget inside the old body.
        body_->deleteLater();
    } else {
        // takeAt() hands the stretch item over to the caller, so it is deleted here. The body
        // takes its position and its stretch factor of 1.
        delete column_->takeAt(at);
        column_->insertWidget(at, body, 1);
    }
    body_ = body;
}
