#pragma once
#include <QObject>

#include "app/api_service/discussion_api.h"
#include "app/modules/discussion/store/discussion_home_headers.h"

// The student's discussion notifications: the inbox filtered by topic and label, the topics
// offered as filters, today's challenge, and marking read. Only the reply to the newest inbox
// request is taken, so the list shown always belongs to the filters now chosen.
class DiscussionInbox : public QObject {
    Q_OBJECT
public:
    DiscussionInbox(DiscussionHomeHeaders headers, HttpTransport* client = nullptr, QObject* parent = nullptr);

    // The inbox, the challenge and the topics, all at once.
    void start();
    void load();
    // The same load, done when its reply is in (a pull waits for it).
    QCoro::Task<void> reload();
    void setTopic(const QString& topic);
    void setLabel(const QString& label);
    // Marks one notification read (a failure is ignored); true when a request was sent.
    QCoro::Task<bool> markRead(QString notificationId);
    // Marks every notification read, then reloads; a transport failure ends it without a reload
    // (false).
    QCoro::Task<bool> markAllRead();

    bool loading() const { return loading_; }
    QString error() const { return error_; }
    const QList<Json>& items() const { return items_; }
    const Json& challenge() const { return challenge_; }
    const QList<Json>& topics() const { return topics_; }
    QString topic() const { return topic_; }
    QString label() const { return label_; }
    bool filtered() const { return !topic_.isEmpty() || !label_.isEmpty(); }
    bool anyUnread() const;

    // "limit=30[&topic=…][&label=…]", each value encoded as a URI component.
    static QString query(const QString& topic, const QString& label);
    // The items in the order received, each shown once: by trimmed "dedupe_key", else by kind,
    // summary, snippet, thread and question, else by "_id"; an item with none of them is dropped.
    static QList<Json> dedupe(const Json& items);
    static bool unread(const Json& item);
    // The thread screen's arguments of a notification (only the ids it has).
    static QVariantMap threadArguments(const Json& item);
    static constexpr int kLimit = 30;
    static constexpr int kTopicLimit = 12;

signals:
    void changed();

private:
    QCoro::Task<void> fetch(int generation);
    QCoro::Task<void> fetchTopics();
    QCoro::Task<void> fetchChallenge();

    DiscussionHomeHeaders headers_;
    DiscussionApi api_;
    bool loading_ = true;
    QString error_;
    QList<Json> items_;
    Json challenge_;
    QList<Json> topics_;
    QString topic_, label_;
    int generation_ = 0;
};
