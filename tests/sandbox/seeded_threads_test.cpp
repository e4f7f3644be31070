#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

namespace {

// The words of a text that carry its subject: four letters or more, markup and the commonest
// words left out.
QSet<QString> subjectWords(const QString& text) {
    static const QRegularExpression split(QStringLiteral("[^a-z]+"));
    static const QSet<QString> common{"this", "that", "with", "what", "which", "when", "where", "there", "their", "they", "them",
                                      "then", "than", "have", "from", "does", "your", "into", "about", "been", "were", "will",
                                      "would", "could", "should", "only", "also", "more", "most", "some", "such", "very", "just",
                                      "because", "before", "after", "while", "here", "look", "same", "like", "give", "gives"};
    QSet<QString> out;
    const QString plain = QTextDocumentFragment::fromHtml(text).toPlainText().toLower();
    for (const QString& w : plain.split(split, Qt::SkipEmptyParts))
        if (w.size() >= 4 && !common.contains(w)) out.insert(w);
    return out;
}

QString textOf(const Json& j, const char* key) { return QString::fromStdString(j.value(key, std::string())); }

// Everything a student reads of the question: its stem, its options and its explanation.
QString questionText(const Json& q) {
    QString all = textOf(q, "question_text") + QLatin1Char(' ') + textOf(q, "explanation");
    for (const Json& o : q.value("options", Json::array())) all += QLatin1Char(' ') + textOf(o, "answer_title");
    return all;
}

}  // namespace

// The discussion threads the sandbox starts with read as real ones: every post of every seeded
// thread is about the question the thread belongs to, and an AI answer's note names that
// question's own key.
class SeededThreadsTest : public QObject {
    Q_OBJECT
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

private slots:
    void initTestCase() { QVERIFY(sandbox.start()); }

    void everySeededPostIsAboutItsQuestion() {
        const HttpResult reg = http().postJson(QStringLiteral("/api/user/register"),
                                               Json{{"fullname", "Dr. Thread Reader"}, {"phone", "9811300001"}, {"username", "9811300001"}});
        QCOMPARE(reg.status, 201);
        const Headers auth{{"Authorization", QByteArray::fromStdString(reg.json()["data"].value("token", std::string()))}};
        const Json threads = http().get(QStringLiteral("/api/discussion/trending"), auth).json()["data"]["items"];
        QVERIFY(threads.is_array());
        QVERIFY2(threads.size() >= 4, "the seeded threads are listed");
        QStringList faults;
        int posts = 0, aiNotes = 0;
        for (const Json& t : threads) {
            const QString qid = textOf(t, "question_id");
            // Paged, the thread lists its replies too.
            const Json page = http().get(QStringLiteral("/api/discussion/q/%1?page=1").arg(qid), auth).json()["data"];
            const Json& question = page["question_full"];
            const QSet<QString> about = subjectWords(questionText(question));
            for (const Json& p : page["posts"]) {
                ++posts;
                const QString content = textOf(p, "content");
                // Two words of the question's own, at least: a post about another question shares
                // one at most by chance ("rate", "rhythm").
                const QSet<QString> shared = subjectWords(content) & about;
                if (shared.size() < 2) faults << textOf(t, "mcq_display_id") + QStringLiteral(": ") + content;
                const Json& note = p.value("ai_metadata", Json());
                if (!note.is_object()) continue;
                ++aiNotes;
                if (textOf(note, "correct_option_letter") != textOf(question, "correct_option"))
                    faults << textOf(t, "mcq_display_id") + QStringLiteral(": the AI names key ") + textOf(note, "correct_option_letter");
                if ((subjectWords(textOf(note, "key_concept") + QLatin1Char(' ') + textOf(note, "next_step")) & (about + subjectWords(content))).isEmpty())
                    faults << textOf(t, "mcq_display_id") + QStringLiteral(": the AI's note is about something else: ") + textOf(note, "key_concept");
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(posts >= 9);
        QVERIFY(aiNotes >= 1);
    }

private:
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
};
REGISTER_TEST(SeededThreadsTest);

#include "seeded_threads_test.moc"
