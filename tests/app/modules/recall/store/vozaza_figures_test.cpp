/*
 * Pins the exact wording and numbers of the texts built by vozaza_figures, calling its functions
 * directly with hand-made counts and no service or storage. The due line and the chips are
 * table-driven: a _data slot fills the rows and the slot of the same name runs once per row. The
 * mastery line needs just two cases, so it builds its VozazaStats in place. Texts are compared
 * whole, so a changed separator, emoji or plural fails a row.
 */
#include <QTest>

#include "app/modules/recall/store/vozaza_figures.h"
#include "tests/support/test_registry.h"

namespace {
using SourceCounts = QList<QPair<QString, int>>;
}  // namespace

// Lets QTest carry the pair list as a test column, which addColumn and QFETCH need. The alias is
// there because the comma in the full template type would split the macro's argument.
Q_DECLARE_METATYPE(SourceCounts)

// The home card's figures: the due line's minutes on each side of a rounding, the mastery line
// with nothing to master, and the due chips' order, cap and every row of the source table.
class VozazaFiguresTest : public QObject {
    Q_OBJECT
private slots:
    // The expected minutes fit 25 seconds an item, rounded up to a whole minute: 3 items make 75 s
    // and read 2 min, 12 make 300 s and read 5, and a single item's 25 s reads 1 rather than 0.
    void dueLine_data() {
        QTest::addColumn<int>("due");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << 1 << "1 item due · ~1 min";
        QTest::newRow("three: 75 s rounds up") << 3 << "3 items due · ~2 min";
        QTest::newRow("twelve: exactly 5 min") << 12 << "12 items due · ~5 min";
        QTest::newRow("twenty-four") << 24 << "24 items due · ~10 min";
        QTest::newRow("none") << 0 << "You're caught up. New items appear as you practice.";
        QTest::newRow("a negative total reads as nothing due") << -1 << "You're caught up. New items appear as you practice.";
    }
    void dueLine() {
        QFETCH(int, due);
        QFETCH(QString, line);
        QCOMPARE(vozaza_figures::dueLine(due), line);
    }

    void masteryLine() {
        VozazaStats none;
        // With a total of 0 the percentage must come back as 0 instead of dividing by the total.
        QCOMPARE(vozaza_figures::masteredPct(none), 0);
        QCOMPARE(vozaza_figures::masteryLine(none), QStringLiteral("Mastered 0 of 0 (0%) · Retention 0%"));
        VozazaStats some;
        some.total = 3;
        some.mastered = 2;
        some.retention_pct = 81;
        // 2 of 3 is 66.67 percent and the line shows 66, so the share is cut down, not rounded to
        // the nearest.
        QCOMPARE(vozaza_figures::masteryLine(some), QStringLiteral("Mastered 2 of 3 (66%) · Retention 81%"));
    }

    void dueChips_data() {
        QTest::addColumn<SourceCounts>("bySource");
        QTest::addColumn<QStringList>("chips");
        // Five sources go in and four chips come out: video_moment leads with 9, mcq stays ahead
        // of notes_table because both have 5 and mcq came first, and mcq_trap with 1 falls off the
        // end.
        QTest::newRow("four largest, ties in order") << SourceCounts{{"mcq", 5}, {"notes_table", 5}, {"video_moment", 9}, {"error_book", 2}, {"mcq_trap", 1}}
                                                     << QStringList{"🎥 9 videos", "📋 5 MCQs", "📊 5 tables", "🔴 2 errors"};
        // A key without a row of its own still gets a chip: a bullet, the count, and the key with
        // its underscore turned into a space.
        QTest::newRow("unknown key") << SourceCounts{{"notes_diagram", 3}} << QStringList{"• 3 notes diagram"};
        QTest::newRow("none") << SourceCounts{} << QStringList{};
        const QList<QPair<const char*, const char*>> table{
            {"error_book", "🔴 1 errors"},         {"error_reinforcement", "🔄 1 reinforce"}, {"error_pattern", "⚠️ 1 patterns"},
            {"mcq", "📋 1 MCQs"},                  {"mcq_trap", "⚠️ 1 traps"},               {"mcq_differentiator", "🆚 1 compare"},
            {"mcq_volatile", "⚡ 1 numbers"},       {"mcq_why_not", "✖ 1 why-not"},           {"notes_keyfact", "📝 1 notes"},
            {"notes_volatile", "🔢 1 note nos"},    {"notes_table", "📊 1 tables"},           {"video_moment", "🎥 1 videos"},
            {"video_pearl", "💎 1 pearls"},         {"ml_high_yield", "🎯 1 high-yield"},     {"ml_peer_gap", "📈 1 peer gap"},
            {"ml_concept_gap", "🧠 1 concept gap"}};
        // One source per row keeps the cap and the sorting out of the way, so a failure points at
        // that key's emoji or label. The labels don't change for a count of 1, hence "1 errors".
        for (const auto& [key, chip] : table) QTest::newRow(key) << SourceCounts{{QString::fromLatin1(key), 1}} << QStringList{QString::fromUtf8(chip)};
    }
    void dueChips() {
        QFETCH(SourceCounts, bySource);
        QFETCH(QStringList, chips);
        QCOMPARE(vozaza_figures::dueChips(bySource), chips);
    }
};

REGISTER_TEST(VozazaFiguresTest);
#include "vozaza_figures_test.moc"
