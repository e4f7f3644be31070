/*
 * Builds the custom-module home page and connects its cards, sheets and routes to a single store.
 * User actions go to the store or open another page or sheet, the store's changed signal leads
 * back to redraw, and redraw sets what is visible from the store's state. The constructor only
 * makes widgets; the first show attaches the app's shared services and list and starts loading.
 * Slow work runs as coroutines that hold the screen through a QPointer and check it after waiting,
 * because the page can be closed in the meantime. Most flows that may change the list end by
 * reading it again.
 */
#include "app/modules/custom_module_home/view/custom_module_home_screen.h"

#include <QHBoxLayout>
#include <cmath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/shell/record_change_follower.h"
#include "app/helpers/haptics.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_module_home/store/module_card_content.h"
#include "app/modules/custom_module_home/store/quick_create_cards.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "app/widgets/rounded_box.h"
#include <QTimer>
#include "app/modules/custom_module_home/view/custom_module_builder_screen.h"
#include "app/modules/custom_module_home/view/custom_module_templates_sheet.h"
#include "app/modules/custom_module_home/view/faculty_picks_section.h"
#include "app/modules/custom_module_home/view/group_challenge_sheet.h"
#include "app/modules/custom_module_home/view/module_card.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/modules/custom_module_home/view/quick_create_strip.h"
#include "app/modules/custom_module_home/view/schedule_module_sheet.h"
#include "app/modules/custom_module_home/view/share_module_sheet.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/core/network/connectivity_monitor.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/connectivity_sources.h"
#include "app/widgets/no_internet_widget.h"
#include <QShortcut>
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

using HomeEntry = CustomModuleHomeStore::Entry;
// The base margins of the scrolling page. The constructor starts with them and resizeEvent widens
// the left and right ones from the same constant, so a change here reaches both.
const QMargins kHomeMargins(Space::s16, Space::s8, Space::s16, Space::s24);

// The builder and templates cards: an icon, a title and a line, a chevron.
QWidget* homeCta(const QString& icon, const QString& title, const QString& line, std::function<void()> onTap, QWidget* parent) {
    using namespace module_view_parts;
    auto* card = new ModuleTapCard(title, std::move(onTap), parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 10, card));
    auto* column = new QVBoxLayout;
    column->setSpacing(Space::s2);
    column->addWidget(styledText(title, &AppTokens::titleSm, card, 800));
    auto* l = styledText(line, &AppTokens::caption, card, 0, &AppTokens::muted);
    // Caps the subtitle at two lines, so a long text on a narrow window cannot keep stretching the
    // card.
    l->setMaxLines(2);
    column->addWidget(l);
    // The text column takes the spare width, which pushes the chevron to the card's far edge.
    row->addLayout(column, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, card));
    return card;
}

// Stands in the list's place when redrawList has no entries to show. Its button runs the same
// openBuilder as the card higher up the page, so both ways in behave alike.
QWidget* homeEmptyHint(std::function<void()> onBuild, QWidget* parent) {
    using namespace module_view_parts;
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    box->setObjectName(QStringLiteral("emptyModulesHint"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    column->setSpacing(Space::s8);
    column->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 32, &AppTokens::accent, box), 0, Qt::AlignHCenter);
    auto* title = styledText(QStringLiteral("Build your first custom module"), &AppTokens::titleSm, box, 800);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* line = styledText(QStringLiteral("Pick a category, topic, and difficulty — we'll assemble a personalised drill in seconds."),
                            &AppTokens::body, box, 0, &AppTokens::ink2);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    column->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Build a module"), QStringLiteral("tune"), std::move(onBuild), 44, box));
    auto* foot = styledText(QStringLiteral("or scroll up and tap an AI Quick Create card"), &AppTokens::caption, box, 0, &AppTokens::muted);
    foot->setAlignment(Qt::AlignHCenter);
    column->addWidget(foot);
    return box;
}

// Waits for a page or sheet to close, drops its result and then runs the follow-up. Callers pass
// follow-ups that capture a raw this, so the check on self must come before the call: the screen
// may have been destroyed while the other page was open. The task is taken by value and so lives
// in the coroutine's own frame.
QCoro::Task<void> homeAfter(QPointer<CustomModuleHomeScreen> self, QCoro::Task<QVariant> closed, std::function<void()> then) {
    co_await std::move(closed);
    if (self && then) then();
}

