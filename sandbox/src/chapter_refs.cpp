#include "sandbox/src/chapter_refs.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

#include "sandbox/src/content_bank.h"
#include "sandbox/src/media_catalogue.h"

namespace sandbox {

namespace {

// The seeded book whose name shares the reference's last word ("… Cardiology"), if any.
const Json* bookFor(const Json& doc, const QString& refBook) {
    const QStringList words = refBook.split(QRegularExpression(QStringLiteral("[\\s:]+")), Qt::SkipEmptyParts);
    if (words.isEmpty()) return nullptr;
    const auto books = doc.is_object() ? doc.find("books") : doc.end();
    if (books == doc.end() || !books->is_array()) return nullptr;
    for (const Json& book : *books)
        if (textOf(book, "bookName").contains(words.last(), Qt::CaseInsensitive)) return &book;
    return nullptr;
}

// How well a chapter's name answers the question's topic and the reference's section: each word
// (four letters or more, read by its first four, "valves" as "valvular") shared with the topic
// counts 2, with the section 1 and a little more the earlier it stands there; a short name in
// capitals that spells the topic's initials ("CKD" for "Chronic kidney disease") counts 2 a
// letter, as the topic's words would. Words every chapter may carry ("disease") count nothing.
double chapterFit(const QString& chapterName, const QString& topic, const QString& section) {
    static const QSet<QString> common{QStringLiteral("dise"), QStringLiteral("diso")};
    const auto stems = [](const QString& text) {
        QStringList out;
        for (const QString& w : text.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts))
            if (w.size() >= 4 && !common.contains(w.left(4))) out << w.left(4);
        return out;
    };
    const QStringList name = stems(chapterName), asked = stems(topic), sectionWords = stems(section);
    double fit = 0;
    for (const QString& w : name) {
        if (asked.contains(w)) fit += 2;
        if (const qsizetype at = sectionWords.indexOf(w); at >= 0) fit += 1 + 0.1 * double(sectionWords.size() - at);
    }
    QString initials;
    for (const QString& w : topic.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), Qt::SkipEmptyParts)) initials += w.left(1).toUpper();
    for (const QString& w : chapterName.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), Qt::SkipEmptyParts))
        if (w.size() >= 2 && w == w.toUpper() && w == initials) fit += 2.0 * double(w.size());
    return fit;
}

// The seeded chapter of `book` the reference lands in, and its number: the chapter of that name,
// else the one whose name best answers the question's topic and the reference's section, else the
// one whose page span holds the reference's page; null when none does. A page number alone is
// not trusted over the topic: the references count pages of another edition.
std::pair<const Json*, int> chapterOf(const Json& book, const QString& chapterName, int page, const QString& topic) {
    // Pointers into the seed itself (value() would hand back a copy).
    const auto chapters = book.find("notesOverview");
    if (chapters == book.end() || !chapters->is_array()) return {nullptr, 0};
    const auto numberOf = [](const Json& ch, int index) { return ch.value("chapter", index); };
    int number = 0;
    std::pair<const Json*, int> best{nullptr, 0}, byPage{nullptr, 0};
    double bestFit = 0;
    for (const Json& ch : *chapters) {
        ++number;
        if (textOf(ch, "chapterName") == chapterName) return {&ch, numberOf(ch, number)};
        const double fit = chapterFit(textOf(ch, "chapterName"), topic, chapterName);
        if (fit > bestFit) bestFit = fit, best = {&ch, numberOf(ch, number)};
        const QStringList span = textOf(ch, "pageNumber").split(QLatin1Char('-'));
        const int from = span.value(0).toInt(), to = span.value(1).toInt();
        if (!byPage.first && page >= from && page <= to) byPage = {&ch, numberOf(ch, number)};
    }
    return best.first ? best : byPage;
}

