#include <QDate>
#include <QHash>
#include <QSet>
#include <QTest>
#include <memory>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The MCQ bank as a student walks it: every subject's chapters, every chapter's topics and
// every topic's papers. No topic a student opens is empty, and each paper is one a student can
// sit: its questions exist, each has its key among its options and an explanation, and the
// lists' counts agree with the paper itself.
class TopicPapersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        token_ = QByteArray::fromStdString(
            http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}})
                .json()
                .value("token", std::string()));
        QVERIFY(!token_.isEmpty());
    }

    // A question's "read in the textbook" lands in the chapter of the question's own topic, and
    // on a passage of that chapter: the references' page numbers count another edition's pages.
    void aQuestionReadsInItsOwnChapter_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("chapter");
        QTest::newRow("atrial fibrillation") << "q-card-016" << "Arrhythmias and 60 ECGs";
        QTest::newRow("a valve lesion") << "q-card-013" << "Valvular disease";
        QTest::newRow("heart failure") << "q-card-008" << "Heart failure";
        QTest::newRow("coronary syndromes") << "q-card-001" << "Coronary artery disease";
        QTest::newRow("chronic kidney disease, by its initials") << "q-neph-010" << "CKD and dialysis";
        QTest::newRow("multiple sclerosis, by the section's first word") << "q-neuro-007" << "Demyelination";
    }
    void aQuestionReadsInItsOwnChapter() {
        QFETCH(QString, question);
        QFETCH(QString, chapter);
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token_}};
        for (const char* paper : {"mock-grand-1", "mock-grand-2", "mock-sectional-1", "mock-live-2"})
            for (const Json& q : http().get(QStringLiteral("/api/v2/getAllQuestion/") + QLatin1String(paper), auth).json()) {
                if (q.value("_id", "") != question.toStdString()) continue;
                const Json refs = q.value("textbook_refs", Json::array());
                QVERIFY2(!refs.empty(), q.dump().c_str());
                QCOMPARE(QString::fromStdString(refs[0].value("chapter_title", "")), chapter);
                const int page = refs[0].value("book_page", 0);
                QVERIFY2(page >= refs[0].value("book_page_start", 0) && page <= refs[0].value("book_page_end", 0), refs[0].dump().c_str());
                return;
            }
        QFAIL("the question is on no seeded mock");
    }

    // A chapter's linked questions are those its questions' own references land in: every
    // chapter of the cardiology book links the questions of its topic (the four arrhythmia
    // questions at least in the arrhythmias chapter), not only the first chapter by page.
    void aChapterLinksTheQuestionsOfItsTopic() {
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token_}};
        const Json chapters = http().get(QStringLiteral("/api/student/textbooks/book-card/chapters"), auth).json()["data"]["chapters"];
        QHash<QString, int> linked;
        for (const Json& ch : chapters) linked.insert(QString::fromStdString(ch.value("chapter_title", "")), ch.value("linked_mcqs", -1));
        QVERIFY2(linked.value(QStringLiteral("Arrhythmias and 60 ECGs")) >= 4, chapters.dump().c_str());
        QVERIFY2(linked.value(QStringLiteral("Valvular disease")) >= 3, chapters.dump().c_str());
        QVERIFY2(linked.value(QStringLiteral("Heart failure")) >= 5, chapters.dump().c_str());
    }

    void everyTopicHasASittablePaper() {
        int topics = 0;
        QSet<QString> paperIds;
        QSet<std::string> keys;
        for (const Json& subject : get(QStringLiteral("/api/v3/getByCategory"))) {
            const QString subjectId = QString::fromStdString(subject.value("category_id", std::string()));
            int subjectTests = 0;
            for (const Json& chapter : get(QStringLiteral("/api/v3/getBySubcategory/") + subjectId)) {
                const QString chapterId = QString::fromStdString(chapter.value("subcategory_id", std::string()));
                int chapterTests = 0;
                for (const Json& topic : get(QStringLiteral("/api/v3/getByTopic/") + chapterId)) {
                    ++topics;
                    const QString topicId = QString::fromStdString(topic.value("topic_id", std::string()));
                    const Json papers = get(QStringLiteral("/api/v4/getTestByTopic/") + topicId);
                    QVERIFY2(!papers.empty(), qPrintable(topicId + QStringLiteral(" has no paper")));
                    QCOMPARE(topic.value("examCount", 0), int(papers.size()));
                    for (const Json& paper : papers) {
                        const QString examId = QString::fromStdString(paper.value("_id", std::string()));
                        QVERIFY2(!paperIds.contains(examId), qPrintable(examId + QStringLiteral(" listed twice")));
                        paperIds.insert(examId);
                        checkPaper(paper, keys);
                        if (QTest::currentTestFailed()) return;
                    }
                    chapterTests += int(papers.size());
                }
                QCOMPARE(chapter.value("examCount", 0), chapterTests);
                subjectTests += chapterTests;
            }
            QCOMPARE(subject.value("Test", 0), subjectTests);
        }
        QCOMPARE(topics, 24);
        // The keys are spread over the letters, not always the same one.
        QCOMPARE(keys, (QSet<std::string>{"A", "B", "C", "D"}));
    }

    // One test a day takes its turn as the daily quiz, and the quiz is "Ten questions, ten
    // minutes" on every day: also on the days whose turn falls on a test shorter than ten.
    void everyDaysQuizHasTenQuestions() {
        const QDate today = QDate::currentDate();
        for (int day = 0; day < 100; ++day) {
            const QString quizId = QStringLiteral("quiz-") + today.addDays(day).toString(Qt::ISODate);
            const Json paper = get(QStringLiteral("/api/getAllQuestionByQuizId/") + quizId);
            QVERIFY2(paper.size() == 10, qPrintable(quizId + QStringLiteral(": %1 questions").arg(paper.size())));
        }
    }

private:
    void checkPaper(const Json& listed, QSet<std::string>& keys) {
        const std::string examId = listed.value("_id", std::string());
        const Json questions = get(QStringLiteral("/api/Exam/getAllQuestion/") + QString::fromStdString(examId));
        QVERIFY2(questions.size() >= 5, examId.c_str());
        QCOMPARE(listed.value("totalQuestions", 0), int(questions.size()));
        QCOMPARE(listed.value("totalMarks", 0), int(questions.size()) * listed.value("marks_awarded", 0));
        QSet<std::string> seen;
        for (const Json& q : questions) {
            const std::string id = q.value("_id", std::string());
            QVERIFY2(!seen.contains(id), (examId + ": " + id + " twice").c_str());
            seen.insert(id);
            QSet<std::string> letters;
            for (const Json& option : q.value("options", Json::array())) {
                QVERIFY2(!option.value("answer_title", std::string()).empty(), id.c_str());
                letters.insert(option.value("value", std::string()));
            }
            QCOMPARE(letters.size(), qsizetype(4));
            const std::string key = q.value("correct_option", std::string());
            QVERIFY2(letters.contains(key), (id + " has its key outside its options").c_str());
            keys.insert(key);
            QVERIFY2(!q.value("explanation", std::string()).empty(), id.c_str());
            QVERIFY2(!q.value("question_text", std::string()).empty(), id.c_str());
        }
    }

    Json get(const QString& path) {
        const HttpResult reply = http().get(path, {{"Authorization", token_}});
        if (reply.status != 200) qWarning() << path << reply.status;
        const Json body = reply.json();
        return body.is_array() ? body : Json::array();
    }

    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QByteArray token_;
};
REGISTER_TEST(TopicPapersTest);

#include "topic_papers_test.moc"
