#include <QSet>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/theme_context.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_edit_dialog.h"
#include "app/modules/discussion/view/discussion_edit_tag_chip.h"
#include "app/modules/discussion/view/discussion_list_tab.h"
#include "app/modules/discussion/view/discussion_thread_counts_line.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "tests/support/fake_transport.h"
#include "tests/support/ring_shots.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
namespace dr = discussion_records;

namespace {

QString listTabPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

QByteArray listTabItems(const QStringList& ids) {
    Json items = Json::array();
    for (const QString& id : ids) items.push_back(Json{{"question_id", id.toStdString()}, {"post_count", 2}, {"op_name", "Asha Rao"}});
    return QByteArray::fromStdString(Json{{"success", true}, {"data", {{"items", items}}}}.dump());
}

// A trending list over a faked server, its transport the app's for as long as it lives.
struct ListTabWorld {
    explicit ListTabWorld(QList<FakeTransport::Answer> lists) {
        HttpTransport::setCurrent(&fake);
        fake.on("GET", listTabPath(QStringLiteral("/discussion/trending")), std::move(lists));
        fake.on("GET", listTabPath(QStringLiteral("/discussion/topics")), FakeTransport::Answer::json(200, R"({"data":{"topics":[]}})"));
        tab = std::make_unique<DiscussionListTab>(DiscussionListTab::Mode{QStringLiteral("Trending"), QStringLiteral("/discussion/trending?days=3"), QStringLiteral("Nothing yet")},
                                                  discussion_home_headers::fixed({}));
    }
    ~ListTabWorld() {
        tab.reset();
        HttpTransport::setCurrent(nullptr);
    }
    bool settled() { return QTest::qWaitFor([&] { return !tab->loading(); }, 5000); }
    QStringList shownIds() const {
        QStringList ids;
        for (const Json& item : tab->items()) ids << dr::text(item, "question_id");
        return ids;
    }
    testing_support::TempStorage dirs;
    FakeTransport fake;
    std::unique_ptr<DiscussionListTab> tab;
};

}  // namespace

// The thread list's layout rule and its loads, a card's counts line, and the edit dialog's tags.
class DiscussionListTabTest : public QObject {
    Q_OBJECT
private slots:
    // Two cards to a row only in a space wider than 900: exactly 900 keeps one column.
    void cardsStandTwoToARowAbove900_data() {
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("columns");
        QTest::newRow("900") << 900 << 1;
        QTest::newRow("901") << 901 << 2;
        QTest::newRow("narrow") << 480 << 1;
    }
    void cardsStandTwoToARowAbove900() {
        QFETCH(int, space);
        QFETCH(int, columns);
        ListTabWorld w({FakeTransport::Answer::json(200, listTabItems({"q1", "q2", "q3"}))});
        w.tab->resize(space, 800);
        w.tab->show();
        QVERIFY(w.settled());
        // The cards' space is the list body's width; the tab is sized so that it is `space`.
        auto* row = w.tab->findChild<DiscussionThreadRow*>();
        QVERIFY(row);
        QWidget* body = row->parentWidget()->parentWidget();
        w.tab->resize(space + (w.tab->width() - body->width()), 800);
        QTRY_COMPARE_WITH_TIMEOUT(body->width(), space, 2000);
        QTest::qWait(50);
        QSet<int> lefts;
        const auto rows = w.tab->findChildren<DiscussionThreadRow*>();
        QCOMPARE(rows.size(), 3);
        for (auto* r : rows) lefts << r->x();
        QCOMPARE(int(lefts.size()), columns);
        for (auto* r : rows) QCOMPARE(r->height() == 220, columns == 2);
    }

    // Filters changed in quick succession: the list the student sees is the one for the filter
    // now chosen, even when an earlier filter's reply arrives after it.
    void theNewestLoadsListWins() {
        ListTabWorld w({FakeTransport::Answer::json(200, listTabItems({"first"})), FakeTransport::Answer::json(200, listTabItems({"stale"})).after(400),
                        FakeTransport::Answer::json(200, listTabItems({"chosen"}))});
        QVERIFY(w.settled());
        QCOMPARE(w.shownIds(), QStringList{QStringLiteral("first")});
        w.tab->setTopic(QStringLiteral("Renal"));
        w.tab->setTopic(QStringLiteral("Cardio"));
        QVERIFY(w.settled());
        QCOMPARE(w.shownIds(), QStringList{QStringLiteral("chosen")});
        QTest::qWait(600);  // the older reply has come and gone
        QCOMPARE(w.shownIds(), QStringList{QStringLiteral("chosen")});
        QCOMPARE(w.fake.requests.last().url.query(QUrl::FullyDecoded), QStringLiteral("days=3&topic=Cardio"));
    }

