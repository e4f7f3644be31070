// The recall-card ("Vozaza") API, kept per student. The items are made from what the student did:
// every question answered wrong in a submitted attempt, every bookmarked question and every note
// being read is a fact, and each fact is one item, asked in one card mode, the modes going round
// the facts in turn (so a deck of nine facts or more meets every mode). Reviews reschedule an
// item by its rating (a card the student made, or a question's card, moves the one schedule its
// flashcard deck reads too); the statistics, trend, hours, modes, sources, topics and streak are all
// counted from the stored reviews, and the summary lists what is not yet mastered, so it shrinks
// as items are mastered.
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "sandbox/routes/error_book_entries.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/card_review_days.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/note_recall.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/reading_state.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {
namespace recall_routes {

constexpr qint64 kMinuteMs = 60'000;
constexpr qint64 kRecallDayMs = 86'400'000;
constexpr qint64 kSummaryDelayMs = 3'000;  // the coach "thinks" this long after a session ends
constexpr int kMaxTranscript = 8000;

const QStringList kModes{QStringLiteral("flashcard"),  QStringLiteral("rapid_fire"),   QStringLiteral("hide_reveal"),
                         QStringLiteral("fill_blank"), QStringLiteral("comparison"),   QStringLiteral("image_label"),
                         QStringLiteral("teach_prompt"), QStringLiteral("chain"),      QStringLiteral("concept_map")};

QString txt(const Json& v) { return v.is_string() ? QString::fromStdString(v.get<std::string>()) : v.is_null() ? QString() : QString::fromStdString(v.dump()); }
const Json& recallListOf(const Json& v) {
    static const Json empty = Json::array();
    return v.is_array() ? v : empty;
}
const Json& at(const Json& o, const char* key) {
    static const Json none;
    return o.is_object() && o.contains(key) ? o[key] : none;
}

QStringList sentences(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("(?<=[.!?])\\s+")), Qt::SkipEmptyParts))
        if (part.trimmed().size() > 3) out << part.trimmed();
    return out;
}

// The words a key point is recognised by: those of five letters or more, the ones that carry
// its meaning ("systolic", "pressure"), not its glue ("the", "with").
QStringList keyWordsOf(const QString& text) {
    QStringList out;
    for (const QString& w : text.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts))
        if (w.size() >= 5) out << w;
    return out;
}

// The beats an explanation teaches, one idea each, at most three: its sentences, each cut at its
// semicolons, and a clause that lists many ideas cut again at its commas. An explanation written
// as one long sentence is then not one beat a student covers only by reciting it whole.
QStringList keyPointsOf(const QString& explanation) {
    constexpr int kWordsOfOneIdea = 8;
    QStringList points;
    const auto add = [&points](QString piece) {
        piece = piece.trimmed();
        while (piece.endsWith(QLatin1Char('.')) || piece.endsWith(QLatin1Char(','))) piece.chop(1);
        if (keyWordsOf(piece).isEmpty()) return;
        piece[0] = piece[0].toUpper();
        points << piece;
    };
    for (const QString& sentence : sentences(explanation))
        for (const QString& clause : sentence.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (keyWordsOf(clause).size() <= kWordsOfOneIdea) {
                add(clause);
                continue;
            }
            for (const QString& part : clause.split(QLatin1Char(','), Qt::SkipEmptyParts)) add(part);
        }
    return points.mid(0, 3);
}

// One thing the student met that is worth recalling.
struct Fact {
    QString id;      // stable: the question or content id
    QString source;  // "error_book", "mcq", "notes_keyfact"
    QString family;  // "errors", "mcq_bank", "notes"
    QString topic;
    QString stem;
    QString stemContent;  // the stem as the question carries it (its tables and marks kept), when it has markup
    QString answer;       // the key's text
    QString explanation;  // plain text
    QString chosen;       // the student's wrong pick, when any
    QString displayId;
    QString subject;  // the subject's id, e.g. "cat-card"
    QStringList options;
    Json table;  // {"headers": [...], "rows": [...]} from the explanation's first table, or null
    QString sentence;    // a line of the material that holds the answer word for word, when known
    QStringList steps;   // the process the material teaches, in order, when it teaches one
    QString mapTopic;                      // the topic the links start from (the notes' page heading)
    QList<QPair<QString, QString>> links;  // concepts beside that topic and the relationship to each
    QString picture;  // the question's own picture (a rhythm strip to read, a film), when it asks about one
    QString onlyMode;  // the one mode it is dealt in, when it has one (a card the student wrote)
    // The one schedule the flashcard deck keeps too: a card the student wrote always has one, a
    // question (an error or a bookmark) once it was reviewed as a card in either deck.
    std::optional<CardSchedule> schedule;
};

struct Review {
    qint64 atMs;
    QString rating, mode, topic, source, family;
    bool correct;
    QString itemId;
};

struct RecallProgress {
    QString status = QStringLiteral("new");
    int correctStreak = 0;
    int consecutiveWrong = 0;
    qint64 dueAtMs = 0;
    QString mnemonic;
};

struct Session {
    qint64 startedAtMs = 0;
    qint64 endedAtMs = 0;
    Json end;  // the end report as posted
};

struct Deck {
    QHash<QString, RecallProgress> progress;  // by item id
    QList<Review> reviews;
    // The reviews given here that the cards' schedule books counted too (own cards, questions):
    // what those books hold beyond them was given in the flashcard deck.
    CardReviewDays bookedHere;
    QHash<QString, Session> sessions;
    int nextSession = 1;
};

struct RecallBook {
    QHash<QString, Deck> decks;  // by user
    void clear() { decks.clear(); }
};

QString keyText(const Json& q, const QString& key) {
    for (const Json& o : recallListOf(at(q, "options")))
        if (txt(at(o, "value")) == key) return plainText(txt(at(o, "answer_title")));
    return key;
}