// Like homeAfter, but hands the action's outcome on. An empty optional means there is nothing to
// tell, and then is not called. An outcome that holds false still counts as an outcome: with T as
// bool, then(false) runs, so such a callback has to test the value itself.
template <typename T>
QCoro::Task<void> homeMessage(QPointer<CustomModuleHomeScreen> self, QCoro::Task<std::optional<T>> action, std::function<void(const T&)> then) {
    const std::optional<T> outcome = co_await std::move(action);
    if (self && outcome) then(*outcome);
}

}  // namespace

// Spinner, offline notice and scroll area are stacked in one layout with the same stretch, and
// redraw decides which of them shows. The store is a child of the screen, so its life ends with
// the page, and nothing is loaded until showEvent.
CustomModuleHomeScreen::CustomModuleHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customModuleHomeScreen"));
    store_ = new CustomModuleHomeStore(nullptr, this);
    connect(store_, &CustomModuleHomeStore::changed, this, &CustomModuleHomeScreen::redraw);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bookmark = new IconButton(QStringLiteral("bookmark"), &AppTokens::ink, QStringLiteral("Bookmarked"), this);
    bookmark->setToolTip(QStringLiteral("Bookmarked"));
    connect(bookmark, &IconButton::clicked, this, [this] { kit_host::openRoute(this, QStringLiteral("bookmarksunified")); });
    root->addWidget(module_view_parts::appBar(this, QStringLiteral("Custom Modules"), {bookmark}));
    spinner_ = new KitSpinner(32, 3, &AppTokens::accent, this);
    root->addWidget(spinner_, 1, Qt::AlignCenter);
    offline_ = new NoInternetWidget(ConnectivitySources::app(), this);
    offline_->hide();
    root->addWidget(offline_, 1);
    // Back online: the list and previews are read again.
    connect(&ConnectivityMonitor::instance(), &ConnectivityMonitor::changed, this, [this](const QStringList& kinds) {
        // Both conditions matter. The store must still count as disconnected and the new network
        // kinds must be online, so moving from one working network to another while the store is
        // connected starts no reload.
        if (!store_->isConnected() && !ConnectivityMonitor::isOffline(kinds)) refresh();
    });
    // The desktop's pull to refresh.
    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, &CustomModuleHomeScreen::refresh);

    auto scroll = PageScroll::make(this, kHomeMargins, Space::s16);
    content_ = scroll.area;
    column_ = scroll.column;
    strip_ = new QuickCreateStrip([this](QuickCreateType t) { quickCreate(t); }, scroll.body);
    scroll.column->addWidget(strip_);
    picks_ = new FacultyPicksSection([this](const Json& pick) { openCurated(pick); }, scroll.body);
    scroll.column->addWidget(picks_);
    auto* builder = homeCta(QStringLiteral("tune"), QStringLiteral("Build your own"), QStringLiteral("Pick topics, set question count, mix subjects"),
                            [this] { openBuilder(); }, scroll.body);
    builder->setObjectName(QStringLiteral("builderCta"));
    scroll.column->addWidget(builder);
    auto* templates = homeCta(QStringLiteral("dashboard_customize"), QStringLiteral("Browse templates"),
                              QStringLiteral("Chapter review · Rapid fire · Pre-exam sprint · more"), [this] { openTemplates(); }, scroll.body);
    templates->setObjectName(QStringLiteral("templatesCta"));
    scroll.column->addWidget(templates);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("folder"), 18, &AppTokens::ink2, scroll.body));
    header_ = styledText(QStringLiteral("Your modules · 0"), &AppTokens::titleSm, scroll.body, 800);
    header_->setObjectName(QStringLiteral("modulesHeader"));
    head->addWidget(header_, 1);
    scroll.column->addLayout(head);
    list_ = new QVBoxLayout;
    list_->setSpacing(Space::s12);
    scroll.column->addLayout(list_);
    // Takes up the leftover height, so a short page keeps its sections at the top instead of
    // spreading them out.
    scroll.column->addStretch();
    root->addWidget(content_, 1);
    // Starts hidden so that the spinner stands alone until the first redraw chooses what to show.
    content_->hide();
}

