// The textbook library: the seeded printed books as textbooks, their chapters by section, the
// student's reading progress, the reading impact (MCQ accuracy on chapters read against chapters
// not read, from the student's own judged answers), chapter annotations and the chapters' AI tools.
// A chapter's MCQs are the bank questions whose textbook references name it, the same matching the
// solution screen's references use, so the library serves the chapters those references open.
#include "sandbox/routes/textbook_search.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/sandbox_server.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace sandbox;

namespace {

// Longer ids are never looked up: textbookChapterOr404 answers them with the same 404 as an
// unknown id. The limit counts QString characters, and an id of exactly 120 still passes.
constexpr int kTextbookMaxIdLength = 120;
// Counted in bytes of UTF-8, since it is compared with the size of a std::string: 524288 bytes
// pass, one more is refused. Text outside ASCII therefore reaches the limit with fewer characters.
constexpr size_t kTextbookMaxAnnotation = 512 * 1024;

// Pages are counted within the chapter's file, from 1, not in book page numbers. A total of 0
// means no page was ever reported, which textbookChapterRead takes as unread.
struct TextbookChapterProgress {
    int currentPdfPage = 1;
    int totalPdfPages = 0;
    // The last reported time, not a running sum: a new report replaces it.
    int readingSeconds = 0;
};

// What students did in the library: progress and annotations by user, then chapter.
struct TextbookShelf {
    // Keyed by user id, then chapter id. Handlers read a user's map with operator[], so merely
    // asking for progress leaves an empty inner map behind; code that walks this map must not take
    // a user's presence as a sign of reading.
    std::map<QString, std::map<QString, TextbookChapterProgress>> progress;
    // The text is kept exactly as the client sent it and is never parsed here.
    std::map<QString, std::map<QString, std::string>> annotations;
};

// Colons separate words just as white space does, so "Cardiology: Vol 1" gives "Cardiology", "Vol"
// and "1". Blank text gives an empty list, which callers must check before taking a first or last
// word.
QStringList textbookWords(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("[\\s:]+")), Qt::SkipEmptyParts);
}

// "Cardiology printed notes" becomes "CPN"; a name without words gives an empty code.
QString textbookInitials(const QString& name) {
    QString code;
    for (const QString& w : textbookWords(name)) code += w.left(1).toUpper();
    return code;
}

// Hands out a reference rather than a copy because textbookFind and textbookChapterById return
// pointers to its elements. When the seed has no usable list, the static empty array lets callers
// loop over nothing without a check of their own.
const Json& textbookBooks(const SandboxState& s) {
    static const Json none = Json::array();
    const Json& doc = s.seed().get("books");
    const auto books = doc.is_object() ? doc.find("books") : doc.end();
    return books != doc.end() && books->is_array() ? *books : none;
}

// A linear search in which the first book with the id wins. The pointer is null for an unknown id,
// which the routes turn into a 404.
const Json* textbookFind(const SandboxState& s, const QString& id) {
    for (const Json& book : textbookBooks(s))
        if (textOf(book, "_id") == id) return &book;
    return nullptr;
}

// Whether a question's reference names this book (the last word of its name, as the references do).
bool textbookRefNamesBook(const Json& ref, const Json& book) {
    // A reference to "Notes Cardiology" is reduced to "Cardiology" and looked for anywhere in the
    // book's name, in any case. The empty check must come first, as last() may not be called on an
    // empty list.
    const QStringList words = textbookWords(textOf(ref, "book"));
    return !words.isEmpty() && textOf(book, "bookName").contains(words.last(), Qt::CaseInsensitive);
}

// The code students see on references to this book, else the book name's initials.
QString textbookCode(const SandboxState& s, const Json& book) {
    // The first matching reference in bank order decides the code, so the order of the questions
    // matters when references spell the book differently. A book that no reference names costs a
    // walk through the whole bank.
    for (const Json& q : s.content().questions())
        for (const Json& ref : q.value("textbook_refs", Json::array()))
            if (ref.is_object() && textbookRefNamesBook(ref, book)) return textbookInitials(textOf(ref, "book"));
    return textbookInitials(textOf(book, "bookName"));
}

