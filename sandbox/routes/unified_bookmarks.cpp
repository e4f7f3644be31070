// The unified bookmark set: every kind of bookmark of the signed-in user (question-bank MCQs and
// mock questions, notes pages, videos, textbook chapters, discussion posts) in one list, with
// outcome tags taken from the user's judged attempts in the attempt book and error-book state
// from the error book's own entries. The questions toggled on the main road (reports, solutions) are part of
// it. Kept per user in memory until the sandbox is reset.
#include <QDateTime>
#include <algorithm>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "sandbox/routes/error_book_entries.h"
#include "sandbox/routes/passport_details.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/kept_json.h"
#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/video_file_bookmarks.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {

constexpr int kUnifiedMaxIds = 500;
constexpr int kUnifiedMaxTags = 20;
constexpr int kUnifiedMaxTagLength = 40;

struct UnifiedUser {
    Json items = Json::array();     // the seeded bookmarks still kept, newest first
    QSet<QString> removed;          // ids of toggled questions removed from the unified list
    QHash<QString, QStringList> tags;  // bookmark id -> the user's own tags
    QSet<QString> practiceAttempts;    // attempts started over bookmarks
    QSet<QString> readings;            // of them, the ones started to read the questions (nothing to resume)
    QSet<QString> keptFromCleanup;     // candidates the student kept when removing the others
    QHash<QString, QString> lookedAt;  // question id -> when the student last opened it with its answer (the passport)
};

struct UnifiedBook {
    QHash<QString, UnifiedUser> users;
    // A student's whole list as the list replies read it, and its figures, by user id.
    QHash<QString, KeptJson> rows;
    QHash<QString, KeptJson> stats;
};

std::string unifiedIso(qint64 daysAgo) {
    return QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODateWithMs).toStdString();
}

const Json& unifiedQuestions(SandboxState& s) { return s.content().questions(); }

// The exam of a question (the first that lists it).
QString unifiedExamOf(SandboxState& s, const QString& questionId) { return s.content().firstExamOf(questionId); }

bool unifiedIsMockExam(SandboxState& s, const QString& examId) {
    const Json* exam = s.content().exam(examId);
    return exam && textOf(*exam, "kind") != QLatin1String("test");
}

// A question's heading on a bookmark or a suggestion: the stem's own sentences, cut to a line or two.
QString unifiedStemTitle(const Json& question) {
    constexpr int kMaxLength = 140;
    const QString title = stemTitle(textOf(question, "question_text"));
    return title.size() > kMaxLength ? title.left(kMaxLength - 1) + QChar(0x2026) : title;
}

// A question's stem as plain text, tables included.
QString unifiedPlainStem(const Json& question, int maxLength = 140) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString stem = textOf(question, "question_text");
    stem.replace(tag, QStringLiteral(" "));
    stem.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    stem.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    stem = stem.simplified();
    return stem.size() > maxLength ? stem.left(maxLength - 1) + QChar(0x2026) : stem;
}

// The seeded accounts' history of bookmarks: a few bank MCQs and one of every other kind, so the
// demo student sees every kind. An account registered here starts with none.
Json unifiedSeed(SandboxState& s) {
    Json items = Json::array();
    int n = 0;
    for (const Json& q : unifiedQuestions(s)) {
        if (n >= 8) break;
        const QString qid = textOf(q, "_id");
        items.push_back({{"id", ("ub-mcq-" + qid).toStdString()}, {"kind", "mcq"}, {"question_id", qid.toStdString()},
                         {"at", unifiedIso(n * 3)}});
        ++n;
    }
    const Json& content = s.seed().get("content");
    int page = 1;
    for (const Json& note : content.value("notes", Json::array())) {
        items.push_back({{"id", ("ub-note-" + textOf(note, "_id") + "-p" + QString::number(page)).toStdString()},
                         {"kind", "notes"}, {"content_id", note.value("_id", "")}, {"title", note.value("title", "")},
                         {"page_number", page}, {"at", unifiedIso(page * 5)}});
        if (++page > 2) break;
    }
    int v = 0;
    for (const Json& video : content.value("videos", Json::array())) {
        items.push_back({{"id", ("ub-video-" + textOf(video, "_id")).toStdString()}, {"kind", "video"},
                         {"content_id", video.value("_id", "")}, {"title", video.value("title", "")},
                         {"timestamp", v == 0 ? 95.0 : 0.0}, {"level", v == 0 ? "specific" : "file"}, {"at", unifiedIso(2 + v * 17)}});
        if (++v > 1) break;
    }
    items.push_back({{"id", "ub-textbook-1"}, {"kind", "textbook"}, {"title", "Harrison's: Acute coronary syndromes"},
                     {"textbook_code", "HARR"}, {"chapter_number", 12}, {"book_page", 214}, {"at", unifiedIso(20)}});
    items.push_back({{"id", "ub-discussion-1"}, {"kind", "discussion"}, {"title", "Why V4R for RV infarction?"},
                     {"discussion_id", "disc-card-001"}, {"post_id", "post-1"}, {"at", unifiedIso(1)}});
    return items;
}

// A large account's bookmarks, `count` in all, newest first: every question of the bank, then the
// pages of the library's notes, moments of the lectures and textbook pages, in turn, one every
// hour or so back in time, so every kind and every grouping holds many.
void unifiedSeedLarge(SandboxState& s, const QString& uid, UnifiedUser& u, int count) {
    Json items = Json::array();
    QSet<QString> kept;  // a question is bookmarked once
    for (const QuestionBookmarkMark& m : questionBookmarksOf(uid)) kept.insert(m.questionId);
    for (const Json& item : u.items)
        if (item.value("kind", "") == "mcq") kept.insert(textOf(item, "question_id"));
    const auto at = [](int n) {
        return QDateTime::currentDateTimeUtc().addSecs(-qint64(n) * 3600).toString(Qt::ISODateWithMs).toStdString();
    };
    for (const Json& q : unifiedQuestions(s)) {
        if (int(items.size()) >= count) break;
        const QString qid = textOf(q, "_id");
        if (kept.contains(qid)) continue;
        items.push_back({{"id", ("ub-mcq-" + qid).toStdString()}, {"kind", "mcq"}, {"question_id", qid.toStdString()}, {"at", at(int(items.size()))}});
    }
    const Json& content = s.seed().get("content");
    const Json libraryNotes = content.value("library_notes", Json::array());
    QList<QPair<const Json*, int>> notePages;  // every page of every library note
    for (const Json& note : libraryNotes)
        for (int page = 1; page <= note.value("pages", 1); ++page) notePages.append({&note, page});
    const Json videos = content.value("videos", Json::array());
    int notesGiven = 0, momentsGiven = 0, pagesGiven = 0;
    while (int(items.size()) < count) {
        const int n = int(items.size());
        if (n % 3 == 0 && notesGiven < notePages.size()) {
            const auto [note, page] = notePages[notesGiven++];
            items.push_back({{"id", ("ub-note-" + textOf(*note, "_id") + "-p" + QString::number(page)).toStdString()}, {"kind", "notes"},
                             {"content_id", note->value("_id", "")}, {"title", note->value("title", "")}, {"page_number", page}, {"at", at(n)}});
        } else if (n % 3 == 1 && !videos.empty()) {
            // A lecture's moments every 30 s through its first hours.
            const Json& video = videos[std::size_t(momentsGiven) % videos.size()];
            const int second = 30 * (momentsGiven++ / int(videos.size()) + 1);
            items.push_back({{"id", ("ub-video-" + textOf(video, "_id") + "-t" + QString::number(second)).toStdString()}, {"kind", "video"},
                             {"content_id", video.value("_id", "")}, {"title", video.value("title", "")}, {"timestamp", double(second)},
                             {"level", "specific"}, {"at", at(n)}});
        } else {
            const int page = 1 + pagesGiven++;
            items.push_back({{"id", "ub-textbook-p" + std::to_string(page)}, {"kind", "textbook"},
                             {"title", QStringLiteral("Harrison's: page %1").arg(page).toStdString()}, {"textbook_code", "HARR"},
                             {"chapter_number", 1 + page / 40}, {"book_page", page}, {"at", at(n)}});
        }
    }
    for (Json& item : u.items) items.push_back(std::move(item));
    u.items = std::move(items);
}

