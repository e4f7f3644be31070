/*
 * Checks the functions in error_drill_rules that turn affected topic names into topic ids,
 * severities and recovery percentages into tones, and drill data into short texts. The table tests
 * come in pairs: a slot ending in _data fills rows, and the slot of the same name runs once per
 * row and fetches the columns by name. Helpers build scope trees and drill entries in memory with
 * just the fields a case needs. No state passes from one slot to another.
 */
#include <QTest>

#include "app/modules/error_book/store/error_drill_rules.h"
#include "tests/support/test_registry.h"

using error_drill_rules::Tone;
// Lets QTest::addColumn and QFETCH carry the type in a table. The macro must stand at global
// scope, so it cannot move into the anonymous namespace below.
Q_DECLARE_METATYPE(error_drill_rules::Tone)
Q_DECLARE_METATYPE(ScopesTreeResult)

namespace {

// The id is optional so that a case can tell a topic with no id (nullopt) from one with an empty
// id. Without children the node is a leaf, which is how the topics are made.
ErrorScopeTreeNode node(const QString& name, std::optional<QString> id, QList<ErrorScopeTreeNode> children = {}) {
    ErrorScopeTreeNode n;
    n.sourceName = name;
    n.sourceId = std::move(id);
    n.children = std::move(children);
    return n;
}

// Two categories; topics sit on the third level. A category and a subcategory carry names that
// would match too, so that a lookup reaching beyond the topic level shows.
ScopesTreeResult tree(const QList<ErrorScopeTreeNode>& topics, const QList<ErrorScopeTreeNode>& moreTopics = {}) {
    ScopesTreeResult r;
    r.nodes << node(QStringLiteral("Renal"), QStringLiteral("cat-renal"), {node(QStringLiteral("Renal sub"), QStringLiteral("sub-1"), topics)});
    // The second branch exists only when topics are given for it, and it comes after "Renal", so
    // its topics are last in tree order.
    if (!moreTopics.isEmpty()) r.nodes << node(QStringLiteral("Cardiology"), QStringLiteral("cat-2"), {node(QStringLiteral("Heart"), QStringLiteral("sub-2"), moreTopics)});
    return r;
}

// Sets the due day alone; a negative number means overdue, as -2 does in the subtitle table.
DailyDrillEntry due(qint64 days) {
    DailyDrillEntry e;
    e.dueDays = days;
    return e;
}

}  // namespace

// Qt Test finds the cases through the meta-object, so they have to be private slots. As this
// Q_OBJECT class lives in a .cpp, the .moc include at the end is needed for it to link.
class ErrorDrillRulesTest : public QObject {
    Q_OBJECT
private slots:
    void resolveTopicIds_data() {
        QTest::addColumn<QStringList>("affected");
        QTest::addColumn<ScopesTreeResult>("scopes");
        QTest::addColumn<QStringList>("expected");
        // Two of the three names contain "Renal" and the third does not, so a containment match
        // has something to find and something to leave out.
        const QList<ErrorScopeTreeNode> renal{node(QStringLiteral("Renal physiology"), QStringLiteral("t-phys")),
                                              node(QStringLiteral("Renal pathology"), QStringLiteral("t-path")),
                                              node(QStringLiteral("Acid-base"), QStringLiteral("t-acid"))};
        QTest::newRow("exact key, case and trailing blank") << QStringList{QStringLiteral("Renal Physiology ")} << tree(renal) << QStringList{QStringLiteral("t-phys")};
        QTest::newRow("part of names, every match in tree order") << QStringList{QStringLiteral("Renal")} << tree(renal)
                                                                << QStringList{QStringLiteral("t-phys"), QStringLiteral("t-path")};
        // The exact topic is appended last and the two before it contain "Renal" as well. Only
        // t-renal may come back, so an exact hit has to suppress the containment matches of that
        // name, wherever it stands in the tree.
        QTest::newRow("an exact name wins over containment")
            << QStringList{QStringLiteral("Renal")} << tree(renal + QList<ErrorScopeTreeNode>{node(QStringLiteral("Renal"), QStringLiteral("t-renal"))})
            << QStringList{QStringLiteral("t-renal")};
        // Containment also works the other way round: "Arrhythmias" lies inside the affected name,
        // ignoring case. The topic sits in the second category, so the lookup must not stop after
        // the first.
        QTest::newRow("affected name contains the topic") << QStringList{QStringLiteral("Cardiac arrhythmias")}
                                                         << tree(renal, {node(QStringLiteral("Arrhythmias"), QStringLiteral("t-arr"))}) << QStringList{QStringLiteral("t-arr")};
        QTest::newRow("no match") << QStringList{QStringLiteral("Dermatology")} << tree(renal) << QStringList{};
        QTest::newRow("no names") << QStringList{} << tree(renal) << QStringList{};
        // Every string contains the empty string, so a blank name that was trimmed but not skipped
        // would match all three topics instead of adding nothing.
        QTest::newRow("blank name skipped") << QStringList{QStringLiteral("   "), QStringLiteral("acid-base")} << tree(renal) << QStringList{QStringLiteral("t-acid")};
        // "Renal pathology" matches exactly and gives t-path. "Renal" then has no exact topic and
        // matches t-phys and t-path by containment; t-path is already listed, so only t-phys is
        // added behind it.
        QTest::newRow("ids once, in order of first match")
            << QStringList{QStringLiteral("Renal pathology"), QStringLiteral("Renal")} << tree(renal) << QStringList{QStringLiteral("t-path"), QStringLiteral("t-phys")};
        // Both a missing and an empty id rule a topic out. The nameless topic matters too: "Renal"
        // contains an empty name, so t-blank would slip in through the reverse containment.
        QTest::newRow("topics without id or name are left out")
            << QStringList{QStringLiteral("Renal")}
            << tree({node(QStringLiteral("Renal physiology"), std::nullopt), node(QStringLiteral(""), QStringLiteral("t-blank")),
                     node(QStringLiteral("Renal physiology"), QStringLiteral("")), node(QStringLiteral("Renal pathology"), QStringLiteral("t-path"))})
            << QStringList{QStringLiteral("t-path")};
        // The two names differ only in case and sit in different categories, yet share one key. A
        // single id is expected, the one met last in tree order.
        QTest::newRow("a later topic of the same name replaces the earlier")
            << QStringList{QStringLiteral("acid-base")}
            << tree({node(QStringLiteral("Acid-base"), QStringLiteral("t-first"))}, {node(QStringLiteral("ACID-BASE"), QStringLiteral("t-second"))})
            << QStringList{QStringLiteral("t-second")};
    }
    void resolveTopicIds() {
        QFETCH(QStringList, affected);
        QFETCH(ScopesTreeResult, scopes);
        QFETCH(QStringList, expected);
        // The list comparison covers order as well as content, which the rows about tree order and
        // first match rely on.
        QCOMPARE(error_drill_rules::resolveTopicIds(affected, scopes), expected);
    }

