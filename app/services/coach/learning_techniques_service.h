#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

struct HttpReply;

// The active-recall prompt of the day and the student's answer to it.
struct APP_EXPORT RecallPrompt {
    QString prompt, topicName, response;
    std::optional<qint64> selfRating;
    std::optional<QDateTime> respondedAt;
    static RecallPrompt fromJson(const Json& o);
};

// One thing to look over before sleep.
struct APP_EXPORT PreSleepItem {
    QString hint, topicName;
    bool reviewed = false;
    static PreSleepItem fromJson(const Json& o);
};

// The day's learning techniques as the coach keeps them.
struct APP_EXPORT DailyTechniqueSession {
    QString mood;
    qint64 pomodoroCompleted = 0;
    std::optional<RecallPrompt> activeRecall;
    QList<PreSleepItem> preSleepQueue;
    QString reflection;
    std::optional<Json> dailyScore;
    static DailyTechniqueSession fromJson(const Json& session);
};

// The client of the coach's daily learning techniques ("/brain/techniques/..."): mood, recall
// prompt, focus blocks, the pre-sleep queue, the reflection and the day's score. Unlike the
// coach client, every operation catches every failure, malformed replies included, logs a
// "[Techniques] " line and gives nothing or false. Only a missing token stops a call: an empty
// stored token is sent as it is and the server answers for it.
class APP_EXPORT LearningTechniquesService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kCallMs = 12'000;
    static constexpr qint64 kPreSleepMs = 15'000;
    static constexpr qint64 kScoreMs = 10'000;

    explicit LearningTechniquesService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);

    QCoro::Task<std::optional<DailyTechniqueSession>> today();
    QCoro::Task<bool> setMood(QString mood);
    QCoro::Task<std::optional<RecallPrompt>> recallPrompt();
    QCoro::Task<bool> respondRecall(QString response, qint64 selfRating);
    QCoro::Task<bool> pomodoroStart();
    QCoro::Task<bool> pomodoroComplete(bool wasInterrupted);
    QCoro::Task<std::optional<QList<PreSleepItem>>> preSleepBuild();
    QCoro::Task<bool> markPreSleepReviewed(qint64 itemIndex);
    QCoro::Task<bool> reflection(QString reflection);
    // The whole reply object (the screen reads the score's keys); "success" is not consulted.
    QCoro::Task<std::optional<Json>> computeScore();

private:
    bool signedIn() const;
    QCoro::Task<HttpReply> call(PlatformRequest request) const;
    QCoro::Task<bool> post(QString path, Json body);
    // The object of a 200 reply whose "success" is true; throws on a body that is not an object.
    static std::optional<Json> successObject(const HttpReply& reply);

    PlatformHttp http_;
};
