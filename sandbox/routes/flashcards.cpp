// The flashcard API, kept per student: one card for every question the student has answered in a
// judged attempt (a practice at once, a timed test once handed in) or bookmarked (front: the
// whole question, back: the key's letter and text and the explanation's first sentence), one
// deck per topic,
// and the student's own cards made with "/flashcards/create".
// Reviews move a card through "new", "learning" and "mastered" and set when it is due again; a
// card the student made keeps its one schedule with its recall item (OwnFlashcards), and so does a
// question's card once reviewed (QuestionCardSchedules): a rating in either deck is the other's. A
// card never reviewed is due today when its question is one the daily recall deals today too: an
// active entry of the error book or a bookmark; any other answered question's card waits three days.
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextDocumentFragment>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "sandbox/routes/error_book_entries.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/kept_json.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {
namespace flashcard_routes {

constexpr int kFlashcardMaxText = 4000;
constexpr qsizetype kMaxImageBase64 = 12 * 1024 * 1024;
constexpr qsizetype kMaxImageBytes = 8 * 1024 * 1024;
constexpr int kExtractsPerDay = 20;
constexpr qint64 kDayMs = 86'400'000;
// The longest first sentence a card carries whole; the seed's run to some 260 characters.
constexpr int kSentenceMax = 600;

QString flashcardFirstSentence(const QString& text, int limit) {
    const qsizetype dot = text.indexOf(QLatin1String(". "));
    const QString s = dot > 0 ? text.left(dot + 1) : text;
    if (s.size() <= limit) return s;
    // Past the limit the sentence ends at the last whole word that fits, never inside one.
    const qsizetype space = s.lastIndexOf(QLatin1Char(' '), limit - 1);
    return s.left(space > 0 ? space : limit - 1).trimmed() + QStringLiteral("…");
}
QString deckIdOf(const QString& topic) { return QStringLiteral("topic-") + topic.toLower().replace(QLatin1Char(' '), QLatin1Char('-')); }

struct FlashcardProgress {
    QString status = QStringLiteral("new");
    int reviews = 0;
    int correctReviews = 0;
    qint64 dueAtMs = 0;

