#pragma once
#include <QObject>
#include <optional>

#include "app/api_service/discussion_api.h"
#include "app/modules/discussion/store/discussion_contributors.h"
#include "app/modules/discussion/store/discussion_home_headers.h"

// The community's top contributors by score (the "Top" tab), and one student's reputation (the
// stats card of the "My" tab). Both only read. The newest load's reply alone is taken.
class DiscussionLeaderboard : public QObject {
    Q_OBJECT
public:
    DiscussionLeaderboard(DiscussionHomeHeaders headers, HttpTransport* client = nullptr, QObject* parent = nullptr);

    void load();
    // The same load, done when its reply is in (a pull waits for it).
    QCoro::Task<void> reload();
    bool loading() const { return loading_; }
    QString error() const { return error_; }
    const QList<Json>& entries() const { return entries_; }

    // The signed-in student's reputation; none when `userId` is empty (nothing is sent), on a
    // status other than 200, a reply without "data" → "reputation", or any failure.
    static QCoro::Task<std::optional<discussion_contributors::Reputation>> reputationOf(QString userId, DiscussionHomeHeaders headers,
                                                                                       HttpTransport* client = nullptr);
    static constexpr int kLimit = 50;

signals:
    void changed();

private:
    QCoro::Task<void> fetch(int generation);

    DiscussionHomeHeaders headers_;
    DiscussionApi api_;
    bool loading_ = true;
    QString error_;
    QList<Json> entries_;
    int generation_ = 0;
};
