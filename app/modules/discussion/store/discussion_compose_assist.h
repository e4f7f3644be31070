#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/api_service/discussion_api.h"

// The helpers between a thread and its compose areas: handles offered for the "@" token at the
// caret of the compose field or the reply field, already answered threads for a doubt being
// typed, and the one tag chosen for the opening post. Each look-up waits for a pause in typing
// (one pending timer each) and fails silently; the timers stop when the screen closes.
class DiscussionComposeAssist : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        HttpTransport* client = nullptr;                    // the app's when null
        std::function<QCoro::Task<HttpHeaders>()> headers;  // JSON headers with the sign-in token
        std::function<QString()> questionId;                // the thread's question, when known
    };
    static constexpr int kMentionDelayMs = 200;
    static constexpr int kSimilarDelayMs = 500;
    static constexpr int kSimilarMinLength = 12;
    static constexpr int kSimilarShown = 3;
    static inline const QString kCompose = QStringLiteral("compose");

    explicit DiscussionComposeAssist(Dependencies deps, QObject* parent = nullptr);

    const QList<Json>& mentionSuggestions() const { return suggestions_; }
    // "compose", or the reply composer the suggestions belong to; empty when none are shown.
    QString mentionTarget() const { return target_; }
    // The first three matches (the server may send more).
    QList<Json> similarMatches() const { return similar_.mid(0, kSimilarShown); }
    QString composeLabel() const { return label_; }

    // A change of a field's text or caret: `target` is "compose" or the reply composer's post.
    void onFieldChanged(const QString& target, const QString& text, int caret);
    // A change of the compose text: the already answered threads follow it.
    void onComposeTextChanged(const QString& text);
    // The text and caret after picking `user` in the field holding `text` with `caret`; none
    // when the user has no handle or no token ends at the caret. Clears the suggestions.
    std::optional<std::pair<QString, int>> pickMention(const Json& user, const QString& text, int caret);
    void dismissSimilar();
    // Chooses a tag, or clears it when it is the one chosen.
    void toggleLabel(const QString& key);
    // The screen is closing: pending look-ups never run and late replies change nothing.
    void close();

signals:
    void changed();

private:
    QCoro::Task<void> fetchMentions(QString query);
    QCoro::Task<void> fetchSimilar(QString text);

    Dependencies deps_;
    DiscussionApi api_;
    QList<Json> suggestions_;
    QString target_;
    QList<Json> similar_;
    QString label_;
    QTimer mentionTimer_, similarTimer_;
    QString pendingMention_, pendingSimilar_;
    bool closed_ = false;
};