// The body is as wide as the window allows up to the layout's content width (1100 on a desktop,
// 720 on a tablet-wide window, the whole width below), centred.
void CustomModuleHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cap can be infinite, meaning no limit, and converting infinity to int is undefined,
    // hence the isfinite test before it is used.
    const double cap = ResponsiveHelper::contentMaxWidth(this);
    const int inner = width() - kHomeMargins.left() - kHomeMargins.right();
    // Half of the width beyond the cap goes to each side. With 1300 left inside the margins and a
    // cap of 1100, side is 100; with 900 inside, the difference is negative and max turns it into
    // 0, so the body keeps the plain margins.
    const int side = std::isfinite(cap) ? std::max(0, (inner - int(cap)) / 2) : 0;
    column_->setContentsMargins(kHomeMargins.left() + side, kHomeMargins.top(), kHomeMargins.right() + side, kHomeMargins.bottom());
}

// Qt sends a show event whenever the page becomes visible again, so started_ limits the set-up to
// the first one. Without it, each return to the page would add another RecordChangeFollower and
// start another pair of loads.
void CustomModuleHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // Back from a test or a practice: the quick-create cards tell the student's record (errors to
    // revise, weak topics), so they are asked again rather than read from memory.
    new RecordChangeFollower(this, [this] {
        store_->forgetPreviews();
        refresh();
    });
    // The previews are the app's, so a module made on another page empties them here too.
    AppScope* scope = AppScope::of(this);
    // Either the scope or the services may be absent. The store is then left without a
    // quick-create service from here, and the rest of the set-up still goes on.
    if (CustomModuleServices* services = scope ? scope->get<CustomModuleServices>() : nullptr) store_->useQuickCreate(&services->quickCreate());
    // The list is the app's custom-test list, shared with every page that reloads it.
    store_->useList(AppScope::find<CustomTestCategoryStore>(this));
    // Draws the store's present state after the list is attached and before either load has
    // answered.
    redraw();
    // First show: the list and the previews load side by side.
    startTask(QStringLiteral("CustomModuleHome.reload"), store_->reload(this));
    startTask(QStringLiteral("CustomModuleHome.previews"), store_->loadPreviews());
}

// A refresh reads the list first and the previews after it, as a pull to refresh does.
void CustomModuleHomeScreen::refresh() {
    // The lambda captures nothing and gets the screen as a parameter on purpose. A coroutine
    // copies its parameters into its frame, while captures belong to the lambda object, a
    // temporary that is gone once this statement ends. The pointer is tested again after the list
    // is read, since the page may have closed during the wait.
    startTask(QStringLiteral("CustomModuleHome.refresh"), [](QPointer<CustomModuleHomeScreen> self) -> QCoro::Task<void> {
        if (!self) co_return;
        auto list = self->store_->reload(self);
        co_await std::move(list);
        if (!self) co_return;
        auto previews = self->store_->loadPreviews();
        co_await std::move(previews);
    }(this));
}

// Searches the whole widget tree below the screen, so cards are found although they are parented
// to the scroll body. redrawList matches the result to the entries by position.
QList<ModuleCard*> CustomModuleHomeScreen::cards() const { return findChildren<ModuleCard*>(); }

// Shows one of three states. Offline wins over everything; otherwise the spinner shows only while
// a list is loading and none has been held yet; otherwise the content shows. A reload with a list
// already present therefore leaves the content on screen rather than going back to the spinner.
void CustomModuleHomeScreen::redraw() {
    // Must be a named local: it then lives until the function returns, after redrawList has
    // replaced cards. An unnamed temporary would be destroyed at the end of this line.
    const module_view_parts::FocusKeeper keep(this);
    const bool offline = !store_->isConnected();
    const bool firstLoad = !offline && !store_->modules() && store_->listLoading();
    offline_->setVisible(offline);
    spinner_->setVisible(firstLoad);
    content_->setVisible(!firstLoad && !offline);
    // The strip and the list are updated even while the scroll area is hidden, so they are current
    // when it appears.
    strip_->show(store_->previews(), store_->previewsLoading(), store_->creating());
    redrawList();
}