// The first markdown table of the explanation: its header cells and rows.
Json firstTable(const Json& q) {
    for (const Json& t : recallListOf(at(q, "explanation_tables"))) {
        const QStringList lines = txt(at(t, "markdown")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        Json headers = Json::array(), rows = Json::array();
        for (const QString& line : lines) {
            if (!line.trimmed().startsWith(QLatin1Char('|'))) continue;
            QStringList cells = line.trimmed().split(QLatin1Char('|'));
            cells.removeFirst();
            if (!cells.isEmpty() && cells.last().trimmed().isEmpty()) cells.removeLast();
            for (QString& c : cells) c = c.trimmed();
            if (cells.join(QString()).remove(QLatin1Char('-')).remove(QLatin1Char(':')).trimmed().isEmpty()) continue;  // the rule line
            if (headers.empty()) {
                for (int i = 1; i < cells.size(); ++i) headers.push_back(std8(cells[i]));
                continue;
            }
            Json rowCells = Json::array();
            for (int i = 1; i < cells.size(); ++i) rowCells.push_back(std8(cells[i]));
            rows.push_back({{"label", std8(cells.value(0))}, {"cells", rowCells}});
            if (rows.size() == 3) break;
        }
        if (!headers.empty() && !rows.empty()) return Json{{"headers", headers}, {"rows", rows}};
    }
    return Json();
}

void linkToSubjectNotes(Fact& f);

Fact questionFact(const Json& q, const QString& source, const QString& family, const QString& chosen) {
    Fact f;
    f.id = textOf(q, "_id");
    f.source = source;
    f.family = family;
    f.topic = textOf(q, "topicName").isEmpty() ? QStringLiteral("General") : textOf(q, "topicName");
    f.stem = readableStem(textOf(q, "question_text"));
    f.stemContent = textOf(q, "question_text");
    const QString key = textOf(q, "correct_option");
    f.answer = keyText(q, key);
    f.chosen = chosen.isEmpty() ? QString() : keyText(q, chosen);
    f.explanation = plainText(textOf(q, "explanation"));
    f.displayId = textOf(q, "mcq_display_id");
    f.subject = textOf(q, "subject_id");
    for (const Json& o : recallListOf(at(q, "options"))) f.options << plainText(txt(at(o, "answer_title")));
    f.table = firstTable(q);
    const Json& pictures = recallListOf(at(q, "question_image"));
    if (!pictures.empty()) f.picture = txt(pictures.front());
    linkToSubjectNotes(f);
    return f;
}

// The note of a content id (a library note or a subject's notes), and the text of its PDF's pages.
struct NoteText {
    QString title;
    QString subject;
    QStringList pages;  // each page's first line is its heading, the rest its facts
};

std::optional<NoteText> noteTextOf(SandboxState& st, const QString& contentId) {
    const Json& content = st.seed().get("content");
    for (const char* kind : {"library_notes", "notes"})
        for (const Json& note : content.value(kind, Json::array())) {
            if (textOf(note, "_id") != contentId) continue;
            const QString pdf = textOf(note, "pdf_url").section(QStringLiteral("/media/"), 1);
            for (const MediaGenerator::Document& d : MediaCatalogue::documents())
                if (d.name == pdf) return NoteText{textOf(note, "title"), textOf(note, "category_id"), d.pages};
        }
    return std::nullopt;
}

// A fact from the page of a note the student read last: the page's own question and answer, the
// line that holds the answer, the process and the links the page teaches. None for a note whose
// text or recall material the sandbox does not hold.
std::optional<Fact> noteFact(SandboxState& st, const QString& contentId, int page) {
    const std::optional<NoteText> note = noteTextOf(st, contentId);
    if (!note || note->pages.isEmpty()) return std::nullopt;
    const QStringList lines = note->pages.value(std::min<qsizetype>(page, note->pages.size()) - 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2) return std::nullopt;
    const std::optional<NoteRecall> recall = noteRecallOf(lines.first().trimmed());
    if (!recall) return std::nullopt;
    Fact f;
    f.id = QStringLiteral("note-") + contentId;
    f.source = QStringLiteral("notes_keyfact");
    f.family = QStringLiteral("notes");
    f.topic = lines.first().trimmed();
    f.stem = recall->cue;
    f.answer = recall->answer;
    f.explanation = lines.mid(1).join(QLatin1Char(' '));
    f.subject = note->subject;
    for (const QString& line : lines.mid(1))
        if (line.contains(recall->answer)) {
            f.sentence = line.trimmed();
            break;
        }
    f.steps = recall->steps;
    f.mapTopic = f.topic;
    f.links = recall->links;
    return f;
}

// The subject's notes page nearest a question (most words of four letters or more shared with
// its topic and stem, else the first page): a question's concept map draws on what the notes
// link to that page's topic.
void linkToSubjectNotes(Fact& f) {
    static const QHash<QString, QString> notesOf{{QStringLiteral("cat-card"), QStringLiteral("pdf/cardiology-notes.pdf")},
                                                 {QStringLiteral("cat-neph"), QStringLiteral("pdf/nephrology-notes.pdf")},
                                                 {QStringLiteral("cat-neuro"), QStringLiteral("pdf/neurology-notes.pdf")},
                                                 {QStringLiteral("cat-gastro"), QStringLiteral("pdf/gastroenterology-notes.pdf")}};
    const QString pdf = notesOf.value(f.subject);
    const auto words = [](const QString& text) {
        QSet<QString> out;
        for (const QString& w : text.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts))
            if (w.size() >= 4) out.insert(w);
        return out;
    };
    const QSet<QString> asked = words(f.topic + QLatin1Char(' ') + f.stem);
    int best = -1;
    for (const MediaGenerator::Document& d : MediaCatalogue::documents()) {
        if (d.name != pdf) continue;
        for (const QString& page : d.pages) {
            const QString heading = page.section(QLatin1Char('\n'), 0, 0).trimmed();
            const std::optional<NoteRecall> recall = noteRecallOf(heading);
            const int shared = int(words(page).intersect(asked).size());
            if (!recall || shared <= best) continue;
            best = shared;
            f.mapTopic = heading;
            f.links = recall->links;
        }
    }
}

// What a subject's recall cards draw on when a fact brings no table or picture of its own: a
// comparison its notes teach (each cell its answer with, in brackets, the other words a student
// may give for it: the card passes a typed text of three letters or more found in the cell, so
// "elevated" passes "Raised (elevated, high, positive)"; a two-letter cell is kept bare, as it
// passes only when typed as it is), and a picture to label (numbered markers and their names) or, for
// a subject without one, a picture to look at and recall: one of the subject's questions shows
// it, and its card asks what that question asks.
struct SubjectRecall {
    QString compareTitle;
    Json table;
    QString image;
    QStringList labels;     // marker 1, 2, … on the image; empty: a look-and-recall card
    QString imageTopic;     // what the picture shows: its card's topic, whatever fact dealt it
    QString imageQuestion;  // a look-and-recall card's question: the one the picture comes from
};

Json tableOf(const QStringList& headers, const QList<QStringList>& rows) {
    Json h = Json::array(), r = Json::array();
    for (const QString& text : headers) h.push_back(std8(text));
    for (const QStringList& row : rows) {
        Json cells = Json::array();
        for (const QString& c : row.mid(1)) cells.push_back(std8(c));
        r.push_back({{"label", std8(row.first())}, {"cells", cells}});
    }
    return Json{{"headers", h}, {"rows", r}};
}

