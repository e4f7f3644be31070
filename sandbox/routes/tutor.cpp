// The AI tutor ("/duzeri/*"), kept per student: chats with their messages, the day's message
// count against a cap, snippets, the tutor's memory (weak topics from the attempt book's wrong
// answers), quick prompts, mode starts and the two streamed replies. A streamed reply is stored
// as it is sent, so a client that disconnects leaves the partial reply in the chat. A chat
// started from a restricted screen (an exam running) gets no help on that exam.
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTimer>
#include <limits>
#include <memory>
#include <optional>

#include "sandbox/src/auth.h"
#include "sandbox/src/content_lines.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/question_topic.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/sse_stream.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {
namespace tutor_routes {

constexpr int kTutorMaxText = 8000;
constexpr int kDefaultCap = 100;
constexpr int kStreamPieceMs = 40;

QString tutorIso(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toUTC().toString(Qt::ISODateWithMs); }

struct Message {
    QString id, role, content, mermaid;
    QStringList followups;
    Json actions = Json::array();
    bool snippet = false;
    qint64 createdMs = 0, snippetMs = 0;
};

struct Chat {
    QString id, title, kind, questionId, topic;
    // The bank question the tutor last asked the student to answer, so that a reply of a
    // letter is checked against it.
    QString quizQuestionId;
    QStringList quizzesAsked;  // every quiz question asked in the chat, so the next one is new
    bool pinned = false, archived = false, restricted = false;
    qint64 createdMs = 0, lastMs = 0;
    QList<Message> messages;
};

struct Desk {
    QList<Chat> chats;  // newest first
    QString notes;
    Json preferences = Json{{"tone", "detailed"}, {"show_reference_section", true}, {"show_pearls", true}, {"show_examiner_view", true}};
    QString day;
    int used = 0;
    int debriefs = 0, flashcards = 0;
    int nextId = 1;
};

struct TutorBook {
    QHash<QString, Desk> desks;
    int cap = kDefaultCap;
    void clear() {
        desks.clear();
        cap = kDefaultCap;
    }
};

void tutorOk(Response& r, Json data, Status status = Status::Ok) { reply::json(r, Json{{"success", true}, {"data", std::move(data)}}, status); }

void countDay(Desk& d) {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    if (d.day != today) {
        d.day = today;
        d.used = 0;
    }
}

Json usageOf(Desk& d, int cap) {
    countDay(d);
    return Json{{"used", d.used}, {"cap", cap}, {"remaining", std::max(0, cap - d.used)}};
}

Json messageJson(const Chat& c, const Message& m, const QString& user) {
    Json j{{"_id", std8(m.id)}, {"chat_id", std8(c.id)}, {"user_id", std8(user)}, {"role", std8(m.role)}, {"content", std8(m.content)},
           {"saved_snippet", m.snippet}, {"created_at", std8(tutorIso(m.createdMs))}, {"actions", m.actions}};
    Json follow = Json::array();
    for (const QString& f : m.followups) follow.push_back(std8(f));
    j["suggested_followups"] = follow;
    if (!m.mermaid.isEmpty()) j["mermaid_source"] = std8(m.mermaid);
    if (m.snippet) j["snippet_saved_at"] = std8(tutorIso(m.snippetMs));
    return j;
}

Json chatJson(const Chat& c, const QString& user) {
    Json j{{"_id", std8(c.id)}, {"user_id", std8(user)}, {"title", std8(c.title)}, {"context_kind", std8(c.kind)},
           {"total_messages", c.messages.size()}, {"pinned", c.pinned}, {"archived", c.archived},
           {"created_at", std8(tutorIso(c.createdMs))}, {"last_activity_at", std8(tutorIso(c.lastMs))}};
    if (!c.questionId.isEmpty()) j["context_question_id"] = std8(c.questionId);
    if (!c.topic.isEmpty()) j["context_topic_name"] = std8(c.topic);
    return j;
}

Chat* chatOf(Desk& d, const QString& id) {
    for (Chat& c : d.chats)
        if (c.id == id) return &c;
    return nullptr;
}

// The weak-topic moment's line, "1 wrong answer" for one.
std::string wrongSoFar(int n) { return std::to_string(n) + (n == 1 ? " wrong answer" : " wrong answers") + " so far. Let's fix the pattern."; }

// The topics the student got wrong most in judged attempts (a test once handed in, a practice
// as it is answered: the Error Book's reading), worst first.
Json weakTopics(SandboxState& st, const QString& user) {
    QHash<QString, int> wrong;
    for (const AttemptBook::UserExam* ue : st.attempts().ofUser(user)) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            const Json* q = st.content().question(a.questionId);
            if (!q || a.selected.isEmpty() || a.selected == textOf(*q, "correct_option")) continue;
            const QString topic = textOf(*q, "topicName");
            wrong[topic.isEmpty() ? QStringLiteral("General") : topic] += 1;
        }
    }
    QList<QPair<QString, int>> list;
    for (auto it = wrong.begin(); it != wrong.end(); ++it) list.append({it.key(), it.value()});
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    Json out = Json::array();
    for (const auto& [topic, count] : list.mid(0, 6)) out.push_back({{"topic", std8(topic)}, {"subtopic", ""}, {"mistake_count", count}});
    return out;
}

struct Reply {
    QString text, mermaid;
    QStringList followups;
    Json actions = Json::array();
    // The quiz question the chat holds after this reply: a new one asked, none once answered,
    // or (unset) the one it held.
    std::optional<QString> quizQuestionId;
};

// Keeps the chat's quiz question as the reply leaves it.
void keepQuiz(Chat& chat, const Reply& reply) {
    if (!reply.quizQuestionId) return;
    chat.quizQuestionId = *reply.quizQuestionId;
    if (!chat.quizQuestionId.isEmpty()) chat.quizzesAsked << chat.quizQuestionId;
}

