/*
 * Drives the link launcher through a fake channel handler that plays the system's answer, then
 * reads the toasts left on a real window. The first test awaits the launch and checks its result,
 * the modes tried in order and the toast. The second goes in through the content links, where
 * nothing awaits the launch, so the toast has to be polled for. Each test makes its own messenger
 * current and registers the handler before a link is opened.
 */
#include <QTest>
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/link_launcher.h"
#include "app/widgets/smart_content/content_links.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

namespace {

// Comparing the whole list checks the number of toasts along with their words; an empty list means
// no toast is up.
QStringList toastTexts(const QWidget* window) {
    QStringList out;
    for (auto* toast : BottomToast::visibleToasts(window)) out << toast->message();
    return out;
}

}  // namespace

// Every external link goes out through one launcher: a link the system cannot open tells the
// student with the kit's error toast, however the launch failed.
class LinkLauncherTest : public QObject {
    Q_OBJECT
private slots:
    void tellsWhenALinkCannotBeOpened_data() {
        QTest::addColumn<QString>("answer");  // per mode, in order: "yes", "no", "error"
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("tries");
        QTest::newRow("opened") << "yes" << true << 1;
        QTest::newRow("no browser") << "no" << false << 2;
        QTest::newRow("launcher error") << "error" << false << 2;
        // The first mode throws and the second answers yes, so two tries end in success and no
        // toast may remain.
        QTest::newRow("in-app view fails, outside opens") << "error,yes" << true << 2;
        QTest::newRow("no launcher at all") << "" << false << 0;
    }
    void tellsWhenALinkCannotBeOpened() {
        QFETCH(QString, answer);
        QFETCH(bool, opened);
        QFETCH(int, tries);
        engine::Messenger messenger;
        messenger.makeCurrent();
        QStringList modes;
        // SkipEmptyParts turns "" into an empty list instead of one empty string, so the last row
        // registers no handler and expects 0 tries.
        const QStringList answers = answer.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!answers.isEmpty())
            testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kUrlLauncher), [&](const engine::MethodCall& call) {
                modes << call.argMap().value(QStringLiteral("mode")).toString();
                // The mode is already appended, so size() - 1 is this call's index. The clamp
                // repeats the last answer: "no" serves both tries (0, then min(1, 0) = 0), while
                // "error,yes" gives "error" and then "yes".
                const QString said = answers.value(std::min<qsizetype>(modes.size() - 1, answers.size() - 1));
                if (said == QLatin1String("error")) throw engine::ChannelError(QStringLiteral("ACTIVITY_NOT_FOUND"), QStringLiteral("no view"));
                return QVariant(said == QLatin1String("yes"));
            });
        QWidget window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const bool result = testing_support::awaitTask(LinkLauncher::open(&window, QUrl(QStringLiteral("https://www.youtube.com/watch?v=ecg101demo")),
                                                                          {QStringLiteral("inAppBrowserView"), QStringLiteral("externalApplication")}));
        QCOMPARE(result, opened);
        QCOMPARE(modes.size(), tries);
        if (tries == 2) QCOMPARE(modes, (QStringList{QStringLiteral("inAppBrowserView"), QStringLiteral("externalApplication")}));
        // Two failed tries must still leave exactly one toast.
        QCOMPARE(toastTexts(&window), opened ? QStringList() : QStringList{QStringLiteral("Couldn't open the link.")});
        if (!opened) QCOMPARE(BottomToast::visibleToasts(&window).first()->background(), AppTokens::danger(&window));
        for (auto* toast : BottomToast::visibleToasts(&window)) toast->remove();
    }

    // Links in content go out without anyone waiting, and a failure still shows.
    void contentLinksTellToo() {
        engine::Messenger messenger;
        messenger.makeCurrent();
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kUrlLauncher),
                                        [](const engine::MethodCall&) { return QVariant(false); });
        QWidget window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // True here means only that the link was accepted: the handler answers false, and the
        // failure shows later as a toast.
        QVERIFY(content_links::open(QStringLiteral("https://example.org/guide"), &window));
        QTRY_COMPARE(toastTexts(&window), QStringList{QStringLiteral("Couldn't open the link.")});
        for (auto* toast : BottomToast::visibleToasts(&window)) toast->remove();
        // A link that must not go out is refused before the launcher and says nothing.
        QVERIFY(!content_links::open(QStringLiteral("javascript:alert(1)"), &window));
        // A toast would arrive late, so checking at once could pass too early.
        QTest::qWait(50);
        QVERIFY(toastTexts(&window).isEmpty());
    }
};

REGISTER_TEST(LinkLauncherTest);
#include "link_launcher_test.moc"
