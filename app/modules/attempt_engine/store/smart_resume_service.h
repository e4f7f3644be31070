#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/store/iso_instant.h"

class Preferences;

// The kinds of activity a student may want to continue; stored by name.
enum class ResumeKind { mockExam, customTest, video, note, liveClass };

// One continue card.
struct APP_EXPORT ResumeEntry {
    ResumeKind kind = ResumeKind::note;
    QString primaryId;  // the user exam id, lecture id or meeting id
    QString title;
    QString subtitle;
    double progress = 0;  // fraction done, 0 to 1
    IsoInstant updatedAt;
    Json extras = Json::object();

    Json toJson() const;
    // Throws json_kit::ModelReadError when a text or number field holds another type.
    static ResumeEntry fromJson(const Json& json);
};

// Remembers on this device the last activity of each kind (one card per kind) in the preference
// "smart_resume_v1". Every write reads the value, changes one card and writes it back in one
// step, so two writes never lose each other's card; each write answers whether it was stored.
class APP_EXPORT SmartResumeService {
public:
    static constexpr const char* kKey = "smart_resume_v1";

    explicit SmartResumeService(Preferences& preferences) : preferences_(preferences) {}

    bool recordMockExam(int currentQuestion, const QString& examId, const QString& title, int totalQuestions,
                        const QString& primaryId, std::optional<qint64> remainingSeconds = std::nullopt);
    bool recordCustomTest(int currentQuestion, const QString& examId, const QString& title, int totalQuestions,
                          const QString& primaryId);
    bool recordVideo(const std::optional<QString>& subjectName, const QString& title, const std::optional<QString>& topicName,
                     const QString& lectureId);
    bool recordLiveClass(int durationMinutes, const QString& joinUrl, const QString& meetingId, const QString& startTime,
                         const QString& title);
    // Adds or overwrites keys of the mock card's extras; nothing without a mock card.
    bool patchExtras(const Json& extras);
    bool clear(ResumeKind kind);

    std::optional<ResumeEntry> latest() const;
    // Every card, newest first (equal times in stored order).
    QList<ResumeEntry> all() const;

    static QString kindName(ResumeKind kind);

private:
    // A card in the slot of its key (stored order kept).
    struct Slot {
        ResumeKind kind;
        ResumeEntry entry;
    };
    using Cards = QList<Slot>;
    Cards loadAll() const;
    bool saveAll(const Cards& cards);
    bool put(const ResumeEntry& entry);

    Preferences& preferences_;
};