// A believable tutor reply to `question` in `chat`, from the question bank where it can.
// The bank's questions of one topic, in bank order.
QList<const Json*> topicQuestions(SandboxState& st, const QString& topic) {
    QList<const Json*> out;
    for (const Json& q : st.content().questions())
        if (textOf(q, "topicName") == topic) out << &q;
    return out;
}

// The point a question teaches, told whole: its explanation's first sentence, which carries its
// own setting ("...; if seizures persist, a second-line drug follows"), where the concise line
// alone ("Benzodiazepines are first-line.") says nothing out of its question; the concise line
// when there is no explanation.
QString keyPoint(const Json& q) {
    const QString all = plainText(textOf(q, "explanation"));
    if (all.isEmpty()) return plainText(textOf(q, "concise_explanation"));
    // An explanation of one sentence is that sentence, however long: a point cut short mid-word
    // would teach half of it.
    const qsizetype stop = all.indexOf(QLatin1String(". "));
    return stop > 0 ? all.left(stop + 1) : all;
}

// What the student asks for, beyond an explanation: a memory aid, the traps, a question to try,
// or the questions they got wrong.
enum class Ask { explain, mnemonic, traps, quiz, mistakes };

Ask askOf(const QString& lower) {
    if (lower.contains(QLatin1String("my mistake")) || lower.contains(QLatin1String("my error")) || lower.contains(QLatin1String("i got wrong")))
        return Ask::mistakes;
    if (lower.contains(QLatin1String("mnemonic")) || lower.contains(QLatin1String("memory aid"))) return Ask::mnemonic;
    if (lower.contains(QLatin1String("trap")) || lower.contains(QLatin1String("pitfall"))) return Ask::traps;
    if (lower.contains(QLatin1String("quiz me")) || lower.contains(QLatin1String("test me"))) return Ask::quiz;
    return Ask::explain;
}

// A mnemonic made of the topic's own key points: the first letter of each point's first word.
QString mnemonicOf(const QString& topic, const QList<const Json*>& questions) {
    QString initials, lines;
    for (const Json* q : questions.mid(0, 5)) {
        const QString point = keyPoint(*q);
        if (point.isEmpty()) continue;
        initials += point.at(0).toUpper();
        lines += QStringLiteral("- **%1** — %2\n").arg(point.at(0).toUpper(), point);
    }
    return QStringLiteral("**A mnemonic for %1: \"%2\"**\n\nOne letter for each point the bank's %1 questions turn on:\n\n%3\n"
                          "Say the letters, then the point each one stands for.")
        .arg(topic, initials, lines);
}

// The traps: the points the topic's questions turn on, as teaching, not as a list of the bank's
// questions with their keys, which would hand a student the answers to questions not yet tried.
QString trapsOf(const QString& topic, const QList<const Json*>& questions) {
    QString lines;
    for (const Json* q : questions.mid(0, 4)) lines += QStringLiteral("- %1\n").arg(keyPoint(*q));
    return QStringLiteral("**Traps in %1 questions**\n\nThe bank's %1 questions are lost on these points:\n\n%2").arg(topic, lines);
}

// One of the topic's questions to try, each option on a line of its own; the answer follows a
// reply.
QString quizOf(const QString& topic, const Json& q) {
    QStringList options;
    const Json none = Json::array();
    const Json& all = q.contains("options") && q["options"].is_array() ? q["options"] : none;
    for (const Json& o : all) options << QStringLiteral("%1. %2").arg(textOf(o, "value"), plainText(textOf(o, "answer_title")));
    // A backslash at a line's end is a hard line break in Markdown: the options stay one per line.
    return QStringLiteral("**A %1 question to try (%2)**\n\n%3\n\n%4\n\nReply with the letter and I'll tell you why.")
        .arg(topic, textOf(q, "mcq_display_id"), plainText(textOf(q, "question_text")), options.join(QStringLiteral("\\\n")));
}

// The topic's first question the chat has not asked yet as a quiz; once all were asked, the one
// asked longest ago.
const Json* nextQuiz(const Chat& chat, const QList<const Json*>& questions) {
    const Json* oldest = nullptr;
    qsizetype oldestAt = std::numeric_limits<qsizetype>::max();
    for (const Json* q : questions) {
        const qsizetype at = chat.quizzesAsked.lastIndexOf(textOf(*q, "_id"));
        if (at < 0) return q;
        if (at < oldestAt) oldestAt = at, oldest = q;
    }
    return oldest;
}

