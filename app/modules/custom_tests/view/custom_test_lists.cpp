/*
 * Shows the student's custom modules as cards and deletes one after a confirmation. The page
 * builds its title bar at once and the rest on first show, when it looks up the store, listens to
 * it and asks for the list. From then on the store's signals lead to one refresh, which throws the
 * old body away and builds a new one from the store's present state, so no card is ever updated in
 * place. The delete sheet works through the same store: it awaits the deletion, starts a reload
 * and closes, and the page redraws through its signals.
 */
#include "app/modules/custom_tests/view/custom_test_lists.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/helpers/spacing.h"
#include "app/helpers/app_tokens.h"

using my_custom_test_list_model::Data;

namespace {

// A list card with its trash button at the right end.
QWidget* customListCard(const Data& entry, QWidget* screen) {
    auto* holder = new QWidget(screen);
    holder->setObjectName(QStringLiteral("CustomListCard"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The arguments are worked out now and captured by value, so the click does not depend on the
    // entry, which may be gone after a reload.
    const QVariantMap args = CustomTestLists::launcherArguments(entry);
    auto* card = new custom_view_parts::PickCard(entry.testName.value_or(QString()).trimmed(),
                                                 QStringLiteral("%1 Questions").arg(entry.numberOfQuestions.value_or(0)),
                                                 entry.description.value_or(QString()).trimmed(), false,
                                                 [screen, args] { kit_host::openRoute(screen, custom_tests::launcherRoute(), args); });
    row->addWidget(card, 1);
    const QString id = entry.sId.value_or(QString());
    // The sheet gets the page as its context, not this card's holder, because a refresh discards
    // the holder while the page stays. Showing is a coroutine, so the click starts it as a task
    // and returns at once.
    auto* trash = new custom_view_parts::RoundIconButton(QStringLiteral("delete"), QStringLiteral("Delete module"), [screen, id] {
        startTask(QStringLiteral("custom delete sheet"), CustomTestDeleteBottomSheet::show(screen, id));
    });
    row->addWidget(trash, 0, Qt::AlignVCenter);
    return holder;
}

}  // namespace

CustomTestLists::CustomTestLists(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CustomTestLists"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(titleBar());
}

// The list is a page of its own (the bookmark filter replaces itself with it after making a
// module): it says what it lists and leads back, as every page does.
QWidget* CustomTestLists::titleBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QAbstractButton::clicked, this, [this] { kit_host::maybePop(this); });
    row->addWidget(back);
    auto* title = new KitText(QStringLiteral("Custom Modules"), &AppTokens::appBarTitle, bar);
    title->setObjectName(QStringLiteral("pageTitle"));
    row->addWidget(title, 1);
    return bar;
}

// Missing fields turn into an empty string or 0, so each key is present. The question count
// travels as text: 25 questions give "25", and an absent count gives "0". The title goes out as
// stored, while the card shows it trimmed.
QVariantMap CustomTestLists::launcherArguments(const Data& entry) {
    return {{QStringLiteral("type"), QStringLiteral("Custom")},
            {QStringLiteral("isCustom"), true},
            {QStringLiteral("id"), entry.sId.value_or(QString())},
            {QStringLiteral("title"), entry.testName.value_or(QString())},
            {QStringLiteral("time"), entry.timeDuration.value_or(QString())},
            {QStringLiteral("questionCount"), QString::number(entry.numberOfQuestions.value_or(0))},
            {QStringLiteral("isAllQSolve"), false}};
}

void CustomTestLists::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes each time the page is shown again; without this guard each one would
    // connect the signals once more and load the list again.
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<CustomTestCategoryStore>(this);
    if (store_) {
        // Connected before the load starts, so a loading change raised by that very call already
        // redraws the page.
        connect(store_, &CustomTestCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &CustomTestCategoryStore::changed, this, [this] { refresh(); });
        connect(store_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        startTask(QStringLiteral("custom list load"), store_->onCustomTestListApiCall(this));
    }
    // Draws the first body even when no store was found, since no signal would then come to do it.
    refresh();
}

void CustomTestLists::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

int CustomTestLists::cardCount() const { return int(findChildren<custom_view_parts::PickCard*>().size()); }

