/*
 * Gives each kind of unfinished activity its log name, pill label and fallback title. The first
 * two are looked up by the enum's number, the title by a switch.
 */
#include "app/models/continue_learning_item.h"

namespace ContinueLearningKindX {

QString describe(ContinueLearningKind kind) {
    // Indexed by enum value, so the order must follow ContinueLearningKind: notes is 5 and
    // names[5] is "notes". A new kind needs an entry here and in chipLabel.
    static const char* names[] = {"mcqPractice", "mcqTest", "mock",  "custom",    "errorBook",
                                  "notes",       "video",   "serverExam", "serverMock"};
    return QStringLiteral("ContinueLearningKind.") + QLatin1String(names[int(kind)]);
}

QString chipLabel(ContinueLearningKind kind) {
    static const char* labels[] = {"PRACTICE", "TEST", "MOCK", "CUSTOM", "ERROR BOOK", "NOTES", "VIDEO", "MCQ BANK", "MOCK EXAM"};
    return QLatin1String(labels[int(kind)]);
}

QString fallbackTitle(ContinueLearningKind kind) {
    switch (kind) {
    case ContinueLearningKind::mcqPractice: return QStringLiteral("Paused MCQ Practice");
    case ContinueLearningKind::mcqTest: return QStringLiteral("Paused MCQ Test");
    case ContinueLearningKind::mock: return QStringLiteral("Paused Mock exam");
    case ContinueLearningKind::custom: return QStringLiteral("Paused Custom module");
    case ContinueLearningKind::errorBook: return QStringLiteral("Paused Error Book quiz");
    default: return {};
    }
}

}  // namespace ContinueLearningKindX
