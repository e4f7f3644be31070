#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <memory>
#include <vector>

#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/smart_content/smart_content.h"
#include "tests/main_road/main_road_world.h"
#include "tests/route_walk/route_walk_page.h"
#include "tests/route_walk/route_walk_rows.h"
#include "tests/route_walk/route_walk_start.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {

// A 4K window at scale 1: the widest a student's desktop gives a page.
constexpr QSize kWide(3840, 2160);
// How far a control or text may stand past the content column: the page's own sides (16 to 24)
// and the room of a card's shadow.
constexpr int kSlack = 40;
constexpr int kStepMs = 15000;
// How long a page may take to finish its first loads from the sandbox and show its title.
constexpr int kSettleMs = 20000;

// Pages that lay out a width of their own on a wide window, with the reason.
const QHash<QString, QString>& ownWidths() {
    static const QString home = QStringLiteral("the home keeps a wider column of its own, its cards in one grid");
    static const QString signIn = QStringLiteral("a sign-in page lays the brand panel beside its own column of at most 600");
    static const QString solution = QStringLiteral("a solution page splits a wide window between the question and its explanation");
    static const QString player = QStringLiteral("the lecture player gives the video the width and keeps its side panel beside it");
    static const QHash<QString, QString> rows = {
        {QStringLiteral("home"), home},
        {QStringLiteral("dashboard"), home},
        {QStringLiteral("login"), signIn},
        {QStringLiteral("registration"), signIn},
        {QStringLiteral("verifyotpphone"), signIn},
        {QStringLiteral("practiceSolutionTestExams"), solution},
        {QStringLiteral("mockPracticeSolutionTestExams"), solution},
        {QStringLiteral("practiceSolutionCustomTestExams"), solution},
        {QStringLiteral("customtestsolutionreport"), solution},
        {QStringLiteral("quizsolutionreportscreen"), solution},
        {QStringLiteral("solutionmasterreport"), solution},
        {QStringLiteral("videoplaydetail"), player},
        {QStringLiteral("videoplaydetaillegacy"), player},
        {QStringLiteral("liveClassZoomMeeting"), QStringLiteral("the meeting fills the window with its own controls")},
    };
    return rows;
}

// Pages whose body lays out a width of its own while the bars below it keep the column: an
// attempt's question fills its pane beside the palette, its floating previous and next sit at
// the pane's corners, and its bottom bar keeps its controls under a column in the pane's middle.
const QStringList& ownBodies() {
    static const QStringList rows = {QStringLiteral("testExams"),         QStringLiteral("customTestExams"),
                                     QStringLiteral("testMasterExams"),   QStringLiteral("quizTestExamScreen"),
                                     QStringLiteral("featuredTestExams"), QStringLiteral("PracticeCustomTestExamScreen"),
                                     QStringLiteral("practicemastertestExams"), QStringLiteral("examScreen")};
    return rows;
}

// One piece a student reads or presses: a text, a control, a field, a list.
bool isAtom(const QWidget* w) {
    return qobject_cast<const KitText*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const SmartContent*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Inside another piece (a label in a button): the outer one is measured.
bool insideAtom(const QWidget* w, const QWidget* page) {
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (isAtom(p)) return true;
    return false;
}

// Whether `layout` or a layout nested in it lays out `w`.
bool laysOut(const QLayout* layout, const QWidget* w) {
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && laysOut(item->layout(), w))) return true;
    }
    return false;
}

// Floats over the page at a corner of the window, placed by hand and not by its parent's layout
// (a floating action button, the tutor's Ask button the student may drag).
bool floats(const QWidget* w, const QWidget* page) {
    for (const QWidget* p = w; p && p != page; p = p->parentWidget()) {
        if (p->inherits("DuzeriAware")) return true;
        const QWidget* parent = p->parentWidget();
        if (parent && parent->layout() && !laysOut(parent->layout(), p) && !qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            return true;
    }
    return false;
}

// The page's scrolling body: its largest visible scroll area that is not a text field.
QAbstractScrollArea* bodyOf(QWidget* page) {
    QAbstractScrollArea* body = nullptr;
    qint64 most = 0;
    for (QAbstractScrollArea* area : page->findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible() || qobject_cast<QTextEdit*>(area) || qobject_cast<QPlainTextEdit*>(area)) continue;
        const qint64 size = qint64(area->width()) * area->height();
        if (size > most) most = size, body = area;
    }
    return body;
}

struct Stray {
    QString what;
    QRect box;
};

// Where the column of a bar or row outside the body is centred: over the widest strip holding
// it that runs at least the body's width (a bar under the question and its side panel both is
// centred on the window), else over the body (the pane beside a side panel, or the page).
QRect stripOf(const QWidget* w, const QWidget* page, const QAbstractScrollArea* body, const QRect& span) {
    QRect strip = span;
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        if (body && (p == body || p->isAncestorOf(body))) break;
        const QRect r(p->mapTo(page, QPoint()), p->size());
        if (r.width() >= span.width() - 2 * kSlack && r.width() >= strip.width()) strip = r;
    }
    return strip;
}

