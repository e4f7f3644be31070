/*
 * Shows the bookmark total and the saved custom modules of one bookmark type, and starts a full
 * run, a single module or the making of a new one. The first show event connects the store and
 * starts the load; the store's signals then call refresh(), which rebuilds the column from the
 * store's model. Both kinds of run fill in a BookmarkLaunch and hand it to the launcher, while a
 * new module opens the first selection step. Deleting is a coroutine that asks first, then
 * deletes, reloads the list and reports an outcome other than done.
 */
#include "app/modules/bookmark_tests/view/bookmark_exam_dashboard_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/bookmark_tests/view/book_mark_step_screen.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/engagement/analytics_service.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/card_frame.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

using namespace bookmark_test_parts;

// Blank text and the bare word "null" count as no description. The trimmed copy serves the test
// alone: "   " and " null " give the default line, while a real description is returned with its
// own spacing.
QString BookMarkExamDashboardScreen::descriptionLine(const QString& description) {
    const QString t = description.trimmed();
    return t.isEmpty() || t == QLatin1String("null") ? QStringLiteral("No description added.") : description;
}

// Builds the parts that stay for the life of the page: band, scroll area and bottom bar, stacked
// in the order they are added. What depends on loaded data is filled in by refresh().
BookMarkExamDashboardScreen::BookMarkExamDashboardScreen(QString type, QWidget* parent) : BookmarkPage(parent), type_(std::move(type)) {
    setObjectName(QStringLiteral("bookMarkExamDashboardScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* band = new HeaderBand(this);
    // The count chip: the bookmark total on a translucent pill.
    auto* chip = new RoundedBox(&bookmark_test_parts::onBandTranslucent, ColorRole(), 14, band);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
    // A starting text only; refresh() overwrites it with the total, or with 0 while there is no
    // model.
    chip_ = onBand(QStringLiteral("0 Questions"), &AppTokens::caption, chip, 700);
    chip_->setObjectName(QStringLiteral("headerCountChip"));
    chipRow->addWidget(chip_);
    band->backRow(this, QStringLiteral("BOOKMARK DASHBOARD"), chip);
    keepOnOutsideBack();
    band->column()->addWidget(onBand(QStringLiteral("Custom Bookmark Section"), &AppTokens::titleLg, band, 800));
    band->column()->addWidget(onBand(QStringLiteral("Solve every bookmark in one go, or spin up a tailored module \u2014 the choice is yours."),
                                     &AppTokens::body, band));
    page->addWidget(band);
    const PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s16);
    body_ = scroll.body;
    column_ = scroll.column;
    // The stretch of 1 gives the scroll area the height left over by the band and the bar, which
    // keeps the bar at the bottom.
    page->addWidget(scroll.area, 1);
    bar_ = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar_);
    barRow->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    // The true marks a tap on this bar, the one entry that createModule() reports to analytics.
    barRow->addWidget(accentButton(QStringLiteral("Create New Module"), QStringLiteral("add"), [this] { createModule(true); }, bar_));
    page->addWidget(bar_);
}

// Connects and loads on the first show only. Later show events return early, since changes reach
// the page through the two signals.
void BookMarkExamDashboardScreen::showEvent(QShowEvent* event) {
    BookmarkPage::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<BookmarkNewStore>(this);
    if (store_) {
        connect(store_, &BookmarkNewStore::isLoadingChanged, this, [this] { refresh(); });
        connect(store_, &BookmarkNewStore::bookmarkTestModelChanged, this, [this] { refresh(); });
        // Started after the connections, so the loading change it causes can already reach
        // refresh().
        startTask(QStringLiteral("bookmark tests list"), store_->ongetAllMyCustomTestApiCall(type_));
    }
    // Without a store this draws the spinner, because refresh() treats a missing store as loading.
    refresh();
}

QString BookMarkExamDashboardScreen::totalChip(qint64 total) {
    return QStringLiteral("%1 Questions").arg(total);
}

