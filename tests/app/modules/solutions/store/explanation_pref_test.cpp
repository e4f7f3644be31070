/*
 * Tests ExplanationPref on top of the shared Preferences store. init() opens a preferences file
 * before each test run, then the tests store a value or set a mode and watch modeChanged. The
 * signal spy is created before load() where the first announcement counts, and after it where only
 * later changes do.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/modules/solutions/store/explanation_pref.h"
#include "app/services/storage/preferences.h"
#include "tests/support/test_registry.h"

// The remembered explanation choice: what a stored value reads as, and that a change is
// announced once and comes back on the next start.
class ExplanationPrefTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // QTest calls this before every data row, and the row's tag in the file name keeps the rows
    // from writing to the same file.
    void init() { Preferences::instance().open(dir_.filePath(QStringLiteral("prefs-%1.json").arg(QTest::currentDataTag()))); }

    void loadReads_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("nothing stored") << QVariant() << int(ExplanationMode::original);
        QTest::newRow("concise") << QVariant(QStringLiteral("concise")) << int(ExplanationMode::concise);
        // The stored text must match exactly; a capital C is enough to fall back to the original
        // mode.
        QTest::newRow("other text") << QVariant(QStringLiteral("Concise")) << int(ExplanationMode::original);
    }
    void loadReads() {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        if (stored.isValid()) Preferences::instance().setString(QString::fromLatin1(ExplanationPref::kKey), stored.toString());
        ExplanationPref pref(Preferences::instance());
        QSignalSpy announced(&pref, &ExplanationPref::modeChanged);
        // The second load must stay silent, hence one announcement for two calls.
        pref.load();
        pref.load();
        QCOMPARE(int(pref.mode()), mode);
        QVERIFY(pref.isLoaded());
        QCOMPARE(announced.count(), 1);  // announced on load even when unchanged, once
    }

    void aChangeIsAnnouncedAndKept() {
        ExplanationPref pref(Preferences::instance());
        pref.load();
        QSignalSpy announced(&pref, &ExplanationPref::modeChanged);
        // Setting the mode that is already active announces nothing.
        pref.set(ExplanationMode::original);
        QCOMPARE(announced.count(), 0);
        pref.set(ExplanationMode::concise);
        QCOMPARE(announced.count(), 1);
        // A second object has no memory of the first, so its mode can only come from the stored
        // value.
        ExplanationPref nextStart(Preferences::instance());
        nextStart.load();
        QCOMPARE(nextStart.mode(), ExplanationMode::concise);
    }
};

REGISTER_TEST(ExplanationPrefTest);
#include "explanation_pref_test.moc"