void CustomModuleHomeScreen::redrawList() {
    // A list that has not been loaded is treated as empty here, so the header counts 0 for it.
    const QList<HomeEntry> entries = store_->modules().value_or(QList<HomeEntry>());
    header_->setText(QStringLiteral("Your modules · %1").arg(entries.size()));
    // Cards are rebuilt only when the list itself changed; a busy flag is set in place.
    QString shape;
    // The entries' JSON text, one after another, serves as the list's fingerprint. A changed
    // field, a new order, an added or a removed entry gives a different text and leads to a
    // rebuild.
    for (const HomeEntry& e : entries)
        shape += e.toJson().dump().c_str() + QStringLiteral("\n");
    // Without this marker, a list not yet loaded and a loaded list with no entries would give the
    // same text, and the arrival of an empty list would not count as a change.
    shape += store_->modules() ? QStringLiteral("loaded") : QString();
    if (shape != listShownFor_) {
        listShownFor_ = shape;
        clearLayout(list_);
        if (entries.isEmpty()) list_->addWidget(homeEmptyHint([this] { openBuilder(); }, list_->parentWidget()));
        for (const HomeEntry& e : entries) {
            // Each callback keeps its own copy of the entry, because entries is local to this call
            // while the cards live on. The copy cannot go stale unnoticed: a change to the entry
            // alters the fingerprint and the card is made anew.
            ModuleCard::Actions actions{[this, e] { openModule(e); }, [this, e](const QString& action) { runAction(e, action); }};
            list_->addWidget(new ModuleCard(e, std::move(actions), list_->parentWidget()));
        }
    }
    const QList<ModuleCard*> shown = cards();
    // Runs on every redraw, rebuilt or not. It relies on cards() returning the cards in entry
    // order, as they were created; the double bound keeps the index inside the shorter of the two
    // lists.
    for (int i = 0; i < shown.size() && i < entries.size(); ++i) shown[i]->setBusy(store_->busy(entries[i].sId.value_or(QString())));
}

// The fallback applies only when the name is absent. A name that is present but empty is returned
// as it is.
QString CustomModuleHomeScreen::moduleName(const HomeEntry& e) const { return e.testName.value_or(QStringLiteral("Custom Module")); }

// Id, name, question count and duration are always sent, with an empty text or 0 where the entry
// has none. The remaining settings are sent only when the entry has them.
void CustomModuleHomeScreen::openModule(const HomeEntry& e) {
    Haptics::medium();
    QVariantMap args{{"id", e.sId.value_or(QString())},
                     {"name", e.testName.value_or(QString()).trimmed()},
                     {"questionCount", e.numberOfQuestions.value_or(0)},
                     {"duration", e.timeDuration.value_or(QString())}};
    // Inserts a key only for an optional that holds a value, so the receiving page can tell a
    // setting that was never made from one set to 0 or to an empty text.
    const auto put = [&args](const char* key, const auto& value) {
        if (value) args.insert(QString::fromLatin1(key), *value);
    };
    put("questionOrder", e.questionOrder);
    put("repeatPolicy", e.repeatPolicy);
    put("timerMode", e.timerMode);
    put("perQuestionSeconds", e.perQuestionSeconds);
    put("negativeMarkingPreset", e.negativeMarkingPreset);
    put("explanationMode", e.explanationMode);
    // Coming back reads only the list again, not the quick-create previews; the builder and the
    // templates sheet call refresh, which reads both.
    startTask(QStringLiteral("CustomModuleHome.openModule"),
              homeAfter(this, kit_host::pushNamed(this, QString::fromLatin1(custom_module_home::kModuleHubPage), args),
                        [this] { startTask(QStringLiteral("CustomModuleHome.reload"), store_->reload(this)); }));
}

// Opens the same hub page as openModule, but nothing waits for it to close, so coming back from a
// pick does not itself reload the list.
void CustomModuleHomeScreen::openCurated(const Json& pick) {
    const auto o = curated_content::opened(pick);
    kit_host::openRoute(this, QString::fromLatin1(custom_module_home::kModuleHubPage),
                        QVariantMap{{"id", o.id}, {"name", o.name}, {"questionCount", o.questionCount}, {"duration", o.duration}});
}