SubjectRecall subjectRecallOf(const QString& subject) {
    if (subject == QLatin1String("cat-neph"))
        return {QStringLiteral("Prerenal injury vs acute tubular necrosis"),
                tableOf({QStringLiteral("FENa"), QStringLiteral("Urine Na")},
                        {{QStringLiteral("Prerenal"), QStringLiteral("Below 1% (under 1%, low)"), QStringLiteral("Below 20 (under 20, low)")},
                         {QStringLiteral("ATN"), QStringLiteral("Above 2% (over 2%, high)"), QStringLiteral("Above 40 (over 40, high)")}}),
                QStringLiteral("images/renal-biopsy.png"), {}, QStringLiteral("Renal biopsy, silver stain"), QStringLiteral("q-neph-002")};
    if (subject == QLatin1String("cat-neuro"))
        return {QStringLiteral("Reperfusion in ischaemic stroke"),
                tableOf({QStringLiteral("Route"), QStringLiteral("Window")},
                        {{QStringLiteral("Lysis"), QStringLiteral("Intravenous (IV alteplase, thrombolysis)"), QStringLiteral("4.5 hours (4.5 h)")},
                         {QStringLiteral("Retrieval"), QStringLiteral("Endovascular (thrombectomy)"), QStringLiteral("24 hours (24 h, one day)")}}),
                QStringLiteral("images/brain-dwi.png"), {}, QStringLiteral("MRI brain, diffusion-weighted"), QStringLiteral("q-neuro-004")};
    if (subject == QLatin1String("cat-gastro"))
        return {QStringLiteral("Ulcerative colitis vs Crohn's disease"),
                tableOf({QStringLiteral("Ulcerative colitis"), QStringLiteral("Crohn's disease")},
                        {{QStringLiteral("Starts"), QStringLiteral("Rectum (rectal, distal)"), QStringLiteral("Anywhere (mouth to anus)")},
                         {QStringLiteral("Skips"), QStringLiteral("No"), QStringLiteral("Yes")},
                         {QStringLiteral("Depth"), QStringLiteral("Mucosal (superficial, mucosa only)"), QStringLiteral("Transmural (full thickness)")}}),
                QStringLiteral("images/endoscopy.png"), {}, QStringLiteral("Upper GI endoscopy"), QStringLiteral("q-gastro-017")};
    return {QStringLiteral("Acute coronary syndromes"),
            tableOf({QStringLiteral("ST elevation"), QStringLiteral("Troponin")},
                    {{QStringLiteral("UA"), QStringLiteral("No"), QStringLiteral("Normal (not raised)")},
                     {QStringLiteral("NSTEMI"), QStringLiteral("No"), QStringLiteral("Raised (elevated, high, positive)")},
                     {QStringLiteral("STEMI"), QStringLiteral("Yes"), QStringLiteral("Raised (elevated, high, positive)")}}),
            QStringLiteral("images/ecg-strip-marked.png"), {QStringLiteral("P wave"), QStringLiteral("QRS complex"), QStringLiteral("T wave")},
            QStringLiteral("Lead II rhythm strip"), QString()};
}

// A flashcard the student made: its front asked and its back answered as they wrote them, in the
// flashcard mode alone (it has no subject whose table or picture another mode would draw on).
Fact ownCardFact(const Json& card, const CardSchedule& schedule) {
    Fact f;
    f.id = textOf(card, "card_id");
    f.source = QStringLiteral("custom_card");
    f.family = QStringLiteral("custom");
    f.topic = textOf(card, "topic").isEmpty() ? textOf(card, "deck_label") : textOf(card, "topic");
    f.stem = textOf(card, "front");
    f.answer = textOf(card, "back");
    f.explanation = f.answer;
    f.onlyMode = QStringLiteral("flashcard");
    f.schedule = schedule;
    return f;
}

// The schedule of a question's card, when either deck has reviewed it.
std::optional<CardSchedule> questionCardSchedule(SandboxState& st, const QString& user, const QString& questionId) {
    const CardSchedule* schedule = st.questionCards().of(user, questionId);
    return schedule ? std::optional<CardSchedule>(*schedule) : std::nullopt;
}

// Wrong answers first (the error book), then bookmarks, then the notes being read, then the
// flashcards the student made.
QList<Fact> factsOf(SandboxState& st, const QString& user) {
    QList<Fact> facts;
    QSet<QString> seen;
    // The error book's own active entries, with the answer the student last gave.
    QHash<QString, QString> lastAnswer;
    for (const AttemptBook::UserExam* ue : st.attempts().ofUser(user))
        if (AttemptBook::judged(*ue))
            for (const AttemptBook::Answer& a : ue->answers)
                if (!a.selected.isEmpty()) lastAnswer.insert(a.questionId, a.selected);
    for (const QString& id : error_book_entries::activeQuestionIds(st, user)) {
        const Json* q = st.content().question(id);
        if (!q || seen.contains(id)) continue;
        seen.insert(id);
        facts << questionFact(*q, QStringLiteral("error_book"), QStringLiteral("errors"), lastAnswer.value(id));
        facts.last().schedule = questionCardSchedule(st, user, id);
    }
    for (const QuestionBookmarkMark& m : questionBookmarksOf(user)) {
        const Json* q = st.content().question(m.questionId);
        if (!q || seen.contains(m.questionId)) continue;
        seen.insert(m.questionId);
        facts << questionFact(*q, QStringLiteral("mcq"), QStringLiteral("mcq_bank"), QString());
        facts.last().schedule = questionCardSchedule(st, user, m.questionId);
    }
    const Json reading = contentProgressOf(user);
    for (auto it = reading.begin(); it != reading.end(); ++it) {
        const int page = std::max(1, txt(at(it.value(), "pageNumber")).toInt());
        if (std::optional<Fact> f = noteFact(st, QString::fromStdString(it.key()), page)) facts << *f;
    }
    const OwnFlashcards& own = st.ownFlashcards();
    for (const Json& card : own.cardsOf(user)) facts << ownCardFact(card, own.scheduleOf(user, textOf(card, "card_id")));
    return facts;
}

// The topic in the centre, the concepts it links to around it, each link named by its
// relationship. Labels go whole: the map itself shortens what does not fit on a node.
Json conceptMapOf(const Fact& f) {
    Json nodes = Json::array({{{"id", "root"}, {"label", std8(f.mapTopic)}, {"root", true}}});
    Json edges = Json::array();
    for (int i = 0; i < f.links.size(); ++i) {
        const std::string id = "c" + std::to_string(i + 1);
        nodes.push_back({{"id", id}, {"label", std8(f.links[i].first)}});
        edges.push_back({{"from", "root"}, {"to", id}, {"label", std8(f.links[i].second)}});
    }
    return Json{{"nodes", nodes}, {"edges", edges}, {"legend", "Name each connection from the topic."}};
}

// The points a question's chain goes through after its key: its explanation's points, without
// one the key already says ("Haemodynamic instability" after "Haemodynamic instability or
// cardiogenic shock"), which would ask the same step twice.
QStringList chainPointsOf(const Fact& f) {
    const QStringList said = keyWordsOf(f.answer);
    QStringList points;
    for (const QString& point : keyPointsOf(f.explanation)) {
        const QStringList words = keyWordsOf(point);
        if (!std::all_of(words.begin(), words.end(), [&said](const QString& w) { return said.contains(w); })) points << point;
    }
    return points;
}