    // The row of a card the student made: read off its one schedule.
    static FlashcardProgress of(const CardSchedule& schedule) {
        return {schedule.status(), schedule.reviews(), schedule.reps(), schedule.dueAtMs()};
    }
};

struct Shelf {
    QHash<QString, FlashcardProgress> progress;  // by card id
    QStringList reviewDays;             // ISO dates with at least one review
    QStringList sentDecks;              // sent to the recall-card queue
    QHash<QString, int> extractsByDay;  // photo reads by ISO date
    KeptJson cards;  // the cards as the last read dealt them
};

struct FlashcardBook {
    QHash<QString, Shelf> shelves;  // by user
    void clear() { shelves.clear(); }
};

// Question cards are dealt over the card types in turn, so a deck of eight or more shows every
// face: each type is shaped from the question (a wrong option as the trap, the options as a
// table, the key against a wrong option, the stem as a vignette, the explanation as a pearl).
// A picture card is a pictured question's, with its own picture: a question with a picture is
// always dealt as one, and the others take the other types in turn (image label is the last).
const QStringList kTypes{QStringLiteral("classic"),   QStringLiteral("trap_buster"),    QStringLiteral("table_recall"), QStringLiteral("versus"),
                         QStringLiteral("vignette"),  QStringLiteral("clinical_pearl"), QStringLiteral("one_liner"),    QStringLiteral("image_label")};

// The question's own first picture; empty when it has none.
QString pictureOf(const Json& q) {
    const Json images = q.value("question_image", Json::array());
    return images.is_array() && !images.empty() && images[0].is_string() ? QString::fromStdString(images[0].get<std::string>()) : QString();
}

// The question as the student met it, whole (a vignette's case and the sentence that asks), cut
// only past 600 characters: a face that keeps the stem's first sentence alone drops what is asked.
QString wholeQuestion(const Json& q) {
    const QString text = readableStem(textOf(q, "question_text")).trimmed();
    return text.size() > 600 ? text.left(599).trimmed() + QStringLiteral("…") : text;
}

// The answer as a back gives it: the key's letter with its option's text ("B. Tafamidis"), then
// the explanation's first sentence when there is one, so no back is a bare letter.
QString answerBack(const QString& key, const QString& keyText, const QString& why) {
    const QString answer = keyText.isEmpty() || keyText == key ? key : key + QStringLiteral(". ") + keyText;
    return why.isEmpty() ? answer : answer + QStringLiteral(" — ") + why;
}

// A stem's table on the card: its headers and its rows of cells.
void giveTable(Json& card, const StemTable& table) {
    Json headers = Json::array(), cells = Json::array();
    for (const QString& h : table.headers) headers.push_back(std8(h));
    for (const QStringList& row : table.rows) {
        Json line = Json::array();
        for (const QString& cell : row) line.push_back(std8(cell));
        cells.push_back(line);
    }
    card["headers"] = headers;
    card["rows"] = cells;
}

// `n` is the card's place in the deck, `turn` its place among the unpictured question cards,
// which take the other types in turn. Every type asks the whole question on its front and gives
// the answer's letter and text on its back; the type adds its own angle (the trap, the table,
// the pair to tell apart, whose question goes on the back).
void shapeByType(Json& card, const Json& q, const QString& key, int n, int turn) {
    const QString picture = pictureOf(q);
    QString type = !picture.isEmpty() ? QStringLiteral("image_label") : kTypes[turn % (kTypes.size() - 1)];
    QString keyText = key, wrong;
    Json rows = Json::array();
    for (const Json& o : q.value("options", Json::array())) {
        const QString value = textOf(o, "value"), title = plainText(textOf(o, "answer_title"));
        if (value == key) keyText = title;
        else if (wrong.isEmpty()) wrong = title;
        rows.push_back({{"label", std8(value)}, {"cells", Json::array({std8(title), value == key ? "Correct" : "Wrong"})}});
    }
    // A trap states a wrong option as the answer: a question without one has no trap to set.
    if (type == QLatin1String("trap_buster") && (wrong.isEmpty() || keyText == key)) type = QStringLiteral("classic");
    card["card_type"] = std8(type);
    const QString question = wholeQuestion(q);
    const QString why = flashcardFirstSentence(plainText(textOf(q, "explanation")), kSentenceMax);
    card["front"] = std8(question);
    card["back"] = std8(answerBack(key, keyText, why));
    if (type == QLatin1String("trap_buster")) {
        // The card names the wrong option by its words, not its letter: it shows no options, so
        // the answer is given the same way.
        card["front"] = std8(question + QStringLiteral(" Answer: ") + wrong + QLatin1Char('.'));
        card["back"] = std8(QStringLiteral("False. The answer is ") + answerBack(keyText, keyText, why));
    } else if (type == QLatin1String("table_recall")) {
        // A stem that sets out its findings in a table gives the card that table, its cells to
        // recall, and its own sentences as the front: flattened onto the front, the table would
        // read as one line of words. Any other stem's card recalls the options.
        const QString stem = textOf(q, "question_text");
        if (const std::optional<StemTable> table = stemTable(stem)) {
            const QString asked = stemTitle(stem);
            card["front"] = std8(asked.size() > 600 ? asked.left(599).trimmed() + QStringLiteral("…") : asked);
            giveTable(card, *table);
        } else {
            card["headers"] = Json::array({"Option", "Answer", "Verdict"});
            card["rows"] = rows;
        }
    } else if (type == QLatin1String("versus")) {
        // A stem's table goes with the card as a table, its sentences ask: as for table recall.
        QString asked = question;
        const QString stem = textOf(q, "question_text");
        if (const std::optional<StemTable> table = stemTable(stem)) {
            asked = stemTitle(stem);
            giveTable(card, *table);
        }
        // The front is the pair to tell apart, the key and another option, on either side by
        // turns: the card splits its front into those two columns, A and B, so the question goes
        // on the back, with the answer named by its column.
        const QString other = wrong.isEmpty() ? QStringLiteral("the rest") : wrong;
        const bool keyFirst = n % 2 == 0;
        card["front"] = std8(keyFirst ? keyText + QStringLiteral(" vs ") + other : other + QStringLiteral(" vs ") + keyText);
        card["back"] = std8(asked + QLatin1Char(' ') + answerBack(keyFirst ? QStringLiteral("A") : QStringLiteral("B"), keyText, why));
    } else if (type == QLatin1String("one_liner")) {
        card["back"] = std8(answerBack(key, keyText, QString()));
    } else if (type == QLatin1String("image_label")) {
        card["image_url"] = std8(picture);
        card["labels"] = Json::array({{{"answer", std8(keyText)}}, {{"answer", std8(textOf(q, "topicName"))}}});
    }
    if (n % 3 == 0) card["page_number"] = 12 + n;
    if (n % 4 == 1) card["timestamp"] = 75 + 60 * n;
}

// One card for a question, shaped by its turn among the card types. `dueAtMs` is when a card not
// yet reviewed is due: it follows the question's standing (an answer given since may make it due
// today), while a reviewed card keeps the one schedule its reviews set, here or as a recall item.
void addQuestionCard(SandboxState& s, Shelf& shelf, Json& cards, const Json& q, const QString& questionId, const QString& userId,
                     qint64 dueAtMs) {
    const QString id = QStringLiteral("mcq-") + questionId;
    const QString key = textOf(q, "correct_option");
    FlashcardProgress& progress = shelf.progress[id];
    if (const CardSchedule* schedule = s.questionCards().of(userId, questionId)) progress = FlashcardProgress::of(*schedule);
    else progress.dueAtMs = dueAtMs;
    const QString topic = textOf(q, "topicName").isEmpty() ? QStringLiteral("General") : textOf(q, "topicName");
    cards.push_back({{"card_id", id.toStdString()},
                     {"card_type", "classic"},
                     {"family", "mcq"},
                     {"deck_id", deckIdOf(topic).toStdString()},
                     {"deck_label", topic.toStdString()},
                     {"topic", topic.toStdString()},
                     {"mcq_display_id", textOf(q, "mcq_display_id").toStdString()}});
    const int turn = int(std::count_if(cards.begin(), cards.end() - 1, [](const Json& c) { return c.value("card_type", std::string()) != "image_label"; }));
    shapeByType(cards.back(), q, key, int(cards.size()) - 1, turn);
}

// The student's cards: one per question answered in a judged attempt (due today while the error
// book holds it, else in three days), one per bookmarked question, then their own.
Json cardsOf(SandboxState& s, Shelf& shelf, const QString& userId) {
    Json cards = Json::array();
    QSet<QString> seen;
    const QStringList errors = error_book_entries::activeQuestionIds(s, userId);
    const QSet<QString> dueToday(errors.cbegin(), errors.cend());
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(userId)) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            const Json* q = s.content().question(a.questionId);
            if (!q || a.selected.isEmpty() || seen.contains(a.questionId)) continue;
            seen.insert(a.questionId);
            addQuestionCard(s, shelf, cards, *q, a.questionId, userId, dueToday.contains(a.questionId) ? 0 : nowMs() + 3 * kDayMs);
        }
    }
    for (const QuestionBookmarkMark& m : questionBookmarksOf(userId)) {
        const Json* q = s.content().question(m.questionId);
        if (!q || seen.contains(m.questionId)) continue;
        seen.insert(m.questionId);
        addQuestionCard(s, shelf, cards, *q, m.questionId, userId, 0);
    }
    // The student's own cards are read off their schedules each time the deck is dealt: a review
    // of one as a recall item moves it here as well.
    const OwnFlashcards& own = s.ownFlashcards();
    for (const Json& card : own.cardsOf(userId)) {
        const QString id = QString::fromStdString(card.value("card_id", std::string()));
        shelf.progress.insert(id, FlashcardProgress::of(own.scheduleOf(userId, id)));
        cards.push_back(card);
    }
    for (Json& card : cards) {
        const FlashcardProgress& p = shelf.progress[QString::fromStdString(card["card_id"].get<std::string>())];
        card["progress"] = {{"status", p.status.toStdString()}, {"reviews", p.reviews}};
    }
    return cards;
}


