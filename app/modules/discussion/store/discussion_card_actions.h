#pragma once
#include <QObject>
#include <functional>

#include "app/api_service/discussion_api.h"

// The actions behind the "More" menu of a thread card in the community lists: deleting the
// thread's opening post (with undo), reporting it, copying the thread's link and sharing the
// thread. Delete and report act on the summary's "op_post_id"; link and share on its
// "mcq_display_id". The list reloads after a deletion or an undo that the server took.
class DiscussionCardActions : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        HttpTransport* client = nullptr;                                      // the app's when null
        std::function<QCoro::Task<HttpHeaders>()> headers;                    // JSON headers with the sign-in token
        std::function<QCoro::Task<void>(QString text, QString subject)> share;  // throws when sharing fails
        std::function<void(QString text)> copy;                               // the clipboard
    };
    enum class Entry { edit, remove, report, copyLink, share };
    struct MenuEntry {
        Entry entry;
        QString value, label, icon;
        bool danger = false;
    };

    explicit DiscussionCardActions(Dependencies deps, QObject* parent = nullptr);

    // The entries a card offers: edit and delete on the student's own thread, report on
    // another's (each only with an opening post), then copy link and share always.
    static QList<MenuEntry> entries(const Json& summary, bool isMine);

    QCoro::Task<void> remove(QString opPostId);
    QCoro::Task<void> undo(QString opPostId);
    QCoro::Task<void> report(QString opPostId, QString reason, QString notes);
    void copyLink(const Json& summary);
    QCoro::Task<void> share(Json summary);

signals:
    void snackBar(const QString& text, int durationMs);
    // The deletion notice with its "Undo" (stays until used or replaced).
    void deletedNotice(const QString& opPostId);
    void reloadWanted();

private:
    QCoro::Task<HttpHeaders> headers();

    Dependencies deps_;
    DiscussionApi api_;
};