// A seeded account's history: its bookmarked MCQs are question bookmarks like any toggled one
// (filed under the first test that lists them), so every paper that shows a question, and every
// toggle, reads and changes the one record the list shows; the other kinds stay as items.
void unifiedTakeSeed(SandboxState& s, const QString& uid, UnifiedUser& u) {
    for (const Json& item : unifiedSeed(s)) {
        if (item.value("kind", "") != "mcq") {
            u.items.push_back(item);
            continue;
        }
        const QString qid = textOf(item, "question_id");
        seedQuestionBookmark(uid, unifiedExamOf(s, qid), qid, textOf(item, "at"));
    }
}

UnifiedUser& unifiedUser(UnifiedBook& book, SandboxState& s, const QString& uid) {
    auto it = book.users.find(uid);
    if (it == book.users.end()) {
        it = book.users.insert(uid, UnifiedUser{});
        if (s.accounts().isSeeded(uid)) unifiedTakeSeed(s, uid, *it);
    }
    return *it;
}

// The outcome of the user's latest judged answer to a question.
struct UnifiedOutcome {
    std::optional<bool> correct;
    bool guessed = false;
    bool slow = false;
};

// Every judged answer of one student, read in one pass over their attempts: a large account
// holds thousands of bookmarks over a thousand attempts, and reading the attempts again for
// each bookmark made one list reply take seconds.
class UnifiedOutcomes {
public:
    UnifiedOutcomes(SandboxState& s, const QString& uid) : content_(s.content()) {
        for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) {
            if (!AttemptBook::judged(*ue)) continue;
            for (auto it = ue->answers.cbegin(); it != ue->answers.cend(); ++it) read(*ue, it.key(), it.value());
        }
        const QStringList errors = error_book_entries::activeQuestionIds(s, uid);
        inErrorBook_ = QSet<QString>(errors.cbegin(), errors.cend());
    }

    // Whether the error book holds the question as an active entry: its list, its counts and a
    // bookmark's tag are one book, a question added to it by hand included.
    bool inErrorBook(const QString& questionId) const { return inErrorBook_.contains(questionId); }

    // A bookmarked question shows its latest judged answer, in whichever paper or mode it was
    // given (a test, a mock, a practice, a custom test, a practice of bookmarks), whatever paper
    // it was bookmarked from: the student's latest word on the question is what its tag says.
    UnifiedOutcome of(const QString& questionId) const {
        const Latest anywhere = latest_.value(questionId);
        return outcome(anywhere.given);
    }

    // Whether the question has an answer given in a session over bookmarks (the practice
    // dashboard counts those, not answers given to it in other papers).
    bool answeredOverBookmarks(const QString& questionId) const { return inPaper_.contains({QString::fromLatin1(kBookmarksPaper), questionId}); }

private:
    // An answer and its attempt; the outcome's figures are read from it only when asked for,
    // as the time spent is worked out from the attempt's clock.
    struct Given {
        const AttemptBook::UserExam* exam = nullptr;
        const AttemptBook::Answer* answer = nullptr;
        int order = -1;  // when it was read: the attempts are read oldest first
    };
    // The paper the practices of bookmarks are attempts of.
    static constexpr const char* kBookmarksPaper = "bookmarks";
    struct Latest {
        Given given;
    };

    // The attempts are read oldest first, but an older attempt may be answered after a newer one
    // (a paused test resumed): the answer's own time decides which is the latest.
    void read(const AttemptBook::UserExam& ue, const QString& questionId, const AttemptBook::Answer& a) {
        if (!a.attempted && a.selected.isEmpty()) return;
        Latest& anywhere = latest_[questionId];
        const int order = read_++;
        if (!anywhere.given.answer || anywhere.given.answer->updatedAt <= a.updatedAt) anywhere.given = {&ue, &a, order};
        if (!a.selected.isEmpty()) inPaper_[{ue.examId, questionId}] = {&ue, &a, order};
    }

    UnifiedOutcome outcome(const Given& given) const {
        UnifiedOutcome out;
        if (!given.exam) return out;
        out.correct = AttemptBook::isRight(*given.exam, *given.answer, content_);
        out.guessed = !given.answer->guess.isEmpty();
        out.slow = AttemptBook::secondsOn(*given.exam, *given.answer) > 90;
        return out;
    }

    const ContentBank& content_;
    QHash<QString, Latest> latest_;                   // by question id
    QHash<QPair<QString, QString>, Given> inPaper_;   // by exam id and question id
    int read_ = 0;
    QSet<QString> inErrorBook_;
};

Json unifiedMcqRow(SandboxState& s, const UnifiedOutcomes& outcomes, const QString& id, const QString& questionId, QString examId,
                   const std::string& at) {
    const Json* q = s.content().question(questionId);
    if (!q) return nullptr;
    if (examId.isEmpty()) examId = unifiedExamOf(s, questionId);
    const bool mock = unifiedIsMockExam(s, examId);
    const UnifiedOutcome o = outcomes.of(questionId);
    const QString stem = unifiedStemTitle(*q);
    Json row{{"id", id.toStdString()}, {"type", mock ? "mock" : "mcq"}, {"source", mock ? "mock_exam" : "mcq_bank"},
             {"title", stem.toStdString()}, {"subtitle", q->value("subtopicName", "")},
             {"topic_name", q->value("topicName", "")}, {"book_source", ""}, {"bookmarked_at", at},
             {"deep_link", ("morventazqd://mcq/" + questionId).toStdString()}, {"question_id", questionId.toStdString()},
             {"exam_id", examId.toStdString()}, {"mcq_display_id", q->value("mcq_display_id", "")},
             {"bookmark_level", "specific"}, {"in_error_book", outcomes.inErrorBook(questionId)}, {"error_book_progress", 0},
             {"error_book_graduated", false}, {"was_guessed", o.guessed}, {"is_slow", o.slow}};
    row["is_correct"] = o.correct ? Json(*o.correct) : Json(nullptr);
    return row;
}

// Where the catalogue places each note and lecture, by its id: its own topic (none for a
// subject's notes, which cover the whole subject), its subject, and a note's PDF. Read once: the
// catalogue does not change.
struct UnifiedContentPlace {
    QString topic, subject, pdf;
};
const QHash<QString, UnifiedContentPlace>& unifiedContentPlaces(SandboxState& s) {
    static const QHash<QString, UnifiedContentPlace> places = [&s] {
        QHash<QString, QString> subjectOf, topicOf;
        QHash<QString, UnifiedContentPlace> out;
        for (const Json& c : s.seed().get("subjects").value("categories", Json::array())) {
            subjectOf.insert(textOf(c, "_id"), textOf(c, "category_name"));
            for (const Json& sub : c.value("subcategories", Json::array()))
                for (const Json& t : sub.value("topics", Json::array())) topicOf.insert(textOf(t, "_id"), textOf(t, "topic_name"));
        }
        const Json& content = s.seed().get("content");
        for (const char* list : {"notes", "library_notes", "videos"})
            for (const Json& item : content.value(list, Json::array()))
                out.insert(textOf(item, "_id"), {topicOf.value(textOf(item, "topic_id")), subjectOf.value(textOf(item, "category_id")),
                                                 textOf(item, "pdf_url").section(QStringLiteral("/media/"), 1)});
        return out;
    }();
    return places;
}

