/*
 * Checks the rules behind the settings screens by calling plain functions and small classes
 * directly and comparing their texts, numbers and flags with fixed expectations. Qt Test runs the
 * private slots; where a slot has a partner ending in _data, that partner fills a table first and
 * the slot then runs once per row, pulling its cells with QFETCH. Rules that depend on time,
 * platform or a server call get these passed in as arguments, so a row gives the same result on
 * any day or machine. The class has no fields, so each case builds its own objects. The text scale
 * case is the one that goes through the shared Preferences instance.
 */
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include "app/helpers/clock.h"
#include "app/modules/dashboard/view/text_scale_settings_sheet.h"
#include "app/modules/settings/store/account_deletion_texts.h"
#include "app/modules/settings/store/delete_history_provider.h"
#include "app/modules/settings/store/device_cards.h"
#include "app/modules/settings/store/exam_track_choice.h"
#include "app/modules/settings/store/notification_center_rules.h"
#include "app/modules/settings/store/settings_labels.h"
#include "app/modules/settings/store/tutorial_rows.h"
#include "app/modules/settings/view/ordered_books_section.h"
#include "app/helpers/admin_access.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/widgets/handoff_settings_section.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

// The gaps and toggles columns of the version tap table hold QList<int>, and table cells are
// stored by metatype. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(QList<int>)

namespace {
// Builds a profile in which a null string or an empty list leaves the field unset, while an empty
// but non-null string is stored as it is. The difference matters to callers: for trackLabel, a
// QString() stream with no exams gives "Set", but a "" stream with one exam gives " · Surgery".
GetUserDetailsModel profileOf(const QString& prep, const QString& standard, const QStringList& exams) {
    GetUserDetailsModel p;
    if (!prep.isNull()) p.preparingFor = prep;
    if (!standard.isNull()) p.standerdFor = standard;
    if (!exams.isEmpty()) p.exams = exams;
    return p;
}
}  // namespace