// The book pages a chapter's references are written against (its seeded "pageNumber" span).
std::pair<int, int> textbookReferenceSpan(const Json& chapter) {
    // "12-30" gives {12, 30}. A lone "12" has no second part, which reads as 0 and is raised to
    // 12, and an empty text gives {1, 1}. Both ends are inclusive, and the end is never below the
    // start, so a page count taken from the span is at least 1.
    const QStringList span = textOf(chapter, "pageNumber").split(QLatin1Char('-'));
    const int from = std::max(1, span.value(0).toInt());
    return {from, std::max(from, span.value(1).toInt())};
}

// The book pages the chapter's file holds, one for one from its first page, so the reader's page
// label, its "Page x of y" and the reading progress count the same pages.
std::pair<int, int> textbookSpan(const Json& chapter) {
    // Only the start is always taken from the seed; the end follows the length of the file when
    // that is known. With a seeded "12-30" and a file of 10 pages the span is {12, 21}; with no
    // page count it stays {12, 30}.
    const auto [from, to] = textbookReferenceSpan(chapter);
    const int filePages = MediaCatalogue::documentPages(textOf(chapter, "chapterFile"));
    return {from, filePages > 0 ? from + filePages - 1 : to};
}

// The bank questions whose references land in the chapter, as the question's own "read in the
// textbook" lands them (the chapter of the question's topic, not a page number of another edition).
std::vector<const Json*> textbookChapterQuestions(const SandboxState& s, const Json& book, const Json& chapter) {
    // Matching needs both the book id and the chapter id of a "_chapter_refs" entry. The result
    // keeps bank order, which decides the questions textbookAiTools uses and how textbookNearest
    // settles ties.
    std::vector<const Json*> out;
    const std::string bookId = book.value("_id", std::string()), chapterId = chapter.value("_id", std::string());
    for (const Json& q : s.content().questions())
        for (const Json& ref : q.value("_chapter_refs", Json::array()))
            if (ref.value("textbook_id", std::string()) == bookId && ref.value("chapter_id", std::string()) == chapterId) {
                out.push_back(&q);
                // Keeps a question with several references into the same chapter from being
                // listed, and counted, more than once.
                break;
            }
    return out;
}

// The book and chapter of a chapter id.
std::pair<const Json*, const Json*> textbookChapterById(const SandboxState& s, const QString& chapterId) {
    // Pointers into the seed itself (value() would hand back a copy).
    for (const Json& book : textbookBooks(s)) {
        const auto chapters = book.find("notesOverview");
        // A book without a chapter list is passed over, so one incomplete book does not stop the
        // search in the others.
        if (chapters == book.end() || !chapters->is_array()) continue;
        for (const Json& ch : *chapters)
            if (textOf(ch, "_id") == chapterId) return {&book, &ch};
    }
    // Both halves are null together or set together, so callers may test either one.
    return {nullptr, nullptr};
}

// Section of a chapter: books split into a first and a second half ("Foundations", "Advanced").
Json textbookChapterJson(const SandboxState& s, const Json& book, const Json& ch, int number, int count) {
    const auto [from, to] = textbookSpan(ch);
    // Goes by the position in the list, not the seeded chapter number. With 5 chapters the border
    // is (5 + 1) / 2 = 3: chapters 1 to 3 are foundations, 4 and 5 advanced. The odd chapter falls
    // in the first half, so a book's only chapter is a foundation.
    const bool second = number > (count + 1) / 2;
    // Walks the whole bank for each chapter, so listing a book costs its chapters times the number
    // of questions.
    const size_t mcqs = textbookChapterQuestions(s, book, ch).size();
    Json out{{"_id", ch.value("_id", "")},
             {"chapter_number", ch.value("chapter", number)},
             {"chapter_title", ch.value("chapterName", "")},
             {"pdf_url", ch.value("chapterFile", "")},
             {"pdf_page_count", to - from + 1},
             {"book_page_start", from},
             {"book_page_end", to},
             {"linked_mcqs", mcqs},
             {"section_slug", second ? "advanced" : "foundations"},
             {"section_name", second ? "Advanced topics" : "Foundations"},
             {"section_order", second ? 2 : 1}};
    // Null exactly when the chapter has no linked question, the same condition under which
    // textbookAiTools returns no material. The two must change together, or the list would
    // announce material that the chapter's page lacks.
    out["ai_generated_at"] = mcqs > 0 ? Json("2025-02-01T08:00:00.000Z") : Json(nullptr);
    return out;
}