// The heading of a page of a note's PDF (its first line names what the page is about); empty
// when the sandbox holds no such page.
QString unifiedPageHeading(const QString& pdf, int page) {
    if (pdf.isEmpty() || page < 1) return {};
    for (const MediaGenerator::Document& d : MediaCatalogue::documents())
        if (d.name == pdf) return d.pages.value(page - 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    return {};
}

// A note or a lecture sits under its own topic; a page of a subject's notes under the topic its
// page is headed with, else its subject; the seeded textbook chapter and discussion are about
// acute coronary syndromes.
std::string unifiedTopicOf(SandboxState& s, const Json& item) {
    const auto place = unifiedContentPlaces(s).constFind(textOf(item, "content_id"));
    if (place == unifiedContentPlaces(s).constEnd()) return "Acute coronary syndromes";
    if (!place->topic.isEmpty()) return place->topic.toStdString();
    const Json& page = item.contains("page_number") ? item["page_number"] : Json();
    const QString heading = unifiedPageHeading(place->pdf, page.is_number() ? page.get<int>() : 0);
    const QString topic = heading.isEmpty() ? place->subject : heading;
    return topic.isEmpty() ? std::string("Acute coronary syndromes") : topic.toStdString();
}

Json unifiedOtherRow(SandboxState& s, const Json& item) {
    const std::string kind = item.value("kind", "");
    Json row{{"id", item.value("id", "")}, {"type", kind}, {"source", kind == "discussion" ? "discussion" : kind},
             {"title", item.value("title", "")}, {"subtitle", ""}, {"topic_name", unifiedTopicOf(s, item)},
             {"book_source", kind == "textbook" ? "Harrison's" : ""}, {"bookmarked_at", item.value("at", "")},
             {"deep_link", ""}, {"bookmark_level", item.value("level", "specific")}};
    for (const char* key : {"content_id", "page_number", "timestamp", "textbook_code", "chapter_number", "book_page",
                            "discussion_id", "post_id"})
        if (item.contains(key)) row[key] = item[key];
    return row;
}

// The whole-video saves of the lecture player, newest first, as file-level video rows; a lecture
// the seeded list already holds at file level is not listed twice, and only catalogue lectures show.
void unifiedAddVideoFileSaves(SandboxState& s, const QString& uid, const UnifiedUser& u, Json& all) {
    const auto saves = videoFileBookmarksOf(uid);
    for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
        const bool seeded = std::any_of(u.items.begin(), u.items.end(), [&](const Json& item) {
            return textOf(item, "kind") == QLatin1String("video") && textOf(item, "level") == QLatin1String("file") &&
                   textOf(item, "content_id") == it->contentId;
        });
        if (seeded) continue;
        for (const Json& video : s.seed().get("content").value("videos", Json::array())) {
            if (textOf(video, "_id") != it->contentId) continue;
            all.push_back(unifiedOtherRow(s, Json{{"id", ("ub-vfile-" + it->contentId).toStdString()}, {"kind", "video"},
                                               {"content_id", it->contentId.toStdString()}, {"title", video.value("title", "")},
                                               {"timestamp", 0.0}, {"level", "file"}, {"at", it->at.toStdString()}}));
            break;
        }
    }
}

// Every bookmark of the user, newest first, with tags attached.
Json unifiedFreshRows(UnifiedBook& book, SandboxState& s, const QString& uid) {
    UnifiedUser& u = unifiedUser(book, s, uid);
    const UnifiedOutcomes outcomes(s, uid);
    Json all = Json::array();
    QSet<QString> questions;
    const auto marks = questionBookmarksOf(uid);
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
        if (questions.contains(it->questionId)) continue;
        Json row = unifiedMcqRow(s, outcomes, QStringLiteral("ub-q-") + it->questionId, it->questionId, it->examId, it->at.toStdString());
        if (row.is_null()) continue;
        questions.insert(it->questionId);
        all.push_back(row);
    }
    unifiedAddVideoFileSaves(s, uid, u, all);
    for (const Json& item : u.items) {
        const std::string kind = item.value("kind", "");
        if (kind == "mcq") {
            const QString qid = textOf(item, "question_id");
            if (questions.contains(qid)) continue;
            Json row = unifiedMcqRow(s, outcomes, textOf(item, "id"), qid, {}, item.value("at", ""));
            if (row.is_null()) continue;
            questions.insert(qid);
            all.push_back(row);
        } else {
            all.push_back(unifiedOtherRow(s, item));
        }
    }
    for (Json& row : all) {
        if (const QString at = u.lookedAt.value(textOf(row, "question_id")); !at.isEmpty()) row["last_reviewed_at"] = at.toStdString();
        Json tags = Json::array();
        for (const QString& t : u.tags.value(textOf(row, "id"))) tags.push_back(t.toStdString());
        row["tags"] = tags;
    }
    return all;
}

const Json& unifiedAll(UnifiedBook& book, SandboxState& s, const QString& uid) {
    return book.rows[uid].get(s, [&] { return unifiedFreshRows(book, s, uid); });
}

bool unifiedHasTag(const Json& row, const QString& tag) {
    if (tag == QLatin1String("wrong")) return row.value("is_correct", Json()) == Json(false);
    if (tag == QLatin1String("correct")) return row.value("is_correct", Json()) == Json(true);
    if (tag == QLatin1String("guessed")) return row.value("was_guessed", false) == true;
    if (tag == QLatin1String("slow")) return row.value("is_slow", false) == true;
    if (tag == QLatin1String("error_book")) return row.value("in_error_book", false) == true;
    return false;
}

bool unifiedIsMcqRow(const Json& row) {
    const std::string t = row.value("type", "");
    return t == "mcq" || t == "mock";
}

Json unifiedStats(const Json& all) {
    QMap<QString, int> byType, bySource;
    Json tags{{"wrong", 0}, {"guessed", 0}, {"slow", 0}, {"correct", 0}, {"error_book", 0}};
    QStringList topics, books;
    for (const Json& row : all) {
        byType[textOf(row, "type")]++;
        bySource[textOf(row, "source")]++;
        for (auto it = tags.begin(); it != tags.end(); ++it)
            if (unifiedHasTag(row, QString::fromStdString(it.key()))) it.value() = it.value().get<int>() + 1;
        const QString topic = textOf(row, "topic_name");
        if (!topic.isEmpty() && !topics.contains(topic)) topics << topic;
        const QString bookName = textOf(row, "book_source");
        if (!bookName.isEmpty() && !books.contains(bookName)) books << bookName;
    }
    Json types = Json::object(), sources = Json::object(), topicList = Json::array(), bookList = Json::array();
    for (auto it = byType.begin(); it != byType.end(); ++it) types[it.key().toStdString()] = it.value();
    for (auto it = bySource.begin(); it != bySource.end(); ++it) sources[it.key().toStdString()] = it.value();
    for (const QString& t : topics) topicList.push_back(t.toStdString());
    for (const QString& b : books) bookList.push_back(b.toStdString());
    return Json{{"total", all.size()}, {"by_type", types}, {"by_source", sources}, {"mcq_tags", tags},
                {"topics", topicList}, {"books", bookList}};
}

// The figures of the user's whole list, kept as long as the rows.
const Json& unifiedAllStats(UnifiedBook& book, SandboxState& s, const QString& uid) {
    return book.stats[uid].get(s, [&] { return unifiedStats(unifiedAll(book, s, uid)); });
}

// A bounded integer query value; nothing when it is absent, out of range or not a number.
std::optional<int> unifiedIntQuery(const Request& q, const char* key, int fallback, int low, int high) {
    const QString text = q.queryValue(QString::fromLatin1(key));
    if (text.isEmpty()) return fallback;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high) return std::nullopt;
    return v;
}

// The ids of a body's "ids" list; nothing when it is missing, too long or holds no texts.
std::optional<QStringList> unifiedIds(const BodyReader& body, const char* key = "ids") {
    if (!body.value(key).is_array()) return std::nullopt;
    QStringList out = body.texts(key);
    if (out.size() > kUnifiedMaxIds) return std::nullopt;
    return out;
}

// A list request's filters, read from its query once rather than for each of thousands of rows.
class UnifiedFilter {
public:
    explicit UnifiedFilter(const Request& q)
        : type_(q.queryValue(QStringLiteral("type")).toStdString()), topic_(q.queryValue(QStringLiteral("topic"))),
          bookSource_(q.queryValue(QStringLiteral("book_source"))),
          tags_(q.queryValue(QStringLiteral("tags")).split(QLatin1Char(','), Qt::SkipEmptyParts)),
          text_(q.queryValue(QStringLiteral("q")).trimmed().toLower()) {}

    bool matches(const Json& row) const {
        if (!type_.empty() && type_ != "all" && row.value("type", "") != type_) return false;
        if (!topic_.isEmpty() && textOf(row, "topic_name") != topic_) return false;
        if (!bookSource_.isEmpty() && textOf(row, "book_source") != bookSource_) return false;
        if (!tags_.isEmpty() && std::none_of(tags_.begin(), tags_.end(), [&](const QString& tag) { return unifiedHasTag(row, tag); }))
            return false;
        if (!text_.isEmpty()) {
            const QString hay = (textOf(row, "title") + QLatin1Char(' ') + textOf(row, "topic_name") + QLatin1Char(' ') +
                                 textOf(row, "mcq_display_id")).toLower();
            if (!hay.contains(text_)) return false;
        }
        return true;
    }

private:
    std::string type_;
    QString topic_;
    QString bookSource_;
    QStringList tags_;
    QString text_;
};