// A card's text field read in place (empty when it has none): the lists below read a few fields
// of each of a large shelf's ten thousand cards, and copying each one cost more than the counting.
const std::string& fieldOf(const Json& card, const char* key) {
    static const std::string kNone;
    const auto it = card.find(key);
    return it != card.end() && it->is_string() ? it->get_ref<const std::string&>() : kNone;
}

const std::string& statusOf(const Json& card) {
    static const std::string kNone;
    const auto it = card.find("progress");
    return it != card.end() && it->is_object() ? fieldOf(*it, "status") : kNone;
}

// Whether a card is due at `now`; a card never reviewed is due.
bool isDueAt(const Shelf& shelf, const Json& card, qint64 now) {
    const auto it = shelf.progress.constFind(QString::fromStdString(fieldOf(card, "card_id")));
    return (it == shelf.progress.cend() ? 0 : it->dueAtMs) <= now;
}

bool isDue(const Shelf& shelf, const Json& card) { return isDueAt(shelf, card, nowMs()); }

int limitOf(const Request& q, int fallback) {
    bool ok = false;
    const int limit = q.queryValue(QStringLiteral("limit")).toInt(&ok);
    return ok ? qBound(1, limit, 200) : fallback;
}

Json firstN(const Json& cards, int limit) {
    Json out = Json::array();
    for (const Json& c : cards)
        if (int(out.size()) < limit) out.push_back(c);
    return out;
}

