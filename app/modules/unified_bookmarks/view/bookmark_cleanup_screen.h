#pragma once
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"

class KitText;
class QHBoxLayout;
class QVBoxLayout;
class UnifiedBookmarksService;

// The bookmarks the server proposes to remove, grouped by reason and all pre-selected; the
// student deselects what to keep and removes the rest with one confirmed request.
class BookmarkCleanupScreen : public QWidget {
    Q_OBJECT
public:
    static const QStringList& groups();  // "duplicate", "graduated", "mastered", "ancient_unreviewed"
    static QString heading(const QString& group);

    explicit BookmarkCleanupScreen(UnifiedBookmarksService* service = nullptr, QWidget* parent = nullptr);
    // The chosen ids, in the order they were chosen (a load chooses them in the list's order).
    const QStringList& selected() const { return selected_; }
    // The candidates are being fetched.
    bool loading() const { return loading_; }
    void toggle(const QString& id);
    void toggleGroup(const QString& group);
    // Removes the selection once `confirmed` (the dialog's answer; tests pass it directly).
    void applyConfirmed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> apply(QStringList ids);
    QCoro::Task<void> confirmThenApply();
    QList<Json> candidates() const;
    QStringList idsOf(const QString& group) const;
    void rebuild();
    void rebuildBottom();
    void showMessage(const QString& text, bool failed);

    UnifiedBookmarksService* service_;
    bool loading_ = true;
    bool applying_ = false;
    bool started_ = false;
    std::optional<Json> data_;
    QStringList selected_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* bottom_ = nullptr;
    QHBoxLayout* bottomRow_ = nullptr;
};
