#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A thread's public link and share text, handed to the share channel or the clipboard. A thread
// is addressed by its MCQ display id; the link is the app's web origin + "/discuss/" + the id.
class DiscussionShareHelper {
public:
    struct ThreadShare {
        bool facultyAnswered = false;
        QString displayId;
        std::optional<qint64> postCount;
        QString questionText, topic;
        std::optional<qint64> upvotes;
    };

    static QString deepLinkFor(const QString& displayId);
    // Puts the thread link on the clipboard (callers say so themselves).
    static void copyDeepLink(const QString& displayId);
    // Opens the share channel with the thread's text; throws when sharing fails.
    static QCoro::Task<void> shareThread(ThreadShare share);
    // Opens the share channel with any text; throws when sharing fails.
    static QCoro::Task<void> shareText(QString text, QString subject);

    static QString buildShareText(const ThreadShare& share);
    static QString stripMarkdownForShare(const QString& text);
    // What a thread record or list summary shares: `facultyKey` names its faculty flag.
    static ThreadShare fromRecord(const Json& record, const char* facultyKey, const QString& fallbackDisplayId = QString());

    // A post shared from its menu: the content, a blank line and the footer naming the thread
    // (no footer without a display id).
    static QString postShareText(const Json& post);
    static QString postShareFooter(const Json& post);

    static constexpr int kQuestionCap = 120;
};