// A label under the figure, not a counted noun: it reads the same for any total.
QString BookMarkExamDashboardScreen::waitingLine(qint64) { return QStringLiteral("Bookmarked questions waiting"); }

// Rebuilds the column from nothing on each signal. The widgets made here are gone after the next
// call, so no member points to them; chip_ and bar_ sit outside the column and are updated in
// place.
void BookMarkExamDashboardScreen::refresh() {
    clearLayout(column_);
    // The second branch makes a temporary, so the whole expression yields a value, and binding it
    // to a const reference keeps that value alive until the function ends.
    const auto& model = store_ ? store_->bookmarkTestModel() : std::optional<bookmark_test_model::BookmarkTestModel>();
    const qint64 total = model ? model->bookmarkQCount.value_or(0) : 0;
    chip_->setText(totalChip(total));
    const QList<bookmark_test_model::TestData> modules = model ? model->data.value_or(QList<bookmark_test_model::TestData>{})
                                                               : QList<bookmark_test_model::TestData>{};
    // A model that is not there yet counts as loading, so "No modules yet" is not shown before an
    // answer has come in.
    const bool loading = !store_ || store_->isLoading() || !model;
    // The bar appears only beside a filled list. With no modules the card below has its own create
    // button, so the two are never shown together.
    bar_->setVisible(!loading && !modules.isEmpty());
    if (loading) {
        column_->addWidget(spinnerView(body_));
        column_->addStretch();
        return;
    }
    QVBoxLayout* bc = nullptr;
    // cardFrame() returns the card and sets bc to the layout inside it: content goes into bc, the
    // card itself into the column.
    QWidget* banner = cardFrame(body_, &bc, Space::s4);
    banner->setObjectName(QStringLiteral("totalsBanner"));
    auto* row = new QHBoxLayout;
    row->addWidget(new bookmark_test_parts::AssetIcon(QStringLiteral("assets/image/question.svg"), QStringLiteral("help_center"), 32, &AppTokens::accent, banner));
    auto* count = styledText(QString::number(total), &AppTokens::displayMd, banner, 800);
    count->setObjectName(QStringLiteral("bookmarkTotal"));
    row->addWidget(count);
    row->addWidget(styledText(waitingLine(total), &AppTokens::body, banner, 0, &AppTokens::ink2), 1);
    bc->addLayout(row);
    column_->addWidget(banner);

    QVBoxLayout* ac = nullptr;
    QWidget* all = cardFrame(body_, &ac, Space::s8);
    ac->addWidget(styledText(QStringLiteral("All Questions"), &AppTokens::titleMd, all, 800));
    ac->addWidget(styledText(QStringLiteral("Jump straight into the full bookmark pool with the timer set to 3 hours."), &AppTokens::body,
                             all, 0, &AppTokens::ink2));
    ac->addWidget(accentButton(QStringLiteral("Solve all questions"), QStringLiteral("play_arrow"), [this] { solveAll(); }, all));
    column_->addWidget(all);

    QVBoxLayout* mc = nullptr;
    QWidget* mods = cardFrame(body_, &mc, Space::s8);
    mods->setObjectName(QStringLiteral("customModules"));
    mc->addWidget(styledText(QStringLiteral("Custom modules"), &AppTokens::titleMd, mods, 800));
    if (modules.isEmpty()) {
        mc->addWidget(emptyState(QStringLiteral("assignment"), QStringLiteral("No modules yet"),
                                 QStringLiteral("Spin up a custom drill from your bookmarked questions."), mods,
                                 QStringLiteral("assets/image/attemp.svg")));
        mc->addWidget(accentButton(QStringLiteral("Create custom module"), QStringLiteral("add"), [this] { createModule(false); }, mods));
    } else {
        mc->addWidget(styledText(QStringLiteral("Tap a module to run it, or swipe through your saved drills below."), &AppTokens::body,
                                 mods, 0, &AppTokens::ink2));
        // The tiles scroll in a list of their own once they are taller than 420.
        auto* list = new FitScrollColumn(mods);
        list->setObjectName(QStringLiteral("moduleList"));
        list->setMaximumHeight(kModuleListMaxHeight);
        list->column()->setSpacing(Space::s8);
        for (const auto& entry : modules) list->column()->addWidget(moduleTile(entry, list->body()));
        mc->addWidget(list);
    }
    column_->addWidget(mods);
    column_->addStretch();
}