// The letter a reply names when it is only an option's letter ("B", "b.", "(C)", "option D").
std::optional<QString> letterOf(const QString& text) {
    static const QRegularExpression letter(QStringLiteral(R"(^\s*(?:option\s+)?\(?([a-z])[).]?\s*$)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = letter.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toUpper();
}

// The verdict on the student's letter for the quiz question: right or wrong, and why; none for a
// letter the question does not offer.
QString verdictOf(const Json& q, const QString& letter) {
    const QString key = textOf(q, "correct_option");
    QString keyText;
    bool offered = false;
    if (q.contains("options") && q["options"].is_array())
        for (const Json& o : q["options"]) {
            if (textOf(o, "value") == key) keyText = plainText(textOf(o, "answer_title"));
            offered = offered || textOf(o, "value") == letter;
        }
    if (!offered) return {};
    const QString head = letter == key ? QStringLiteral("**%1 is right.**").arg(letter)
                                       : QStringLiteral("**Not quite: you chose %1, the answer is %2 (%3).**").arg(letter, key, keyText);
    return QStringLiteral("%1\n\n%2").arg(head, plainText(textOf(q, "explanation")));
}

// An answer from the content lines that match the question best, each with where it is from;
// the topic's teaching point when no line matches.
QString explanationOf(const QString& topic, const QList<ContentLines::Line>& lines, const QString& teachingPoint) {
    QString text = QStringLiteral("**%1**\n\n").arg(topic);
    if (lines.isEmpty()) return text + teachingPoint;
    for (const ContentLines::Line& line : lines)
        text += QStringLiteral("- %1 _(%2)_\n").arg(line.text, line.source);
    text.chop(1);
    return text;
}

// The student's wrong answers in the topic, each question once (with the letter it was last
// answered wrongly with), in the order they were first got wrong; judged answers only.
QString mistakesOf(SandboxState& st, const QString& user, const QuestionTopic& topic) {
    QStringList order;
    QHash<QString, QString> chosen;
    for (const AttemptBook::UserExam* ue : st.attempts().ofUser(user))
        for (const AttemptBook::Answer& a : ue->answers) {
            const Json* q = st.content().question(a.questionId);
            if (!q || textOf(*q, "topic_id") != topic.id() || !AttemptBook::isWrong(*ue, a, st.content())) continue;
            if (!chosen.contains(a.questionId)) order << a.questionId;
            chosen[a.questionId] = a.selected;
        }
    QString text = QStringLiteral("**Your mistakes in %1**\n\n").arg(topic.name());
    if (order.isEmpty()) return text + QStringLiteral("You have not got a %1 question wrong yet. %2").arg(topic.name(), topic.teachingPoint());
    for (const QString& id : order) {
        const Json& q = *st.content().question(id);
        text += QStringLiteral("- %1 _(%2: you chose %3, the answer is %4)_\n")
                    .arg(keyPoint(q), textOf(q, "mcq_display_id"), chosen.value(id), textOf(q, "correct_option"));
    }
    text.chop(1);
    return text;
}

// The student's errors over every topic, when a question about them names none: where the wrong
// answers of judged attempts fall, the topic with most of them first.
QString errorPatternOf(SandboxState& st, const QString& user) {
    const Json topics = weakTopics(st, user);
    QString text = QStringLiteral("**The pattern in your errors**\n\n");
    if (topics.empty()) return text + QStringLiteral("You have no wrong answers yet. Answer a few questions and I will show where your errors gather.");
    for (const Json& t : topics) {
        const int count = t.value("mistake_count", 0);
        text += QStringLiteral("- %1: %2 %3\n").arg(QString::fromStdString(t.value("topic", std::string()))).arg(count).arg(count == 1 ? QLatin1String("wrong answer") : QLatin1String("wrong answers"));
    }
    text += QStringLiteral("\nStart with %1: ask me to explain your mistakes in it.").arg(QString::fromStdString(topics[0].value("topic", std::string())));
    return text;
}

// The bank's topic names, a few of them, to offer when a question names none.
QString someTopics(SandboxState& st) {
    QStringList names;
    for (const Json& q : st.content().questions()) {
        const QString name = textOf(q, "topicName");
        if (!name.isEmpty() && !names.contains(name)) names << name;
        if (names.size() == 4) break;
    }
    return names.join(QStringLiteral(", "));
}

Reply compose(SandboxState& st, const Chat& chat, const QString& user, const QString& question) {
    Reply r;
    if (chat.restricted) {
        r.text = QStringLiteral("An exam is running, so I can't help with its questions right now. "
                                "Finish or pause the exam and ask me again — I'll go through every answer with you.");
        return r;
    }
    // A letter in reply to the tutor's own quiz question is the student's answer to it.
    if (const Json* quiz = chat.quizQuestionId.isEmpty() ? nullptr : st.content().question(chat.quizQuestionId)) {
        const std::optional<QString> letter = letterOf(question);
        if (letter && !(r.text = verdictOf(*quiz, *letter)).isEmpty()) {
            r.quizQuestionId = QString();
            r.followups = {QStringLiteral("Quiz me on %1").arg(textOf(*quiz, "topicName").toLower())};
            return r;
        }
    }
    const QString lower = question.toLower();
    const Json* q = chat.questionId.isEmpty() ? nullptr : st.content().question(chat.questionId);
    // A question in a chat of its own is about the topic its words name in the bank (or the
    // chat's topic): the reply teaches from that topic's questions and the student's record of it.
    // A question about the student's own errors is about a topic only when it names one: a word
    // that one of the bank's stems happens to hold ("pattern") names none.
    const Ask ask = askOf(lower);
    const std::optional<QuestionTopic> asked =
        q ? std::nullopt
          : QuestionTopic::of(st.content(), question + (chat.topic.isEmpty() ? QString() : QLatin1Char(' ') + chat.topic), ask == Ask::mistakes);
    const QString topic = q ? textOf(*q, "topicName") : asked ? asked->name() : (chat.topic.isEmpty() ? QStringLiteral("Cardiology") : chat.topic);
    if (q) {
        r.text = QStringLiteral("**Key:** option %1.\n\n%2\n\n- Read the stem for the one finding that rules the others out.\n- %3 is a favourite of examiners.")
                     .arg(textOf(*q, "correct_option"), plainText(textOf(*q, "explanation")), topic);
    } else if (asked) {
        const QuestionTopic::Record record = asked->recordOf(st.attempts(), st.content(), user);
        const QList<const Json*> questions = topicQuestions(st, asked->name());
        switch (ask) {
        case Ask::mnemonic: r.text = mnemonicOf(asked->name(), questions); break;
        case Ask::traps: r.text = trapsOf(asked->name(), questions); break;
        case Ask::quiz:
            if (const Json* next = nextQuiz(chat, questions)) {
                r.text = quizOf(asked->name(), *next);
                r.quizQuestionId = textOf(*next, "_id");
            }
            break;
        case Ask::mistakes: r.text = mistakesOf(st, user, *asked); break;
        case Ask::explain: break;
        }
        if (r.text.isEmpty()) r.text = explanationOf(asked->name(), ContentLines::answering(st.content(), question, asked->name(), 3), asked->teachingPoint());
        r.text += QStringLiteral("\n\n") + asked->recordSentence(record);
    } else if (ask == Ask::mistakes) {
        r.text = errorPatternOf(st, user);
    } else if (const QList<ContentLines::Line> lines = ContentLines::answering(st.content(), question, chat.topic, 3); !lines.isEmpty()) {
        // Words the bank's topics do not hold may still be in the notes.
        r.text = explanationOf(lines.first().heading, lines, QString());
    } else {
        r.text = QStringLiteral("I could not find **%1** in the question bank. Name a topic or a finding (%2) "
                                "and I will answer from its questions and your answers to them.")
                     .arg(question.left(120).trimmed(), someTopics(st));
    }
    const bool wantsDiagram = lower.contains(QLatin1String("diagram")) || lower.contains(QLatin1String("flow")) ||
                              lower.contains(QLatin1String("pathway")) || lower.contains(QLatin1String("sequence"));
    if (wantsDiagram) {
        static const char* kinds[] = {
            "flowchart TD\n  A[Plaque rupture] --> B[Platelet adhesion]\n  B --> C[Thrombus]\n  C --> D{Occlusive?}\n  D -->|Yes| E[STEMI]\n  D -->|No| F[NSTEMI / UA]",
            "sequenceDiagram\n  participant P as Patient\n  participant D as Doctor\n  P->>D: Chest pain\n  D->>P: ECG within 10 min\n  D->>P: Troponin",
            "pie title Causes of chest pain\n  \"Cardiac\" : 40\n  \"Musculoskeletal\" : 30\n  \"GI\" : 20\n  \"Other\" : 10",
        };
        int kind = 0;
        if (lower.contains(QLatin1String("sequence"))) kind = 1;
        else if (lower.contains(QLatin1String("pie")) || lower.contains(QLatin1String("share"))) kind = 2;
        r.mermaid = QString::fromLatin1(kinds[kind]);
        r.text += QStringLiteral("\n\n```mermaid\n") + r.mermaid + QStringLiteral("\n```");
    }
    r.followups = {QStringLiteral("Give me a mnemonic for this"), QStringLiteral("What are the common traps?"),
                   QStringLiteral("Draw this as a diagram")};
    r.actions.push_back({{"type", "practice"}, {"params", {std8(topic), "10"}}, {"display", std8(QStringLiteral("Practise 10 on ") + topic)}});
    r.actions.push_back({{"type", "add_to_plan"}, {"params", {std8(QStringLiteral("Revise ") + topic)}}, {"display", "Add to today's plan"}});
    r.actions.push_back({{"type", "open_search"}, {"params", {std8(topic)}}, {"display", "Search the library"}});
    return r;
}

// Splits a reply into small pieces of a few words, as a model streams them.
QStringList pieces(const QString& text) {
    QStringList out;
    QString piece;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        piece += (piece.isEmpty() && out.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        if (piece.size() > 18) out << std::exchange(piece, QString());
    }
    if (!piece.isEmpty()) out << piece;
    return out;
}

QByteArray event(const Json& j) { return QByteArray::fromStdString(j.dump()); }

// Streams `reply` into `assistantId` of the chat: meta first, the text in pieces (each stored as
// it goes out), then done. The chat is looked up afresh on every piece, so a deleted chat or a
// reset stops the stream; a client that goes away ends it with the socket.
void streamReply(std::shared_ptr<TutorBook> book, QString user, QString chatId, QString userMsgId, QString assistantId, Reply reply,
                 QHttpServerResponder&& responder) {
    SseStream* stream = SseStream::open(std::move(responder));
    QList<QByteArray> out;
    out << event({{"type", "meta"}, {"chat_id", std8(chatId)}, {"user_message_id", std8(userMsgId)}, {"assistant_message_id", std8(assistantId)},
                  {"model", "duzeri-sandbox"}});
    const QStringList parts = pieces(reply.text);
    auto* timer = new QTimer(stream);
    timer->setInterval(kStreamPieceMs);
    QObject::connect(timer, &QTimer::timeout, stream, [=, next = 0, metaSent = false]() mutable {
        Desk& d = book->desks[user];
        Chat* chat = chatOf(d, chatId);
        Message* m = nullptr;
        if (chat)
            for (Message& x : chat->messages)
                if (x.id == assistantId) m = &x;
        // A client that went away stops the reply: what was sent so far is what the chat keeps.
        if (!m || !stream->isConnected()) {
            timer->stop();
            stream->close();
            return;
        }
        if (!metaSent) {
            metaSent = true;
            stream->send(out.first());
            return;
        }
        if (next < parts.size()) {
            // The message counts against the day's cap once its reply has begun to reach the
            // student: one that went unanswered (the client gave up first) costs nothing.
            if (next == 0) d.used += 1;
            m->content += parts[next];
            stream->send(event({{"type", "delta"}, {"text", std8(parts[next])}}));
            ++next;
            return;
        }
        m->followups = reply.followups;
        m->actions = reply.actions;
        m->mermaid = reply.mermaid;
        stream->send(event({{"type", "done"}, {"input_tokens", 120}, {"output_tokens", int(reply.text.size() / 4)}, {"finish_reason", "stop"}}));
        timer->stop();
        stream->close();
    });
    timer->start();
}

// The day's cap; a refused message answers 429 "DUZERI_RATE_LIMIT".
bool withinCap(Desk& d, int cap, Response& r) {
    countDay(d);
    if (d.used < cap) return true;
    reply::json(r, Json{{"success", false}, {"err", {{"message", "You've reached today's Duzeri message limit."}, {"code", "DUZERI_RATE_LIMIT"}}}},
                Status::TooManyRequests);
    return false;
}

Chat newChat(Desk& d, const QString& kind, const QString& title) {
    Chat c;
    c.id = QStringLiteral("dz-chat-%1").arg(d.nextId++);
    c.kind = kind.isEmpty() ? QStringLiteral("general") : kind.left(40);
    c.title = title.isEmpty() ? QStringLiteral("New chat") : chatTitle(title, 120);
    c.createdMs = c.lastMs = nowMs();
    return c;
}

Message newMessage(Desk& d, const QString& role, const QString& content) {
    Message m;
    m.id = QStringLiteral("dz-msg-%1").arg(d.nextId++);
    m.role = role;
    m.content = content;
    m.createdMs = nowMs();
    return m;
}

// The message counts against the day's cap once its answer went out whole: one whose answer
// never reached the student (a slow answer it gave up on, a spoiled one) costs nothing.
void countWhenAnswered(Response& r, const std::shared_ptr<TutorBook>& book, const QString& user) {
    r.onAnswered([book, user] {
        const auto desk = book->desks.find(user);
        if (desk != book->desks.end()) desk->used += 1;
    });
}

// A complete (not streamed) exchange: the student's text and the reply (counted by the caller,
// once its answer went out).
Json exchange(SandboxState& st, Desk& d, Chat& c, const QString& user, const QString& text) {
    Message u = newMessage(d, QStringLiteral("user"), text);
    const Reply rep = compose(st, c, user, text);
    keepQuiz(c, rep);
    Message a = newMessage(d, QStringLiteral("assistant"), rep.text);
    a.followups = rep.followups;
    a.actions = rep.actions;
    a.mermaid = rep.mermaid;
    c.messages << u << a;
    c.lastMs = nowMs();
    return Json{{"user_message", messageJson(c, u, user)}, {"assistant_message", messageJson(c, a, user)}};
}

// A large account's history: `count` chats over the bank's topics, one every few hours back from
// now (newest first, as the desk keeps them), each a question and its answer, a few pinned.
void seedLargeDesk(SandboxState& st, Desk& d, int count) {
    const Json& questions = st.content().questions();
    if (!questions.is_array() || questions.empty()) return;
    const qint64 now = nowMs();
    static const QString kKinds[] = {QStringLiteral("general"), QStringLiteral("question"), QStringLiteral("topic")};
    QList<Chat> seeded;
    for (int i = 0; i < count; ++i) {
        const Json& q = questions[std::size_t(i) % questions.size()];
        const QString topic = textOf(q, "topicName");
        Chat c = newChat(d, kKinds[i % 3], QStringLiteral("%1: question %2").arg(topic.isEmpty() ? QStringLiteral("General") : topic).arg(i + 1));
        c.topic = topic;
        if (c.kind == QLatin1String("question")) c.questionId = textOf(q, "_id");
        c.pinned = i % 97 == 0;
        c.createdMs = now - qint64(i + 1) * 5 * 3600 * 1000;
        Message u = newMessage(d, QStringLiteral("user"), QStringLiteral("Why is %1 the answer here?").arg(textOf(q, "correct_option")));
        Message a = newMessage(d, QStringLiteral("assistant"), QStringLiteral("Because %1").arg(textOf(q, "explanation").left(400)));
        u.createdMs = c.createdMs;
        a.createdMs = c.lastMs = c.createdMs + 20'000;
        c.messages << u << a;
        seeded << c;
    }
    d.chats = seeded + d.chats;
    std::stable_sort(d.chats.begin(), d.chats.end(), [](const Chat& x, const Chat& y) { return x.lastMs > y.lastMs; });
}

}  // namespace tutor_routes
}  // namespace

