#include <QApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_category_store.h"
#include "app/modules/notes_library/view/notes_home_lists.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_home_screen.h"
#include "app/modules/notes_library/view/notes_progress_hero.h"
#include "app/modules/notes_library/view/notes_recent_list.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/services/recents/recent_notes_service.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/fold_chevron.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_spinner.h"
#include "app/helpers/haptics.h"
#include <QScopeGuard>
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "tests/app/modules/notes_library/notes_library_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using notes_library_testing::NotesWorld;
using notes_home::CategoryFilter;
using testing_support::awaitTask;

namespace {

// Every text shown under `root` now.
QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const KitText* t : root->findChildren<KitText*>())
        if (t->isVisible()) texts << t->text();
    return texts;
}

bool toastSays(const QWidget* context, const QString& prefix) {
    for (const auto* toast : BottomToast::visibleToasts(context))
        if (toast->message().startsWith(prefix)) return true;
    return false;
}

void clickVisible(NotesWorld& w, const QString& name) {
    QWidget* target = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((target = w.find<QWidget>(name)) != nullptr, 10000);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// The shown icon button with this tooltip, if any.
IconButton* visibleButton(const QWidget* root, const QString& tooltip) {
    for (IconButton* b : root->findChildren<IconButton*>())
        if (b->isVisible() && b->toolTip() == tooltip) return b;
    return nullptr;
}

using notes_home_parts::TopCard;

// The plan cards on the page (two for a moment while a new drawing replaces the old one).
QList<TopCard*> planCards(const QWidget* home) {
    QList<TopCard*> cards;
    for (TopCard* card : home->findChildren<TopCard*>())
        if (card->isVisible() && card->header()->accessibleName() == QLatin1String("Today's plan")) cards << card;
    return cards;
}

TopCard* fadingCard(const QWidget* home) {
    for (TopCard* card : home->findChildren<TopCard*>())
        if (card->fading()) return card;
    return nullptr;
}


RecentNoteEntry recentNote(int i) {
    RecentNoteEntry e;
    e.titleId = QStringLiteral("recent-%1").arg(i);
    e.title = QStringLiteral("Recent note %1").arg(i);
    e.contentUrl = QStringLiteral("uploads/recent-%1.pdf").arg(i);
    return e;
}

}  // namespace

