#pragma once
#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <memory>
#include <QSet>
#include <functional>
#include <optional>

#include "app/core/network/internet_store.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/services/custom_modules/quick_create_models.h"

class CustomModuleQuickCreateService;
#include "app/modules/custom_tests/custom_tests.h"

// The module home's state: the student's modules (the app-wide custom-test store's list, so any
// page that reloads it updates the home), the nine quick-create previews and the actions of a
// module card. One action runs at a time per module: while a rename, duplicate, re-roll or
// delete of a module is in flight its card is busy and a second tap does nothing, so a double
// tap never makes two copies or re-rolls twice.
class CustomModuleHomeStore : public InternetStore {
    Q_OBJECT
public:
    using Entry = my_custom_test_list_model::Data;

    // `quickCreate`: the app's service (not owned); null makes the store's own. The list is the
    // store's own custom-test store until `useList` hands it the app's.
    explicit CustomModuleHomeStore(CustomModuleQuickCreateService* quickCreate = nullptr, QObject* parent = nullptr);
    ~CustomModuleHomeStore() override;

    // The list as last loaded; nothing before the first answer.
    // Uses the app's quick-create service from now on (the page finds it once it is shown).
    void useQuickCreate(CustomModuleQuickCreateService* service) {
        if (service) quickCreate_ = service;
    }

    // Reads the list from the app's custom-test store from now on (not owned).
    void useList(CustomTestCategoryStore* list);
    CustomTestCategoryStore* list() const { return list_; }

    std::optional<QList<Entry>> modules() const;
    bool listLoading() const;
    const QMap<QuickCreateType, std::optional<QuickCreatePreview>>& previews() const { return previews_; }
    bool previewsLoading() const { return previewsLoading_; }
    bool creating() const { return creating_; }
    bool busy(const QString& moduleId) const { return busy_.contains(moduleId); }

    // Reloads the list through the custom-test store (a failed load keeps the list shown;
    // offline that store opens the downloads page over `context`).
    QCoro::Task<void> reload(QObject* context = nullptr);
    // Reloads the nine previews (from the service's memory where it can).
    QCoro::Task<void> loadPreviews();
    // Drops the previews the service keeps: the next load asks the server.
    void forgetPreviews();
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
    // Marks a module busy while the delete sheet (which deletes through the custom-test store)
    // is open; false when another action of it runs.
    bool claim(const QString& moduleId) { return begin(moduleId); }
    void release(const QString& moduleId) { end(moduleId); }

    // The error text a failure shows: with or without its leading "Exception: ".
    static QString errorText(const std::exception& e, bool keepPrefix);

signals:
    void changed();

private:
    bool begin(const QString& id);
    void end(const QString& id);
    // A card action on `moduleId` (claimed by `begin`): runs `call`, whose reply line is the
    // message; a failure's message is `failure` and the error. The card is released, and a
    // success reloads the list, before the message is handed back.
    QCoro::Task<std::optional<QString>> runCardAction(QString moduleId, std::function<QCoro::Task<QString>()> call, QString failure,
                                                      bool keepPrefix);

    CustomModuleQuickCreateService* quickCreate_;
    std::unique_ptr<CustomModuleQuickCreateService> ownQuickCreate_;
    QPointer<CustomTestCategoryStore> list_;
    std::unique_ptr<CustomTestCategoryStore> ownList_;
    QMap<QuickCreateType, std::optional<QuickCreatePreview>> previews_;
    bool previewsLoading_ = true;
    bool creating_ = false;
    QSet<QString> busy_;
};