// Shared by the library list and the chapter list, so both show a book alike. A book without a
// volume is shown as "Vol 1".
Json textbookJson(const SandboxState& s, const Json& book) {
    return {{"_id", book.value("_id", "")},
            {"title", book.value("bookName", "")},
            {"cover_image_url", book.value("bookImg", "")},
            {"edition", "Vol " + std::to_string(book.value("volume", 1))},
            {"short_code", textbookCode(s, book).toStdString()},
            {"description", book.value("description", "")}};
}

// The student's judged answers on a chapter's questions: right and attempted.
std::pair<int, int> textbookAccuracy(SandboxState& s, const QString& uid, const std::vector<const Json*>& questions) {
    // A set, because each answer of each judged exam is looked up in it.
    QSet<QString> ids;
    for (const Json* q : questions) ids.insert(textOf(*q, "_id"));
    int right = 0, attempted = 0;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) {
        // Answers in exams not yet judged do not count towards either number.
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            // A question left blank is not an attempt, so it does not lower the accuracy. The same
            // question answered in two judged exams counts twice.
            if (!ids.contains(a.questionId) || a.selected.isEmpty()) continue;
            ++attempted;
            right += AttemptBook::isRight(*ue, a, s.content());
        }
    }
    return {right, attempted};
}

// The test for a positive total is needed because a fresh entry has page 1 of 0, which the
// comparison alone would take as finished.
bool textbookChapterRead(const TextbookChapterProgress& p) { return p.totalPdfPages > 0 && p.currentPdfPage >= p.totalPdfPages; }

// Each chapter's accuracy goes into one of two groups, read or not read, and the summary compares
// the averages of the groups. The shelf is not const because looking up the user may add an empty
// map.
Json textbookImpact(SandboxState& s, TextbookShelf& shelf, const QString& uid, const Json& book) {
    Json chapters = Json::array();
    const auto& mine = shelf.progress[uid];
    double withSum = 0, withoutSum = 0;
    int withN = 0, withoutN = 0, read = 0, total = 0;
    for (const Json& ch : book.value("notesOverview", Json::array())) {
        ++total;
        const QString id = textOf(ch, "_id");
        const auto it = mine.find(id);
        const bool isRead = it != mine.end() && textbookChapterRead(it->second);
        read += isRead;
        const auto [right, attempted] = textbookAccuracy(s, uid, textbookChapterQuestions(s, book, ch));
        Json entry{{"chapter_id", id.toStdString()}, {"attempted_mcqs", attempted}, {"accuracy_pct", nullptr}};
        // A chapter without attempts keeps a null accuracy and stays out of both averages, yet
        // still counts in chapters_read and chapters_total. The check also prevents a division by
        // zero.
        if (attempted > 0) {
            // 2 right of 3 attempted gives 66.67, stored as 67. The rounded figure is also what
            // enters the average, so the summary agrees with the percentages listed per chapter.
            const int pct = int(std::lround(100.0 * right / attempted));
            entry["accuracy_pct"] = pct;
            (isRead ? withSum : withoutSum) += pct;
            ++(isRead ? withN : withoutN);
        }
        chapters.push_back(entry);
    }
    Json summary{{"chapters_read", read}, {"chapters_total", total},
                 {"accuracy_with_read", nullptr}, {"accuracy_without_read", nullptr}, {"boost", nullptr}};
    // Each chapter weighs the same however many answers it has: chapters at 50 and 100 average to
    // 75 even if the first has 40 attempts and the second 2.
    if (withN > 0) summary["accuracy_with_read"] = int(std::lround(withSum / withN));
    if (withoutN > 0) summary["accuracy_without_read"] = int(std::lround(withoutSum / withoutN));
    // Without attempts in both groups there is nothing to compare, and the boost stays null. It is
    // the difference of the two rounded averages, such as 80 - 65 = 15, and is negative when
    // unread chapters went better.
    if (withN > 0 && withoutN > 0)
        summary["boost"] = summary["accuracy_with_read"].get<int>() - summary["accuracy_without_read"].get<int>();
    return {{"chapters", chapters}, {"summary", summary}};
}