// The line of the chapter's file that says most of what the question teaches (most words of
// four letters or more, other than the commonest, shared with its explanation and stem), as its page (from 0) and its text;
// page -1 and no text when no line of it shares two such words; none when the file is not one
// the sandbox makes.
std::optional<std::pair<int, QString>> passageOf(const QString& chapterFile, const Json& question) {
    const QString name = chapterFile.section(QStringLiteral("/media/"), 1);
    // Words any clinical sentence holds ("after", "days") say nothing of what a line is about.
    static const QSet<QString> common{QStringLiteral("after"), QStringLiteral("before"), QStringLiteral("onset"), QStringLiteral("days"),
                                      QStringLiteral("hours"), QStringLiteral("weeks"),  QStringLiteral("with"),  QStringLiteral("from"),
                                      QStringLiteral("that"),  QStringLiteral("this"),   QStringLiteral("than"),  QStringLiteral("into"),
                                      QStringLiteral("over"),  QStringLiteral("more"),   QStringLiteral("most"),  QStringLiteral("which"),
                                      QStringLiteral("when"),  QStringLiteral("have"),   QStringLiteral("been"),  QStringLiteral("were"),
                                      // A stem's pointers to its own table or picture.
                                      QStringLiteral("above"), QStringLiteral("below"),  QStringLiteral("shown"), QStringLiteral("summarised")};
    const auto words = [](const QString& text) {
        QSet<QString> out;
        for (const QString& w : text.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts))
            if (w.size() >= 4 && !common.contains(w)) out.insert(w);
        return out;
    };
    // The stem's words, not its markup ("table", "border", "caption").
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const QString stem = textOf(question, "question_text").replace(tag, QStringLiteral(" "));
    const QSet<QString> asked = words(textOf(question, "concise_explanation") + QLatin1Char(' ') + stem);
    for (const MediaGenerator::Document& d : MediaCatalogue::documents()) {
        if (name.isEmpty() || d.name != name) continue;
        // A line sharing fewer than two words with the question is no passage it was written
        // from: the chapter's first line is not quoted under a question it does not speak of.
        constexpr qsizetype kFewestShared = 2;
        std::pair<int, QString> best{-1, QString()};
        qsizetype bestShared = kFewestShared - 1;
        for (int page = 0; page < d.pages.size(); ++page)
            for (const QString& line : d.pages[page].split(QLatin1Char('\n')).mid(1)) {
                const qsizetype shared = QSet<QString>(words(line)).intersect(asked).size();
                if (shared > bestShared) bestShared = shared, best = std::pair<int, QString>{page, line.trimmed()};
            }
        return best;
    }
    return std::nullopt;
}

}  // namespace

Json chapterRefsOf(const Json& books, const Json& question) {
    Json out = Json::array();
    for (const Json& ref : question.value("textbook_refs", Json::array())) {
        if (!ref.is_object()) continue;
        const QString bookName = textOf(ref, "book"), section = textOf(ref, "chapter");
        const int page = ref.value("page", 0);
        const Json* book = bookFor(books, bookName);
        const auto [ch, number] = book ? chapterOf(*book, section, page, textOf(question, "topicName")) : std::pair<const Json*, int>{nullptr, 0};
        if (!ch) continue;
        QString code;
        for (const QString& w : bookName.split(QRegularExpression(QStringLiteral("[\\s:]+")), Qt::SkipEmptyParts)) code += w.left(1).toUpper();
        const QString chapterName = textOf(*ch, "chapterName");
        // The chapter's pages as its file holds them (the chapter list says the same), the
        // reference's page at its place among them: a page two fifths into the chapter's seeded
        // span lands two fifths into its file.
        const QStringList span = textOf(*ch, "pageNumber").split(QLatin1Char('-'));
        const int from = std::max(1, span.value(0).toInt()), to = std::max(from, span.value(1).toInt());
        const int filePages = MediaCatalogue::documentPages(textOf(*ch, "chapterFile"));
        const int last = filePages > 0 ? from + filePages - 1 : to;
        const int placed = filePages > 0 ? from + (std::max(0, page - from) * filePages) / (to - from + 1) : page;
        Json item{{"textbook_id", book->value("_id", "")}, {"textbook_code", code.toStdString()}, {"textbook_title", bookName.toStdString()},
                  {"textbook_edition", "Vol " + std::to_string(book->value("volume", 1))}, {"chapter_id", ch->value("_id", "")},
                  {"chapter_number", number}, {"chapter_title", chapterName.toStdString()}, {"pdf_url", ch->value("chapterFile", "")},
                  {"book_page", std::clamp(placed, from, last)}, {"book_page_start", from}, {"book_page_end", last},
                  {"pdf_page_count", last - from + 1}, {"match_type", "paragraph"}, {"confidence", out.empty() ? 0.92 : 0.74}};
        // The section of the chapter the question was written from, when it has a name of its own.
        item["section_hint"] = section == chapterName ? std::string() : section.toStdString();
        // The passage pointed out is one the page shows: the chapter's line nearest the
        // question, and the reference lands on that line's page.
        if (const auto passage = passageOf(textOf(*ch, "chapterFile"), question)) {
            // A chapter with no line of the question points out none.
            if (passage->first >= 0) item["book_page"] = from + passage->first;
            item["highlight_text"] = passage->second.toStdString();
        } else {
            item["highlight_text"] = textOf(question, "concise_explanation").section(QLatin1Char('.'), 0, 0).trimmed().toStdString();
        }
        out.push_back(item);
    }
    return out;
}

Json citationsOf(const Json& question) {
    Json out = Json::array();
    for (const Json& ref : question.value("_chapter_refs", Json::array()))
        out.push_back({{"book", ref.value("textbook_title", "")}, {"edition", ""},
                       {"chapter", std::to_string(ref.value("chapter_number", 0))}, {"page", std::to_string(ref.value("book_page", 0))}});
    return out;
}

}  // namespace sandbox
