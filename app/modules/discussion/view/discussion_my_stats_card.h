#pragma once
#include <QWidget>

#include "app/modules/discussion/store/discussion_home_headers.h"

class QVBoxLayout;

// The signed-in student's own reputation at the top of the "My" tab: tier, rank, five counts and
// the badges earned. Loads once when made; without a stored user id, or when the reputation
// cannot be read, it shows nothing and takes no space.
class DiscussionMyStatsCard : public QWidget {
    Q_OBJECT
public:
    DiscussionMyStatsCard(DiscussionHomeHeaders headers, HttpTransport* client = nullptr, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }
    bool shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load(DiscussionHomeHeaders headers, HttpTransport* client);

    QVBoxLayout* column_;
    bool loaded_ = false;
    bool shown_ = false;
};