// Reached from the builder card and from the empty list's button. homeAfter ignores how the page
// closed, so the list and previews are read again even when the student made nothing.
void CustomModuleHomeScreen::openBuilder() {
    Haptics::medium();
    startTask(QStringLiteral("CustomModuleHome.builder"),
              homeAfter(this, kit_host::pushPage(this, new CustomModuleBuilderScreen, QString::fromLatin1(custom_module_home::kBuilderPage)),
                        [this] { refresh(); }));
}

void CustomModuleHomeScreen::openTemplates() {
    Haptics::medium();
    startTask(QStringLiteral("CustomModuleHome.templates"), homeAfter(this, CustomModuleTemplatesSheet::show(this), [this] { refresh(); }));
}

void CustomModuleHomeScreen::quickCreate(QuickCreateType type) {
    // One creation at a time: a second tap while the first is still running is dropped, so it
    // cannot make a second module.
    if (store_->creating()) return;
    Haptics::medium();
    startTask(QStringLiteral("CustomModuleHome.quickCreate"),
              homeMessage<CustomModuleHomeStore::QuickOutcome>(this, store_->quickCreate(type), [this](const CustomModuleHomeStore::QuickOutcome& o) {
                  // A missing result and a result that is not ok are both failures and end here
                  // with a message, so the lines below can rely on having a result.
                  if (!o.result || !o.result->ok) return module_view_parts::snack(this, quick_create_cards::failureMessage(o.result));
                  // Only starts the reading; the launcher opens without waiting for the new list.
                  refresh();
                  const auto& p = o.result->preview;
                  // The preview is optional. Without one the launcher still opens by id, with the
                  // name "Custom Module" and 0 for both minutes and questions.
                  kit_host::openRoute(this, QString::fromLatin1(custom_module_home::kLauncherRoute),
                                      custom_module_home::launcherArguments(o.result->id, p ? p->name : QStringLiteral("Custom Module"),
                                                                            p ? p->estimatedMinutes : 0, p ? p->totalQuestions : 0));
              }));
}

// Maps the action text sent by a card to its flow. The texts are matched exactly, and one that
// matches none of them does nothing, so a new card action needs a branch here as well.
void CustomModuleHomeScreen::runAction(const HomeEntry& e, const QString& action) {
    const QString id = e.sId.value_or(QString());
    const QString name = moduleName(e);
    // Captures a raw this, which holds because homeMessage checks the screen before it calls the
    // callback.
    const auto show = [this](const QString& message) { module_view_parts::snack(this, message); };
    if (action == QLatin1String("rename")) return rename(e);
    if (action == QLatin1String("duplicate"))
        return startTask(QStringLiteral("CustomModuleHome.duplicate"), homeMessage<QString>(this, store_->duplicate(id, name), show));
    if (action == QLatin1String("reroll"))
        return startTask(QStringLiteral("CustomModuleHome.reroll"),
                         homeMessage<QString>(this, store_->reroll(id, name, e.numberOfQuestions.value_or(0)), show));
    // The callback also runs with false, when the sheet closed without saving, so it tests the
    // value before it announces "Scheduled".
    if (action == QLatin1String("schedule"))
        return startTask(QStringLiteral("CustomModuleHome.schedule"), homeMessage<bool>(this, ScheduleModuleSheet::show(this, id, name), [this](bool saved) {
                             if (saved) module_view_parts::snack(this, QStringLiteral("Scheduled"));
                         }));
    if (action == QLatin1String("share")) return startTask(QStringLiteral("CustomModuleHome.share"), ShareModuleSheet::show(this, id, name));
    if (action == QLatin1String("challenge")) return startTask(QStringLiteral("CustomModuleHome.challenge"), GroupChallengeSheet::show(this, id, name));
    if (action == QLatin1String("speed")) {
        // The timed challenges' setup sheet, reached by name: a source of kind "custom_module"
        // titled "<name> Challenge".
        return kit_host::openRoute(this, QStringLiteral("challengeLauncher"),
                                   QVariantMap{{"kind", QStringLiteral("custom_module")}, {"id", id}, {"title", name + QStringLiteral(" Challenge")}});
    }
    if (action == QLatin1String("delete")) return confirmDelete(id);
}

