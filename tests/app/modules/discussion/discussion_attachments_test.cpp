/*
 * Drives the discussion attachments store and the widgets that show it, with the server, file
 * picker and recorder faked. A test usually builds an AttachWorld, scripts the replies for an
 * upload path, acts on the store, and moves virtual time with settle() so that delayed replies and
 * timers come due. It then reads back image statuses, toasts, transcripts and the requests the
 * fake transport kept. Replies have to be scripted before the action that sends the request,
 * because adding a picture starts its upload at once. The widget tests also show real windows and
 * wait in real time where painting or layout is involved.
 */
#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include "app/helpers/app_tokens.h"
#include <QWidget>

#include <QFileInfo>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/discussion/store/discussion_attachments.h"
#include "app/modules/discussion/view/discussion_attachment_strips.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_compose_extras.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using Status = DiscussionAttachments::Status;
namespace da = discussion_attachments;

namespace {

QString uploadPath(const char* tail) { return QUrl(ServiceRoots::apiRoot() + QLatin1String(tail)).path(); }
const QString kImages = uploadPath("/discussion/upload-images");
const QString kAudio = uploadPath("/discussion/upload-audio");

// Wraps the data in the success envelope the store expects. Tests leave fields out of the data to
// see how the store copes without them.
QByteArray voiceReply(const Json& data) { return QByteArray::fromStdString(Json{{"success", true}, {"data", data}}.dump()); }
// Pastes the address into the JSON text unescaped, so it must hold no quote or backslash. The list
// has one entry because each picture is uploaded in a request of its own.
QByteArray urlReply(const char* url) { return QByteArray("{\"success\":true,\"data\":{\"urls\":[\"") + url + "\"]}}"; }

// Attachments over a faked server and faked host plug-ins (picker, recorder), on a virtual clock.
struct AttachWorld {
    // The messenger and the clock are put in place before the store is built, so that it never
    // meets the real ones. Both are process-wide settings: a newer world takes them over from an
    // older one, which is why a test with two worlds finishes with the first before it builds the
    // second.
    AttachWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        DiscussionAttachments::Dependencies deps;
        deps.client = &fake;
        deps.tempFolder = dirs.appSupport();
        // As the screen's own: the JSON type, and the sign-in token only when there is one.
        deps.headers = [this]() -> QCoro::Task<HttpHeaders> {
            // The token is read when the headers are asked for, not when the world is built, so a
            // test can still change it after construction and before the first upload.
            HttpHeaders h{{"Content-Type", "application/json"}};
            if (!token.isEmpty()) h.set(QByteArray("Authorization"), token);
            co_return h;
        };
        store = std::make_unique<DiscussionAttachments>(deps);
        QObject::connect(store.get(), &DiscussionAttachments::toast, [this](DiscussionAttachments::Tone, const QString& t) { toasts << t; });
        QObject::connect(store.get(), &DiscussionAttachments::transcribed, [this](const QString& t) { transcripts << t; });
        // Stands in for the recorder plug-in and logs each method name, so that tests can tell
        // whether "start" or "stop" was reached. Methods not handled here are answered with an
        // invalid QVariant.
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kAudioRecorder), [this](const engine::MethodCall& call) -> QVariant {
            recorderCalls << call.method;
            if (call.method == QLatin1String("hasPermission")) return true;
            if (call.method == QLatin1String("listInputDevices")) return microphones;
            if (call.method == QLatin1String("start")) {
                startArgs = call.argMap();
                // A real file is written at the path the store chose, so there is something to
                // read and upload once the recording stops.
                QFile f(startArgs.value(QStringLiteral("path")).toString());
                if (f.open(QIODevice::WriteOnly)) f.write("fake aac");
                return {};
            }
            // Answers with the path given to "start", so the store gets back the file written
            // above.
            if (call.method == QLatin1String("stop")) return startArgs.value(QStringLiteral("path"));
            return {};
        });
    }
    // The destructor body runs before the members are destroyed, so the global clock source is
    // cleared while the virtual clock it points to still exists.
    ~AttachWorld() { Clock::setSource(nullptr); }
    // A small picture file of its own per name.
    QString picture(const QString& name) {
        const QString p = dirs.appSupport() + QLatin1Char('/') + name + QStringLiteral(".png");
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(p);
        return p;
    }
    // Statuses in the order of the store's pictures, so one comparison checks both how many there
    // are and the state of each.
    QList<Status> statuses() const {
        QList<Status> out;
        for (const auto& i : store->images()) out << i.status;
        return out;
    }
    // Moves virtual time in a single jump, then runs the event loop twice: the second round picks
    // up work that was posted while the first was finishing, such as a coroutine resumed by a
    // reply. No real time has to pass.
    void settle(qint64 ms) {
        clock.advance(ms);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QByteArray token = "tok-1";
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
    // Declared after the folder, messenger, clock and transport, so it is destroyed before them;
    // it holds a raw pointer to the transport.
    std::unique_ptr<DiscussionAttachments> store;
    QStringList toasts, transcripts, recorderCalls;
    QVariantMap startArgs;
    // One device by default, so recording can start. A test clears the list to act as a machine
    // without a microphone.
    QVariantList microphones{QVariantMap{{QStringLiteral("id"), QStringLiteral("mic-1")}, {QStringLiteral("label"), QStringLiteral("Built-in")}}};
};

}  // namespace