// A slot and its _data partner are paired by name alone, so renaming one means renaming the other.
// The cells of a row must follow the order of the addColumn calls and have exactly the column's
// type, which is why many rows cast to int or qint64.
class SettingsRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Gaps between taps in milliseconds; the taps that complete the gesture (1-based).
    void versionTaps_data() {
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<QList<int>>("toggles");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("five quick") << QList<int>{0, 300, 300, 300, 300} << QList<int>{5} << 0;
        QTest::newRow("sixth starts again") << QList<int>{0, 300, 300, 300, 300, 300} << QList<int>{5} << 1;
        // A gap of exactly 3000 ms is already too long: the fifth tap doesn't complete the gesture
        // but counts as the first of a new one, hence a count of 1.
        QTest::newRow("pause of three seconds") << QList<int>{0, 300, 300, 300, 3000} << QList<int>{} << 1;
        // The limit applies between neighbouring taps and not to the whole gesture. These five
        // taps span 4 × 2900 = 11600 ms and still fire.
        QTest::newRow("gaps just under three seconds") << QList<int>{0, 2900, 2900, 2900, 2900} << QList<int>{5} << 0;
        // Firing sets the count back to 0, so taps 6 to 10 form a complete second gesture and the
        // counter ends at 0 again.
        QTest::newRow("ten quick") << QList<int>{0, 100, 100, 100, 100, 100, 100, 100, 100, 100} << QList<int>{5, 10} << 0;
    }
    // Replays one row of gaps against a single counter, adding each gap to a running time. The
    // counter is handed that time with each tap, so the pauses need no real waiting.
    void versionTaps() {
        QFETCH(QList<int>, gaps);
        QFETCH(QList<int>, toggles);
        QFETCH(int, countAfter);
        VersionTapCounter counter;
        // A fixed start keeps the wall clock out of the test; only the differences between taps
        // matter to the expectations.
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
        QList<int> fired;
        for (int i = 0; i < gaps.size(); ++i) {
            now = now.addMSecs(gaps[i]);
            if (counter.tap(now)) fired << i + 1;
        }
        QCOMPARE(fired, toggles);
        QCOMPARE(counter.count(), countAfter);
    }

    void trackLabel_data() {
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QStringList>("exams");
        QTest::addColumn<QString>("label");
        QTest::newRow("nothing") << QString() << QStringList{} << "Set";
        QTest::newRow("stream only") << "NEET SS" << QStringList{} << "NEET SS";
        // With several exams, the first in the list is the one shown.
        QTest::newRow("both") << "NEET SS" << QStringList{"Surgery", "Medicine"} << "NEET SS · Surgery";
        // The stream here is set but empty, so the label keeps the separator with nothing before
        // it. That differs from the first row, where the stream is unset.
        QTest::newRow("exam only") << "" << QStringList{"Surgery"} << " · Surgery";
    }
    void trackLabel() {
        QFETCH(QString, prep);
        QFETCH(QStringList, exams);
        QFETCH(QString, label);
        QCOMPARE(settings_labels::trackLabel(profileOf(prep, QString(), exams)), label);
        // A missing profile reads the same as a profile with nothing chosen. The check doesn't
        // depend on the row and simply repeats with each one.
        QCOMPARE(settings_labels::trackLabel(std::nullopt), QStringLiteral("Set"));
    }

    // Covers the short texts of the settings hub, mainly their fallbacks: an empty build number
    // drops the bracketed part, and an empty version gives a bare dash with no "v" before it.
    void hubTexts() {
        QCOMPARE(settings_labels::versionText("2.4.0", ""), QStringLiteral("2.4.0"));
        QCOMPARE(settings_labels::versionText("2.4.0", "118"), QStringLiteral("2.4.0 (build 118)"));
        QCOMPARE(settings_labels::versionRowValue(""), QStringLiteral("—"));
        QCOMPARE(settings_labels::versionRowValue("2.4.0"), QStringLiteral("v2.4.0"));
        // A name of blanks counts as no name and falls back to "U". Otherwise surrounding space is
        // ignored and the letter is upper-cased, so " asha" gives "A".
        QCOMPARE(settings_labels::avatarLetter("  "), QStringLiteral("U"));
        QCOMPARE(settings_labels::avatarLetter(" asha"), QStringLiteral("A"));
        // The leading title is skipped; taking the first character would give "D".
        QCOMPARE(settings_labels::avatarLetter("Dr. Asha Walker"), QStringLiteral("A"));
        QCOMPARE(settings_labels::stemLevelValue(StemFormattingLevel::simplified), QStringLiteral("Simple"));
        QCOMPARE(settings_labels::stemLevelValue(StemFormattingLevel::off), QStringLiteral("Off"));
    }

    // The sheet's presets, its chip choice within half a percent, and one apply per change
    // that reaches the preference clamped (an unchanged value writes nothing).
    void textScaleSheet() {
        // The extra parentheses around the expected list are needed: the preprocessor doesn't
        // treat braces as grouping, so the commas inside them would split the macro's arguments.
        QCOMPARE(TextScaleSettingsSheet::presets(), (QList<double>{0.75, 0.85, 1.0, 1.15, 1.3, 1.5, 1.75, 2.0}));
        QCOMPARE(TextScaleSettingsSheet::percentLabel(1.15), QStringLiteral("115%"));
        // 1.149 is 0.001 away from the preset and still selects its chip; 1.14 is 0.01 away and
        // doesn't.
        QVERIFY(TextScaleSettingsSheet::presetSelected(1.15, 1.149));
        QVERIFY(!TextScaleSettingsSheet::presetSelected(1.15, 1.14));
        for (double preset : TextScaleSettingsSheet::presets()) {
            // Slider steps are counted from 0.5 in units of 0.05, so 0.75 is step 5, 1.15 is step
            // 13 and 2.0 is step 30. The division isn't exact in binary floating point, hence the
            // comparison with the nearest whole number within a small tolerance.
            const double steps = (preset - 0.5) / 0.05;
            QVERIFY2(std::abs(steps - std::round(steps)) < 1e-9, "every preset lies on a slider step");
        }
        // Declared before the preference and the sheet, so it is destroyed after both of them.
        testing_support::TempAppDirs dirs;
        AppTextScalePref pref(&Preferences::instance());
        pref.load();
        TextScaleSettingsSheet sheet(&pref);
        int changes = 0;
        // Counts the change signals. The connection ends when pref is destroyed at the end of this
        // method, so the captured local counter is not used after that.
        connect(&pref, &AppTextScalePref::scaleChanged, this, [&] { ++changes; });
        // The button is looked up by its object name, so renaming it in the sheet makes the lookup
        // return null. The next line tests the pointer before using it and fails there instead of
        // crashing.
        auto* reset = sheet.findChild<sheet_parts::CtaButton*>(QStringLiteral("textScaleReset"));
        QVERIFY(reset && !reset->active());
        sheet.apply(1.15);
        QCOMPARE(pref.scale(), 1.15);
        QVERIFY(reset->active());
        // Applying the value already in force must not signal again, so the count stays at 1.
        sheet.apply(1.15);
        QCOMPARE(changes, 1);
        // Values outside the range land on its ends: 9.0 becomes 2.0 and 0.1 becomes 0.5. The
        // lower end is below the smallest preset, 0.75.
        sheet.apply(9.0);
        QCOMPARE(pref.scale(), 2.0);
        sheet.apply(0.1);
        QCOMPARE(pref.scale(), 0.5);
        // Reads the stored value back under its key to show that the clamped 0.5 was kept and not
        // the requested 0.1. The fallback of 0 makes a missing key fail the comparison.
        QCOMPARE(Preferences::instance().getDouble(QString::fromLatin1(AppTextScalePref::kKey)).value_or(0), 0.5);
    }

    void tutorialRows() {
        // "search" is present as a key but holds an invalid QVariant, and that must count as not
        // seen just like having no version.
        const QVariantMap versions{{"progress", 1}, {"search", QVariant()}};
        // The first stored key of a tour counts, whatever its version's number: "v10" stored
        // before "v2" wins, and "v2" stored before "v10" wins.
        const QList<QPair<QString, QVariantMap>> counters{{"search:v1", {{"shown", 0}, {"dismissed", 1}}},
                                                          {"progress:v10", {{"shown", 2}, {"completed", 1}}},
                                                          {"progress:v2", {{"shown", 9}}}};
        // The first key matching the tour is "progress:v10", which gives 2 shown and 1 completed.
        // It has no "dismissed" entry, so that figure is written as 0. The status takes its number
        // from the versions map, hence "Seen v1" and not v10.
        const auto seen = tutorial_rows::rowFor("progress", versions, counters);
        QCOMPARE(seen.status, QStringLiteral("Seen v1"));
        QCOMPARE(seen.counters, QStringLiteral("Shown 2× · Completed 1× · Dismissed 0×"));
        // The same two entries in reverse order now yield the figures of v2. Counters are a list
        // of pairs because a QVariantMap would sort its keys and lose the stored order that this
        // rule depends on.
        const QList<QPair<QString, QVariantMap>> v2First{counters[2], counters[1]};
        QCOMPARE(tutorial_rows::rowFor("progress", versions, v2First).counters, QStringLiteral("Shown 9× · Completed 0× · Dismissed 0×"));
        // The row has no counter text even though "search:v1" is in the list with one dismissal.
        const auto unseen = tutorial_rows::rowFor("search", versions, counters);
        QCOMPARE(unseen.status, QStringLiteral("Not seen"));
        QVERIFY(unseen.counters.isEmpty());
        // This key has a wording of its own, while "offline_mode_x" comes out as its title-cased
        // words. titleCase drops the empty pieces between underscores, so "_a__b_" gives "A B"
        // without stray spaces.
        QCOMPARE(tutorial_rows::label("whats_new_intro_v2"), QStringLiteral("What's new"));
        QCOMPARE(tutorial_rows::label("offline_mode_x"), QStringLiteral("Offline Mode X"));
        QCOMPARE(tutorial_rows::titleCase("_a__b_"), QStringLiteral("A B"));
    }

    // Selection order is the wire order; a failure keeps the selection with the banner text
    // until the next toggle; a success empties it.
    void resetProvider() {
        QStringList sent;
        bool fail = true;
        // The provider gets its server call as a function, so the test can stand in for the
        // server. The keys are recorded before the throw, which lets the failing attempt be
        // checked too. The captured locals are declared ahead of the provider and therefore
        // outlive it.
        DeleteHistoryProvider provider([&](QStringList keys) -> QCoro::Task<void> {
            sent = keys;
            if (fail) throw std::runtime_error("500");
            co_return;
        });
        QCOMPARE(provider.buttonLabel(), QStringLiteral("Select modules to reset"));
        // Seven modules in their order, each tile in a colour of its own.
        QStringList keys;
        QSet<QRgb> tiles;
        for (const auto& type : DeleteHistoryProvider::types()) {
            keys << type.key;
            tiles << type.accent.rgba();
        }
        QCOMPARE(keys, (QStringList{"video", "mcq", "mock", "pdf", "customExam", "mcqBookmark", "mockBookmark"}));
        // The set drops repeated colours, so a size of 7 means no two modules share one.
        QCOMPARE(tiles.size(), 7);
        // Toggled in an order that differs from that of types(), where video comes first and pdf
        // fourth. Otherwise the check of the sent list couldn't tell selection order from display
        // order.
        for (const char* key : {"pdf", "video", "mock"}) provider.toggleType(QString::fromLatin1(key));
        QCOMPARE(provider.buttonLabel(), QStringLiteral("Reset 3 modules"));
        // The exception thrown by the call doesn't reach the caller: deleteSelected reports it as
        // false and leaves the message in error().
        QVERIFY(!testing_support::awaitTask(provider.deleteSelected()));
        QCOMPARE(sent, (QStringList{"pdf", "video", "mock"}));
        QCOMPARE(provider.error(), QString::fromUtf8(DeleteHistoryProvider::kFailure));
        QCOMPARE(provider.selected().size(), 3);
        // A second toggle of a selected module removes it, so the label goes from 3 to 2, and the
        // same toggle clears the failure banner.
        provider.toggleType("video");
        QVERIFY(provider.error().isEmpty());
        QCOMPARE(provider.buttonLabel(), QStringLiteral("Reset 2 modules"));
        provider.toggleType("mock");
        QCOMPARE(provider.buttonLabel(), QStringLiteral("Reset 1 module"));
        // The retry runs with "pdf" still selected. After success both the selection and the busy
        // flag must be cleared.
        fail = false;
        QVERIFY(testing_support::awaitTask(provider.deleteSelected()));
        QVERIFY(provider.selected().isEmpty());
        QVERIFY(!provider.deleting());
    }

    // Follows an exam track from the profile to the texts about switching it. A Pair holds the
    // stream first and the exam second.
    void examTrack() {
        using namespace exam_track_choice;
        // The second field is only blanks, so it is passed over and the exam comes from the
        // profile's exam list.
        const Pair fromExams = current(profileOf("Super Speciality", "  ", {"NEET SS 2026"}));
        QCOMPARE(fromExams.exam, QStringLiteral("NEET SS 2026"));
        QCOMPARE(bannerText(current(std::nullopt)), QStringLiteral("No exam track set yet"));
        // An empty half is shown as a dash, which keeps the two positions readable.
        QCOMPARE(diffText(Pair{"", "X"}), QStringLiteral("— · X"));
        // A missing exam in the new choice is no difference by itself, even though the current
        // pair has one. Only an exam that is given and differs counts as a change, as the third
        // check shows.
        QVERIFY(!hasChanged(fromExams, QString("Super Speciality"), std::nullopt));
        QVERIFY(!hasChanged(fromExams, QString("Super Speciality"), QString("NEET SS 2026")));
        QVERIFY(hasChanged(fromExams, QString("Super Speciality"), QString("INI-SS-ET 2026")));
        // Only an applied switch says it switched.
        const Pair to{"Post Graduation", "NEET PG 2026"};
        QCOMPARE(outcomeMessage(Outcome::applied, to), QStringLiteral("Switched to Post Graduation · NEET PG 2026 — content is reloading."));
        for (Outcome o : {Outcome::queued, Outcome::offline, Outcome::refused}) QVERIFY(!outcomeMessage(o, to).startsWith("Switched"));
    }

    // The rows sit on both sides of each unit's limit. Ages are cut down to whole units and not
    // rounded: 90 seconds is "1m ago", and 13 days is "1w ago" because 13 / 7 gives 1.
    void ageLabel_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("label");
        // A time 30 seconds ahead, as a slightly wrong device clock can produce, reads "just now"
        // and not as a negative age.
        QTest::newRow("future") << qint64(-30) << "just now";
        QTest::newRow("59 s") << qint64(59) << "just now";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("90 s") << qint64(90) << "1m ago";
        QTest::newRow("59 min 59 s") << qint64(3599) << "59m ago";
        QTest::newRow("1 h") << qint64(3600) << "1h ago";
        QTest::newRow("23 h 59 min") << qint64(86399) << "23h ago";
        QTest::newRow("6 d 23 h") << qint64(7 * 86400 - 3600) << "6d ago";
        QTest::newRow("7 d") << qint64(7 * 86400) << "1w ago";
        // Weeks run on to day 34, where 34 / 7 still gives 4. Months start at day 35, so 28 days
        // is "4w ago" and not a month.
        QTest::newRow("28 d") << qint64(28 * 86400) << "4w ago";
        QTest::newRow("25 h") << qint64(25 * 3600) << "1d ago";
        QTest::newRow("13 d") << qint64(13 * 86400) << "1w ago";
        QTest::newRow("34 d") << qint64(34 * 86400) << "4w ago";
        QTest::newRow("35 d") << qint64(35 * 86400) << "1mo ago";
    }
    void ageLabel() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, label);
        // Both the entry's time and the current time are passed in, so the labels can't drift with
        // the real date. A negative secondsAgo puts the entry after this moment.
        const QDateTime now(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
        QCOMPARE(notification_center_rules::relativeTime(now.addSecs(-secondsAgo), now), label);
        // An entry without a time gets an empty label, not "just now".
        QCOMPARE(notification_center_rules::relativeTime(std::nullopt, now), QString());
    }

    // Grouped by the entry's own calendar date: 20:30 UTC yesterday stays "Yesterday" on a
    // device where it is already today.
    void dayGroups() {
        using notification_center_rules::bucket;
        const QDate today(2026, 12, 19);
        // One minute past midnight is already today: the group follows the calendar date and not
        // the hours elapsed.
        QCOMPARE(bucket(QDateTime(today, QTime(0, 1), Qt::UTC), today), QStringLiteral("Today"));
        QCOMPARE(bucket(QDateTime(today.addDays(-1), QTime(20, 30), Qt::UTC), today), QStringLiteral("Yesterday"));
        // "This week" reaches back six days from today. The seventh day back, tested below, is
        // already "Earlier", even though it falls on the same weekday.
        QCOMPARE(bucket(QDateTime(today.addDays(-6), QTime(9, 0), Qt::UTC), today), QStringLiteral("This week"));
        QCOMPARE(bucket(QDateTime(today.addDays(-2), QTime(23, 59), Qt::UTC), today), QStringLiteral("This week"));
        QCOMPARE(bucket(QDateTime(today.addDays(-7), QTime(9, 0), Qt::UTC), today), QStringLiteral("Earlier"));
        QCOMPARE(bucket(QDateTime(today.addDays(-8), QTime(9, 0), Qt::UTC), today), QStringLiteral("Earlier"));
        // Its own date even when the time carries an offset: 23:30 at +05:30 is still that day.
        QCOMPARE(bucket(QDateTime(today.addDays(-1), QTime(23, 30), QTimeZone(19800)), today), QStringLiteral("Yesterday"));
        // A date in the future isn't "Today"; two days ahead it falls into "This week". An entry
        // with no time at all goes to "Earlier".
        QCOMPARE(bucket(QDateTime(today.addDays(2), QTime(9, 0), Qt::UTC), today), QStringLiteral("This week"));
        QCOMPARE(bucket(std::nullopt, today), QStringLiteral("Earlier"));
    }


    // The six chips in order with their empty pages; any other key uses the "all" page.
    void inboxCategories_data() {
        QTest::addColumn<int>("index");  // -1: not a chip
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");  // "" = any one line
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("preferences");
        const QString allText = QStringLiteral("Reminders, exam unlocks, replies, and order updates will show up here. Tune which alerts you want from Preferences.");
        QTest::newRow("all") << 0 << "all" << "All" << "Your inbox is quiet" << allText << "notifications_active" << true;
        QTest::newRow("study") << 1 << "study" << "Study" << "All caught up on study reminders"
                               << "We'll ping you here when a daily plan, SRS deck, or streak nudge is ready." << "menu_book" << true;
        QTest::newRow("exams") << 2 << "exams" << "Exams" << "No exam updates yet"
                               << "Mock-exam unlocks, leaderboard moves, and result-ready pings show up here as soon as they happen." << "checklist" << false;
        QTest::newRow("orders") << 3 << "orders" << "Orders" << "No order updates"
                                << "Once you place an order, every status change — payment, dispatch, delivery — lands here." << "local_shipping" << false;
        // The key and the label differ here, "subscription" against "Plans", so lookups have to
        // use the key. The empty text cell means the wording isn't pinned down, only that it
        // exists and fits on one line.
        QTest::newRow("subscription") << 4 << "subscription" << "Plans" << "No plan notifications" << "" << "badge" << false;
        QTest::newRow("security") << 5 << "security" << "Security" << "Everything looks safe"
                                  << "No security alerts on your account right now. That's a good thing." << "verified_user" << false;
        // An entry can carry a category that has no chip. The lookup then returns the whole "all"
        // page, including its label and its preferences button.
        QTest::newRow("info") << -1 << "info" << "All" << "Your inbox is quiet" << allText << "notifications_active" << true;
    }
    // The index is checked against the chip list only for real chips, while the page lookup by key
    // is checked for each row. That is how the row with index -1 tests the fallback.
    void inboxCategories() {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(bool, preferences);
        namespace r = notification_center_rules;
        QCOMPARE(r::categories().size(), 6);
        if (index >= 0) QCOMPARE(r::categories().at(index).key, key);
        const r::Category& c = r::categoryOf(key);
        QCOMPARE(c.label, label);
        QCOMPARE(c.emptyTitle, title);
        // Left without braces because QVERIFY expands to a single statement, so the else that
        // follows still belongs to this if.
        if (text.isEmpty()) QVERIFY(!c.emptyText.isEmpty() && !c.emptyText.contains('\n'));
        else QCOMPARE(c.emptyText, text);
        QCOMPARE(c.emptyIcon, icon);
        QCOMPARE(c.offersPreferences, preferences);
    }

    // An entry's icon by its category; its card accent by type first, then category.
    void inboxEntryLooks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("icon");
        // The accent is stored as an int, which needs no metatype for the enum and prints as a
        // number when a comparison fails.
        QTest::addColumn<int>("accent");
        using A = notification_center_rules::Accent;
        // Type and category disagree on purpose. The exams category alone would give danger, as a
        // later row shows, but this type wins with success, while the icon still follows the
        // category.
        QTest::newRow("streak reminder") << "streak_reminder" << "exams" << "timer" << int(A::success);
        QTest::newRow("mock improvement") << "mock_improvement" << "subscription" << "card_membership" << int(A::success);
        QTest::newRow("5-day gap") << "study_gap_5d" << "study" << "menu_book" << int(A::warning);
        QTest::newRow("14-day gap") << "study_gap_14d" << "exams" << "timer" << int(A::warning);
        QTest::newRow("flash sale") << "flash_sale" << "security" << "shield" << int(A::warning);
        // "security" means different things in the two fields: as a type it gives danger, whereas
        // as a category with an ordinary type it gives only the plain accent, as in the "security
        // category" row.
        QTest::newRow("security type") << "security" << "orders" << "local_shipping" << int(A::danger);
        QTest::newRow("exams category") << "mock" << "exams" << "timer" << int(A::danger);
        QTest::newRow("plans category") << "renewal" << "subscription" << "card_membership" << int(A::warning);
        QTest::newRow("study category") << "class" << "study" << "menu_book" << int(A::accent);
        QTest::newRow("orders category") << "order" << "orders" << "local_shipping" << int(A::accent);
        QTest::newRow("security category") << "login" << "security" << "shield" << int(A::accent);
        // A category without a look of its own gets the general bell-style entry "notifications"
        // and the plain accent.
        QTest::newRow("no category") << "" << "info" << "notifications" << int(A::accent);
    }
    // entryIcon is given just the category, so a type can't influence the icon. accentOf takes the
    // whole item because it needs both fields.
    void inboxEntryLooks() {
        QFETCH(QString, type);
        QFETCH(QString, category);
        QFETCH(QString, icon);
        QFETCH(int, accent);
        NotificationItem item;
        item.type = type;
        item.category = category;
        QCOMPARE(notification_center_rules::entryIcon(category), icon);
        QCOMPARE(int(notification_center_rules::accentOf(item)), accent);
    }

    // Follows the unread counts from the list of items to the chips, then through items being read
    // one at a time. The helpers return a new map, so the result has to be assigned back.
    void unreadBadges() {
        namespace r = notification_center_rules;
        QList<NotificationItem> items;
        for (const char* c : {"study", "study", "study", "orders"}) {
            NotificationItem item;
            item.category = QString::fromLatin1(c);
            items << item;
        }
        NotificationItem read;
        read.category = QStringLiteral("exams");
        // Having openedAt set makes the item read. It must add nothing to the total, and its
        // category must not even appear in the map.
        read.openedAt = Clock::now().toUTC();
        items << read;
        QHash<QString, int> unread = r::deriveCategoryUnread(items);
        QCOMPARE(r::chipCount(unread, "study"), 3);
        QCOMPARE(r::chipCount(unread, "orders"), 1);
        // The "all" chip shows the sum over the categories, here 3 + 1 = 4, and it falls along
        // with them when a single item is read.
        QCOMPARE(r::chipCount(unread, "all"), 4);
        QVERIFY(!unread.contains("exams"));
        unread = r::markCategoryItemRead(unread, "study");
        QCOMPARE(r::chipCount(unread, "study"), 2);
        QCOMPARE(r::chipCount(unread, "all"), 3);
        // This was the last unread order, so its key is removed and not kept with a count of 0.
        unread = r::markCategoryItemRead(unread, "orders");
        QVERIFY(!unread.contains("orders"));
        // Marking an item in a category with nothing unread returns the map unchanged; no negative
        // count or new key appears.
        QCOMPARE(r::markCategoryItemRead(unread, "security"), unread);
        QCOMPARE(r::badgeText(99), QStringLiteral("99"));
        QCOMPARE(r::badgeText(100), QStringLiteral("99+"));
        QCOMPARE(r::categoryOf("unknown").emptyTitle, QStringLiteral("Your inbox is quiet"));
        QVERIFY(!r::categoryOf("security").offersPreferences);
        // The same item is judged twice: with its type the accent is warning, and once the type is
        // cleared the exams category decides and gives danger.
        NotificationItem sale;
        sale.type = QStringLiteral("flash_sale");
        sale.category = QStringLiteral("exams");
        QCOMPARE(int(r::accentOf(sale)), int(r::Accent::warning));
        sale.type.clear();
        QCOMPARE(int(r::accentOf(sale)), int(r::Accent::danger));
    }


    // The diagnostics rows in order: the platform rows only where the platform reports them,
    // the tier row amber only under a real override, the frame row coloured by its jank share.
    void diagnosticRows_data() {
        QTest::addColumn<QByteArray>("performance");
        QTest::addColumn<QByteArray>("frames");
        QTest::addColumn<QString>("cache");  // "" = still measuring
        QTest::addColumn<QStringList>("rows");  // "label=value@level"
        const QString tail = QStringLiteral("Frame health (60s)=measuring…@-1");
        // Neither sdkInt nor iosMachine is present, so both platform rows are left out. With no
        // frames counted yet, the last row says it is measuring and has level -1, meaning no
        // colour.
        QTest::newRow("desktop") << QByteArray(R"({"tier":"high","detectedTier":"high","overrideMode":"auto","device":"DESK-1","imageMemCacheWidth":1080})")
                                 << QByteArray(R"({"window_total_frames":0})") << "12.0 MB / 250 MB"
                                 << QStringList{"Performance tier=high@0", "Device=DESK-1@-1", "Image cache size=1080 px@-1", "Local cache=12.0 MB / 250 MB@-1", tail};
        // The level is taken from the exact share and not from the text: 4.96 is printed as "5.0%"
        // but is below 5, so the level stays 0. The longest frame is rounded to whole
        // milliseconds, 31.6 to 32.
        QTest::newRow("android") << QByteArray(R"({"tier":"mid","detectedTier":"mid","sdkInt":33,"device":"Pixel 7","imageMemCacheWidth":720})")
                                 << QByteArray(R"({"window_total_frames":600,"window_jank_pct":4.96,"window_severe_jank":1,"window_max_ms":31.6})") << ""
                                 << QStringList{"Performance tier=mid@0", "Device=Pixel 7@-1", "Android SDK=33@-1", "Image cache size=720 px@-1", "Local cache=measuring…@-1",
                                                "Frame health (60s)=5.0% jank · 1 severe · max 32ms@0"};
        // A share of exactly 5 is already level 1. An sdkInt of 0 counts as not reported, so no
        // Android row appears, and the missing device name becomes a dash.
        QTest::newRow("ios") << QByteArray(R"({"tier":"low","detectedTier":"high","overrideMode":"low","sdkInt":0,"iosMachine":"iPhone15,2","imageMemCacheWidth":540})")
                             << QByteArray(R"({"window_total_frames":600,"window_jank_pct":5,"window_severe_jank":0,"window_max_ms":20})") << ""
                             << QStringList{"Performance tier=low (overridden — auto-detected high)@1", "Device=—@-1", "iOS machine=iPhone15,2@-1",
                                            "Image cache size=540 px@-1", "Local cache=measuring…@-1", "Frame health (60s)=5.0% jank · 0 severe · max 20ms@1"};
        // Odd input must not break the list: an SDK number given as text and an empty machine name
        // produce no row, a missing tier shows "?", and a missing width shows 0 px. The mode
        // "high" matches the detected tier, so it isn't an override. A share of exactly 15 reaches
        // level 2.
        QTest::newRow("empty machine, sdk as text") << QByteArray(R"({"sdkInt":"33","iosMachine":"","overrideMode":"high","detectedTier":"high"})")
                                                    << QByteArray(R"({"window_total_frames":10,"window_jank_pct":15,"window_severe_jank":3,"window_max_ms":99.5})") << ""
                                                    << QStringList{"Performance tier=?@0", "Device=—@-1", "Image cache size=0 px@-1", "Local cache=measuring…@-1",
                                                                   "Frame health (60s)=15.0% jank · 3 severe · max 100ms@2"};
    }
    // Flattens each row to "label=value@level", so one list comparison covers the texts, the
    // levels, the order and the absence of rows that don't apply.
    void diagnosticRows() {
        QFETCH(QByteArray, performance);
        QFETCH(QByteArray, frames);
        QFETCH(QString, cache);
        QFETCH(QStringList, rows);
        QStringList got;
        // An empty cache cell is passed on as no value, which is what produces "measuring…". Label
        // and value are filled in by one arg call, so inserting the label can't disturb markers in
        // the value; the level then takes the remaining place.
        for (const device_cards::DiagRow& r : device_cards::diagnosticRows(Json::parse(performance.toStdString()),
                                                                            cache.isEmpty() ? std::nullopt : std::optional<QString>(cache),
                                                                            Json::parse(frames.toStdString())))
            got << QStringLiteral("%1=%2@%3").arg(r.label, r.value).arg(r.level);
        QCOMPARE(got, rows);
    }

    void deviceCards() {
        using namespace device_cards;
        QCOMPARE(modeMessage("auto"), QStringLiteral("Performance mode → Auto (using detected tier)"));
        QCOMPARE(modeMessage("high"), QStringLiteral("Performance mode → Full polish"));
        QVERIFY(modeDescription("turbo").isEmpty());
        // With no figures at all, the limit comes from the tier passed as the second argument, 100
        // MB for "low", and the bar stays empty.
        const CacheFigures none = cacheFigures({}, "low");
        QCOMPARE(none.capMB, 100);
        QCOMPARE(barFraction(none), 0.0);
        // Usage above the limit fills the bar only to 1.0, although 300 / 250 is 1.2. The text
        // line still shows the true 300.0 MB.
        const CacheFigures full = cacheFigures({{"currentMB", 300.0}, {"capMB", 250}, {"tier", "medium"}}, "high");
        QCOMPARE(barFraction(full), 1.0);
        QCOMPARE(cacheLine(full), QStringLiteral("300.0 MB / 250 MB"));
        // A limit of 0 must give an empty bar instead of a division by zero.
        QCOMPARE(barFraction(cacheFigures({{"currentMB", 5.0}, {"capMB", 0}}, "high")), 0.0);
        // The flag is an out parameter that is reused for the second call below. It is true by
        // then, so the function has to write false as well and not just set it when an override is
        // found.
        bool overridden = false;
        QCOMPARE(tierRowText(Json{{"tier", "low"}, {"detectedTier", "high"}, {"overrideMode", "low"}}, &overridden),
                 QStringLiteral("low (overridden — auto-detected high)"));
        QVERIFY(overridden);
        QCOMPARE(tierRowText(Json{{"tier", "high"}, {"detectedTier", "high"}, {"overrideMode", "high"}}, &overridden), QStringLiteral("high"));
        QVERIFY(!overridden);
        // Starts at 0 so that the expected -1 proves the function wrote the level while there are
        // no frames to judge.
        int level = 0;
        QCOMPARE(frameHealthText(Json{{"window_total_frames", 0}}, &level), QStringLiteral("measuring…"));
        QCOMPARE(level, -1);
        QCOMPARE(frameHealthText(Json{{"window_total_frames", 600}, {"window_jank_pct", 7.25}, {"window_severe_jank", 3}, {"window_max_ms", 48.6}}, &level),
                 QStringLiteral("7.3% jank · 3 severe · max 49ms"));
        QCOMPARE(level, 1);
        // The report is text, so it is parsed again before checking. The keys are compared in
        // document order, which isn't alphabetical, so this also relies on the Json type keeping
        // the order of insertion.
        const Json report = Json::parse(diagnosticsReport(Clock::now(), Json{{"tier", "high"}}, std::nullopt, Json{{"window_total_frames", 0}}).toStdString());
        QStringList keys;
        for (auto it = report.begin(); it != report.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"when", "device_performance", "cache", "frames"}));
        // Missing cache figures leave a note in their place, so the "cache" key is present either
        // way.
        QVERIFY(report["cache"] == (Json{{"note", "snapshot pending"}}));
    }

    void deletionConfirmation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("word") << "DELETE" << "DELETE" << true;
        QTest::newRow("lower case dropped") << "delete" << "" << false;
        QTest::newRow("mixed") << "DeLeTe" << "DLT" << false;
        // The filter's limit is eight letters, longer than the word itself, and that matters: cut
        // at six, "DELETED" would turn into "DELETE" and confirm the deletion.
        QTest::newRow("longer word") << "DELETED" << "DELETED" << false;
        QTest::newRow("stops at eight") << "ABCDEFGHIJ" << "ABCDEFGH" << false;
        // Characters other than capital letters are dropped before the comparison, so a stray
        // space or digit doesn't prevent confirmation. Small letters are dropped too and not
        // raised to capitals, as the rows above show.
        QTest::newRow("digits and spaces") << "DEL 3ETE" << "DELETE" << true;
    }
    // The check runs on the filtered text, in the same order as the two functions are meant to be
    // chained: filter what was typed, then compare what was kept.
    void deletionConfirmation() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, confirmed);
        QCOMPARE(account_deletion_texts::confirmationFilter(typed), kept);
        QCOMPARE(account_deletion_texts::confirmed(kept), confirmed);
    }

    void deletionDays() {
        using namespace account_deletion_texts;
        const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        QCOMPARE(daysUntil(now.addSecs(60 * 60 * 60), now), 2);  // two and a half days
        // Part days are cut toward zero on both sides of now: 60 hours ahead is 2, and 30 hours
        // past is -1 and not -2.
        QCOMPARE(daysUntil(now.addSecs(-60 * 60 * 30), now), -1);
        // A missing date gives 0, the same number that remainingText words as the final day, so a
        // caller can't tell the two apart from the count alone.
        QCOMPARE(daysUntil(std::nullopt, now), 0);
        QCOMPARE(remainingText(-1), QStringLiteral("Final day — deletion will run today"));
        QCOMPARE(remainingText(0), QStringLiteral("Final day — deletion will run today"));
        QCOMPARE(remainingText(1), QStringLiteral("1 day remaining"));
        QCOMPARE(remainingText(30), QStringLiteral("30 days remaining"));
        QCOMPARE(dateText(std::nullopt), QStringLiteral("—"));
        QCOMPARE(dateText(QDateTime(QDate(2026, 4, 5), QTime(23, 30), Qt::UTC)), QStringLiteral("05 Apr 2026"));
        // Without a target to show, the text falls back to the channel's name. A target that is
        // present is shown unchanged, mask included.
        QCOMPARE(codeTarget("", "email"), QStringLiteral("your email"));
        QCOMPARE(codeTarget("98•••01", "phone"), QStringLiteral("98•••01"));
    }

    // The total is price + delivery − discount (quantity not counted, missing values 0); a card
    // with no ids still opens the tracking with empty texts and a quantity of 1.
    void orderedBookTotal_data() {
        QTest::addColumn<QVariantList>("figures");  // price, delivery, discount, quantity (-1 = missing)
        QTest::addColumn<qint64>("total");
        // 500 + 50 − 100 = 450. The quantity of 2 doesn't double anything.
        QTest::newRow("all") << QVariantList{500, 50, 100, 2} << qint64(450);
        QTest::newRow("no price") << QVariantList{-1, 50, -1, -1} << qint64(50);
        QTest::newRow("none") << QVariantList{-1, -1, -1, -1} << qint64(0);
        QTest::newRow("zero discount") << QVariantList{300, 0, 0, 3} << qint64(300);
    }
    // Sets just the four figures and leaves the order id, name and type unset, which provides the
    // card without ids for the argument checks at the end.
    void orderedBookTotal() {
        QFETCH(QVariantList, figures);
        QFETCH(qint64, total);
        // Turns the -1 marker into no value, while 0 stays a real figure. The second branch spells
        // out the optional type because the two branches of the conditional need a common one.
        const auto value = [&](int i) { return figures[i].toLongLong() < 0 ? std::nullopt : std::optional<qint64>(figures[i].toLongLong()); };
        OrderedBookModel book;
        book.price = value(0);
        book.deliveryCharge = value(1);
        book.discountPrice = value(2);
        book.quantity = value(3);
        QCOMPARE(OrderedBooksSection::totalOf(book), total);
        const QVariantMap args = OrderedBooksSection::trackArguments(book);
        QCOMPARE(args.value(QStringLiteral("orderId")).toString(), QString());
        QCOMPARE(args.value(QStringLiteral("productName")).toString(), QString());
        QCOMPARE(args.value(QStringLiteral("bookType")).toString(), QString());
        // The row with a quantity of 2 must pass it through, and rows without one must say 1. A
        // missing argument would read as 0 and fail.
        QCOMPARE(args.value(QStringLiteral("quantity")).toLongLong(), book.quantity.value_or(1));
    }

    // The sign-in token's payload read without its signature: "key" before its colon, else the
    // first non-empty id member; anything unreadable gives no id.
    void userIdFromToken_data() {
        QTest::addColumn<QString>("payload");  // JSON, or raw text; "" = no token
        QTest::addColumn<QString>("id");       // "" = none
        // Wraps the JSON as the middle of three dot-separated parts, in URL-safe Base64 without
        // padding, the form JWTs use. The outer parts are arbitrary because only the payload is
        // read.
        const auto token = [](const QByteArray& json) {
            return QStringLiteral("h.") + QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) + QStringLiteral(".sig");
        };
        // "key" takes precedence over "id", and only the part before the colon is the user:
        // "u-demo:session-9" gives "u-demo".
        QTest::newRow("key with colon") << token(R"({"key":"u-demo:session-9","id":"other"})") << QStringLiteral("u-demo");
        QTest::newRow("id only") << token(R"({"id":"u-7"})") << QStringLiteral("u-7");
        QTest::newRow("empty _id falls to userId") << token(R"({"_id":"","userId":"u-8"})") << QStringLiteral("u-8");
        QTest::newRow("numeric id") << token(R"({"user_id":42})") << QStringLiteral("42");
        // A key with no colon isn't taken as an id by itself, and with no other id member the
        // result is none.
        QTest::newRow("key without colon") << token(R"({"key":"plain"})") << QString();
        QTest::newRow("not an object") << token(R"(["u-1"])") << QString();
        QTest::newRow("not base64 json") << QStringLiteral("h.@@@.s") << QString();
        QTest::newRow("one part") << QStringLiteral("onlyonepart") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void userIdFromToken() {
        QFETCH(QString, payload);
        QFETCH(QString, id);
        // An empty cell stands for having no token at all. The comparison below merges no id with
        // an empty id, so the table can't tell those two apart.
        const std::optional<QString> got = AdminAccess::userIdFromJwt(payload.isEmpty() ? std::nullopt : std::optional<QString>(payload));
        QCOMPARE(got.value_or(QString()), id);
    }

    // The keys are named as the desktop names them: Ctrl on Linux and Windows, Cmd on a Mac;
    // keys without the Control key read the same everywhere. This build names its own.
    void keyNamesFollowThePlatform_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hint");
        const auto row = [](const char* name, KeyPlatform p, const char* keys, const char* shown, const char* hint) {
            QTest::newRow(name) << int(p) << QString::fromUtf8(keys) << QString::fromUtf8(shown) << QString::fromUtf8(hint);
        };
        row("Linux", KeyPlatform::linuxPc, "Ctrl+Shift+S", "Ctrl+Shift+S", "Ctrl + /");
        row("Windows", KeyPlatform::windowsPc, "Ctrl+K", "Ctrl+K", "Ctrl + /");
        // Only the Control key is renamed on a Mac; Shift and the letter stay as they are.
        row("Mac", KeyPlatform::mac, "Ctrl+Shift+S", "Cmd+Shift+S", "Cmd + /");
        row("Mac, no Control key", KeyPlatform::mac, "A / B / C / D", "A / B / C / D", "Cmd + /");
    }
    // The platform is passed in, so one build can check the names for all three. The enum travels
    // through the table as an int and is cast back here.
    void keyNamesFollowThePlatform() {
        QFETCH(int, platform);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, hint);
        QCOMPARE(platformKeys(keys, KeyPlatform(platform)), shown);
        QCOMPARE(shortcutsHelpHint(KeyPlatform(platform)), hint);