// Builds one row of the module list. The tap closure takes a copy of the entry, because a reload
// can replace the model the reference points into while the tile is still on screen.
QWidget* BookMarkExamDashboardScreen::moduleTile(const bookmark_test_model::TestData& entry, QWidget* parent) {
    const QString name = entry.testName.value_or(QString());
    auto* tile = new TapCard(name, [this, entry] { openModule(entry); }, parent);
    tile->setObjectName(QStringLiteral("moduleTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    auto* picture = new bookmark_test_parts::AssetIcon(QStringLiteral("assets/image/setting.png"), QStringLiteral("settings"), 24,
                                                       &bookmark_test_parts::whiteInDarkElseAccent, tile);
    picture->setObjectName(QStringLiteral("moduleTilePicture"));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s2);
    auto* title = styledText(name, &AppTokens::titleSm, tile, 700);
    title->setMaxLines(2);
    col->addWidget(title);
    col->addWidget(styledText(QStringLiteral("%1 Questions").arg(entry.questionCount.value_or(0)), &AppTokens::caption, tile, 600,
                              &AppTokens::accent));
    auto* desc = styledText(descriptionLine(entry.description.value_or(QString())), &AppTokens::caption, tile, 0, &AppTokens::ink2);
    desc->setMaxLines(2);
    desc->setObjectName(QStringLiteral("moduleDescription"));
    col->addWidget(desc);
    row->addLayout(col, 1);
    // Only the id goes into the delete task, as a copy. The task must not depend on the tile,
    // since the reload it triggers rebuilds the list and removes this tile.
    const QString id = entry.sId.value_or(QString());
    row->addWidget(roundButton(QStringLiteral("delete"), QStringLiteral("Delete ") + name,
                               [this, id] { startTask(QStringLiteral("bookmark test delete"), confirmDelete(id)); }, tile, false, &AppTokens::dangerSoft),
                   0, Qt::AlignTop);
    return tile;
}

// Describes a run over the whole pool: isAll is set and testId is left alone, the reverse of
// openModule(). Without a model the count is sent as "0".
void BookMarkExamDashboardScreen::solveAll() {
    BookmarkLaunch launch;
    launch.type = type_;
    launch.title = QStringLiteral("All Questions");
    const auto& model = store_ ? store_->bookmarkTestModel() : std::nullopt;
    launch.questionCount = QString::number(model ? model->bookmarkQCount.value_or(0) : 0);
    // Hours, minutes and seconds: the 3 hours promised on the card. Change the two together.
    launch.duration = QStringLiteral("03:00:00");
    launch.isAll = true;
    bookmark_tests::openLauncher(this, launch);
}

// Describes a run of one saved module, with its own duration and id. A missing field is passed on
// as an empty string, or as "0" for the count.
void BookMarkExamDashboardScreen::openModule(const bookmark_test_model::TestData& entry) {
    BookmarkLaunch launch;
    launch.type = type_;
    launch.title = entry.testName.value_or(QString());
    launch.questionCount = QString::number(entry.questionCount.value_or(0));
    launch.duration = entry.timeDuration.value_or(QString());
    launch.testId = entry.sId.value_or(QString());
    bookmark_tests::openLauncher(this, launch);
}

// Both create buttons open the same first step, and fromBar decides only whether the tap is
// tracked. Tracking runs as a task of its own, so the page opens without waiting for it.
void BookMarkExamDashboardScreen::createModule(bool fromBar) {
    if (fromBar) startTask(QStringLiteral("feature used"), AnalyticsService::trackFeatureUsed(QStringLiteral("bookmark_create_module")));
    // The empty list means that no step came before this one; the category step loads by type
    // alone.
    kit_host::openPage(this, new BookMarkStepScreen(BookMarkStepScreen::Step::category, type_, {}), QStringLiteral("bookMarkModuleScreen"));
}

