#pragma once
#include "app/core/app_export.h"
// One exam paper (test, mock or practice set) as the server lists it and, once opened, with its
// questions and sections. Its writer is also the saved copy of a paper whose attempt is paused.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/test_data.h"

// One section of a sectioned paper.
class APP_EXPORT SectionData {
public:
    std::optional<QString> section;
    std::optional<QString> timeDuration;
    std::optional<qint64> questionCount;

    // A numeric text under "questionCount" reads as its number.
    static SectionData fromJson(const Json& json);
    Json toJson() const;
};

class APP_EXPORT TestExamPaperListModel {
public:
    std::optional<bool> negativeMarking;
    std::optional<double> marksDeducted;
    std::optional<QString> sId;
    std::optional<qint64> id;
    std::optional<bool> isDeclaration;
    std::optional<bool> isGivenTest;
    std::optional<QString> declarationTime;
    std::optional<QString> examName;
    // The day of a study plan the paper belongs to; a practice retake sets "0".
    std::optional<QString> day;
    std::optional<QString> categoryId;
    std::optional<QString> timeDuration;  // "HH:MM:SS"
    std::optional<qint64> marksAwarded;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<bool> isAttempt;
    std::optional<QString> sid;
    std::optional<QString> instruction;
    std::optional<QList<test_data::TestData>> test;
    std::optional<QList<SectionData>> sectiondata;
    std::optional<bool> isPracticeExamAttempt;
    std::optional<bool> isPracticeMode;
    std::optional<bool> isSection;
    std::optional<qint64> sectionWiseCount;
    std::optional<qint64> highestScoreRank;
    std::optional<qint64> highestScore;
    std::optional<qint64> totalMarks;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> participantCount;
    std::optional<qint64> remainingAttempts;
    std::optional<QString> exitUserExamId;
    std::optional<bool> isCorrect;
    std::optional<QString> fromtime;
    std::optional<QString> totime;
    std::optional<QString> lastPracticeTime;
    std::optional<QString> lastTestModeTime;
    std::optional<QString> userExamType;
    std::optional<bool> isCompleted;
    std::optional<qint64> practiceAnswersCount;
    // Progress of the user's attempt; read leniently (a value of another kind leaves them unset).
    std::optional<qint64> answeredCount;
    std::optional<qint64> correctCount;
    std::optional<qint64> nextUnansweredIndex;
    std::optional<QString> mode;  // "sectioned" marks a sectioned paper
    std::optional<QString> examType;
    std::optional<QString> difficulty;
    std::optional<QStringList> bookSource;
    std::optional<QStringList> topicsCovered;
    std::optional<QStringList> subjectsCovered;
    std::optional<QStringList> topicNames;
    std::optional<QStringList> subjectNames;
    std::optional<qint64> targetExamYear;
    // Read leniently: every element of an array as text, empty texts dropped.
    std::optional<QStringList> tags;
    std::optional<QString> displayName;
    std::optional<QString> description;

    // Numeric texts under the counting keys read as numbers (any other text there fails the read);
    // "tags" and the three progress counters are read leniently and never fail it.
    static TestExamPaperListModel fromJson(const Json& json);
    // A paper known by its id, name and, when given, its series: what an opener that holds no row
    // of a paper list hands on (a found test, a recommendation, an attempt's paper); the page it
    // opens reads the rest.
    static TestExamPaperListModel named(const QString& id, const QString& name, const std::optional<QString>& series = std::nullopt);
    // Every key, nulls included, in declaration order. The tags and progress counters are written
    // as well, so a paper saved with an attempt in progress resumes with them.
    Json toJson() const;

    bool isSectioned() const;
    // Whether the paper has descriptive chips (type, difficulty, books, topics, subjects, year).
    bool hasMetadataChips() const;
};

// Route arguments carry a paper by value. The type is registered out of line, here as for the
// app's other value types: Qt's inline registration probes every operator of the type and its
// members, which cost each unit that includes the header seconds to compile.
QT_DECL_METATYPE_EXTERN(TestExamPaperListModel, APP_EXPORT)
