#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class QScrollArea;

// The shared empty-state block, centred: a 72 px surface2 circle with the icon in muted, the
// title (titleMd) and the message (body), and an optional action under them. It scrolls when
// its host gives it less height than it needs (a short window, a large font), so the action
// stays reachable; when it fits, the wheel passes through to the host's own scroll.
class APP_EXPORT EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(QString icon, QString title, QString message, QWidget* action = nullptr, QWidget* parent = nullptr);
    QString title() const { return title_; }
    QString message() const { return message_; }
    QWidget* action() const { return action_; }
    QScrollArea* scroll() const { return scroll_; }
    // The action spans the block's column (a page's one way out of the empty state) instead of
    // standing centred at its natural width.
    void setActionFullWidth(bool full);

    // The block's natural size is its content's. Inside a page that scrolls, that is also its
    // least size: the page scrolls it whole (a scroll of its own there would only shrink it);
    // elsewhere it may shrink to little and scroll itself.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QString title_, message_;
    QWidget* action_;
    QScrollArea* scroll_;
};
