/*
 * Checks how a Windows command line is split and how UTF-16 becomes UTF-8, first each alone and
 * then together in CommandLineToUtf8Args(). The functions work on char16_t text instead of Windows
 * calls, so the tables of cases run on other platforms too. Small helpers turn their results into
 * string lists that can be compared and printed.
 */
#include <QTest>

#include "host/platform/portable/command_line_args.h"
#include "host/platform/portable/wide_to_utf8.h"
#include "tests/support/test_registry.h"

namespace {

std::u16string u16(const QString& s) { return s.toStdU16String(); }

QStringList fromWide(const std::vector<std::u16string>& args) {
    QStringList out;
    for (const auto& a : args) out << QString::fromStdU16String(a);
    return out;
}

QStringList fromUtf8(const std::vector<std::string>& args) {
    QStringList out;
    for (const auto& a : args) out << QString::fromStdString(a);
    return out;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // Expected values are what CommandLineToArgvW answers (the Windows check program compares
    // the same splitter with the real call).
    void splitsByTheShellRules_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("program only") << "prog.exe" << QStringList{"prog.exe"};
        QTest::newRow("quoted program with blank")
            << "\"C:\\Program Files\\p.exe\" morventazqd://t/1 x"
            << QStringList{"C:\\Program Files\\p.exe", "morventazqd://t/1", "x"};
        // In the program path a backslash does not escape: the second quote closes the path after
        // C:\dir\, and x begins the next argument without a blank.
        QTest::newRow("program path ignores backslash-quote")
            << "\"C:\\dir\\\"x y" << QStringList{"C:\\dir\\", "x", "y"};
        QTest::newRow("quoted argument") << "p \"a b\" c" << QStringList{"p", "a b", "c"};
        QTest::newRow("backslashes without quote are literal")
            << "p a\\\\\\b d\"e f\"g h" << QStringList{"p", "a\\\\\\b", "de fg", "h"};
        // Three backslashes before a quote give one backslash and a literal quote; no quoted part
        // opens, so the blank after b still splits.
        QTest::newRow("odd backslashes escape the quote") << "p a\\\\\\\"b c d" << QStringList{"p", "a\\\"b", "c", "d"};
        // Four backslashes give two, and the quote keeps its meaning: it opens a quoted part that
        // holds the blank in "b c".
        QTest::newRow("even backslashes then quote") << "p a\\\\\\\\\"b c\" d e" << QStringList{"p", "a\\\\b c", "d", "e"};
        // The doubled quote gives a literal quote and ends the quoted part. The quote after b
        // therefore opens a new one, which takes in the blank and c up to the end.
        QTest::newRow("doubled quote ends the quotes") << "p \"a\"\"b\" c" << QStringList{"p", "a\"b c"};
        // The third quote opens a quoted part again, so the one after b closes it and c stands
        // alone.
        QTest::newRow("tripled quote") << "p \"a\"\"\"b\" c" << QStringList{"p", "a\"b", "c"};
        QTest::newRow("empty quoted arguments") << "p \"\" \"\" x" << QStringList{"p", "", "", "x"};
        QTest::newRow("tabs and trailing blanks") << "p\ta\t\tb  " << QStringList{"p", "a", "b"};
        // The program name ends at the first blank, so here it is empty and p becomes an ordinary
        // argument.
        QTest::newRow("leading blank gives an empty program") << "  p a" << QStringList{"", "p", "a"};
        QTest::newRow("unterminated quote runs to the end") << "p \"open arg" << QStringList{"p", "open arg"};
        QTest::newRow("trailing backslashes in quotes") << "p \"dir\\\\\" x" << QStringList{"p", "dir\\", "x"};
    }
    void splitsByTheShellRules() {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        QCOMPARE(fromWide(host::SplitWindowsCommandLine(u16(line))), expected);
    }

    void programPathIsNeverAnArgument() {
        const auto args = host::CommandLineToUtf8Args(u"\"C:\\x\\pelskora_lms.exe\" morventazqd://dashboard --second");
        QCOMPARE(fromUtf8(args), (QStringList{"morventazqd://dashboard", "--second"}));
        QVERIFY(host::CommandLineToUtf8Args(u"pelskora_lms.exe").empty());
        // An empty line has no program to drop and gives an empty list too.
        QVERIFY(host::CommandLineToUtf8Args(u"").empty());
    }

    void unpairedSurrogateArgumentArrivesEmpty() {
        std::u16string line = u"p \"bad ";
        line += char16_t(0xD800);
        line += u"\" morventazqd://x caf\u00e9";
        // An argument that cannot be converted keeps its place as empty text, so those after it do
        // not move up.
        QCOMPARE(fromUtf8(host::CommandLineToUtf8Args(line)), (QStringList{"", "morventazqd://x", "café"}));
    }

    void convertsStrictly_data() {
        QTest::addColumn<QString>("text");  // UTF-16 code units as hex, blank separated
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("ascii") << "0061 0062" << QByteArray("ab");
        QTest::newRow("two-byte") << "00E9" << QByteArray("\xC3\xA9");
        QTest::newRow("three-byte") << "0939" << QByteArray("\xE0\xA4\xB9");
        // Both units make one character: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes
        // four bytes.
        QTest::newRow("surrogate pair") << "D83D DE00" << QByteArray("\xF0\x9F\x98\x80");
        // One bad unit empties the whole result; the valid letters around it are not kept.
        QTest::newRow("lone high") << "0061 D800 0062" << QByteArray();
        QTest::newRow("lone low") << "DC00" << QByteArray();
        QTest::newRow("high at the end") << "0061 D83D" << QByteArray();
        QTest::newRow("pair reversed") << "DE00 D83D" << QByteArray();
    }
    void convertsStrictly() {
        QFETCH(QString, text);
        QFETCH(QByteArray, utf8);
        std::u16string wide;
        // Hex units let the table hold sequences that are not valid text. The empty row yields no
        // units, since empty parts are skipped.
        for (const QString& unit : text.split(' ', Qt::SkipEmptyParts)) wide += char16_t(unit.toUShort(nullptr, 16));
        QCOMPARE(QByteArray::fromStdString(host::WideToUtf8(wide)), utf8);
        // The pointer form stops at the terminating zero; no row contains a zero unit, so both
        // forms must agree.
        QCOMPARE(QByteArray::fromStdString(host::WideToUtf8(wide.c_str())), utf8);
    }

    // The cast selects the pointer overload.
    void nullGivesEmptyText() { QVERIFY(host::WideToUtf8(static_cast<const char16_t*>(nullptr)).empty()); }
};
REGISTER_TEST(CommandLineTest);

#include "command_line_test.moc"
