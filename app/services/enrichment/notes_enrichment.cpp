/*
 * Turns the JSON of an enriched notes PDF into plain structs, from the chapter down through its
 * pages to questions, options and recall blanks. Each fromJson builds its nested lists through
 * notesRecords, so one call on a chapter reads the whole tree. Null text becomes an empty string
 * and a null integer becomes 0, while a wrong type is reported by an exception that nothing here
 * catches. Some members are read just for that check and their values dropped.
 */
#include "app/services/enrichment/notes_enrichment.h"

#include "app/services/enrichment/video_enrichment_reading.h"

namespace {

QString notesText(const Json& j, const char* key) { return json_kit::text(j, key).value_or(QString()); }

// A JSON integer; a real (12.0 included) or a numeric text makes the record unreadable.
qint64 notesInteger(const Json& j, const char* key) {
    // Null gives 0, so a caller cannot tell a missing number from a real 0. For example 7 reads as
    // 7, while 7.0 and "7" both throw.
    const Json& v = json_kit::valueAt(j, key);
    if (v.is_null()) return 0;
    if (!v.is_number_integer()) throw json_kit::ModelReadError(key, "integer", json_kit::kindName(v));
    return v.get<qint64>();
}

template <typename X>
QList<X> notesRecords(const Json& j, const char* key) {
    return video_enrichment_reading::recordList<X>(j, key);
}

// The card records a page may carry are checked and dropped: the panels show none of them, but a
// wrongly typed one still marks the page as unreadable.
void checkCards(const Json& page, const char* key, std::initializer_list<const char*> texts, std::initializer_list<const char*> lists = {},
                bool withOptions = false) {
    // A page without this kind of card is fine, but a value that is neither null nor an array
    // throws. Inside the array, elements that are not objects are skipped without an error.
    const Json& v = json_kit::valueAt(page, key);
    if (v.is_null()) return;
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    for (const Json& card : v) {
        if (!card.is_object()) continue;
        // The results are discarded on purpose: these reads are made for the exception they raise
        // on a wrong type, so removing them as unused would let a malformed page through.
        for (const char* t : texts) notesText(card, t);
        for (const char* l : lists) video_enrichment_reading::textList(card, l);
        if (withOptions) notesRecords<NotesMcqOption>(card, "options");
    }
}

}  // namespace

NotesMcqOption NotesMcqOption::fromJson(const Json& j) {
    return {notesText(j, "text"), json_kit::boolean(j, "is_correct").value_or(false)};
}

NotesMcq NotesMcq::fromJson(const Json& j) {
    NotesMcq m;
    m.question = notesText(j, "question");
    m.options = notesRecords<NotesMcqOption>(j, "options");
    m.explanation = notesText(j, "explanation");
    m.pageRef = notesInteger(j, "page_ref");
    // Read for the type check alone; the struct has no field for a question's difficulty.
    notesText(j, "difficulty");
    return m;
}

NotesRecallBlank NotesRecallBlank::fromJson(const Json& j) { return {notesText(j, "stem"), notesText(j, "answer"), notesText(j, "context")}; }

NotesEnrichmentPage NotesEnrichmentPage::fromJson(const Json& j) {
    json_kit::expectObject(j, "NotesEnrichmentPage");
    NotesEnrichmentPage p;
    p.pageIndex = notesInteger(j, "page_index");
    p.summary = notesText(j, "summary");
    p.recallBlanks = notesRecords<NotesRecallBlank>(j, "recall_blanks");
    p.mcqs = notesRecords<NotesMcq>(j, "mcqs");
    p.keyTerms = video_enrichment_reading::textList(j, "key_terms");
    p.topics = video_enrichment_reading::textList(j, "topics");
    p.difficulty = notesText(j, "difficulty");
    p.highYieldCallouts = video_enrichment_reading::textList(j, "high_yield_callouts");
    // The card checks come last but still decide the outcome: a throw here discards the page
    // filled in above.
    checkCards(j, "image_recall", {"prompt", "answer", "hint"});
    checkCards(j, "step_recall", {"prompt"}, {"steps"});
    checkCards(j, "causal", {"trigger", "implies", "action"});
    checkCards(j, "vignette", {"stem", "question", "explanation"}, {"key_features"}, true);
    checkCards(j, "buzzword", {"pattern", "association", "why"});
    checkCards(j, "basic_qa", {"question", "answer", "mnemonic"});
    return p;
}

NotesEnrichmentChapter NotesEnrichmentChapter::fromJson(const Json& j) {
    json_kit::expectObject(j, "NotesEnrichmentChapter");
    NotesEnrichmentChapter c;
    c.chapterSummary = notesText(j, "chapter_summary");
    c.chapterTakeaways = video_enrichment_reading::textList(j, "chapter_takeaways");
    c.chapterHighYield = video_enrichment_reading::textList(j, "chapter_high_yield");
    c.chapterTopics = video_enrichment_reading::textList(j, "chapter_topics");
    c.totalPages = notesInteger(j, "total_pages");
    // Checked for being an integer and then dropped, unlike total_pages, which is kept.
    notesInteger(j, "pages_enriched");
    c.pages = notesRecords<NotesEnrichmentPage>(j, "pages");
    c.status = notesText(j, "status");
    return c;
}
