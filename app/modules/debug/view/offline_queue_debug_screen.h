#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/sync/offline_queue.h"
#include "app/core/route_types.h"

class QVBoxLayout;
class QScrollArea;
namespace sheet_parts { class CtaButton; }
class IconButton;
class CustomButton;

// What one queue row shows: the row's fields and its ages.
struct APP_EXPORT QueueRowView {
    QString status;
    QString method;
    QString url;
    QString tag;
    QString idempotencyKey;
    int retryCount = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> lastAttemptAt;

    static QueueRowView from(const OfflineQueueRow& row);
};

// Pending / failed (both failed states) / completed counts; other statuses count nowhere.
struct APP_EXPORT QueueCounts {
    int pending = 0;
    int failed = 0;
    int completed = 0;
    static QueueCounts of(const QList<QueueRowView>& rows);
};

// The developer screen over the durable write queue: counts by status, the newest rows, and
// "Flush now" and "Clear failed". It reads and changes the queue only through OfflineQueue.
class APP_EXPORT OfflineQueueDebugScreen : public QWidget {
    Q_OBJECT
public:
    explicit OfflineQueueDebugScreen(QWidget* parent = nullptr);
    static PageRoutePtr route();

    // "45s ago", "3m ago", "23h ago", "1d ago" (each unit truncated).
    static QString relativeTime(const QDateTime& time, const QDateTime& now);
    // The tone of a status: success, warning, danger or muted.
    static QColor statusTone(const QObject* context, const QString& status);

    const QList<QueueRowView>& rows() const { return rows_; }
    bool loading() const { return loading_; }
    QueueCounts counts() const { return QueueCounts::of(rows_); }

    QCoro::Task<void> refresh();
    QCoro::Task<void> flush();
    // Asks first; only "Clear" drops the failed rows.
    QCoro::Task<void> clearFailed();

    // The content state shown now: "spinner", "empty" or "list".
    QString contentState() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setLoading(bool loading);
    void rebuild();
    void rebuildCounts();

    QList<QueueRowView> rows_;
    bool loading_ = false;
    bool started_ = false;
    QWidget* countStrip_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QWidget* contentHost_ = nullptr;
    IconButton* refreshButton_ = nullptr;
    sheet_parts::CtaButton* flushButton_ = nullptr;
    CustomButton* clearButton_ = nullptr;
};
