#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include "app/widgets/bottom_toast.h"
#include <QScopeGuard>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_attachment_strips.h"
#include "app/modules/discussion/view/discussion_compose_bar.h"
#include "app/modules/discussion/view/discussion_compose_extras.h"
#include "app/modules/discussion/view/discussion_concept_compose_screen.h"
#include "app/modules/discussion/view/discussion_home_screen.h"
#include "app/modules/discussion/view/discussion_leave_confirm.h"
#include "app/modules/discussion/view/discussion_poll_compose_dialog.h"
#include "app/modules/discussion/view/discussion_post_card.h"
#include "app/modules/discussion/view/discussion_question_card.h"
#include "app/modules/discussion/view/discussion_thread_screen.h"
#include "app/modules/discussion/view/discussion_voice_note_player.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

namespace discussion_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

namespace dr = discussion_records;

// A signed-in sandbox world with the discussion's routes and faked host plug-ins: the file
// picker answers one picture, the recorder writes a small file, the player reports what it is
// asked to do.
struct MediaWorld {
    testing_support::SandboxScreenWorld world;
    QString picture;
    QStringList playerCalls;

    explicit MediaWorld(bool dark) : world(QStringLiteral("discussion"), dark, {900, 1000}) {
        if (!world.ready()) return;
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        discussion_module::registerModule(registry);
        world.useRoutes(registry.routes());
        picture = world.appSupport() + QStringLiteral("/ecg-photo.png");
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(QColor(40, 120, 160));
        img.save(picture);
        engine::Messenger& m = *engine::Messenger::current();
        testing_support::setFakeHandler(m, QString::fromLatin1(engine::channels::kFileSelector), [this](const engine::MethodCall&) -> QVariant {
            return QStringList{picture};
        });
        testing_support::setFakeHandler(m, QString::fromLatin1(engine::channels::kAudioRecorder), [this](const engine::MethodCall& call) -> QVariant {
            if (call.method == QLatin1String("hasPermission")) return true;
            if (call.method == QLatin1String("listInputDevices")) return QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("mic")}}};
            if (call.method == QLatin1String("start")) {
                recording = call.argMap().value(QStringLiteral("path")).toString();
                QFile f(recording);
                if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(2048, 'a'));
                return {};
            }
            if (call.method == QLatin1String("stop")) return recording;
            return {};
        });
        testing_support::setFakeHandler(m, QString::fromLatin1(engine::channels::kAudioPlayer), [this](const engine::MethodCall& call) -> QVariant {
            playerCalls << call.method;
            return call.method == QLatin1String("create") ? QVariant(7) : QVariant();
        });
    }
    DiscussionThreadScreen* screen() const { return world.window()->findChild<DiscussionThreadScreen*>(); }
    static void press(QWidget* w) {
        QVERIFY(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
    template <typename T>
    T* named(const QString& accessible) const {
        for (T* w : world.window()->findChildren<T*>())
            if (w->isVisible() && w->accessibleName() == accessible) return w;
        return nullptr;
    }
    QString recording;
};

QString mediaBase(const testing_support::SandboxScreenWorld& w) {
    QString api = w.apiRoot().toString();
    if (api.endsWith(QLatin1Char('/'))) api.chop(1);
    if (api.endsWith(QLatin1String("/api"))) api.chop(4);
    return api;
}

}  // namespace

