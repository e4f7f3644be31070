#pragma once
#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QSet>
#include <optional>

#include "app/core/network/internet_store.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/services/custom_modules/quick_create_models.h"

class CustomModuleQuickCreateService;

// The module home's state: the student's modules, the nine quick-create previews and the
// actions of a module card. One action runs at a time per module: while a rename, duplicate,
// re-roll or delete of a module is in flight its card is busy and a second tap does nothing, so
// a double tap never makes two copies or re-rolls twice.
class CustomModuleHomeStore : public InternetStore {
    Q_OBJECT
public:
    using Entry = my_custom_test_list_model::Data;

    // `quickCreate`: the app's service (not owned); null makes the store's own.
    explicit CustomModuleHomeStore(CustomModuleQuickCreateService* quickCreate = nullptr, QObject* parent = nullptr);
    ~CustomModuleHomeStore() override;

    // The list as last loaded; nothing before the first answer.
    // Uses the app's quick-create service from now on (the page finds it once it is shown).
    void useQuickCreate(CustomModuleQuickCreateService* service) {
        if (service) quickCreate_ = service;
    }

    const std::optional<QList<Entry>>& modules() const { return modules_; }
    bool listLoading() const { return listLoading_; }
    const QMap<QuickCreateType, std::optional<QuickCreatePreview>>& previews() const { return previews_; }
    bool previewsLoading() const { return previewsLoading_; }
    bool creating() const { return creating_; }
    bool busy(const QString& moduleId) const { return busy_.contains(moduleId); }

    // Reloads the list; a failed load keeps the list shown. Newest start wins. Without a
    // connection nothing is asked and `isConnected` turns false.
    QCoro::Task<void> reload();
    // Reloads the nine previews (from the service's memory where it can).
    QCoro::Task<void> loadPreviews();
    // The outcome of a quick create: nothing when another runs already.
    struct QuickOutcome {
        std::optional<QuickCreateResult> result;  // nothing: no answer at all
    };
    QCoro::Task<std::optional<QuickOutcome>> quickCreate(QuickCreateType type);

    // Card actions: the message to show, or nothing when the action did not run (busy, or
    // nothing to change). A success reloads the list.
    QCoro::Task<std::optional<QString>> rename(QString moduleId, QString oldName, QString newName);
    QCoro::Task<std::optional<QString>> duplicate(QString moduleId, QString name);
    QCoro::Task<std::optional<QString>> reroll(QString moduleId, QString name, qint64 fallbackCount);
    // True when the module was deleted; nothing while another action of it runs.
    QCoro::Task<std::optional<bool>> remove(QString moduleId);

    // The error text a failure shows: with or without its leading "Exception: ".
    static QString errorText(const std::exception& e, bool keepPrefix);

signals:
    void changed();

private:
    bool begin(const QString& id);
    void end(const QString& id);

    CustomModuleQuickCreateService* quickCreate_;
    std::unique_ptr<CustomModuleQuickCreateService> ownQuickCreate_;
    std::optional<QList<Entry>> modules_;
    bool listLoading_ = false;
    int listGeneration_ = 0;
    QMap<QuickCreateType, std::optional<QuickCreatePreview>> previews_;
    bool previewsLoading_ = true;
    bool creating_ = false;
    QSet<QString> busy_;
};