// What a teach-back card shows as its beats and is graded on: the explanation's key points, or
// the key itself when the explanation has none.
QStringList teachPointsOf(const Fact& f) {
    const QStringList points = keyPointsOf(f.explanation);
    return points.isEmpty() ? QStringList{f.answer} : points;
}

// The fact dealt into one mode. Every item carries what its mode reads.
Json itemOf(SandboxState& st, const Fact& f, const QString& mode, const RecallProgress& p) {
    const QStringList said = sentences(f.explanation);
    const QString first = said.value(0, f.explanation);
    // The back adds the explanation's first sentence to the key, unless it only says the key
    // again (a card of the student's own has no explanation but its back).
    const auto bare = [](QString t) {
        t = t.trimmed();
        while (t.endsWith(QLatin1Char('.'))) t.chop(1);
        return t.trimmed().toLower();
    };
    const bool adds = !bare(first).isEmpty() && bare(first) != bare(f.answer);
    const QString back = adds ? f.answer + QStringLiteral(" — ") + first : f.answer;
    Json item{{"_id", std8(f.id)}, {"type", std8(mode)}, {"source", std8(f.source)}, {"topic", std8(f.topic)},
              {"mcq_display_id", std8(f.displayId)}, {"front", std8(f.stem)}, {"back", std8(back)},
              {"prompt", std8(f.stem)}, {"answer", std8(f.answer)}};
    item["_progress"] = {{"consecutive_wrong", p.consecutiveWrong}, {"mnemonic", std8(p.mnemonic)}};
    if (f.source == QLatin1String("error_book")) item["metadata"] = {{"frequency_note", "Missed in your own attempt"}};
    // The sentence that holds the answer as it is: the material's own line, else the
    // explanation's first sentence when it holds the answer; none otherwise (the card then asks
    // its question over a separate answer).
    const QString holding = !f.sentence.isEmpty() ? f.sentence : first.contains(f.answer) ? first : QString();
    // The flashcard and hidden-recall faces draw their question as content: a stem that sets out
    // its findings in a table keeps it, instead of running its cells into one line of words.
    if ((mode == QLatin1String("flashcard") || mode == QLatin1String("hide_reveal")) && !f.stemContent.isEmpty()) item["front"] = std8(f.stemContent);
    if (mode == QLatin1String("hide_reveal")) {
        if (!holding.isEmpty()) item["context_text"] = std8(holding);
        item["hidden_text"] = std8(f.answer);
    } else if (mode == QLatin1String("fill_blank")) {
        item["front"] = std8(!holding.isEmpty() ? QString(holding).replace(f.answer, QStringLiteral("_____")) : f.stem);
        item["back"] = std8(f.answer);
    } else if (mode == QLatin1String("comparison")) {
        const SubjectRecall subject = subjectRecallOf(f.subject);
        const Json& table = f.table.is_object() ? f.table : subject.table;
        item["headers"] = table["headers"];
        item["rows"] = table["rows"];
        item["front"] = std8(f.table.is_object() ? f.topic + QStringLiteral(": compare") : subject.compareTitle);
    } else if (mode == QLatin1String("image_label") && !f.picture.isEmpty()) {
        // A question asked about its own picture is that picture to look at and recall: the
        // card shows it with the question on its front, and the answer alone on its back.
        item["image_url"] = std8(f.picture);
        item["labels"] = Json::array();
    } else if (mode == QLatin1String("image_label")) {
        const SubjectRecall subject = subjectRecallOf(f.subject);
        item["image_url"] = std8(st.origin() + QStringLiteral("/media/") + subject.image);
        // The card is about its picture, not about the fact that dealt it.
        item["topic"] = std8(subject.imageTopic);
        item["front"] = std8(subject.imageTopic);
        // Nothing to label: the card asks the question the picture comes from, and answers it.
        if (const Json* q = subject.labels.isEmpty() ? st.content().question(subject.imageQuestion) : nullptr) {
            const Fact source = questionFact(*q, f.source, f.family, QString());
            const QString said = sentences(source.explanation).value(0, source.explanation);
            item["front"] = std8(source.stem);
            item["back"] = std8(said.isEmpty() ? source.answer : source.answer + QStringLiteral(" — ") + said);
        }
        Json labels = Json::array();
        for (const QString& label : subject.labels) labels.push_back({{"text", std8(label)}});
        item["labels"] = labels;
    } else if (mode == QLatin1String("teach_prompt")) {
        item["front"] = std8(QStringLiteral("Teach it back: ") + f.stem);
        Json points = Json::array();
        for (const QString& line : teachPointsOf(f)) points.push_back(std8(line));
        item["expected_points"] = points;
    } else if (mode == QLatin1String("chain")) {
        Json steps = Json::array();
        if (!f.steps.isEmpty()) {
            for (const QString& step : f.steps) steps.push_back(std8(step));
            item["front"] = std8(QStringLiteral("Recall the steps of %1, from the first to the last.").arg(f.topic));
        } else {
            // A question's chain: its key, then the points its explanation makes, in order. The
            // topic is no step: the card's chip already names it.
            steps.push_back(std8(f.answer));
            for (const QString& point : chainPointsOf(f)) steps.push_back({{"text", std8(point)}});
            item["front"] = std8(f.stem + QStringLiteral(" Recall the answer, then the reasons for it, in order."));
        }
        item["steps"] = steps;
    } else if (mode == QLatin1String("concept_map")) {
        item["rows"] = Json::array({conceptMapOf(f)});
    }
    return item;
}

struct Item {
    QString id;
    Fact fact;
    QString mode;
};

// Whether the fact holds what the mode asks for: a concept map needs the concepts the topic
// links to, which the notes' own material names; a chain needs a process, or an explanation
// that makes two points or more after the key.
// A question asked about its picture is no text card at all: its words alone ask nothing, so it
// is dealt once, as its picture (itemsOf).
bool fills(const Fact& f, const QString& mode) {
    if (!f.picture.isEmpty()) return false;
    if (mode == QLatin1String("concept_map")) return !f.links.isEmpty();
    if (mode == QLatin1String("chain")) return !f.steps.isEmpty() || chainPointsOf(f).size() >= 2;
    return true;
}

// What an item asks, so that no two items ask the same: a comparison without a table of the
// fact's own and a picture to label are the subject's, the same for every fact of it; any other
// item is its fact's in its mode.
QString askedBy(const Fact& f, const QString& mode) {
    // A picture is asked once, whether its own question or its subject deals it.
    if (mode == QLatin1String("image_label")) {
        const QString picture = f.picture.isEmpty() ? subjectRecallOf(f.subject).image : f.picture;
        return mode + QLatin1Char(':') + picture.section(QLatin1Char('/'), -1);
    }
    if (mode == QLatin1String("comparison") && !f.table.is_object()) return mode + QLatin1Char(':') + subjectRecallOf(f.subject).compareTitle;
    return mode + QLatin1Char(':') + f.id;
}