// Posting with a picture, a voice note and a poll through the thread's compose area against the
// sandbox, and asking a concept doubt from the Community tab.
class DiscussionMediaRoadTest : public QObject {
    Q_OBJECT
private slots:
    void postWithPictureVoiceNoteAndPoll_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void postWithPictureVoiceNoteAndPoll() {
        QFETCH(bool, dark);
        MediaWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-004"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        // The full question card: its options, the reveal toggle. The toggle shows once the card
        // is laid out, which on a busy machine may come a moment after the thread has loaded.
        // The correct option is marked whether or not the answer section is open.
        QVERIFY(w.world.waitFor([&] { return w.named<QWidget>(QStringLiteral("Show answer and explanation")) != nullptr; }));
        auto* card = w.screen()->findChild<DiscussionQuestionCard*>();
        QVERIFY(card);
        QVERIFY(!card->model().options.isEmpty());
        QVERIFY(!card->revealed());
        const auto markedOptions = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            int marked = 0;
            for (QWidget* row : card->findChildren<QWidget*>(QStringLiteral("DiscussionOptionRow")))
                marked += row->accessibleName().endsWith(QStringLiteral(", correct answer"));
            return marked;
        };
        QCOMPARE(markedOptions(), 1);
        const auto answerShown = [&] {
            auto* answer = card->findChild<QWidget*>(QStringLiteral("DiscussionCorrectAnswer"));
            return answer && answer->isVisibleTo(card);
        };
        QVERIFY(!answerShown());
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Show answer and explanation")));
        QVERIFY(card->revealed());
        QVERIFY(w.world.waitFor(answerShown));
        QCOMPARE(markedOptions(), 1);
        QCOMPARE(Preferences::instance().getBool(QString::fromLatin1(DiscussionQuestionCard::kRevealPreference)), std::optional<bool>(true));
        QVERIFY(w.world.shot(dark ? QStringLiteral("question_revealed_dark") : QStringLiteral("question_revealed_light")));
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Hide answer and explanation")));
        QVERIFY(!card->revealed());
        QVERIFY(w.world.waitFor([&] { return !answerShown(); }));
        QCOMPARE(markedOptions(), 1);
        DiscussionComposeExtras* extras = w.screen()->composeExtras();
        // A picture from the (faked) picker, uploaded at once.
        MediaWorld::press(extras->imageButton());
        QVERIFY(w.world.waitFor([&] { return extras->imagesStrip()->lineText() == QStringLiteral("1 image attached"); }));
        // A voice note from the (faked) recorder: recording, one second, stop, transcribed.
        MediaWorld::press(extras->micButton());
        QVERIFY(w.world.waitFor([&] { return extras->attachments()->recording(); }));
        QVERIFY(!extras->micButton()->isVisible());
        QVERIFY(w.world.waitFor([&] { return extras->voiceStrip()->titleText() == QStringLiteral("Recording · 00:01"); }, 4000));
        QTest::qWait(50);  // the strip's new buttons show on the next turn
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Stop recording")));
        QVERIFY(w.world.waitFor([&] { return !extras->attachments()->voiceUrl().isEmpty(); }));
        QCOMPARE(extras->voiceStrip()->titleText(), QStringLiteral("Voice note · 00:01"));
        // The empty field takes what was said.
        QVERIFY(w.screen()->composeBar()->text().startsWith(QStringLiteral("I picked the other option")));
        // A poll through its dialog, by keyboard.
        MediaWorld::press(extras->pollButton());
        DiscussionPollComposeDialog* dialog = nullptr;
        QVERIFY(w.world.waitFor([&] { return (dialog = w.world.window()->findChild<DiscussionPollComposeDialog*>()) != nullptr; }));
        QTest::qWait(50);
        const QList<KitTextField*> fields = dialog->findChildren<KitTextField*>();
        QCOMPARE(fields.size(), 5);
        QTest::keyClicks(fields[0]->lineEdit(), QStringLiteral("Which murmur fits papillary rupture?"));
        QTest::keyClicks(fields[1]->lineEdit(), QStringLiteral("Soft, early systolic"));
        QTest::keyClicks(fields[2]->lineEdit(), QStringLiteral("Loud with a thrill"));
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Correct: A")));
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Add poll")));
        QVERIFY(w.world.waitFor([&] { return extras->poll().is_object(); }));
        QCOMPARE(extras->pollSummary(), QStringLiteral("Poll · Which murmur fits papillary rupture? · 2 options"));
        QVERIFY(w.world.shot(dark ? QStringLiteral("compose_media_dark") : QStringLiteral("compose_media_light")));
        // Posting sends the addresses and the poll; the compose area is empty again.
        MediaWorld::press(w.screen()->composeBar()->sendButton());
        const auto mine = [&]() -> Json {
            for (const Json& p : w.screen()->store()->posts())
                if (dr::text(p, "user_id") == QLatin1String("u-demo") && p.contains("poll")) return p;
            return Json();
        };
        QVERIFY(w.world.waitFor([&] { return mine().is_object(); }));
        const Json post = mine();
        QCOMPARE(post["images"].size(), std::size_t(1));
        QCOMPARE(post.value("audio_duration_seconds", 0), 1);
        QCOMPARE(dr::text(post["poll"], "question"), QStringLiteral("Which murmur fits papillary rupture?"));
        QCOMPARE(post["poll"].value("correct_index", -1), 0);
        QVERIFY(w.world.waitFor([&] { return !extras->isVisible() && w.screen()->composeBar()->text().isEmpty(); }));
        // The picture is served back from the sandbox's media.
        const QString imageUrl = QString::fromStdString(post["images"][0].get<std::string>());
        QVERIFY(imageUrl.startsWith(mediaBase(w.world) + QStringLiteral("/media/discussion/")));
        const HttpReply served = testing_support::awaitTask(resilient_http_shim::send("GET", QUrl(imageUrl), HttpHeaders{}, {}));
        QCOMPARE(served.statusCode, 200);
        QCOMPARE(QImage::fromData(served.body).width(), 160);  // sent again as a JPEG of quality 80
        // The post's card plays its note through the host's player.
        DiscussionVoiceNotePlayer* player = nullptr;
        QVERIFY(w.world.waitFor([&] { return (player = w.screen()->findChild<DiscussionVoiceNotePlayer*>()) != nullptr; }));
        QCOMPARE(player->timeText(), QStringLiteral("00:00 / 00:01"));
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Play voice note")));
        QVERIFY(w.world.waitFor([&] { return w.playerCalls.contains(QStringLiteral("play")); }));
        engine::Messenger::current()->eventStream(QString::fromLatin1(engine::channels::kAudioPlayerEvents))
            ->send(QVariantMap{{QStringLiteral("id"), 7}, {QStringLiteral("event"), QStringLiteral("state")}, {QStringLiteral("value"), QStringLiteral("playing")}});
        QVERIFY(w.world.waitFor([&] { return player->playing(); }));
        QVERIFY(w.named<QWidget>(QStringLiteral("Pause voice note")));
        // The thread drawn again (a reload here, a live event elsewhere) keeps the note playing.
        const QPointer<DiscussionVoiceNotePlayer> playing(player);
        w.screen()->store()->load(true);
        QVERIFY(w.world.waitFor([&] { return !w.screen()->store()->loading(); }));
        // The cards are laid out again after the load; on a loaded machine that takes a while.
        QVERIFY(w.world.waitFor([&] { return playing && playing->playing() && playing->isVisible(); }));
        QVERIFY(!w.playerCalls.contains(QStringLiteral("dispose")));
        // The end of the note stops it and sets it back to its start.
        const auto playerEvent = [](const char* event, const QVariant& value) {
            engine::Messenger::current()->eventStream(QString::fromLatin1(engine::channels::kAudioPlayerEvents))
                ->send(QVariantMap{{QStringLiteral("id"), 7}, {QStringLiteral("event"), QString::fromLatin1(event)}, {QStringLiteral("value"), value}});
        };
        playerEvent("position", 1'400);
        QVERIFY(w.world.waitFor([&] { return playing && playing->timeText() == QStringLiteral("00:01 / 00:01"); }));
        playerEvent("completed", QVariant());
        QVERIFY(w.world.waitFor([&] { return playing && !playing->playing() && playing->timeText() == QStringLiteral("00:00 / 00:01"); }));
        QVERIFY(w.named<QWidget>(QStringLiteral("Play voice note")));
        // Folded, the question leaves the room to the posts; it stays folded as the thread changes.
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Collapse the question")));
        QVERIFY(w.world.waitFor([&] { auto* c = w.screen()->findChild<DiscussionQuestionCard*>(); return c && !c->expanded(); }));
        QVERIFY(w.world.shot(dark ? QStringLiteral("post_media_dark") : QStringLiteral("post_media_light")));
        // Leaving the thread releases the player.
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.playerCalls.contains(QStringLiteral("dispose")); }));
    }

    // While a picture uploads the thread is not left at once: "Stay" keeps it, "Discard" leaves.
    void leavingWhileUploadingAsksFirst() {
        MediaWorld w(false);
        QVERIFY(w.world.ready());
        const Json hold{{"path_prefix", "/api/discussion/upload-images"}, {"mode", "timeout"}, {"count", 1}};
        testing_support::awaitTask(resilient_http_shim::send("POST", QUrl(mediaBase(w.world) + QStringLiteral("/__sandbox/faults")),
                                                             HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(hold.dump())));
        w.world.open(QStringLiteral("discussionThread"), QVariantMap{{"questionId", "q-card-003"}});
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading(); }));
        DiscussionComposeExtras* extras = w.screen()->composeExtras();
        MediaWorld::press(extras->imageButton());
        QVERIFY(w.world.waitFor([&] { return extras->attachments()->hasPendingUploads(); }));
        // Nothing can be sent while the picture uploads, whatever is typed; the tools sit between
        // the field and the send button.
        DiscussionComposeBar* bar = w.screen()->composeBar();
        QTest::keyClicks(bar->field()->editor(), QStringLiteral("Why is the answer B here?"));
        QVERIFY(!bar->sendButton()->active());
        QCOMPARE(bar->sendButton()->accessibleName(), QStringLiteral("Post (waiting for attachments)"));
        QVERIFY(bar->field()->geometry().right() < extras->imageButton()->geometry().left());
        QVERIFY(extras->imageButton()->geometry().right() < bar->sendButton()->geometry().left());
        const auto confirm = [&] { return w.world.window()->findChild<DiscussionLeaveConfirm*>(); };
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Back")));
        QVERIFY(w.world.waitFor([&] { return confirm() != nullptr; }));
        QTest::qWait(50);
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Stay")));
        QTRY_VERIFY_WITH_TIMEOUT(!confirm(), 3000);
        QVERIFY(w.screen());
        // The system back asks too, and "Stay" keeps the screen with its upload going.
        QTest::keyClick(w.screen(), Qt::Key_Back);
        QVERIFY(w.world.waitFor([&] { return confirm() != nullptr; }));
        QVERIFY(w.screen());
        QTest::qWait(50);
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Stay")));
        QTRY_VERIFY_WITH_TIMEOUT(!confirm(), 3000);
        QVERIFY(w.screen());
        QVERIFY(extras->attachments()->hasPendingUploads());
        QTest::keyClick(w.screen(), Qt::Key_Escape);
        QVERIFY(w.world.waitFor([&] { return confirm() != nullptr; }));
        QTest::qWait(50);
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Discard")));
        QTRY_VERIFY_WITH_TIMEOUT(!w.screen(), 3000);
        testing_support::awaitTask(resilient_http_shim::send("DELETE", QUrl(mediaBase(w.world) + QStringLiteral("/__sandbox/faults")), HttpHeaders{}, {}));
    }

    // From the Community tab: a too-short title is refused, then the doubt is posted with a label
    // and its thread takes the compose screen's place with the AI tutor's answer.
    void conceptDoubtOpensItsThread_data() { postWithPictureVoiceNoteAndPoll_data(); }
    void conceptDoubtOpensItsThread() {
        QFETCH(bool, dark);
        MediaWorld w(dark);
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("discussionHome"));
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Ask a doubt")));
        QWidget* conceptOption = nullptr;
        QVERIFY(w.world.waitFor([&] {
            conceptOption = w.world.window()->findChild<QWidget*>(QStringLiteral("AskConceptDoubt"));
            return conceptOption && conceptOption->isVisible();
        }));
        QTest::qWait(50);
        MediaWorld::press(conceptOption);
        DiscussionConceptComposeScreen* compose = nullptr;
        QVERIFY(w.world.waitFor([&] { return (compose = w.world.window()->findChild<DiscussionConceptComposeScreen*>()) != nullptr; }));
        QTest::qWait(50);
        QTest::keyClicks(compose->titleField()->lineEdit(), QStringLiteral(" Shock "));
        QTest::keyClicks(compose->bodyField()->editor(), QStringLiteral("How do I tell class III from class IV at the bedside?"));
        QTest::keyClick(compose->bodyField()->editor(), Qt::Key_Return, Qt::ControlModifier);
        QTest::qWait(200);
        QVERIFY(!compose->posting());
        QVERIFY(!w.screen());
        compose->titleField()->lineEdit()->setText(QStringLiteral("Class III vs IV shock differentiator"));
        QTest::keyClicks(compose->topicField()->lineEdit(), QStringLiteral("Shock"));
        MediaWorld::press(w.named<QWidget>(QStringLiteral("Label: Mnemonic")));
        QCOMPARE(compose->chosenLabel(), QStringLiteral("mnemonic"));
        QVERIFY(w.world.shot(dark ? QStringLiteral("concept_compose_dark") : QStringLiteral("concept_compose_light")));
        MediaWorld::press(compose->postButton());
        QVERIFY(w.world.waitFor([&] { return w.screen() && w.screen()->store() && !w.screen()->store()->loading() && w.screen()->postCards().size() == 2; }));
        QVERIFY(w.screen()->store()->params().discussionId.startsWith(QStringLiteral("concept-")));
        QVERIFY(dr::isConceptThread(w.screen()->store()->thread()));
        auto* card = w.screen()->findChild<DiscussionQuestionCard*>();
        QVERIFY(card && card->model().isConcept);
        QCOMPARE(card->model().stem, QStringLiteral("Class III vs IV shock differentiator"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.world.window()->findChild<DiscussionConceptComposeScreen*>(), 3000);
        QVERIFY(w.world.shot(dark ? QStringLiteral("concept_thread_dark") : QStringLiteral("concept_thread_light")));
        // A reply in the concept thread goes to its own thread.
        w.screen()->composeBar()->setText(QStringLiteral("The pulse pressure narrows first in class III."));
        MediaWorld::press(w.screen()->composeBar()->sendButton());
        QVERIFY(w.world.waitFor([&] { return w.screen()->postCards().size() == 3; }));
    }

    // A concept doubt whose request never gets an answer (the connection reset) says it could
    // not post in the student's words, not the transport's; the doubt stays to send again.
    void aConceptDoubtThatCannotBeSentSaysSoPlainly() {
        MediaWorld w(false);
        QVERIFY(w.world.ready());
        const auto faults = [&](const QByteArray& method, const Json& body) {
            testing_support::awaitTask(resilient_http_shim::send(method, QUrl(mediaBase(w.world) + QStringLiteral("/__sandbox/faults")),
                                                                 HttpHeaders{{"Content-Type", "application/json"}},
                                                                 body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        };
        w.world.open(QStringLiteral("discussionConceptCompose"));
        DiscussionConceptComposeScreen* compose = nullptr;
        QVERIFY(w.world.waitFor([&] { return (compose = w.world.window()->findChild<DiscussionConceptComposeScreen*>()) != nullptr; }));
        QTest::qWait(50);
        QTest::keyClicks(compose->titleField()->lineEdit(), QStringLiteral("Class III vs IV shock differentiator"));
        QTest::keyClicks(compose->topicField()->lineEdit(), QStringLiteral("Shock"));
        QTest::keyClicks(compose->bodyField()->editor(), QStringLiteral("How do I tell class III from class IV at the bedside?"));
        faults("POST", Json{{"path_prefix", "/api/discussion/concept"}, {"mode", "reset"}, {"count", 1000}});
        auto clear = qScopeGuard([&] { faults("DELETE", Json()); });
        MediaWorld::press(compose->postButton());
        QString said;
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(compose)) said = t->message();
            return !said.isEmpty();
        }));
        QVERIFY2(said.startsWith(QStringLiteral("Could not post: ")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("uri=")) && !said.contains(QStringLiteral("127.0.0.1")) && !said.contains(QStringLiteral("reset"), Qt::CaseInsensitive),
                 qPrintable(said));
        QVERIFY(w.world.waitFor([&] { return !compose->posting(); }));
        QCOMPARE(compose->bodyField()->editor()->toPlainText(), QStringLiteral("How do I tell class III from class IV at the bedside?"));
    }
};