// The order matters. Tags go before entities are decoded, so an escaped "&lt;b&gt;" survives as
// the visible text "<b>". "&amp;" is decoded last, so "&amp;lt;" ends as "&lt;" and is not decoded
// twice.
QString textbookPlain(const QString& html) {
    QString t = html;
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t.simplified();
}

// The chapter's AI material, made from its linked questions: the summary from their short
// explanations, concepts from their topics, recall prompts and a quiz from the questions.
Json textbookAiTools(const SandboxState& s, const Json& book, const Json& ch) {
    const std::vector<const Json*> qs = textbookChapterQuestions(s, book, ch);
    Json out{{"_id", ch.value("_id", "")}, {"chapter_number", ch.value("chapter", 0)}, {"chapter_title", ch.value("chapterName", "")}};
    // Without linked questions the reply has the chapter's own fields and none of the "ai_" ones.
    if (qs.empty()) return out;
    out["ai_generated_at"] = "2025-02-01T08:00:00.000Z";
    QStringList summary, concepts;
    Json recall = Json::array(), quiz = Json::array();
    for (const Json* q : qs) {
        const QString concise = textOf(*q, "concise_explanation");
        // Takes the first four explanations that are not empty, so questions without one do not
        // use up a place.
        if (summary.size() < 4 && !concise.isEmpty()) summary << concise;
        // Topic comes before subtopic and repeats are dropped, keeping the order of first
        // appearance. Unlike the other lists, this one has no upper limit, so the loop must run
        // through all questions even when the rest are full.
        for (const char* key : {"topicName", "subtopicName"})
            if (const QString c = textOf(*q, key); !c.isEmpty() && !concepts.contains(c)) concepts << c;
        // The answer is the explanation up to its first full stop: "Beta blockers slow the heart.
        // They also..." gives "Beta blockers slow the heart".
        if (recall.size() < 5)
            recall.push_back({{"prompt", textbookPlain(textOf(*q, "question_text")).toStdString()},
                              {"answer", concise.section(QLatin1Char('.'), 0, 0).trimmed().toStdString()}});
        if (quiz.size() < 5) {
            Json options = Json::array();
            int correct = 0, i = 0;
            for (const Json& o : q->value("options", Json::array())) {
                // Turns the stored option value into a position counted from 0, as the quiz lists
                // only option titles: with values a, b, c, d and the correct option c, the index
                // is 2.
                if (textOf(o, "value") == textOf(*q, "correct_option")) correct = i;
                options.push_back(textOf(o, "answer_title").toStdString());
                ++i;
            }
            quiz.push_back({{"question", textbookPlain(textOf(*q, "question_text")).toStdString()}, {"options", options},
                            {"correct_index", correct}, {"explanation", concise.toStdString()}});
        }
    }
    out["ai_summary"] = summary.join(QLatin1Char(' ')).toStdString();
    Json list = Json::array();
    for (const QString& c : concepts) list.push_back(c.toStdString());
    out["ai_key_concepts"] = list;
    out["ai_recall_questions"] = recall;
    out["ai_quiz"] = quiz;
    return out;
}

// The question whose reference page is nearest the book page (the page's own material).
const Json* textbookNearest(const SandboxState& s, const Json& book, const Json& ch, int page) {
    // For page 40 and references to pages 36 and 43 the gaps are 4 and 3, so the question of page
    // 43 is chosen. On a tie the earlier question in the bank stays, because the comparison is
    // strict. There is no greatest distance: null means that the chapter has no linked question,
    // not that the page is far away.
    const Json* best = nullptr;
    int bestGap = 1 << 30;
    for (const Json* q : textbookChapterQuestions(s, book, ch))
        for (const Json& ref : q->value("_chapter_refs", Json::array()))
            if (ref.value("chapter_id", std::string()) == ch.value("_id", std::string()) && std::abs(ref.value("book_page", 0) - page) < bestGap) {
                bestGap = std::abs(ref.value("book_page", 0) - page);
                best = q;
            }
    return best;
}

// The chapter a request names, or a 404 reply.
std::pair<const Json*, const Json*> textbookChapterOr404(const SandboxState& s, const Request& q, Response& r) {
    // On failure the reply is already written, so a caller that gets null must return without
    // replying again.
    const QString id = q.params.value(QStringLiteral("id"));
    const auto found = id.size() <= kTextbookMaxIdLength ? textbookChapterById(s, id) : std::pair<const Json*, const Json*>{};
    if (!found.first) reply::fail(r, Status::NotFound, QStringLiteral("Chapter not found"));
    return found;
}