SANDBOX_ROUTES(tutor) {
    using namespace tutor_routes;
    SandboxState* st = &server.state();
    auto book = std::make_shared<TutorBook>();
    st->onReset([book] { book->clear(); });
    st->onLargeAccount([st, book](const QString& user, const LargeAccount& sizes) { seedLargeDesk(*st, book->desks[user], sizes.chats); });
    using DeskHandler = std::function<void(Desk&, const QString&, const Request&, Response&)>;
    const auto withDesk = [st, book](DeskHandler handler) {
        return [st, book, handler](const Request& q, Response& r) {
            const auto user = signedInUser(*st, q, r);
            if (!user) return;
            handler(book->desks[*user], *user, q, r);
        };
    };
    const auto withChat = [withDesk](std::function<void(Desk&, Chat&, const QString&, const Request&, Response&)> handler) {
        return withDesk([handler](Desk& d, const QString& user, const Request& q, Response& r) {
            Chat* c = chatOf(d, q.params.value(QStringLiteral("chatId")));
            if (!c) return reply::fail(r, Status::NotFound, QStringLiteral("Chat not found"));
            handler(d, *c, user, q, r);
        });
    };
    Router& router = server.router();

    // Test switch: {"cap": n} sets every student's daily message cap (1…1000).
    router.add("POST", "/__sandbox/duzeri/cap", [book](const Request& q, Response& r) {
        const BodyReader& body = q.body;
        if (!body.has("cap")) return reply::fail(r, Status::BadRequest, QStringLiteral("expected {\"cap\": n}"));
        book->cap = int(body.clampedInteger("cap", 0, 0, 1000));
        reply::ok(r, Json{{"cap", book->cap}});
    });

    router.add("GET", "/api/duzeri/chats", withDesk([](Desk& d, const QString& user, const Request& q, Response& r) {
                   const QString kind = q.queryValue(QStringLiteral("context_kind")).left(40);
                   const int limit = std::clamp(q.queryValue(QStringLiteral("limit")).toInt(), 1, 100);
                   const int page = std::max(1, q.queryValue(QStringLiteral("page")).toInt());
                   Json list = Json::array();
                   int skipped = 0;
                   for (const Chat& c : d.chats) {
                       if (c.archived || (!kind.isEmpty() && c.kind != kind)) continue;
                       if (skipped++ < (page - 1) * limit) continue;
                       if (int(list.size()) < limit) list.push_back(chatJson(c, user));
                   }
                   tutorOk(r, Json{{"chats", list}, {"page", page}});
               }));
    router.add("GET", "/api/duzeri/chats/grouped", withDesk([](Desk& d, const QString& user, const Request&, Response& r) {
                   Json buckets = Json::object();
                   for (const char* b : {"pinned", "today", "yesterday", "past_7d", "past_30d", "older"}) buckets[b] = Json::array();
                   const QDate today = QDate::currentDate();
                   for (const Chat& c : d.chats) {
                       if (c.archived) continue;
                       const QDate day = QDateTime::fromMSecsSinceEpoch(c.lastMs).date();
                       const qint64 age = day.daysTo(today);
                       const char* b = c.pinned ? "pinned" : age <= 0 ? "today" : age == 1 ? "yesterday" : age < 7 ? "past_7d" : age < 30 ? "past_30d" : "older";
                       if (buckets[b].size() < 120) buckets[b].push_back(chatJson(c, user));
                   }
                   tutorOk(r, Json{{"buckets", buckets}});
               }));
    router.add("POST", "/api/duzeri/chats/bulk-delete", withDesk([](Desk& d, const QString&, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   const QStringList ids = body.texts("chat_ids");
                   if (!body.value("chat_ids").is_array() || ids.size() > 500)
                       return reply::fail(r, Status::BadRequest, QStringLiteral("expected {\"chat_ids\": [...]}"));
                   const qsizetype before = d.chats.size();
                   d.chats.removeIf([&ids](const Chat& c) { return ids.contains(c.id); });
                   tutorOk(r, Json{{"deleted", before - d.chats.size()}});
               }));
    router.add("POST", "/api/duzeri/chat", withDesk([st, book](Desk& d, const QString& user, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("expected a JSON object"));
                   const QString first = body.text("first_message").left(kTutorMaxText);
                   if (!first.trimmed().isEmpty() && !withinCap(d, book->cap, r)) return;
                   Chat c = newChat(d, body.text("context_kind"), body.text("title"));
                   c.questionId = body.text("question_id").left(80);
                   c.topic = body.text("topic_name").left(120);
                   c.restricted = body.object("screen_context").flag("restricted");
                   if (c.title == QLatin1String("New chat") && !first.trimmed().isEmpty()) c.title = chatTitle(first);
                   if (c.title == QLatin1String("New chat") && !c.questionId.isEmpty()) {
                       const Json* qq = st->content().question(c.questionId);
                       if (qq) c.title = chatTitle(stemTitle(textOf(*qq, "question_text")));
                   }
                   Json data{{"chat", Json()}};
                   if (!first.trimmed().isEmpty()) {
                       data["first_reply"] = exchange(*st, d, c, user, first);
                       countWhenAnswered(r, book, user);
                   }
                   data["chat"] = chatJson(c, user);
                   d.chats.prepend(c);
                   tutorOk(r, data, Status::Created);
               }));
    router.add("GET", "/api/duzeri/chat/:chatId", withChat([](Desk&, Chat& c, const QString& user, const Request&, Response& r) {
                   Json list = Json::array();
                   for (const Message& m : c.messages) list.push_back(messageJson(c, m, user));
                   tutorOk(r, Json{{"chat", chatJson(c, user)}, {"messages", list}});
               }));
    router.add("PATCH", "/api/duzeri/chat/:chatId", withChat([](Desk&, Chat& c, const QString& user, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("expected a JSON object"));
                   if (body.has("title")) {
                       const QString title = chatTitle(body.text("title"), 120);
                       if (title.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("title is empty"));
                       c.title = title;
                   }
                   c.pinned = body.flag("pinned", c.pinned);
                   c.archived = body.flag("archived", c.archived);
                   tutorOk(r, Json{{"chat", chatJson(c, user)}});
               }));
    router.add("DELETE", "/api/duzeri/chat/:chatId", withChat([](Desk& d, Chat& c, const QString&, const Request&, Response& r) {
                   const QString id = c.id;
                   d.chats.removeIf([&id](const Chat& x) { return x.id == id; });
                   tutorOk(r, Json{{"deleted", true}});
               }));
    router.add("GET", "/api/duzeri/chat/:chatId/export", withChat([](Desk&, Chat& c, const QString&, const Request&, Response& r) {
                   QString md = QStringLiteral("# ") + c.title + QStringLiteral("\n\n");
                   for (const Message& m : c.messages)
                       md += (m.role == QLatin1String("user") ? QStringLiteral("**You:** ") : QStringLiteral("**Duzeri:** ")) + m.content + QStringLiteral("\n\n");
                   tutorOk(r, Json{{"markdown", std8(md)}});
               }));
    router.add("POST", "/api/duzeri/chat/:chatId/summarize", withChat([](Desk&, Chat& c, const QString&, const Request&, Response& r) {
                   tutorOk(r, Json{{"summary", std8(QStringLiteral("%1 messages about %2.").arg(c.messages.size()).arg(c.title))}});
               }));
    router.add("POST", "/api/duzeri/chat/:chatId/message", withChat([st, book](Desk& d, Chat& c, const QString& user, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   const QString content = body.text("content");
                   if (content.trimmed().isEmpty() || content.size() > kTutorMaxText)
                       return reply::json(r, Json{{"success", false}, {"error", "Message must be 1 to 8000 characters"}}, Status::BadRequest);
                   if (!withinCap(d, book->cap, r)) return;
                   if (q.queryValue(QStringLiteral("stream")) != QLatin1String("true")) {
                       countWhenAnswered(r, book, user);
                       return tutorOk(r, exchange(*st, d, c, user, content));
                   }
                   Message u = newMessage(d, QStringLiteral("user"), content);
                   Message a = newMessage(d, QStringLiteral("assistant"), QString());
                   c.messages << u << a;
                   c.lastMs = nowMs();
                   if (c.title == QLatin1String("New chat")) c.title = chatTitle(content);
                   Reply rep = compose(*st, c, user, content);
                   keepQuiz(c, rep);
                   r.takeOver([book, user, chatId = c.id, uid = u.id, aid = a.id, rep](QHttpServerResponder&& responder) {
                       streamReply(book, user, chatId, uid, aid, rep, std::move(responder));
                   });
               }));
    router.add("POST", "/api/duzeri/mistake-debrief", withDesk([st, book](Desk& d, const QString& user, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   const QString questionId = body.text("question_id").left(80);
                   const Json* question = st->content().question(questionId);
                   if (!question) return reply::json(r, Json{{"success", false}, {"error", "Question not found"}}, Status::NotFound);
                   if (!withinCap(d, book->cap, r)) return;
                   d.debriefs += 1;
                   Chat c = newChat(d, QStringLiteral("mistake_debrief"), QStringLiteral("Mistake debrief"));
                   c.questionId = questionId;
                   Message a = newMessage(d, QStringLiteral("assistant"), QString());
                   c.messages << a;
                   d.chats.prepend(c);
                   Reply rep;
                   rep.text = QStringLiteral("You picked **%1**, the key is **%2**.\n\n%3\n\n**Why the trap works:** the option fits the first half of the stem only.")
                                  .arg(body.text("selected_option").left(8), textOf(*question, "correct_option"),
                                       plainText(textOf(*question, "explanation")));
                   r.takeOver([book, user, chatId = c.id, aid = a.id, rep](QHttpServerResponder&& responder) {
                       streamReply(book, user, chatId, QString(), aid, rep, std::move(responder));
                   });
               }));
    router.add("GET", "/api/duzeri/search", withDesk([](Desk& d, const QString& user, const Request& q, Response& r) {
                   const QString needle = q.queryValue(QStringLiteral("q")).trimmed().left(200);
                   Json hits = Json::array();
                   for (const Chat& c : d.chats) {
                       if (needle.isEmpty()) break;
                       bool found = false;
                       for (const Message& m : c.messages) {
                           if (!m.content.contains(needle, Qt::CaseInsensitive) && !c.title.contains(needle, Qt::CaseInsensitive)) continue;
                           const qsizetype at = std::max<qsizetype>(0, m.content.indexOf(needle, 0, Qt::CaseInsensitive) - 30);
                           hits.push_back({{"chat_id", std8(c.id)}, {"chat_title", std8(c.title)}, {"message_id", std8(m.id)},
                                           {"preview", std8(m.content.mid(at, 120))}, {"role", std8(m.role)}});
                           found = true;
                           break;
                       }
                       // A chat whose title matches is a hit even before its first message.
                       if (!found && c.title.contains(needle, Qt::CaseInsensitive))
                           hits.push_back({{"chat_id", std8(c.id)}, {"chat_title", std8(c.title)}, {"preview", ""}});
                       if (hits.size() >= 50) break;
                   }
                   tutorOk(r, Json{{"hits", hits}, {"user", std8(user)}});
               }));
    router.add("GET", "/api/duzeri/quick-prompts", withDesk([st](Desk&, const QString& user, const Request&, Response& r) {
                   Json personal = Json::array();
                   for (const Json& t : weakTopics(*st, user))
                       if (personal.size() < 3) personal.push_back("Explain my mistakes in " + t["topic"].get<std::string>());
                   tutorOk(r, Json{{"personal", personal},
                              {"suggested", {"Explain the ACS pathway as a diagram", "Give me a mnemonic for nephrotic syndrome",
                                             "Quiz me on heart failure", "What are the traps in epilepsy questions?"}},
                              {"modes", Json::array()}});
               }));
    // Proactive moments from the student's own record: the weakest topic, and the day's quota.
    router.add("GET", "/api/duzeri/moments", withDesk([st, book](Desk& d, const QString& user, const Request&, Response& r) {
                   Json moments = Json::array();
                   const Json weak = weakTopics(*st, user);
                   if (!weak.empty()) {
                       const std::string topic = weak[0]["topic"].get<std::string>();
                       // The card is a short one, its title one line: the topic alone, which the target icon
                       // and the wrong-answer count under it make a weak spot.
                       moments.push_back({{"kind", "weak_topic"}, {"icon", "🎯"}, {"title", topic},
                                          {"body", wrongSoFar(weak[0]["mistake_count"].get<int>())},
                                          {"prompt", "Explain the traps I keep falling for in " + topic}});
                   }
                   const Json usage = usageOf(d, book->cap);
                   moments.push_back({{"kind", "daily_start"}, {"icon", "☀️"}, {"title", "Plan today's revision"},
                                      {"body", std::to_string(usage["remaining"].get<int>()) + " tutor messages left today."},
                                      {"prompt", "What should I study today?"}});
                   tutorOk(r, Json{{"moments", moments}});
               }));
    router.add("GET", "/api/duzeri/usage", withDesk([book](Desk& d, const QString&, const Request&, Response& r) { tutorOk(r, usageOf(d, book->cap)); }));
    const auto memoryOf = [st](Desk& d, const QString& user) {
        int flashcards = d.flashcards;
        return Json{{"weak_topics", weakTopics(*st, user)}, {"preferences", d.preferences}, {"notes", std8(d.notes)},
                    {"total_chats", d.chats.size()}, {"total_debriefs", d.debriefs}, {"total_flashcards_generated", flashcards}};
    };
    router.add("GET", "/api/duzeri/memory", withDesk([memoryOf](Desk& d, const QString& user, const Request&, Response& r) { tutorOk(r, memoryOf(d, user)); }));
    router.add("PATCH", "/api/duzeri/memory", withDesk([memoryOf](Desk& d, const QString& user, const Request& q, Response& r) {
                   const BodyReader& body = q.body;
                   if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("expected a JSON object"));
                   if (body.has("notes")) {
                       const QString notes = body.text("notes");
                       if (notes.toUtf8().size() > 4000)
                           return reply::fail(r, Status::BadRequest, QStringLiteral("notes must be text of at most 4000 characters"));
                       d.notes = notes;
                   }
                   if (body.has("preferences")) {
                       const BodyReader p = body.object("preferences");
                       const std::string tone = p.text("tone", QStringLiteral("detailed")).toStdString();
                       if (tone != "concise" && tone != "detailed" && tone != "mnemonic-heavy")
                           return reply::fail(r, Status::BadRequest, QStringLiteral("unknown tone"));
                       d.preferences = Json{{"tone", tone}, {"show_reference_section", p.flag("show_reference_section", true)},
                                            {"show_pearls", p.flag("show_pearls", true)}, {"show_examiner_view", p.flag("show_examiner_view", true)}};
                   }
                   tutorOk(r, memoryOf(d, user));
               }));
    router.add("GET", "/api/duzeri/snippets", withDesk([](Desk& d, const QString& user, const Request&, Response& r) {
                   QList<QPair<const Chat*, const Message*>> saved;
                   for (const Chat& c : d.chats)
                       for (const Message& m : c.messages)
                           if (m.snippet) saved.append({&c, &m});
                   std::sort(saved.begin(), saved.end(), [](const auto& a, const auto& b) { return a.second->snippetMs > b.second->snippetMs; });
                   Json list = Json::array();
                   for (const auto& [c, m] : saved.mid(0, 30)) list.push_back(messageJson(*c, *m, user));
                   tutorOk(r, Json{{"snippets", list}});
               }));
    const auto messageAt = [](Desk& d, const QString& id) -> QPair<Chat*, Message*> {
        for (Chat& c : d.chats)
            for (Message& m : c.messages)
                if (m.id == id) return {&c, &m};
        return {nullptr, nullptr};
    };
    router.add("POST", "/api/duzeri/message/:messageId/snippet", withDesk([messageAt](Desk& d, const QString&, const Request& q, Response& r) {
                   auto [c, m] = messageAt(d, q.params.value(QStringLiteral("messageId")));
                   if (!m) return reply::fail(r, Status::NotFound, QStringLiteral("Message not found"));
                   const BodyReader& body = q.body;
                   m->snippet = body.flag("save");
                   m->snippetMs = m->snippet ? nowMs() : 0;
                   tutorOk(r, Json{{"saved", m->snippet}});
               }));
    router.add("POST", "/api/duzeri/message/:messageId/flashcards", withDesk([messageAt](Desk& d, const QString&, const Request& q, Response& r) {
                   auto [c, m] = messageAt(d, q.params.value(QStringLiteral("messageId")));
                   if (!m || m->role != QLatin1String("assistant")) return reply::fail(r, Status::NotFound, QStringLiteral("Message not found"));
                   Json cards = Json::array();
                   const QStringList lines = m->content.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                   static const char* levels[] = {"easy", "medium", "hard"};
                   for (int i = 0; i < std::min<qsizetype>(5, lines.size()); ++i) {
                       const QString line = lines[i].trimmed().remove(QLatin1Char('*')).left(200);
                       cards.push_back({{"question", std8(QStringLiteral("Recall: ") + c->title.left(60) + QStringLiteral(" (%1)").arg(i + 1))},
                                        {"answer", std8(line)}, {"difficulty", levels[i % 3]}, {"topic", std8(c->topic)}});
                   }
                   d.flashcards += int(cards.size());
                   tutorOk(r, Json{{"flashcards", cards}});
               }));
    // Mode starts: each opens a chat of its kind with a first exchange, counted against the cap.
    const auto modeStart = [st, book, withDesk](QString kind, QString titlePrefix, const char* key, Status status) {
        return withDesk([=](Desk& d, const QString& user, const Request& q, Response& r) {
            const BodyReader& body = q.body;
            const QString value = body.text(key).trimmed().left(200);
            if (value.isEmpty()) return reply::json(r, Json{{"success", false}, {"err", {{"message", std::string(key) + " is required"}, {"code", "BAD_INPUT"}}}}, Status::BadRequest);
            if (!withinCap(d, book->cap, r)) return;
            Chat c = newChat(d, kind, titlePrefix + value);
            c.topic = value;
            QString prompt = value;
            if (kind == QLatin1String("roleplay"))
                prompt = QStringLiteral("Role-play: Duzeri plays the %1 (%2 difficulty). Scenario: %3")
                             .arg(body.text("role").left(60), body.text("difficulty").left(20), body.text("scenario").left(600));
            const Json first = exchange(*st, d, c, user, prompt);
            countWhenAnswered(r, book, user);
            d.chats.prepend(c);
            tutorOk(r, Json{{"chat", chatJson(c, user)}, {"first_reply", first}}, status);
        });
    };
    router.add("POST", "/api/duzeri/topic-deep-dive", modeStart(QStringLiteral("topic_deep_dive"), QStringLiteral("Deep dive: "), "topic", Status::Created));
    router.add("POST", "/api/duzeri/osce-viva", modeStart(QStringLiteral("osce_viva"), QStringLiteral("OSCE viva: "), "topic", Status::Created));
    router.add("POST", "/api/duzeri/roleplay", modeStart(QStringLiteral("roleplay"), QStringLiteral("Roleplay: "), "scenario", Status::Created));
    // A diagram or a mnemonic answers in place: its text (and the diagram's source), counted.
    const auto inPlace = [book, withDesk](bool diagram) {
        return withDesk([=](Desk& d, const QString& user, const Request& q, Response& r) {
            const QString concept_ = q.body.text("concept").trimmed().left(200);
            if (concept_.isEmpty())
                return reply::json(r, Json{{"success", false}, {"err", {{"message", "concept is required"}, {"code", "BAD_INPUT"}}}}, Status::BadRequest);
            if (!withinCap(d, book->cap, r)) return;
            countWhenAnswered(r, book, user);
            if (diagram) {
                const QString source = QStringLiteral("flowchart TD\n  A[%1] --> B{Key finding?}\n  B -->|Yes| C[Confirm]\n  B -->|No| D[Look again]\n  C --> E[Manage]")
                                           .arg(QString(concept_).remove(QRegularExpression(QStringLiteral("[\\[\\]{}|<>\"]"))));
                return tutorOk(r, Json{{"text", std8(QStringLiteral("**%1** as a decision path: start from the presenting finding, confirm, then manage.").arg(concept_))},
                                  {"mermaid_source", std8(source)}});
            }
            QStringList words = concept_.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QString letters;
            for (const QString& w : words.mid(0, 6)) letters += w.left(1).toUpper();
            tutorOk(r, Json{{"text", std8(QStringLiteral("**%1** — remember *%2*: one letter per part of %3. Clinical hook: the first letter is the one examiners ask about.")
                                      .arg(letters, letters, concept_))}});
        });
    };
    router.add("POST", "/api/duzeri/diagram", inPlace(true));
    router.add("POST", "/api/duzeri/mnemonic", inPlace(false));
}