void unifiedSort(std::vector<const Json*>& rows, const QString& sort) {
    // Newest first is the order the rows come in. Each row's key is read once and the rows are
    // sorted by address, as a large account sorts thousands.
    const auto byKey = [&rows](auto keyOf) {
        using Key = decltype(keyOf(*rows.front()));
        std::vector<std::pair<Key, const Json*>> keyed;
        keyed.reserve(rows.size());
        for (const Json* row : rows) keyed.emplace_back(keyOf(*row), row);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) rows[i] = keyed[i].second;
    };
    if (rows.empty()) return;
    if (sort == QLatin1String("topic"))
        byKey([](const Json& r) { return textOf(r, "topic_name"); });
    else if (sort == QLatin1String("type"))
        byKey([](const Json& r) { return textOf(r, "source"); });
    else if (sort == QLatin1String("priority"))  // wrong answers first, then guesses
        byKey([](const Json& r) { return -((unifiedHasTag(r, "wrong") ? 2 : 0) + (unifiedHasTag(r, "guessed") ? 1 : 0)); });
}

void unifiedList(UnifiedBook& book, SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const auto page = unifiedIntQuery(q, "page", 1, 1, 1000);
    const auto limit = unifiedIntQuery(q, "limit", 50, 1, 500);
    if (!page || !limit) return reply::fail(r, Status::BadRequest, QStringLiteral("page and limit must be in range"));
    const Json& all = unifiedAll(book, s, *uid);
    const Json& stats = unifiedAllStats(book, s, *uid);
    const UnifiedFilter filter(q);
    std::vector<const Json*> matching;
    for (const Json& row : all)
        if (filter.matches(row)) matching.push_back(&row);
    unifiedSort(matching, q.queryValue(QStringLiteral("sort")));
    const int from = (*page - 1) * *limit;
    Json slice = Json::array();
    for (int i = from; i < int(matching.size()) && i < from + *limit; ++i) slice.push_back(*matching[i]);
    reply::json(r, Json{{"success", true},
                        {"data", {{"stats", stats}, {"bookmarks", slice}, {"total_filtered", matching.size()},
                                  {"page", *page}, {"has_more", from + *limit < int(matching.size())}}}});
}

// The tree's groups hold the rows by address: a large account's thousands of rows are grouped
// two or three levels deep, and copying them at each level made the tree's reply slow.
using UnifiedRows = QList<const Json*>;

UnifiedRows unifiedRowsOf(const Json& all) {
    UnifiedRows rows;
    rows.reserve(qsizetype(all.size()));
    for (const Json& row : all) rows.append(&row);
    return rows;
}

Json unifiedLeaf(const QString& name, const UnifiedRows& rows) {
    Json leaf{{"name", name.toStdString()}, {"topic", name.toStdString()}, {"count", rows.size()}};
    int mcq = 0, mock = 0, notes = 0, video = 0, textbook = 0, discussion = 0, wrong = 0, guessed = 0, errors = 0;
    Json preview = Json::array();
    for (const Json* rowAt : rows) {
        const Json& row = *rowAt;
        const std::string t = row.value("type", "");
        mcq += t == "mcq";
        mock += t == "mock";
        notes += t == "notes";
        video += t == "video";
        textbook += t == "textbook";
        discussion += t == "discussion";
        wrong += unifiedHasTag(row, "wrong");
        guessed += unifiedHasTag(row, "guessed");
        errors += unifiedHasTag(row, "error_book");
        if (preview.size() < 3) preview.push_back(row);
    }
    leaf.update(Json{{"mcq_count", mcq}, {"mock_count", mock}, {"notes_count", notes}, {"video_count", video},
                     {"textbook_count", textbook}, {"discussion_count", discussion}, {"wrong", wrong}, {"guessed", guessed}, {"error_book", errors},
                     {"preview", preview}});
    return leaf;
}

// Rows grouped by a key, in order of first appearance.
QList<QPair<QString, UnifiedRows>> unifiedGroups(const UnifiedRows& rows, const std::function<QString(const Json&)>& key) {
    QList<QPair<QString, UnifiedRows>> out;
    QHash<QString, qsizetype> at;  // group name -> its place in `out`
    for (const Json* row : rows) {
        QString k = key(*row);
        if (k.isEmpty()) k = QStringLiteral("Untitled");
        const auto found = at.constFind(k);
        if (found == at.constEnd()) {
            at.insert(k, out.size());
            out.append({k, {row}});
        } else {
            out[*found].second.append(row);
        }
    }
    return out;
}

// What a group of one kind or source is called on screen; a topic keeps its own name.
QString unifiedGroupLabel(const QString& key) {
    static const QHash<QString, QString> labels{
        {QStringLiteral("mcq"), QStringLiteral("MCQs")},          {QStringLiteral("mock"), QStringLiteral("Mock Exam")},
        {QStringLiteral("notes"), QStringLiteral("Notes")},       {QStringLiteral("video"), QStringLiteral("Videos")},
        {QStringLiteral("textbook"), QStringLiteral("Textbooks")}, {QStringLiteral("discussion"), QStringLiteral("Discussions")},
        {QStringLiteral("mcq_bank"), QStringLiteral("MCQ Bank")}, {QStringLiteral("mock_exam"), QStringLiteral("Mock Exam")}};
    return labels.value(key, key);
}

Json unifiedTree(const Json& all, const QString& groupBy) {
    const UnifiedRows rows = unifiedRowsOf(all);
    const auto topicOf = [](const Json& r) { return textOf(r, "topic_name"); };
    if (groupBy == QLatin1String("topic")) {
        Json list = Json::array();
        for (const auto& [name, group] : unifiedGroups(rows, topicOf)) list.push_back(unifiedLeaf(name, group));
        return list;
    }
    std::function<QString(const Json&)> first = [](const Json& r) { return textOf(r, "type"); };
    if (groupBy == QLatin1String("source")) first = [](const Json& r) { return textOf(r, "source"); };
    if (groupBy == QLatin1String("subtopic")) first = topicOf;
    const auto second = groupBy == QLatin1String("subtopic") ? std::function<QString(const Json&)>([](const Json& r) { return textOf(r, "subtitle"); })
                                                             : std::function<QString(const Json&)>(topicOf);
    const bool three = groupBy == QLatin1String("hierarchy") || groupBy == QLatin1String("mock");
    Json tree = Json::object();
    for (const auto& [name, group] : unifiedGroups(rows, three ? std::function<QString(const Json&)>([](const Json& r) { return textOf(r, "source"); }) : first)) {
        Json children = Json::object();
        if (three) {
            for (const auto& [subName, sub] : unifiedGroups(group, first)) {
                Json leaves = Json::object();
                for (const auto& [leafName, leafRows] : unifiedGroups(sub, topicOf)) leaves[leafName.toStdString()] = unifiedLeaf(leafName, leafRows);
                children[subName.toStdString()] = Json{{"name", unifiedGroupLabel(subName).toStdString()}, {"total", sub.size()}, {"topics", leaves}};
            }
            tree[name.toStdString()] = Json{{"name", unifiedGroupLabel(name).toStdString()}, {"total", group.size()}, {"subcategories", children}};
        } else {
            for (const auto& [leafName, leafRows] : unifiedGroups(group, second)) children[leafName.toStdString()] = unifiedLeaf(leafName, leafRows);
            const QString label = groupBy == QLatin1String("subtopic") ? name : unifiedGroupLabel(name);
            tree[name.toStdString()] = Json{{"name", label.toStdString()}, {"total", group.size()}, {"topics", children}};
        }
    }
    return tree;
}

// Removes bookmarks by id from the user's set; the count removed.
int unifiedRemove(UnifiedBook& book, SandboxState& s, const QString& uid, const QStringList& ids) {
    UnifiedUser& u = unifiedUser(book, s, uid);
    int removed = 0;
    for (const QString& id : ids) {
        if (id.startsWith(QLatin1String("ub-q-"))) {
            removed += forgetQuestionBookmark(uid, id.mid(5)) ? 1 : 0;
            continue;
        }
        if (id.startsWith(QLatin1String("ub-vfile-"))) {
            removed += forgetVideoFileBookmarks(uid, id.mid(9)) > 0 ? 1 : 0;
            u.tags.remove(id);
            continue;
        }
        const auto before = u.items.size();
        u.items.erase(std::remove_if(u.items.begin(), u.items.end(), [&](const Json& it) { return textOf(it, "id") == id; }),
                      u.items.end());
        removed += u.items.size() != before ? 1 : 0;
        u.tags.remove(id);
    }
    return removed;
}

