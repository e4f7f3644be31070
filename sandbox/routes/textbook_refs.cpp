// Textbook references of questions in bulk: the exam screens ask for the references of the
// questions whose paper came without them.
#include "sandbox/src/auth.h"
#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/sandbox_server.h"

#include <QRegularExpression>
#include <algorithm>

using namespace sandbox;

namespace {

constexpr size_t kTextbookRefMaxIds = 200;

// {"data": {question id: [references]}} for the known questions among `ids`; unknown ids are left
// out, so the client keeps asking for them only when it needs them again.
Json referencesOf(const ContentBank& content, const QStringList& ids) {
    Json data = Json::object();
    for (const QString& id : ids) {
        const Json* question = content.question(id);
        if (!question) continue;
        const auto refs = question->find("textbook_refs");
        data[id.toStdString()] = refs != question->end() && refs->is_array() ? *refs : Json::array();
    }
    return data;
}

// The seeded book whose name shares the reference's last word ("… Cardiology"), if any.
const Json* bookFor(const SandboxState& s, const QString& refBook) {
    const QStringList words = refBook.split(QRegularExpression(QStringLiteral("[\\s:]+")), Qt::SkipEmptyParts);
    if (words.isEmpty()) return nullptr;
    const Json& doc = s.seed().get("books");
    const auto books = doc.is_object() ? doc.find("books") : doc.end();
    if (books == doc.end() || !books->is_array()) return nullptr;
    for (const Json& book : *books)
        if (textOf(book, "bookName").contains(words.last(), Qt::CaseInsensitive)) return &book;
    return nullptr;
}

// A question's references as the chapter reader needs them: the book's code and chapter, the
// chapter's PDF and page span, the page, and the passage the question was written from.
Json chapterRefs(const SandboxState& s, const Json& question) {
    Json out = Json::array();
    int n = 0;
    for (const Json& ref : question.value("textbook_refs", Json::array())) {
        if (!ref.is_object()) continue;
        const QString bookName = textOf(ref, "book"), chapterName = textOf(ref, "chapter");
        const int page = ref.value("page", 0);
        QString code;
        for (const QString& w : bookName.split(QRegularExpression(QStringLiteral("[\\s:]+")), Qt::SkipEmptyParts)) code += w.left(1).toUpper();
        Json item{{"textbook_id", ""}, {"textbook_code", code.toStdString()}, {"textbook_edition", ""}, {"chapter_id", ""},
                  {"chapter_number", 1}, {"chapter_title", chapterName.toStdString()}, {"pdf_url", ""},
                  {"book_page", page}, {"book_page_start", std::max(1, page - 6)}, {"book_page_end", page + 10},
                  {"pdf_page_count", 17}, {"section_hint", ""}, {"match_type", "paragraph"},
                  {"confidence", n == 0 ? 0.92 : 0.74}};
        const QString summary = textOf(question, "concise_explanation");
        item["highlight_text"] = summary.section(QLatin1Char('.'), 0, 0).trimmed().toStdString();
        if (const Json* book = bookFor(s, bookName)) {
            item["textbook_id"] = book->value("_id", "");
            item["textbook_edition"] = "Vol " + std::to_string(book->value("volume", 1));
            int number = 0;
            for (const Json& ch : book->value("notesOverview", Json::array())) {
                ++number;
                const QStringList span = textOf(ch, "pageNumber").split(QLatin1Char('-'));
                const int from = span.value(0).toInt(), to = span.value(1).toInt();
                if (textOf(ch, "chapterName") != chapterName && !(page >= from && page <= to)) continue;
                item["chapter_id"] = ch.value("_id", "");
                item["chapter_number"] = ch.value("chapter", number);
                item["pdf_url"] = ch.value("chapterFile", "");
                // The chapter's pages as its file holds them (the chapter list says the same),
                // the reference's page at its place among them: a page two fifths into the
                // chapter's seeded span lands two fifths into its file.
                const int filePages = MediaCatalogue::documentPages(textOf(ch, "chapterFile"));
                const int last = filePages > 0 ? from + filePages - 1 : to;
                const int seeded = std::max(1, to - from + 1);
                const int placed = filePages > 0 ? from + (std::max(0, page - from) * filePages) / seeded : page;
                item["book_page"] = std::clamp(placed, from, std::max(from, last));
                item["book_page_start"] = from;
                item["book_page_end"] = last;
                item["pdf_page_count"] = std::max(1, last - from + 1);
                item["section_hint"] = textOf(ch, "chapterName").toStdString();
                break;
            }
        }
        out.push_back(item);
        ++n;
    }
    return out;
}

}  // namespace

SANDBOX_ROUTES(textbook_refs) {
    SandboxState* s = &server.state();
    server.router().add("POST", "/api/textbook-refs/batch", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        const BodyReader& body = q.body;
        if (!body.isObject() || !body.value("question_ids").is_array())
            return reply::fail(r, Status::BadRequest, QStringLiteral("question_ids is required"));
        const QStringList ids = body.texts("question_ids");
        if (std::size_t(ids.size()) > kTextbookRefMaxIds)
            return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("at most 200 question ids per call"));
        reply::ok(r, referencesOf(s->content(), ids));
    });
    // GET /question/:id/textbook-refs and /master-question/:id/textbook-refs: one question's
    // chapters; 404 for a question the bank does not know.
    for (const char* path : {"/api/question/:id/textbook-refs", "/api/master-question/:id/textbook-refs"})
        server.router().add("GET", path, [s](const Request& q, Response& r) {
            if (!signedInUser(*s, q, r)) return;
            const Json* question = s->content().question(q.params.value(QStringLiteral("id")));
            if (!question) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
            reply::ok(r, chapterRefs(*s, *question));
        });
}