// The pieces of the page's body, of a row above it (its chips, tabs, search field) and of a bar
// below it that stand outside the content column, in the page's coordinates. The column is
// centred over the body (the width of the page, or of the pane beside a side panel, less the
// column's, shared between the sides) or over the bar that holds a piece; pieces beside the
// body (a side panel) are the panel's. The app bar, the part that holds the way back, is the
// window's, not the column's. `barsOnly`: the body and the rows above it lay out a width of their own,
// only the bars below are measured.
QList<Stray> outsideTheColumn(QWidget* page, bool barsOnly) {
    const int cap = PageScroll::columnMaxWidth(page);
    QAbstractScrollArea* body = bodyOf(page);
    const QRect span = body ? QRect(body->mapTo(page, QPoint()), body->size()) : page->rect();
    const int bodyTop = body ? span.top() : route_walk::RoutePage::kTopBand;
    const int bodyBottom = body ? span.bottom() + 1 : route_walk::RoutePage::kTopBand;
    // The app bar: the widest part of the page that holds the way back and not the body (a
    // header with the title and its line under it), or the way back's own band.
    const QWidget* bar = route_walk::RoutePage(page).backControl();
    for (const QWidget* p = bar ? bar->parentWidget() : nullptr; p && p != page && !(body && (p == body || p->isAncestorOf(body))); p = p->parentWidget())
        bar = p;
    const int barBottom = bar ? bar->mapTo(page, QPoint(0, bar->height())).y() : bodyTop;
    QList<Stray> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!isAtom(w) || !w->isVisible() || w->visibleRegion().isEmpty() || insideAtom(w, page) || floats(w, page)) continue;
        const QRect box = w->visibleRegion().boundingRect().translated(w->mapTo(page, QPoint()));
        const bool inBody = body && (body == w || body->isAncestorOf(w));
        const bool besideBody = box.right() < span.left() || box.left() > span.right();
        const bool below = !inBody && !besideBody && box.top() >= bodyBottom - 1;
        const bool above = !inBody && !besideBody && !below && box.top() >= barBottom && box.bottom() <= bodyTop + 1;
        if (barsOnly ? !below : !(inBody || below || above)) continue;
        const QRect strip = inBody ? span : stripOf(w, page, body, span);
        const int left = strip.left() + (strip.width() - cap) / 2 - kSlack, right = strip.left() + (strip.width() + cap) / 2 + kSlack;
        if (box.left() >= left && box.right() <= right) continue;
        QString name = w->accessibleName();
        if (const auto* text = qobject_cast<const KitText*>(w); text && name.isEmpty()) name = text->text();
        if (const auto* label = qobject_cast<const QLabel*>(w); label && name.isEmpty()) name = label->text();
        const QString where = below && body ? QStringLiteral(" (bar below the body)") : above ? QStringLiteral(" (row above the body)") : QString();
        out.append({QStringLiteral("%1 \"%2\"%3 at %4..%5, outside %6..%7")
                        .arg(QString::fromLatin1(w->metaObject()->className()), name.simplified().left(40), where)
                        .arg(box.left()).arg(box.right()).arg(left).arg(right),
                    box});
    }
    return out;
}

// The least room between a page's back button and its title, a row's ordinary gap: closer, the
// title touches the button's hover and focus ring.
constexpr int kTitleGap = 6;

// Where the page's title, on the back button's line of its top band, stands closer to the
// button than the kit's gap ("" when it stands clear, or the page has no such title).
QString titleTouchingTheBack(QWidget* page) {
    const route_walk::RoutePage shown(page);
    const QWidget* back = shown.backControl();
    if (!back) return {};
    const QRect button(back->mapTo(page, QPoint()), back->size());
    if (button.top() > route_walk::RoutePage::kTopBand) return {};
    const route_walk::ShownText* nearest = nullptr;
    for (const route_walk::ShownText& t : shown.texts()) {
        const bool sameLine = t.rect.top() < button.bottom() && t.rect.bottom() > button.top();
        if (t.inControl || !sameLine || t.rect.left() <= button.center().x()) continue;
        if (!nearest || t.rect.left() < nearest->rect.left()) nearest = &t;
    }
    if (!nearest) return {};
    const int gap = nearest->rect.left() - button.right() - 1;
    if (gap >= kTitleGap) return {};
    return QStringLiteral("the title \"") + nearest->text.left(40) + QStringLiteral("\" stands ") + QString::number(gap) +
           QStringLiteral(" from the back button, less than ") + QString::number(kTitleGap);
}

}  // namespace