#if defined(Q_OS_LINUX)
        // The overloads without an argument answer for the platform of the build, so their result
        // can be pinned down only where that platform is known.
        QVERIFY(currentKeyPlatform() == KeyPlatform::linuxPc);
        QCOMPARE(shortcutsHelpHint(), QStringLiteral("Ctrl + /"));
        // Goes through the whole shortcut table of this build, and a failure prints the offending
        // keys.
        for (const DesktopShortcut& s : kDesktopShortcuts()) QVERIFY2(!s.keys.contains(QStringLiteral("Cmd")), qPrintable(s.keys));
#endif
    }

    // The lines that say what this machine is name the desktop it runs on: the platform rows, the
    // system's name and the handoff card's devices (a Mac keeps its iPhone, iPad and Mac).
    void platformLinesNameThisMachine_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("devices");
        QTest::newRow("Linux") << int(KeyPlatform::linuxPc) << "linux" << "Linux" << "When on, your phone, tablet and Linux PC can pick up each other's sessions.";
        QTest::newRow("Windows") << int(KeyPlatform::windowsPc) << "windows" << "Windows" << "When on, your phone, tablet and Windows PC can pick up each other's sessions.";
        // The Mac sentence isn't the common one with another name filled in: phone and tablet are
        // replaced too.
        QTest::newRow("Mac") << int(KeyPlatform::mac) << "macos" << "macOS" << "When on, your iPhone, iPad and Mac can pick up each other's sessions.";
    }
    // Checks the id, the display name and the handoff sentence together for each platform, so a
    // platform added to one of them needs a row with all three.
    void platformLinesNameThisMachine() {
        QFETCH(int, platform);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, devices);
        QCOMPARE(platformId(KeyPlatform(platform)), id);
        QCOMPARE(platformName(KeyPlatform(platform)), name);
        QCOMPARE(HandoffSettingsSection::devicesLine(KeyPlatform(platform)), devices);
#if defined(Q_OS_LINUX)
        QCOMPARE(platformId(), QStringLiteral("linux"));
        QCOMPARE(HandoffSettingsSection::devicesLine(), QStringLiteral("When on, your phone, tablet and Linux PC can pick up each other's sessions."));
#endif
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included at the
// end, after the class definition it refers to.
REGISTER_TEST(SettingsRulesTest);
#include "settings_rules_test.moc"
