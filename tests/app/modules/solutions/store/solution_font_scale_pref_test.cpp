/*
 * Drives SolutionFontScalePref through the Preferences singleton, which init() points at a
 * separate file in a temporary directory before each data row. The load rows write a raw value
 * under kKey and read it through load(); the set rows start with nothing stored, so the value is
 * 0.85 when set() is called. A signal spy counts the announcements in both tests, and its place
 * before or after load() decides what is counted.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "tests/support/test_registry.h"

// The remembered solution text size: what a stored value reads as (a value out of range is
// replaced, not clamped), that the first load is announced once, and that a change is clamped,
// announced and stored only when it changes the value.
class SolutionFontScalePrefTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // The singleton outlives a single row, so function name and row tag together give each row its
    // own file; a shared one would carry a stored value into the next row.
    void init() { Preferences::instance().open(dir_.filePath(QStringLiteral("scale-%1-%2.json").arg(QTest::currentTestFunction(), QTest::currentDataTag()))); }

    void loadReads_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("value");
        QTest::newRow("nothing stored") << QVariant() << 0.85;
        QTest::newRow("1.0") << QVariant(1.0) << 1.0;
        QTest::newRow("lowest") << QVariant(0.85) << 0.85;
        QTest::newRow("highest") << QVariant(1.4) << 1.4;
        QTest::newRow("above the range") << QVariant(1.6) << 0.85;
        QTest::newRow("below the range") << QVariant(0.5) << 0.85;
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 0.85;
        // The text spells a number within the range, yet a stored string is not converted and the
        // default is used.
        QTest::newRow("text") << QVariant(QStringLiteral("1.2")) << 0.85;
    }
    void loadReads() {
        QFETCH(QVariant, stored);
        QFETCH(double, value);
        const QString key = QString::fromLatin1(SolutionFontScalePref::kKey);
        // Keeps the type of the stored value: a double is written as a number, text as a string,
        // and an invalid QVariant writes nothing.
        if (stored.typeId() == QMetaType::Double) Preferences::instance().setDouble(key, stored.toDouble());
        else if (stored.isValid()) Preferences::instance().setString(key, stored.toString());
        SolutionFontScalePref pref(Preferences::instance());
        QSignalSpy announced(&pref, &SolutionFontScalePref::valueChanged);
        pref.load();
        // A second load reads nothing: a value set in between stays.
        Preferences::instance().setDouble(key, 1.25);
        pref.load();
        // 1.25 is in range and equals none of the expected values, so a second read would show
        // here.
        QCOMPARE(pref.value(), value);
        QVERIFY(pref.loaded());
        QCOMPARE(announced.count(), 1);
    }

    void setClampsAnnouncesAndStores_data() {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged") << 0.85 << 0.85 << false;
        QTest::newRow("within") << 1.15 << 1.15 << true;
        QTest::newRow("above") << 2.0 << 1.4 << true;
        // 0.5 clamps to 0.85, which is already the value, so it counts as no change.
        QTest::newRow("below") << 0.5 << 0.85 << false;
    }
    void setClampsAnnouncesAndStores() {
        QFETCH(double, asked);
        QFETCH(double, value);
        QFETCH(bool, changed);
        SolutionFontScalePref pref(Preferences::instance());
        pref.load();
        // Created after load(), so the announcement of the load stays out of the count.
        QSignalSpy announced(&pref, &SolutionFontScalePref::valueChanged);
        pref.set(asked);
        QCOMPARE(pref.value(), value);
        QCOMPARE(announced.count(), changed ? 1 : 0);
        const auto stored = Preferences::instance().getDouble(QString::fromLatin1(SolutionFontScalePref::kKey));
        // Also shows that load() does not write the default back: without a change the key stays
        // absent.
        QCOMPARE(stored.has_value(), changed);
        if (changed) QCOMPARE(*stored, value);
    }
};

REGISTER_TEST(SolutionFontScalePrefTest);
#include "solution_font_scale_pref_test.moc"