// Pictures uploaded as they are picked, each result reaching its own picture; voice notes
// recorded through the host's recorder with their limit, and the texts of the two strips.
class DiscussionAttachmentsTest : public QObject {
    Q_OBJECT
private slots:
    // Removing a picture while uploads run never leaves another stuck, nor gives it another's
    // address: the slow first upload's result belongs to the removed picture only.
    void uploadResultReachesItsImageByIdentity_data() {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("keptUrl");
        QTest::newRow("the first removed while both upload") << 0 << "https://cdn/b.png";
        QTest::newRow("the second removed") << 1 << "https://cdn/a.png";
    }
    // The replies are due about 300 and 600 ms after sending. The checks fall at 10 ms (neither is
    // in), 410 ms (only the first) and 810 ms (both), so the removal happens while both requests
    // are under way.
    void uploadResultReachesItsImageByIdentity() {
        QFETCH(int, removed);
        QFETCH(QString, keptUrl);
        AttachWorld w;
        w.fake.on("POST", kImages, {FakeTransport::Answer::json(200, urlReply("https://cdn/a.png")).after(300),
                                    FakeTransport::Answer::json(200, urlReply("https://cdn/b.png")).after(600)});
        w.store->addImages({w.picture(QStringLiteral("a")), w.picture(QStringLiteral("b"))});
        w.settle(10);
        QCOMPARE(w.statuses(), (QList<Status>{Status::uploading, Status::uploading}));
        w.store->removeAt(removed);
        w.settle(400);  // the first reply is in
        // Only this row has something to see halfway: the kept picture is the second one, still
        // waiting for its own reply. In the other row the kept picture already has its address by
        // now.
        if (removed == 0) {
            QCOMPARE(w.statuses(), QList<Status>{Status::uploading});  // not given a's address
            QVERIFY(w.store->hasPendingUploads());
        }
        w.settle(400);
        QCOMPARE(w.statuses(), QList<Status>{Status::uploaded});
        QCOMPARE(w.store->uploadedUrls(), QStringList{keptUrl});
        QVERIFY(!w.store->hasPendingUploads());
        // Each upload is one multipart part "images" with the sign-in header only.
        const HttpRequest& sent = w.fake.requests.first();
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        // Only the start is compared, as the boundary after it is chosen for the request. The
        // multipart type has to replace the JSON type that the header source supplies.
        QVERIFY(sent.headers.value("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(sent.body.contains("name=\"images\"; filename="));
    }

