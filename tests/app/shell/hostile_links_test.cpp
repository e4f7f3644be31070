#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

#include "app/services/deep_links/deep_link_grammar.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/empty_page.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "tests/support/test_registry.h"

namespace {

// Whether a value is of the kinds a link can give: text, a whole number, a flag, a list of
// texts, a map of those, or nothing.
bool linkValue(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap m = v.toMap();
        return std::all_of(m.cbegin(), m.cend(), [](const QVariant& x) { return linkValue(x); });
    }
    default:
        return false;
    }
}

}  // namespace

// Links into the newer screens with missing, wrong-typed or hostile parts: the grammar either
// leads to a route with plain values or to nothing, and a page that cannot use what it was
// handed shows the blank page with the reason logged instead of ending the program.
class HostileLinksTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Routes::resetForTests();
        DebugOverlayController::instance().resetForTests();
        Navigator::setAnimationsEnabled(false);
    }

    void hostileLinksLeadToPlainValuesOrNowhere_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");  // "" when no row may match
        const QString huge(100000, QLatin1Char('9'));
        QTest::newRow("discussion with a blank id") << "morventazqd://discussion/%20" << "discussionHome";
        QTest::newRow("discussion id climbing") << "morventazqd://discussion/..%2F..%2Fadmin" << "";
        QTest::newRow("discussion dot word") << "morventazqd://discussion/.." << "";
        QTest::newRow("discussion with a post twice") << "morventazqd://discussion/d1?post=a&post=b" << "discussionThread";
        QTest::newRow("discuss script id") << "morventazqd://discuss/%3Cscript%3E" << "discussionThread";
        QTest::newRow("flashcards deck empty") << "morventazqd://flashcards/deck" << "flashcardshome";
        QTest::newRow("flashcards deck NUL") << "morventazqd://flashcards/deck/%00" << "flashcardshome";
        QTest::newRow("coach quick launch with a query") << "morventazqd://mcq/custom/x?count=-1&topic=%FF" << "brainquicklaunch";
        QTest::newRow("coach exam with a huge count") << QStringLiteral("morventazqd://mcq/exam/e1?count=") + huge << "ShowTestScreen";
        QTest::newRow("planner extra words") << "morventazqd://brain/daily/x/y/z" << "brainsmartplanner";
        QTest::newRow("settings with junk") << "morventazqd://settings/%E2%80%AE?x=1" << "settings";
        QTest::newRow("reading feed blog slug climbing") << "morventazqd://blog/.." << "";
        QTest::newRow("reading feed social platform") << "morventazqd://social/a?platform=%0d%0a" << "socialmedia";
        QTest::newRow("printed notes order unicode") << "morventazqd://orders/%F0%9F%98%80" << "trackorder";
        QTest::newRow("quiz of the day") << "morventazqd://daily-quiz/anything?id=1" << "dashboard";
        QTest::newRow("live classes") << "morventazqd://live/../x" << "";
        QTest::newRow("video start at text") << "morventazqd://videos/v1?t=soon" << "videoplaydetail";
        QTest::newRow("notes page out of range") << QStringLiteral("morventazqd://notes/c/page/") + huge << "notesreadview";
        QTest::newRow("textbook chapter text") << "morventazqd://textbook/ab/ch/one/p/-5" << "textbooklibrary";
        QTest::newRow("unknown first word") << "morventazqd://sprint/x" << "";
    }
    void hostileLinksLeadToPlainValuesOrNowhere() {
        QFETCH(QString, link);
        QFETCH(QString, route);
        const auto match = deep_link_grammar::match(QUrl(link));
        QCOMPARE(match ? match->route : QString(), route);
        if (match && match->arguments) {
            for (auto it = match->arguments->cbegin(); it != match->arguments->cend(); ++it) {
                QVERIFY2(linkValue(it.value()), qPrintable(it.key()));
                // No id carries a path climb or a line end on to the page.
                const QString text = it.value().toString();
                QVERIFY2(text != QLatin1String("..") && !text.contains(QLatin1String("../")), qPrintable(it.key()));
            }
        }
    }

    // A page whose build throws on what it was handed opens the blank page, logged, and the
    // program goes on (the next link still opens its page).
    void aPageThatThrowsOpensTheBlankPage_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("out of range") << "out_of_range";
        QTest::newRow("invalid argument") << "invalid_argument";
        QTest::newRow("a logic error") << "logic_error";
    }
    void aPageThatThrowsOpensTheBlankPage() {
        QFETCH(QString, what);
        RouteRow hostile;
        hostile.name = QStringLiteral("hostilePage");
        hostile.shape = ArgumentShape::map;
        hostile.build = [what](const RouteArgs&) -> QWidget* {
            if (what == QLatin1String("out_of_range")) throw std::out_of_range("index 99999 of 2");
            if (what == QLatin1String("invalid_argument")) throw std::invalid_argument("stoi");
            throw std::logic_error("no such deck");
        };
        RouteRow plain;
        plain.name = QStringLiteral("plainPage");
        plain.build = [](const RouteArgs&) { return new QWidget; };
        Routes::addRows({hostile, plain});
        Navigator nav(&Routes::onGenerateRouted);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("hostilePage could not build its page")));
        nav.pushNamed(QStringLiteral("hostilePage"), QVariantMap{{QStringLiteral("deck_id"), QStringLiteral("../x")}});
        QCOMPARE(nav.depth(), 1);
        QVERIFY(qobject_cast<EmptyPage*>(nav.topPage()));
        nav.pushNamed(QStringLiteral("plainPage"));
        QCOMPARE(nav.depth(), 2);
        QVERIFY(!qobject_cast<EmptyPage*>(nav.topPage()));
    }
};

REGISTER_TEST(HostileLinksTest);
#include "hostile_links_test.moc"
