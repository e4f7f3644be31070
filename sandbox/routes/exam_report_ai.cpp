// The report's AI study aids for a finished attempt: a one-page revision sheet in Markdown and a
// deck of flashcards, both written from the attempt's wrong answers (the seeded explanations
// stand in for the generator's text).
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "sandbox/src/exam_access.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {

// Both handlers gather the caller's wrong answers with reportAiWrongAnswers, then turn each one
// into text: optionTitle finds the wording of an option, or an empty string when no option has
// that value, and firstSentence keeps the question and its explanation short. Nothing is stored,
// so the text is built anew on every call. The gathered entries point at questions held elsewhere
// and are used only while the request runs.
QString optionTitle(const Json& q, const QString& value) {
    for (const auto& o : q.value("options", Json::array()))
        if (textOf(o, "value") == value) return textOf(o, "answer_title");
    return {};
}

// The first sentence of a text, at most `limit` characters.
QString firstSentence(const QString& text, int limit) {
    // A full stop counts only when a space follows it. "Iron rusts. It needs water." has it at
    // index 10, so the first 11 characters are kept; text without such a stop is taken whole.
    const qsizetype dot = text.indexOf(QLatin1String(". "));
    QString s = dot > 0 ? text.left(dot + 1) : text;
    // The cut leaves room for the ellipsis: with a limit of 90, a text of 91 characters becomes 89
    // plus the mark, or fewer when the cut ends in spaces.
    return s.size() > limit ? s.left(limit - 1).trimmed() + QStringLiteral("…") : s;
}

// The question is borrowed, not owned. picked and key hold option values, not wordings, and always
// differ, since equal ones are not added.
struct Wrong {
    const Json* question;
    QString picked;
    QString key;
};

// The attempt's wrong answers in question order.
QList<Wrong> reportAiWrongAnswers(SandboxState& s, const AttemptBook::UserExam& ue) {
    QList<Wrong> out;
    for (const QString& id : AttemptBook::questionIds(ue, s.content())) {
        const Json* q = s.content().question(id);
        const auto it = ue.answers.constFind(id);
        // A question left blank is not a wrong answer, so neither the sheet nor the deck mentions
        // it. The end test has to come before the record is read.
        if (!q || it == ue.answers.constEnd() || it->selected.isEmpty()) continue;
        const QString key = textOf(*q, "correct_option");
        if (it->selected != key) out.append({q, it->selected, key});
    }
    return out;
}

// POST /mock/:userExamId/ai-revision-sheet {}
void revisionSheet(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const QList<Wrong> wrong = reportAiWrongAnswers(s, *ue);
    QStringList topics;
    QString md = QStringLiteral("# AI Revision Sheet\n\n");
    // An attempt without wrong answers still gets a sheet, with this one line and an empty topic
    // list.
    if (wrong.isEmpty()) md += QStringLiteral("No wrong answers in this attempt — nothing to revise. Keep the streak going.\n");
    for (const Wrong& w : wrong) {
        const QString topic = textOf(*w.question, "topicName").isEmpty() ? QStringLiteral("General") : textOf(*w.question, "topicName");
        // The topics list serves twice: it tells whether a heading has been written already, and
        // it is sent with the reply.
        if (!topics.contains(topic)) {
            topics << topic;
            md += QStringLiteral("## %1\n\n").arg(topic);
        }
        // The text is converted before it is shortened, so the limit counts the characters the
        // student will read.
        md += QStringLiteral("### %1\n").arg(firstSentence(plainText(textOf(*w.question, "question_text")), 90));
        // Both values go into one arg call, which fills them in a single pass; with chained calls,
        // a "%2" inside an option's wording would be taken for a placeholder.
        md += QStringLiteral("- **Key:** %1 — %2\n").arg(w.key, optionTitle(*w.question, w.key));
        md += QStringLiteral("- **Trap:** you picked %1 (%2)\n").arg(w.picked, optionTitle(*w.question, w.picked));
        md += QStringLiteral("- %1\n\n").arg(firstSentence(plainText(textOf(*w.question, "explanation")), 220));
    }
    reply::json(r, Json{{"success", true},
                        {"data", {{"ok", true}, {"markdown", md.toStdString()}, {"topics", [&] {
                                      Json t = Json::array();
                                      for (const QString& x : topics) t.push_back(x.toStdString());
                                      return t;
                                  }()}}}});
}

// POST /mock/:userExamId/ai-flashcards {}
void flashcards(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    Json cards = Json::array();
    // With no wrong answers the loop does not run, and the reply is an empty deck with ok still
    // true.
    for (const Wrong& w : reportAiWrongAnswers(s, *ue)) {
        const QString stem = firstSentence(plainText(textOf(*w.question, "question_text")), 200);
        cards.push_back({{"front", stem.toStdString()},
                         {"back", QStringLiteral("%1 — %2. %3")
                                      .arg(w.key, optionTitle(*w.question, w.key), firstSentence(plainText(textOf(*w.question, "explanation")), 200))
                                      .toStdString()},
                         {"concept", textOf(*w.question, "topicName").toUpper().toStdString()},
                         {"topic", textOf(*w.question, "topicName").toStdString()}});
    }
    reply::json(r, Json{{"success", true}, {"data", {{"ok", true}, {"cards", cards}}}});
}

}  // namespace

SANDBOX_ROUTES(exam_report_ai) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/mock/:userExamId/ai-revision-sheet", [s](const Request& q, Response& r) { revisionSheet(*s, q, r); });
    router.add("POST", "/api/mock/:userExamId/ai-flashcards", [s](const Request& q, Response& r) { flashcards(*s, q, r); });
}
