/*
 * Turns loosely filled rows of the watch history into ContinueLearningItem values. The two text
 * parsers return none for input they cannot read, and the row builders then use a fallback or
 * leave the field empty. Home-page rows take their kind from the row's type text, while exam and
 * mock rows get a fixed kind and share one template.
 */
#include "app/modules/continue_learning/store/continue_learning_builder.h"

#include <cmath>

#include "app/helpers/clock.h"

namespace ContinueLearningBuilder {

// The text is tried as it stands first. Only then is its first space replaced by "T", so
// "2024-05-01 10:20:30" is read as "2024-05-01T10:20:30".
std::optional<QDateTime> parseDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    if (auto instant = IsoInstant::parse(*text)) return instant->toDateTime();
    const int space = text->indexOf(QLatin1Char(' '));
    if (space < 0) return std::nullopt;
    if (auto instant = IsoInstant::parse(QString(*text).replace(space, 1, QStringLiteral("T")))) return instant->toDateTime();
    return std::nullopt;
}

std::optional<qint64> positionFromPausedTime(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    bool whole = false;
    const qint64 seconds = text->toLongLong(&whole);
    if (whole) return seconds;
    if (!text->contains(QLatin1Char(':'))) return std::nullopt;
    // Each part shifts the total by a factor of 60: "12:30" gives 12 * 60 + 30 = 750 and
    // "01:02:03" gives (1 * 60 + 2) * 60 + 3 = 3723. One unreadable part, such as the empty one in
    // "12:", rejects the whole text.
    qint64 total = 0;
    for (const QString& part : text->split(QLatin1Char(':'))) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        if (!ok) return std::nullopt;
        total = total * 60 + n;
    }
    return total;
}

ContinueLearningItem fromWatchingHistory(const HomePageWatchingModel& row) {
    ContinueLearningItem item;
    const QString type = row.type.value_or(QString());
    // A missing or unknown type ends as serverExam, the last branch.
    item.kind = type == QLatin1String("video")      ? ContinueLearningKind::video
                : type == QLatin1String("pdf")      ? ContinueLearningKind::notes
                : type == QLatin1String("mockExam") ? ContinueLearningKind::serverMock
                                                    : ContinueLearningKind::serverExam;
    const bool examLike = item.kind == ContinueLearningKind::serverExam || item.kind == ContinueLearningKind::serverMock;
    // Exams and mocks are named by examName, videos and notes by title. A blank name falls back to
    // the topic, then to a fixed text.
    const QString own = (examLike ? row.examName : row.title).value_or(QString()).trimmed();
    if (!own.isEmpty()) item.title = own;
    else if (row.topicName) item.title = *row.topicName;
    else item.title = examLike ? QStringLiteral("Untitled test") : QStringLiteral("Untitled");
    // createdAt is read only when updatedAt is missing or empty; if the chosen text cannot be
    // parsed, the current time is used.
    const std::optional<QString> raw = row.updatedAt && !row.updatedAt->isEmpty() ? row.updatedAt : row.createdAt;
    item.pausedAt = parseDate(raw).value_or(Clock::now());
    item.positionSeconds = positionFromPausedTime(row.pausedTime);
    item.id = row.sId ? *row.sId : row.contentId ? *row.contentId : row.historyId.value_or(QString());
    item.subtitle = crumbLine({row.categoryName.value_or(QString()), row.subcategoryName.value_or(QString()),
                                         row.topicName.value_or(QString())});
    item.totalCount = row.totalQuestions;
    item.pageNo = row.pageNumber;
    item.categoryId = row.categoryId;
    item.subcategoryId = row.subcategoryId;
    item.topicId = row.topicId;
    item.examId = row.examId;
    return item;
}

namespace {
// A template because exam and mock rows are separate types with the same field names. The practice
// flag only shapes the subtitle here and is not stored on the item.
template <typename Row>
ContinueLearningItem builderFromServerRow(const Row& row, ContinueLearningKind kind, bool practice, const QString& untitled,
                                          const QDateTime& now) {
    ContinueLearningItem item;
    item.kind = kind;
    item.id = row.sId ? *row.sId : row.historyId.value_or(QString());
    const QString name = row.examName.value_or(QString()).trimmed();
    item.title = name.isEmpty() ? untitled : name;
    item.subtitle = QStringLiteral("%1 · %2 mode")
                        .arg(QStringLiteral("%1 questions").arg(row.totalQuestions.value_or(0)))
                        .arg(practice ? QStringLiteral("Practice") : QStringLiteral("Test"));
    item.totalCount = row.totalQuestions;
    item.pausedAt = parseDate(row.updatedAt).value_or(now);
    item.categoryId = row.categoryId;
    item.examId = row.examId;
    return item;
}
}  // namespace

ContinueLearningItem fromExamRow(const continue_watching_model::ExamTopicDetailModel& row, const QDateTime& now) {
    // A missing flag reads as Practice for an exam row, but as Test for a mock row below.
    ContinueLearningItem item = builderFromServerRow(row, ContinueLearningKind::serverExam, row.isPracticeMode.value_or(true),
                                                     QStringLiteral("Untitled test"), now);
    // The shared builder leaves these two unset, so a mock item has neither.
    item.subcategoryId = row.subcategoryId;
    item.topicId = row.topicId;
    return item;
}

ContinueLearningItem fromMockRow(const continue_watching_model::MockExamTopicDetailModel& row, const QDateTime& now) {
    return builderFromServerRow(row, ContinueLearningKind::serverMock, row.isPracticeMode.value_or(false),
                                QStringLiteral("Untitled mock"), now);
}

}  // namespace ContinueLearningBuilder