    // The counts are one line: too narrow a card cuts it with an ellipsis, never a second line.
    void theCountsLineIsOneElidedLine() {
        DiscussionThreadRow row(Json{{"post_count", 1234}, {"total_upvotes", 98765}, {"views", 45678}, {"participant_count", 321}});
        auto* counts = row.findChild<DiscussionThreadCountsLine*>();
        QVERIFY(counts);
        QCOMPARE(counts->text(), QStringLiteral("💬 1234 · 👍 98765 · 45678 views · 👤 321"));
        row.resize(600, row.heightForWidth(600) > 0 ? row.heightForWidth(600) : 200);
        row.show();
        QTRY_VERIFY(counts->width() > 0);
        QVERIFY(!counts->elided());
        const int oneLine = counts->height();
        row.resize(150, row.height());
        QTRY_VERIFY(counts->width() < 150);
        QVERIFY(counts->elided());
        QCOMPARE(counts->height(), oneLine);
        QVERIFY(counts->minimumSizeHint().width() < 30);
    }

    // The chosen tag in the accent on accent-soft with a 1.2 outline, the others muted on
    // surface 2 with a 0.8 outline; a tap moves the mark over 120 ms, a second tap clears it.
    void editTagsMarkTheChosenOne_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void editTagsMarkTheChosenOne() {
        QFETCH(bool, dark);
        DiscussionEditDialog dialog(QStringLiteral("Some text"), QStringLiteral(" case "));
        if (dark) theme_context::setDark(&dialog, true);
        dialog.resize(dialog.sizeHint().expandedTo(QSize(560, 0)));
        // The AI's own thread beside it, for its brain mark on the avatar.
        DiscussionThreadRow aiRow(Json{{"has_ai_answer", true}, {"status", "ai_only"}, {"post_count", 2}, {"views", 1}});
        if (dark) theme_context::setDark(&aiRow, true);
        aiRow.resize(560, aiRow.sizeHint().height());
        QVERIFY(testing_support::saveRingShot(dialog.grab().toImage(), QStringLiteral("discussion"), dark ? "edit_tags_dark" : "edit_tags_light"));
        QVERIFY(testing_support::saveRingShot(aiRow.grab().toImage(), QStringLiteral("discussion"), dark ? "ai_row_dark" : "ai_row_light"));
        const auto chips = dialog.findChildren<DiscussionEditTagChip*>();
        QStringList labels;
        for (auto* c : chips) labels << c->label();
        QCOMPARE(labels, (QStringList{"Concept", "Option", "Strategy", "Mnemonic", "Case", "Resource", "Bug"}));
        const auto looksChosen = [](DiscussionEditTagChip* c) {
            return c->fill() == AppTokens::accentSoft(c) && c->outline() == AppTokens::accent(c) && qFuzzyCompare(c->outlineWidth(), 1.2) && c->labelColor() == AppTokens::accent(c);
        };
        const auto looksPlain = [](DiscussionEditTagChip* c) {
            return c->fill() == AppTokens::surface2(c) && qFuzzyCompare(c->outlineWidth(), 0.8) && c->labelColor() == AppTokens::muted(c);
        };
        for (auto* c : chips) QVERIFY2(c->label() == QLatin1String("Case") ? looksChosen(c) : looksPlain(c), qPrintable(c->label()));
        DiscussionEditTagChip* option = chips[1];
        DiscussionEditTagChip* caseChip = chips[4];
        QTest::mouseClick(option, Qt::LeftButton);
        QVERIFY(option->selected() && !caseChip->selected());
        QVERIFY(option->blend() < 1.0);  // on its way, not switched at once
        QTRY_VERIFY_WITH_TIMEOUT(looksChosen(option) && looksPlain(caseChip), 1000);
        QTest::mouseClick(option, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(looksPlain(option), 1000);
        for (auto* c : chips) QVERIFY(!c->selected());
    }
};

REGISTER_TEST(DiscussionListTabTest);
#include "discussion_list_tab_test.moc"