// One item per fact: a session asks each question, bookmark or note page once, in one card
// mode. The modes go round the facts in turn, each fact taking, of the modes it can fill and whose
// card no other fact already asks, the one dealt least so far (the next in turn on a tie), so a
// deck of nine facts or more meets every mode its facts can fill. A question about its picture
// is always that picture. The item's id is its fact's: a fact dealt in another mode another day
// (a new error moves the turns on) keeps its schedule.
QList<Item> itemsOf(const QList<Fact>& facts) {
    QList<Item> items;
    QSet<QString> ids, asked;
    QHash<QString, int> dealt;  // by mode
    int turn = 0;
    const QString picture = QStringLiteral("image_label");
    for (const Fact& f : facts) {
        if (ids.contains(f.id)) continue;
        QString mode;
        if (!f.onlyMode.isEmpty()) {
            mode = f.onlyMode;
        } else if (!f.picture.isEmpty()) {
            if (asked.contains(askedBy(f, picture))) continue;
            mode = picture;
        } else {
            for (int k = 0; k < kModes.size(); ++k) {
                const QString candidate = kModes[(turn + k) % kModes.size()];
                if (!fills(f, candidate) || asked.contains(askedBy(f, candidate))) continue;
                if (mode.isEmpty() || dealt.value(candidate) < dealt.value(mode)) mode = candidate;
            }
            ++turn;
            if (mode.isEmpty()) continue;
        }
        ids.insert(f.id);
        asked.insert(askedBy(f, mode));
        ++dealt[mode];
        items.append({f.id, f, mode});
    }
    return items;
}

// Whether the fact is a question of the bank (an error or a bookmark), whose card the flashcard
// deck deals too.
bool isQuestionFact(const Fact& f) { return f.source == QLatin1String("error_book") || f.source == QLatin1String("mcq"); }

int recallPriorityOf(const Item& item, const RecallProgress& p) {
    return (item.fact.source == QLatin1String("error_book") ? 100 : item.fact.source == QLatin1String("mcq") ? 50 : 20) + p.consecutiveWrong * 10;
}

// Days in a row, ending today or yesterday, with at least one review.
int streakOf(const Deck& deck) {
    QSet<QString> days;
    for (const Review& r : deck.reviews) days.insert(QDateTime::fromMSecsSinceEpoch(r.atMs).date().toString(Qt::ISODate));
    QDate day = QDate::currentDate();
    if (!days.contains(day.toString(Qt::ISODate))) day = day.addDays(-1);
    int streak = 0;
    while (days.contains(day.toString(Qt::ISODate))) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}

// How many items of each source: one a wrong answer, bookmark or note page, so the error chip
// says "2 errors" for two wrong answers, as the error book counts them.
Json recallCountsBySource(const QList<Item>& cards) {
    QHash<QString, QSet<QString>> facts;
    for (const Item& it : cards) facts[it.fact.source].insert(it.fact.id);
    Json counts = Json::object();
    for (auto it = facts.cbegin(); it != facts.cend(); ++it) counts[std8(it.key())] = int(it.value().size());
    return counts;
}

// The deck's rows of the cards with one schedule (the student's own, and questions reviewed as
// cards) follow it: their status and due time are the schedule's, whichever of the two decks
// reviewed them last.
void followOwnSchedules(Deck& deck, const QList<Item>& items) {
    for (const Item& it : items) {
        if (!it.fact.schedule) continue;
        RecallProgress& p = deck.progress[it.id];
        p.status = it.fact.schedule->status();
        p.dueAtMs = it.fact.schedule->dueAtMs();
    }
}

// Whether an item is due now: its time come and not mastered; a card with one schedule is due
// when its schedule says, mastered or not, as its flashcard deck deals it.
bool recallIsDue(const Item& item, const RecallProgress& p) {
    if (item.fact.schedule) return item.fact.schedule->dueAt(nowMs());
    return p.status != QLatin1String("mastered") && p.dueAtMs <= nowMs();
}

// The cards of the deck due now.
QList<Item> recallDueCards(Deck& deck, const QList<Item>& items) {
    QList<Item> due;
    for (const Item& it : items)
        if (recallIsDue(it, deck.progress[it.id])) due.append(it);
    return due;
}

// The share of the last 30 days' reviews of the recall items that were remembered, wherever the
// card was reviewed: the deck's own reviews (a card rated again at once counted by its last
// rating), and the reviews of its cards given in the flashcard deck (a card the student made and
// a question's card keep every review in their one schedule book, these decks' alike). Whole
// percent, 0 before any review.
int recallRetentionPct(const Deck& deck, const CardReviewDays& own, const CardReviewDays& questions, const QString& user) {
    int reviews = 0, remembered = 0;
    for (const Review& r : deck.reviews)
        if (r.atMs > nowMs() - 30 * kRecallDayMs) {
            ++reviews;
            remembered += r.correct;
        }
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs()).date();
    for (int back = 0; back < 30; ++back) {
        const QDate date = today.addDays(-back);
        const CardReviewDays::Day mine = own.of(user, date), asked = questions.of(user, date), here = deck.bookedHere.of(user, date);
        reviews += std::max(0, mine.reviews + asked.reviews - here.reviews);
        remembered += std::max(0, mine.remembered + asked.remembered - here.remembered);
    }
    return reviews ? remembered * 100 / reviews : 0;
}

Json recallStatsOf(Deck& deck, const QList<Item>& items, int retentionPct) {
    int mastered = 0, learning = 0, fresh = 0;
    for (const Item& it : items) {
        const RecallProgress& p = deck.progress[it.id];
        mastered += p.status == QLatin1String("mastered");
        learning += p.status == QLatin1String("learning");
        fresh += p.status == QLatin1String("new");
    }
    const QList<Item> dueItems = recallDueCards(deck, items);
    // What is due counts the deck's items, as "Mastered x of y", the summary and the daily queue
    // do, and its rows by source count the same items by where they came from.
    const int due = int(dueItems.size());
    const Json bySource = recallCountsBySource(dueItems);
    qint64 seconds = 0;
    int ended = 0;
    for (const Session& sn : deck.sessions)
        if (sn.endedAtMs) {
            seconds += sn.end.value("duration_seconds", 0);
            ++ended;
        }
    return Json{{"total", int(items.size())}, {"mastered", mastered}, {"learning", learning}, {"new", fresh},
                {"retention_pct", retentionPct}, {"streak", streakOf(deck)},
                {"avg_session_seconds", ended ? int(seconds / ended) : 0}, {"due", {{"total", due}, {"by_source", bySource}}}};
}

