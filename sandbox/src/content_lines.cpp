#include "sandbox/src/content_lines.h"

#include <QSet>
#include <algorithm>

#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/question_topic.h"
#include "sandbox/src/text_conversions.h"

namespace sandbox {

namespace {

// Every line the tutor can quote, in the notes' order and then the bank's.
QList<ContentLines::Line> everyLine(const ContentBank& content) {
    QList<ContentLines::Line> out;
    for (const MediaGenerator::Document& d : MediaCatalogue::documents())
        for (const QString& page : d.pages) {
            const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (qsizetype i = 1; i < lines.size(); ++i) out.append({lines.at(i).trimmed(), d.title, lines.first().trimmed()});
        }
    for (const Json& q : content.questions()) {
        const QString id = textOf(q, "mcq_display_id"), topic = textOf(q, "topicName");
        const QString concise = plainText(textOf(q, "concise_explanation"));
        if (!concise.isEmpty()) out.append({concise, id, topic});
        for (const QString& sentence : plainText(textOf(q, "explanation")).split(QStringLiteral(". "), Qt::SkipEmptyParts)) {
            const QString line = sentence.trimmed();
            if (line.size() > 20) out.append({line.endsWith(QLatin1Char('.')) ? line : line + QLatin1Char('.'), id, topic});
        }
    }
    return out;
}

}  // namespace

QList<ContentLines::Line> ContentLines::answering(const ContentBank& content, const QString& text, const QString& topic, int count) {
    const QSet<QString> asked = QuestionTopic::wordsOf(text);
    if (asked.isEmpty()) return {};
    struct Scored {
        int score;
        Line line;
    };
    QList<Scored> scored;
    QSet<QString> seen;
    for (const Line& line : everyLine(content)) {
        if (seen.contains(line.text)) continue;
        // The line's own words count double against its heading's: the heading only says where
        // the line stands.
        const QSet<QString> own = QuestionTopic::wordsOf(line.text), around = QuestionTopic::wordsOf(line.heading);
        int score = 0, ownHits = 0;
        for (const QString& w : asked) {
            if (own.contains(w)) score += 2, ++ownHits;
            else if (around.contains(w)) score += 1;
        }
        if (ownHits == 0) continue;
        seen.insert(line.text);
        // A line under the asked topic outweighs an equal one elsewhere: the answer stays on it.
        if (!topic.isEmpty() && line.heading.compare(topic, Qt::CaseInsensitive) == 0) ++score;
        scored.append({score, line});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    QList<Line> out;
    for (const Scored& s : scored) {
        if (out.size() == count) break;
        // A line that shares far fewer of the question's words than the best one is about
        // something else (one common word of another topic): the answer keeps to what was asked.
        if (s.score * 2 < scored.first().score) break;
        // A line already said within a longer one (a question's concise point inside its
        // explanation) would be the same bullet twice.
        const bool said = std::any_of(out.cbegin(), out.cend(), [&](const Line& l) {
            return l.text.contains(s.line.text, Qt::CaseInsensitive) || s.line.text.contains(l.text, Qt::CaseInsensitive);
        });
        if (!said) out << s.line;
    }
    return out;
}

}  // namespace sandbox