    void severityTone_data() {
        QTest::addColumn<QString>("severity");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("high") << QStringLiteral("high") << Tone::danger;
        QTest::newRow("medium") << QStringLiteral("medium") << Tone::warning;
        QTest::newRow("low") << QStringLiteral("low") << Tone::success;
        // The comparison is case-sensitive, and a word it does not know gets the middle tone
        // rather than an error; the empty string takes the same path.
        QTest::newRow("capitals are another word") << QStringLiteral("HIGH") << Tone::warning;
        QTest::newRow("empty") << QString() << Tone::warning;
    }
    void severityTone() {
        QFETCH(QString, severity);
        QFETCH(Tone, tone);
        QCOMPARE(error_drill_rules::severityTone(severity), tone);
    }

    // The colour follows the value before rounding; the text and bar use the clamped value.
    void recovery_data() {
        QTest::addColumn<double>("pct");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("fraction");
        QTest::newRow("75 is success") << 75.0 << Tone::success << 75 << 0.75;
        // The tone compares 74.6 with the limit of 75 and warns, while the text rounds up to 75.
        // The bar is not rounded either: its fraction is 0.746, not 0.75.
        QTest::newRow("74.6 rounds to 75 yet warns") << 74.6 << Tone::warning << 75 << 0.746;
        QTest::newRow("40 warns") << 40.0 << Tone::warning << 40 << 0.40;
        // The same split at the lower limit: 40 is displayed, but 39.9 is below 40 and stays
        // danger.
        QTest::newRow("39.9 is danger") << 39.9 << Tone::danger << 40 << 0.399;
        QTest::newRow("0") << 0.0 << Tone::danger << 0 << 0.0;
        // Clamping touches the number and the bar only. The tone needs no clamp, since 120 is
        // above 75 and -5 is below 40 anyway.
        QTest::newRow("120 clamps to a full bar") << 120.0 << Tone::success << 100 << 1.0;
        QTest::newRow("-5 clamps to empty") << -5.0 << Tone::danger << 0 << 0.0;
    }
    void recovery() {
        QFETCH(double, pct);
        QFETCH(Tone, tone);
        QFETCH(int, shown);
        QFETCH(double, fraction);
        QCOMPARE(error_drill_rules::recoveryTone(pct), tone);
        QCOMPARE(error_drill_rules::recoveryPercent(pct), shown);
        // An absolute tolerance, because 74.6 divided by 100 need not be the very same double as
        // 0.746, and a relative comparison is little use next to 0.
        QVERIFY(qAbs(error_drill_rules::recoveryFraction(pct) - fraction) < 1e-9);
    }

    void dailyDrillSubtitle_data() {
        QTest::addColumn<QList<qint64>>("dueDays");
        QTest::addColumn<QString>("text");
        // The second number is the length of the whole list: -2, 0 and 3 give 3, with the overdue
        // entry counted in both parts.
        QTest::newRow("one overdue of three") << QList<qint64>{-2, 0, 3} << QStringLiteral("1 overdue · 3 due today");
        // With nothing overdue the first part goes together with its separator, instead of reading
        // "0 overdue".
        QTest::newRow("none overdue") << QList<qint64>{0, 1} << QStringLiteral("2 due today");
        QTest::newRow("all overdue") << QList<qint64>{-1, -1} << QStringLiteral("2 overdue · 2 due today");
    }
    void dailyDrillSubtitle() {
        QFETCH(QList<qint64>, dueDays);
        QFETCH(QString, text);
        QList<DailyDrillEntry> entries;
        for (qint64 d : dueDays) entries << due(d);
        QCOMPARE(error_drill_rules::dailyDrillSubtitle(entries), text);
    }

    void captions() {
        TopicMasteryRow row;
        row.graduated = 4;
        row.active = 7;
        QCOMPARE(error_drill_rules::masteryCaption(row), QStringLiteral("4 fixed · 7 still active"));
        PatternsPayload payload;
        // The same payload, without any cards, is used for both sources, so the source alone
        // decides which subtitle appears.
        payload.source = QStringLiteral("haiku");
        QCOMPARE(error_drill_rules::patternsSubtitle(payload), QStringLiteral("Morventa Vidir spotted these patterns in your last 30 misses."));
        payload.source = QStringLiteral("rules");
        QCOMPARE(error_drill_rules::patternsSubtitle(payload), QStringLiteral("Topics that need your attention."));
    }
};

REGISTER_TEST(ErrorDrillRulesTest);
#include "error_drill_rules_test.moc"
