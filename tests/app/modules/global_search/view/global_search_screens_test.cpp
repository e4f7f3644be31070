#include <QApplication>
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include "app/helpers/theme_context.h"
#include <cstdlib>
#include <utility>
#include "app/models/test_exam_paper_list_model.h"

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/global_search/store/global_search_store.h"
#include "app/modules/global_search/store/mcq_passport_store.h"
#include "app/modules/global_search/view/global_search_overlay.h"
#include "app/modules/global_search/view/mcq_passport_screen.h"
#include "app/modules/global_search/view/search_screen.h"
#include "app/modules/global_search/view/did_you_mean_banner.h"
#include "app/modules/global_search/view/saved_search_row.h"
#include "app/modules/global_search/view/search_query_chip.h"
#include "app/modules/global_search/view/search_bucket_chip.h"
#include "app/helpers/app_tokens.h"
#include "app/services/device/device_performance.h"
#include <QSignalSpy>
#include "app/modules/global_search/view/search_failed_notice.h"
#include "app/services/search/offline_search_index.h"
#include "app/modules/global_search/view/search_results_skeleton.h"
#include "app/modules/global_search/view/passport_action_chip.h"
#include "app/modules/global_search/view/passport_option_row.h"
#include "app/modules/global_search/view/search_suggestion_chip.h"
#include "app/modules/global_search/view/topic_overview_card.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/shell/routes.h"
#include "app/helpers/clock.h"
#include "app/services/adaptive/adaptive_search.h"
#include <QScopeGuard>
#include "app/helpers/haptics.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/sheet_parts.h"
#include "app/shell/empty_page.h"
#include "app/shell/navigator.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/status_strip.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace global_search_module {
void registerModule(ModuleRegistry& registry);
}
namespace dashboard_module {
void registerModule(ModuleRegistry& registry);
}
namespace search_registration {
void registerModule(ModuleRegistry& registry);
}
namespace bookmarks_registration {
void registerModule(ModuleRegistry& registry);
}

using testing_support::SandboxScreenWorld;

namespace {

struct SearchWorld {
    SandboxScreenWorld world;
    explicit SearchWorld(bool dark = false, QSize size = {1000, 780}) : world(QStringLiteral("global_search"), dark, size) {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        search_registration::registerModule(registry);
        bookmarks_registration::registerModule(registry);
        dashboard_module::registerModule(registry);
        global_search_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == QLatin1String("globalSearch") || row.name == QLatin1String("mcqPassport") ||
                row.name == QLatin1String("searchScreen"))
                rows << row;
        world.useRoutes(rows);
    }
    ~SearchWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    template <typename T>
    T* top() const {
        return qobject_cast<T*>(world.window()->findChildren<T*>().isEmpty() ? nullptr : world.window()->findChildren<T*>().last());
    }
};

SearchBucketChip* chip(QWidget* overlay, const QString& label) {
    return overlay->findChild<SearchBucketChip*>(QStringLiteral("bucket") + label);
}

// The chips that show as chosen, by label.
QStringList activeChips(QWidget* overlay) {
    QStringList on;
    for (SearchBucketChip* c : overlay->findChildren<SearchBucketChip*>())
        if (c->active()) on << c->label();
    return on;
}

void typeAndSearch(GlobalSearchOverlay* overlay, const QString& text) {
    overlay->field()->lineEdit()->selectAll();
    QTest::keyClicks(overlay->field()->lineEdit(), text);
    QTest::keyClick(overlay->field()->lineEdit(), Qt::Key_Return);
}

// A test switch of the sandbox (outside the API root), as the signed-in student's client.
void searchAdminCall(const QByteArray& method, const QString& path, const Json& body) {
    QString root = ServiceRoots::apiRoot();
    root = root.left(root.lastIndexOf(QLatin1Char('/')));
    testing_support::awaitTask(resilient_http_shim::send(method, QUrl(root + path), HttpHeaders{{"Content-Type", "application/json"}},
                                                         body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
}

bool snackShows(QWidget* window, const QString& text) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->accessibleName() == text) return true;
    for (auto* t : window->findChildren<QObject*>())
        if (t->property("text").toString() == text) return true;
    return false;
}

}  // namespace

// The search page and the MCQ passport through QTest against the sandbox.
class GlobalSearchScreensTest : public QObject {
    Q_OBJECT
private slots:
    // A saved search's row: the saved bucket's icon (the apps grid for "all" or an unknown name),
    // the label or else the query, and the count line in the danger colour with " · new" and a
    // dot on the tile while unread, muted otherwise; the cross asks for the delete.
    void savedSearchRow_data() {
        QTest::addColumn<QString>("bucket");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("all, unread") << QStringLiteral("all") << QString() << true << QStringLiteral("apps") << QStringLiteral("cardio")
                                     << QStringLiteral("12 results · new");
        QTest::newRow("errors, read") << QStringLiteral("error") << QStringLiteral("My misses") << false << QStringLiteral("error_outline")
                                      << QStringLiteral("My misses") << QStringLiteral("12 results");
        QTest::newRow("unknown bucket") << QStringLiteral("podcasts") << QString() << false << QStringLiteral("apps") << QStringLiteral("cardio")
                                        << QStringLiteral("12 results");
        QTest::newRow("videos") << QStringLiteral("video") << QString() << true << QStringLiteral("play_circle") << QStringLiteral("cardio")
                                << QStringLiteral("12 results · new");
    }
    void savedSearchRow() {
        QFETCH(QString, bucket);
        QFETCH(QString, label);
        QFETCH(bool, unread);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(QString, line);
        SavedSearch saved;
        saved.id = QStringLiteral("s1");
        saved.q = QStringLiteral("cardio");
        saved.bucket = bucket;
        saved.label = label;
        saved.lastResultCount = 12;
        saved.isUnread = unread;
        SavedSearchRow row(saved);
        row.resize(360, row.sizeHint().height());
        QCOMPARE(row.iconName(), icon);
        QCOMPARE(row.title(), title);
        QCOMPARE(row.countLine(), line);
        QCOMPARE(row.unreadDot(), unread);
        QCOMPARE(row.countColour(), unread ? AppTokens::danger(&row) : AppTokens::muted(&row));
        QSignalSpy deleted(&row, &SavedSearchRow::deleteRequested);
        QSignalSpy chosen(&row, &SavedSearchRow::chosen);
        row.deleteButton()->click();
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(chosen.size(), 0);
    }