// The id is taken by value because a coroutine suspends and resumes later, when an argument passed
// by reference might no longer exist.
QCoro::Task<void> BookMarkExamDashboardScreen::confirmDelete(QString testId) {
    // The page can be destroyed while the coroutine is suspended. This guarded pointer then turns
    // null, which a plain this would not show.
    QPointer<BookMarkExamDashboardScreen> self(this);
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("deleteTestDialog"));
    auto* col = new QVBoxLayout(dialog);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new bookmark_test_parts::AssetIcon(QStringLiteral("assets/image/deleteAccount.svg"), QStringLiteral("delete_forever"), 32, &AppTokens::danger, dialog),
                   0, Qt::AlignHCenter);
    auto* title = styledText(QStringLiteral("Delete this test?"), &AppTokens::titleMd, dialog, 800);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* line = styledText(QStringLiteral("This will remove the module from your custom list."), &AppTokens::body, dialog, 0,
                            &AppTokens::ink2);
    line->setAlignment(Qt::AlignCenter);
    col->addWidget(line);
    auto* row = new QHBoxLayout;
    // The value given to close() is the answer awaited below: true here, false for Cancel.
    CustomButton* del = accentButton(QStringLiteral("Delete"), {}, [dialog] { kit_host::close(dialog, true); }, dialog);
    CustomButton::Props dp = del->props();
    dp.backgroundColor = &AppTokens::dangerSoft;
    dp.textColor = &AppTokens::danger;
    del->setProps(dp);
    row->addWidget(del);
    row->addWidget(accentButton(QStringLiteral("Cancel"), {}, [dialog] { kit_host::close(dialog, false); }, dialog));
    col->addLayout(row);
    auto shown = kit_host::showDialog(this, dialog, true);
    const QVariant chosen = co_await std::move(shown);
    // Goes on only after a clear Delete; an invalid QVariant also converts to false and so counts
    // as Cancel. self is tested first because store_ is a member of the page and must not be read
    // once the page is gone.
    if (!self || !chosen.toBool() || !store_) co_return;
    QPointer<QWidget> box = timed_exam::openLoadingBox(this);
    // A guarded copy of its own, so the store can still be checked after the wait without reading
    // the page's member.
    QPointer<BookmarkNewStore> store = store_;
    auto remove = store->ongetCustomADeleteApiCall(type_, testId);
    const BookmarkWriteOutcome outcome = co_await std::move(remove);
    // The list is reloaded whatever the outcome was, and before the loading box closes, so the box
    // stays up until the reload has ended.
    if (store) {
        auto reload = store->ongetAllMyCustomTestApiCall(type_);
        co_await std::move(reload);
    }
    // Comes before the page check, so that the loading box is closed even if the page has gone in
    // the meantime.
    if (box) kit_host::close(box);
    if (!self) co_return;
    // A delete held for later is not done yet: the module stays listed until it goes through.
    QString message;
    // A finished delete leaves the message empty and shows no toast. A state other than queued,
    // offline or done uses the outcome's own text and falls back to a general line when that is
    // empty.
    if (outcome.state == BookmarkWriteOutcome::State::queued)
        message = QStringLiteral("You're offline: the module will be deleted once you're back online.");
    else if (outcome.state == BookmarkWriteOutcome::State::offline)
        message = QStringLiteral("You're offline. Connect to delete the module.");
    else if (outcome.state != BookmarkWriteOutcome::State::done)
        message = outcome.message.isEmpty() ? QStringLiteral("The module could not be deleted.") : outcome.message;
    // The toast runs as a separate task, so the delete coroutine can end without waiting for it.
    if (!message.isEmpty())
        startTask(QStringLiteral("bookmark delete toast"), BottomToast::showBottomToastOverlay(AppTokens::warning(this), this, message));
}