QStringList unifiedQuestionIdsWhere(const Json& all, const std::function<bool(const Json&)>& keep) {
    QStringList out;
    for (const Json& row : all)
        if (unifiedIsMcqRow(row) && keep(row)) out << textOf(row, "question_id");
    return out;
}

// Where a practice goes on: its first question in paper order without an answer; -1 when every
// one has one (a practice has no submission: answering the last question ends it).
int unifiedNextQuestion(const AttemptBook::UserExam& ue) {
    for (int i = 0; i < ue.paper.size(); ++i)
        if (!ue.answers.contains(ue.paper[i])) return i;
    return -1;
}

// The student's practice over bookmarks still to be gone on with whose questions are exactly
// `questionIds` (in any order): not handed in, not closed, and with a question left unanswered.
const AttemptBook::UserExam* unifiedOpenPracticeOver(UnifiedBook& book, SandboxState& s, const QString& uid,
                                                     const QStringList& questionIds) {
    const QSet<QString> wanted(questionIds.begin(), questionIds.end());
    const AttemptBook::UserExam* newest = nullptr;
    const UnifiedUser& user = unifiedUser(book, s, uid);
    for (const QString& id : user.practiceAttempts) {
        const AttemptBook::UserExam* ue = s.attempts().find(id);
        if (!ue || !ue->practice || user.readings.contains(id) || ue->submitted || ue->closed || unifiedNextQuestion(*ue) < 0) continue;
        if (QSet<QString>(ue->paper.begin(), ue->paper.end()) != wanted) continue;
        if (!newest || ue->createdAt > newest->createdAt) newest = ue;
    }
    return newest;
}

// An attempt over bookmarked questions; its id, or empty when there are no questions. A practice
// over the very questions of one the student left part-way is that practice, taken up again:
// one set of bookmarks has one practice in progress, the one its progress block resumes.
QString unifiedStartAttempt(UnifiedBook& book, SandboxState& s, const QString& uid, const QStringList& questionIds,
                            const QString& title, const QString& mode) {
    if (questionIds.isEmpty()) return {};
    if (mode == QLatin1String("practice"))
        if (const AttemptBook::UserExam* open = unifiedOpenPracticeOver(book, s, uid, questionIds)) return open->id;
    AttemptBook::UserExam& ue = s.attempts().createForPaper(uid, QStringLiteral("bookmarks"), questionIds, BodyReader::none());
    ue.kind = QStringLiteral("custom");
    ue.title = title.isEmpty() ? QStringLiteral("Bookmarked MCQs") : title.left(80);
    ue.practice = mode != QLatin1String("test");
    ue.duration = AttemptBook::hms(int(questionIds.size()) * 60);  // a minute a question
    unifiedUser(book, s, uid).practiceAttempts.insert(ue.id);
    if (mode == QLatin1String("read")) unifiedUser(book, s, uid).readings.insert(ue.id);
    return ue.id;
}

void unifiedOk(Response& r, const Json& data) { reply::json(r, Json{{"success", true}, {"data", data}}); }

// The practice over bookmarks the student left part-way: the newest one not handed in with a
// question still to answer. One left before its first answer counts too: leaving a practice
// promises it can be resumed, and the student's own paused list offers it as well. A reading of
// the questions is no practice to go back to.
const AttemptBook::UserExam* unifiedPracticeInProgress(UnifiedBook& book, SandboxState& s, const QString& uid) {
    const AttemptBook::UserExam* newest = nullptr;
    const UnifiedUser& user = unifiedUser(book, s, uid);
    for (const QString& id : user.practiceAttempts) {
        const AttemptBook::UserExam* ue = s.attempts().find(id);
        if (!ue || !ue->practice || user.readings.contains(id) || ue->submitted || ue->closed || unifiedNextQuestion(*ue) < 0) continue;
        if (!newest || ue->createdAt > newest->createdAt) newest = ue;
    }
    return newest;
}

void unifiedAddReads(SandboxServer& server, std::shared_ptr<UnifiedBook> book);
void unifiedAddWrites(SandboxServer& server, std::shared_ptr<UnifiedBook> book);
void unifiedAddStudy(SandboxServer& server, std::shared_ptr<UnifiedBook> book);
void unifiedAddSources(SandboxServer& server, std::shared_ptr<UnifiedBook> book);

// Saved 14 or more whole days ago and not gone over since (no answer on record, not opened with
// its answer): the hub's "getting stale" test, so its count and the clean-up agree.
bool unifiedNeverReviewedSince(const Json& row) {
    if (!row.value("is_correct", Json()).is_null() || !textOf(row, "last_reviewed_at").isEmpty()) return false;
    QDateTime at = QDateTime::fromString(textOf(row, "bookmarked_at"), Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(textOf(row, "bookmarked_at"), Qt::ISODate);
    return at.isValid() && at.msecsTo(QDateTime::currentDateTimeUtc()) / (24LL * 3600 * 1000) >= 14;
}

// The bookmarks the server proposes to remove: MCQs answered right without a guess, and
// bookmarks saved two weeks ago or more and never reviewed since; not those the student kept.
Json unifiedCleanup(UnifiedBook& book, SandboxState& s, const QString& uid) {
    Json candidates = Json::array();
    const QSet<QString> kept = book.users.value(uid).keptFromCleanup;
    for (const Json& row : unifiedAll(book, s, uid)) {
        if (kept.contains(textOf(row, "id"))) continue;
        const bool mastered = unifiedIsMcqRow(row) && unifiedHasTag(row, "correct") && !unifiedHasTag(row, "guessed");
        const bool ancient = !mastered && unifiedNeverReviewedSince(row);
        if (!mastered && !ancient) continue;
        candidates.push_back({{"bookmark_id", row.value("id", "")}, {"type", mastered ? "mastered" : "ancient_unreviewed"},
                              {"reason", mastered ? "Answered correctly without guessing" : "Saved over two weeks ago and never reviewed"},
                              {"question_text", row.value("title", "")}, {"mcq_display_id", row.value("mcq_display_id", "")}});
    }
    return Json{{"candidates", candidates}, {"total", candidates.size()}};
}

}  // namespace

SANDBOX_ROUTES(unified_bookmarks) {
    auto book = std::make_shared<UnifiedBook>();
    server.state().onReset([book] {
        book->users.clear();
        book->rows.clear();
        book->stats.clear();
    });
    SandboxState* state = &server.state();
    // A seeded account's bookmarked questions are in every reader's count from the first read,
    // not only once this list has been opened.
    fileSeededBookmarksWith([state, weak = std::weak_ptr<UnifiedBook>(book)](const QString& uid) {
        if (const auto b = weak.lock()) unifiedUser(*b, *state, uid);
    });
    server.state().onLargeAccount([state, book](const QString& uid, const LargeAccount& sizes) {
        unifiedSeedLarge(*state, uid, unifiedUser(*book, *state, uid), sizes.bookmarks);
    });
    // The hub's outcome counts of the student's bookmarked questions, as its statistics serve them.
    state->addFigures("bookmarks", [state, book](const QString& uid) {
        const Json& stats = unifiedAllStats(*book, *state, uid);
        return Json{{"total", stats["total"]}, {"wrong", stats["mcq_tags"]["wrong"]}, {"correct", stats["mcq_tags"]["correct"]}};
    });
    unifiedAddReads(server, book);
    unifiedAddWrites(server, book);
    unifiedAddStudy(server, book);
    unifiedAddSources(server, book);
}

