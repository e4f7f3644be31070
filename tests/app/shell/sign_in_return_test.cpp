#include <QLabel>
#include <QTest>

#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/shell/sign_in_return.h"
#include "tests/support/test_registry.h"

namespace {

QString signInTopText(const Navigator& nav) { return qobject_cast<QLabel*>(nav.topPage())->text(); }

}  // namespace

// The way back to a page that sent the student to sign in again: the pages above it close, only
// while it is still on the stack and only for the account it was working for.
class SignInReturnTest : public QObject {
    Q_OBJECT
    QString signedIn_;  // the account the lookup finds signed in

private slots:
    void init() {
        Routes::resetForTests();
        Navigator::setAnimationsEnabled(false);
        QList<RouteRow> rows;
        for (const QString& name : {QStringLiteral("home"), QStringLiteral("exam"), QStringLiteral("login"), QStringLiteral("otp")}) {
            RouteRow r;
            r.name = name;
            r.build = [name](const RouteArgs&) { return new QLabel(name); };
            rows << r;
        }
        Routes::addRows(rows);
        SignInReturn::clear();
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-1"));
        signedIn_ = QStringLiteral("u-1");
        SignInReturn::setAccountLookup([this]() -> QCoro::Task<QString> { co_return signedIn_; });
    }
    void cleanup() {
        SignInReturn::setAccountLookup({});
        Preferences::instance().remove(QStringLiteral("user_id"));
    }

    // What happens between the request and the return decides whether the exam comes back.
    void returnToTheWaitingPage_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("returned");
        QTest::addColumn<QString>("top");
        QTest::newRow("sign-in over two pages") << "login otp" << true << "exam";
        QTest::newRow("the exam closed meanwhile") << "pop-exam login" << false << "login";
        QTest::newRow("every page replaced") << "replace-all" << false << "login";
    }
    void returnToTheWaitingPage() {
        QFETCH(QString, between);
        QFETCH(bool, returned);
        QFETCH(QString, top);
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("home"));
        nav.pushNamed(QStringLiteral("exam"));
        QWidget* exam = nav.topPage();
        QVERIFY(SignInReturn::request(exam));
        for (const QString& step : between.split(QLatin1Char(' '))) {
            if (step == QLatin1String("pop-exam")) nav.pop();
            else if (step == QLatin1String("replace-all")) nav.pushNamedAndRemoveUntil(QStringLiteral("login"), Navigator::removeAll());
            else nav.pushNamed(step);
        }
        QCOMPARE(SignInReturn::waiting() != nullptr, returned);
        QCOMPARE(SignInReturn::returnToWaiting(), returned);
        QCOMPARE(signInTopText(nav), top);
        // Forgotten either way: a second sign-in goes where sign-ins go.
        QVERIFY(!SignInReturn::returnToWaiting());
    }

    // Only the account the page worked for gets it back; any other sign-in, or one whose account
    // cannot be told, drops the return: every page, the waiting one too, makes way for "home".
    void returnOnlyToTheSameAccount_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<bool>("back");
        QTest::newRow("the same account") << "u-1" << "u-1" << true;
        QTest::newRow("another account") << "u-1" << "u-2" << false;
        QTest::newRow("the account cannot be learned") << "u-1" << "" << false;
        QTest::newRow("the page's owner was unknown") << "" << "u-1" << false;
    }
    void returnOnlyToTheSameAccount() {
        QFETCH(QString, owner);
        QFETCH(QString, signedIn);
        QFETCH(bool, back);
        Preferences::instance().setString(QStringLiteral("user_id"), owner);
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("home"));
        nav.pushNamed(QStringLiteral("exam"));
        QVERIFY(SignInReturn::request(nav.topPage()));
        // The sign-in pages take the place of everything but the exam; the account is learned
        // only once the sign-in is complete.
        nav.pushNamed(QStringLiteral("login"));
        nav.pushNamed(QStringLiteral("otp"));
        signedIn_ = signedIn;
        QVERIFY(SignInReturn::returnToWaiting());
        QTRY_COMPARE(signInTopText(nav), back ? QStringLiteral("exam") : QStringLiteral("home"));
        QCOMPARE(nav.routes().size(), back ? 2 : 1);
        QVERIFY(!SignInReturn::waiting());
    }

    // Only the page on top may ask (the sign-in goes above it).
    void onlyTheTopPageAsks() {
        Navigator nav(&Routes::onGenerateRouted);
        nav.pushNamed(QStringLiteral("home"));
        QWidget* home = nav.topPage();
        nav.pushNamed(QStringLiteral("exam"));
        QVERIFY(!SignInReturn::request(home));
        QVERIFY(!SignInReturn::request(nullptr));
        QVERIFY(!SignInReturn::waiting());
    }
};

REGISTER_TEST(SignInReturnTest);
#include "sign_in_return_test.moc"
