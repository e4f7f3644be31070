#pragma once
#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/platform/platform_http.h"

// One MCQ's passport: the question with its options, answer and explanation, the student's
// own data for it (error book, bookmark) and its discussion thread, loaded once; and the
// page's two actions, the bookmark toggle and a practice attempt on it. One toggle and one
// practice request run at a time: a press while one is in flight is ignored.
class McqPassportStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 10'000;
    // Sends the toggle; the bookmark service's in the app, a fake in tests.
    using BookmarkToggle = std::function<QCoro::Task<BookmarkToggleStatus>(QString examId, bool on, QString questionId)>;

    McqPassportStore(std::optional<QString> displayId, std::optional<QString> questionId, BookmarkToggle toggle,
                     PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);

    bool loading() const { return loading_; }
    bool revealed() const { return revealed_; }
    // The passport's parts: each a copy when it is an object, none otherwise.
    std::optional<Json> question() const { return part("question"); }
    std::optional<Json> bookmark() const { return part("bookmark"); }
    std::optional<Json> errorBook() const { return part("error_book"); }
    std::optional<Json> thread() const { return part("thread"); }
    // The app bar's title: the asked display id, else the question's, else "MCQ".
    QString title() const;
    // "In Error Book — streak 2/3 · graduated", or empty without an error-book entry.
    QString errorBookLine() const;
    // The thread's post count when above 0, else empty.
    QString discussBadge() const;
    // The discussion route's arguments (keys with empty values left out).
    QVariantMap discussionArguments() const;
    bool toggling() const { return toggling_; }
    bool startingPractice() const { return practising_; }

    // Loads the passport once.
    QCoro::Task<void> load();
    void toggleReveal();
    QCoro::Task<void> toggleBookmark();
    QCoro::Task<void> startPractice();

    // Whether an option's label is the correct one (text compare, so 2 and "2" match).
    static bool isCorrect(const Json& option, const Json& question);

signals:
    void changed();
    // A snack bar for the page to show.
    void message(const QString& text, int durationMs);
    // A route for the page to open.
    void openRoute(const QString& route, const QVariantMap& arguments);

private:
    std::optional<Json> part(const char* key) const;
    void setBookmark(Json value);

    std::optional<QString> displayId_;
    std::optional<QString> questionId_;
    BookmarkToggle toggle_;
    PlatformHttp http_;
    bool loading_ = true;
    bool revealed_ = false;
    bool toggling_ = false;
    bool practising_ = false;
    std::optional<Json> passport_;
};
