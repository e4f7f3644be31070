#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/device/storage_budget.h"

class KitText;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// "offlinesettings": the device's storage tier and the app's cache budget, what still waits to
// be sent, the mocks scheduled for offline use, and clearing the notes prefetch cache.
class OfflineSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit OfflineSettingsScreen(QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<StorageBudget>& budget() const { return budget_; }
    // The message of the last failed read; empty after a good one.
    QString readError() const { return readError_; }
    QCoro::Task<void> reload();
    QCoro::Task<void> syncNow();
    QCoro::Task<void> wipeNotes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshStorage();
    void refreshSync();
    void refreshMocks();

    std::optional<StorageBudget> budget_;
    std::optional<Json> snapshot_;
    bool loading_ = false;
    bool started_ = false;
    QString readError_;
    sheet_parts::CtaButton* refresh_ = nullptr;
    QVBoxLayout* storage_ = nullptr;
    QVBoxLayout* sync_ = nullptr;
    QVBoxLayout* mocks_ = nullptr;
};