    // Five answers are used up in order: three for the first round, in which the second picture
    // fails with a 500, then two for the retries of that same picture.
    void failedUploadsRetryAndTheLine() {
        AttachWorld w;
        w.fake.on("POST", kImages, {FakeTransport::Answer::json(200, urlReply("https://cdn/1.png")).after(10),
                                    FakeTransport::Answer::json(500, "{}").after(10),
                                    FakeTransport::Answer::json(200, urlReply("https://cdn/3.png")).after(10),
                                    FakeTransport::Answer::json(200, R"({"success":true,"data":{"urls":[]}})"),
                                    FakeTransport::Answer::json(200, urlReply("https://cdn/2.png"))});
        w.store->addImages({w.picture(QStringLiteral("x")), w.picture(QStringLiteral("y")), w.picture(QStringLiteral("z"))});
        // Read before the event loop has run, so no reply can have been counted yet.
        QCOMPARE(da::imagesLine(w.store->images()).text, QStringLiteral("Uploading 0 of 3…"));
        w.settle(50);
        // A failure in the middle does not hold up or spoil the pictures on either side of it.
        QCOMPARE(w.statuses(), (QList<Status>{Status::uploaded, Status::failed, Status::uploaded}));
        QCOMPARE(da::imagesLine(w.store->images()).text, QStringLiteral("2 of 3 uploaded · upload failed"));
        QVERIFY(da::imagesLine(w.store->images()).tone == da::LineTone::danger);
        QCOMPARE(da::statusLabel(Status::failed), QStringLiteral("Retry"));
        // A 200 reply with "success" set is not enough: without an address in the list the picture
        // counts as failed and can be tried again.
        w.store->uploadOne(1);  // answered with an empty list: failed again
        w.settle(50);
        QCOMPARE(w.store->images()[1].status, Status::failed);
        w.store->uploadOne(1);
        w.settle(50);
        QCOMPARE(da::imagesLine(w.store->images()).text, QStringLiteral("3 images attached"));
        // The addresses follow the order of the pictures, not the order of arrival: 2.png came
        // last, after two retries, yet stands second.
        QCOMPARE(w.store->uploadedUrls(), (QStringList{"https://cdn/1.png", "https://cdn/2.png", "https://cdn/3.png"}));
        // The fourth is refused before any picker opens.
        testing_support::awaitTask(w.store->pickImages());
        QCOMPARE(w.toasts, QStringList{QStringLiteral("You can attach at most 3 images.")});
    }