namespace {

void unifiedAddReads(SandboxServer& server, std::shared_ptr<UnifiedBook> book) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/bookmarks/unified", [s, book](const Request& q, Response& r) { unifiedList(*book, *s, q, r); });
    router.add("GET", "/api/bookmarks/unified/grouped", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        static const QStringList kGroupings{"hierarchy", "topic", "subtopic", "type", "mock", "source"};
        const QString groupBy = q.queryValue(QStringLiteral("group_by"));
        if (!kGroupings.contains(groupBy)) return reply::fail(r, Status::BadRequest, QStringLiteral("unknown group_by"));
        unifiedOk(r, Json{{"group_by", groupBy.toStdString()}, {"tree", unifiedTree(unifiedAll(*book, *s, *uid), groupBy)}});
    });
    router.add("GET", "/api/bookmarks/unified/filter-facets", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString topic = q.queryValue(QStringLiteral("topic"));
        Json rows = Json::array();
        for (const Json& row : unifiedAll(*book, *s, *uid))
            if (unifiedIsMcqRow(row) && (topic.isEmpty() || textOf(row, "topic_name") == topic)) rows.push_back(row);
        const Json stats = unifiedStats(rows);
        unifiedOk(r, Json{{"mcq_tags", stats["mcq_tags"]},
                          {"by_source", {{"mcq_bank", stats["by_source"].value("mcq_bank", 0)},
                                         {"mock_exam", stats["by_source"].value("mock_exam", 0)}}}});
    });
    router.add("GET", "/api/bookmarks/unified/suggestions", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const auto limit = unifiedIntQuery(q, "limit", 15, 1, 50);
        if (!limit) return reply::fail(r, Status::BadRequest, QStringLiteral("limit must be 1 to 50"));
        QSet<QString> have;
        for (const Json& row : unifiedAll(*book, *s, *uid)) have.insert(textOf(row, "question_id"));
        Json list = Json::array();
        // Judged answers worth a bookmark that the student has not bookmarked yet: a wrong one
        // (its question is in the error book), a right guess, or a right answer that took more
        // than 90 seconds (the same rules as the outcome tags of the list).
        for (const AttemptBook::UserExam* ue : s->attempts().ofUser(*uid)) {
            if (!AttemptBook::judged(*ue)) continue;
            for (const AttemptBook::Answer& a : ue->answers) {
                if (int(list.size()) >= *limit || have.contains(a.questionId)) continue;
                const bool wrong = AttemptBook::isWrong(*ue, a, s->content());
                const bool right = AttemptBook::isRight(*ue, a, s->content());
                const char* type = wrong ? "in_error_book"
                                   : right && !a.guess.isEmpty() ? "lucky_guess"
                                   : right && AttemptBook::secondsOn(*ue, a) > 90 ? "slow_correct"
                                                                                   : nullptr;
                if (!type) continue;
                const Json* question = s->content().question(a.questionId);
                if (!question) continue;
                have.insert(a.questionId);
                const std::string stem = unifiedStemTitle(*question).toStdString();
                const char* reason = wrong ? "In your error book: answered wrongly"
                                     : right && !a.guess.isEmpty() ? "Guessed right: lock it in"
                                                                   : "Correct, but took over 90 s";
                list.push_back({{"question_id", a.questionId.toStdString()}, {"exam_id", ue->examId.toStdString()}, {"type", type},
                                {"title", stem}, {"question_text", stem}, {"topic_name", question->value("topicName", "")},
                                {"mcq_display_id", question->value("mcq_display_id", "")}, {"reason", reason}});
            }
        }
        unifiedOk(r, Json{{"suggestions", list}});
    });
    router.add("GET", "/api/v2/passport", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const Json* question =
            passportQuestionOf(*s, q.queryValue(QStringLiteral("questionId")), q.queryValue(QStringLiteral("mcqDisplayId")));
        if (!question) return reply::json(r, Json{{"success", false}, {"message", "Question not found"}}, Status::NotFound);
        // Opened with its answer: the question has been looked at again since it was saved.
        book->users[*uid].lookedAt.insert(textOf(*question, "_id"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        Json options = Json::array();
        int correct = -1, i = 0;
        const std::string key = question->value("correct_option", Json("")).is_string() ? question->value("correct_option", std::string()) : "";
        for (const Json& o : question->value("options", Json::array())) {
            if (o.value("value", "") == key || o.value("_id", "") == key) correct = i;
            options.push_back({{"value", o.value("value", "")}, {"text", o.value("answer_title", "")},
                               {"answer_title", o.value("answer_title", "")}});
            ++i;
        }
        const QString stem = unifiedPlainStem(*question, 4000);
        Json data{{"question", {{"question_id", question->value("_id", "")}, {"mcq_display_id", question->value("mcq_display_id", "")},
                                {"question_text", stem.toStdString()}, {"options", options},
                                {"correct_option_index", correct < 0 ? Json(nullptr) : Json(correct)},
                                {"explanation", question->value("concise_explanation", question->value("explanation", ""))}}}};
        passportAddDetails(*s, *uid, *question, data);
        unifiedOk(r, data);
    });
}

void unifiedAddWrites(SandboxServer& server, std::shared_ptr<UnifiedBook> book) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/bookmarks/unified/bulk-remove", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const auto ids = unifiedIds(q.body);
        if (!ids) return reply::fail(r, Status::BadRequest, QStringLiteral("ids: a list of at most 500"));
        unifiedOk(r, Json{{"removed", unifiedRemove(*book, *s, *uid, *ids)}});
    });
    router.add("DELETE", "/api/bookmarks/unified/:id", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const int removed = unifiedRemove(*book, *s, *uid, {q.params.value(QStringLiteral("id"))});
        if (removed == 0) return reply::fail(r, Status::NotFound, QStringLiteral("bookmark not found"));
        unifiedOk(r, Json{{"removed", removed}});
    });
    router.add("POST", "/api/bookmarks/unified/bulk-tag", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const auto ids = unifiedIds(body);
        const auto tags = unifiedIds(body, "tags");
        if (!ids || !tags || tags->size() > kUnifiedMaxTags)
            return reply::fail(r, Status::BadRequest, QStringLiteral("ids and at most 20 tags are required"));
        QStringList clean;
        for (const QString& t : *tags)
            if (!t.trimmed().isEmpty() && t.size() <= kUnifiedMaxTagLength && !clean.contains(t.trimmed())) clean << t.trimmed();
        QSet<QString> known;
        for (const Json& row : unifiedAll(*book, *s, *uid)) known.insert(textOf(row, "id"));
        UnifiedUser& u = unifiedUser(*book, *s, *uid);
        int updated = 0;
        for (const QString& id : *ids) {
            if (!known.contains(id)) continue;
            u.tags[id] = clean;
            ++updated;
        }
        unifiedOk(r, Json{{"updated", updated}});
    });
    router.add("GET", "/api/bookmarks/unified/cleanup", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        unifiedOk(r, unifiedCleanup(*book, *s, *uid));
    });
    router.add("POST", "/api/bookmarks/unified/cleanup/apply", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const auto ids = unifiedIds(q.body);
        if (!ids) return reply::fail(r, Status::BadRequest, QStringLiteral("ids: a list of at most 500"));
        // What was proposed and not removed, the student chose to keep: it is not proposed again.
        QSet<QString> proposed;
        const Json offered = unifiedCleanup(*book, *s, *uid);
        for (const Json& c : offered["candidates"]) proposed.insert(textOf(c, "bookmark_id"));
        const int removed = unifiedRemove(*book, *s, *uid, *ids);
        if (removed > 0)
            for (const QString& id : proposed)
                if (!ids->contains(id)) book->users[*uid].keptFromCleanup.insert(id);
        unifiedOk(r, Json{{"removed", removed}});
    });
    router.add("POST", "/api/bookmarks/unified/start-practice", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const auto ids = unifiedIds(body, "question_ids");
        if (!ids) return reply::fail(r, Status::BadRequest, QStringLiteral("question_ids: a list of at most 500"));
        QStringList known;
        for (const QString& id : *ids)
            if (s->content().question(id) && !known.contains(id)) known << id;
        const QString id = unifiedStartAttempt(*book, *s, *uid, known, body.text("title"), body.text("mode"));
        if (id.isEmpty()) return reply::json(r, Json{{"success", false}, {"message", "No questions to practise"}});
        unifiedOk(r, Json{{"userExamId", id.toStdString()}, {"question_count", known.size()}});
    });
    router.add("POST", "/api/bookmarks/unified/start-practice-from-filters", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const auto sources = unifiedIds(body, "sources");
        const auto topics = unifiedIds(body, "topics");
        const auto tags = unifiedIds(body, "status_tags");
        // The book sources are optional: an older client sends none.
        const auto books = body.value("books").is_null() ? std::optional<QStringList>(QStringList()) : unifiedIds(body, "books");
        if (!sources || !topics || !tags || !books)
            return reply::fail(r, Status::BadRequest, QStringLiteral("sources, topics, status_tags and books are lists"));
        const QStringList ids = unifiedQuestionIdsWhere(unifiedAll(*book, *s, *uid), [&](const Json& row) {
            if (!sources->isEmpty() && !sources->contains(textOf(row, "source"))) return false;
            if (!topics->isEmpty() && !topics->contains(textOf(row, "topic_name"))) return false;
            if (!books->isEmpty() && !books->contains(textOf(row, "book_source"))) return false;
            if (tags->isEmpty()) return true;
            return std::any_of(tags->begin(), tags->end(), [&](const QString& t) { return unifiedHasTag(row, t); });
        });
        const QString id = unifiedStartAttempt(*book, *s, *uid, ids, body.text("title"), body.text("mode"));
        if (id.isEmpty()) return reply::json(r, Json{{"success", false}, {"message", "No bookmarked MCQs match these filters"}});
        unifiedOk(r, Json{{"userExamId", id.toStdString()}, {"question_count", ids.size()}});
    });
}

