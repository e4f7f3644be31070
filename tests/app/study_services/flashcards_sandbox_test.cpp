/*
 * Runs the flashcards client against a real sandbox server, from the creation of cards to their
 * review, search and sharing. The cards have to exist first, so a test attempt is made and
 * answered with plain requests before the service is asked for anything. From there each step
 * builds on the one before: the due list gives the card to review, the review changes the
 * library's figures, and the card the student writes gives the deck to send. The last part sends
 * pictures for extraction, one readable and two that are refused.
 */
#include <QBuffer>
#include <QImage>
#include <QDateTime>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/flashcards/flashcards_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using testing_support::SandboxApiRoot;

// The flashcards client against the sandbox: the demo student's cards come from the questions
// answered in a submitted attempt, reviews move them on, and the student's own cards stay theirs.
class FlashcardsSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;
    // Supplies the API root as well as the demo token, so the set-up here needs no login request
    // of its own.
    std::unique_ptr<SandboxApiRoot> sandbox_;
    QString token_;

    // Sends a request straight to the API and parses the reply without checking its status. A null
    // body goes out as no bytes at all, which is how the GET below is sent.
    Json flashcardsCall(const QByteArray& method, const QString& path, const Json& body = Json()) {
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token_.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // A submitted cardiology attempt: Q1 right, Q2 wrong.
    void finishFlashcardAttempt() {
        // Start and end are the same moment, in UTC and ISO form.
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = flashcardsCall("POST", QStringLiteral("/v2/UserExam/create"),
                                            Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
        // Falls back to an empty id if the attempt was not created; the failure then shows later,
        // when the expected cards are absent.
        const std::string id = created.value("_id", std::string());
        for (const auto& [question, option] : {std::pair{"q-card-001", "B"}, std::pair{"q-card-002", "A"}})
            flashcardsCall("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                           Json{{"userExam_id", id}, {"question_id", question}, {"selected_option", option}, {"timePerQuestion", "00:00:40"}, {"attempted", true}});
        // Asked for last, once both answers are stored under the attempt's id.
        flashcardsCall("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id));
    }

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxApiRoot>();
        QVERIFY(sandbox_->started());
        // Kept in a member because flashcardsCall() puts it in its own header, apart from the
        // sign-in used by the service.
        token_ = sandbox_->demoToken();
        QVERIFY(!token_.isEmpty());
        world_->signIn(token_);
    }
    void cleanup() {
        sandbox_.reset();
        world_.reset();
    }

    void cardsFollowTheStudent() {
        // Has to come first: the library and the due list are filled from these answers.
        finishFlashcardAttempt();
        FlashcardsService service;
        const FlashcardLibrary library = awaitTask(service.library());
        QVERIFY(!library.decks.isEmpty());
        QVERIFY(library.stats.total >= 2);
        // Nothing has been reviewed yet, so every card still counts as new.
        QCOMPARE(library.stats.newCount, library.stats.total);
        // The wrong answer's card is due now.
        const QList<Flashcard> due = awaitTask(service.due(20));
        QVERIFY(!due.isEmpty());
        // The card's id is the question's id with "mcq-" in front, so q-card-002, answered
        // wrongly, is looked for as "mcq-q-card-002".
        QVERIFY(std::any_of(due.begin(), due.end(), [](const Flashcard& c) { return c.cardId == QLatin1String("mcq-q-card-002"); }));
        const Flashcard card = due.first();
        QVERIFY(!card.front.isEmpty() && !card.back.isEmpty());
        const FlashcardDeckCards deck = awaitTask(service.deck(card.deckId));
        QVERIFY(!deck.cards.isEmpty());

        // One review rated "good" moves one card from new to learning and starts a streak of one
        // day, as the figures below show.
        QVERIFY(awaitTask(service.review(card.cardId, QStringLiteral("classic"), QStringLiteral("good"), 3000)));
        // Asked within the memo's time, so the new figures arrive only because a review drops the
        // remembered library.
        const FlashcardLibrary after = awaitTask(service.library());
        QCOMPARE(after.stats.learning, 1);
        QCOMPARE(after.stats.streakDays, 1);

        const std::optional<QString> own = awaitTask(service.createCard(FlashcardDraft{
            QStringLiteral("Drug of choice in torsades?"), QStringLiteral("IV magnesium"), QStringLiteral("My arrhythmias"),
            QStringLiteral("Arrhythmia"), QStringLiteral("classic"), {}, QStringLiteral("medium"), std::nullopt}));
        QVERIFY(own && !own->isEmpty());
        // The spaces around the word do not prevent a match. The count of one relies on no other
        // card of this student mentioning magnesium.
        const QList<Flashcard> found = awaitTask(service.search(QStringLiteral(" magnesium ")));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].cardId, *own);
        // The deck's id is taken from the found card, since creating a card returns only the
        // card's id.
        QVERIFY(awaitTask(service.sendToVozaza(found[0].deckId)));
        QVERIFY(!awaitTask(service.sendToVozaza(QStringLiteral("no-such-deck"))));
        QVERIFY(!awaitTask(service.review(QStringLiteral("no-such-card"), QStringLiteral("classic"), QStringLiteral("good"), 1)));

        // A small but complete picture, white with one black pixel, encoded as PNG in memory so
        // that the test needs no image file.
        QImage page(8, 8, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setPixel(3, 3, qRgb(0, 0, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(page.save(&buffer, "PNG"));
        const FlashcardExtraction photo = awaitTask(service.extractFromImage(QString::fromLatin1(png.toBase64()), QStringLiteral("image/png")));
        QVERIFY(photo.ok);
        QVERIFY(!json_kit::asArray(json_kit::valueAt(*photo.data, "cards")).empty());
        // Only the PNG signature: no picture can be read from it.
        const FlashcardExtraction cut = awaitTask(service.extractFromImage(QStringLiteral("iVBORw0KGgo="), QStringLiteral("image/png")));
        QCOMPARE(cut.error, std::optional<QString>(QStringLiteral("bad_base64")));
        // The same data as above, now under another type. The answer names the type and not the
        // data, so the type is checked first.
        const FlashcardExtraction wrongType = awaitTask(service.extractFromImage(QStringLiteral("iVBORw0KGgo="), QStringLiteral("image/gif")));
        QVERIFY(!wrongType.ok);
        QCOMPARE(wrongType.error, std::optional<QString>(QStringLiteral("mime_type must be image/png or image/jpeg")));
    }
};

REGISTER_TEST(FlashcardsSandboxTest);
#include "flashcards_sandbox_test.moc"
