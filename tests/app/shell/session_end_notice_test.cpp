#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/shell/session_end_notice.h"
#include "app/shell/sign_in_return.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_text.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

// A window with the shell's kit host and a navigator over plain pages, the student "u-1"
// signed in with "tok-A", and the notice watching the app's sign-in session.
struct NoticeWorld {
    testing_support::TempStorage storage;
    QWidget window;
    testing_support::ShellKitScope kit{&window};
    Navigator* nav;
    SessionEndNotice notice;

    NoticeWorld() : nav(new Navigator(&Routes::onGenerateRouted, &window)), notice(nav, SignInSession::instance()) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(nav);
        window.resize(900, 700);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-A"));
        nav->pushNamed(QStringLiteral("home"));
        window.show();
    }
    QString top() const { return nav->routeNames().value(nav->depth() - 1); }
    // The notices on screen (each one shown is a dialog named by its title).
    int noticesShown() const {
        int n = 0;
        for (QWidget* w : window.findChildren<ExitConfirmDialog*>())
            if (w->isVisible() && w->accessibleName() == SessionEndNotice::kTitle) ++n;
        return n;
    }
    void refuse() { SignInSession::instance().noteRefused("tok-A"); }
};

}  // namespace

// An ended sign-in is told once, over the sign-in pages, and never over a sign-in page or a page
// that tells the student itself.
class SessionEndNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Routes::resetForTests();
        Navigator::setAnimationsEnabled(false);
        QList<RouteRow> rows;
        for (const QString& name : {QStringLiteral("home"), QStringLiteral("notes"), QStringLiteral("exam"), QStringLiteral("login"),
                                    QStringLiteral("mainsplash")}) {
            RouteRow r;
            r.name = name;
            r.build = [name](const RouteArgs&) { return new QLabel(name); };
            rows << r;
        }
        Routes::addRows(rows);
        SignInReturn::clear();
    }
    void cleanup() { SignInReturn::clear(); }

    // The pages go on refusing the student after the end: one notice, one sign-in page, and the
    // page the student was on waits beneath for the same student.
    void theEndIsToldOnceOverTheSignInPages() {
        NoticeWorld w;
        w.nav->pushNamed(QStringLiteral("notes"));
        QWidget* notes = w.nav->topPage();
        w.refuse();
        QTRY_COMPARE(w.noticesShown(), 1);
        QCOMPARE(w.top(), QStringLiteral("login"));
        QCOMPARE(SignInReturn::waiting(), notes);
        auto* dialog = w.window.findChild<ExitConfirmDialog*>();
        QVERIFY(dialog->findChild<KitText*>() != nullptr);
        QStringList texts;
        for (const KitText* t : dialog->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(SessionEndNotice::kMessage));
        for (int i = 0; i < 3; ++i) w.refuse();
        QTest::qWait(50);
        QCOMPARE(w.noticesShown(), 1);
        QCOMPARE(w.nav->depth(), 3);
        QVERIFY(!w.notice.pending());

        // Signed in again: the notice has nothing left to say and closes.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-B"));
        QTRY_COMPARE(w.noticesShown(), 0);
    }

    // Ended on the home itself: the home loaded while the server refused the sign-in, so no page
    // waits to be handed back; the sign-in that follows opens the home afresh.
    void theHomeIsNotHandedBackAsItWas() {
        NoticeWorld w;
        w.refuse();
        QTRY_COMPARE(w.noticesShown(), 1);
        QCOMPARE(w.top(), QStringLiteral("login"));
        QCOMPARE(SignInReturn::waiting(), nullptr);
        QVERIFY(!SignInReturn::returnToWaiting());
    }

    // On a sign-in page (or the start's splash) the student is already where the notice leads;
    // a page that tells the student itself (a timed exam) keeps the notice back until it has gone.
    void theNoticeWaitsForItsPage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("answersItself");
        QTest::newRow("the splash") << "mainsplash" << false;
        QTest::newRow("a page that tells the student itself") << "exam" << true;
    }
    void theNoticeWaitsForItsPage() {
        QFETCH(QString, page);
        QFETCH(bool, answersItself);
        NoticeWorld w;
        w.nav->pushNamed(page);
        w.nav->topPage()->setProperty(SessionEndNotice::kAnswersItself, answersItself);
        w.refuse();
        QTest::qWait(50);
        QCOMPARE(w.noticesShown(), 0);
        QCOMPARE(w.top(), page);
        QVERIFY(w.notice.pending());
        // The page gives way to the home: the notice comes now.
        w.nav->pushNamedAndRemoveUntil(QStringLiteral("home"), Navigator::removeAll());
        QTRY_COMPARE(w.noticesShown(), 1);
        QCOMPARE(w.top(), QStringLiteral("login"));
    }

    // Signed in again before the notice could come (from the exam's own question): nothing is
    // told afterwards.
    void aSignInBeforeTheNoticeCameEndsIt() {
        NoticeWorld w;
        w.nav->pushNamed(QStringLiteral("login"));
        w.refuse();
        QTest::qWait(50);
        QCOMPARE(w.noticesShown(), 0);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-B"));
        w.nav->pushNamedAndRemoveUntil(QStringLiteral("home"), Navigator::removeAll());
        QTest::qWait(50);
        QCOMPARE(w.noticesShown(), 0);
        QVERIFY(!w.notice.pending());
        QCOMPARE(w.top(), QStringLiteral("home"));
    }
};

REGISTER_TEST(SessionEndNoticeTest);
#include "session_end_notice_test.moc"