REGISTER_TEST(DiscussionMediaRoadTest);

namespace discussion_send_fade_test {

// The send button's background by state: whole when a post can go, 45 % while posting or
// while attachments upload, 22 % with nothing typed; each change eases over 180 ms while the
// white icon stays whole.
class DiscussionSendFadeTest : public QObject {
    Q_OBJECT
private slots:
    void sendFillByState_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("posting");
        QTest::addColumn<double>("fill");
        QTest::newRow("nothing typed") << "" << false << false << 0.22;
        QTest::newRow("blank") << "   " << false << false << 0.22;
        QTest::newRow("ready") << "Why B?" << false << false << 1.0;
        QTest::newRow("uploads pending") << "Why B?" << true << false << 0.45;
        QTest::newRow("uploads pending, nothing typed") << "" << true << false << 0.45;
        QTest::newRow("posting") << "Why B?" << false << true << 0.45;
    }
    void sendFillByState() {
        QFETCH(QString, text);
        QFETCH(bool, pending);
        QFETCH(bool, posting);
        QFETCH(double, fill);
        DiscussionComposeBar bar([] {});
        bar.resize(600, 120);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        sheet_parts::CtaButton* send = bar.sendButton();
        // Shown with nothing typed: already at its faintest, no fade on the first look.
        QCOMPARE(send->shownFillOpacity(), DiscussionComposeBar::kEmptyFill);
        bar.setText(text);
        bar.setPendingUploads(pending);
        bar.setPosting(posting);
        QCOMPARE(send->fillOpacityTarget(), fill);
        if (fill != DiscussionComposeBar::kEmptyFill) QVERIFY(send->shownFillOpacity() < fill);  // easing, not at once
        QTRY_COMPARE(send->shownFillOpacity(), fill);
        QCOMPARE(send->active(), fill == 1.0);
        QCOMPARE(send->labelColour(), QColor(Qt::white));
    }

