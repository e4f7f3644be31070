#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// The textbook library's calls: the book list, a book's chapters (through the response cache),
// reading progress and impact, chapter annotations, the chapter AI tools and their questions.
// Every call carries the stored sign-in token as "Authorization"; replies are decoded here.
class TextbookApi {
public:
    explicit TextbookApi(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    struct Library {
        QList<Json> textbooks;
        std::optional<int> total;
    };
    // The library; throws with "load failed (<status>)" or the transport's text.
    QCoro::Task<Library> library() const;

    // One GET under the API root; none on a time-out or a transport failure (logged).
    QCoro::Task<std::optional<HttpReply>> safeGet(QString path, qint64 timeoutMs) const;
    // The chapters path, with the fallback after a 404.
    QCoro::Task<std::optional<HttpReply>> chapters(QString textbookId) const;
    static QString chaptersPath(const QString& textbookId);
    static QString progressPath(const QString& textbookId);
    static QString impactPath(const QString& textbookId);

    // The chapter's annotation text on the server; none on any failure.
    QCoro::Task<std::optional<QString>> annotation(QString chapterId) const;
    // True once the server answered (any status); false on a time-out or failure.
    QCoro::Task<bool> saveAnnotation(QString chapterId, QString instantJson) const;

    // The chapter AI tools object ("data" or the body); none on any failure.
    QCoro::Task<std::optional<Json>> aiTools(QString chapterId) const;

    struct AiAnswer {
        std::optional<QString> text;  // the answer or explanation when "ok" is true
        bool cached = false;
        std::optional<QString> reason;  // why it failed
    };
    QCoro::Task<AiAnswer> ask(QString chapterId, QString question) const;
    QCoro::Task<AiAnswer> explainPage(QString chapterId, std::optional<int> bookPage, bool force) const;

    QString token() const { return http_.token(); }

private:
    QCoro::Task<AiAnswer> aiPost(QString path, Json body, const char* textKey) const;
    PlatformHttp http_;
};
