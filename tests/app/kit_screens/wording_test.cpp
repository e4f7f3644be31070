/*
 * Drives the Wording helpers from tables. Qt Test runs a slot once for each row of the slot with
 * the same name plus _data, so the tables hold the inputs with the expected text, and the bodies
 * fetch one row and compare. The name and type in a QFETCH must match a column added by the table,
 * or the row aborts at run time. The class keeps no fields, so rows can be added or moved freely.
 */
#include <QTest>

#include "app/helpers/fmt.h"
#include "app/helpers/wording.h"
#include "tests/support/test_registry.h"

// The English the program composes around figures and server values: counts in the right
// number, sizes that never read "0 MB" for a file that has bytes, sentences with one stop each
// and server keys read as words.
class WordingTest : public QObject {
    Q_OBJECT
private slots:
    // An empty plural asks for the regular form, the singular with an s, so 12 and "answer" give
    // "12 answers". An irregular plural is passed whole.
    void counts_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qint64(1) << "card" << QString() << "1 card";
        QTest::newRow("none") << qint64(0) << "card" << QString() << "0 cards";
        QTest::newRow("many") << qint64(12) << "answer" << QString() << "12 answers";
        // The singular goes with minus one as well as one, while zero takes the plural.
        QTest::newRow("minus one") << qint64(-1) << "mark" << QString() << "-1 mark";
        QTest::newRow("own plural, one") << qint64(1) << "match" << "matches" << "1 match";
        QTest::newRow("own plural, two") << qint64(2) << "match" << "matches" << "2 matches";
    }
    void counts() {
        QFETCH(qint64, n);
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        QFETCH(QString, text);
        QCOMPARE(Wording::count(n, singular, plural), text);
        // The older count label words its lines through the same rule.
        if (!plural.isEmpty()) QCOMPARE(Fmt::count(n, singular, plural), text);
    }

    void sizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0 B";
        QTest::newRow("below zero") << qint64(-5) << "0 B";
        QTest::newRow("bytes") << qint64(1023) << "1023 B";
        // 289 * 1024 + 100 is 296036 bytes, or 289.098 KB, shown as 289.1. KB and MB carry one
        // decimal, GB two.
        QTest::newRow("a small video") << qint64(289 * 1024 + 100) << "289.1 KB";
        QTest::newRow("megabytes") << qint64(1536 * 1024) << "1.5 MB";
        QTest::newRow("gigabyte") << qint64(1024) * 1024 * 1024 << "1.00 GB";
    }
    void sizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(Wording::size(bytes), text);
    }

    // Parts are trimmed, blank ones dropped, each remaining one closed with a single stop, and the
    // results joined by a space.
    void sentences_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("text");
        QTest::newRow("stop added") << QStringList{"Despite beta-blockade"} << "Despite beta-blockade.";
        QTest::newRow("doubled stop") << QStringList{"Rate 75 beats/min.."} << "Rate 75 beats/min.";
        QTest::newRow("stop after a question mark") << QStringList{"Why?."} << "Why?";
        // Three dots are an ellipsis and stay, whereas the two dots of the doubled row shrink to
        // one.
        QTest::newRow("ellipsis kept") << QStringList{"Loading..."} << "Loading...";
        QTest::newRow("unicode ellipsis kept") << QStringList{"Loading\u2026"} << "Loading\u2026";
        QTest::newRow("joined") << QStringList{"Review the answers.", " Retry the skipped ones "} << "Review the answers. Retry the skipped ones.";
        QTest::newRow("blanks dropped") << QStringList{"  ", "One.", QString()} << "One.";
        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("a stop inside stays") << QStringList{"Give 0.5 mg"} << "Give 0.5 mg.";
    }
    void sentences() {
        QFETCH(QStringList, parts);
        QFETCH(QString, text);
        QCOMPARE(Wording::sentences(parts), text);
        // A one-part list must read the same as the single-sentence call. Rows with several parts
        // or none go through the list call only.
        if (parts.size() == 1) QCOMPARE(Wording::sentence(parts.first()), text);
    }

    void labels_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("text");
        QTest::newRow("question type") << "single_correct" << "Single correct";
        // Only the first word gets a capital, but a known acronym is written in capitals
        // throughout.
        QTest::newRow("source with an acronym") << "mcq_bank" << "MCQ bank";
        QTest::newRow("acronym alone") << "mcq" << "MCQ";
        QTest::newRow("dashes and doubled separators") << "mock--exam" << "Mock exam";
        QTest::newRow("a name stays") << "Cardiology Test 1" << "Cardiology Test 1";
        // Text that already has capitals comes back unchanged, its underscore included.
        QTest::newRow("capitals stay") << "NEET_PG" << "NEET_PG";
        QTest::newRow("blank") << "  " << "";
    }
    void labels() {
        QFETCH(QString, identifier);
        QFETCH(QString, text);
        QCOMPARE(Wording::label(identifier), text);
    }

    // Initials are of the name, not of a title before it.
    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "asha walker" << "AW";
        QTest::newRow("one word") << "Asha" << "A";
        QTest::newRow("titled") << "Dr. Asha Menon" << "AM";
        QTest::newRow("titles stacked") << "Prof. Dr Ravi Kumar" << "RK";
        // With no name after it, the title itself supplies the initial, so the result is not
        // empty.
        QTest::newRow("a title alone") << "Dr." << "D";
        // Titles are matched as whole words: "Drishti" begins with "Dr" yet counts as a name,
        // giving D and R.
        QTest::newRow("a name that starts like a title") << "Drishti Rao" << "DR";
        QTest::newRow("blank") << "  " << "";
    }
    void initials() {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(Wording::initials(name), initials);
    }
};

REGISTER_TEST(WordingTest);
#include "wording_test.moc"
