/*
 * Builds debrief sheets from hand-made requests and checks what a student would see: the label
 * comparing the two choices, the spinner, the reply text and the buttons under it. The two
 * streaming tests script an answer on FakeTransport for the debrief path, show a sheet, then let
 * Qt's event loop deliver the pieces while QTRY macros poll the sheet. One reads the sheet after
 * the stream has ended, the other deletes it mid-reply and watches the transport instead. Both
 * make a Messenger current and register the answer before the sheet exists, so its request has
 * somewhere to go.
 */
#include <QTest>

#include "app/widgets/smart_content/smart_content.h"
#include <QPointer>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/modules/tutor/view/mistake_debrief_sheet.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

namespace {

// Matches on the accessible name, so rewording a button's name breaks the callers. isVisible() is
// true only when the ancestors are shown too, so the sheet must be shown first; a button that
// exists but is hidden counts as absent.
bool debriefShows(const QWidget* sheet, const QString& name) {
    for (auto* t : sheet->findChildren<Tappable*>())
        if (t->isVisible() && t->accessibleName() == name) return true;
    return false;
}

bool debriefSpins(const QWidget* sheet) {
    for (auto* s : sheet->findChildren<KitSpinner*>())
        if (s->isVisible()) return true;
    return false;
}

}  // namespace

