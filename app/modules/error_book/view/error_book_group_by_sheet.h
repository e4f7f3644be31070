#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

// The tree's group-by sheet: "Group errors by" over one tile per grouping (label over its
// description), the current one checked; a tile closes the sheet with its key.
class ErrorBookGroupBySheet : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBookGroupBySheet(const QString& current, QWidget* parent = nullptr);

    // Shows the sheet over `context`: the key picked, or nothing when it was dismissed.
    static QCoro::Task<std::optional<QString>> show(QWidget* context, QString current);
};