    // While a post goes out the text field takes no input and looks it (faded); after, the
    // student types on where they were: the text, the focus and the caret are as they were.
    void fieldRestsWhilePosting() {
        DiscussionComposeBar bar([] {});
        bar.resize(600, 120);
        bar.show();
        bar.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        QPlainTextEdit* editor = bar.field()->editor();
        bar.setText(QStringLiteral("Why is the answer B here?"));
        editor->setFocus();
        QTextCursor caret = editor->textCursor();
        caret.setPosition(7);
        editor->setTextCursor(caret);
        QVERIFY(editor->hasFocus());

        bar.setPosting(true);
        QVERIFY(!editor->isEnabled());
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(bar.field()->graphicsEffect());
        QVERIFY(fade);
        QCOMPARE(fade->opacity(), DiscussionComposeBar::kPostingFieldOpacity);
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QCOMPARE(bar.text(), QStringLiteral("Why is the answer B here?"));

        bar.setPosting(false);
        QVERIFY(editor->isEnabled());
        QVERIFY(!bar.field()->graphicsEffect());
        QTRY_VERIFY(editor->hasFocus());
        QCOMPARE(editor->textCursor().position(), 7);
        QCOMPARE(bar.text(), QStringLiteral("Why is the answer B here?"));
    }
};

REGISTER_TEST(DiscussionSendFadeTest);

}  // namespace discussion_send_fade_test

#include "discussion_media_road_test.moc"
