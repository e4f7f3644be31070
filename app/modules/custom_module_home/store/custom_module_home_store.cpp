/*
 * Merges the signals of a custom-test list store and its own connection state into one `changed`,
 * and runs the quick-create and card requests as coroutines. A card action first claims its module
 * id in `busy_` through `begin`, then `runCardAction` awaits the request, frees the id with `end`
 * and reloads the list on success. Coroutines that touch members after an await hold a QPointer to
 * the store and stop if it was destroyed meanwhile.
 */
#include "app/modules/custom_module_home/store/custom_module_home_store.h"

#include <QLoggingCategory>
#include <QPointer>
#include <cmath>
#include <vector>

#include "app/api_service/api_service.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"

Q_LOGGING_CATEGORY(lcModuleHome, "app.custom_module.home")

CustomModuleHomeStore::CustomModuleHomeStore(CustomModuleQuickCreateService* quickCreate, QObject* parent)
    : InternetStore(parent), quickCreate_(quickCreate) {
    connect(this, &InternetStore::isConnectedChanged, this, &CustomModuleHomeStore::changed);
    if (!quickCreate_) {
        // Must exist before any coroutine runs, since the preview and create paths use
        // `quickCreate_` without a null check.
        ownQuickCreate_ = std::make_unique<CustomModuleQuickCreateService>();
        quickCreate_ = ownQuickCreate_.get();
    }
    ownList_ = std::make_unique<CustomTestCategoryStore>();
    useList(ownList_.get());
}

// Defined here because the header only forward-declares the quick-create service, and its
// unique_ptr needs the complete type to delete it.
CustomModuleHomeStore::~CustomModuleHomeStore() = default;

void CustomModuleHomeStore::useList(CustomTestCategoryStore* list) {
    // Passing the current list again changes nothing; connecting a second time would run each
    // handler twice per signal.
    if (!list || list == list_) return;
    // Drops every connection from the old list to this store, the lambdas included, because they
    // were connected with `this` as context. A replaced list that lives on can then no longer
    // redraw the home or set its connection state.
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    connect(list_, &CustomTestCategoryStore::changed, this, [this](CustomTestCategoryStore::Field f) {
        // Changes to the list store's other fields are ignored here, so they cause no redraw of
        // the home.
        if (f == CustomTestCategoryStore::Field::customtestlist) emit changed();
    });
    connect(list_, &CustomTestCategoryStore::isLoadingChanged, this, &CustomModuleHomeStore::changed);
    // The home's connectivity is the list store's: offline shows the no-internet view.
    setConnectionStatus(list_->isConnected());
    connect(list_, &InternetStore::isConnectedChanged, this, [this] {
        if (list_) setConnectionStatus(list_->isConnected());
        emit changed();
    });
    // The constructor passes the own list, which is kept; once another list takes over, the own
    // one is deleted. This comes after `list_` has moved on, so `list_` does not point at the
    // deleted store.
    if (list_ != ownList_.get()) ownList_.reset();
    emit changed();
}

// Keeps two cases apart: nothing while no answer is held, and an empty list when an answer came
// without `data`.
std::optional<QList<CustomModuleHomeStore::Entry>> CustomModuleHomeStore::modules() const {
    if (!list_ || !list_->customtestlist()) return std::nullopt;
    return list_->customtestlist()->data.value_or(QList<Entry>());
}

bool CustomModuleHomeStore::listLoading() const { return list_ && list_->isLoading(); }

// Normalises first, then cuts: the prefix is 11 characters long, so `mid(11)` is right only
// because the line before ensures it is there. "timeout" becomes "Exception: timeout" with
// `keepPrefix` and stays "timeout" without it.
QString CustomModuleHomeStore::errorText(const std::exception& e, bool keepPrefix) {
    QString text = QString::fromUtf8(e.what());
    if (!text.startsWith(QLatin1String("Exception: "))) text.prepend(QStringLiteral("Exception: "));
    return keepPrefix ? text : text.mid(11);
}

QCoro::Task<void> CustomModuleHomeStore::reload(QObject* context) {
    QPointer<CustomTestCategoryStore> list = list_;
    if (!list) co_return;
    auto load = list->onCustomTestListApiCall(context);
    co_await std::move(load);
}

QCoro::Task<void> CustomModuleHomeStore::loadPreviews() {
    QPointer<CustomModuleHomeStore> self(this);
    previewsLoading_ = true;
    emit changed();
    std::vector<QCoro::Task<std::optional<QuickCreatePreview>>> tasks;
    // A QCoro task starts running when it is created, so the requests for all types are under way
    // before the first one is awaited below.
    for (QuickCreateType type : quick_create_type::all()) tasks.push_back(quickCreate_->preview(type));
    QMap<QuickCreateType, std::optional<QuickCreatePreview>> answers;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        std::optional<QuickCreatePreview> p = co_await std::move(tasks[i]);
        // Tasks were pushed in the order of `all()`, so index i names the type of answer i.
        // Answers gather in a local map, and the page keeps the old previews until the full set
        // replaces them in one step.
        answers.insert(quick_create_type::all().at(qsizetype(i)), std::move(p));
    }
    if (!self) co_return;
    previews_ = std::move(answers);
    previewsLoading_ = false;
    emit changed();
}