void ok(Response& r, Json data) { reply::json(r, Json{{"success", true}, {"data", std::move(data)}}); }

// Whether the student reviewed a card on the day: in this deck, or as a recall item, since a
// card the student made and a question's card are one schedule wherever they are reviewed.
bool reviewedOn(SandboxState& s, const QString& user, const QSet<QString>& deckDays, const QDate& day) {
    return deckDays.contains(day.toString(Qt::ISODate)) || s.ownFlashcards().reviewDays().of(user, day).reviews > 0 ||
           s.questionCards().reviewDays().of(user, day).reviews > 0;
}

Json statsOf(SandboxState& s, const QString& user, const Shelf& shelf, const Json& cards) {
    int mastered = 0, learning = 0, fresh = 0, due = 0;
    const qint64 now = nowMs();
    for (const Json& c : cards) {
        const std::string& status = statusOf(c);
        mastered += status == "mastered";
        learning += status == "learning";
        fresh += status == "new";
        due += isDueAt(shelf, c, now) ? 1 : 0;
    }
    // Days in a row, ending today or yesterday, with a card reviewed (looked up in a set: a long
    // streak would otherwise search the whole list once a day).
    int streak = 0;
    const QSet<QString> reviewed(shelf.reviewDays.cbegin(), shelf.reviewDays.cend());
    QDate day = QDate::currentDate();
    if (!reviewedOn(s, user, reviewed, day)) day = day.addDays(-1);
    while (reviewedOn(s, user, reviewed, day)) {
        ++streak;
        day = day.addDays(-1);
    }
    const int total = int(cards.size());
    return Json{{"total", total},   {"mastered", mastered}, {"learning", learning},        {"new_count", fresh},
                {"due_now", due},   {"streak_days", streak}, {"mastery_pct", total ? mastered * 100 / total : 0}};
}

Json decksOf(const Shelf& shelf, const Json& cards) {
    // Counted first and made into replies once: a large account has ten thousand cards in fifty decks.
    struct Tally {
        const Json* first = nullptr;
        int total = 0;
        int due = 0;
        int mastered = 0;
    };
    // By id, in the order of the ids' characters.
    std::map<std::string, Tally> decks;
    const qint64 now = nowMs();
    for (const Json& c : cards) {
        Tally& t = decks[fieldOf(c, "deck_id")];
        if (!t.first) t.first = &c;
        ++t.total;
        t.due += isDueAt(shelf, c, now) ? 1 : 0;
        t.mastered += statusOf(c) == "mastered" ? 1 : 0;
    }
    Json out = Json::array();
    for (const auto& [id, t] : decks) {
        const Json& c = *t.first;
        out.push_back(Json{{"deck_id", id}, {"family", c.value("family", "mcq")}, {"label", c.value("deck_label", "")},
                           {"topic", c.value("topic", "")}, {"total", t.total}, {"due_today", t.due}, {"icon", "📚"},
                           {"description", "Cards from the questions you answered"}, {"mastery_pct", t.mastered * 100 / t.total}});
    }
    return out;
}

// Mastery per content family, in the order the families first appear.
Json byFamily(const Json& cards) {
    QStringList order;
    QHash<QString, QPair<int, int>> tally;  // total, mastered
    for (const Json& c : cards) {
        QString family = QString::fromStdString(c.value("family", "other"));
        if (!tally.contains(family)) order << family;
        QPair<int, int>& t = tally[family];
        ++t.first;
        t.second += c["progress"].value("status", "") == "mastered" ? 1 : 0;
    }
    Json out = Json::array();
    for (const QString& f : order) out.push_back({{"family", f.toStdString()}, {"total", tally[f].first}, {"mastered", tally[f].second}});
    return out;
}