// Handlers that touch student data capture the shelf by value, sharing ownership, so it lives as
// long as the routes do. The state is held as a plain pointer and must outlive the router.
void textbookAddLibrary(SandboxServer& server, std::shared_ptr<TextbookShelf> shelf) {
    SandboxState* s = &server.state();
    Router& router = server.router();
    router.add("GET", "/api/student/textbooks", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        Json list = Json::array();
        for (const Json& book : textbookBooks(*s)) list.push_back(textbookJson(*s, book));
        reply::json(r, Json{{"success", true}, {"data", list}, {"stats", {{"total", list.size()}}}});
    });
    router.add("GET", "/api/student/textbooks/:id/chapters", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const Json* book = textbookFind(*s, q.params.value(QStringLiteral("id")));
        if (!book) return reply::fail(r, Status::NotFound, QStringLiteral("Textbook not found"));
        Json chapters = Json::array();
        const Json& all = book->value("notesOverview", Json::array());
        int n = 0;
        // The position is raised before it is passed, so chapters count from 1 as the section rule
        // expects.
        for (const Json& ch : all) chapters.push_back(textbookChapterJson(*s, *book, ch, ++n, int(all.size())));
        reply::json(r, Json{{"success", true}, {"data", {{"textbook", textbookJson(*s, *book)}, {"chapters", chapters}}}});
    });
    router.add("GET", "/api/textbook/reading-progress/:id", [s, shelf](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const Json* book = textbookFind(*s, q.params.value(QStringLiteral("id")));
        if (!book) return reply::fail(r, Status::NotFound, QStringLiteral("Textbook not found"));
        Json list = Json::array();
        // Chapters without a report are left out of the list instead of being sent as zero. The
        // loop goes through the book's chapters, so the reply follows their order and not the
        // order of the map's keys.
        const auto& mine = shelf->progress[*uid];
        for (const Json& ch : book->value("notesOverview", Json::array()))
            if (const auto it = mine.find(textOf(ch, "_id")); it != mine.end())
                list.push_back({{"chapter_id", ch.value("_id", "")}, {"current_pdf_page", it->second.currentPdfPage},
                                {"total_pdf_pages", it->second.totalPdfPages}, {"is_completed", textbookChapterRead(it->second)},
                                {"reading_time_seconds", it->second.readingSeconds}});
        reply::json(r, Json{{"success", true}, {"data", list}});
    });
    router.add("POST", "/api/textbook/reading-progress", [s, shelf](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const QString chapter = body.text("chapter_id");
        const auto [book, ch] = textbookChapterById(*s, chapter);
        // Must stay ahead of the shelf lookup, which creates an entry: a refused request would
        // otherwise leave progress behind for an unknown chapter.
        if (!ch || !body.has("current_pdf_page"))
            return reply::fail(r, Status::BadRequest, QStringLiteral("a known chapter_id and current_pdf_page are required"));
        const auto [from, to] = textbookSpan(*ch);
        TextbookChapterProgress& p = shelf->progress[*uid][chapter];
        // Set before the current page because it is that page's upper bound. It is worked out from
        // the chapter on each report and not taken from the client, so a client cannot finish a
        // chapter by claiming a shorter one.
        p.totalPdfPages = to - from + 1;
        // The latest report wins, even when it goes backwards: page 10 of 10 makes the chapter
        // read, and a later report of page 3 makes it unread again.
        p.currentPdfPage = int(body.clampedInteger("current_pdf_page", 1, 1, p.totalPdfPages));
        // A report without a time keeps the earlier one. A single value is held between 0 and
        // 86400 seconds, one day.
        if (body.has("reading_time_seconds")) p.readingSeconds = int(body.clampedInteger("reading_time_seconds", 0, 0, 24 * 3600));
        reply::json(r, Json{{"success", true}, {"data", {{"chapter_id", chapter.toStdString()}, {"current_pdf_page", p.currentPdfPage}}}});
    });
    router.add("GET", "/api/textbook/:id/reading-impact", [s, shelf](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const Json* book = textbookFind(*s, q.params.value(QStringLiteral("id")));
        if (!book) return reply::fail(r, Status::NotFound, QStringLiteral("Textbook not found"));
        reply::json(r, Json{{"success", true}, {"data", textbookImpact(*s, *shelf, *uid, *book)}});
    });
}