    // Both uploads send the sign-in token and nothing of the JSON headers; without a token a
    // picture goes without "Authorization" while a voice note still carries it, empty.
    void uploadHeaders_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("signed in") << QByteArray("tok-1");
        QTest::newRow("no token") << QByteArray();
    }
    void uploadHeaders() {
        QFETCH(QByteArray, token);
        AttachWorld w;
        // Set before anything is uploaded, because the header source reads it at each request.
        w.token = token;
        w.fake.on("POST", kImages, FakeTransport::Answer::json(200, urlReply("https://cdn/h.png")));
        w.fake.on("POST", kAudio, FakeTransport::Answer::json(200, voiceReply(Json{{"url", "https:" "//cdn/h.m4a"}})));
        w.store->addImages({w.picture(QStringLiteral("h"))});
        w.settle(10);
        testing_support::awaitTask(w.store->startRecording());
        // Gives the recording one second of virtual length before it is stopped and sent.
        w.settle(1000);
        testing_support::awaitTask(w.store->stopRecording());
        QCOMPARE(w.fake.requests.size(), 2);
        const HttpRequest& image = w.fake.requests[0];
        const HttpRequest& audio = w.fake.requests[1];
        QVERIFY(image.url.path().endsWith(QStringLiteral("/upload-images")) && audio.url.path().endsWith(QStringLiteral("/upload-audio")));
        for (const HttpRequest* r : {&image, &audio}) {
            // Counts the names so that a stray header from the JSON set would show: the multipart
            // type alone makes one, and with "Authorization" it makes two.
            QCOMPARE(r->headers.names().size(), r->headers.contains("Authorization") ? 2 : 1);
            QVERIFY(r->headers.value("Content-Type").startsWith("multipart/form-data; boundary="));
        }
        QCOMPARE(image.headers.contains("Authorization"), !token.isEmpty());
        QVERIFY(audio.headers.contains("Authorization"));
        // In the row without a token this also passes for a missing value, since a null QByteArray
        // equals an empty one. The null check that follows is what tells the two apart.
        QCOMPARE(audio.headers.value("Authorization"), token);
        QVERIFY(!audio.headers.value("Authorization").isNull());  // a null value is dropped on the wire
    }

    // With three pictures attached the image button still answers, and says why nothing opens.
    void theImageButtonSaysWhyAtThree() {
        // The world lends only its transport, folder, messenger and clock here. The compose extras
        // own a separate store, so toasts are gathered from that one and not from w.toasts.
        AttachWorld w;
        w.fake.on("POST", kImages, FakeTransport::Answer::json(200, urlReply("https://cdn/b.png")));
        bool pickerOpened = false;
        testing_support::setFakeHandler(w.messenger, QString::fromLatin1(engine::channels::kFileSelector), [&](const engine::MethodCall&) -> QVariant {
            pickerOpened = true;
            return QStringList();
        });
        // Declared after the world, so the window and the child widgets it owns are gone before
        // the transport they use.
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* bar = new DiscussionComposeBar([] {}, &host);
        DiscussionAttachments::Dependencies deps;
        deps.client = &w.fake;
        deps.tempFolder = w.dirs.appSupport();
        auto* extrasWidget = new DiscussionComposeExtras(bar, deps, &host);
        DiscussionComposeExtras& extras = *extrasWidget;
        column->addWidget(extrasWidget);
        column->addWidget(bar);
        host.resize(480, 400);
        QStringList toasts;
        QObject::connect(extras.attachments(), &DiscussionAttachments::toast, [&](DiscussionAttachments::Tone tone, const QString& t) {
            // Inside a lambda QVERIFY leaves only the lambda. A toast of the wrong tone marks the
            // test failed and is not added to the list.
            QVERIFY(tone == DiscussionAttachments::Tone::warning);
            toasts << t;
        });
        // The picture icon is in the ink tone while another image can go, muted at the limit.
        QCOMPARE(extras.imageButton()->labelColour(), AppTokens::ink(extras.imageButton()));
        QCOMPARE(extras.imageButton()->width(), 48);
        extras.attachments()->addImages({w.picture(QStringLiteral("b1")), w.picture(QStringLiteral("b2")), w.picture(QStringLiteral("b3"))});
        w.settle(10);
        QCOMPARE(extras.attachments()->images().size(), 3);
        // The button stays active although it is drawn muted; a disabled one would swallow the
        // press and could not explain the limit.
        QVERIFY(extras.imageButton()->active());
        QCOMPARE(extras.imageButton()->labelColour(), AppTokens::muted(extras.imageButton()));
        host.show();
        // The window has to be exposed before focus and the key press, which goes through the
        // keyboard path instead of calling the store directly.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        extras.imageButton()->setFocus();
        QTest::keyClick(extras.imageButton(), Qt::Key_Space);
        QTRY_COMPARE(toasts, QStringList{QStringLiteral("You can attach at most 3 images.")});
        // Checked after the toast has arrived, so the press has been dealt with by then and the
        // picker had its chance to open.
        QVERIFY(!pickerOpened);
    }

    void pickerKeepsTheRoomLeftAndReportsErrors() {
        AttachWorld w;
        w.fake.on("POST", kImages, FakeTransport::Answer::json(200, urlReply("https://cdn/p.png")));
        const QStringList three{w.picture(QStringLiteral("p1")), w.picture(QStringLiteral("p2")), w.picture(QStringLiteral("p3"))};
        QVariantMap lastArgs;
        testing_support::setFakeHandler(w.messenger, QString::fromLatin1(engine::channels::kFileSelector), [&](const engine::MethodCall& call) -> QVariant {
            lastArgs = call.argMap();
            // Returns all three files whatever number was asked for, so the store itself has to
            // cut the selection down to the room left.
            return three;
        });
        // Two pictures are in place first, which leaves room for 3 - 2 = 1; the title passed to
        // the picker has to name that number.
        w.store->addImages({w.picture(QStringLiteral("p0")), w.picture(QStringLiteral("p00"))});
        testing_support::awaitTask(w.store->pickImages());
        QCOMPARE(w.store->images().size(), 3);  // one more allowed: the first picked
        QVERIFY(lastArgs.value(QStringLiteral("title")).toString().contains(QStringLiteral("up to 1")));
        // From here on this world's messenger and clock are the current ones, and the first world
        // is not used again.
        AttachWorld failing;
        testing_support::setFakeHandler(failing.messenger, QString::fromLatin1(engine::channels::kFileSelector), [](const engine::MethodCall&) -> QVariant {
            // The error's message ends up in the toast, while its code, "unavailable", is not
            // shown.
            throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("no dialog"));
        });
        testing_support::awaitTask(failing.store->pickImages());
        QCOMPARE(failing.toasts, QStringList{QStringLiteral("Could not open picker: no dialog")});
        QVERIFY(failing.store->images().isEmpty());
    }

    // A recording stops by itself at 3:00; the upload carries the seconds, and the note comes
    // back with its address, transcript and length.
    void recordingStopsAtTheLimit() {
        AttachWorld w;
        w.fake.on("POST", kAudio, FakeTransport::Answer::json(200, voiceReply(Json{{"url", "https:" "//cdn/v.m4a"}, {"transcript", "why not B"}, {"duration_seconds", 179.6}})));
        testing_support::awaitTask(w.store->startRecording());
        QVERIFY(w.store->recording());
        QCOMPARE(w.startArgs.value(QStringLiteral("encoder")).toString(), QStringLiteral("aacLc"));
        QCOMPARE(w.startArgs.value(QStringLiteral("bitRate")).toInt(), 64000);
        QCOMPARE(w.startArgs.value(QStringLiteral("sampleRate")).toInt(), 22050);
        QCOMPARE(w.startArgs.value(QStringLiteral("numChannels")).toInt(), 1);
        QVERIFY(QFileInfo(w.startArgs.value(QStringLiteral("path")).toString()).fileName().startsWith(QStringLiteral("voice_")));
        // 12,000 ms of virtual time has to show as 12 seconds while the recording is still
        // running.
        w.settle(12'000);
        QCOMPARE(da::voiceTitle(true, false, w.store->recordSeconds()), QStringLiteral("Recording · 00:12"));
        // Brings the total to 12 + 170 = 182 seconds, just past the limit of 180. Stepping by one
        // second lets the event loop run between the steps, as it would in a real recording.
        for (int i = 0; i < 170; ++i) w.settle(1000);
        QVERIFY(!w.store->recording());
        QVERIFY(w.recorderCalls.contains(QStringLiteral("stop")));
        // The test did not start this stop itself, so it has no task to await; it polls until the
        // address is there.
        QTRY_COMPARE(w.store->voiceUrl(), QStringLiteral("https://cdn/v.m4a"));
        // Matches the raw multipart bytes: the field name, an empty line, then the value. The
        // length sent is the 180 seconds of the limit, not the 182 that have passed.
        QVERIFY(w.fake.requests.last().body.contains("name=\"duration_seconds\"\r\n\r\n180\r\n"));
        QVERIFY(w.fake.requests.last().body.contains("name=\"audio\"; filename=\"voice_"));
        // The server's 179.6 replaces the local count and is cut to whole seconds, not rounded to
        // 180.
        QCOMPARE(w.store->voiceDurationSeconds(), 179);
        QCOMPARE(w.store->voiceTranscript(), QStringLiteral("why not B"));
        QCOMPARE(w.transcripts, QStringList{QStringLiteral("why not B")});
    }

    // Discarded while it uploads, a voice note stays discarded when the upload succeeds.
    void voiceNoteDiscardedDuringUploadStaysDiscarded() {
        AttachWorld w;
        w.fake.on("POST", kAudio, FakeTransport::Answer::json(200, voiceReply(Json{{"url", "https:" "//cdn/late.m4a"}, {"transcript", "late"}})).after(500));
        testing_support::awaitTask(w.store->startRecording());
        w.settle(3000);
        // Started without waiting: the reply is held back for 500 ms of virtual time, and awaiting
        // the task here would leave nobody to advance the clock or discard the note.
        startTask(QStringLiteral("stop"), w.store->stopRecording());
        w.settle(10);
        QVERIFY(w.store->voiceUploading());
        w.store->discardVoice();
        QVERIFY(!w.store->voiceUploading());
        // Goes well past the 500 ms, so the late reply is due before the checks below.
        w.settle(1000);
        // Shows that the request really went out, so the empty results below come from the discard
        // and not from an upload that never began.
        QCOMPARE(w.fake.requests.size(), 1);
        QVERIFY(w.store->voiceUrl().isEmpty());
        QVERIFY(w.transcripts.isEmpty());
        // Discarding is the user's choice, so it must not be reported as a failed upload.
        QVERIFY(w.toasts.isEmpty());
    }

    void voiceRefusalsAndFailures() {
        AttachWorld none;
        // The fake still grants permission; the empty device list alone is enough for the store to
        // refuse, with the same permission message.
        none.microphones.clear();  // CI: no microphone at all
        testing_support::awaitTask(none.store->startRecording());
        QVERIFY(!none.store->recording());
        QCOMPARE(none.toasts, QStringList{QStringLiteral("Microphone permission needed to record")});
        QVERIFY(!none.recorderCalls.contains(QStringLiteral("start")));

        AttachWorld noUrl;
        // The reply claims success and has a transcript but no address. The store treats that as a
        // failed upload and keeps no length, although two seconds were recorded.
        noUrl.fake.on("POST", kAudio, FakeTransport::Answer::json(200, R"({"success":true,"data":{"transcript":"x"}})"));
        testing_support::awaitTask(noUrl.store->startRecording());
        noUrl.settle(2000);
        testing_support::awaitTask(noUrl.store->stopRecording());
        QCOMPARE(noUrl.toasts, QStringList{QStringLiteral("Voice note upload failed")});
        QVERIFY(noUrl.store->voiceUrl().isEmpty());
        QCOMPARE(noUrl.store->voiceDurationSeconds(), 0);
        QVERIFY(!noUrl.store->voiceUploading());
    }

    // Under each thumbnail its state stands as one pill shape, within the thumbnail's width; only
    // the failed one ("Retry") acts, uploading its own picture again. The remove button takes
    // away its own picture.
    void thumbnailBadgesAndButtons() {
        // -1 means that the callback was not called, since valid positions start at 0.
        int retried = -1, removed = -1;
        DiscussionImagesStrip strip([&](int i) { removed = i; }, [&](int i) { retried = i; });
        // One picture per status, numbered 1 to 4 in the first field. The callbacks report the
        // position in this list instead, so the failed picture numbered 4 is expected as 3.
        strip.setImages({DiscussionAttachments::Image{1, {}, Status::pending, {}}, DiscussionAttachments::Image{2, {}, Status::uploading, {}},
                         DiscussionAttachments::Image{3, {}, Status::uploaded, QStringLiteral("u")}, DiscussionAttachments::Image{4, {}, Status::failed, {}}});
        strip.resize(480, strip.sizeHint().height());
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        const QList<QAbstractButton*> badges = strip.findChildren<QAbstractButton*>(QStringLiteral("DiscussionAttachStatus"));
        QCOMPARE(badges.size(), 4);
        QStringList names;
        for (QAbstractButton* b : badges) {
            names << b->accessibleName();
            // Compared with the first badge rather than with a fixed number, so the height may
            // change as long as it is the same for each status.
            QCOMPARE(b->height(), badges.first()->height());
            QVERIFY2(b->width() <= 80, qPrintable(b->accessibleName()));
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(names, (QStringList{"Pending", "Uploading", "Uploaded", "Retry upload"}));
        QCOMPARE(retried, 3);  // the other three did nothing
        QAbstractButton* remove = nullptr;
        // The spoken name counts from 1 and the callback from 0: "Remove image 2" has to report 1.
        for (QAbstractButton* b : strip.findChildren<QAbstractButton*>())
            if (b->accessibleName() == QStringLiteral("Remove image 2")) remove = b;
        QVERIFY(remove);
        QCOMPARE(remove->size(), QSize(22, 22));
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(removed, 1);
        // The uploading picture's bar sweeps; the uploaded one stands still.
        const QList<QWidget*> thumbs = strip.findChildren<QWidget*>(QStringLiteral("DiscussionAttachThumb"));
        QCOMPARE(thumbs.size(), 4);
        // Finds the picture area inside a thumbnail by its size of 64 by 64, looking at direct
        // children only. It gives null when none matches, which is checked before anything is
        // grabbed.
        const auto picture = [&](int i) {
            for (QWidget* w : thumbs[i]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (w->size() == QSize(64, 64)) return w;
            return static_cast<QWidget*>(nullptr);
        };
        QVERIFY(picture(1) && picture(2));
        // Both pictures are grabbed before the wait, so the same stretch of time shows movement in
        // one and stillness in the other.
        const QImage uploading = picture(1)->grab().toImage(), uploaded = picture(2)->grab().toImage();
        // A wait in real time, as this test has no virtual clock to move and the sweep needs the
        // event loop running to repaint.
        QTest::qWait(400);
        QVERIFY(picture(1)->grab().toImage() != uploading);
        QCOMPARE(picture(2)->grab().toImage(), uploaded);
        // The thumbnails stand in a row 92 high, 80 wide each; narrower than them, it scrolls
        // sideways and keeps them whole.
        auto* row = strip.findChild<QScrollArea*>(QStringLiteral("DiscussionThumbRow"));
        QVERIFY(row);
        QCOMPARE(row->height(), 92);
        for (QWidget* t : thumbs) QCOMPARE(t->size(), QSize(80, 92));
        // QRect::bottom() is the last row inside the rectangle, so 91 is the lowest a badge may
        // reach in a height of 92.
        for (QAbstractButton* b : badges) QVERIFY(b->geometry().bottom() < 92);
        // Four thumbnails of 80 take 320 plus the gaps and fit into 480, so there is nothing to
        // scroll.
        QCOMPARE(row->horizontalScrollBar()->maximum(), 0);
        // 200 is less than the 320 the thumbnails need. The new scroll range may come only after a
        // later layout pass, so the next check polls for it.
        strip.resize(200, strip.height());
        QTRY_VERIFY(row->horizontalScrollBar()->maximum() > 0);
        for (QWidget* t : thumbs) QCOMPARE(t->width(), 80);
    }

    void stripTexts_data() {
        // The texts are worked out while the rows are built, so calls with different arguments
        // share one plain string comparison.
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("want");
        QTest::newRow("75 s") << da::clock(75) << "01:15";
        // 3725 = 62 × 60 + 5. Minutes run on past 59 and are not turned into hours.
        QTest::newRow("minutes past an hour") << da::clock(3725) << "62:05";
        QTest::newRow("one image") << da::imagesLine({DiscussionAttachments::Image{1, {}, Status::uploaded, "u"}}).text << "1 image attached";
        // The second flag decides the title here, and the 9 seconds passed along do not appear in
        // it.
        QTest::newRow("transcribing") << da::voiceTitle(false, true, 9) << "Transcribing voice note…";
        QTest::newRow("attached") << da::voiceTitle(false, false, 180) << "Voice note · 03:00";
        QTest::newRow("short transcript") << da::transcriptLine(QStringLiteral("hi")) << "\u201Chi\u201D";
        // The ellipsis follows the 80 kept characters and stands inside the closing quote, so the
        // result is 83 characters long.
        QTest::newRow("120 characters cut to 80") << da::transcriptLine(QString(120, QLatin1Char('a'))) << QStringLiteral("\u201C") + QString(80, QLatin1Char('a')) + QStringLiteral("…\u201D");
        QTest::newRow("no transcript") << da::transcriptLine(QString()) << "";
    }
    void stripTexts() {
        QFETCH(QString, got);
        QFETCH(QString, want);
        QCOMPARE(got, want);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc file is included at the very end, where
// the class is already defined.
REGISTER_TEST(DiscussionAttachmentsTest);
#include "discussion_attachments_test.moc"
