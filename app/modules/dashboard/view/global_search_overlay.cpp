/*
 * Runs the search page: typed text becomes a request to HomeStore, and the store's result list
 * becomes cards. Typing starts a debounce timer and Enter skips it; both end in search(), which
 * handles the empty field itself and otherwise starts runSearch(). That coroutine waits for the
 * store and then calls showResults(). `generation_` ties an answer to its request, so a late one
 * is dropped, and `asked_` keeps the query for the "No results" text.
 */
#include "app/modules/dashboard/view/global_search_overlay.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/fmt.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/page_app_bar.h"
#include "app/shell/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace global_search_detail {

const QString kHint = QStringLiteral("Search MCQs, topics, notes, videos…");
const QString kIdle = QStringLiteral("Type to search tests, mocks, videos and notes");

// What a row is, in the student's words, from the catalogue's "type" and "content_type".
QString kindOf(const GlobalSearchDataModel& row) {
    // The type is looked at first and the content type only if the type decides nothing. An
    // "examTopic" row is a "Test" whatever its content type; a row with no type and the content
    // type "PDF" is "Notes", as case is ignored there.
    const QString type = row.type.value_or(QString());
    if (type == QLatin1String("examTopic")) return QStringLiteral("Test");
    if (type == QLatin1String("mockCategory")) return QStringLiteral("Mock");
    const QString content = row.contentType.value_or(QString());
    if (content.compare(QLatin1String("video"), Qt::CaseInsensitive) == 0) return QStringLiteral("Video");
    if (content.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) return QStringLiteral("Notes");
    return QStringLiteral("Result");
}

// One result: the title over its kind, on a card.
QWidget* resultRow(const GlobalSearchDataModel& row, QWidget* parent) {
    auto* card = new CardFrame(CardFrame::Kind::soft, parent);
    card->setObjectName(QStringLiteral("SearchResult"));
    card->setPadding(Space::s12);
    // The exam name steps in only when the title has no value at all; with neither, the title is
    // empty.
    const QString title = row.title.value_or(row.examName.value_or(QString()));
    // More than an accessibility label: resultTitles() reads the titles back from here.
    card->setAccessibleName(title);
    card->setAccessibleDescription(kindOf(row));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s4);
    col->addWidget(sheet_parts::text(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, card));
    col->addWidget(sheet_parts::text(kindOf(row), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, card));
    return card;
}

}  // namespace global_search_detail
}  // namespace

GlobalSearchOverlay::GlobalSearchOverlay(QString preFilter, QString initialQuery, QWidget* parent)
    : QWidget(parent), type_(typeFor(preFilter)) {
    setObjectName(QStringLiteral("GlobalSearchOverlay"));
    setAccessibleName(QStringLiteral("Search"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(QStringLiteral("Search"), this));
    const PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s24), Space::s12);
    col->addWidget(page.area, 1);
    field_ = new KitTextField(global_search_detail::kHint, page.body);
    field_->setAccessibleName(QStringLiteral("Search"));
    field_->lineEdit()->setAccessibleName(QStringLiteral("Search"));
    field_->lineEdit()->setText(initialQuery);
    page.column->addWidget(field_);
    status_ = sheet_parts::text(global_search_detail::kIdle, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                                page.body);
    page.column->addWidget(status_);
    results_ = new QVBoxLayout;
    results_->setSpacing(Space::s8);
    page.column->addLayout(results_);
    page.column->addStretch(1);
    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(kDebounceMs);
    connect(debounce_, &QTimer::timeout, this, &GlobalSearchOverlay::search);
    // Each edit restarts the timer, so a search starts only once typing has paused for
    // kDebounceMs.
    connect(field_->lineEdit(), &QLineEdit::textEdited, debounce_, qOverload<>(&QTimer::start));
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Stops the pending timeout, which would otherwise ask for the same text a second time.
        debounce_->stop();
        search();
    });
    setFocusProxy(field_->lineEdit());
    // setText() does not emit textEdited, so a query passed in has to start the timer itself. One
    // made of spaces alone leaves the idle text in place.
    if (!initialQuery.trimmed().isEmpty()) debounce_->start();
}

