/*
 * Builds one picking step of the wizard from a level and the arguments handed in, then draws it
 * again from the store whenever something changes. The constructor lays out a fixed frame; the
 * first show finds the stores, connects their signals and starts the load that fits the level.
 * From then on refresh() is the one place that redraws: store signals, card taps and "Select all"
 * end there, and it reads the list afresh through items(). Picks live in selection_, apart from
 * the cards, so they outlast the rebuilding of the body. "Continue" copies the incoming arguments,
 * adds this step's picks and opens the following route with them.
 */
#include "app/modules/custom_tests/view/custom_pick_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/asset_icon.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_wizard_footer.h"
#include "app/widgets/mcq_wizard_header.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

using custom_wizard_picks::Level;

namespace {

struct PickStepText {
    const char* title;
    int step;
    const char* subtitle;
    const char* caption;
};

// Gives the header and the count row their fixed wording. The switch has no default, so the return
// after it answers a value outside the four levels with blank text and step 1.
PickStepText pickStepText(Level level) {
    switch (level) {
    case Level::subject: return {"Pick subjects", 1, "Choose the subjects to draw questions from.", "Modules"};
    case Level::chapter: return {"Pick chapters", 2, "From the subjects you selected.", "Chapters"};
    case Level::topic: return {"Pick topics", 3, "From the chapters you selected.", "Topics"};
    case Level::test: return {"Pick tests", 4, "Source qbanks for the custom test.", "Tests"};
    }
    return {"", 1, "", ""};
}

}  // namespace

// Lays out the frame that refresh() later changes by position: header at 0, count row at 1, a
// stretch at 2 holding the body's place, footer at 3. Keep that order, since the first refresh()
// takes item 2 out of the column. No store is touched here, so the count reads "00" until the
// screen is shown.
CustomPickScreen::CustomPickScreen(Level level, QVariantMap args, QWidget* parent)
    : QWidget(parent), level_(level), args_(std::move(args)), selection_(level) {
    setObjectName(QStringLiteral("CustomPickScreen"));
    const PickStepText t = pickStepText(level);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(new McqWizardHeader(QString::fromUtf8(t.title), t.step, QString::fromUtf8(t.subtitle), this));

    // The count and "Select all" stand over the column of cards.
    auto* rowBox = new QWidget(this);
    auto* row = new QHBoxLayout(rowBox);
    row->setContentsMargins(16, 10, 16, 10);
    ColumnSides::keep(rowBox, 16);
    row->setSpacing(10);
    // The count tile: the stacked subjects on the catalogue steps, the test sheet on the test
    // step, in the accent on its soft square (the icon glyph stands in where the picture is not
    // shipped).
    auto* tile = level == Level::test ? new AssetIcon(QStringLiteral("assets/image/customtest.svg"), QStringLiteral("assignment"), 22, &AppTokens::accent, this)
                                      : new AssetIcon(QStringLiteral("assets/image/examsubject2.svg"), QStringLiteral("menu_book"), 22, &AppTokens::accent, this);
    tile->setTile(&AppTokens::accentSoft, 40);
    tile->setObjectName(QStringLiteral("CustomPickCountTile"));
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto* labels = new QVBoxLayout;
    labels->addWidget(custom_view_parts::text(QString::fromUtf8(t.caption), custom_view_parts::captionRole(), this));
    count_ = custom_view_parts::text(QStringLiteral("00"), custom_view_parts::boldRole(18), this);
    count_->setObjectName(QStringLiteral("CustomPickCount"));
    labels->addWidget(count_);
    row->addLayout(labels, 1);
    pill_ = new custom_view_parts::SelectAllPill([this] { tapSelectAll(); }, this);
    row->addWidget(pill_, 0, Qt::AlignVCenter);
    column_->addWidget(rowBox);

    // Starts with false for the same argument that refresh() fills with "something is picked",
    // because a new selection has nothing to continue with.
    footer_ = new McqWizardFooter(custom_wizard_picks::summary(level, 0), QStringLiteral("Continue"), false,
                                  [this] { pressContinue(); }, this);
    column_->addStretch(1);
    column_->addWidget(footer_);
}

// A widget is shown again after being hidden, for instance on coming back to it; started_ keeps
// that from connecting the signals a second time and loading again.
void CustomPickScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) start();
}

void CustomPickScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Reads the picks of the step before from the arguments: chapters are asked for by the picked
// subjects' ids, topics by the chapters' and tests by the topics'. With chapters 4 and 9 picked,
// the topic step asks for "4,9". The keys must match the ones nextArguments() writes. Subjects are
// the first step and depend on no earlier pick.
QString CustomPickScreen::requestedIds() const {
    switch (level_) {
    case Level::subject: return {};
    case Level::chapter: return custom_wizard_picks::joinedIds(custom_wizard_picks::entriesOf(args_, QStringLiteral("selectedCategoryItems")), "category_id");
    case Level::topic: return custom_wizard_picks::joinedIds(custom_wizard_picks::entriesOf(args_, QStringLiteral("selectedChapterItems")), "subcategory_id");
    case Level::test: return custom_wizard_picks::joinedIds(custom_wizard_picks::entriesOf(args_, QStringLiteral("selectedTopicItems")), "topic_id");
    }
    return {};
}

// Runs once, from the first show. The signals are connected before the load begins, so a change
// the load reports right away already reaches refresh(). Passing this as the context ends the
// connections when the screen is destroyed. The closing refresh() gives the page a body even when
// no store was found and no signal will come.
void CustomPickScreen::start() {
    started_ = true;
    store_ = AppScope::find<CustomTestCategoryStore>(this);
    // The subject step reads a different store from the other three, which is why items(),
    // loading() and connected() branch on the level first.
    if (level_ == Level::subject) subjects_ = AppScope::find<TestCategoryStore>(this);
    const QString ids = requestedIds();
    if (level_ == Level::subject && subjects_) {
        connect(subjects_, &TestCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(subjects_, &TestCategoryStore::changed, this, [this] { refresh(); });
        connect(subjects_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        startTask(QStringLiteral("custom subjects load"), subjects_->onCustomTestApiCall(this));
    } else if (store_) {
        connect(store_, &CustomTestCategoryStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &CustomTestCategoryStore::changed, this, [this] { refresh(); });
        connect(store_, &InternetStore::isConnectedChanged, this, [this] { refresh(); });
        if (level_ == Level::chapter) startTask(QStringLiteral("custom chapters load"), store_->onCustomSubCategoryApiCall(ids));
        if (level_ == Level::topic) startTask(QStringLiteral("custom topics load"), store_->onCustomTopicApiCall(ids));
        if (level_ == Level::test) startTask(QStringLiteral("custom tests load"), store_->onCustomExamApiCall(ids));
    }
    refresh();
}

// Turns the store's current models into one common item type, in the store's order. The position
// in this list is what a card hands to tapItem(). A store that is absent or already destroyed
// gives an empty list, since both pointers are QPointers that fall to null.
QList<custom_wizard_picks::PickItem> CustomPickScreen::items() const {
    QList<custom_wizard_picks::PickItem> out;
    if (level_ == Level::subject) {
        if (subjects_)
            for (const auto& m : subjects_->customtestcategory()) out << custom_wizard_picks::fromSubject(m);
        return out;
    }
    if (!store_) return out;
    if (level_ == Level::chapter)
        for (const auto& m : store_->customTestSubByCateList()) out << custom_wizard_picks::fromChapter(m);
    if (level_ == Level::topic)
        for (const auto& m : store_->customTestTopicBySubCateList()) out << custom_wizard_picks::fromTopic(m);
    if (level_ == Level::test)
        for (const auto& m : store_->customTestExamByTopicsList()) out << custom_wizard_picks::fromTest(m);
    return out;
}

// An absent store counts as not loading here and as connected below, so refresh() then falls
// through to the "no content" message instead of showing a spinner that nothing would end.
bool CustomPickScreen::loading() const {
    if (level_ == Level::subject) return subjects_ && subjects_->isLoading();
    return store_ && store_->isLoading();
}

bool CustomPickScreen::connected() const {
    if (level_ == Level::subject) return !subjects_ || subjects_->isConnected();
    return !store_ || store_->isConnected();
}

// Redraws count, pill, footer and body from the store and the selection. Footer and body are
// replaced by new widgets, so a pointer kept from footer() is good only until the next call.
void CustomPickScreen::refresh() {
    const QList<custom_wizard_picks::PickItem> list = items();
    count_->setText(custom_wizard_picks::paddedCount(int(list.size())));
    pill_->setOn(selection_.allFlag());
    // The pooled question count is worked out on the test step alone; the other steps pass 0.
    const int questions = level_ == Level::test ? selection_.totalQuestions(list) : 0;
    auto* footer = new McqWizardFooter(custom_wizard_picks::summary(level_, selection_.count(), questions), QStringLiteral("Continue"),
                                       selection_.count() > 0, [this] { pressContinue(); }, this);
    column_->replaceWidget(footer_, footer);
    // The old widget leaves the layout now but is deleted later, from the event loop. The same is
    // done with the body below, where it matters most: a card's tap leads here, and deleting the
    // body at once would destroy that card while its handler is still running.
    footer_->deleteLater();
    footer_ = footer;

    QWidget* body = nullptr;
    // The order of the cases decides what is seen: loading comes first, so a reload hides cards
    // that are already there until it ends.
    if (loading()) {
        body = custom_view_parts::loadingView(this, QStringLiteral(" "));
    } else if (!list.isEmpty() && !connected()) {
        body = new NoInternetWidget(ConnectivitySources::app(), this);
    } else if (!list.isEmpty()) {
        QList<QWidget*> cards;
        for (int i = 0; i < list.size(); ++i) {
            const auto& item = list[i];
            // The card keeps its position, not the item, so tapItem() looks the item up again when
            // tapped.
            cards << new custom_view_parts::PickCard(item.name, custom_wizard_picks::countLine(level_, item.questionCount), QString(),
                                                     selection_.contains(item.id), [this, i] { tapItem(i); });
        }
        // The page's scroll keeps the cards to the content column on a very wide window.
        const PageScroll page = PageScroll::make(this, QMargins(16, 4, 16, 16), 0);
        page.column->addWidget(custom_view_parts::cardGrid(cards, page.body));
        page.column->addStretch(1);
        body = page.area;
    } else {
        body = custom_view_parts::messageView(
            QStringLiteral("We're sorry, there's no content available right now. Please check back later or explore other sections "
                           "for more educational resources."),
            this);
    }
    body->setObjectName(QStringLiteral("CustomPickBody"));
    // The first call swaps the stretch for the body at position 2; later calls replace the body in
    // the same place. takeAt() hands the stretch over to the caller, hence the delete.
    if (body_) {
        column_->replaceWidget(body_, body);
        body_->deleteLater();
    } else {
        delete column_->takeAt(2);  // the placeholder stretch
        column_->insertWidget(2, body, 1);
    }
    body_ = body;
}

// The list is read again because the store may have changed since the cards were drawn; an index
// that no longer fits is ignored.
void CustomPickScreen::tapItem(int index) {
    const QList<custom_wizard_picks::PickItem> list = items();
    if (index < 0 || index >= list.size()) return;
    selection_.toggle(list[index], int(list.size()));
    refresh();
}

void CustomPickScreen::tapSelectAll() {
    selection_.tapSelectAll(items());
    refresh();
}

QString CustomPickScreen::nextRoute() const {
    switch (level_) {
    case Level::subject: return custom_tests::selectChapterRoute();
    case Level::chapter: return custom_tests::selectTopicRoute();
    case Level::topic: return custom_tests::selectTestRoute();
    case Level::test: return custom_tests::configurationRoute();
    }
    return {};
}

// Works on a copy, so args_ stays as received and the step can be continued again with other
// picks. Inserting replaces a value already under that key. Leaving the topic step, the map holds
// the subject, chapter and topic picks; the test step adds its own picks and the two totals.
QVariantMap CustomPickScreen::nextArguments() const {
    QVariantMap next = args_;
    const auto own = custom_wizard_picks::toArgument(selection_.entries());
    switch (level_) {
    case Level::subject: next.insert(QStringLiteral("selectedCategoryItems"), own); break;
    case Level::chapter: next.insert(QStringLiteral("selectedChapterItems"), own); break;
    case Level::topic: next.insert(QStringLiteral("selectedTopicItems"), own); break;
    case Level::test: {
        const auto list = items();
        next.insert(QStringLiteral("selectedExamItems"), own);
        next.insert(QStringLiteral("totalQuestions"), selection_.totalQuestions(list));
        // The duration is summed as a number and turned into text just here, so the configuration
        // step receives a string.
        next.insert(QStringLiteral("totalDurations"), custom_test_durations::formatDuration(selection_.totalMicros(list)));
        break;
    }
    }
    return next;
}

// Guards the call itself, since this method is public and can be reached without the footer.
void CustomPickScreen::pressContinue() {
    if (selection_.count() == 0) return;
    kit_host::openRoute(this, nextRoute(), nextArguments());
}