// The last 30 days, oldest first, once the student has reviewed a card at least once in them;
// the accuracy is the share of the day's reviews remembered, in percent. A card is reviewed in
// its deck or as a recall item alike: both move its one schedule, whose book counts the day.
Json trend30(SandboxState& s, const QString& user) {
    const auto dayOf = [&s, &user](const QDate& day) {
        const CardReviewDays::Day own = s.ownFlashcards().reviewDays().of(user, day);
        const CardReviewDays::Day questions = s.questionCards().reviewDays().of(user, day);
        return CardReviewDays::Day{own.reviews + questions.reviews, own.remembered + questions.remembered};
    };
    Json out = Json::array();
    const QDate today = QDate::currentDate();
    bool any = false;
    for (int back = 29; back >= 0; --back) any = any || dayOf(today.addDays(-back)).reviews > 0;
    if (!any) return out;
    for (int back = 29; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        const CardReviewDays::Day t = dayOf(day);
        out.push_back({{"day", day.toString(Qt::ISODate).toStdString()}, {"reviews", t.reviews}, {"accuracy", t.reviews ? t.remembered * 100 / t.reviews : 0}});
    }
    return out;
}

// Which cards a study mode takes: "due" (the default) the due ones; "rapid_fire" the one-liners,
// "traps" the trap-busters, "vignettes" the vignettes; "wrong" those whose last answer was wrong,
// "new" those never reviewed; "classic", "shuffle" and any other mode the whole deck.
bool inStudyMode(const Shelf& shelf, const Json& c, const QString& mode) {
    const std::string type = c.value("card_type", "classic");
    const FlashcardProgress p = shelf.progress.value(QString::fromStdString(c.value("card_id", "")));
    if (mode.isEmpty() || mode == QLatin1String("due")) return isDue(shelf, c);
    if (mode == QLatin1String("rapid_fire")) return type == "one_liner";
    if (mode == QLatin1String("traps")) return type == "trap_buster";
    if (mode == QLatin1String("vignettes")) return type == "vignette";
    if (mode == QLatin1String("wrong")) return p.reviews > 0 && p.correctReviews == 0;
    if (mode == QLatin1String("new")) return p.reviews == 0;
    return true;
}

Json deckCards(const Json& cards, const QString& deckId) {
    Json out = Json::array();
    for (const Json& c : cards)
        if (c.value("deck_id", std::string()) == deckId.toStdString()) out.push_back(c);
    return out;
}

