#pragma once
// The values that travel between the challenge screens and the server's challenge endpoints.
// Readers never fail for a missing key or a null (they take the defaults); a present value of
// the wrong JSON type in a number, list or object field fails the read (json_kit::ModelReadError),
// and wrong entries inside a list are skipped.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <string>

#include "app/models/json_kit.h"

// `v` held within lo…hi.
inline qint64 challengeClamp(qint64 lo, qint64 v, qint64 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The five modes, in list order.
enum class ChallengeType { rapidFire, survival, sprint, streakMaster, versus };

namespace challenge_type {
QList<ChallengeType> all();
// Any text but the four other wire names (and a missing value) reads as rapid fire.
ChallengeType fromWire(const Json& value);
ChallengeType fromWireName(const QString& name);
QString wireName(ChallengeType type);
QString title(ChallengeType type);
QString emoji(ChallengeType type);
// "🔥 Rapid Fire".
QString label(ChallengeType type);
}  // namespace challenge_type

struct ChallengeConfig {
    qint64 questionCount = 20;
    qint64 secondsPerQuestion = 30;
    qint64 globalSeconds = 0;  // 0: no whole-run clock
    qint64 lives = 3;

    static ChallengeConfig fromJson(const Json& object);
};

struct ChallengeOption {
    QString label;  // "A" for the first entry of the list, "B" for the second, …
    QString text;
    QString imageUrl;  // empty: no image

    static ChallengeOption fromJson(int position, const Json& object);
};

struct ChallengeQuestion {
    QString id;
    QString questionText;
    QString questionTextFormatted;
    QList<ChallengeOption> options;
    QString correctOption;
    QString mcqDisplayId;
    QString topicName;
    QStringList images;
    QList<Json> tables;

    static ChallengeQuestion fromJson(const Json& object);
    QString textDisplay() const { return questionTextFormatted.isEmpty() ? questionText : questionTextFormatted; }
};

struct ChallengeSessionStart {
    QString sessionId;
    ChallengeType type = ChallengeType::rapidFire;
    ChallengeConfig config;
    QList<ChallengeQuestion> questions;

    static ChallengeSessionStart fromJson(const Json& object);
};

struct ChallengeAnswer {
    QString questionId;
    QString selectedOption;  // "" when the question timed out
    QString correctOption;
    bool isCorrect = false;
    qint64 timeUsedSeconds = 0;  // 0…9999
    bool timedOut = false;
    bool skipped = false;

    Json toJson() const;
    static ChallengeAnswer fromJson(const Json& object);
};

struct ChallengeResultSummary {
    QString id;
    qint64 score = 0;
    qint64 totalCorrect = 0;
    qint64 totalAttempted = 0;
    double accuracy = 0;
    qint64 bestStreak = 0;
    double averageTimePerQuestion = 0;
    bool personalBestBroken = false;
    QStringList achievementsEarned;
    ChallengeType type = ChallengeType::rapidFire;

    static ChallengeResultSummary fromJson(const Json& reply);
};

struct ChallengeRecommendation {
    ChallengeType type = ChallengeType::rapidFire;
    QString reason;
    std::optional<QString> topic;
    std::optional<qint64> questionCount;

    static ChallengeRecommendation fromJson(const Json& object);
};

struct GhostAnswer {
    qint64 timeUsed = 0;
    bool isCorrect = false;

    static GhostAnswer fromJson(const Json& object);
};

struct GhostOpponentData {
    QString ghostName = QStringLiteral("Ghost");
    QList<GhostAnswer> answers;

    static GhostOpponentData fromJson(const Json& object);
};

// The error of a challenge request: status 0 when no reply arrived.
class ChallengeException : public std::exception {
public:
    ChallengeException(int statusCode, QString message, std::optional<QString> reason = std::nullopt);
    int statusCode() const { return statusCode_; }
    const QString& message() const { return message_; }
    const std::optional<QString>& reason() const { return reason_; }
    // "ChallengeException(<status>): <message>".
    QString toString() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int statusCode_;
    QString message_;
    std::optional<QString> reason_;
    std::string what_;
};

// The body of a submit: the answers in registration order, the best streak, the end reason.
Json challengeSubmitBody(const QList<ChallengeAnswer>& answers, qint64 bestStreak, const QString& endReason);

QT_DECL_METATYPE_EXTERN(ChallengeResultSummary, )
QT_DECL_METATYPE_EXTERN(ChallengeSessionStart, )
