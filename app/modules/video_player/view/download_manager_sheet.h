#pragma once
#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>

class DownloadService;
class QTimer;
class QVBoxLayout;
class KitSwitch;
struct DownloadTask;

// The offline queue in one sheet: the download in progress with its sizes, the waiting tasks
// with their places, the failed ones with a retry, the finished ones, the space the offline
// videos take with "Clear all", and the Wi-Fi-only switch. It follows the service (every
// second and on each of its signals); closing it leaves the queue running.
class DownloadManagerSheet : public QWidget {
    Q_OBJECT
public:
    explicit DownloadManagerSheet(DownloadService& service, QWidget* parent = nullptr);

    // The storage figures shown ("fileCount", "formatted"); empty until the first load.
    const QVariantMap& storageInfo() const { return storage_; }
    // Builds the lists again from the service.
    void rebuild();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadStorageInfo();
    void startLoadingStorageInfo();
    void askDeleteAll();
    void addSectionTitle(const QString& text);
    QWidget* storagePanel(bool anyCompleted);
    QWidget* activeTile(const DownloadTask& task);
    QWidget* queuedTile(const DownloadTask& task, int place);
    QWidget* failedTile(const DownloadTask& task);
    QWidget* completedTile(const DownloadTask& task);

    DownloadService& service_;
    QVariantMap storage_;
    QVBoxLayout* list_ = nullptr;
    KitSwitch* wifi_ = nullptr;
    QTimer* ticker_ = nullptr;
    bool started_ = false;
};