// Maps the caller's filter to the type sent with each request. "notes" and "textbook" share "pdf",
// and an unknown or empty filter gives an empty type.
QString GlobalSearchOverlay::typeFor(const QString& preFilter) {
    if (preFilter == QLatin1String("mcq")) return QStringLiteral("exam");
    if (preFilter == QLatin1String("mock")) return QStringLiteral("mockExam");
    if (preFilter == QLatin1String("video")) return QStringLiteral("video");
    if (preFilter == QLatin1String("notes") || preFilter == QLatin1String("textbook")) return QStringLiteral("pdf");
    return {};
}

HomeStore* GlobalSearchOverlay::store() const { return AppScope::find<HomeStore>(this); }

void GlobalSearchOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown more than once; only the first time moves the focus, so a later show
    // leaves it where the student put it.
    if (focused_) return;
    focused_ = true;
    // The student types at once, without a click into the field first.
    QTimer::singleShot(0, field_->lineEdit(), [edit = QPointer<QLineEdit>(field_->lineEdit())] {
        if (edit) edit->setFocus(Qt::OtherFocusReason);
    });
}

void GlobalSearchOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        PageAppBar::goBack(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void GlobalSearchOverlay::search() {
    const QString query = field_->text().trimmed();
    if (query.isEmpty()) {
        asked_.clear();
        // Makes a request still under way out of date. Without it, its answer would fill the list
        // again after the field was emptied.
        ++generation_;
        clearLayout(results_);
        setStatus(global_search_detail::kIdle);
        return;
    }
    asked_ = query;
    setStatus(QStringLiteral("Searching…"));
    startTask(QStringLiteral("global search"), runSearch(query));
}

QCoro::Task<void> GlobalSearchOverlay::runSearch(QString query) {
    // The overlay or the store may be destroyed while the request runs. After the co_await,
    // members are therefore reached only through `self`, once it is known to be non-null.
    QPointer<GlobalSearchOverlay> self(this);
    QPointer<HomeStore> s(store());
    // Suppose "alg" is request 1 and "algebra" request 2. When the answer to 1 arrives,
    // `generation_` is already 2, so it returns without touching the list; the answer to 2 matches
    // and is shown.
    const int generation = ++generation_;
    if (!s) co_return;
    auto load = s->onGlobalSearchApiCall(query, type_);
    co_await std::move(load);
    // A newer query has been asked meanwhile: its answer is the one to show.
    if (!self || generation != self->generation_) co_return;
    self->showResults();
}

void GlobalSearchOverlay::showResults() {
    // Rows are appended below, so the old ones have to go first. The new ones come from the
    // store's list, and a store that can't be found counts as an empty list.
    clearLayout(results_);
    HomeStore* s = store();
    const QList<GlobalSearchDataModel> rows = s ? s->globalSearchList() : QList<GlobalSearchDataModel>{};
    for (const GlobalSearchDataModel& row : rows) results_->addWidget(global_search_detail::resultRow(row, status_->parentWidget()));
    setStatus(rows.isEmpty() ? QStringLiteral("No results for “%1”").arg(asked_) : Fmt::count(rows.size(), QStringLiteral("result"), QStringLiteral("results")));
}

// Sets the visible text and the accessible name together, so a screen reader is never a step
// behind; status changes should go through here.
void GlobalSearchOverlay::setStatus(const QString& text) {
    status_->setText(text);
    status_->setAccessibleName(text);
}

// Gives the titles in the order shown, passing over layout items that hold no widget.
QStringList GlobalSearchOverlay::resultTitles() const {
    QStringList titles;
    for (int i = 0; i < results_->count(); ++i)
        if (QWidget* w = results_->itemAt(i)->widget()) titles << w->accessibleName();
    return titles;
}

QString GlobalSearchOverlay::statusText() const { return status_->text(); }

void GlobalSearchOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Fills the whole area as the background on which the child widgets are then drawn.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
