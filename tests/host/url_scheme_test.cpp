/*
 * Checks how the program makes itself the handler of its link scheme. For Windows only the strings
 * and their byte lengths are compared, with no registry involved. For Linux the desktop entry and
 * mimeapps.list are really written into a temporary data folder and read back. Slots that write
 * set up a folder of their own, so they do not depend on each other's order.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "host/platform/linux/linux_url_scheme.h"
#include "host/platform/portable/url_scheme_values.h"
#include "host/src/url_scheme_registration.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

namespace {

// A file that cannot be opened reads as empty text, so a missing one shows up as a failed
// comparison.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class UrlSchemeTest : public QObject {
    Q_OBJECT
private slots:
    void registryValuesAndByteLengths() {
        QCOMPARE(QString::fromStdU16String(host::kUrlSchemeKey), QStringLiteral("Software\\Classes\\morventazqd"));
        QCOMPARE(QString::fromStdU16String(host::kOpenCommandSubkey), QStringLiteral("shell\\open\\command"));
        // A length is 2 bytes per UTF-16 unit plus 2 for the closing zero: 52 stands for 25
        // characters, and empty text still takes 2.
        QCOMPARE(host::RegistryStringByteLength(host::kUrlSchemeDescription), std::size_t(52));
        QCOMPARE(host::RegistryStringByteLength(u""), std::size_t(2));
        // The blank in the path matters: unquoted, the command would break after "Ann". The result
        // is 33 characters of path in quotes, a blank and "%1" in quotes, 40 in all, so 82 bytes.
        const std::u16string path = u"C:\\Users\\Ann Lee\\pelskora_lms.exe";
        const std::u16string command = host::OpenCommandFor(path);
        QCOMPARE(QString::fromStdU16String(command), QStringLiteral("\"C:\\Users\\Ann Lee\\pelskora_lms.exe\" \"%1\""));
        QCOMPARE(host::RegistryStringByteLength(command), 2 * command.size() + 2);
    }

    void execArgumentsAreQuoted_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/p/pelskora_lms" << "\"/opt/p/pelskora_lms\"";
        QTest::newRow("blank") << "/home/a b/pelskora_lms" << "\"/home/a b/pelskora_lms\"";
        // Two layers of escaping apply, one for the quoted argument and one for string values in
        // the entry file: a quote becomes \" and then \\", and in the next row a single backslash
        // ends up as four.
        QTest::newRow("quote and dollar") << "/x/\"$y/p" << "\"/x/\\\\\"\\\\$y/p\"";
        QTest::newRow("backslash") << "/x\\y/p" << "\"/x\\\\\\\\y/p\"";
        // A lone %u would be read as the field code for the link, so the percent sign is doubled.
        QTest::newRow("percent") << "/x%u/p" << "\"/x%%u/p\"";
    }
    void execArgumentsAreQuoted() {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(host::LinuxUrlScheme::execQuote(path), exec);
    }

    void writesEntryAndDefaultHandler() {
        testing_support::TempAppDirs dirs;
        QVERIFY(host::RegisterUrlScheme());
        // The temporary folders are made first, so the registration and this look-up read the same
        // XDG_DATA_HOME.
        const QString folder = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/applications");
        const QString entry = readFile(folder + QStringLiteral("/pelskora_lms-url-handler.desktop"));
        QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
        // arg() fills in %1 and leaves %u, which the desktop replaces with the link. The path goes
        // in unescaped, so the test program must lie at a path that needs no escaping.
        QVERIFY(entry.contains(QStringLiteral("Exec=\"%1\" %u\n").arg(QCoreApplication::applicationFilePath())));
        QVERIFY(entry.contains(QStringLiteral("MimeType=x-scheme-handler/morventazqd;\n")));
        QCOMPARE(readFile(folder + QStringLiteral("/mimeapps.list")),
                 QStringLiteral("[Default Applications]\nx-scheme-handler/morventazqd=pelskora_lms-url-handler.desktop\n"));
    }

    void rewritingFollowsTheProgramAndKeepsOtherHandlers() {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("applications"));
        QDir().mkpath(folder);
        QFile list(folder + QStringLiteral("/mimeapps.list"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[Added Associations]\ntext/html=firefox.desktop\n\n[Default Applications]\n"
                   "x-scheme-handler/morventazqd=old.desktop\nx-scheme-handler/http=firefox.desktop\n");
        list.close();
        QVERIFY(host::LinuxUrlScheme::registerFor(QStringLiteral("/old/place/pelskora_lms"), home.path()));
        // The second run stands for a program that has moved: it must replace the first entry and
        // leave a single line for the scheme, in the place the old handler had.
        QVERIFY(host::LinuxUrlScheme::registerFor(QStringLiteral("/new/place/pelskora_lms"), home.path()));
        QVERIFY(readFile(folder + QStringLiteral("/pelskora_lms-url-handler.desktop"))
                    .contains(QStringLiteral("Exec=\"/new/place/pelskora_lms\" %u")));
        QCOMPARE(readFile(folder + QStringLiteral("/mimeapps.list")),
                 QStringLiteral("[Added Associations]\ntext/html=firefox.desktop\n\n[Default Applications]\n"
                                "x-scheme-handler/morventazqd=pelskora_lms-url-handler.desktop\n"
                                "x-scheme-handler/http=firefox.desktop\n"));
    }

    void addsTheSectionWhenMissing() {
        QCOMPARE(host::LinuxUrlScheme::withDefaultHandler(QStringLiteral("[Added Associations]\na/b=c.desktop\n")),
                 QStringLiteral("[Added Associations]\na/b=c.desktop\n\n[Default Applications]\n"
                                "x-scheme-handler/morventazqd=pelskora_lms-url-handler.desktop\n"));
        // With the section already there, the line goes at its end, before the blank line; at the
        // end of the file it would belong to [Other].
        QCOMPARE(host::LinuxUrlScheme::withDefaultHandler(
                     QStringLiteral("[Default Applications]\na/b=c.desktop\n\n[Other]\nx=y\n")),
                 QStringLiteral("[Default Applications]\na/b=c.desktop\n"
                                "x-scheme-handler/morventazqd=pelskora_lms-url-handler.desktop\n\n[Other]\nx=y\n"));
    }

    // A folder that cannot be made (a file stands in its place) is logged and start-up goes on.
    void unwritableFolderIsLoggedAndSkipped() {
        QTemporaryDir home;
        QFile blocker(home.filePath(QStringLiteral("applications")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Announced before the call that logs it; the test also fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[url-scheme\\] cannot create")));
        QVERIFY(!host::LinuxUrlScheme::registerFor(QStringLiteral("/opt/pelskora_lms"), home.path()));
    }

    void programPathWithLineBreakIsRefused() {
        QTemporaryDir home;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[url-scheme\\]")));
        // The line break would end the Exec line and make the rest of the path a key of its own,
        // so no entry may be written at all.
        QVERIFY(!host::LinuxUrlScheme::registerFor(QStringLiteral("/opt/a\nExec=evil"), home.path()));
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("applications/pelskora_lms-url-handler.desktop"))));
    }
};
REGISTER_TEST(UrlSchemeTest);

#include "url_scheme_test.moc"