void unifiedAddStudy(SandboxServer& server, std::shared_ptr<UnifiedBook> book) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/bookmarks/unified/analyse", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const Json& stats = unifiedAllStats(*book, *s, *uid);
        Json insights = Json::array();
        const int wrong = stats["mcq_tags"]["wrong"].get<int>();
        const int guessed = stats["mcq_tags"]["guessed"].get<int>();
        if (wrong > 0) insights.push_back(QStringLiteral("%1 bookmarked MCQs were answered wrongly — drill them first.").arg(wrong).toStdString());
        if (guessed > 0) insights.push_back(QStringLiteral("%1 answers were guesses; revisit the concepts behind them.").arg(guessed).toStdString());
        if (!stats["topics"].empty())
            insights.push_back(QStringLiteral("Most of your bookmarks are in %1.").arg(QString::fromStdString(stats["topics"][0].get<std::string>())).toStdString());
        unifiedOk(r, Json{{"insights", insights}, {"tab", q.queryValue(QStringLiteral("tab")).toStdString()}});
    });
    router.add("GET", "/api/bookmarks/unified/practice-dashboard", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const Json all = unifiedAll(*book, *s, *uid);
        const QStringList ids = unifiedQuestionIdsWhere(all, [](const Json&) { return true; });
        int answered = 0;
        const UnifiedOutcomes outcomes(*s, *uid);
        for (const QString& id : ids) answered += outcomes.answeredOverBookmarks(id) ? 1 : 0;
        Json attempts = Json::array();
        for (const QString& ueId : unifiedUser(*book, *s, *uid).practiceAttempts) {
            const AttemptBook::UserExam* ue = s->attempts().find(ueId);
            if (!ue || !ue->submitted || ue->practice) continue;
            const AttemptBook::Score score = s->attempts().score(*ue, s->content());
            attempts.push_back({{"user_exam_id", ue->id.toStdString()}, {"exam_id", ue->examId.toStdString()},
                                {"title", ue->title.toStdString()}, {"correct", score.correct}, {"total", score.questions},
                                {"total_marks", int(score.maxMarks)}, {"accuracy", score.attempted ? score.correct * 100 / score.attempted : 0},
                                {"question_count", score.questions}, {"submitted_at", ue->submittedAt.toString(Qt::ISODate).toStdString()}});
        }
        const int total = ids.size();
        Json practice{{"answered", answered}, {"total", total}, {"percent", total ? answered * 100 / total : 0}};
        if (const AttemptBook::UserExam* open = unifiedPracticeInProgress(*book, *s, *uid)) {
            practice["resume_userexam_id"] = open->id.toStdString();
            practice["resume_index"] = unifiedNextQuestion(*open);
        }
        unifiedOk(r, Json{{"practice", practice},
                          {"test_attempts", attempts},
                          {"read", {{"browsed", 0}, {"total", total}, {"percent", 0}}}});
    });
    router.add("POST", "/api/bookmarks/unified/revision-sheet", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString topic = q.body.object("filters").text("topic");
        QString md = QStringLiteral("# Revision sheet\n\n");
        int n = 0, matching = 0;
        QStringList topics;
        for (const Json& row : unifiedAll(*book, *s, *uid)) {
            if (!topic.isEmpty() && textOf(row, "topic_name") != topic) continue;
            if (++matching > 200) continue;
            ++n;
            if (!topics.contains(textOf(row, "topic_name"))) topics << textOf(row, "topic_name");
            md += QStringLiteral("- **%1** %2\n").arg(textOf(row, "topic_name"), textOf(row, "title"));
        }
        unifiedOk(r, Json{{"markdown", n ? md.toStdString() : std::string()}, {"bookmark_count", n}, {"topic_count", topics.size()},
                          {"truncated", matching > 200}});
    });
    router.add("GET", "/api/bookmarks/unified/revision-plan", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString topic = q.queryValue(QStringLiteral("topic"));
        const Json all = unifiedAll(*book, *s, *uid);
        const QStringList wrong = unifiedQuestionIdsWhere(all, [&](const Json& row) {
            return (topic.isEmpty() || textOf(row, "topic_name") == topic) && (unifiedHasTag(row, "wrong") || unifiedHasTag(row, "guessed"));
        });
        const QStringList every = unifiedQuestionIdsWhere(all, [&](const Json& row) { return topic.isEmpty() || textOf(row, "topic_name") == topic; });
        Json steps = Json::array();
        steps.push_back({{"kind", "notes"}, {"title", "Read your bookmarked notes"}, {"subtitle", "Warm up on the concepts"},
                         {"duration_min", 10}, {"deep_link", "morventazqd://bookmarks"}, {"question_ids", Json::array()}});
        Json wrongIds = Json::array(), allIds = Json::array();
        for (const QString& id : wrong) wrongIds.push_back(id.toStdString());
        for (const QString& id : every) allIds.push_back(id.toStdString());
        if (!wrong.isEmpty())
            steps.push_back({{"kind", "mcq_practice"}, {"title", "Retry the ones you missed"}, {"subtitle", QStringLiteral("%1 MCQs").arg(wrong.size()).toStdString()},
                             {"duration_min", wrong.size()}, {"deep_link", ""}, {"question_ids", wrongIds}});
        steps.push_back({{"kind", "quiz"}, {"title", "Quiz yourself on every bookmarked MCQ"}, {"subtitle", QStringLiteral("%1 MCQs").arg(every.size()).toStdString()},
                         {"duration_min", every.size()}, {"deep_link", ""}, {"question_ids", allIds}});
        int minutes = 0;
        for (const Json& step : steps) minutes += step["duration_min"].get<int>();
        unifiedOk(r, Json{{"topic", topic.isEmpty() ? "All topics" : topic.toStdString()}, {"total_minutes", minutes},
                          {"explanation", "Concepts first, then the questions you missed, then the whole set."}, {"steps", steps}});
    });
    router.add("GET", "/api/bookmarks/unified/exam-digest", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        // Up to a year: the hub asks for the days left to the student's exam day.
        const auto days = unifiedIntQuery(q, "days_to_exam", 7, 1, 366);
        if (!days) return reply::fail(r, Status::BadRequest, QStringLiteral("days_to_exam must be 1 to 366"));
        const Json all = unifiedAll(*book, *s, *uid);
        const auto groups = unifiedGroups(unifiedRowsOf(all), [](const Json& row) { return textOf(row, "topic_name"); });
        Json dayList = Json::array(), topics = Json::array();
        for (const auto& g : groups) topics.push_back(g.first.toStdString());
        for (int d = 1; d <= *days && !groups.isEmpty(); ++d) {
            const auto& [topic, group] = groups[(d - 1) % groups.size()];
            int notes = 0, videos = 0, mcqs = 0;
            for (const Json* rowAt : group) {
                const Json& row = *rowAt;
                notes += textOf(row, "type") == QLatin1String("notes");
                videos += textOf(row, "type") == QLatin1String("video");
                mcqs += unifiedIsMcqRow(row);
            }
            const bool last = d == *days;
            Json blocks = Json::array({Json{{"kind", last ? "rapid" : "topic"}, {"title", topic.toStdString()}, {"topic", topic.toStdString()},
                                            {"description", last ? "Rapid recap of your wrong answers" : "Notes, videos, then MCQs"},
                                            {"items", {{"notes", notes}, {"videos", videos}, {"mcqs", mcqs}}}}});
            // The eve ends with a self-check rather than more content.
            if (last)
                blocks.push_back({{"kind", "confidence_scan"}, {"title", "Confidence scan"},
                                  {"description", "Ten minutes: rate each topic green, amber or red before you sleep."}});
            dayList.push_back({{"day", d}, {"label", last ? "Exam eve" : QStringLiteral("%1 days to go").arg(*days - d + 1).toStdString()},
                               {"blocks", blocks}});
        }
        unifiedOk(r, Json{{"total_bookmarks", all.size()}, {"topics_covered", topics}, {"days", dayList}});
    });
}

}  // namespace

