#pragma once
#include "app/core/app_export.h"

class QObject;

// The API client's stored replies that carry figures of the student's work: the error book's
// lists and counts and the review queue (both kept for half an hour; a submitted paper's answers
// are judged into them), and the MCQ bank's trees, kept for a day, whose solved and practised
// counts every answer moves. Each follows the student's work (StudentActivity) while `owner`
// lives, so the next look after a paper or an answer reads the server again.
class APP_EXPORT FigureReplyCaches {
public:
    static void followStudentActivity(QObject* owner);
    // Forgets the MCQ bank's stored trees (subjects, chapters, topics).
    static void dropQuestionBankTrees();
};