// Builds the dialog, shows it and leaves the rest to a coroutine that waits for its result. Save
// closes the dialog with the trimmed text and Cancel closes it with no value, and that difference
// decides whether the store is asked to rename.
void CustomModuleHomeScreen::rename(const HomeEntry& e) {
    using namespace module_view_parts;
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("renameDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    column->setSpacing(Space::s12);
    column->addWidget(styledText(QStringLiteral("Rename module"), &AppTokens::titleMd, dialog, 800));
    auto* field = new KitTextField(QStringLiteral("Module name"), dialog);
    field->setAccessibleName(QStringLiteral("Module name"));
    field->lineEdit()->setMaxLength(64);
    field->lineEdit()->setText(e.testName.value_or(QString()));
    column->addWidget(field);
    auto* buttons = new QHBoxLayout;
    // The button callbacks watch the dialog through this pointer, so a click that comes after it
    // is gone does nothing. The field is a child of the dialog, so the same check covers reading
    // its text in Save.
    QPointer<QWidget> guard(dialog);
    buttons->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), {}, [guard] { if (guard) kit_host::close(guard); }, 44, dialog));
    auto* save = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Save"), {},
                                            [guard, field] { if (guard) kit_host::close(guard, field->text().trimmed()); }, 44, dialog);
    buttons->addWidget(save);
    column->addLayout(buttons);
    // Enter in the field goes through the Save button, so both ways close the dialog with the same
    // trimmed value.
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, save, [save] { save->click(); });
    dialog->setMinimumWidth(380);
    // A zero timer runs only when control is back in the event loop, after showDialog below has
    // been called. The line edit is the timer's context object, so the call is dropped if the
    // field is destroyed first.
    QTimer::singleShot(0, field->lineEdit(), [field] { field->lineEdit()->setFocus(); });
    // The id and old name are copied out before the wait. The entry is only a reference, and the
    // card that owns it may be rebuilt while the dialog is open.
    const QString id = e.sId.value_or(QString());
    const QString oldName = e.testName.value_or(QString());
    auto closed = kit_host::showDialog(this, dialog);
    startTask(QStringLiteral("CustomModuleHome.rename"), [](QPointer<CustomModuleHomeScreen> self, QCoro::Task<QVariant> closed, QString id, QString oldName) -> QCoro::Task<void> {
        const QVariant result = co_await std::move(closed);
        // An invalid variant does not convert to a string, so a dialog closed without a value
        // stops here. An empty name is still a string and goes on to the store.
        if (!self || !result.canConvert<QString>()) co_return;
        auto task = self->store()->rename(id, oldName, result.toString());
        const std::optional<QString> message = co_await std::move(task);
        if (self && message) module_view_parts::snack(self, *message);
    }(this, std::move(closed), id, oldName));
}

// The custom tests' "Delete Module" sheet deletes through the app's store and reloads its list;
// the card stays busy while the sheet is open, and however it closes the list is read again.
void CustomModuleHomeScreen::confirmDelete(const QString& id) {
    // The claim is refused when the module cannot be taken, for instance because it is already
    // claimed, and then no sheet opens. A successful claim has to be matched by the release below.
    if (!store_->claim(id)) return;
    startTask(QStringLiteral("CustomModuleHome.deleteSheet"),
              [](QPointer<CustomModuleHomeScreen> self, QString id) -> QCoro::Task<void> {
                  auto shown = custom_tests::showDeleteSheet(self, id);
                  co_await std::move(shown);
                  // With the screen gone there is nothing left to release: the store is its child
                  // and is destroyed along with it.
                  if (!self) co_return;
                  // Released before the reload starts, so the card does not stay claimed if the
                  // reading is slow or fails.
                  self->store_->release(id);
                  startTask(QStringLiteral("CustomModuleHome.reload"), self->store_->reload(self));
              }(this, id));
}

// The quick-create cards, the picks and the list are made again as their data comes, after the
// page: by the window's own order Tab would reach them after everything else, the quick-create
// cards last of all. Tab follows the page as it reads instead.
bool CustomModuleHomeScreen::focusNextPrevChild(bool next) {
    // Qt's own focus order is used only when the reading-order move reports that it did not handle
    // the key.
    return ReadingOrderTab::move(this, next) || QWidget::focusNextPrevChild(next);
}