// The mistake debrief sheet on a fake transport: what each kind of stream leaves on the sheet.
class DuzeriDebriefTest : public QObject {
    Q_OBJECT
private slots:
    void choicePill_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("label");
        QTest::newRow("both known") << "B" << "C" << "You: B → Correct: C";
        QTest::newRow("no correct option") << "A" << "" << "You: A → Correct: ?";
    }
    void choicePill() {
        QFETCH(QString, selected);
        QFETCH(QString, correct);
        QFETCH(QString, label);
        DuzeriDebriefRequest r;
        r.selectedOption = selected;
        // An empty column stands for an option left unset, so the second row reaches choiceLabel
        // with correctOption untouched and expects "?" in its place.
        if (!correct.isEmpty()) r.correctOption = correct;
        QCOMPARE(MistakeDebriefSheet::choiceLabel(r), label);
        MistakeDebriefSheet sheet(r);
        QCOMPARE(sheet.findChild<KitText*>(QStringLiteral("debriefChoice"))->text(), label);
        QCOMPARE(sheet.findChild<KitText*>(QStringLiteral("debriefTitle"))->text(), QStringLiteral("Mistake Debrief"));
    }

    void streams_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("continues");
        // A piece here is one whole event, closed by its blank line. The trailing space in
        // "Because " matters: the two deltas are joined as they come, giving "Because of the
        // murmur."
        const QByteArray because = "data: {\"type\":\"delta\",\"text\":\"Because \"}\n\n";
        const QByteArray more = "data: {\"type\":\"delta\",\"text\":\"of the murmur.\"}\n\n";
        const QByteArray meta = "data: {\"type\":\"meta\",\"chat_id\":\"c9\"}\n\n";
        const QByteArray done = "data: {\"type\":\"done\"}\n\n";
        QTest::newRow("reply with its chat") << 200 << QList<QByteArray>{meta, because, more, done} << "Because of the murmur." << "" << true;
        // A later meta without an id takes the chat back: the button never offers a stale one.
        QTest::newRow("chat named, then unnamed") << 200 << QList<QByteArray>{meta, because, "data: {\"type\":\"meta\"}\n\n", more, done}
                                                  << "Because of the murmur." << "" << false;
        QTest::newRow("reply without a chat") << 200 << QList<QByteArray>{because, more, done} << "Because of the murmur." << "" << false;
        // A 200 with no events is an empty reply, not a failure: no message, no Retry, yet the
        // content widget is still expected.
        QTest::newRow("nothing at all") << 200 << QList<QByteArray>{} << "" << "" << false;
        // The text received before the error stays in text(), though the sheet shows the failure
        // in place of the explanation.
        QTest::newRow("error mid reply") << 200 << QList<QByteArray>{because, "data: {\"type\":\"error\",\"error\":\"busy\"}\n\n"} << "Because " << "busy" << false;
        QTest::newRow("refused") << 500 << QList<QByteArray>{} << "" << "Stream failed (500)" << false;
    }
    void streams() {
        QFETCH(int, status);
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, text);
        QFETCH(QString, failure);
        QFETCH(bool, continues);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        // The transport is keyed by path, so the scheme and host of the API root are dropped.
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/duzeri/mistake-debrief")).path();
        fake.on("POST", path, FakeTransport::Answer::stream(status, pieces, 20));
        DuzeriDebriefRequest request;
        request.questionId = QStringLiteral("q-1");
        request.selectedOption = QStringLiteral("A");
        MistakeDebriefSheet sheet(request);
        sheet.resize(500, 500);
        sheet.show();
        // Before the first piece only the spinner shows.
        QVERIFY(sheet.isLoading());
        QVERIFY(debriefSpins(&sheet));
        QTRY_VERIFY(!sheet.isLoading());
        QCOMPARE(sheet.text(), text);
        // Waited for separately, so the spinner need not vanish in the same step that ends
        // loading.
        QTRY_VERIFY(!debriefSpins(&sheet));
        const auto* message = sheet.findChild<KitText*>(QStringLiteral("debriefFailure"));
        // A missing label and an empty one both read as no failure.
        QCOMPARE(message ? message->text() : QString(), failure);
        QCOMPARE(debriefShows(&sheet, QStringLiteral("Retry")), !failure.isEmpty());
        QCOMPARE(debriefShows(&sheet, QStringLiteral("Continue chat — drill down")), continues);
        // The explanation in Markdown at body size 13, line height 1.5; none over a failure.
        const auto* body = sheet.findChild<SmartContent*>();
        QCOMPARE(body != nullptr, failure.isEmpty());
        if (body) {
            QCOMPARE(body->props().fontSize, 13.0);
            QCOMPARE(body->props().prose.lineHeight, 1.5);
            QCOMPARE(body->props().format, ContentFormat::markdown);
        }
    }

    // Closing the sheet mid-reply leaves the request running to its end (the server keeps the
    // debrief); the pieces still coming reach no one and nothing crashes.
    void closedMidReply() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        FakeTransport fake;
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/duzeri/mistake-debrief")).path();
        QList<QByteArray> pieces{"data: {\"type\":\"delta\",\"text\":\"Because \"}\n\n"};
        // Six more deltas keep the stream open long enough for the sheet to be deleted while
        // pieces are still due.
        for (int i = 0; i < 6; ++i) pieces << "data: {\"type\":\"delta\",\"text\":\"more \"}\n\n";
        pieces << "data: {\"type\":\"meta\",\"chat_id\":\"c9\"}\n\n" << "data: {\"type\":\"done\"}\n\n";
        fake.on("POST", path, FakeTransport::Answer::stream(200, pieces, 60));
        DuzeriDebriefRequest request;
        request.questionId = QStringLiteral("q-1");
        request.selectedOption = QStringLiteral("A");
        QPointer<MistakeDebriefSheet> sheet = new MistakeDebriefSheet(request);
        sheet->resize(500, 500);
        sheet->show();
        // A prefix check, since further deltas may have arrived by the time the poll looks.
        QTRY_VERIFY(sheet->text().startsWith(QStringLiteral("Because ")));
        QVERIFY(sheet->isLoading());
        delete sheet.data();
        // Lets events already queued run against the deleted sheet before the stream is counted.
        QCoreApplication::processEvents();
        QCOMPARE(fake.openStreams(), 1);
        // The reply is read out to its end, not aborted.
        QTRY_COMPARE_WITH_TIMEOUT(fake.openStreams(), 0, 5000);
        // Time for late callbacks to run while the messenger and transport still exist; the count
        // after it shows the request was not sent again.
        QTest::qWait(50);
        QCOMPARE(fake.count("POST", path), 1);
    }
};

REGISTER_TEST(DuzeriDebriefTest);
#include "duzeri_debrief_test.moc"