// Annotations belong to one user, whereas the AI tools are the same for each signed-in student, so
// only the annotation handlers capture the shelf.
void textbookAddChapterTools(SandboxServer& server, std::shared_ptr<TextbookShelf> shelf) {
    SandboxState* s = &server.state();
    Router& router = server.router();
    router.add("GET", "/api/textbook-chapter-annotation/:id", [s, shelf](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const auto& mine = shelf->annotations[*uid];
        const auto it = mine.find(q.params.value(QStringLiteral("id")));
        // No saved annotation is a success with null, not a 404. The id is not checked against the
        // books, so an unknown chapter gets the same answer.
        if (it == mine.end()) return reply::json(r, Json{{"success", true}, {"annotation", nullptr}});
        reply::json(r, Json{{"success", true}, {"annotation", {{"instantJson", it->second}}}});
    });
    router.add("POST", "/api/createTextbookChapterAnnotation", [s, shelf](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const BodyReader& body = q.body;
        const QString chapter = body.text("chapter_id");
        const BodyReader data = body.object("annotation_data");
        if (!textbookChapterById(*s, chapter).second || !data.value("instantJson").is_string())
            return reply::fail(r, Status::BadRequest, QStringLiteral("a known chapter_id and annotation_data.instantJson are required"));
        const std::string text = data.text("instantJson").toStdString();
        // Measured after the conversion to UTF-8 and before storing, so a refused annotation
        // leaves the saved one as it was.
        if (text.size() > kTextbookMaxAnnotation) return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("annotation too large"));
        // Replaces the whole annotation of this chapter; nothing is merged, so the client has to
        // send the complete state each time.
        shelf->annotations[*uid][chapter] = text;
        reply::json(r, Json{{"success", true}, {"data", {{"chapter_id", chapter.toStdString()}}}});
    });
    router.add("GET", "/api/textbook/chapter/:id", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const auto [book, ch] = textbookChapterOr404(*s, q, r);
        if (ch) reply::json(r, Json{{"success", true}, {"data", textbookAiTools(*s, *book, *ch)}});
    });
    router.add("POST", "/api/textbook/chapter/:id/ask", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const auto [book, ch] = textbookChapterOr404(*s, q, r);
        if (!ch) return;
        // Trimmed before it is measured, so padding does not help a short question: " why " has 3
        // characters left and is refused.
        const QString question = q.body.text("question").trimmed();
        if (question.size() < 4 || question.size() > 2000)
            return reply::fail(r, Status::BadRequest, QStringLiteral("question must be 4 to 2000 characters"));
        const Json tools = textbookAiTools(*s, *book, *ch);
        const QString summary = textOf(tools, "ai_summary");
        // Empty when no linked question has a short explanation. This is a normal reply with "ok"
        // false and a reason, not an error status.
        if (summary.isEmpty()) return reply::ok(r, Json{{"ok", false}, {"reason", "This chapter has no AI material yet."}});
        // The answer is the chapter's summary with its name in front; the question's wording is
        // checked for length but does not change the text.
        reply::ok(r, Json{{"ok", true}, {"cached", false},
                          {"answer", (QStringLiteral("From ") + textOf(*ch, "chapterName") + QStringLiteral(": ") + summary).toStdString()}});
    });
    router.add("POST", "/api/textbook/chapter/:id/explain-page", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const auto [book, ch] = textbookChapterOr404(*s, q, r);
        if (!ch) return;
        const BodyReader& body = q.body;
        const auto [from, to] = textbookSpan(*ch);
        // Without a page in the request the chapter's first page is used. The page need not lie
        // inside the chapter, and the bounds of a million either way keep the subtraction in
        // textbookNearest far from overflow for ordinary page numbers.
        const int page = int(body.integer("book_page", from, -1'000'000, 1'000'000));
        const Json* nearest = textbookNearest(*s, *book, *ch, page);
        if (!nearest) return reply::ok(r, Json{{"ok", false}, {"reason", "Nothing on this page to explain yet."}});
        // Only changes the "cached" field in the reply; the explanation is looked up afresh either
        // way.
        const bool forced = body.flag("force");
        reply::ok(r, Json{{"ok", true}, {"cached", !forced},
                          {"explanation", (QStringLiteral("Page %1: ").arg(page) + textOf(*nearest, "explanation")).toStdString()}});
    });
}

}  // namespace

