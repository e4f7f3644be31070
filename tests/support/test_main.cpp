// The main() of every area test executable: runs each registered QtTest class in turn.
// Arguments: `-class Name` limits the run to one class; `-area tests/dir` to the classes whose
// sources are in that folder (areas that share one executable each run as an entry of their own,
// and an area with no class there fails rather than passing empty); other arguments go to QTest.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"

// QtTest 6.4 keeps the "skipped" mark of a class whose initTestCase skipped (no GL context, no
// engine) after its run, and every later class of the executable then runs none of its
// functions. The mark lives in QtTest's own result state, whose setter the library exports
// without a public header; it is cleared between classes here.
#if defined(__ELF__)
class QTestResult {
public:
    static void setSkipCurrentTest(bool value);
};
#endif

namespace {
void clearSkipLeftByLastClass() {
#if defined(__ELF__)
    QTestResult::setSkipCurrentTest(false);
#endif
}
}  // namespace

namespace testing_support {
std::vector<TestEntry>& testRegistry() {
    static std::vector<TestEntry> entries;
    return entries;
}
// Whether `file` (a source path as the compiler saw it: absolute, or relative to the build
// folder) lies in `area`, a folder given relative to the checkout.
bool inArea(const char* file, const QString& area) {
    const QString path = QDir::fromNativeSeparators(QString::fromLocal8Bit(file));
    const QString folder = area.endsWith(QLatin1Char('/')) ? area : area + QLatin1Char('/');
    return path.startsWith(folder) || path.contains(QLatin1Char('/') + folder);
}
}  // namespace testing_support

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelskora_lms_tests"));
    QString only;
    QString area;
    QStringList passOn{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "-area") == 0 && i + 1 < argc) {
            area = QString::fromLocal8Bit(argv[++i]);
        } else {
            passOn << QString::fromLocal8Bit(argv[i]);
        }
    }
    // No shown text may be cut: every window that closes while a test runs is checked.
    testing_support::CutTextCheck::install();
    int failures = 0;
    int ran = 0;
    for (const auto& entry : testing_support::testRegistry()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name)) continue;
        if (!area.isEmpty() && !testing_support::inArea(entry.file, area)) continue;
        std::unique_ptr<QObject> test(entry.make());
        clearSkipLeftByLastClass();
        failures += QTest::qExec(test.get(), passOn);
        ++ran;
    }
    if (!area.isEmpty() && ran == 0) {
        std::printf("no test class of %s in this executable\n", qPrintable(area));
        ++failures;
    }
    if (!testing_support::CutTextCheck::reportLateCuts()) ++failures;
    std::printf("%d test classes ran, %d failures\n", ran, failures);
    return failures == 0 ? 0 : 1;
}