    // An MCQ's display id typed and searched jumps to its passport; the answer shows on
    // request, and the bookmark button bookmarks it on the server.
    void mcqIdToPassportAndBookmark() {
        for (bool dark : {false, true}) {
            SearchWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            w.world.open(QStringLiteral("globalSearch"));
            auto* overlay = w.top<GlobalSearchOverlay>();
            QVERIFY(overlay);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->shownTexts().contains(QStringLiteral("QUICK SEARCH")); }));
            if (!dark) w.world.shot(QStringLiteral("search_cold_light"));
            QTest::keyClicks(overlay->field()->lineEdit(), QStringLiteral("CARD-001"));
            QTest::keyClick(overlay->field()->lineEdit(), Qt::Key_Return);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<McqPassportScreen>() != nullptr; }));
            McqPassportScreen* passport = w.top<McqPassportScreen>();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !passport->store()->loading(); }));
            QVERIFY(passport->store()->question());
            QCOMPARE(passport->store()->title(), QStringLiteral("CARD-001"));
            passport->store()->toggleReveal();
            QTest::qWait(100);
            w.world.shot(dark ? QStringLiteral("passport_dark") : QStringLiteral("passport_light"));
            if (dark) break;
            // The demo student has CARD-001 bookmarked from his history, from this first read on;
            // a tap takes the bookmark off.
            QVERIFY(passport->store()->bookmark());
            auto* bookmark = passport->findChild<IconButton*>(QStringLiteral("bookmarkButton"));
            QVERIFY(bookmark && bookmark->isVisible());
            QTest::mouseClick(bookmark, Qt::LeftButton);
            QVERIFY(!passport->store()->bookmark());  // at once
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !passport->store()->toggling(); }));
            QVERIFY(!passport->store()->bookmark());
            // The server has it: a fresh passport reads it back.
            w.world.back();
            w.world.open(QStringLiteral("mcqPassport"), QVariantMap{{"mcqDisplayId", "CARD-001"}});
            McqPassportScreen* again = w.top<McqPassportScreen>();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return again && !again->store()->loading(); }));
            QVERIFY(!again->store()->bookmark());
            // "b" puts it back, as in a practice, and the bookmark button holding the keys keeps
            // them (ring and all) through its change of icon; a second "b" takes it off.
            again->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(again->window()));
            auto* button = again->findChild<IconButton*>(QStringLiteral("bookmarkButton"));
            QVERIFY(button);
            button->setFocus(Qt::TabFocusReason);
            for (const bool on : {true, false}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
                QVERIFY(SandboxScreenWorld::waitFor([&] { return !again->store()->toggling(); }));
                QCOMPARE(again->store()->bookmark().has_value(), on);
                QWidget* keys = QApplication::focusWidget();
                QVERIFY2(keys && keys->objectName() == QLatin1String("bookmarkButton"), keys ? keys->metaObject()->className() : "no focus");
                QVERIFY(Tappable::focusRingShown(keys));
            }
        }
    }

    // Keys typed the moment Ctrl+K is pressed, while the page is still coming in, land in the
    // search field.
    void typingRightAfterTheSearchKeyReachesTheField() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QApplication::setActiveWindow(w.world.window());
        // What Ctrl+K does (the search key of the window): open the page over the top one.
        kit_host::openRoute(w.world.navigator().topPage(), QStringLiteral("globalSearch"));
        for (const QChar c : QStringLiteral("asthma")) {
            QWidget* keys = QApplication::focusWidget();
            QVERIFY2(qobject_cast<QLineEdit*>(keys), keys ? keys->metaObject()->className() : "no focus");
            QTest::keyClick(keys, c.toLatin1());
        }
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(overlay);
        QCOMPARE(overlay->field()->lineEdit()->text(), QStringLiteral("asthma"));
    }

    // A search started by keys keeps the keys in sight: Enter on a recent search (a control of
    // the page the results replace) leaves the focus in the field, lit, not on nothing; Enter in
    // the field keeps it there; Tab from it stops on the next control with its ring showing.
    void focusStaysInSightAfterASearch() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        QApplication::setActiveWindow(w.world.window());
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(overlay);
        QLineEdit* field = overlay->field()->lineEdit();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return field->hasFocus(); }));
        typeAndSearch(overlay, QStringLiteral("Epilepsy"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QVERIFY2(field->hasFocus(), QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        // Back to the cold state, where the search is now a recent one.
        auto* clear = overlay->findChild<IconButton*>(QStringLiteral("clearSearch"));
        KeyboardFocus::moveTo(clear);
        QTest::keyClick(clear, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !overlay->store()->results().has_value() && overlay->shownTexts().contains(QStringLiteral("QUICK SEARCH")); }));
        SearchQueryChip* recent = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* b : overlay->findChildren<SearchQueryChip*>(QStringLiteral("queryChip")))
                if (b->isVisible() && b->query() == QLatin1String("Epilepsy")) recent = b;
            return recent != nullptr;
        }));
        QCOMPARE(recent->icon(), QStringLiteral("history"));
        KeyboardFocus::moveTo(recent);
        QVERIFY(Tappable::focusRingShown(recent));
        QTest::keyClick(recent, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QTest::qWait(50);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == field, focus ? qPrintable(focus->accessibleName() + QLatin1Char(' ') + focus->metaObject()->className()) : "no focus");
        QCOMPARE(field->text(), QStringLiteral("Epilepsy"));
        // Tab goes on from the field, ring by ring, to the first result card.
        const auto isCard = [](const QWidget* w) { return w && w->objectName() == QLatin1String("searchResultCard"); };
        for (int i = 0; i < 20 && !isCard(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (qobject_cast<Tappable*>(now)) QVERIFY2(Tappable::focusRingShown(now), qPrintable(now->accessibleName()));
        }
        QVERIFY2(isCard(QApplication::focusWidget()), "Tab never reached a result");
        w.world.shot(QStringLiteral("search_result_focused_light"));
    }

    // With the tutor's Ask button over the page (laid on it as the page opens, before any result
    // comes), Tab from the field walks the chips and then the results, and reaches the button
    // only after the last result; Enter or Space on the result opens it, as on any button
    // (the field, with the spaces of the query, keeps its own keys).
    void tabReachesTheResultsBeforeTheAskButton_data() {
        QTest::addColumn<int>("press");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void tabReachesTheResultsBeforeTheAskButton() {
        QFETCH(int, press);
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        Routes::addRows({RouteRow{QStringLiteral("duzeriAskButton"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs& args) -> QWidget* {
                                      return new DuzeriAware(int(args.optInteger(QStringLiteral("bottom")).value_or(130)),
                                                             int(args.optInteger(QStringLiteral("right")).value_or(16)));
                                  },
                                  {}}});
        w.world.open(QStringLiteral("globalSearch"));
        QApplication::setActiveWindow(w.world.window());
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(overlay);
        QLineEdit* field = overlay->field()->lineEdit();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return field->hasFocus() && overlay->findChild<DuzeriAware*>() != nullptr; }));
        QTest::keyClicks(field, QStringLiteral("Cardiology Test 3"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !overlay->findChildren<Tappable*>(QStringLiteral("searchResultCard")).isEmpty(); }));
        QWidget* ask = overlay->findChild<DuzeriAware*>()->button();
        const auto isCard = [](const QWidget* w) { return w && w->objectName() == QLatin1String("searchResultCard"); };
        QStringList walked;
        for (int i = 0; i < 20 && !isCard(QApplication::focusWidget()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            walked << now->accessibleName();
            QVERIFY2(now != ask, qPrintable(QStringLiteral("Tab reached the Ask button before any result: ") + walked.join(QStringLiteral(" > "))));
        }
        QWidget* card = QApplication::focusWidget();
        QVERIFY2(isCard(card), qPrintable(walked.join(QStringLiteral(" > "))));
        QVERIFY(card->accessibleName().startsWith(QStringLiteral("Cardiology Test 3")));
        QVERIFY(Tappable::focusRingShown(card));
        // The paper's card, then the student's errors and saved questions of the paper, then Ask.
        QWidget* last = card;
        QTest::keyClick(card, Qt::Key_Tab);
        for (int i = 0; i < 20 && QApplication::focusWidget() != ask; ++i) {
            last = QApplication::focusWidget();
            QVERIFY2(isCard(last), qPrintable(last ? last->accessibleName() : QStringLiteral("nothing")));
            QTest::keyClick(last, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), ask);
        QTest::keyClick(ask, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), last);
        // Back on the paper's card, the key opens the paper.
        for (int i = 0; i < 20 && QApplication::focusWidget() != card; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), card);
        QTest::keyClick(card, Qt::Key(press));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
    }

    // Opened by a letter typed on the home's search bar, the page has that letter in its field,
    // the keys there to go on typing, and nothing searched yet.
    void opensWithWhatWasTyped() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"), QVariantMap{{"typed", "s"}});
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(overlay);
        QLineEdit* field = overlay->field()->lineEdit();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return field->hasFocus(); }));
        QCOMPARE(field->text(), QStringLiteral("s"));
        QTest::keyClicks(field, QStringLiteral("temi"));
        QCOMPARE(field->text(), QStringLiteral("stemi"));
        QVERIFY(!overlay->store()->results().has_value());
    }

    // A search saved from the app bar comes back in the cold state's saved list.
    void savesASearch() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"), QVariantMap{{"initialQuery", "cardio"}});
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value(); }));
        w.world.shot(QStringLiteral("search_results_light"));
        auto* save = overlay->findChild<IconButton*>(QStringLiteral("saveSearch"));
        QVERIFY(save && save->isVisible());
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->saved().size() == 1; }));
        QCOMPARE(overlay->store()->saved().first().q, QStringLiteral("cardio"));
        auto* clear = overlay->findChild<IconButton*>(QStringLiteral("clearSearch"));
        clear->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->shownTexts().contains(QStringLiteral("SAVED · 1")); }));
        QVERIFY(overlay->findChild<SavedSearchRow*>());
        w.world.shot(QStringLiteral("search_saved_light"));
        // What is typed after the clear goes into the field.
        QVERIFY(overlay->field()->lineEdit()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("neph"));
        QCOMPARE(overlay->field()->lineEdit()->text(), QStringLiteral("neph"));
        overlay->field()->lineEdit()->clear();
        // The handoff offers nothing for an empty field.
        QVERIFY(!overlay->buildHandoffState());
        // A search saved for All, opened while Errors is chosen, searches the error book: "all"
        // leaves the chosen bucket as it is. (The field is emptied by typing, as the student does.)
        QTest::keyClicks(overlay->field()->lineEdit(), QStringLiteral("x"));
        QTest::keyClick(overlay->field()->lineEdit(), Qt::Key_Backspace);
        QVERIFY(overlay->store()->text().isEmpty());
        auto* errors = overlay->findChild<SearchBucketChip*>(QStringLiteral("bucketErrors"));
        QVERIFY(errors);
        QTest::mouseClick(errors, Qt::LeftButton);
        QCOMPARE(overlay->store()->bucket(), std::optional<SearchBucket>(SearchBucket::error));
        QVERIFY(!overlay->store()->results());  // an empty field: only the chip changed
        SavedSearchRow* row = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* r : overlay->findChildren<SavedSearchRow*>())
                if (r->isVisible() && SandboxScreenWorld::laidOut(r)) row = r;
            return row != nullptr;
        }));
        QCOMPARE(row->saved().bucket, QStringLiteral("all"));
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QCOMPARE(overlay->field()->lineEdit()->text(), QStringLiteral("cardio"));
        QCOMPARE(overlay->store()->bucket(), std::optional<SearchBucket>(SearchBucket::error));
    }

    // The bucket strip, the hint, the app bar's buttons, the topic card, the sections and the
    // empty view, searching the sandbox's seeded questions; Escape closes the page.
    // On a very wide window the field, the chips and the results keep to the content column,
    // centred, one above the other, instead of stretching across the window.
    void aWideWindowKeepsTheColumn() {
        SearchWorld w(false, {3840, 1200});
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(overlay);
        typeAndSearch(overlay, QStringLiteral("Epilepsy"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<TopicOverviewCard*>() != nullptr; }));
        QTest::qWait(200);
        const auto box = [overlay](const QWidget* part) { return QRect(part->mapTo(overlay, QPoint()), part->size()); };
        const QRect card = box(overlay->findChild<TopicOverviewCard*>());
        const QRect field = box(overlay->field());
        const QRect chips = box(chip(overlay, QStringLiteral("All")));
        QVERIFY2(card.width() <= 1100 && card.width() > 1000, qPrintable(QStringLiteral("card %1 wide").arg(card.width())));
        QVERIFY2(std::abs(card.center().x() - overlay->width() / 2) <= 8, qPrintable(QStringLiteral("card centred at %1").arg(card.center().x())));
        QVERIFY2(field.left() >= card.left() - 40 && field.right() <= card.right() + 8, qPrintable(QStringLiteral("field %1..%2, card %3..%4")
                                                                                            .arg(field.left()).arg(field.right()).arg(card.left()).arg(card.right())));
        QCOMPARE(chips.left(), card.left());
        w.world.shot(QStringLiteral("search_results_3840"));
    }

    void resultsPage() {
        for (bool dark : {false, true}) {
            SearchWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            int ticks = 0;
            Haptics::setEnabled(true);
            Haptics::setPlayer([&ticks](Haptics::Kind k) { ticks += k == Haptics::Kind::selection; });
            const auto resetHaptics = qScopeGuard([] { Haptics::setPlayer({}); });
            w.world.open(QStringLiteral("globalSearch"), QVariantMap{{"preFilter", "video"}});
            auto* overlay = w.top<GlobalSearchOverlay>();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->shownTexts().contains(QStringLiteral("QUICK SEARCH")); }));
            QCOMPARE(activeChips(overlay), QStringList{QStringLiteral("Videos")});
            QCOMPARE(overlay->field()->lineEdit()->placeholderText(), QStringLiteral("Search videos by topic / title…"));
            auto* clear = overlay->findChild<IconButton*>(QStringLiteral("clearSearch"));
            auto* save = overlay->findChild<IconButton*>(QStringLiteral("saveSearch"));
            QVERIFY(!clear->isVisible());
            QVERIFY(!save->isVisible());
            // A chip with an empty field changes the bucket and the hint only.
            QTest::mouseClick(chip(overlay, QStringLiteral("All")), Qt::LeftButton);
            QCOMPARE(activeChips(overlay), QStringList{QStringLiteral("All")});
            QCOMPARE(ticks, 1);
            QCOMPARE(overlay->field()->lineEdit()->placeholderText(), QStringLiteral("Search MCQs, topics, notes, videos…"));
            QCOMPARE(overlay->store()->searchesStarted(), 0);
            // One character shows the clear button but not the save action.
            QTest::keyClicks(overlay->field()->lineEdit(), QStringLiteral("E"));
            QVERIFY(clear->isVisible());
            QVERIFY(!save->isVisible());
            typeAndSearch(overlay, QStringLiteral("Epilepsy"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<TopicOverviewCard*>() != nullptr; }));
            QVERIFY(save->isVisible());
            const SearchResults results = *overlay->store()->results();
            QVERIFY(results.totalCount > 0);
            QCOMPARE(chip(overlay, QStringLiteral("All"))->count(), results.totalCount);
            qint64 mcqCount = 0;
            for (const auto& [bucket, entry] : results.grouped)
                if (bucket == SearchBucket::mcq) mcqCount = entry.count;
            QCOMPARE(chip(overlay, QStringLiteral("MCQs"))->count(), mcqCount);
            QCOMPARE(chip(overlay, QStringLiteral("Discuss"))->count(), 0);  // no badge for an empty bucket
            const QStringList card = overlay->findChild<TopicOverviewCard*>()->texts();
            QCOMPARE(card.first(), QStringLiteral("TOPIC"));
            QVERIFY(card.contains(QStringLiteral("Epilepsy")));
            QStringList labels;  // each figure is its number over its label
            for (qsizetype i = card.size() - 9; i < card.size(); i += 2) labels << card.at(i);
            QCOMPARE(labels, (QStringList{"MCQs", "Notes", "Videos", "Errors", "Saved"}));
            QCOMPARE(card.at(card.size() - 10), QString::number(overlay->store()->overview()->mcq));
            const QString header = QStringLiteral("MCQS · %1").arg(std::min<qint64>(mcqCount, 20));
            QVERIFY2(overlay->shownTexts().contains(header), qPrintable(overlay->shownTexts().join(QLatin1Char('|'))));
            w.world.shot(dark ? QStringLiteral("search_topic_dark") : QStringLiteral("search_topic_light"));
            if (!dark) {
                const QSize size = w.world.window()->size();
                w.world.window()->resize(800, 600);
                QTest::qWait(50);
                w.world.shot(QStringLiteral("search_topic_800"));
                w.world.window()->resize(size);
            }
            // Handed off for All: the query and an empty filter.
            const std::optional<HandoffState> handoff = overlay->buildHandoffState();
            QVERIFY(handoff);
            QCOMPARE(handoff->previewText, QStringLiteral("Search: \"Epilepsy\""));
            QVERIFY(handoff->data.contains("active_filter") && handoff->data.at("active_filter").is_null());
            // A chip with a query searches again in that bucket only.
            QTest::mouseClick(chip(overlay, QStringLiteral("MCQs")), Qt::LeftButton);
            QCOMPARE(ticks, 2);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->searchesStarted() == 2 && !overlay->store()->loading(); }));
            QVERIFY(overlay->buildHandoffState()->data.at("active_filter") == Json("mcq"));
            for (const QString& shown : overlay->shownTexts()) QVERIFY2(!shown.startsWith(QStringLiteral("BOOKMARK")), qPrintable(shown));
            // Nothing found: the empty view with the trimmed query.
            typeAndSearch(overlay, QStringLiteral("  zzqqxxyy  "));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<EmptyState*>(QStringLiteral("searchEmpty")) != nullptr; }));
            QCOMPARE(overlay->shownTexts(), QStringList{QStringLiteral("No results for “zzqqxxyy”")});
            if (!dark) w.world.shot(QStringLiteral("search_empty_light"));
            // The clear button: the cold state again, and the button goes.
            clear->click();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->shownTexts().contains(QStringLiteral("QUICK SEARCH")); }));
            QVERIFY(!clear->isVisible());
            QTest::keyClick(overlay->field()->lineEdit(), Qt::Key_Escape);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().topPage() != overlay; }));
        }
    }

    // A subject's name finds what the Videos screen and the printed books file under it: the
    // Videos and Textbook chips count hits, and each section lists what its chip counts.
    void aSubjectFindsItsLecturesAndBookChapters() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->shownTexts().contains(QStringLiteral("QUICK SEARCH")); }));
        typeAndSearch(overlay, QStringLiteral("cardiology"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        for (const auto& [label, header] : {std::pair{QStringLiteral("Videos"), QStringLiteral("VIDEOS")}, std::pair{QStringLiteral("Textbook"), QStringLiteral("TEXTBOOK")}}) {
            const qint64 count = chip(overlay, label)->count();
            QVERIFY2(count > 0, qPrintable(label));
            QVERIFY2(count <= 20, qPrintable(label));  // the whole bucket is listed
            const QString shown = header + QStringLiteral(" · ") + QString::number(count);
            QVERIFY2(overlay->shownTexts().contains(shown), qPrintable(overlay->shownTexts().join(QLatin1Char('|'))));
        }
    }

    // A search the server fails (and the offline index cannot stand in for) says it failed,
    // offers to try again, and is not kept among the recent searches; the retry, with the
    // server back, shows the results.
    void aFailedSearchSaysSoAndRetries() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->shownTexts().contains(QStringLiteral("QUICK SEARCH")); }));
        searchAdminCall("POST", QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/v2/search"}, {"mode", "503"}, {"count", 100}});
        const auto clearFaults = qScopeGuard([] { searchAdminCall("DELETE", QStringLiteral("/__sandbox/faults"), Json()); });
        typeAndSearch(overlay, QStringLiteral("Epilepsy"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<EmptyState*>(QStringLiteral("searchFailed")) != nullptr; }));
        QCOMPARE(overlay->shownTexts(), QStringList{QStringLiteral("Couldn't search right now")});
        QVERIFY(!overlay->store()->recents().contains(QStringLiteral("Epilepsy")));
        w.world.shot(QStringLiteral("search_failed_light"));
        searchAdminCall("DELETE", QStringLiteral("/__sandbox/faults"), Json());
        sheet_parts::CtaButton* retry = nullptr;
        for (auto* b : overlay->findChild<EmptyState*>(QStringLiteral("searchFailed"))->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Try again")) retry = b;
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results() && overlay->store()->results()->totalCount > 0; }));
        QVERIFY(!overlay->store()->failed());
        QVERIFY(overlay->store()->recents().contains(QStringLiteral("Epilepsy")));
    }

    // The whole API failing (the network up): a search says it failed, on the server's side and
    // never "offline", with Try again. When the device's own index has matches they are listed
    // under that notice; either way the query is not kept among the recents, and Try again with
    // the server back brings the server's results and drops the notice.
    void aServerFailureSaysSoAboveWhatTheDeviceFound_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("onDevice");
        QTest::newRow("the device has a match") << QStringLiteral("aortic stenosis") << true;
        QTest::newRow("nothing on the device") << QStringLiteral("Epilepsy") << false;
    }
    void aServerFailureSaysSoAboveWhatTheDeviceFound() {
        QFETCH(QString, query);
        QFETCH(bool, onDevice);
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->shownTexts().contains(QStringLiteral("QUICK SEARCH")); }));
        auto* index = AppScope::of(overlay)->get<OfflineSearchIndex>();
        QVERIFY(index);
        const QString saved = QStringLiteral("Which set of values defines severe aortic stenosis?");
        index->upsertBatch({Json{{"kind", "bookmark"}, {"label", saved.toStdString()}, {"ref_id", "q-aortic-1"}, {"deep_link", ""}}});
        searchAdminCall("POST", QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/"}, {"mode", "503"}, {"count", 1000}});
        const auto clearFaults = qScopeGuard([] { searchAdminCall("DELETE", QStringLiteral("/__sandbox/faults"), Json()); });
        typeAndSearch(overlay, query);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !overlay->store()->loading() && overlay->store()->searchesStarted() > 0 &&
                                                         (overlay->store()->failed() || overlay->store()->fromDevice()); }));
        QWidget* failure = nullptr;
        QString line;
        if (onDevice) {
            auto* notice = overlay->findChild<SearchFailedNotice*>(QStringLiteral("searchFailedNotice"));
            QVERIFY(notice);
            QVERIFY(notice->isVisible());
            failure = notice;
            line = notice->line();
            QVERIFY2(overlay->shownTexts().contains(QStringLiteral("Couldn't search right now")), qPrintable(overlay->shownTexts().join(" | ")));
            QVERIFY(overlay->shownTexts().contains(QStringLiteral("SAVED · 1")));
        } else {
            auto* empty = overlay->findChild<EmptyState*>(QStringLiteral("searchFailed"));
            QVERIFY(empty);
            failure = empty;
            line = empty->message();
            QCOMPARE(overlay->shownTexts(), QStringList{QStringLiteral("Couldn't search right now")});
        }
        QVERIFY2(line.contains(QStringLiteral("on our side")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("offline"), Qt::CaseInsensitive), qPrintable(line));
        QVERIFY(!overlay->store()->recents().contains(query));
        w.world.shot(onDevice ? QStringLiteral("search_failed_device") : QStringLiteral("search_failed_api"));
        searchAdminCall("DELETE", QStringLiteral("/__sandbox/faults"), Json());
        sheet_parts::CtaButton* retry = nullptr;
        for (auto* b : failure->findChildren<sheet_parts::CtaButton*>())
            if (b->accessibleName() == QLatin1String("Try again")) retry = b;
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !overlay->store()->loading() && overlay->store()->results() && !overlay->store()->fromDevice(); }));
        QVERIFY(!overlay->store()->failed());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<SearchFailedNotice*>() == nullptr; }));
        QVERIFY(overlay->store()->recents().contains(query));
    }

    // A mock is found by its name, under the Mocks filter too: the hits are the mocks of the
    // catalogue (not their questions), the chip counts what the section lists, and a hit opens
    // the mock's page.
    void findsAMockByName() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        typeAndSearch(overlay, QStringLiteral("Grand Mock 1"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        const auto mockHits = [&] {
            for (const auto& [bucket, entry] : overlay->store()->results()->grouped)
                if (bucket == SearchBucket::mock) return entry.count;
            return qint64(0);
        };
        QVERIFY2(mockHits() > 0, qPrintable(overlay->shownTexts().join(QLatin1Char('|'))));
        QTest::mouseClick(chip(overlay, QStringLiteral("Mocks")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->searchesStarted() == 2 && !overlay->store()->loading(); }));
        QVERIFY(overlay->findChild<EmptyState*>(QStringLiteral("searchEmpty")) == nullptr);
        QCOMPARE(mockHits(), qint64(1));
        QCOMPARE(chip(overlay, QStringLiteral("Mocks"))->count(), qint64(1));
        QVERIFY2(overlay->shownTexts().contains(QStringLiteral("MOCKS · 1")), qPrintable(overlay->shownTexts().join(QLatin1Char('|'))));
        QList<Tappable*> cards;
        for (Tappable* c : overlay->findChildren<Tappable*>(QStringLiteral("searchResultCard")))
            if (c->isVisible()) cards << c;
        QCOMPARE(cards.size(), 1);
        QVERIFY2(cards.first()->accessibleName().startsWith(QStringLiteral("Grand Mock 1:")), qPrintable(cards.first()->accessibleName()));
        cards.first()->setFocus();
        QTest::keyClick(cards.first(), Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("allselecttestlist"));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("id")).toString(), QStringLiteral("mock-grand-1"));
    }

    // The count on the chosen chip reads in both themes: its number stands apart from the badge
    // it sits on as body text must (4.5 : 1), the dark theme's light accent included.
    void theChosenChipsCountReads_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theChosenChipsCountReads() {
        QFETCH(bool, dark);
        QWidget context;
        theme_context::setDark(&context, dark);
        const SearchBucketChip::BadgeLook look = SearchBucketChip::badgeLook(&context, 1.0);
        QVERIFY2(AppTokens::contrast(look.number, look.fill) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(look.number.name(), look.fill.name())));
    }

    // A chip whose bucket holds none of the hits (a mock's name under Notes, the other buckets
    // still finding it) says so with the empty view, never a blank page.
    void aChipWithNoHitsSaysSo() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        typeAndSearch(overlay, QStringLiteral("Grand Mock 1"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QTest::mouseClick(chip(overlay, QStringLiteral("Notes")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->searchesStarted() == 2 && !overlay->store()->loading(); }));
        qint64 notes = 0;
        for (const auto& [bucket, entry] : overlay->store()->results()->grouped)
            if (bucket == SearchBucket::notes) notes = entry.count;
        QCOMPARE(notes, qint64(0));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* empty = overlay->findChild<EmptyState*>(QStringLiteral("searchEmpty"));
            return empty && empty->isVisible();
        }));
        QVERIFY2(overlay->shownTexts().contains(QStringLiteral("No results for \u201CGrand Mock 1\u201D")), qPrintable(overlay->shownTexts().join(QLatin1Char('|'))));
    }

    // A test of the MCQ bank found by its title: the card above it counts the one paper the MCQ
    // bucket lists, as the bucket's chip does, and Enter on its card opens the test's own page
    // (its attempts and start), not the chapter it sits in.
    void findsATestByNameAndEnterOpensItsPage() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        typeAndSearch(overlay, QStringLiteral("Cardiology Test 1"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<TopicOverviewCard*>() != nullptr; }));
        const QStringList topic = overlay->findChild<TopicOverviewCard*>()->texts();
        QCOMPARE(topic.first(), QStringLiteral("TOPIC"));
        QVERIFY(topic.contains(QStringLiteral("Cardiology Test 1")));
        const qsizetype mcqs = topic.indexOf(QStringLiteral("MCQs"));
        QVERIFY(mcqs > 0);
        qint64 chip = -1;
        for (const auto& [bucket, entry] : overlay->store()->results()->grouped)
            if (bucket == SearchBucket::mcq) chip = entry.count;
        QCOMPARE(chip, 1);
        QCOMPARE(topic.at(mcqs - 1), QStringLiteral("1"));  // each figure is its number over its label
        Tappable* card = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (Tappable* c : overlay->findChildren<Tappable*>(QStringLiteral("searchResultCard")))
                if (c->isVisible() && c->accessibleName().startsWith(QStringLiteral("Cardiology Test 1: Coronary disease and heart failure"))) card = c;
            return card != nullptr;
        }));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("ShowTestScreen"));
        const auto paper = w.world.opened.last().second.value(QStringLiteral("testExamPaperListModel")).value<TestExamPaperListModel>();
        QCOMPARE(paper.sId, std::optional<QString>(QStringLiteral("exam-card-t1")));
        // The test's page loads its paper by this one: without it the page has no question pool.
        QCOMPARE(paper.sid, std::optional<QString>(QStringLiteral("exam-card-t1")));
    }

    // A word of a library note's title finds the note: the Notes chip counts it, its card is
    // listed, and Enter on the card opens the reader on it, in its topic.
    void findsALibraryNoteByAWordOfItsTitle() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        QApplication::setActiveWindow(w.world.window());
        auto* overlay = w.top<GlobalSearchOverlay>();
        typeAndSearch(overlay, QStringLiteral("heart"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QVERIFY2(chip(overlay, QStringLiteral("Notes"))->count() > 0, qPrintable(overlay->shownTexts().join(QLatin1Char('|'))));
        Tappable* note = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (Tappable* c : overlay->findChildren<Tappable*>(QStringLiteral("searchResultCard")))
                if (c->isVisible() && c->accessibleName().startsWith(QStringLiteral("Heart failure: core concepts"))) note = c;
            return note != nullptr;
        }));
        KeyboardFocus::moveTo(note);
        QTest::keyClick(note, Qt::Key_Return);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("notesreadview"));
        const QVariantMap args = w.world.opened.last().second;
        QCOMPARE(args.value(QStringLiteral("contentId")).toString(), QStringLiteral("lnote-card-hf-core"));
        QCOMPARE(args.value(QStringLiteral("categoryId")).toString(), QStringLiteral("cat-card"));
        QVERIFY(args.value(QStringLiteral("contentUrl")).toString().endsWith(QStringLiteral(".pdf")));
    }

    // A question whose text is a table reads as words apart: one cell's last word and the next
    // cell's first do not run together in the card.
    void aTableQuestionReadsAsSeparateWords() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        typeAndSearch(overlay, QStringLiteral("Chronic coronary"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value() && !overlay->store()->loading(); }));
        QString snippet;
        for (Tappable* c : overlay->findChildren<Tappable*>(QStringLiteral("searchResultCard")))
            if (c->accessibleDescription().contains(QStringLiteral("Bruce"))) snippet = c->accessibleDescription();
        QVERIFY2(snippet.contains(QStringLiteral("Exercise test Stage Finding Bruce stage 1 2 mm horizontal ST depression")), qPrintable(snippet));
    }

    // A slip of a seeded topic's name is answered with the name's results under "Did you mean";
    // pressing it searches the name, and the banner goes.
    void didYouMean() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        typeAndSearch(overlay, QStringLiteral("Epilepsi"));
        // A slip is no topic: no card follows the results.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<DidYouMeanBanner*>() != nullptr; }));
        auto* banner = overlay->findChild<DidYouMeanBanner*>();
        QCOMPARE(banner->text(), QStringLiteral("Did you mean “Epilepsy”?"));
        w.world.shot(QStringLiteral("search_did_you_mean_light"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(banner); }));
        QTest::mouseClick(banner, Qt::LeftButton);
        QCOMPARE(overlay->field()->lineEdit()->text(), QStringLiteral("Epilepsy"));
        QCOMPARE(overlay->field()->lineEdit()->cursorPosition(), 8);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !overlay->store()->loading() && overlay->findChild<DidYouMeanBanner*>() == nullptr; }));
        QVERIFY(overlay->store()->results()->totalCount > 0);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<TopicOverviewCard*>() != nullptr; }));
        QVERIFY(overlay->store()->overview());
    }

    // Typing asks for suggestions after 120 ms (before the search's pause ends): an MCQ id with
    // the hash sign, a topic with the magnifier. A tapped id is searched at once and jumps to its
    // passport; Back shows the results underneath, where the strip no longer shows.
    void suggestionToPassport() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        VirtualClock clock;  // the pauses run only when the test moves time
        Clock::setSource(&clock);
        const auto realClock = qScopeGuard([] { Clock::setSource(nullptr); });
        const auto suggestFor = [&](const QString& text) {
            overlay->field()->lineEdit()->selectAll();
            QTest::keyClicks(overlay->field()->lineEdit(), text);
            clock.advance(GlobalSearchStore::kSuggestionDelayMs);
            QHash<QString, QString> icons;
            SandboxScreenWorld::waitFor([&] {
                icons.clear();
                for (SearchSuggestionChip* c : overlay->findChildren<SearchSuggestionChip*>()) icons.insert(c->value(), c->icon());
                return !icons.isEmpty() && icons.keys().first().startsWith(text, Qt::CaseInsensitive);
            });
            return icons;
        };
        QCOMPARE(suggestFor(QStringLiteral("Epil")).value(QStringLiteral("Epilepsy")), QStringLiteral("search"));
        QCOMPARE(suggestFor(QStringLiteral("CARD-00")).value(QStringLiteral("CARD-001")), QStringLiteral("tag"));
        QCOMPARE(overlay->store()->searchesStarted(), 0);
        SearchSuggestionChip* id = nullptr;
        for (SearchSuggestionChip* c : overlay->findChildren<SearchSuggestionChip*>())
            if (c->value() == QLatin1String("CARD-001")) id = c;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(id); }));
        w.world.shot(QStringLiteral("search_suggestions_light"));
        QTest::mouseClick(id, Qt::LeftButton);
        QCOMPARE(overlay->field()->lineEdit()->text(), QStringLiteral("CARD-001"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.top<McqPassportScreen>() != nullptr; }));
        w.world.back();
        QCOMPARE(w.world.navigator().topPage(), overlay);
        QVERIFY(overlay->store()->results());
        QVERIFY(!overlay->findChild<QWidget*>(QStringLiteral("suggestions"))->isVisible());
        clock.advance(AdaptiveSearch::debounceMs() * 2);
        QCOMPARE(overlay->store()->searchesStarted(), 1);  // the typing's pause died with the tap
    }

    // The passport's cards for an MCQ with a discussion: the header's topic and difficulty, the
    // three actions in their colours with the thread's post count on Discuss (none without
    // posts), and once revealed one marked row, the correct option's, with its check.
    void passportCards_data() {
        QTest::addColumn<QString>("displayId");
        QTest::addColumn<bool>("discussed");
        QTest::newRow("discussed") << "CARD-003" << true;
        QTest::newRow("no posts") << "CARD-001" << false;
    }
    void passportCards() {
        QFETCH(QString, displayId);
        QFETCH(bool, discussed);
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("mcqPassport"), QVariantMap{{"mcqDisplayId", displayId}});
        auto* passport = w.top<McqPassportScreen>();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !passport->store()->loading(); }));
        const Json q = *passport->store()->question();
        auto* topic = passport->findChild<KitText*>(QStringLiteral("passportTopic"));
        QVERIFY(topic);
        QCOMPARE(topic->text(), QString::fromStdString(q.value("topic_name", std::string())));
        if (q.contains("difficulty"))
            QCOMPARE(passport->findChild<KitText*>(QStringLiteral("passportDifficulty"))->text(),
                     QStringLiteral("· ") + QString::fromStdString(q.value("difficulty", std::string())));
        QStringList chips;
        for (PassportActionChip* c : passport->findChildren<PassportActionChip*>()) chips << c->label();
        QCOMPARE(chips, (QStringList{"Practice", "Reveal answer", "Discuss"}));
        const QString badge = passport->findChild<PassportActionChip*>(QStringLiteral("discussChip"))->badge();
        QCOMPARE(!badge.isEmpty(), discussed);
        if (discussed) QCOMPARE(badge, passport->store()->discussBadge());
        QVERIFY(passport->findChildren<PassportOptionRow*>().isEmpty());
        QTest::mouseClick(passport->findChild<PassportActionChip*>(QStringLiteral("revealChip")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !passport->findChildren<PassportOptionRow*>().isEmpty(); }));
        QStringList marked;
        for (PassportOptionRow* row : passport->findChildren<PassportOptionRow*>())
            if (row->correct()) marked << row->value();
        QCOMPARE(marked, QStringList{QString::fromStdString(q.value("correct_option", std::string()))});
        QVERIFY(passport->findChild<QWidget*>(QStringLiteral("correctCheck")));
        QStringList reveal;  // the page is drawn anew: the chip now on show
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            reveal.clear();
            for (PassportActionChip* c : passport->findChildren<PassportActionChip*>(QStringLiteral("revealChip")))
                if (c->isVisibleTo(passport)) reveal << c->label();
            return !reveal.isEmpty();
        }));
        QCOMPARE(reveal, QStringList{QStringLiteral("Hide answer")});
        if (discussed) w.world.shot(QStringLiteral("passport_revealed_light"));
        QTest::keyClick(passport, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().topPage() != passport; }));
    }

    // The loading placeholder: two groups of a header bar and three cards, each card a 36 px
    // square and three bars (full width, 220, 150); its band sweeps only while it is on show.
    void loadingPlaceholder() {
        SearchResultsSkeleton skeleton;
        skeleton.resize(600, 700);
        QCOMPARE(skeleton.cards().size(), 6);
        const QList<QRectF> bars = skeleton.bars();
        QCOMPARE(bars.size(), 2 * (1 + 3 * 4));
        QCOMPARE(bars.at(0), QRectF(16, 12, 80, 11));
        QCOMPARE(skeleton.cards().at(0).topLeft(), QPointF(16, 12 + 11 + 10));
        QCOMPARE(skeleton.cards().at(0).width(), 600.0 - 32);
        QCOMPARE(bars.at(1).size(), QSizeF(36, 36));
        QCOMPARE(bars.at(1).topLeft(), skeleton.cards().at(0).topLeft() + QPointF(12, 12));
        QCOMPARE(bars.at(2).left(), bars.at(1).right() + 12);
        QCOMPARE(bars.at(2).right(), skeleton.cards().at(0).right() - 12);
        QCOMPARE(bars.at(2).height(), 12.0);
        QCOMPARE(bars.at(3).size(), QSizeF(220, 10));
        QCOMPARE(bars.at(3).top(), bars.at(2).bottom() + 8);
        QCOMPARE(bars.at(4).size(), QSizeF(150, 9));
        QCOMPARE(bars.at(4).top(), bars.at(3).bottom() + 6);
        QCOMPARE(skeleton.cards().at(1).top(), skeleton.cards().at(0).bottom() + 8);
        // The second header: 8 px after the first group's last card, its 12 px and 8 px more.
        QCOMPARE(bars.at(13).top(), skeleton.cards().at(2).bottom() + 8 + 12 + 8);
        QVERIFY(!skeleton.sweeping());
        skeleton.show();
        QVERIFY(skeleton.sweeping());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return skeleton.phase() > 0.2; }, 3000));
        skeleton.hide();
        QVERIFY(!skeleton.sweeping());
    }

    // Voice input without an engine says how to enable it.
    void voiceWithoutEngine() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"), QVariantMap{{"preFilter", "mcq"}});
        auto* overlay = w.top<GlobalSearchOverlay>();
        QCOMPARE(overlay->store()->bucket(), std::optional<SearchBucket>(SearchBucket::mcq));
        QTest::mouseClick(overlay->findChild<QAbstractButton*>(QStringLiteral("micButton")), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor(
            [&] { return !BottomToast::visibleToasts(overlay).isEmpty() || snackShows(w.world.window(), QStringLiteral("Mic permission denied. Enable in Settings to search by voice.")); }));
    }

    // What the three rows take: the catalogue search needs both its texts and shows no screen
    // without one; the search's pre-filter must be a text; the passport and the search's first
    // query take a number in its text form.
    void rowArguments_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("opens");
        using M = QVariantMap;
        QTest::newRow("search, both texts") << "searchScreen" << QVariant(M{{"selectedValue", ""}, {"text", "x"}}) << "SearchScreen";
        QTest::newRow("search without text") << "searchScreen" << QVariant(M{{"selectedValue", ""}}) << "EmptyPage";
        QTest::newRow("search, text a number") << "searchScreen" << QVariant(M{{"selectedValue", ""}, {"text", 5}}) << "EmptyPage";
        QTest::newRow("overlay, no arguments") << "globalSearch" << QVariant() << "GlobalSearchOverlay";
        QTest::newRow("overlay, text filter") << "globalSearch" << QVariant(M{{"preFilter", "video"}}) << "GlobalSearchOverlay";
        QTest::newRow("overlay, numeric query") << "globalSearch" << QVariant(M{{"initialQuery", 42}}) << "GlobalSearchOverlay";
        QTest::newRow("overlay, numeric filter") << "globalSearch" << QVariant(M{{"preFilter", 3}}) << "EmptyPage";
        QTest::newRow("passport, numeric id") << "mcqPassport" << QVariant(M{{"mcqDisplayId", 42}}) << "McqPassportScreen";
    }
    void rowArguments() {
        QFETCH(QString, route);
        QFETCH(QVariant, arguments);
        QFETCH(QString, opens);
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        if (opens == QLatin1String("EmptyPage")) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(route + QStringLiteral(" could not build its page")));
        w.world.open(route, arguments);
        QWidget* page = w.world.navigator().topPage();
        QVERIFY(page);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), opens);
    }

    // With a speech engine: the microphone shows filled in the danger colour while it listens,
    // the recognised words land in the field, and the outlined microphone comes back.
    void voiceFillsTheField() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"), QVariantMap{{"preFilter", "mcq"}});
        auto* overlay = w.top<GlobalSearchOverlay>();
        auto* mic = overlay->findChild<QAbstractButton*>(QStringLiteral("micButton"));
        auto iconOf = [&] { return mic->accessibleDescription() == QStringLiteral("Listening") ? QStringLiteral("mic") : QStringLiteral("mic_none"); };
        QString iconWhileListening;
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSpeechToText),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("initialize")) return true;
                                            if (call.method == QLatin1String("listen")) {
                                                iconWhileListening = iconOf();
                                                return QStringLiteral("  mitral stenosis ");
                                            }
                                            return {};
                                        });
        QCOMPARE(iconOf(), QStringLiteral("mic_none"));
        QTest::mouseClick(mic, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->findChild<KitTextField*>()->lineEdit()->text() == QStringLiteral("mitral stenosis"); }));
        QCOMPARE(iconWhileListening, QStringLiteral("mic"));
        QCOMPARE(iconOf(), QStringLiteral("mic_none"));
    }

    // While it listens the facility's stream drives the page: each partial result replaces the
    // field's text (trimmed) and searches as typing does; its status "done" or "notListening"
    // turns the microphone off; other statuses change nothing.
    void voiceStatusAndPartials_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("stops");
        QTest::newRow("done") << "done" << true;
        QTest::newRow("not listening") << "notListening" << true;
        QTest::newRow("listening") << "listening" << false;
    }
    void voiceStatusAndPartials() {
        QFETCH(QString, status);
        QFETCH(bool, stops);
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        auto* mic = overlay->findChild<QAbstractButton*>(QStringLiteral("micButton"));
        const auto listening = [&] { return mic->accessibleDescription() == QStringLiteral("Listening"); };
        engine::EventStream* stream = engine::Messenger::current()->eventStream(GlobalSearchOverlay::speechEventsChannel());
        QString partial;
        bool listeningAfterStatus = true;
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSpeechToText),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("initialize")) return true;
                                            if (call.method != QLatin1String("listen")) return {};
                                            stream->send(QVariantMap{{"status", "listening"}});
                                            stream->send(QVariantMap{{"words", "  aortic "}});
                                            partial = overlay->field()->lineEdit()->text();
                                            stream->send(QVariantMap{{"status", status}});
                                            listeningAfterStatus = listening();
                                            return QStringLiteral("aortic stenosis");
                                        });
        QTest::mouseClick(mic, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->field()->lineEdit()->text() == QStringLiteral("aortic stenosis"); }));
        QCOMPARE(partial, QStringLiteral("aortic"));
        QCOMPARE(listeningAfterStatus, !stops);
        QVERIFY(!listening());
        // The words search as typed ones do, after the pause.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return overlay->store()->results().has_value(); }));
        QCOMPARE(overlay->store()->text(), QStringLiteral("aortic stenosis"));
    }

    // An error of the facility while it listens ends listening and says what it was.
    void voiceErrorEvent() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("globalSearch"));
        auto* overlay = w.top<GlobalSearchOverlay>();
        auto* mic = overlay->findChild<QAbstractButton*>(QStringLiteral("micButton"));
        engine::EventStream* stream = engine::Messenger::current()->eventStream(GlobalSearchOverlay::speechEventsChannel());
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kSpeechToText),
                                        [&](const engine::MethodCall& call) -> QVariant {
                                            if (call.method == QLatin1String("initialize")) return true;
                                            if (call.method == QLatin1String("listen")) stream->sendError(QStringLiteral("error_no_match"), QStringLiteral("error_no_match"));
                                            return QString();
                                        });
        QTest::mouseClick(mic, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* toast : BottomToast::visibleToasts(overlay))
                if (toast->message() == QStringLiteral("Mic: error_no_match")) return true;
            return false;
        }));
        QCOMPARE(BottomToast::visibleToasts(overlay).size(), 1);  // said once, not again by the ended call
        QVERIFY(mic->accessibleDescription().isEmpty());
    }

    // The catalogue search made anew by a search keeps the keys where they were: a kind chip
    // pressed by keys keeps the focus and its ring on the new row of chips, and a result that had
    // the focus when a newer reply replaced the list hands it to the field.
    void catalogueSearchKeepsTheKeys() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("searchScreen"), QVariantMap{{"text", "cardio"}, {"selectedValue", ""}});
        QApplication::setActiveWindow(w.world.window());
        auto* screen = w.top<SearchScreen>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->resultTitles().isEmpty(); }));
        const auto shownChip = [&](const QString& name) -> QAbstractButton* {
            for (auto* b : screen->findChildren<SearchBucketChip*>(QStringLiteral("categoryChip")))
                if (b->isVisible() && b->accessibleName() == name) return b;
            return nullptr;
        };
        // One chip stands selected, "All Category" for an empty category; a change fades over
        // 160 ms, at once on the low tier.
        const auto activeChips = [&] {
            QStringList on;
            for (auto* b : screen->findChildren<SearchBucketChip*>(QStringLiteral("categoryChip")))
                if (b->active()) on << b->label();
            return on;
        };
        QCOMPARE(activeChips(), QStringList{QStringLiteral("All Category")});
        for (auto* b : screen->findChildren<SearchBucketChip*>(QStringLiteral("categoryChip")))
            QCOMPARE(b->fadeMs(), DevicePerformance::tier() == PerformanceTier::low ? 0 : SearchScreen::kChipFadeMs);
        QAbstractButton* videos = shownChip(QStringLiteral("Videos"));
        QVERIFY(videos);
        KeyboardFocus::moveTo(videos);
        QTest::keyClick(videos, Qt::Key_Space);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && focus->isVisible() && focus->accessibleName() == QLatin1String("Videos") && Tappable::focusRingShown(focus);
        }));
        QVERIFY(shownChip(QStringLiteral("Videos"))->isChecked());
        QCOMPARE(activeChips(), QStringList{QStringLiteral("Videos")});
        QTest::qWait(SearchScreen::kChipFadeMs + 40);  // the shot shows the chips after their fade
        w.world.shot(QStringLiteral("catalogue_chip_focused_light"));
        // A result reached by Tab, then the list made again under it.
        shownChip(QStringLiteral("All Category"))->click();
        Tappable* card = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* c : screen->findChildren<Tappable*>(QStringLiteral("searchResult")))
                if (c->isVisible() && SandboxScreenWorld::laidOut(c)) card = c;
            return card != nullptr;
        }));
        KeyboardFocus::moveTo(card);
        QTest::keyClick(card, Qt::Key_Shift);  // a key, as the student's last press
        screen->field()->lineEdit()->setText(QStringLiteral("cardiol"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return QApplication::focusWidget() == screen->field()->lineEdit(); }));
    }

    // The older catalogue search: four characters search at once; the newest reply is shown.
    void catalogueSearch() {
        SearchWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("searchScreen"), QVariantMap{{"text", "cardio"}, {"selectedValue", ""}});
        auto* screen = w.top<SearchScreen>();
        QVERIFY(screen);
        QVERIFY2(SandboxScreenWorld::waitFor([&] { return !screen->resultTitles().isEmpty(); }), qPrintable(screen->emptyTitle()));
        w.world.shot(QStringLiteral("catalogue_search_light"));
        QCOMPARE(screen->switchLine(), QStringLiteral("Search only downloaded content"));
        // A card is the whole button: its label names the kind, a press opens its screen.
        Tappable* card = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            for (auto* c : screen->findChildren<Tappable*>(QStringLiteral("searchResult")))
                if (c->isVisible() && SandboxScreenWorld::laidOut(c)) card = c;
            return card != nullptr;
        }));
        QVERIFY(!card->accessibleDescription().isEmpty());
        const qsizetype before = w.world.opened.size();
        QTest::keyClick(card, Qt::Key_Space);
        QVERIFY(w.world.opened.size() == before + 1 || card->accessibleDescription() == QStringLiteral("content"));
        if (w.world.opened.size() > before) w.world.back();
        screen->field()->lineEdit()->setText(QString());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->emptyTitle() == QStringLiteral("Start typing to search"); }));
        // Without a connection the switch shows on, cannot be changed and says why.
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
        screen->field()->lineEdit()->setText(QStringLiteral("cardiology"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->switchLine() == QStringLiteral("Offline \u2014 searching downloaded content"); }));
        auto* toggle = screen->findChild<KitSwitch*>(QStringLiteral("offlineOnly"));
        QVERIFY(toggle && toggle->isChecked() && !toggle->isEnabled());
        auto* line = screen->findChild<KitText*>(QStringLiteral("offlineOnlyLine"));
        QCOMPARE(line->text(), screen->switchLine());
        screen->field()->lineEdit()->setText(QStringLiteral("zzqx"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->emptyTitle() == QStringLiteral("No matches in downloaded content"); }));
    }
};

REGISTER_TEST(GlobalSearchScreensTest);
#include "global_search_screens_test.moc"