// The notes home against the sandbox for a new student (nothing read, nothing bookmarked): the
// tree's empty states by filter, the subcategory fetch and its failure, the top cards' lines and
// the reading statistics sheet.
class NotesHomeScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        sandbox_->reset();
        clearFaults();
    }

    void emptyStateFollowsTheFilter_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("all") << int(CategoryFilter::all) << QString() << QString();
        QTest::newRow("bookmarked") << int(CategoryFilter::bookmarked) << "No bookmarked categories yet"
                                    << "Bookmark a topic from the reader to see it here.";
        QTest::newRow("in progress") << int(CategoryFilter::inProgress) << "Nothing in progress"
                                     << "Open a chapter to start reading.";
        QTest::newRow("completed") << int(CategoryFilter::completed) << "Nothing completed yet"
                                   << "Mark a chapter as read to surface it here.";
    }
    // A new student has read nothing: every filter but "All" leaves the tree empty, each with its
    // own words; "All" lists the whole catalogue.
    void emptyStateFollowsTheFilter() {
        QFETCH(int, filter);
        QFETCH(QString, title);
        QFETCH(QString, message);
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(w.store().notescategory().size() == 4, 10000);
        home->setFilter(CategoryFilter(filter));
        // The new drawing shows on the next turn of the event loop.
        const QString expected = title.isEmpty() ? QStringLiteral("4 subjects") : title;
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(expected), 5000);
        QTest::qWait(50);
        const QStringList texts = shownTexts(home);
        const QStringList allEmpty{"No notes available", "No bookmarked categories yet", "Nothing in progress", "Nothing completed yet"};
        for (const QString& empty : allEmpty) QCOMPARE(texts.contains(empty), empty == title);
        if (!message.isEmpty()) QVERIFY(texts.contains(message));
        QCOMPARE(w.find<QWidget>(QStringLiteral("category:cat-card")) != nullptr, title.isEmpty());
        // The coverage card counts the whole catalogue whatever the filter.
        QVERIFY(texts.contains(QStringLiteral("4 subjects")));
    }

    // The filter chips keep one row: on a narrow window it scrolls sideways, Tab brings the last
    // chip into view and Space chooses it; on a wide one everything fits.
    void filterChipsScrollSideways() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("4 subjects")), 10000);
        auto chipsArea = [&] { return w.find<QScrollArea>(QStringLiteral("filterChips")); };
        QTRY_VERIFY_WITH_TIMEOUT(chipsArea() != nullptr, 5000);
        QCOMPARE(chipsArea()->horizontalScrollBar()->maximum(), 0);
        {
            // 16 units part the last top card from the chips themselves.
            QScrollArea* row = chipsArea();
            QWidget* column = row->parentWidget();
            const int at = column->layout()->indexOf(row);
            QVERIFY(at > 0);
            QWidget* above = column->layout()->itemAt(at - 1)->widget();
            QVERIFY(above);
            const auto* first = row->widget()->findChildren<notes_view::FilterChip*>().first();
            QCOMPARE(first->mapTo(column, QPoint(0, 0)).y() - (above->geometry().bottom() + 1), 16);
        }
        w.window()->resize(340, 700);
        QTRY_VERIFY_WITH_TIMEOUT(chipsArea()->horizontalScrollBar()->maximum() > 0, 5000);
        QScrollArea* area = chipsArea();
        const QList<notes_view::FilterChip*> chips = area->widget()->findChildren<notes_view::FilterChip*>();
        QCOMPARE(chips.size(), 4);
        // The four chips stay on one line.
        for (const notes_view::FilterChip* chip : chips) QCOMPARE(chip->y(), chips.first()->y());
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        chips.at(2)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chips.at(2), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), chips.at(3));
        QVERIFY(area->horizontalScrollBar()->value() > 0);
        const QRect seen = area->viewport()->rect();
        QVERIFY(seen.contains(QRect(chips.at(3)->mapTo(area->viewport(), QPoint(0, 0)), chips.at(3)->size())));
        QTest::keyClick(chips.at(3), Qt::Key_Space);
        QCOMPARE(home->filter(), CategoryFilter::completed);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("Nothing completed yet")), 5000);
    }

    // Tapping a top card turns its arrow half a turn over 180 ms and fades its content in over
    // 220 ms; closing fades the content out before hiding it; a drawing for any other reason
    // shows the card as it is, without a fade.
    void topCardTurnsAndFades() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("2 steps · ~50m")), 10000);
        QTRY_COMPARE(planCards(home).size(), 1);
        QVERIFY(!planCards(home).first()->body());
        QCOMPARE(planCards(home).first()->arrow()->angle(), 0.0);

        home->toggleTop(QStringLiteral("ai"));
        TopCard* opening = fadingCard(home);
        QVERIFY(opening);
        QCOMPARE(opening->body()->motion().durationMs, 220);
        QVERIFY(opening->body()->motion().fade);
        QCOMPARE(opening->arrow()->durationMs(), 180);
        QVERIFY(opening->arrow()->isOpen());
        QVERIFY(opening->body()->folding());
        QVERIFY(opening->body()->shown() < 1);
        QVERIFY(opening->body()->content()->graphicsEffect());
        QTRY_VERIFY_WITH_TIMEOUT(!opening->fading(), 5000);
        QVERIFY(opening->body()->content()->isVisible());
        QVERIFY(!opening->body()->content()->graphicsEffect());
        QCOMPARE(opening->body()->height(), opening->body()->content()->height());
        QCOMPARE(opening->arrow()->angle(), 180.0);

        home->setFilter(CategoryFilter::all);
        QCOMPARE(fadingCard(home), nullptr);
        QTRY_COMPARE(planCards(home).size(), 1);
        QCOMPARE(planCards(home).first()->arrow()->angle(), 180.0);

        home->toggleTop(QStringLiteral("ai"));
        TopCard* closing = fadingCard(home);
        QVERIFY(closing);
        QVERIFY(!closing->arrow()->isOpen());
        QVERIFY(closing->arrow()->turning());
        QTRY_VERIFY_WITH_TIMEOUT(closing->isVisible(), 5000);
        QVERIFY(closing->body()->content()->isVisible() || !closing->body()->folding());
        QTRY_VERIFY_WITH_TIMEOUT(!closing->fading(), 5000);
        QVERIFY(!closing->body()->isVisible());
        QCOMPARE(closing->arrow()->angle(), 0.0);
    }

    // A category row and a recent row the student opens or closes turn their arrow over 180 ms
    // and fold their body in or out over 220 ms with a fade; a drawing for any other reason
    // shows them as they are.
    void rowsTurnAndFold() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("category:cat-card")) != nullptr, 10000);
        const auto folding = [&](QWidget* root, const QString& name) -> FoldBox* {
            for (FoldBox* f : root->findChildren<FoldBox*>(name))
                if (f->folding()) return f;
            return nullptr;
        };
        home->toggleCategory(QStringLiteral("cat-card"));
        FoldBox* body = folding(home, QStringLiteral("categoryBody"));
        QVERIFY(body);
        QCOMPARE(body->motion().durationMs, 220);
        QVERIFY(body->motion().fade);
        auto* arrow = body->parentWidget()->findChild<FoldChevron*>();
        QVERIFY(arrow && arrow->turning() && arrow->isOpen());
        QCOMPARE(arrow->durationMs(), 180);
        QTRY_VERIFY_WITH_TIMEOUT(!folding(home, QStringLiteral("categoryBody")), 5000);
        home->setFilter(CategoryFilter::all);
        QVERIFY(!folding(home, QStringLiteral("categoryBody")));

        RecentNoteEntry entry;
        entry.titleId = QStringLiteral("n1");
        entry.title = QStringLiteral("Valves");
        NotesRecentList still({entry}, {QStringLiteral("n1")}, {});
        still.show();
        QVERIFY(!folding(&still, QStringLiteral("recentDetails")));
        NotesRecentList opened({entry}, {QStringLiteral("n1")}, {}, QStringLiteral("n1"));
        opened.show();
        QVERIFY(folding(&opened, QStringLiteral("recentDetails")));
        QVERIFY(opened.findChild<FoldChevron*>()->turning());
    }

    // A failed fetch says so and leaves the category empty, reopening it asks nothing more, and
    // only a refresh lets the next opening fetch again.
    void subcategoriesFetchOnceUntilRefresh() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(!w.store().notescategory().isEmpty(), 10000);
        fault(QStringLiteral("/v3/getPdfCategoryId"), "html", 40);
        const int before = faultsLeft();
        QVERIFY(before > 0);
        clickVisible(w, QStringLiteral("category:cat-card"));
        QTRY_VERIFY_WITH_TIMEOUT(toastSays(home, QStringLiteral("Couldn't load subcategories: ")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("No subcategories yet")), 5000);
        const int afterFirst = faultsLeft();
        QVERIFY(afterFirst < before);
        home->toggleCategory(QStringLiteral("cat-card"));
        QVERIFY(!home->isCategoryOpen(QStringLiteral("cat-card")));
        home->toggleCategory(QStringLiteral("cat-card"));
        QVERIFY(home->isCategoryOpen(QStringLiteral("cat-card")));
        QTest::qWait(300);
        QCOMPARE(faultsLeft(), afterFirst);
        QVERIFY(shownTexts(home).contains(QStringLiteral("No subcategories yet")));

        clearFaults();
        home->refresh();
        QVERIFY(!home->isCategoryOpen(QStringLiteral("cat-card")));
        QTRY_VERIFY_WITH_TIMEOUT(!w.store().isLoading(), 10000);
        clickVisible(w, QStringLiteral("category:cat-card"));
        QTRY_VERIFY_WITH_TIMEOUT(w.find<QWidget>(QStringLiteral("subcategory:sub-card-1")) != nullptr, 10000);
        // Chosen under a filter, a subcategory opens its topic list on the matching tab.
        home->setFilter(CategoryFilter::all);
        clickVisible(w, QStringLiteral("subcategory:sub-card-1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 5000);
        QCOMPARE(w.opened.last().second.value("initialTab").toString(), QStringLiteral("all"));
    }

    // A note read part of the way moves its subcategory's ring, and the ring says what its bare
    // figure counts: the share read, with the finished and begun notes behind it.
    // The heat map's percentages stand in tabular figures, in the success colour above half read
    // and muted at half or less.
    void coveragePercentInTabularFigures() {
        auto categoryOf = [](const QString& name, qint64 notes, qint64 done) {
            NotesCategoryModel c;
            c.sid = name;
            c.categoryName = name;
            c.Notes = notes;
            c.completedPdfCount = done;
            return c;
        };
        QWidget host;
        QWidget* list = notes_home_lists::coverageList({categoryOf(QStringLiteral("Half"), 10, 5), categoryOf(QStringLiteral("More"), 100, 51)},
                                                       [](const QString&) {}, &host);
        QHash<QString, KitText*> byText;
        for (KitText* t : list->findChildren<KitText*>(QStringLiteral("coveragePercent"))) byText.insert(t->text(), t);
        QCOMPARE(byText.size(), 2);
        for (const auto& [text, good] : {std::pair{QStringLiteral("50%"), false}, std::pair{QStringLiteral("51%"), true}}) {
            KitText* percent = byText.value(text);
            QVERIFY2(percent, qPrintable(text));
            const TextStyle style = percent->textStyle();
            QVERIFY(style.fontFeatures.contains(QStringLiteral("tnum")));
            QCOMPARE(style.font.families().value(0), QStringLiteral("Jost Tabular"));
            QCOMPARE(style.color, good ? AppTokens::success(percent) : AppTokens::muted(percent));
            QCOMPARE(style.font.pixelSize(), AppTokens::caption(percent).font.pixelSize());
        }
    }

    // A category's heading, light and dark: the book stands on an accent-soft square; the
    // bookmark count (accent) and "Done" (success, with a check) are badges on their tone's soft
    // token without an outline; the priority pill keeps its tint of the server's colour.
    void categoryHeadingWearsTheSoftTokens() {
        for (bool dark : {false, true}) {
            NotesWorld w(*sandbox_, dark);
            auto* page = new QWidget;
            QWidget& host = *page;
            NotesCategoryModel c;
            c.sid = QStringLiteral("cat");
            c.categoryName = QStringLiteral("Cardiology");
            c.Notes = 4;
            c.completedPdfCount = 4;
            c.bookmarkPdfCount = 2;
            c.priorityLabel = QStringLiteral("High yield");
            c.priorityColor = QStringLiteral("#E5534B");
            auto* column = new QVBoxLayout(&host);
            column->setContentsMargins(16, 16, 16, 16);
            column->addLayout(notes_home_parts::categoryHeading(c, &host));
            column->addStretch(1);
            w.showPage(page);
            // The rounded box holding a text or an icon of this name, if any.
            const auto boxHolding = [&host](const QString& what) -> RoundedBox* {
                for (RoundedBox* box : host.findChildren<RoundedBox*>()) {
                    for (const KitText* t : box->findChildren<KitText*>())
                        if (t->text() == what) return box;
                    for (const KitIconView* i : box->findChildren<KitIconView*>())
                        if (i->name() == what) return box;
                }
                return nullptr;
            };
            RoundedBox* tile = boxHolding(QStringLiteral("menu_book"));
            QVERIFY(tile);
            QCOMPARE(tile->fillColour(), AppTokens::accentSoft(tile));
            QCOMPARE(tile->findChild<KitIconView*>()->color(), AppTokens::accent(tile));
            struct Badge {
                const char* text;
                const char* icon;
                QColor (*ink)(const QObject*);
                QColor (*ground)(const QObject*);
            };
            for (const Badge& b : {Badge{"2", "bookmark", &AppTokens::accent, &AppTokens::accentSoft},
                                   Badge{"Done", "check", &AppTokens::success, &AppTokens::successSoft}}) {
                RoundedBox* badge = boxHolding(QString::fromLatin1(b.text));
                QVERIFY2(badge, b.text);
                QCOMPARE(badge->fillColour(), b.ground(badge));
                QVERIFY(!badge->outlineColour().isValid());
                QCOMPARE(badge->findChild<KitText*>()->textStyle().color, b.ink(badge));
                const KitIconView* icon = badge->findChild<KitIconView*>();
                QVERIFY(icon);
                QCOMPARE(icon->name(), QString::fromLatin1(b.icon));
                QCOMPARE(icon->color(), b.ink(badge));
            }
            bool priorityShown = false;
            for (const KitText* t : host.findChildren<KitText*>()) priorityShown |= t->text() == QLatin1String("High yield");
            QVERIFY(priorityShown);
            QVERIFY(!boxHolding(QStringLiteral("High yield")));
            QVERIFY(w.shot(QStringLiteral("category_heading_%1").arg(dark ? "dark" : "light")));
        }
    }

    // The progress card's figures stand in tabular figures: the count under the ring's
    // percentage (small, muted) and each tile's value (bold, 700).
    void progressFiguresInTabularFigures() {
        NotesProgressHero::Figures figures;
        figures.progress.done = 3;
        figures.progress.total = 12;
        figures.progress.ratio = 0.25;
        figures.progress.percent = 25;
        figures.streak = 2;
        figures.totalReadingSeconds = 600;
        figures.lastTitle = QStringLiteral("Heart failure");
        NotesProgressHero hero(figures, {[] {}, [] {}});
        auto* ring = hero.findChild<notes_home_parts::ProgressRing*>();
        QVERIFY(ring);
        const TextStyle under = ring->underStyle();
        QVERIFY(under.fontFeatures.contains(QStringLiteral("tnum")));
        QCOMPARE(under.font.families().value(0), QStringLiteral("Jost Tabular"));
        QCOMPARE(under.font.pixelSize(), AppTokens::caption(ring).font.pixelSize());
        QCOMPARE(under.color, AppTokens::muted(ring));
        const QList<KitText*> values = hero.findChildren<KitText*>(QStringLiteral("heroStatValue"));
        QCOMPARE(values.size(), 4);
        for (KitText* value : values) {
            const TextStyle style = value->textStyle();
            QVERIFY2(style.fontFeatures.contains(QStringLiteral("tnum")), qPrintable(value->text()));
            QCOMPARE(style.font.families().value(0), QStringLiteral("Jost Tabular"));
            QCOMPARE(style.font.weight(), QFont::Bold);
        }
    }

    void readingRingSaysWhatItCounts() {
        NotesWorld w(*sandbox_);
        awaitTask(w.store().saveNoteProgress(QStringLiteral("lnote-card-acs-core"), 2));
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(!w.store().notescategory().isEmpty(), 10000);
        clickVisible(w, QStringLiteral("category:cat-card"));
        QWidget* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = w.find<QWidget>(QStringLiteral("subcategory:sub-card-1"))) != nullptr, 10000);
        QWidget* ring = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ring = row->findChild<QWidget*>(QStringLiteral("subProgressRing"))) != nullptr, 5000);
        static const QRegularExpression says(QStringLiteral("^([1-9][0-9]?)% read · 0 of [1-9][0-9]* notes finished, 1 in progress$"));
        QVERIFY2(says.match(ring->toolTip()).hasMatch(), qPrintable(ring->toolTip()));
        QCOMPARE(ring->accessibleName(), ring->toolTip());
    }

    void recentCardCountsEveryNote_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<int>("rows");
        QTest::newRow("one") << 1 << "1 note" << 1;
        QTest::newRow("twelve, eight shown") << 12 << "12 notes" << 8;
    }
    // The recent card counts every recent note while its strip lists the first eight.
    void recentCardCountsEveryNote() {
        QFETCH(int, count);
        QFETCH(QString, subtitle);
        QFETCH(int, rows);
        NotesWorld w(*sandbox_);
        for (int i = 0; i < count; ++i) awaitTask(RecentNotesService::instance().recordOpen(recentNote(i)));
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(subtitle), 10000);
        home->toggleTop(QStringLiteral("recent"));
        // The most recent first.
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("Recent note %1").arg(count - 1)), 5000);
        QTest::qWait(50);
        const QStringList texts = shownTexts(home);
        int listed = 0;
        for (int i = 0; i < count; ++i)
            if (texts.contains(QStringLiteral("Recent note %1").arg(i))) ++listed;
        // The last-read tile of the progress card is closed, so only the strip names notes.
        QCOMPARE(listed, rows);
    }

    // A plan item opens its note in the reader by its id and PDF, with no page for a plain read;
    // the plan card's line counts the steps and minutes.
    void planItemOpensItsNote() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("2 steps · ~50m")), 10000);
        home->toggleTop(QStringLiteral("ai"));
        HoverTapArea* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (HoverTapArea* a : home->findChildren<HoverTapArea*>())
                if (a->isVisible() && a->accessibleName() == QLatin1String("Acute coronary syndromes: core concepts")) row = a;
            return row != nullptr;
        }(), 5000);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 5000);
        QCOMPARE(w.opened.last().first, notes_library::readerRoute());
        const QVariantMap args = w.opened.last().second;
        QCOMPARE(args.value("contentId").toString(), QStringLiteral("lnote-card-acs-core"));
        QCOMPARE(args.value("titleId").toString(), QStringLiteral("lnote-card-acs-core"));
        QVERIFY(args.value("contentUrl").toString().endsWith(QLatin1String("/media/pdf/cardiology-notes.pdf")));
        QVERIFY(!args.contains(QStringLiteral("pageNo")));
        QCOMPARE(args.value("topic_name").toString(), QString());
    }

    // A refresh shows busy until all four loads have ended: its button gives way to a turning
    // indicator while the plan is still on its way, and comes back once it lands.
    void refreshShowsBusyUntilTheLoadsEnd() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(!w.store().notescategory().isEmpty() && !home->isPlanLoading(), 10000);
        auto* button = home->findChild<QWidget*>(QStringLiteral("notesHomeRefresh"));
        auto* spinner = home->findChild<KitSpinner*>(QStringLiteral("notesHomeRefreshing"));
        QVERIFY(button && spinner);
        QVERIFY(button->isVisible() && !spinner->isVisible());
        fault(QStringLiteral("/notes/study-plan"), "slow_body", 1, 1500);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(home->isRefreshing());
        QVERIFY(spinner->isVisible() && !button->isVisible());
        QTest::qWait(700);
        QVERIFY(home->isRefreshing());
        QTRY_VERIFY_WITH_TIMEOUT(!home->isRefreshing(), 10000);
        QVERIFY(button->isVisible() && !spinner->isVisible());
        clearFaults();
    }

    // Opening or closing a category ticks; a category without an id does nothing, so no tick.
    void onlyACategoryThatOpensTicks() {
        NotesWorld w(*sandbox_);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(!w.store().notescategory().isEmpty(), 10000);
        QList<Haptics::Kind> ticks;
        Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks.append(k); });
        const auto quiet = qScopeGuard([] { Haptics::setPlayer({}); });
        home->toggleCategory(QString());
        QVERIFY(ticks.isEmpty());
        clickVisible(w, QStringLiteral("category:cat-card"));
        QCOMPARE(ticks, QList<Haptics::Kind>{Haptics::Kind::selection});
        QVERIFY(home->isCategoryOpen(QStringLiteral("cat-card")));
    }

    // One plan request at a time: while the first load's answer is held, re-plans and a refresh
    // send nothing, and the card says it is personalizing; once the plan lands a re-plan asks the
    // server again, and while that one is held its button is off and a second re-plan is dropped.
    void replanInFlightIsDropped() {
        NotesWorld w(*sandbox_);
        // Every plan request from here on (the day's plan and a fresh one) answers 2.5 s late and
        // uses up one of these, so the count left says how many were sent.
        fault(QStringLiteral("/notes/study-plan"), "slow_body", 10, 2500);
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->isPlanLoading(), 10000);
        QVERIFY(shownTexts(home).contains(QStringLiteral("Personalizing...")));
        home->replan();
        home->replan();
        home->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("2 steps · ~50m")), 15000);
        QVERIFY(!home->isPlanLoading());
        QCOMPARE(faultsLeft(), 9);

        home->toggleTop(QStringLiteral("ai"));
        home->replan();
        QVERIFY(home->isPlanLoading());
        IconButton* replanButton = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((replanButton = visibleButton(home, QStringLiteral("Re-plan"))) != nullptr, 5000);
        QVERIFY(!replanButton->isEnabled());
        home->replan();
        QTRY_VERIFY_WITH_TIMEOUT(!home->isPlanLoading(), 15000);
        QCOMPARE(faultsLeft(), 8);
        QTRY_VERIFY_WITH_TIMEOUT((replanButton = visibleButton(home, QStringLiteral("Re-plan"))) && replanButton->isEnabled(), 5000);
    }

    // The sheet of a device that has logged no reading: dashes for every figure but the count of
    // notes opened.
    void readingStatisticsSheet() {
        NotesWorld w(*sandbox_);
        awaitTask(RecentNotesService::instance().recordOpen(recentNote(1)));
        auto* home = new NotesHomeScreen();
        w.showPage(home);
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("1 note")), 10000);
        home->toggleTop(QStringLiteral("hero"));
        clickVisible(w, QStringLiteral("progressRing"));
        QWidget* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = w.find<QWidget>(QStringLiteral("readingStats"))) != nullptr, 5000);
        const QStringList texts = shownTexts(sheet);
        for (const char* label : {"Your Reading", "Total time invested", "This week", "This month", "Active days (30d)", "Notes opened"})
            QVERIFY2(texts.contains(QString::fromUtf8(label)), label);
        QCOMPARE(texts.count(QStringLiteral("—")), 4);
        QVERIFY(texts.contains(QStringLiteral("1")));
        // Each row's value: the small title, extra bold, in tabular figures.
        const QList<KitText*> values = sheet->findChildren<KitText*>(QStringLiteral("statTileValue"));
        QCOMPARE(values.size(), 5);
        for (KitText* value : values) {
            const TextStyle style = value->textStyle();
            QVERIFY(style.fontFeatures.contains(QStringLiteral("tnum")));
            QCOMPARE(style.font.families().value(0), QStringLiteral("Jost Tabular"));
            QCOMPARE(style.font.weight(), QFont::ExtraBold);
            QCOMPARE(style.font.pixelSize(), AppTokens::titleSm(value).font.pixelSize());
        }
        // A bottom sheet with its handle, top corners rounded by 24.
        QVERIFY(sheet->findChild<sheet_parts::GrabHandle*>());
        QCOMPARE(sheet->property(kit_host::kSheetCornerRadiusProperty).toDouble(), 24.0);
        QVERIFY(Overlays::dismissTop(home));
    }

    // The home with its cards open, light and dark, at the two window sizes it must suit.
    void screenshotsAtBothSizes() {
        for (bool dark : {false, true}) {
            NotesWorld w(*sandbox_, dark);
            awaitTask(RecentNotesService::instance().recordOpen(recentNote(1)));
            auto* home = new NotesHomeScreen();
            w.showPage(home);
            QTRY_VERIFY_WITH_TIMEOUT(shownTexts(home).contains(QStringLiteral("4 subjects")), 10000);
            for (const char* key : {"hero", "ai", "recent"}) home->toggleTop(QString::fromLatin1(key));
            for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
                w.window()->resize(size);
                QVERIFY(w.shot(QStringLiteral("home_%1x%2_%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light")));
            }
        }
    }