// On a very wide window (4K at scale 1 and at scale 2) every page's title stands clear of its back
// button, and every page's body, the rows above it and its bottom bar keep to the content column, centred, with the room beside it left to the page's
// background, as the home keeps its own; a page that lays out its own width (the players, a split
// view) is named with its reason, and an attempt, whose question fills its pane, keeps its bars.
class RouteWidthWalkTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;
    std::vector<QCoro::Task<QVariant>> pushed_;

    Navigator* navigator() const { return qobject_cast<Navigator*>(world_->navigator()); }

    // The table's rows and any other row the program registers, less those that are parts of a
    // page, leave by themselves or only their own module can open.
    static QStringList pageRows() {
        QStringList names;
        for (const route_walk::TableRow& row : route_walk::tableRows()) names << row.name;
        for (const QString& name : Routes::rowNames())
            if (!names.contains(name)) names << name;
        names.removeIf([](const QString& name) {
            return route_walk::pageParts().contains(name) || route_walk::leavesByItself().contains(name) ||
                   route_walk::openedFromTheirModules().contains(name) || route_walk::pagesWithoutBack().contains(name);
        });
        return names;
    }

    // What of `page` stands outside the column ("" when nothing); a picture of the window is
    // kept under screenshots/route-width as `name` when something does.
    QString straysOn(QWidget* page, const QString& name, bool barsOnly) const {
        const QList<Stray> strays = outsideTheColumn(page, barsOnly);
        if (strays.isEmpty()) return {};
        const QString dir = build_paths::built(QStringLiteral("screenshots/route-width"));
        QDir().mkpath(dir);
        (void)testing_support::saveShot(world_->window()->grab().scaledToWidth(1920, Qt::SmoothTransformation),
                                        dir + QLatin1Char('/') + QString(name).remove(QLatin1Char('/')) + QStringLiteral(".png"));
        QStringList seen;
        for (const Stray& s : strays.mid(0, 6)) seen << s.what;
        return QStringLiteral("%1 of its pieces stand outside the column: %2").arg(strays.size()).arg(seen.join(QLatin1String("; ")));
    }

private slots:
    void initTestCase() {
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        route_walk::setSandboxOrigin(world_->sandbox().baseUrl().toString(QUrl::StripTrailingSlash));
        QVERIFY(world_->startProgram());
        QVERIFY(route_walk::signInAsTheDemoStudent(*world_, kStepMs));
        route_walk::answerFirstRun(*world_);
        Navigator::setAnimationsEnabled(false);
        world_->window()->resize(kWide);
        QTRY_COMPARE(world_->window()->size(), kWide);
        QVERIFY(navigator());
    }
    void cleanupTestCase() {
        if (Navigator* nav = navigator()) nav->popUntil([](const PageRoutePtr&) { return false; });
        pushed_.clear();
        world_.reset();
    }
    void cleanup() {
        route_walk::backHome(*world_, pushed_);
        world_->window()->resize(kWide);
    }

    void everyPageKeepsTheColumn_data() {
        QTest::addColumn<QString>("route");
        for (const QString& name : pageRows()) QTest::newRow(qPrintable(name)) << name;
    }
    void everyPageKeepsTheColumn() {
        QFETCH(QString, route);
        if (const QString own = ownWidths().value(route); !own.isEmpty()) QSKIP(qPrintable(own));
        Navigator* nav = navigator();
        QVERIFY(nav);
        const int depth = nav->depth();
        const int overlays = Overlays::openCount(nav);
        pushed_.push_back(nav->pushNamed(route, route_walk::goodArguments(route)));
        const auto grew = [&] { return navigator() && navigator()->depth() > depth && navigator()->topPage(); };
        (void)QTest::qWaitFor([&] { return grew() || (navigator() && Overlays::openCount(navigator()) > overlays); }, 5000);
        if (!grew()) (void)QTest::qWaitFor(grew, 1500);
        // A row that opens a sheet or a dialog over the page below: the overlay has its own width.
        if (!grew() && Overlays::openCount(navigator()) > overlays) QSKIP("it opens a sheet or a dialog");
        QVERIFY2(grew(), "no page came");
        QWidget* page = navigator()->topPage();
        const route_walk::RoutePage shown(page);
        const bool untitled = route_walk::untitledPages().contains(route);
        (void)QTest::qWaitFor([&] { return !shown.loading() && (untitled ? shown.showsSomething() : !shown.title().isEmpty()); }, kSettleMs);
        // A tour's offer or a notice that came with the page is put aside, as a student would.
        while (Overlays::dismissTop(navigator())) QTest::qWait(20);
        QTest::qWait(100);  // the last layouts of what came in
        // A launcher that hands over to the page it opens is read there, in its own row.
        if (navigator()->topPage() != page) QSKIP("the page handed over to another by itself");
        // The 4K window at scale 1, then as a 4K screen at scale 2 lays the page out (half its
        // logical width).
        for (const QSize size : {kWide, kWide / 2}) {
            world_->window()->resize(size);
            QTRY_COMPARE(page->width(), size.width());
            QTest::qWait(50);  // the pages that place their parts on a resize have done so
            const QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            const QString strays = straysOn(page, route + QLatin1Char('_') + where, ownBodies().contains(route));
            QVERIFY2(strays.isEmpty(), qPrintable(where + QStringLiteral(": ") + strays));
            // The page's title keeps its room beside the back button at every width.
            const QString touching = titleTouchingTheBack(page);
            QVERIFY2(touching.isEmpty(), qPrintable(where + QStringLiteral(": ") + touching));
        }
    }
};

REGISTER_TEST(RouteWidthWalkTest);
#include "route_width_walk_test.moc"
