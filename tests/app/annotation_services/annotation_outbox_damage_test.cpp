#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/services/annotations/annotation_outbox.h"
#include "tests/support/test_registry.h"

using namespace solution_annotation;

namespace {

AnnotationBundle damageTestBundle(qint64 start) {
    AnnotationBundle b;
    HighlightAnnotation h;
    h.startOffset = start;
    h.endOffset = start + 4;
    b.highlights = {h};
    b.highlightsDirty = true;
    return b;
}

QByteArray damageTestRead(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void damageTestWrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The files moved aside beside the outbox.
QStringList damageTestAside(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
}

}  // namespace

// The outbox of unsaved annotation edits on a damaged or foreign file: an edit never throws and
// never writes over edits the file may still hold.
class AnnotationOutboxDamageTest : public QObject {
    Q_OBJECT
private slots:
    // A file that cannot be read is moved aside whole before the next edit starts a new one.
    void anUnreadableFileIsMovedAsideNotWrittenOver_data() {
        QTest::addColumn<QByteArray>("damage");
        // A real outbox with edits of two students, cut in the middle as a full disk would.
        AnnotationOutbox source(QDir::temp().filePath(QStringLiteral("outbox-damage-seed.json")));
        QFile::remove(QDir::temp().filePath(QStringLiteral("outbox-damage-seed.json")));
        source.put(QStringLiteral("u1"), QStringLiteral("bank|q1|explanation"), damageTestBundle(0));
        source.put(QStringLiteral("u2"), QStringLiteral("bank|q2|explanation"), damageTestBundle(8));
        const QByteArray whole = damageTestRead(QDir::temp().filePath(QStringLiteral("outbox-damage-seed.json")));
        QFile::remove(QDir::temp().filePath(QStringLiteral("outbox-damage-seed.json")));
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n garbage", 17);
        QTest::newRow("a list, not a map") << QByteArray("[1,2,3]");
        QTest::newRow("empty") << QByteArray();
    }
    void anUnreadableFileIsMovedAsideNotWrittenOver() {
        QFETCH(QByteArray, damage);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(AnnotationOutbox::kFileName));
        damageTestWrite(path, damage);
        AnnotationOutbox outbox(path);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable, read as empty")));
        QVERIFY(outbox.pending(QStringLiteral("u1")).isEmpty());
        QCOMPARE(damageTestRead(path), damage);  // reading alone changes nothing

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable, kept as")));
        outbox.put(QStringLiteral("u1"), QStringLiteral("bank|q3|explanation"), damageTestBundle(20));
        const QStringList aside = damageTestAside(dir);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(damageTestRead(dir.filePath(aside.first())), damage);
        const auto pending = outbox.pending(QStringLiteral("u1"));
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.value(QStringLiteral("bank|q3|explanation")).highlights.first().startOffset, 20);
    }

    // A readable file of the wrong shape inside: the edit goes in, the rest of the file stays.
    void aForeignShapeNeverThrows_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("pending a list") << QByteArray(R"({"pending":[1],"keep":true})");
        QTest::newRow("an account's edits a text") << QByteArray(R"({"pending":{"u1":"x"},"keep":true})");
        QTest::newRow("migrated keys a number") << QByteArray(R"({"migrated":{"u1":5},"keep":true})");
        QTest::newRow("migrated a text") << QByteArray(R"({"migrated":"all","keep":true})");
    }
    void aForeignShapeNeverThrows() {
        QFETCH(QByteArray, stored);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(AnnotationOutbox::kFileName));
        damageTestWrite(path, stored);
        AnnotationOutbox outbox(path);
        try {
            outbox.put(QStringLiteral("u1"), QStringLiteral("bank|q1|explanation"), damageTestBundle(0));
            outbox.markLegacyMigrated(QStringLiteral("u1"), QStringLiteral("bank|q1|explanation"));
            QCOMPARE(outbox.pending(QStringLiteral("u1")).size(), 1);
            QVERIFY(outbox.legacyMigrated(QStringLiteral("u1"), QStringLiteral("bank|q1|explanation")));
            outbox.remove(QStringLiteral("u1"), QStringLiteral("bank|q1|explanation"));
            QVERIFY(outbox.pending(QStringLiteral("u1")).isEmpty());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QVERIFY(damageTestAside(dir).isEmpty());
        QVERIFY(damageTestRead(path).contains("\"keep\":true"));
    }

    // Removing an edit from a file that cannot be read leaves the file as it is.
    void removingFromAnUnreadableFileWritesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(AnnotationOutbox::kFileName));
        damageTestWrite(path, "{\"pending\":{\"u1\":{\"k\":");
        AnnotationOutbox(path).remove(QStringLiteral("u1"), QStringLiteral("k"));
        QCOMPARE(damageTestRead(path), QByteArray("{\"pending\":{\"u1\":{\"k\":"));
    }
};

REGISTER_TEST(AnnotationOutboxDamageTest);
#include "annotation_outbox_damage_test.moc"
