#pragma once
#include <functional>

#include "app/models/json_kit.h"
#include "app/widgets/tappable.h"

// One discussion notification of the inbox: the kind's icon tile, "NEW" while unread, the
// summary and how long ago, the student's doubt and the answer as previews, and the thread's
// metrics. A press runs `onOpen` (marking it read and opening its thread is the tab's).
class DiscussionNotificationCard : public Tappable {
    Q_OBJECT
public:
    DiscussionNotificationCard(Json item, std::function<void()> onOpen, QWidget* parent = nullptr);
    const Json& item() const { return item_; }
    bool unread() const { return unread_; }
    // The kind's icon and its tone.
    static QString iconFor(const QString& kind);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* metricsRow();

    Json item_;
    bool unread_;
    std::function<void()> onOpen_;
};
