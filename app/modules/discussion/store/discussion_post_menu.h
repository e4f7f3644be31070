#pragma once
#include <QObject>
#include <functional>

#include "app/api_service/discussion_api.h"

// The menu actions of one post card that go beyond the post itself: copying its text, sharing
// it, bookmarking it and marking or unmarking it as the best answer. They never change the post:
// the best-answer badge follows the thread's live event. Each tells its outcome as a snack bar.
class DiscussionPostMenu : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        HttpTransport* client = nullptr;                                      // the app's when null
        std::function<QCoro::Task<HttpHeaders>()> headers;                    // JSON headers with the sign-in token
        std::function<QCoro::Task<bool>(QString postId)> bookmark;            // the bookmark service's call
        std::function<QCoro::Task<void>(QString text, QString subject)> share;  // throws when sharing fails
        std::function<void(QString text)> copy;                               // the clipboard
    };

    explicit DiscussionPostMenu(Dependencies deps, QObject* parent = nullptr);

    void copyText(const Json& post);
    QCoro::Task<void> sharePost(Json post);
    QCoro::Task<void> bookmark(QString postId);
    // Marks or unmarks; true when the server took it (a 2xx status).
    QCoro::Task<bool> toggleBestAnswer(bool mark, QString postId);
    QCoro::Task<void> best(bool mark, QString postId);

signals:
    void snackBar(const QString& text, int durationMs);

private:
    Dependencies deps_;
    DiscussionApi api_;
};
