#pragma once
#include <QVariant>
#include <QWidget>
#include <optional>

#include "app/services/bookmarks/bookmark_study_records.h"

class KitText;
class QVBoxLayout;
class UnifiedBookmarksService;

// A revision plan the server sequences from the student's bookmarks for one topic (or all):
// numbered steps with their minutes and the reason for the order. A practice or quiz step starts
// an attempt of its questions; any other step opens its link through the app's deep-link router,
// which accepts only the program's own links and the platform's hosts.
class SmartRevisionScreen : public QWidget {
    Q_OBJECT
public:
    static QString topicFromRoute(const QVariant& arguments);
    explicit SmartRevisionScreen(QString topic, UnifiedBookmarksService* service = nullptr, QWidget* parent = nullptr);
    // Runs step `index` of the plan (tests).
    void openStep(int index);
    const std::optional<RevisionPlan>& plan() const { return plan_; }
    const QString& topic() const { return topic_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> startStep(RevisionStep step);
    void rebuild();
    void showMessage(const QString& text);

    UnifiedBookmarksService* service_;
    QString topic_;
    bool loading_ = true;
    bool started_ = false;
    std::optional<RevisionPlan> plan_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