// POST /vozaza/review {"item_id", "rating", "time_spent_ms", "mode_used", "was_correct"}; true
// when the review was taken. A card the student made is reviewed in `own`, a question in
// `questions`: the one schedule its flashcard reads too.
bool recallReview(Deck& deck, const QList<Item>& items, OwnFlashcards& own, QuestionCardSchedules& questions, const QString& user,
                  const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString id = body.text("item_id");
    const QString rating = body.text("rating");
    const std::optional<CardSchedule::Rating> rated = CardSchedule::ratingOf(rating);
    if (!rated) {
        reply::fail(r, Status::BadRequest, QStringLiteral("rating must be again, hard, good or easy"));
        return false;
    }
    const QString mode = body.text("mode_used");
    if (!kModes.contains(mode)) {
        reply::fail(r, Status::BadRequest, QStringLiteral("mode_used is not a card mode"));
        return false;
    }
    const auto found = std::find_if(items.begin(), items.end(), [&id](const Item& it) { return it.id == id; });
    if (found == items.end()) {
        reply::fail(r, Status::NotFound, QStringLiteral("Item not found"));
        return false;
    }
    RecallProgress& p = deck.progress[id];
    const bool wasMastered = p.status == QLatin1String("mastered");
    const bool right = body.flag("was_correct") && rating != QLatin1String("again");
    if (rating == QLatin1String("again")) {
        p.correctStreak = 0;
        ++p.consecutiveWrong;
        p.dueAtMs = nowMs() + 10 * kMinuteMs;
        // Missed again and again: the server writes a mnemonic onto the card's back.
        if (p.consecutiveWrong >= 3 && p.mnemonic.isEmpty())
            p.mnemonic = QStringLiteral("Link “%1” to %2: say it aloud once before moving on.").arg(found->fact.answer.left(40), found->fact.topic);
    } else {
        p.consecutiveWrong = 0;
        p.correctStreak = rating == QLatin1String("hard") ? p.correctStreak : p.correctStreak + 1;
        p.dueAtMs = nowMs() + (rating == QLatin1String("hard") ? kRecallDayMs : rating == QLatin1String("good") ? 3 * kRecallDayMs : 7 * kRecallDayMs);
    }
    p.status = p.correctStreak >= 2 || rating == QLatin1String("easy") ? QStringLiteral("mastered") : QStringLiteral("learning");
    bool inCardBook = true;
    if (found->fact.schedule && own.review(user, id, *rated, nowMs())) {
        // A card the student made: its status and due time are its one schedule's.
        const CardSchedule& schedule = own.scheduleOf(user, id);
        p.status = schedule.status();
        p.dueAtMs = schedule.dueAtMs();
    } else if (isQuestionFact(found->fact)) {
        // An error or a bookmark: the question's one card schedule, the flashcard deck's too.
        questions.review(user, id, *rated, nowMs());
        const CardSchedule& schedule = *questions.of(user, id);
        p.status = schedule.status();
        p.dueAtMs = schedule.dueAtMs();
    } else {
        inCardBook = false;
    }
    if (inCardBook) deck.bookedHere.add(user, nowMs(), *rated != CardSchedule::Rating::again);
    const Review review{nowMs(), rating, mode, found->fact.topic, found->fact.source, found->fact.family, right, id};
    // The same card rated again before any other, sooner than a missed card comes back, is the
    // student overriding the rating just given: it takes that rating's place, so the card counts
    // once in the retention and the mode figures, by the student's own last word.
    if (!deck.reviews.isEmpty() && deck.reviews.last().itemId == id && nowMs() - deck.reviews.last().atMs < 10 * kMinuteMs)
        deck.reviews.last() = review;
    else
        deck.reviews.append(review);
    reply::ok(r, Json{{"ok", true}, {"just_mastered", !wasMastered && p.status == QLatin1String("mastered")}, {"status", std8(p.status)}});
    return true;
}

// Key-point coverage over the very points the card shows: a point counts when at least half of
// its key words are in the explanation. The praise says what the score says.
Json teachVerdict(const Item& item, const QString& transcript) {
    const QString said = transcript.toLower();
    const QStringList points = teachPointsOf(item.fact);
    int covered = 0;
    Json missed = Json::array();
    for (const QString& point : points) {
        const QStringList words = keyWordsOf(point);
        const auto hits = std::count_if(words.begin(), words.end(), [&said](const QString& w) { return said.contains(w); });
        if (words.isEmpty() || hits * 2 >= words.size()) ++covered;
        else missed.push_back({{"point", std8(point)}});
    }
    const int score = covered * 100 / int(points.size());
    const char* praise = score >= 60 ? "Clear explanation — you carried the key points."
                         : score > 0 ? "Good start — you named part of the mechanism."
                                     : "Not yet — none of the key points came through.";
    return Json{{"ok", true}, {"passed", score >= 60}, {"score", score}, {"threshold", 60}, {"missed", missed}, {"praise", praise},
                {"fix_focus", missed.empty() ? std8(QStringLiteral("Say it once more from memory tomorrow.")) : missed[0]["point"].get<std::string>()}};
}

// The topics that held most of the session's misses, read from the reviews made while it ran
// (the list the client sends is only the topics it met, in the order it met them): one topic
// when it held more than any other, all those tied at the top otherwise, in the order of their
// first miss. Empty when nothing was missed.
QStringList mostMissedTopics(const Deck& deck, const Session& sn) {
    QHash<QString, int> misses;
    QStringList order;
    for (const Review& r : deck.reviews) {
        if (r.atMs < sn.startedAtMs || r.atMs > sn.endedAtMs || r.correct || r.topic.isEmpty()) continue;
        if (misses[r.topic]++ == 0) order << r.topic;
    }
    int most = 0;
    for (const int n : std::as_const(misses)) most = std::max(most, n);
    QStringList top;
    for (const QString& topic : std::as_const(order))
        if (misses.value(topic) == most) top << topic;
    return top;
}

// The coach's line for tomorrow: the one topic to start with, or, when the misses were spread
// evenly, every topic they fell on (none of them held "most").
QString tomorrowFocus(const QStringList& topics) {
    if (topics.isEmpty()) return QStringLiteral("Nothing missed today — keep the same pace with what comes due.");
    if (topics.size() == 1) return QStringLiteral("Start with %1 — it held most of your misses.").arg(topics.first());
    const QString named = topics.mid(0, topics.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + topics.last();
    return QStringLiteral("Your misses were spread evenly over %1 — go over each of them once more.").arg(named);
}

Json sessionSummary(const Deck& deck, const Session& sn) {
    const int reviewed = sn.end.value("items_reviewed", 0), right = sn.end.value("items_correct", 0), mastered = sn.end.value("items_mastered", 0);
    const QString focus = tomorrowFocus(mostMissedTopics(deck, sn));
    return Json{{"ok", true},
                {"summary", std8(QStringLiteral("You reviewed %1 items and recalled %2 of them; %3 moved to mastered.").arg(reviewed).arg(right).arg(mastered))},
                {"tomorrow_focus", std8(focus)}};
}

}  // namespace recall_routes
}  // namespace

