/*
 * Turns route arguments into a Launch, then supplies the steps an attempt is built from: picking
 * the opening question, laying saved and server answers over the questions, and filling the answer
 * and session records. Choices sit on the questions as letters by option position, A for the
 * first, and optionKeyOf brings stored choices into that form for both overlaySession and
 * mergeServerChoices. The answered ids that overlaySession returns fit the `local` set of
 * mergeServerChoices, which keeps the session's decisions ahead of the server's. Nothing is
 * remembered between calls; the overlay and merge functions change the list they are given.
 */
#include "app/modules/practice_player/store/practice_attempt_rules.h"

#include <QHash>
#include <algorithm>

namespace practice_attempt_rules {

namespace {
namespace practice_rules_detail {

// A missing key gives an invalid QVariant, which fails the type test just as a number does, so
// both come back as none. An empty string is still a value here.
std::optional<QString> text(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QLatin1String(key));
    if (v.metaType().id() == QMetaType::QString) return v.toString();
    return std::nullopt;
}

// The type is tested before the conversion because toBool alone would also accept the text "true"
// or the number 1; here both read as false.
bool flag(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QLatin1String(key));
    return v.metaType().id() == QMetaType::Bool && v.toBool();
}

// Whole numbers only: a text or a fraction is not an index.
std::optional<qint64> whole(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QLatin1String(key));
    // A bool also lands in the default branch, although QVariant could convert it to 0 or 1.
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    default: return std::nullopt;
    }
}

// Accepts the paper in two forms. From a map, each entry of another type is skipped and its field
// left unset, so even an empty map yields a paper rather than none. Such a paper gets no exam id,
// which makes sessionExamId fall back to the launch's own ids.
std::optional<TestExamPaperListModel> paperOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<TestExamPaperListModel>()) return v.value<TestExamPaperListModel>();
    if (v.metaType().id() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = v.toMap();
    TestExamPaperListModel paper;
    if (map.value(QStringLiteral("examName")).metaType().id() == QMetaType::QString)
        paper.examName = map.value(QStringLiteral("examName")).toString();
    const QVariant questions = map.value(QStringLiteral("questions"));
    // The list must be stored as exactly this type; a generic QVariantList of questions does not
    // match and leaves the paper without questions.
    if (questions.metaType() == QMetaType::fromType<QList<test_data::TestData>>())
        paper.test = questions.value<QList<test_data::TestData>>();
    if (map.value(QStringLiteral("day")).metaType().id() == QMetaType::QString) paper.day = map.value(QStringLiteral("day")).toString();
    return paper;
}

QList<Json> rawOptions(const test_data::TestData& q) {
    QList<Json> out;
    const QList<test_data::Options> options = q.options.value_or(QList<test_data::Options>{});
    for (int j = 0; j < options.size(); ++j) {
        const test_data::Options& o = options[j];
        // The key comes from the option's position, not from its stored value, and must agree with
        // the letters optionKeyOf returns. An option without text or image keeps its place, so the
        // letters after it do not shift.
        Json raw{{"key", QString(QChar(u'A' + j)).toStdString()},
                 {"text", optionText(o).toStdString()},
                 {"image", o.answerImage.value_or(QString()).toStdString()}};
        if (o.percentage) raw["percentage"] = o.percentage->toStdString();
        out << raw;
    }
    return out;
}

}  // namespace practice_rules_detail
}  // namespace

using namespace practice_rules_detail;

QList<test_data::TestData> Launch::paperQuestions() const {
    return paper ? paper->test.value_or(QList<test_data::TestData>{}) : QList<test_data::TestData>{};
}

QString Launch::examId() const { return paper ? paper->sId.value_or(QString()) : QString(); }

// Blank ids count as missing: with a paper id of "  " and an id of " m7 " the result is "m7". The
// attempt id comes back as it stands and may be empty, in which case sessionRecord sets no
// mockExamId.
QString Launch::sessionExamId() const {
    if (!examId().trimmed().isEmpty()) return examId().trimmed();
    if (!id.trimmed().isEmpty()) return id.trimmed();
    return userExamId;
}

// An exam name that is present but empty is returned as it is; the fallback serves a missing paper
// or a missing name.
QString Launch::title(const QString& fallback) const {
    return paper && paper->examName ? *paper->examName : fallback;
}