void CustomTestLists::refresh() {
    auto* body = new QWidget(this);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 16, 16, 16);
    // The list, its empty state and the create button keep to the page's column.
    ColumnSides::keep(body, 16);
    // The order of the cases decides what is seen: loading hides everything else, the create
    // button included; then a list known to be empty; then a lost connection; then the cards.
    // Offline with an empty list loaded still invites the student to create a module, while
    // offline with three modules shows the no-internet view instead of them.
    if (store_ && store_->isLoading()) {
        col->addWidget(custom_view_parts::loadingView(body, QStringLiteral(" ")), 1);
    } else {
        // The conditional yields a temporary optional, which the const reference keeps alive to
        // the end of this block.
        const auto& value = store_ ? store_->customtestlist() : std::nullopt;
        // Only a list that arrived with no entries counts as empty. One that has not arrived falls
        // through to the connection check and, when connected, to a grid without cards.
        const bool emptyData = value && value->data && value->data->isEmpty();
        if (emptyData) {
            auto* empty = new QWidget(body);
            auto* lines = new QVBoxLayout(empty);
            lines->addStretch(1);
            for (const auto& [line, bold] : QList<std::pair<QString, bool>>{
                     {QStringLiteral("*Create Your Custom Module*"), true},
                     {QStringLiteral("You haven't created any custom modules yet. Start by selecting and combining tests to create "
                                     "personalized modules that suit your study needs."),
                      false},
                     {QStringLiteral("*Get Started Now!*"), true}}) {
                auto* t = custom_view_parts::text(line, bold ? custom_view_parts::boldRole(16) : custom_view_parts::bodyRole(), empty);
                t->setAlignment(Qt::AlignHCenter);
                lines->addWidget(t);
            }
            lines->addStretch(1);
            col->addWidget(empty, 1);
        } else if (store_ && !store_->isConnected()) {
            col->addWidget(new NoInternetWidget(ConnectivitySources::app(), body), 1);
        } else {
            QList<QWidget*> cards;
            if (value && value->data)
                for (const Data& entry : *value->data) cards << customListCard(entry, this);
            auto* scroll = new QScrollArea(body);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            // Left unfilled so that the background painted by the page shows through.
            scroll->viewport()->setAutoFillBackground(false);
            auto* inner = new QWidget;
            auto* innerCol = new QVBoxLayout(inner);
            innerCol->setContentsMargins(0, 0, 0, 0);
            innerCol->addWidget(custom_view_parts::cardGrid(cards, inner));
            // The inner widget grows to the viewport's height, so the stretch takes up the spare
            // room below a short grid and keeps the cards at the top.
            innerCol->addStretch(1);
            scroll->setWidget(inner);
            inner->setAutoFillBackground(false);  // setWidget turns it on
            col->addWidget(scroll, 1);
        }
        auto* create = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Create New Module"), QStringLiteral("add"),
                                                  [this] { kit_host::openRoute(this, custom_tests::selectCategoryRoute()); }, 54, body);
        create->setObjectName(QStringLiteral("CreateNewModule"));
        create->setAccessibleName(QStringLiteral("Create New Module"));
        create->setMaximumWidth(400);
        col->addWidget(create, 0, Qt::AlignHCenter);
    }
    if (body_) {
        // The new body takes the old one's place in the layout, below the title bar. Deletion is
        // deferred because a refresh may run while a widget of the old body is still handling an
        // event.
        column_->replaceWidget(body_, body);
        body_->deleteLater();
    } else {
        column_->addWidget(body, 1);
    }
    body_ = body;
}

// ---- delete sheet ----

CustomTestDeleteBottomSheet::CustomTestDeleteBottomSheet(QString id, QWidget* parent) : QWidget(parent), id_(std::move(id)) {
    setObjectName(QStringLiteral("CustomTestDeleteBottomSheet"));
    setMaximumWidth(480);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(12);
    auto* badge = new sheet_parts::IconBadge(QStringLiteral("delete"), [](const QObject* c) { return AppTokens::danger(c); },
                                             [](const QObject* c) { return AppTokens::dangerSoft(c); }, 56, 28, 14, this);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = custom_view_parts::text(QStringLiteral("Delete Module"), custom_view_parts::boldRole(18), this);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    auto* body = custom_view_parts::text(QStringLiteral("Are you sure you want to delete this module? This action cannot be undone."),
                                         custom_view_parts::bodyRole(), this);
    body->setAlignment(Qt::AlignHCenter);
    col->addWidget(body);
    auto* row = new QHBoxLayout;
    cancel_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Cancel"), QString(),
                                         [this] { kit_host::close(this); }, 48, this);
    delete_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::danger, QStringLiteral("Delete"), QString(),
                                         [this] { deleteCustomTest(); }, 48, this);
    row->addWidget(cancel_, 1);
    row->addWidget(delete_, 1);
    col->addLayout(row);
}

// Flag and buttons change together: while a deletion runs, Delete shows its loading state and
// Cancel is inactive.
void CustomTestDeleteBottomSheet::setDeleting(bool on) {
    deleting_ = on;
    delete_->setLoading(on);
    cancel_->setActive(!on);
}

void CustomTestDeleteBottomSheet::deleteCustomTest() {
    // A second press during a running deletion ends here, so the id is sent once.
    if (deleting_) return;
    setDeleting(true);
    startTask(QStringLiteral("custom delete"), run(this, AppScope::find<CustomTestCategoryStore>(this), id_));
}

// Works on guarded pointers and its own copy of the id, as the sheet or the store may be destroyed
// while the deletion is awaited. Both are tested again after the wait before they are used.
QCoro::Task<void> CustomTestDeleteBottomSheet::run(QPointer<CustomTestDeleteBottomSheet> self, QPointer<CustomTestCategoryStore> store,
                                                   QString id) {
    if (store) {
        auto remove = store->onDeleteCustomTestCall(id);
        co_await std::move(remove);
    }
    if (!self) co_return;
    // The list reloads with the navigator's page as its context: this sheet closes at once.
    if (store) startTask(QStringLiteral("custom list reload"), store->onCustomTestListApiCall(nullptr));
    self->setDeleting(false);
    kit_host::close(self);
}

QCoro::Task<void> CustomTestDeleteBottomSheet::show(QWidget* context, QString id) {
    auto shown = kit_host::showSheet(context, new CustomTestDeleteBottomSheet(std::move(id)));
    co_await std::move(shown);
}

namespace custom_tests {

QCoro::Task<void> showDeleteSheet(QWidget* context, QString id) {
    auto shown = CustomTestDeleteBottomSheet::show(context, std::move(id));
    co_await std::move(shown);
}

}  // namespace custom_tests