// POST /flashcards/review {"card_id", "rating": "again"|"hard"|"good"|"easy", "mode_used", "time_spent_ms"}
void review(SandboxState& s, Shelf& shelf, const QString& user, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString id = body.text("card_id");
    const QString rating = body.text("rating");
    const std::optional<CardSchedule::Rating> rated = CardSchedule::ratingOf(rating);
    if (!rated) return reply::fail(r, Status::BadRequest, QStringLiteral("rating must be again, hard, good or easy"));
    bool known = false;
    for (const Json& c : cardsOf(s, shelf, user)) known = known || c["card_id"] == id.toStdString();
    if (!known) return reply::fail(r, Status::NotFound, QStringLiteral("Card not found"));
    FlashcardProgress& p = shelf.progress[id];
    OwnFlashcards& own = s.ownFlashcards();
    if (own.review(user, id, *rated, nowMs())) {
        // A card the student made moves its one schedule, the one its recall item reads too.
        p = FlashcardProgress::of(own.scheduleOf(user, id));
    } else {
        // A question's card: the one schedule its recall item reads too. The first review waits
        // what the study page's ratings promise ("<1m", "1d", "3d", "7d").
        const QString questionId = id.mid(int(qstrlen("mcq-")));
        s.questionCards().review(user, questionId, *rated, nowMs());
        p = FlashcardProgress::of(*s.questionCards().of(user, questionId));
    }
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    if (!shelf.reviewDays.contains(today)) shelf.reviewDays << today;
    // The time on the card is study time of the day (at most ten minutes a card).
    s.studyTime().record(user, StudyTime::Kind::cards, body.clampedInteger("time_spent_ms", 0, 0, 600'000) / 1000);
    ok(r, Json{{"ok", true}, {"card_id", id.toStdString()}, {"status", p.status.toStdString()}});
}

// POST /flashcards/create {"front", "back", "type", "deck_name", "topic", "difficulty", "tags"}
void flashcardCreate(SandboxState& s, Shelf& shelf, const QString& user, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString front = body.text("front").trimmed();
    const QString back = body.text("back").trimmed();
    if (front.isEmpty() || back.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("front and back are required"));
    if (front.size() > kFlashcardMaxText || back.size() > kFlashcardMaxText) return reply::fail(r, Status::BadRequest, QStringLiteral("text too long"));
    OwnFlashcards& own = s.ownFlashcards();
    if (own.countOf(user) >= 2000) return reply::fail(r, Status::BadRequest, QStringLiteral("too many cards"));
    const QString deck = body.text("deck_name").trimmed().left(120);
    const QString label = deck.isEmpty() ? QStringLiteral("My cards") : deck;
    const QString type = body.text("type").trimmed().left(20);
    const QString id = own.add(user, {{"card_type", type.isEmpty() ? "classic" : type.toStdString()},
                                      {"family", "custom"},
                                      {"deck_id", (QStringLiteral("own-") + deckIdOf(label)).toStdString()},
                                      {"deck_label", label.toStdString()},
                                      {"topic", body.text("topic").left(120).toStdString()},
                                      {"front", front.toStdString()},
                                      {"back", back.toStdString()}});
    shelf.progress.insert(id, FlashcardProgress::of(own.scheduleOf(user, id)));
    ok(r, Json{{"ok", true}, {"card_id", id.toStdString()}});
}

// Whether every pixel of a picture has one colour: a photo with nothing on it.
bool flashcardPlainPicture(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (line[x] != first) return false;
    }
    return true;
}

// POST /flashcards/extract-from-image {"image_base64", "mime_type"}: nothing is read from the
// picture here. A picture with something on it drafts three cardiology cards to edit; a picture
// of one plain colour has no text, so no cards. The server's own refusals are played: a body
// that is not Base64, a picture over 8 MB, and more than kExtractsPerDay reads a day.
void extract(Shelf& shelf, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString mime = body.text("mime_type");
    const QByteArray b64 = body.text("image_base64").toLatin1();
    const auto fail = [&r](const char* error) { reply::json(r, Json{{"success", false}, {"error", error}}, Status::BadRequest); };
    if (mime != QLatin1String("image/png") && mime != QLatin1String("image/jpeg")) return fail("mime_type must be image/png or image/jpeg");
    if (b64.size() > kMaxImageBase64) return fail("image_too_large");
    const auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
    if (b64.isEmpty() || !decoded) return fail("bad_base64");
    if (decoded.decoded.size() > kMaxImageBytes) return fail("image_too_large");
    const QImage picture = QImage::fromData(decoded.decoded);
    if (picture.isNull()) return fail("bad_base64");
    int& used = shelf.extractsByDay[QDate::currentDate().toString(Qt::ISODate)];
    if (used >= kExtractsPerDay) {
        reply::json(r, Json{{"success", false}, {"error", "daily_cap_reached"}}, Status::TooManyRequests);
        return;
    }
    ++used;
    if (flashcardPlainPicture(picture)) return ok(r, Json{{"raw_text", ""}, {"suggested_topic", ""}, {"cards", Json::array()}});
    ok(r, Json{{"raw_text", "Heart failure with reduced EF: ARNI, beta-blocker, MRA, SGLT2 inhibitor. "
                            "Loop diuretics relieve congestion but do not lower mortality."},
               {"suggested_topic", "Heart failure"},
               {"cards", Json::array({Json{{"type", "classic"},
                                           {"front", "Which four drug classes lower mortality in HFrEF?"},
                                           {"back", "ARNI (or ACE inhibitor), evidence-based beta-blocker, MRA and SGLT2 inhibitor."},
                                           {"tags", Json::array({"hfref", "pharmacology"})},
                                           {"difficulty", "medium"}},
                                      Json{{"type", "one_liner"},
                                           {"front", "Do loop diuretics lower mortality in heart failure?"},
                                           {"back", "No: they relieve congestion only."},
                                           {"tags", Json::array({"hfref"})},
                                           {"difficulty", "easy"}},
                                      Json{{"type", "mnemonic"},
                                           {"front", "The four pillars of HFrEF treatment"},
                                           {"back", "A-B-M-S: ARNI, Beta-blocker, MRA, SGLT2 inhibitor."}}})}});
}

// A large account's own cards: `count` cards dealt over `decks` decks named after the bank's
// topics, each card a question's stem against its key, at every stage of review (a third new, a
// third learning and due over the coming days, a third mastered).
void seedLargeShelf(SandboxState& s, Shelf& shelf, const QString& user, int count, int decks) {
    const Json& questions = s.content().questions();
    if (!questions.is_array() || questions.empty() || decks <= 0) return;
    QStringList topics;
    for (const Json& q : questions)
        if (const QString t = textOf(q, "topicName"); !t.isEmpty() && !topics.contains(t)) topics << t;
    if (topics.isEmpty()) topics << QStringLiteral("General");
    const qint64 now = nowMs();
    for (int i = 0; i < count; ++i) {
        const int deck = i % decks;
        const QString label = QStringLiteral("%1 · set %2").arg(topics[deck % topics.size()]).arg(deck / topics.size() + 1);
        const Json& q = questions[std::size_t(i) % questions.size()];
        const QString stem = flashcardFirstSentence(plainText(textOf(q, "question_text")), kSentenceMax);
        const QString id = s.ownFlashcards().add(
            user, {{"card_type", "classic"},
                   {"family", "custom"},
                   {"deck_id", (QStringLiteral("own-") + deckIdOf(label)).toStdString()},
                   {"deck_label", label.toStdString()},
                   {"topic", textOf(q, "topicName").toStdString()},
                   {"front", QStringLiteral("%1 (%2)").arg(stem).arg(i + 1).toStdString()},
                   {"back", QStringLiteral("%1. %2").arg(textOf(q, "correct_option"), flashcardFirstSentence(plainText(textOf(q, "explanation")), kSentenceMax)).toStdString()}});
        // New; learning, waiting three days; mastered, waiting a fortnight.
        const int stage = i % 3;
        if (stage > 0) s.ownFlashcards().setSchedule(user, id, CardSchedule::seeded(stage * 2, stage * 2 - 1, stage == 1 ? 3 : 14, now + (i % 14) * kDayMs));
        shelf.progress.insert(id, FlashcardProgress::of(s.ownFlashcards().scheduleOf(user, id)));
    }
}

}  // namespace flashcard_routes
}  // namespace

