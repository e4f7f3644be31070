#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

// The sheet in which the student picks how the hub's tree groups the bookmarks. It keeps no
// state: a tap hands its grouping to `onPick` (the grouping in force too, so the hub can reload
// it) and closes; a dismissal calls nothing.
class GroupBySheet : public QWidget {
    Q_OBJECT
public:
    struct Grouping {
        QString value;
        QString label;
        QString subtitle;
        QString example;
        QString icon;
    };
    // Every grouping, in the order the sheet lists them.
    static const QList<Grouping>& options();

    GroupBySheet(QString current, std::function<void(const QString&)> onPick, bool hideMock, QWidget* parent = nullptr);

    // Opens the sheet over `context`; done once it has closed. The pick reaches the caller only
    // through `onPick`.
    static QCoro::Task<void> show(QWidget* context, QString current, bool hideMock, std::function<void(const QString&)> onPick);
};
