/*
 * Holds the decisions behind the library's tabs as functions that keep no state between calls.
 * Filtering has two paths: server rows are sorted by words in their exam name and by their
 * practice flag, paused sessions by their stored types, and both let All match anything. The
 * argument builders turn a row into the map or paper its page reads, often keeping a missing field
 * as null so that it stays distinct from empty or false.
 */
#include "app/modules/continue_learning/store/library_rules.h"

#include <cmath>

namespace LibraryRules {

using continue_watching_model::ExamTopicDetailModel;

// The comparison is case-sensitive, so "Notes" opens Videos just as a missing tab does.
Tab resolveInitialTab(const std::optional<QString>& tab) {
    if (!tab) return Tab::videos;
    if (*tab == QLatin1String("notes")) return Tab::notes;
    if (*tab == QLatin1String("mcq")) return Tab::mcq;
    if (*tab == QLatin1String("mocks")) return Tab::mocks;
    return Tab::videos;
}

QString filterLabel(McqFilter filter) {
    switch (filter) {
    case McqFilter::all: return QStringLiteral("All");
    case McqFilter::practice: return QStringLiteral("Practice");
    case McqFilter::test: return QStringLiteral("Test");
    case McqFilter::bookmarks: return QStringLiteral("Bookmarks");
    case McqFilter::custom: return QStringLiteral("Custom");
    }
    return {};
}

// All is tested before the null check, so a null row still matches All and nothing else.
bool matches(McqFilter filter, const ExamTopicDetailModel* row) {
    if (filter == McqFilter::all) return true;
    if (!row) return false;
    // Lowering the name makes the word search ignore case. The two words are tested separately, so
    // "Custom bookmark set" matches both Bookmarks and Custom.
    const QString name = row->examName.value_or(QString()).toLower();
    const bool bookmark = name.contains(QLatin1String("bookmark"));
    const bool custom = name.contains(QLatin1String("custom"));
    switch (filter) {
    case McqFilter::bookmarks: return bookmark;
    case McqFilter::custom: return custom;
    // A missing flag counts as practice; Test needs the flag to be present and false. Both leave
    // out rows named as bookmark or custom, which stand under their own filters.
    case McqFilter::practice: return row->isPracticeMode.value_or(true) && !bookmark && !custom;
    case McqFilter::test: return row->isPracticeMode && !*row->isPracticeMode && !bookmark && !custom;
    default: return false;
    }
}

// Each filter gets an entry, even at 0, and uses the same matches() as the list, so a count agrees
// with the rows shown. The counts need not add up to All, as one row can match two filters.
QMap<McqFilter, int> countsFor(const QList<ExamTopicDetailModel>& rows) {
    QMap<McqFilter, int> out;
    for (McqFilter f : {McqFilter::all, McqFilter::practice, McqFilter::test, McqFilter::bookmarks, McqFilter::custom}) {
        int n = 0;
        for (const auto& row : rows) n += matches(f, &row) ? 1 : 0;
        out.insert(f, n);
    }
    return out;
}

std::optional<McqFilter> filterOf(const ContinueLearningItem& item) {
    // A timed test kept as a practice session is listed as the test it was sat as, and a test of
    // bookmarks among the bookmarks' sessions.
    const std::optional<McqSessionType> shown =
        item.testType ? std::optional<McqSessionType>(McqSessionTypeX::shownAsForTestType(*item.testType)) : item.sessionType;
    // A custom item without any session type lands here too, because an empty optional differs
    // from bookmarkPractice.
    if (item.kind == ContinueLearningKind::custom && shown != McqSessionType::bookmarkPractice) return McqFilter::custom;
    // With no type to go by, only the mcqTest kind is clear enough for a filter; any other is
    // found under All alone.
    if (!shown) return item.kind == ContinueLearningKind::mcqTest ? std::optional<McqFilter>(McqFilter::test) : std::nullopt;
    switch (*shown) {
    case McqSessionType::practice: return McqFilter::practice;
    case McqSessionType::test: return McqFilter::test;
    case McqSessionType::customPractice:
    case McqSessionType::customTest: return McqFilter::custom;
    case McqSessionType::bookmarkPractice: return McqFilter::bookmarks;
    default: return std::nullopt;
    }
}

// An item without a filter compares an empty optional with a value, which is never equal, so only
// All shows it.
bool matches(McqFilter filter, const ContinueLearningItem& item) { return filter == McqFilter::all || filterOf(item) == filter; }

// Callers give the texts in order of preference, as the first usable one wins. An empty list also
// gives "Untitled".
QString titleFallback(const QList<std::optional<QString>>& texts) {
    for (const auto& t : texts)
        if (t && !t->trimmed().isEmpty()) return t->trimmed();
    return QStringLiteral("Untitled");
}

QString videoSubtitle(const std::optional<QString>& pausedTime) {
    if (!pausedTime || pausedTime->trimmed().isEmpty()) return QStringLiteral("Tap to resume from the beginning");
    // The history sends the position in whole seconds, the number the player resumes from; the
    // card reads it as a clock. A clock text already is one and stays as sent.
    bool whole = false;
    const qint64 seconds = pausedTime->trimmed().toLongLong(&whole);
    // 3725 seconds reads "01:02:05": 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5. Hours
    // are not wrapped, so they may pass two digits. A negative number skips this branch and is
    // shown as sent.
    if (whole && seconds >= 0)
        return QStringLiteral("Paused at %1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("Paused at ") + *pausedTime;
}

QStringList breadcrumb(const std::optional<QString>& category, const std::optional<QString>& subcategory,
                       const std::optional<QString>& topic) {
    QStringList out;
    for (const auto* part : {&category, &subcategory, &topic})
        if (*part && !(*part)->trimmed().isEmpty()) out << (*part)->trimmed();
    return out;
}

Grid gridFor(double width) {
    // One column takes the full width less 40 for the margins: 400 gives a card of 360.
    if (width < 600) return {1, width - 40};
    // A column needs 420 plus a gap of 16, hence 436; the added 16 makes up for the last column
    // having no gap. Width 1300 gives 1276 / 436, so 2 columns of (1260 - 16) / 2 = 622. The
    // bounds hold it to 2 to 4: width 600 computes 1 but gets 2.
    const int n = qBound(2, int(std::floor((width - 40 + 16) / 436)), 4);
    return {n, (width - 40 - (n - 1) * 16) / n};
}

namespace {
// A missing value becomes an invalid QVariant, so the page can tell it from an empty text or
// false.
QVariant rulesOr(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant rulesOr(const std::optional<bool>& v) { return v ? QVariant(*v) : QVariant(); }

// Each element is passed on as its own JSON text. A missing list stays null, while an empty one
// becomes an empty list.
template <typename List>
QVariant rulesJsonList(const std::optional<List>& list) {
    if (!list) return QVariant();
    QVariantList out;
    for (const auto& element : *list) out << QString::fromStdString(element.toJson().dump());
    return out;
}

// "{key: value, ...}" with keys and text values unquoted, as the reader expects it.
QString rulesLooseMap(const Json& value) {
    // Nested values recurse, and numbers, booleans and null take their JSON form: {"page": 3,
    // "tags": ["a", "b"]} becomes {page: 3, tags: [a, b]}.
    if (value.is_string()) return json_kit::toQString(value.get<std::string>());
    if (value.is_object()) {
        QStringList parts;
        for (const auto& e : value.items()) parts << json_kit::toQString(e.key()) + QStringLiteral(": ") + rulesLooseMap(e.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.is_array()) {
        QStringList parts;
        for (const auto& e : value) parts << rulesLooseMap(e);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return json_kit::toQString(value.dump());
}
}  // namespace

// The row's topic id and own id each go out under two keys, so a change to either must cover both.
// The paused time is sent as received, not in the clock form of videoSubtitle.
QVariantMap videoArguments(const continue_watching_model::VideoResultsDetailModel& row) {
    return QVariantMap{{"topicId", rulesOr(row.topicId)},
                       {"isCompleted", rulesOr(row.isCompleted)},
                       {"videoTopicId", rulesOr(row.topicId)},
                       {"title", row.title.value_or(QString())},
                       {"isDownloaded", false},
                       {"titleId", rulesOr(row.sId)},
                       {"contentId", rulesOr(row.sId)},
                       {"pauseTime", rulesOr(row.pausedTime)},
                       {"categoryId", rulesOr(row.categoryId)},
                       {"pdfContents", rulesOr(row.pdfcontents)},
                       {"subcategoryId", rulesOr(row.subcategoryId)},
                       {"isBookmark", rulesOr(row.isBookmark)},
                       {"pdfId", rulesOr(row.pdfId)},
                       {"videoPlayUrl", rulesOr(row.videoLink)},
                       {"videoQuality", rulesJsonList(row.videoFiles)},
                       {"downloadVideoData", rulesJsonList(row.downloadVideo)},
                       {"annotationData", rulesJsonList(row.annotation)},
                       {"hlsLink", rulesOr(row.hlsLink)}};
}

// Names fall back to empty texts, while ids and flags stay null when missing. The page is fixed at
// 0, since no page is read from the row here.
QVariantMap notesArguments(const continue_watching_model::PdfTopicDetailModel& row) {
    return QVariantMap{{"contentUrl", rulesOr(row.contentUrl)},
                       {"title", row.title.value_or(QString())},
                       {"topic_name", row.topicName.value_or(QString())},
                       {"category_name", row.categoryName.value_or(QString())},
                       {"subcategory_name", row.subcategoryName.value_or(QString())},
                       {"annotationData", row.notesAnnotation ? QVariant(rulesLooseMap(*row.notesAnnotation)) : QVariant()},
                       {"isDownloaded", false},
                       {"isCompleted", rulesOr(row.isCompleted)},
                       {"topicId", rulesOr(row.topicId)},
                       {"titleId", rulesOr(row.sId)},
                       {"contentId", rulesOr(row.sId)},
                       {"categoryId", rulesOr(row.categoryId)},
                       {"subcategoryId", rulesOr(row.subcategoryId)},
                       {"isBookMark", rulesOr(row.isBookmark)},
                       {"pageNo", 0}};
}

Json examPaperFor(const ExamTopicDetailModel& row) {
    // Both helpers write JSON null for a missing value, so the key is still there. Texts need
    // their own helper because a QString must be converted to a standard string first.
    auto opt = [](const auto& v) -> Json { return v ? Json(*v) : Json(); };
    auto text = [](const std::optional<QString>& v) -> Json { return v ? Json(json_kit::toStd(*v)) : Json(); };
    Json paper = Json::object();
    // The paper is identified by the row's exam id, under both keys, and not by the row's own id.
    paper["_id"] = text(row.examId);
    paper["sid"] = text(row.examId);
    paper["exam_name"] = text(row.examName);
    paper["category_id"] = json_kit::toStd(row.categoryId.value_or(QString()));
    paper["time_duration"] = text(row.timeDuration);
    paper["marks_awarded"] = opt(row.marksAwarded);
    paper["marks_deducted"] = opt(row.marksDeducted);
    paper["negative_marking"] = opt(row.negativeMarking);
    paper["instruction"] = text(row.instruction);
    paper["isAttempt"] = opt(row.isAttempt);
    // These fields get a concrete default instead of null: a missing flag is false and missing
    // counts are 0.
    paper["is_practice_mode"] = row.isPracticeMode.value_or(false);
    paper["totalQuestions"] = row.totalQuestions.value_or(0);
    paper["remainingAttempts"] = row.remainingAttempts.value_or(0);
    paper["fromtime"] = text(row.fromtime);
    paper["isDeclaration"] = opt(row.isDeclaration);
    paper["declarationTime"] = text(row.declarationTime);
    paper["isSection"] = opt(row.isSection);
    paper["day"] = "0";
    return paper;
}

std::optional<QVariantMap> mockArguments(const continue_watching_model::MockExamTopicDetailModel& row) {
    // The detail page needs an id: a row without one offers no open.
    if (!row.sId || row.sId->trimmed().isEmpty()) return std::nullopt;
    // Trimming served only the blank test above; the id itself is passed on exactly as the row
    // holds it.
    return QVariantMap{{"id", *row.sId}, {"type", QStringLiteral("topic")}};
}

}  // namespace LibraryRules
