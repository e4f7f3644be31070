#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/bookmarks/bookmark_study_records.h"

class QVBoxLayout;
class UnifiedBookmarksService;

// The progress over the bookmarked MCQs at the top of the practice filter: the practice in
// progress (with resume), the first three past tests (analyse, review) and read mode. Takes no
// space while there is nothing to show.
class BookmarkProgressDashboard : public QWidget {
    Q_OBJECT
public:
    // `service`: not owned. `onChanged` runs after the student comes back from a screen it opened.
    BookmarkProgressDashboard(UnifiedBookmarksService* service, std::function<void()> onChanged, QWidget* parent = nullptr);
    void load();
    // The same load, returning once the dashboard is in (pull to refresh waits on it).
    QCoro::Task<void> reload() { return loadNow(); }
    const std::optional<BookmarkPracticeDashboard>& dashboard() const { return dashboard_; }

private:
    QCoro::Task<void> loadNow();
    QCoro::Task<void> openAndReturn(QString route, QVariantMap arguments, bool reload);
    QCoro::Task<void> continueRead();
    void rebuild();
    QVBoxLayout* addCard(const QString& icon, const QString& heading, const QString& trailing, const QString& name);
    void addPracticeCard(const BookmarkPracticeDashboardPractice& practice);
    void addAttemptsCard(const QList<BookmarkPracticeDashboardAttempt>& attempts);
    void addReadCard(const BookmarkPracticeDashboardRead& read);

    UnifiedBookmarksService* service_;
    std::function<void()> onChanged_;
    bool loading_ = true;
    std::optional<BookmarkPracticeDashboard> dashboard_;
    QVBoxLayout* column_;
};
