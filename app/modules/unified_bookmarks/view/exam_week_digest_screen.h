#pragma once
#include <QVariant>
#include <QWidget>
#include <optional>

#include "app/services/bookmarks/bookmark_study_records.h"

class QVBoxLayout;
class UnifiedBookmarksService;

// A day-by-day revision plan from the student's bookmarks for the days left before an exam,
// with a window of 3, 7, 14 or 30 days. Loads on first show and on every window change; a reply
// to an older window never replaces the newer one.
class ExamWeekDigestScreen : public QWidget {
    Q_OBJECT
public:
    static int daysFromRoute(const QVariant& arguments);
    explicit ExamWeekDigestScreen(int daysToExam, UnifiedBookmarksService* service = nullptr, QWidget* parent = nullptr);
    int days() const { return days_; }
    void setWindow(int days);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load(quint64 generation);
    void rebuild();

    UnifiedBookmarksService* service_;
    int days_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<ExamDigest> digest_;
    quint64 generation_ = 0;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
