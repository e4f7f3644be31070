#include "app/modules/custom_module_home/store/custom_module_home_store.h"

#include <QLoggingCategory>
#include <QPointer>
#include <cmath>
#include <vector>

#include "app/api_service/api_service.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"

Q_LOGGING_CATEGORY(lcModuleHome, "app.custom_module.home")

CustomModuleHomeStore::CustomModuleHomeStore(CustomModuleQuickCreateService* quickCreate, QObject* parent)
    : InternetStore(parent), quickCreate_(quickCreate) {
    connect(this, &InternetStore::isConnectedChanged, this, &CustomModuleHomeStore::changed);
    if (!quickCreate_) {
        ownQuickCreate_ = std::make_unique<CustomModuleQuickCreateService>();
        quickCreate_ = ownQuickCreate_.get();
    }
}

CustomModuleHomeStore::~CustomModuleHomeStore() = default;

QString CustomModuleHomeStore::errorText(const std::exception& e, bool keepPrefix) {
    QString text = QString::fromUtf8(e.what());
    if (!text.startsWith(QLatin1String("Exception: "))) text.prepend(QStringLiteral("Exception: "));
    return keepPrefix ? text : text.mid(11);
}

QCoro::Task<void> CustomModuleHomeStore::reload() {
    QPointer<CustomModuleHomeStore> self(this);
    const int generation = ++listGeneration_;
    listLoading_ = true;
    emit changed();
    try {
        auto check = checkConnectionStatus();
        co_await std::move(check);
    } catch (const std::exception& e) {
        qCDebug(lcModuleHome).noquote() << "connectivity check failed:" << e.what();
    }
    if (!self || generation != listGeneration_) co_return;
    if (!isConnected()) {
        listLoading_ = false;
        emit changed();
        co_return;
    }
    std::optional<QList<Entry>> list;
    try {
        auto task = ApiService().customTestList();
        const my_custom_test_list_model::MyCustomTestListModel model = co_await std::move(task);
        list = model.data.value_or(QList<Entry>());
    } catch (const std::exception& e) {
        qCDebug(lcModuleHome).noquote() << "module list failed:" << e.what();
    }
    if (!self || generation != listGeneration_) co_return;
    if (list) modules_ = std::move(list);
    listLoading_ = false;
    emit changed();
}

QCoro::Task<void> CustomModuleHomeStore::loadPreviews() {
    QPointer<CustomModuleHomeStore> self(this);
    previewsLoading_ = true;
    emit changed();
    std::vector<QCoro::Task<std::optional<QuickCreatePreview>>> tasks;
    for (QuickCreateType type : quick_create_type::all()) tasks.push_back(quickCreate_->preview(type));
    QMap<QuickCreateType, std::optional<QuickCreatePreview>> answers;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        std::optional<QuickCreatePreview> p = co_await std::move(tasks[i]);
        answers.insert(quick_create_type::all().at(qsizetype(i)), std::move(p));
    }
    if (!self) co_return;
    previews_ = std::move(answers);
    previewsLoading_ = false;
    emit changed();
}

QCoro::Task<std::optional<CustomModuleHomeStore::QuickOutcome>> CustomModuleHomeStore::quickCreate(QuickCreateType type) {
    if (creating_) co_return std::nullopt;
    QPointer<CustomModuleHomeStore> self(this);
    creating_ = true;
    emit changed();
    auto task = quickCreate_->create(type);
    std::optional<QuickCreateResult> result = co_await std::move(task);
    if (!self) co_return std::nullopt;
    creating_ = false;
    emit changed();
    if (result && result->ok) quickCreate_->invalidatePreviews();
    co_return QuickOutcome{std::move(result)};
}

bool CustomModuleHomeStore::begin(const QString& id) {
    if (busy_.contains(id)) return false;
    busy_.insert(id);
    emit changed();
    return true;
}

void CustomModuleHomeStore::end(const QString& id) {
    busy_.remove(id);
    emit changed();
}

QCoro::Task<std::optional<QString>> CustomModuleHomeStore::rename(QString moduleId, QString oldName, QString newName) {
    newName = newName.trimmed();
    if (newName.isEmpty() || newName == oldName || !begin(moduleId)) co_return std::nullopt;
    QPointer<CustomModuleHomeStore> self(this);
    QString message;
    bool ok = false;
    try {
        auto task = ApiService().updateCustomTest(moduleId, Json{{"testName", newName.toStdString()}});
        co_await std::move(task);
        ok = true;
        message = QStringLiteral("Renamed to \"%1\"").arg(newName);
    } catch (const std::exception& e) {
        message = QStringLiteral("Could not rename: ") + errorText(e, true);
    }
    if (!self) co_return std::nullopt;
    end(moduleId);
    if (ok) {
        auto again = reload();
        co_await std::move(again);
    }
    co_return message;
}

QCoro::Task<std::optional<QString>> CustomModuleHomeStore::duplicate(QString moduleId, QString name) {
    if (!begin(moduleId)) co_return std::nullopt;
    QPointer<CustomModuleHomeStore> self(this);
    QString message;
    bool ok = false;
    try {
        auto task = ApiService().duplicateCustomTest(moduleId);
        const Json reply = co_await std::move(task);
        const Json& copy = json_kit::valueAt(reply, "testName");
        message = QStringLiteral("Duplicated as \"%1\"").arg(copy.is_null() ? name + QStringLiteral(" (copy)") : json_kit::textForm(copy));
        ok = true;
    } catch (const std::exception& e) {
        message = QStringLiteral("Could not duplicate: ") + errorText(e, false);
    }
    if (!self) co_return std::nullopt;
    end(moduleId);
    if (ok) {
        auto again = reload();
        co_await std::move(again);
    }
    co_return message;
}

QCoro::Task<std::optional<QString>> CustomModuleHomeStore::reroll(QString moduleId, QString name, qint64 fallbackCount) {
    if (!begin(moduleId)) co_return std::nullopt;
    QPointer<CustomModuleHomeStore> self(this);
    QString message;
    bool ok = false;
    try {
        auto task = ApiService().rerollCustomTest(moduleId);
        const Json reply = co_await std::move(task);
        const Json& n = json_kit::valueAt(reply, "newCount");
        const qint64 count = n.is_number() ? qint64(std::trunc(n.get<double>())) : fallbackCount;
        message = QStringLiteral("Re-rolled \"%1\" — %2 fresh questions").arg(name).arg(count);
        ok = true;
    } catch (const std::exception& e) {
        message = QStringLiteral("Could not re-roll: ") + errorText(e, false);
    }
    if (!self) co_return std::nullopt;
    end(moduleId);
    if (ok) {
        auto again = reload();
        co_await std::move(again);
    }
    co_return message;
}

QCoro::Task<std::optional<bool>> CustomModuleHomeStore::remove(QString moduleId) {
    if (!begin(moduleId)) co_return std::nullopt;
    QPointer<CustomModuleHomeStore> self(this);
    bool ok = false;
    try {
        auto task = ApiService().deleteCustomTest(moduleId);
        co_await std::move(task);
        ok = true;
    } catch (const std::exception& e) {
        qCDebug(lcModuleHome).noquote() << "delete failed:" << e.what();
    }
    if (!self) co_return std::nullopt;
    end(moduleId);
    co_return ok;
}