SANDBOX_ROUTES(flashcards) {
    using namespace flashcard_routes;
    SandboxState* s = &server.state();
    auto book = std::make_shared<FlashcardBook>();
    s->onReset([book] { book->clear(); });
    s->onLargeAccount([s, book](const QString& user, const LargeAccount& sizes) {
        seedLargeShelf(*s, book->shelves[user], user, sizes.flashcards, sizes.decks);
    });
    using Handler = std::function<void(Shelf&, const QString&, const Json&, const Request&, Response&)>;
    // Every route works on the signed-in student's own cards.
    const auto withCards = [s, book](Handler handler) {
        return [s, book, handler](const Request& q, Response& r) {
            const auto user = signedInUser(*s, q, r);
            if (!user) return;
            Shelf& shelf = book->shelves[*user];
            handler(shelf, *user, shelf.cards.get(*s, [&] { return cardsOf(*s, shelf, *user); }), q, r);
        };
    };
    // The student's record (/__sandbox/figures) carries the deck's own streak: the days in a row
    // with a card reviewed (here or as a recall item), which may be fewer than the days with any study.
    // It also carries the schedule of each card the student made and of each question reviewed as
    // a card, the one record its deck and its recall item both read.
    s->addFigures("flashcards", [s, book](const QString& user) {
        Shelf& shelf = book->shelves[user];
        const Json cards = shelf.cards.get(*s, [&] { return cardsOf(*s, shelf, user); });
        return Json{{"streak_days", statsOf(*s, user, shelf, cards).value("streak_days", 0)}, {"own_cards", s->ownFlashcards().schedulesOf(user)},
                    {"question_cards", s->questionCards().schedulesOf(user)}};
    });
    Router& router = server.router();
    router.add("GET", "/api/flashcards/due", withCards([](Shelf& shelf, const QString&, const Json& cards, const Request& q, Response& r) {
                   const int limit = limitOf(q, 20);
                   Json due = Json::array();
                   int totalDue = 0;
                   for (const Json& c : cards) {
                       if (!isDue(shelf, c)) continue;
                       if (totalDue++ < limit) due.push_back(c);
                   }
                   ok(r, Json{{"cards", due}, {"total_due", totalDue}});
               }));
    router.add("GET", "/api/flashcards/smart-decks", withCards([s](Shelf& shelf, const QString& user, const Json& cards, const Request&, Response& r) {
                   // Assembled from the student's history: nothing before a first review, then the
                   // decks with the most cards due, weakest first. A card reviewed anywhere (the
                   // deck, the student's own cards, a recall item) is a review, as for the streak.
                   Json decks = Json::array();
                   if (!shelf.reviewDays.isEmpty() || s->ownFlashcards().reviewDays().any(user) || s->questionCards().reviewDays().any(user)) {
                       for (Json d : decksOf(shelf, cards)) {
                           d["icon"] = "🎯";
                           d["description"] = "Weakest topics: " + d.value("label", std::string()) + ", due and missed cards first";
                           decks.push_back(d);
                       }
                       std::stable_sort(decks.begin(), decks.end(), [](const Json& a, const Json& b) { return a["due_today"] > b["due_today"]; });
                   }
                   ok(r, Json{{"decks", firstN(decks, 6)}});
               }));
    router.add("GET", "/api/flashcards/library", withCards([s](Shelf& shelf, const QString& user, const Json& cards, const Request&, Response& r) {
                   ok(r, Json{{"decks", decksOf(shelf, cards)}, {"stats", statsOf(*s, user, shelf, cards)}});
               }));
    router.add("GET", "/api/flashcards/deck/:deckId", withCards([](Shelf&, const QString&, const Json& cards, const Request& q, Response& r) {
                   const QString deckId = q.params.value(QStringLiteral("deckId"));
                   ok(r, Json{{"deck_id", deckId.toStdString()}, {"cards", firstN(deckCards(cards, deckId), limitOf(q, 200))}});
               }));
    router.add("GET", "/api/flashcards/deck/:deckId/study", withCards([](Shelf& shelf, const QString&, const Json& cards, const Request& q, Response& r) {
                   const QString deckId = q.params.value(QStringLiteral("deckId"));
                   const QString mode = q.queryValue(QStringLiteral("mode")).left(20);
                   Json chosen = Json::array();
                   for (const Json& c : deckCards(cards, deckId))
                       if (inStudyMode(shelf, c, mode)) chosen.push_back(c);
                   if (mode == QLatin1String("shuffle")) {
                       // The same order for the same deck and day, so a pass can be repeated.
                       std::vector<Json> v(chosen.begin(), chosen.end());
                       std::shuffle(v.begin(), v.end(), std::mt19937(uint(qHash(deckId + QDate::currentDate().toString(Qt::ISODate)))));
                       chosen = Json(v);
                   }
                   ok(r, Json{{"mode", mode.toStdString()}, {"cards", firstN(chosen, limitOf(q, 25))}});
               }));
    router.add("GET", "/api/flashcards/search", withCards([](Shelf&, const QString&, const Json& cards, const Request& q, Response& r) {
                   const QString needle = q.queryValue(QStringLiteral("q")).trimmed().left(200);
                   const int limit = limitOf(q, 30);
                   Json found = Json::array();
                   // The reply holds the first matches only, so the scan stops at them: a common
                   // word in a large shelf would otherwise read every card for nothing.
                   for (const Json& c : cards) {
                       if (needle.isEmpty() || int(found.size()) >= limit) break;
                       const QString hay = QString::fromStdString(c.value("front", "") + " " + c.value("back", "") + " " + c.value("topic", ""));
                       if (hay.contains(needle, Qt::CaseInsensitive)) found.push_back(c);
                   }
                   ok(r, Json{{"query", needle.toStdString()}, {"cards", found}});
               }));
    router.add("GET", "/api/flashcards/analytics", withCards([s](Shelf& shelf, const QString& user, const Json& cards, const Request&, Response& r) {
                   int reviews = 0;
                   for (const FlashcardProgress& p : shelf.progress) reviews += p.reviews;
                   ok(r, Json{{"stats", statsOf(*s, user, shelf, cards)}, {"total_reviews", reviews}, {"review_days", int(shelf.reviewDays.size())},
                              {"decks", decksOf(shelf, cards)}, {"by_family", byFamily(cards)}, {"trend_30d", trend30(*s, user)}});
               }));
    router.add("POST", "/api/flashcards/review", withCards([s](Shelf& shelf, const QString& user, const Json&, const Request& q, Response& r) {
                   review(*s, shelf, user, q, r);
               }));
    router.add("POST", "/api/flashcards/create",
               withCards([s](Shelf& shelf, const QString& user, const Json&, const Request& q, Response& r) { flashcardCreate(*s, shelf, user, q, r); }));
    router.add("POST", "/api/flashcards/send-to-vozaza", withCards([](Shelf& shelf, const QString&, const Json& cards, const Request& q, Response& r) {
                   const QString deckId = q.body.text("deck_id");
                   const int count = int(deckCards(cards, deckId).size());
                   if (count == 0) return reply::fail(r, Status::NotFound, QStringLiteral("Deck not found"));
                   if (!shelf.sentDecks.contains(deckId)) shelf.sentDecks << deckId;
                   ok(r, Json{{"ok", true}, {"queued", count}});
               }));
    router.add("POST", "/api/flashcards/extract-from-image", withCards([](Shelf& shelf, const QString&, const Json&, const Request& q, Response& r) {
                   extract(shelf, q, r);
               }));
}