SANDBOX_ROUTES(recall) {
    using namespace recall_routes;
    SandboxState* st = &server.state();
    auto book = std::make_shared<RecallBook>();
    st->onReset([book] { book->clear(); });
    // The deck's counts as the statistics, the summary and the daily queue serve them.
    st->addFigures("recall", [st, book](const QString& user) {
        Deck& deck = book->decks[user];
        int mastered = 0;
        const QList<Item> items = itemsOf(factsOf(*st, user));
        followOwnSchedules(deck, items);
        for (const Item& it : items) mastered += deck.progress[it.id].status == QLatin1String("mastered");
        const QList<Item> dueCards = recallDueCards(deck, items);
        return Json{{"cards", items.size()}, {"mastered", mastered}, {"to_master", items.size() - mastered},
                    {"due", dueCards.size()}, {"due_sources", recallCountsBySource(dueCards)}};
    });
    using Handler = std::function<void(Deck&, const QList<Item>&, const Request&, Response&)>;
    const auto withDeck = [st, book](Handler handler) {
        return [st, book, handler](const Request& q, Response& r) {
            const auto user = signedInUser(*st, q, r);
            if (!user) return;
            Deck& deck = book->decks[*user];
            const QList<Item> items = itemsOf(factsOf(*st, *user));
            followOwnSchedules(deck, items);
            handler(deck, items, q, r);
        };
    };
    Router& router = server.router();
    router.add("GET", "/api/vozaza/daily", withDeck([st](Deck& deck, const QList<Item>& items, const Request& q, Response& r) {
                   bool ok = false;
                   const int target = q.queryValue(QStringLiteral("target")).toInt(&ok);
                   if (!ok || target < 1 || target > 50) return reply::fail(r, Status::BadRequest, QStringLiteral("target must be 1 to 50"));
                   QList<Item> due = recallDueCards(deck, items);
                   std::stable_sort(due.begin(), due.end(), [&deck](const Item& a, const Item& b) { return recallPriorityOf(a, deck.progress[a.id]) > recallPriorityOf(b, deck.progress[b.id]); });
                   Json out = Json::array();
                   const QList<Item> dealt = due.mid(0, target);
                   for (const Item& it : dealt) out.push_back(itemOf(*st, it.fact, it.mode, deck.progress[it.id]));
                   reply::ok(r, Json{{"items", out}, {"total", out.size()}, {"counts_by_source", recallCountsBySource(dealt)}});
               }));
    router.add("POST", "/api/vozaza/session/start", withDeck([](Deck& deck, const QList<Item>&, const Request&, Response& r) {
                   const QString id = QStringLiteral("vz-session-%1").arg(deck.nextSession++);
                   deck.sessions.insert(id, Session{nowMs(), 0, Json()});
                   reply::json(r, Json{{"success", true}, {"data", {{"session_id", std8(id)}}}}, Status::Created);
               }));
    // The time on an item reviewed is study time of the day (at most ten minutes an item).
    router.add("POST", "/api/vozaza/review", [st, book](const Request& q, Response& r) {
        const auto user = signedInUser(*st, q, r);
        if (!user) return;
        Deck& deck = book->decks[*user];
        const QList<Item> items = itemsOf(factsOf(*st, *user));
        followOwnSchedules(deck, items);
        if (recallReview(deck, items, st->ownFlashcards(), st->questionCards(), *user, q, r))
            st->studyTime().record(*user, StudyTime::Kind::cards, q.body.clampedInteger("time_spent_ms", 0, 0, 600'000) / 1000);
    });
    router.add("POST", "/api/vozaza/session/end", withDeck([](Deck& deck, const QList<Item>&, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   const QString id = body.text("session_id");
                   if (!deck.sessions.contains(id)) return reply::fail(r, Status::NotFound, QStringLiteral("Session not found"));
                   Session& sn = deck.sessions[id];
                   if (sn.endedAtMs) return reply::ok(r, Json{{"ok", true}, {"already_ended", true}});
                   Json end = Json::object();
                   for (const char* key : {"items_reviewed", "items_correct", "items_wrong", "items_mastered", "duration_seconds"}) {
                       const std::optional<qint64> v = body.optionalInteger(key, 0, 86'400);
                       if (!v) return reply::fail(r, Status::BadRequest, QStringLiteral("%1 must be a whole number from 0").arg(QString::fromLatin1(key)));
                       end[key] = *v;
                   }
                   Json topics = Json::array();
                   for (const QString& t : body.texts("topics_covered")) topics.push_back(t.left(200).toStdString());
                   end["topics_covered"] = topics;
                   sn.end = end;
                   sn.endedAtMs = nowMs();
                   reply::ok(r, Json{{"ok", true}});
               }));
    router.add("GET", "/api/vozaza/session/:id/summary", withDeck([](Deck& deck, const QList<Item>&, const Request& q, Response& r) {
                   const QString id = q.params.value(QStringLiteral("id"));
                   if (!deck.sessions.contains(id)) return reply::fail(r, Status::NotFound, QStringLiteral("Session not found"));
                   const Session& sn = deck.sessions[id];
                   if (!sn.endedAtMs || nowMs() - sn.endedAtMs < kSummaryDelayMs) return reply::ok(r, Json{{"ok", false}, {"status", "generating"}});
                   reply::ok(r, sessionSummary(deck, sn));
               }));
    router.add("POST", "/api/vozaza/teach/evaluate", withDeck([](Deck&, const QList<Item>& items, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   const QString id = body.text("item_id");
                   const QString transcript = body.text("transcript");
                   if (transcript.size() > kMaxTranscript) return reply::fail(r, Status::BadRequest, QStringLiteral("transcript too long"));
                   const auto found = std::find_if(items.begin(), items.end(), [&id](const Item& it) { return it.id == id; });
                   if (found == items.end()) return reply::fail(r, Status::NotFound, QStringLiteral("Item not found"));
                   reply::ok(r, teachVerdict(*found, transcript));
               }));
    router.add("GET", "/api/vozaza/stats", [st, book](const Request& q, Response& r) {
        const auto user = signedInUser(*st, q, r);
        if (!user) return;
        Deck& deck = book->decks[*user];
        const QList<Item> items = itemsOf(factsOf(*st, *user));
        followOwnSchedules(deck, items);
        reply::ok(r, recallStatsOf(deck, items, recallRetentionPct(deck, st->ownFlashcards().reviewDays(), st->questionCards().reviewDays(), *user)));
    });
    router.add("GET", "/api/vozaza/stats/by-topic", withDeck([](Deck& deck, const QList<Item>& items, const Request&, Response& r) {
                   QMap<QString, QList<int>> topics;  // total, mastered, learning, new
                   for (const Item& it : items) {
                       QList<int>& t = topics[it.fact.topic];
                       if (t.isEmpty()) t = {0, 0, 0, 0};
                       const QString status = deck.progress[it.id].status;
                       ++t[0];
                       ++t[status == QLatin1String("mastered") ? 1 : status == QLatin1String("learning") ? 2 : 3];
                   }
                   Json out = Json::array();
                   for (auto it = topics.begin(); it != topics.end(); ++it)
                       out.push_back({{"topic", std8(it.key())}, {"total", it.value()[0]}, {"mastered", it.value()[1]}, {"learning", it.value()[2]},
                                      {"new", it.value()[3]}, {"mastery_pct", it.value()[1] * 100 / it.value()[0]}});
                   reply::ok(r, Json{{"topics", out}});
               }));
    router.add("GET", "/api/vozaza/stats/by-source", withDeck([](Deck& deck, const QList<Item>& items, const Request&, Response& r) {
                   QMap<QString, QList<int>> families;
                   for (const Item& it : items) {
                       QList<int>& f = families[it.fact.family];
                       if (f.isEmpty()) f = {0, 0};
                       ++f[0];
                       f[1] += deck.progress[it.id].status == QLatin1String("mastered");
                   }
                   Json out = Json::array();
                   for (auto it = families.begin(); it != families.end(); ++it)
                       out.push_back({{"family", std8(it.key())}, {"total", it.value()[0]}, {"mastered", it.value()[1]}, {"mastery_pct", it.value()[1] * 100 / it.value()[0]}});
                   reply::ok(r, Json{{"sources", out}});
               }));
    router.add("GET", "/api/vozaza/stats/by-mode", withDeck([](Deck& deck, const QList<Item>&, const Request&, Response& r) {
                   Json out = Json::array();
                   for (const QString& mode : kModes) {
                       int total = 0, correct = 0;
                       for (const Review& rv : deck.reviews)
                           if (rv.mode == mode && rv.atMs > nowMs() - 30 * kRecallDayMs) {
                               ++total;
                               correct += rv.correct;
                           }
                       if (total) out.push_back({{"mode", std8(mode)}, {"total", total}, {"correct", correct}, {"accuracy", correct * 100 / total}});
                   }
                   reply::ok(r, Json{{"modes", out}});
               }));
    router.add("GET", "/api/vozaza/stats/trend", withDeck([](Deck& deck, const QList<Item>&, const Request&, Response& r) {
                   Json weeks = Json::array();
                   const QDate today = QDate::currentDate();
                   const QDate thisWeek = today.addDays(1 - today.dayOfWeek());
                   for (int w = 7; w >= 0; --w) {
                       const QDate start = thisWeek.addDays(-7 * w);
                       const qint64 from = start.startOfDay().toMSecsSinceEpoch(), to = start.addDays(7).startOfDay().toMSecsSinceEpoch();
                       int total = 0, correct = 0;
                       for (const Review& rv : deck.reviews)
                           if (rv.atMs >= from && rv.atMs < to) {
                               ++total;
                               correct += rv.correct;
                           }
                       QSet<QString> sessions;
                       int sessionCount = 0;
                       for (const Session& sn : deck.sessions) sessionCount += sn.endedAtMs >= from && sn.endedAtMs < to;
                       weeks.push_back({{"week_start", std8(start.toString(Qt::ISODate))}, {"sessions", sessionCount},
                                        {"accuracy", total ? Json(correct * 100 / total) : Json()}});
                   }
                   reply::ok(r, Json{{"weeks", weeks}});
               }));
    router.add("GET", "/api/vozaza/stats/by-hour", withDeck([](Deck& deck, const QList<Item>&, const Request&, Response& r) {
                   QList<int> hours(24, 0);
                   for (const Review& rv : deck.reviews)
                       if (rv.atMs > nowMs() - 30 * kRecallDayMs) ++hours[QDateTime::fromMSecsSinceEpoch(rv.atMs).time().hour()];
                   Json out = Json::array();
                   for (int h : hours) out.push_back(h);
                   reply::ok(r, Json{{"hours", out}});
               }));
    router.add("GET", "/api/vozaza/summary", withDeck([st](Deck& deck, const QList<Item>& items, const Request&, Response& r) {
                   // One line per item still to master, grouped by topic, as its card asks it. A
                   // group's count is the lines it lists, and the total is theirs, as the
                   // statistics' "Mastered x of y" and the daily queue count the items.
                   QMap<QString, Json> groups;
                   int total = 0;
                   for (const Item& it : items) {
                       const RecallProgress& p = deck.progress[it.id];
                       if (p.status == QLatin1String("mastered")) continue;
                       ++total;
                       // Under the topic the fact belongs to: a picture card is filed with the
                       // topic whose fact dealt it, not under its picture's caption, so the
                       // groups are the student's topics and match the statistics' "By topic".
                       const Json card = itemOf(*st, it.fact, it.mode, p);
                       const QString topic = it.fact.topic;
                       Json& g = groups[topic];
                       if (g.is_null()) g = Json{{"topic", std8(topic)}, {"items", Json::array()}, {"count", 0}};
                       g["count"] = g["count"].get<int>() + 1;
                       g["items"].push_back({{"item_id", std8(it.id)}, {"front", card.value("front", std::string())},
                                             {"back", card.value("back", std::string())}, {"source", std8(it.fact.source)},
                                             {"mcq_display_id", std8(it.fact.displayId)}, {"consecutive_wrong", p.consecutiveWrong}});
                   }
                   Json out = Json::array();
                   for (Json& g : groups) out.push_back(g);
                   reply::ok(r, Json{{"total", total}, {"approx_minutes", (total * 25 + 59) / 60}, {"groups", out},
                                     {"generated_at", std8(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))}});
               }));
    router.add("GET", "/api/vozaza/cross-links", withDeck([st](Deck&, const QList<Item>& items, const Request& q, Response& r) {
                   const QString id = q.queryValue(QStringLiteral("item_id"));
                   const auto found = std::find_if(items.begin(), items.end(), [&id](const Item& it) { return it.id == id; });
                   if (found == items.end()) return reply::fail(r, Status::NotFound, QStringLiteral("Item not found"));
                   int questions = 0;
                   for (const Json& qn : st->content().questions())
                       questions += textOf(qn, "topicName") == found->fact.topic;
                   int errors = 0;
                   QSet<QString> seen;
                   for (const Item& it : items)
                       if (it.fact.source == QLatin1String("error_book") && it.fact.topic == found->fact.topic && !seen.contains(it.fact.id)) {
                           seen.insert(it.fact.id);
                           ++errors;
                       }
                   Json groups = Json::array();
                   if (questions) groups.push_back({{"source", "question"}, {"count", questions}});
                   if (errors) groups.push_back({{"source", "error"}, {"count", errors}});
                   reply::ok(r, Json{{"groups", groups}, {"total", questions + errors}});
               }));
}
