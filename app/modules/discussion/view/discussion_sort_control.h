#pragma once
#include <QList>
#include <QPair>
#include <functional>

#include "app/widgets/sheet_parts.h"

// The post order of a thread: a sort icon with the current order's short name; a tap opens the
// menu of the three orders with the current one marked, and a choice reports its value.
class DiscussionSortControl : public sheet_parts::CtaButton {
    Q_OBJECT
public:
    DiscussionSortControl(QString sort, std::function<void(const QString&)> onChoose, QWidget* parent = nullptr);

    // "Oldest" for "oldest", "Helpful" for "top", else "Newest".
    static QString shortName(const QString& sort);
    // The menu's entries in order: value and label.
    static QList<QPair<QString, QString>> options();

private:
    void openMenu();

    QString sort_;
    std::function<void(const QString&)> onChoose_;
};