namespace {

constexpr int kUnifiedMaxPage = 2000;
constexpr int kUnifiedMaxIdLength = 64;

// A page number in range, or nothing; a missing value reads as `fallback`.
std::optional<int> unifiedPage(const BodyReader& body, const char* key, std::optional<int> fallback = std::nullopt) {
    if (!body.has(key)) return fallback;
    return int(body.integer(key, 1, 1, kUnifiedMaxPage));
}

// A note of either list: the older notes or the library's (the reader bookmarks both).
bool unifiedKnownNote(SandboxState& s, const QString& id) {
    for (const char* list : {"notes", "library_notes"})
        for (const Json& note : s.seed().get("content").value(list, Json::array()))
            if (textOf(note, "_id") == id) return true;
    return false;
}

// Removes the seeded items `match` keeps; the count removed.
int unifiedRemoveWhere(UnifiedUser& u, const std::function<bool(const Json&)>& match) {
    const auto before = u.items.size();
    u.items.erase(std::remove_if(u.items.begin(), u.items.end(), match), u.items.end());
    return int(before - u.items.size());
}

// The per-source bookmark calls of the notes reader, textbook reader and discussion threads;
// what they save shows in the unified list.
void unifiedAddSources(SandboxServer& server, std::shared_ptr<UnifiedBook> book) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/notes/bookmark", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const QString contentId = body.text("content_id");
        const auto page = unifiedPage(body, "page_number");
        if (!unifiedKnownNote(*s, contentId) || !page) return reply::fail(r, Status::BadRequest, QStringLiteral("a known note and a page are required"));
        UnifiedUser& u = unifiedUser(*book, *s, *uid);
        const QString id = QStringLiteral("ub-note-%1-p%2").arg(contentId).arg(*page);
        unifiedRemoveWhere(u, [&](const Json& it) { return textOf(it, "id") == id; });
        Json title = "";
        for (const char* list : {"notes", "library_notes"})
            for (const Json& note : s->seed().get("content").value(list, Json::array()))
                if (textOf(note, "_id") == contentId) title = note.value("title", "");
        const Json item{{"id", id.toStdString()}, {"kind", "notes"}, {"content_id", contentId.toStdString()}, {"title", title},
                        {"page_number", *page}, {"at", unifiedIso(0)}};
        u.items.insert(u.items.begin(), item);
        reply::json(r, Json{{"success", true}, {"data", {{"_id", id.toStdString()}, {"content_id", contentId.toStdString()},
                                                          {"bookmark_level", "specific"}, {"page_number", *page}}}}, Status::Created);
    });
    router.add("DELETE", "/api/notes/bookmark/by-page", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const QString contentId = body.text("content_id");
        const auto page = unifiedPage(body, "page_number");
        if (contentId.isEmpty() || !page) return reply::fail(r, Status::BadRequest, QStringLiteral("content_id and page_number are required"));
        const int removed = unifiedRemoveWhere(unifiedUser(*book, *s, *uid), [&](const Json& it) {
            return textOf(it, "kind") == QLatin1String("notes") && textOf(it, "content_id") == contentId && it.value("page_number", 0) == *page;
        });
        reply::json(r, Json{{"success", true}, {"data", {{"removed", removed}}}});
    });
    router.add("GET", "/api/notes/bookmark/by-content/:id", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json rows = Json::array();
        for (const Json& it : unifiedUser(*book, *s, *uid).items)
            if (textOf(it, "kind") == QLatin1String("notes") && textOf(it, "content_id") == q.params.value(QStringLiteral("id")))
                rows.push_back({{"_id", it.value("id", "")}, {"bookmark_level", "specific"}, {"page_number", it.value("page_number", 0)}});
        reply::json(r, Json{{"success", true}, {"data", {{"rows", rows}}}});
    });
    router.add("POST", "/api/textbook/bookmark", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const QString chapter = body.text("chapter_id");
        const bool file = body.text("bookmark_level") == QLatin1String("file");
        const auto page = unifiedPage(body, "book_page", file ? std::optional<int>(0) : std::nullopt);
        if (chapter.isEmpty() || chapter.size() > kUnifiedMaxIdLength || !page || (!file && *page == 0))
            return reply::fail(r, Status::BadRequest, QStringLiteral("chapter_id and, for a page, book_page are required"));
        UnifiedUser& u = unifiedUser(*book, *s, *uid);
        const QString id = QStringLiteral("ub-textbook-%1-%2").arg(chapter).arg(*page);
        unifiedRemoveWhere(u, [&](const Json& it) { return textOf(it, "id") == id; });
        Json item{{"id", id.toStdString()}, {"kind", "textbook"}, {"chapter_id", chapter.toStdString()},
                  {"title", QStringLiteral("Textbook chapter %1").arg(chapter).toStdString()}, {"textbook_code", "HARR"},
                  {"level", file ? "file" : "specific"}, {"at", unifiedIso(0)}};
        if (!file) item["book_page"] = *page;
        u.items.insert(u.items.begin(), item);
        reply::json(r, Json{{"success", true}, {"data", {{"_id", id.toStdString()}, {"chapter_id", chapter.toStdString()},
                                                          {"bookmark_level", file ? "file" : "specific"},
                                                          {"book_page", file ? Json(nullptr) : Json(*page)}}}});
    });
    router.add("DELETE", "/api/textbook/bookmark/by-page", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const QString chapter = body.text("chapter_id");
        const auto page = unifiedPage(body, "book_page", 0);
        if (chapter.isEmpty() || !page) return reply::fail(r, Status::BadRequest, QStringLiteral("chapter_id is required"));
        const int removed = unifiedRemoveWhere(unifiedUser(*book, *s, *uid), [&](const Json& it) {
            return textOf(it, "id") == QStringLiteral("ub-textbook-%1-%2").arg(chapter).arg(*page);
        });
        reply::json(r, Json{{"success", true}, {"data", {{"removed", removed}}}});
    });
    router.add("GET", "/api/textbook/bookmark/by-chapter/:id", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json list = Json::array();
        for (const Json& it : unifiedUser(*book, *s, *uid).items)
            if (textOf(it, "chapter_id") == q.params.value(QStringLiteral("id")))
                list.push_back({{"_id", it.value("id", "")}, {"bookmark_level", it.value("level", "specific")},
                                {"book_page", it.contains("book_page") ? it["book_page"] : Json(nullptr)}});
        reply::json(r, Json{{"success", true}, {"data", {{"bookmarks", list}}}});
    });
    router.add("POST", "/api/discussion/bookmark", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString post = q.body.text("post_id");
        if (post.isEmpty() || post.size() > kUnifiedMaxIdLength) return reply::fail(r, Status::BadRequest, QStringLiteral("post_id is required"));
        UnifiedUser& u = unifiedUser(*book, *s, *uid);
        const QString id = QStringLiteral("ub-post-") + post;
        unifiedRemoveWhere(u, [&](const Json& it) { return textOf(it, "id") == id; });
        u.items.insert(u.items.begin(), Json{{"id", id.toStdString()}, {"kind", "discussion"}, {"title", "Saved discussion post"},
                                             {"discussion_id", "disc-card-001"}, {"post_id", post.toStdString()}, {"at", unifiedIso(0)}});
        reply::json(r, Json{{"success", true}, {"data", {{"_id", id.toStdString()}}}}, Status::Created);
    });
    router.add("DELETE", "/api/user/video-bookmarks/file/:id", [s, book](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString contentId = q.params.value(QStringLiteral("id"));
        // The player's own save goes with the seeded entry, so both lists agree.
        const int removed = unifiedRemoveWhere(unifiedUser(*book, *s, *uid), [&](const Json& it) {
            return textOf(it, "kind") == QLatin1String("video") && textOf(it, "content_id") == contentId && textOf(it, "level") == QLatin1String("file");
        }) + forgetVideoFileBookmarks(*uid, contentId);
        reply::json(r, Json{{"success", true}, {"data", {{"removed", removed}}}});
    });
}

}  // namespace