Launch Launch::fromArguments(const QVariantMap& args) {
    Launch l;
    l.paper = paperOf(args.value(QStringLiteral("testData")));
    l.userExamId = text(args, "userexamId").value_or(QString());
    l.queNo = whole(args, "queNo");
    // The clamp runs on 64 bits before the narrowing to int, so 5000000000 becomes 1000000 instead
    // of wrapping. An absent index stays unset, which startQuestion tells apart from a given one.
    if (const auto start = whole(args, "startIndex")) l.startIndex = int(std::clamp<qint64>(*start, -1, 1'000'000));
    l.practiceMode = flag(args, "isPracticeExam");
    const QVariant remaining = args.value(QStringLiteral("remainingTime"));
    // Takes signed integers alone, unlike whole(), which also accepts unsigned ones; anything else
    // leaves the remaining time unset.
    if (remaining.metaType().id() == QMetaType::Int || remaining.metaType().id() == QMetaType::LongLong)
        l.remainingSeconds = int(remaining.toLongLong());
    l.mainId = text(args, "mainId").value_or(QString());
    l.id = text(args, "id").value_or(QString());
    l.isCustom = flag(args, "isCustom");
    l.fromBookmarks = flag(args, "isFromBookmarks");
    l.titleText = text(args, "title").value_or(QString());
    l.resumeFrom = text(args, "resumeFrom").value_or(QString());
    return l;
}

int startQuestion(const Launch& launch, const QList<test_data::TestData>& questions) {
    const int n = int(questions.size());
    // A start index of 0 says nothing the other rules would not: it falls through to them, so a
    // resume card saved at the first question still opens at the first unanswered one.
    if (launch.startIndex) {
        // With 10 questions an index of 25 opens the last one, 9, while -1 becomes 0 and falls
        // through. The inner max keeps the upper bound at 0 for an empty list, since std::clamp
        // needs its bounds in order.
        const int start = std::clamp(*launch.startIndex, 0, std::max(n - 1, 0));
        if (start >= 1) return start;
    }
    if (launch.paper && launch.paper->test) {
        const QList<test_data::TestData>& paper = *launch.paper->test;
        for (int i = 0; i < paper.size(); ++i)
            if (paper[i].questionNumber == launch.queNo) return i;
    }
    for (int i = 0; i < n; ++i)
        if (questions[i].selectedOption.value_or(QString()).trimmed().isEmpty()) return i;
    // Reached when every question has a choice, but also when the list is empty, so a caller must
    // not take 0 as proof that a question exists.
    return 0;
}

std::optional<int> totalSeconds(const std::optional<QString>& timeDuration) {
    const QString t = timeDuration.value_or(QString()).trimmed();
    if (t.isEmpty() || !t.contains(QLatin1Char(':'))) return std::nullopt;
    const QStringList parts = t.split(QLatin1Char(':'));
    // Two fields are not read as minutes and seconds: "90:00" gives none, while "01:30:00" gives
    // 5400.
    if (parts.size() != 3) return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    return values[0] * 3600 + values[1] * 60 + values[2];
}

