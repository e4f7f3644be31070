#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

// The sheet a task row's menu opens: the task's title and three statuses to choose from.
// Resolves with "in_progress", "deferred" or "skipped", or nothing when dismissed.
class TaskStatusSheet : public QWidget {
    Q_OBJECT
public:
    explicit TaskStatusSheet(const QString& title, QWidget* parent = nullptr);
    static QCoro::Task<std::optional<QString>> choose(QWidget* context, QString title);
};
