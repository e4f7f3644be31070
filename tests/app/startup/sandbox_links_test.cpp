#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include "app/core/module_declaration.h"
#include "app/core/module_registry.h"
#include "app/core/startup_steps.h"
#include "app/models/json_kit.h"
#include "app/services/deep_links/deep_link_grammar.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"

namespace {

// Every route name of the program: the rows the start-road modules register and the names the
// modules loaded on use declare.
QSet<QString> programRoutes() {
    StartupSteps steps;
    ModuleRegistry registry{steps};
    registerAllModules(registry);
    QSet<QString> names;
    for (const RouteRow& row : registry.routes()) names.insert(row.name);
    for (const ModuleDeclaration& module : declaredModules())
        for (const QString& route : module.routes) names.insert(route);
    return names;
}

void collectLinks(const Json& value, QStringList& into) {
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        if (text.startsWith(QLatin1String("morventazqd://"))) into << text;
    } else if (value.is_structured()) {
        for (const Json& item : value) collectLinks(item, into);
    }
}

// The links in the sandbox's seed files.
QStringList seededLinks() {
    QStringList links;
    QDirIterator files(build_paths::source(QStringLiteral("sandbox/data")), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) collectLinks(json_kit::parse(file.readAll()), links);
    }
    return links;
}

// The links the sandbox's routes and the program itself write, as their sources spell them; a
// link that a route completes with an id ("…/topic/" + id) or a query ("…/custom?" + query) is
// completed with a sample one.
QStringList writtenLinks(const QString& folder) {
    static const QRegularExpression literal(QStringLiteral("\"(morventazqd://[^\"]*)\""));
    QStringList links;
    QDirIterator files(build_paths::source(folder), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (auto it = literal.globalMatch(source); it.hasNext();) {
            QString link = it.next().captured(1);
            if (link.endsWith(QLatin1Char('/'))) link += QStringLiteral("sample-id");
            if (link.endsWith(QLatin1Char('?'))) link += QStringLiteral("resume=a1");
            if (link != QLatin1String("morventazqd://")) links << link;
        }
    }
    return links;
}

}  // namespace

// Every link the program's own banners, cards and notifications carry (the sandbox's seed data
// and replies, and the links the program writes itself) opens a page of the program: the grammar
// matches it and the route it names is one the program has.
class SandboxLinksTest : public QObject {
    Q_OBJECT
    QSet<QString> routes_;

private slots:
    void initTestCase() { routes_ = programRoutes(); }

    // The table of the sandbox's links and the pages they reach.
    void theSandboxsLinksOpenTheirPages_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        // Home banners.
        QTest::newRow("grand mock banner") << "morventazqd://mocks/exam/cat-mocks" << "chooseTestScreen";
        QTest::newRow("live class banner") << "morventazqd://liveclasses" << "liveclassmainscreen";
        QTest::newRow("printed notes banner") << "morventazqd://notes" << "notescategory";
        // Notifications.
        QTest::newRow("new mock notification") << "morventazqd://mocks" << "mockexamhome";
        QTest::newRow("live class notification") << "morventazqd://liveclasses" << "liveclassmainscreen";
        QTest::newRow("home") << "morventazqd://home" << "dashboard";
        QTest::newRow("order notification") << "morventazqd://orders/ord-1" << "trackorder";
        QTest::newRow("streak reminder") << "morventazqd://mcq" << "testcategory";
        QTest::newRow("discussion push") << "morventazqd://discuss/CARD-12" << "discussionThread";
        // The tutor's and the planner's cards, the progress dashboard's plan, the bookmarks.
        QTest::newRow("drill a topic") << "morventazqd://mcq/topic/top-card-cad" << "ShowTestScreen";
        QTest::newRow("quick launch") << "morventazqd://mcq/topic/top-card-cad/drill?count=10" << "ShowTestScreen";
        QTest::newRow("resume a test") << "morventazqd://mcq/custom?resume=a1&paper=test&id=exam-card-t1" << "resumeAttempt";
        QTest::newRow("resume the quiz of the day") << "morventazqd://daily-quiz" << "dashboard";
        QTest::newRow("wrong answers") << "morventazqd://bookmarks" << "bookmarksunified";
        QTest::newRow("read a weak topic") << "morventazqd://notes/topic/top-card-cad" << "notestopiclist";
        QTest::newRow("a bookmarked question") << "morventazqd://mcq/q-card-1" << "mcqPassport";
    }
    void theSandboxsLinksOpenTheirPages() {
        QFETCH(QString, link);
        QFETCH(QString, route);
        const auto reached = deep_link_grammar::match(QUrl(link));
        QVERIFY2(reached, qPrintable(link + QStringLiteral(": no match")));
        QCOMPARE(reached->route, route);
        QVERIFY2(routes_.contains(route), qPrintable(route + QStringLiteral(" is no route of the program")));
    }

    // A link added to the seed data or written by a route, or by the program, that matches no
    // row or names a route the program lacks fails here, before a student taps it.
    void everyLinkCarriedOpensAPage() {
        const QStringList links = seededLinks() + writtenLinks(QStringLiteral("sandbox/routes")) + writtenLinks(QStringLiteral("app"));
        QVERIFY(links.size() > 10);
        for (const QString& link : links) {
            const auto reached = deep_link_grammar::match(QUrl(link));
            QVERIFY2(reached, qPrintable(link + QStringLiteral(": no match")));
            QVERIFY2(routes_.contains(reached->route), qPrintable(link + QStringLiteral(" → ") + reached->route));
        }
    }
};

REGISTER_TEST(SandboxLinksTest);

#include "sandbox_links_test.moc"