private:
    QUrl adminUrl(const QString& path) const {
        QUrl url(sandbox_->api(QString()));
        url.setPath(path);
        return url;
    }
    void fault(const QString& path, const char* mode, int count, int durationMs = 0) {
        QString base = QUrl(sandbox_->api(QString())).path();
        if (base.endsWith(QLatin1Char('/'))) base.chop(1);
        Json body{{"path_prefix", (base + path).toStdString()}, {"mode", mode}, {"count", count}};
        if (durationMs > 0) body["duration_ms"] = durationMs;
        awaitTask(resilient_http_shim::send("POST", adminUrl(QStringLiteral("/__sandbox/faults")),
                                            HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
    }
    // The faults still to be served, over every switch set.
    int faultsLeft() {
        const HttpReply reply = awaitTask(resilient_http_shim::send("GET", adminUrl(QStringLiteral("/__sandbox/faults")), HttpHeaders{}, {}));
        const Json body = json_kit::parse(reply.body);
        const Json& list = body.is_object() ? body["data"] : body;
        int left = 0;
        if (list.is_array())
            for (const Json& f : list) left += f.value("remaining", 0);
        return left;
    }
    void clearFaults() {
        awaitTask(resilient_http_shim::send("DELETE", adminUrl(QStringLiteral("/__sandbox/faults")), HttpHeaders{}, {}));
    }

    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
};

REGISTER_TEST(NotesHomeScreenTest);
#include "notes_home_screen_test.moc"