namespace {

// Whether the name holds the text at the start of one of its words, as the search's index reads
// names: "cardio" names "Cardiology printed notes", "log" does not.
bool textbookNamesWord(const QString& name, const QString& text) {
    // Tries each occurrence, as an early one inside a word may be followed by one that starts a
    // word. In "Cardiology" the text "log" follows an "o" and fails. The text must not be empty,
    // since an empty one is found at position 0 and would match any name.
    for (qsizetype at = name.indexOf(text, 0, Qt::CaseInsensitive); at >= 0; at = name.indexOf(text, at + 1, Qt::CaseInsensitive))
        if (at == 0 || !name.at(at - 1).isLetterOrNumber()) return true;
    return false;
}

}  // namespace

Json sandbox::textbook_search::pagesHolding(const SandboxState& s, const QString& text) {
    Json hits = Json::array();
    // An empty text is contained in each line, so without this check each page with text would be
    // a hit.
    if (text.isEmpty()) return hits;
    // Fetched once for the whole search; the iterators found below point into this list, so it
    // must outlive the loops.
    const QList<MediaGenerator::Document> documents = MediaCatalogue::documents();
    for (const Json& book : textbookBooks(s)) {
        const auto chapters = book.find("notesOverview");
        if (chapters == book.end() || !chapters->is_array()) continue;
        int number = 0;
        for (const Json& ch : *chapters) {
            // Raised before any chapter is skipped, so the fallback chapter number remains the
            // position in the book.
            ++number;
            // Documents are matched by what follows "/media/": "/media/cardio.pdf" gives
            // "cardio.pdf". A path without that part gives an empty name, which the search below
            // refuses to match.
            const QString file = textOf(ch, "chapterFile").section(QStringLiteral("/media/"), 1);
            const auto doc = std::find_if(documents.begin(), documents.end(), [&file](const auto& d) { return !file.isEmpty() && d.name == file; });
            // A chapter without a document is skipped entirely, so it is not found by its name
            // either.
            if (doc == documents.end()) continue;
            const int from = textbookSpan(ch).first;
            // Captures the loop's variables by reference, so it may only be called within this
            // round. The id joins chapter and page, which stays unique because a page yields at
            // most one hit.
            const auto hit = [&](int page, const QString& line) {
                hits.push_back({{"_id", QStringLiteral("%1-p%2").arg(textOf(ch, "_id")).arg(page).toStdString()},
                                {"bucket", "textbook"}, {"type", "chapter"}, {"title", ch.value("chapterName", "")},
                                {"textbook_title", book.value("bookName", "")}, {"textbook_code", textbookCode(s, book).toStdString()},
                                {"chapter_number", ch.value("chapter", number)}, {"book_page_start", from},
                                {"matching_page", page}, {"matching_text", line.toStdString()}});
            };
            bool found = false;
            for (int page = 0; page < doc->pages.size(); ++page) {
                QString line;
                for (const QString& l : doc->pages.at(page).split(QLatin1Char('\n')))
                    if (line.isEmpty() && l.contains(text, Qt::CaseInsensitive)) line = l;
                if (line.isEmpty()) continue;
                // The index counts from 0: in a chapter that starts at book page 12, index 2 is
                // book page 14.
                hit(from + page, line);
                found = true;
            }
            // A chapter named by the text, or one of a book named by it ("cardiology" for the
            // Cardiology printed notes), is found at its first page though no line repeats the name.
            const QString chapterName = textOf(ch, "chapterName");
            if (!found && (textbookNamesWord(chapterName, text) || textbookNamesWord(textOf(book, "bookName"), text))) hit(from, chapterName);
        }
    }
    return hits;
}

SANDBOX_ROUTES(textbooks) {
    auto shelf = std::make_shared<TextbookShelf>();
    // Empties the shelf in place instead of making a new one, because the handlers hold this same
    // object and would go on using the old data.
    server.state().onReset([shelf] { *shelf = TextbookShelf{}; });
    textbookAddLibrary(server, shelf);
    textbookAddChapterTools(server, shelf);
}
