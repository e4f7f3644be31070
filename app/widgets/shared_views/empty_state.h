#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// The shared empty-state block, centred: a 72 px surface2 circle with the icon in muted, the
// title (titleMd) and the message (body), and an optional action under them.
class APP_EXPORT EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(QString icon, QString title, QString message, QWidget* action = nullptr, QWidget* parent = nullptr);
    QString title() const { return title_; }
    QString message() const { return message_; }
    QWidget* action() const { return action_; }

private:
    QString title_, message_;
    QWidget* action_;
};
