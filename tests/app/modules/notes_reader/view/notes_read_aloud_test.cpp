/*
 * Runs NotesReadAloud against fake channels on a messenger made current for each case, so the page
 * text, the voices and the crash reports are all under the test's control. One test hands
 * readAloud a coroutine that yields the page text or throws; the other calls toggle with a real
 * NotesPdfView, whose text request goes out over the PDF channel. Both wait for the task to end,
 * then compare the reader's state, the feedback bar on the page widget and the calls recorded for
 * the crash channel. The messenger must be current and the handlers installed before the reading
 * starts.
 */
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <stdexcept>

#include "app/modules/notes_reader/view/notes_pdf_view.h"
#include "app/modules/notes_reader/view/notes_read_aloud.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

// "Listen" on a page: an English voice when the engine has one, else its first; the page read at
// half rate; an engine that answers 0 has no voice; any other failure is told to the student
// as "Read-aloud failed" and goes to the crash reports.
class NotesReadAloudTest : public QObject {
    Q_OBJECT
private slots:
    void readsThePageOrSaysWhyNot_data() {
        QTest::addColumn<QString>("pageText");  // "!": reading the page fails
        QTest::addColumn<QVariantList>("voices");
        QTest::addColumn<QVariant>("speakAnswer");
        QTest::addColumn<QString>("voice");     // the voice set, empty: none
        QTest::addColumn<bool>("speaking");
        QTest::addColumn<QString>("message");   // the start of the error shown, empty: none
        QTest::addColumn<int>("reports");       // errors sent to the crash reports
        const QVariantMap hindi{{"name", "Lekha"}, {"locale", "hi-IN"}};
        // Listed after the Hindi voice and written "EN-us", so "Aria" is chosen only if the locale
        // is matched ahead of list order and without regard to case.
        const QVariantMap english{{"name", "Aria"}, {"locale", "EN-us"}};
        QTest::newRow("an English voice") << "Cardiac cycle" << QVariantList{hindi, english} << QVariant(1) << "Aria" << true << "" << 0;
        // An engine that answers with no value at all still counts as speaking, unlike the
        // explicit 0 of the next row.
        QTest::newRow("no English voice: the first") << "Cardiac cycle" << QVariantList{hindi} << QVariant() << "Lekha" << true << "" << 0;
        // "Aria" is expected although nothing is spoken, because the voice is set before speak
        // gives its answer.
        QTest::newRow("the engine answers 0") << "Cardiac cycle" << QVariantList{english} << QVariant(0) << "Aria" << false
                                              << "TTS engine returned no voice." << 0;
        QTest::newRow("no voices") << "Cardiac cycle" << QVariantList{} << QVariant(1) << "" << false << "No " << 0;
        // Two blanks count as no text, and no voice is set for such a page even though an English
        // one is offered.
        QTest::newRow("an image-only page") << "  " << QVariantList{english} << QVariant(1) << "" << false
                                            << "This page has no readable text (image-only)" << 0;
        QTest::newRow("the page cannot be read") << "!" << QVariantList{english} << QVariant(1) << "" << false << "Read-aloud failed" << 1;
    }
    void readsThePageOrSaysWhyNot() {
        QFETCH(QString, pageText);
        QFETCH(QVariantList, voices);
        QFETCH(QVariant, speakAnswer);
        QFETCH(QString, voice);
        QFETCH(bool, speaking);
        QFETCH(QString, message);
        QFETCH(int, reports);
        engine::Messenger messenger;
        messenger.makeCurrent();
        QString voiceSet;
        QStringList spoken;
        // Starts outside the valid rates, so a rate that was never set cannot pass for 0.5.
        double rate = -1;
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kTextToSpeech),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("getVoices")) return voices;
                                            if (call.method == QLatin1String("setVoice")) voiceSet = call.argMap().value("name").toString();
                                            if (call.method == QLatin1String("setSpeechRate")) rate = call.argMap().value("rate").toDouble();
                                            if (call.method == QLatin1String("speak")) {
                                                spoken << call.argMap().value("text").toString();
                                                return speakAnswer;
                                            }
                                            return {};
                                        });
        testing_support::RecordingChannel crashes;
        crashes.install(messenger, QString::fromLatin1(engine::channels::kFirebaseCrashlytics));
        QWidget page;
        page.resize(600, 400);
        page.show();
        NotesReadAloud reader(&page);
        // The lambda is a coroutine because it contains co_return, so its throw is kept in the
        // task and comes out where the reader awaits the text, not where the lambda is called.
        testing_support::awaitTask(reader.readAloud([pageText]() -> QCoro::Task<QString> {
            if (pageText == QLatin1String("!")) throw std::runtime_error("the document cannot be opened");
            co_return pageText;
        }));
        QCOMPARE(voiceSet, voice);
        QCOMPARE(reader.isSpeaking(), speaking);
        // Where a voice was set, the text was also handed to speak exactly once and trimmed, even
        // in the row where the engine answers 0.
        if (!voice.isEmpty()) {
            QCOMPARE(spoken, QStringList{pageText.trimmed()});
            QCOMPARE(rate, 0.5);
        }
        // The cast gives null both when no bar is shown and when the bar is of another type, so
        // the checks below test the pointer before they read its message.
        auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(&page));
        if (message.isEmpty()) QVERIFY(!bar);
        else QVERIFY2(bar && bar->message().startsWith(message), qPrintable(bar ? bar->message() : QStringLiteral("no message")));
        // Polled, since the report may reach the channel after the awaited task has ended.
        QTRY_COMPARE(int(crashes.calls.size()), reports);
        if (reports) QCOMPARE(crashes.calls.first().method, QStringLiteral("recordError"));
        QTest::qWait(20);
    }

    // Through the PDF view: a page the viewer cannot extract is a failure told as such (and
    // reported), not an image-only page; a page whose text is truly empty is. While the text is
    // being read the reader says it is preparing, so the rail can redraw.
    void aFailedExtractionIsNotAnEmptyPage_data() {
        QTest::addColumn<bool>("extractionFails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("reports");
        QTest::newRow("extraction fails") << true << "Read-aloud failed" << 1;
        QTest::newRow("a page without words") << false << "This page has no readable text (image-only)" << 0;
    }
    void aFailedExtractionIsNotAnEmptyPage() {
        QFETCH(bool, extractionFails);
        QFETCH(QString, message);
        QFETCH(int, reports);
        QTemporaryDir dir;
        const QString file = dir.filePath("chapter.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        engine::Messenger messenger;
        messenger.makeCurrent();
        // The view is reported loaded from inside its own factory, with the viewId it was given,
        // so that the event is matched to this view.
        NotesPdfView::setViewFactory([&messenger](const QVariantMap& p, QWidget* parent) -> QWidget* {
            messenger.eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))
                ->send(QVariantMap{{"viewId", p.value("viewId")}, {"event", "loaded"}, {"pageCount", 3}});
            return new QWidget(parent);
        });
        // The factory holds the messenger by reference. Declared after it, this guard runs before
        // the messenger is destroyed, also when a failed QVERIFY returns early.
        const auto noFactory = qScopeGuard([] { NotesPdfView::setViewFactory({}); });
        QWidget page;
        page.resize(600, 400);
        page.show();
        NotesReadAloud reader(&page);
        QSignalSpy changed(&reader, &NotesReadAloud::changed);
        bool preparingSeen = false;
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kPdfView),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            if (call.method != QLatin1String("getPageText")) return {};
                                            // Exactly one change signal by now means the reader
                                            // announced that it was preparing before it asked for
                                            // the text.
                                            preparingSeen = reader.isPreparingSpeech() && changed.count() == 1;
                                            // "unavailable" is the code a missing speech engine answers with:
                                            // the viewer's failure must not read as that.
                                            if (extractionFails) throw engine::ChannelError("unavailable", "the document is damaged");
                                            return QString("  \n ");
                                        });
        // No voices are offered here, yet the blank page must be told as image-only: the text is
        // judged before a missing voice is.
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kTextToSpeech),
                                        [](const engine::MethodCall&) -> QVariant { return {}; });
        testing_support::RecordingChannel crashes;
        crashes.install(messenger, QString::fromLatin1(engine::channels::kFirebaseCrashlytics));
        NotesPdfView pdf({file, 2, false, false, {}}, &page);
        QSignalSpy loaded(&pdf, &NotesPdfView::documentLoaded);
        // The count is looked at first because wait() only answers to a new signal and would time
        // out on one already received.
        QVERIFY(loaded.count() == 1 || loaded.wait(1000));
        testing_support::awaitTask(reader.toggle(QPointer<NotesPdfView>(&pdf), 2));
        QVERIFY(preparingSeen);
        // Preparing must end on both paths, the thrown error and the blank text, or the rail would
        // go on showing it.
        QVERIFY(!reader.isPreparingSpeech());
        QVERIFY(!reader.isSpeaking());
        auto* bar = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(&page));
        // Compared whole, not by its start as in the test above, so the viewer's own error text
        // must not be added to the message.
        QVERIFY2(bar && bar->message() == message, qPrintable(bar ? bar->message() : QStringLiteral("no message")));
        QTRY_COMPARE(int(crashes.calls.size()), reports);
        QTest::qWait(20);
    }
};

REGISTER_TEST(NotesReadAloudTest);
#include "notes_read_aloud_test.moc"