QString elapsedText(qint64 elapsedMs) {
    // The division drops the part of a second: 3725900 ms is 3725 s, shown as "01:02:05". Negative
    // input shows as "00:00:00" and anything past a day as "24:00:00".
    const qint64 s = std::clamp<qint64>(elapsedMs / 1000, 0, 86400);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString optionText(const test_data::Options& option) {
    const QString title = option.answerTitle.value_or(QString()).trimmed();
    if (!title.isEmpty()) return title;
    const QString value = option.value.value_or(QString()).trimmed();
    // A single character is not taken as text, as it may be just the option's letter: "B" gives an
    // empty text, "Both" gives "Both".
    return value.size() > 1 ? value : QString();
}

AttemptQuestion toAttemptQuestion(const test_data::TestData& q, bool practiceMode) {
    AttemptQuestion f;
    f.id = q.sId.value_or(QString());
    f.questionText = q.questionText.value_or(QString());
    f.questionTextFormatted = q.questionTextFormatted.value_or(QString());
    f.questionImages = q.questionImage.value_or(QStringList{});
    // In test mode the correct option is left out of the question that is built, so whatever needs
    // it must be built with practiceMode on.
    if (practiceMode) f.correctOption = q.correctOption.value_or(QString());
    const QString selected = q.selectedOption.value_or(QString());
    // An empty choice is left unset, so that no choice has one form in the attempt question.
    if (!selected.isEmpty()) f.selectedOption = selected;
    f.bookmarked = q.bookmarks.value_or(false);
    f.number = q.questionNumber ? Json(*q.questionNumber) : Json();
    f.topicName = q.topicName.value_or(QString());
    f.subtopicName = q.subtopicName.value_or(QString());
    f.explanation = q.explanation.value_or(QString());
    f.conciseExplanation = q.conciseExplanation.value_or(QString());
    f.explanationImages = q.explanationImage.value_or(QStringList{});
    f.mcqDisplayId = q.mcqDisplayId.value_or(QString());
    f.solutionEnrichment = q.solutionEnrichment;
    f.difficulty = q.difficulty.value_or(QString());
    f.calibratedDifficultyLabel = q.calibratedDifficultyLabel.value_or(QString());
    f.questionType = q.questionType.value_or(QString());
    if (q.estimatedTimeSeconds) f.estimatedTimeSeconds = int(*q.estimatedTimeSeconds);
    f.explanationTables = q.explanationTables.value_or(QList<Json>{});
    // The source reference stands in when no textbook is set; a textbook that is set but empty
    // still wins.
    f.sourceTextbook = q.sourceTextbook.value_or(q.sourceReference.value_or(QString()));
    if (q.wordCount) f.wordCount = int(*q.wordCount);
    f.isImageBased = q.isImageBased;
    f.tags = q.tags.value_or(QStringList{});
    return AttemptBundleBuilder::question(f, rawOptions(q));
}

test_data::TestData fromPaperData(const ExamPaperDataModel& entry) {
    Json j = entry.toJson();
    // Erasing by key is valid on a JSON object alone, hence the test. The keys have to go before
    // fromJson runs, or the verdict and the formatted stem would be there for it to read.
    if (j.is_object()) {
        j.erase("is_correct");
        j.erase("question_text_formatted");
    }
    return test_data::TestData::fromJson(j);
}

QString optionKeyOf(const test_data::TestData& q, const QString& stored) {
    const QString choice = stored.trimmed();
    if (choice.isEmpty()) return {};
    const QList<test_data::Options> options = q.options.value_or(QList<test_data::Options>{});
    // Values are tried on all options before letters, so a value match on a later option beats a
    // letter match on an earlier one. With the values "101" and "102", a stored "102" gives "B"; a
    // stored "B" matches no value and is then accepted as a letter. With two options, "E" gives an
    // empty key.
    for (int j = 0; j < options.size(); ++j)
        if (options[j].value.value_or(QString()).trimmed() == choice) return QString(QChar(u'A' + j));
    for (int j = 0; j < options.size(); ++j)
        if (choice == QString(QChar(u'A' + j))) return choice;
    return {};
}

SessionFlags overlaySession(QList<test_data::TestData>& questions, const McqSessionState& session) {
    SessionFlags flags;
    for (const McqQuestionAnswer& a : session.answers) {
        int at = -1;
        // An entry that has an id is matched by id alone. If that id is not in the list the entry
        // is dropped, because its stored position could point at a different question.
        if (!a.questionId.isEmpty()) {
            for (int i = 0; i < questions.size() && at < 0; ++i)
                if (questions[i].sId.value_or(QString()) == a.questionId) at = i;
        } else if (a.questionIndex >= 0 && a.questionIndex < questions.size()) {
            at = a.questionIndex;
        }
        if (at < 0) continue;
        test_data::TestData& q = questions[at];
        const QString id = q.sId.value_or(QString());
        const QString key = optionKeyOf(q, a.selectedOptionId.value_or(QString()));
        // An entry with no choice, or with one that fits none of the options, clears what the
        // question held before.
        if (key.isEmpty()) q.selectedOption.reset();
        else q.selectedOption = key;
        // Recorded for cleared entries too; otherwise mergeServerChoices could bring back a choice
        // the student had removed.
        flags.answered.insert(id);
        if (a.isMarkedForReview) flags.marked.insert(id);
        if (a.isGuessed) flags.guessed.insert(id);
    }
    return flags;
}

int mergeServerChoices(QList<test_data::TestData>& questions, const QList<test_data::TestData>& server, const QSet<QString>& local) {
    QHash<QString, QString> chosen;
    for (const test_data::TestData& q : server) {
        const QString id = q.sId.value_or(QString());
        const QString choice = q.selectedOption.value_or(QString()).trimmed();
        // Holds the server's choice unconverted; it becomes a letter further down, against the
        // options of the local question. If the server repeats an id, its last non-empty choice
        // counts.
        if (!id.isEmpty() && !choice.isEmpty()) chosen.insert(id, choice);
    }
    int filled = 0;
    for (test_data::TestData& q : questions) {
        const QString id = q.sId.value_or(QString());
        if (id.isEmpty() || local.contains(id) || !q.selectedOption.value_or(QString()).isEmpty()) continue;
        // A question the server has no choice for looks up an empty string, which optionKeyOf
        // turns into an empty key, so it is skipped and not counted.
        const QString key = optionKeyOf(q, chosen.value(id));
        if (key.isEmpty()) continue;
        q.selectedOption = key;
        ++filled;
    }
    return filled;
}

int mergeServerBookmarks(QList<test_data::TestData>& questions, const QList<test_data::TestData>& server,
                         const QSet<QString>& pending) {
    QHash<QString, bool> marked;
    // A question whose bookmark field is absent says nothing about the bookmark, so it is left out
    // here and the local state stands.
    for (const test_data::TestData& q : server)
        if (q.sId && !q.sId->isEmpty() && q.bookmarks) marked.insert(*q.sId, *q.bookmarks);
    int changed = 0;
    for (test_data::TestData& q : questions) {
        const QString id = q.sId.value_or(QString());
        const auto it = marked.constFind(id);
        // An unset local bookmark compares as false, so a false from the server neither changes it
        // nor adds to the count.
        if (it == marked.constEnd() || pending.contains(id) || q.bookmarks.value_or(false) == *it) continue;
        q.bookmarks = *it;
        ++changed;
    }
    return changed;
}

// The marked and guess flags travel with every answer, including those a resumed session brought
// back: the answer record is what the attempt keeps of the question, so one sent without them
// would lose the marks the student made before leaving.
ExamAnsModel answerRecord(const QString& userExamId, const QString& questionId, const QString& optionKey, qint64 elapsedMs,
                          bool marked, bool guessed) {
    ExamAnsModel a;
    a.userExamId = userExamId;
    a.questionId = questionId;
    a.selectedOption = optionKey;
    a.attempted = true;
    a.attemptedMarkedForReview = marked;
    // The guess field carries the guessed option's key rather than a yes or no, and stays unset
    // for an answer that is not a guess.
    if (guessed) a.guess = optionKey;
    // Both text fields hold the same time, capped at 24 hours by elapsedText, while timeSpentMs
    // below keeps the full milliseconds and is merely kept from going negative.
    a.time = a.timePerQuestion = elapsedText(elapsedMs);
    a.timeSpentMs = std::max<qint64>(elapsedMs, 0);
    return a;
}

McqSessionState sessionRecord(const Launch& launch, const QDateTime& now) {
    McqSessionState s;
    s.sessionId = launch.userExamId;
    s.userExamId = launch.userExamId;
    // A practice is saved as one, so that it is resumed as a practice (instant feedback, no
    // submission): a "custom_test" session reopens in test mode. The bookmarks' launcher opens a
    // custom module's practice too (a module, or a test made by reattempting one): that practice
    // is of the student's own questions, not of bookmarks, and is listed and resumed as such.
    s.sessionType = launch.isCustom        ? McqSessionType::customPractice
                    : !launch.practiceMode ? McqSessionType::customTest
                    : launch.fromBookmarks ? McqSessionType::bookmarkPractice
                                           : McqSessionType::practice;
    // A test of bookmarks reopens in test mode like any test sat here, and names the bookmarks
    // it was made of, so that the places listing it call it a bookmarks session.
    if (!launch.isCustom && !launch.practiceMode && launch.fromBookmarks) s.examType = QStringLiteral("McqBookmark");
    s.startedAt = IsoInstant::fromDateTime(now);
    const QList<test_data::TestData> questions = launch.paperQuestions();
    s.totalQuestions = int(questions.size());
    // A question without an id adds an empty entry, so the list stays as long as totalQuestions
    // and each position matches the paper's.
    for (const test_data::TestData& q : questions) s.questionIds << q.sId.value_or(QString());
    s.examName = launch.title(QStringLiteral("Practice test"));
    if (launch.paper) {
        s.paperJson = QString::fromStdString(launch.paper->toJson().dump());
        s.categoryId = launch.paper->categoryId;
    }
    if (!launch.mainId.isEmpty()) s.topicId = launch.mainId;
    // The session names what it is an attempt of, so every place that lists it can reopen it.
    const QString examId = launch.sessionExamId();
    if (!examId.isEmpty()) s.mockExamId = examId;
    // A module's practice names its module: the paused card resumes it by that id (its paper
    // has no exam id of its own).
    if (launch.isCustom) {
        // The launch's id comes first and mainId stands in when it is empty; with both empty the
        // session names no module.
        const QString module = launch.id.isEmpty() ? launch.mainId : launch.id;
        if (!module.isEmpty()) s.customModuleId = module;
    }
    return s;
}

TestExamPaperListModel paperFromAttempt(const Launch& launch, const QList<test_data::TestData>& questions) {
    // No exam id of its own: a bookmark toggled in it names the exam its question came from, and
    // the saved session names the attempt (sessionExamId).
    TestExamPaperListModel paper;
    paper.examName = launch.titleText.isEmpty() ? QStringLiteral("Practice test") : launch.titleText;
    // The questions go in with the choices and bookmarks they hold at this moment, so any merging
    // meant to show in the paper has to be done before this call.
    paper.test = questions;
    paper.day = QStringLiteral("0");
    return paper;
}

// Counts a choice by its text, so one that is unset and one that is empty both count as
// unanswered.
int answeredCount(const QList<test_data::TestData>& questions) {
    return int(std::count_if(questions.begin(), questions.end(),
                             [](const test_data::TestData& q) { return !q.selectedOption.value_or(QString()).isEmpty(); }));
}

// A test without an attempt id gives false as well, since there is no attempt to submit it under.
bool endsInSubmission(const Launch& launch) { return !launch.practiceMode && !launch.userExamId.isEmpty(); }

}  // namespace practice_attempt_rules