void CustomModuleHomeStore::forgetPreviews() { quickCreate_->invalidatePreviews(); }

QCoro::Task<std::optional<CustomModuleHomeStore::QuickOutcome>> CustomModuleHomeStore::quickCreate(QuickCreateType type) {
    // Test and set happen with no await between them, so a second call made during the first
    // returns at once.
    if (creating_) co_return std::nullopt;
    QPointer<CustomModuleHomeStore> self(this);
    creating_ = true;
    emit changed();
    auto task = quickCreate_->create(type);
    std::optional<QuickCreateResult> result = co_await std::move(task);
    if (!self) co_return std::nullopt;
    creating_ = false;
    emit changed();
    // A created module can make the kept previews stale, so they are dropped. The previews already
    // shown stay until `loadPreviews` runs again.
    if (result && result->ok) quickCreate_->invalidatePreviews();
    co_return QuickOutcome{std::move(result)};
}

bool CustomModuleHomeStore::begin(const QString& id) {
    // Each true result must be paired with one `end`, or the module stays busy and later actions
    // on it are refused.
    if (busy_.contains(id)) return false;
    busy_.insert(id);
    emit changed();
    return true;
}

void CustomModuleHomeStore::end(const QString& id) {
    busy_.remove(id);
    emit changed();
}

// Expects `moduleId` to be claimed already. `call` is taken by value so that the closure, whose
// captures its coroutine reads after suspending, lives in this frame until the request is done.
QCoro::Task<std::optional<QString>> CustomModuleHomeStore::runCardAction(QString moduleId, std::function<QCoro::Task<QString>()> call,
                                                                      QString failure, bool keepPrefix) {
    QPointer<CustomModuleHomeStore> self(this);
    QString message;
    bool ok = false;
    try {
        auto task = call();
        message = co_await std::move(task);
        ok = true;
    } catch (const std::exception& e) {
        // Only the text is built here, because `co_await` is not allowed inside a catch handler;
        // the reload has to wait until after it.
        message = failure + errorText(e, keepPrefix);
    }
    if (!self) co_return std::nullopt;
    // Frees the card before the reload, so a slow list load does not keep it busy. The message
    // still waits for the reload to finish.
    end(moduleId);
    if (ok) {
        auto again = reload();
        co_await std::move(again);
    }
    co_return message;
}

QCoro::Task<std::optional<QString>> CustomModuleHomeStore::rename(QString moduleId, QString oldName, QString newName) {
    newName = newName.trimmed();
    // The claim comes last in the chain, so a blank or unchanged name returns without leaving the
    // module busy. The new name is trimmed before comparing: "Cardio " over "Cardio" sends
    // nothing.
    if (newName.isEmpty() || newName == oldName || !begin(moduleId)) co_return std::nullopt;
    auto action = runCardAction(moduleId, [moduleId, newName]() -> QCoro::Task<QString> {
        auto task = ApiService().updateCustomTest(moduleId, Json{{"testName", newName.toStdString()}});
        co_await std::move(task);
        co_return QStringLiteral("Renamed to \"%1\"").arg(newName);
    }, QStringLiteral("Could not rename: "), true);
    const std::optional<QString> message = co_await std::move(action);
    co_return message;
}

QCoro::Task<std::optional<QString>> CustomModuleHomeStore::duplicate(QString moduleId, QString name) {
    if (!begin(moduleId)) co_return std::nullopt;
    auto action = runCardAction(moduleId, [moduleId, name]() -> QCoro::Task<QString> {
        auto task = ApiService().duplicateCustomTest(moduleId);
        const Json reply = co_await std::move(task);
        const Json& copy = json_kit::valueAt(reply, "testName");
        // The server's name for the copy wins; without one, "Cardio" is reported as "Cardio
        // (copy)".
        co_return QStringLiteral("Duplicated as \"%1\"").arg(copy.is_null() ? name + QStringLiteral(" (copy)") : json_kit::textForm(copy));
    }, QStringLiteral("Could not duplicate: "), false);
    const std::optional<QString> message = co_await std::move(action);
    co_return message;
}

QCoro::Task<std::optional<QString>> CustomModuleHomeStore::reroll(QString moduleId, QString name, qint64 fallbackCount) {
    if (!begin(moduleId)) co_return std::nullopt;
    auto action = runCardAction(moduleId, [moduleId, name, fallbackCount]() -> QCoro::Task<QString> {
        auto task = ApiService().rerollCustomTest(moduleId);
        const Json reply = co_await std::move(task);
        const Json& n = json_kit::valueAt(reply, "newCount");
        // A numeric `newCount` is cut to a whole number, 12.9 to 12; a missing or non-numeric one
        // gives way to the caller's count.
        const qint64 count = n.is_number() ? qint64(std::trunc(n.get<double>())) : fallbackCount;
        co_return QStringLiteral("Re-rolled \"%1\" — %2 fresh questions").arg(name).arg(count);
    }, QStringLiteral("Could not re-roll: "), false);
    const std::optional<QString> message = co_await std::move(action);
    co_return message;
}
