#include <QTest>
#include <optional>

#include "app/models/get_section_list_model.h"
#include "app/modules/attempt_engine/store/server_section_clock.h"
#include "tests/support/test_registry.h"

Q_DECLARE_METATYPE(GetSectionListModel)

// The time a sectioned mock has used by the server's clock, from the section list it sends.
class ServerSectionClockTest : public QObject {
    Q_OBJECT
    static GetSectionListModel section(const char* duration, bool complete, std::optional<qint64> remaining = std::nullopt) {
        GetSectionListModel s;
        s.timeDuration = QString::fromLatin1(duration);
        s.isCompleteSection = complete;
        s.remainingSeconds = remaining;
        return s;
    }

private slots:
    void timeUsed_data() {
        QTest::addColumn<QList<GetSectionListModel>>("sections");
        QTest::addColumn<qint64>("used");  // -1: none
        QTest::newRow("first section, five minutes in")
            << QList<GetSectionListModel>{section("00:20:00", false, 900), section("00:15:00", false), section("00:15:00", false)} << qint64(300);
        QTest::newRow("second section, after a whole first one")
            << QList<GetSectionListModel>{section("00:20:00", true), section("00:15:00", false, 840), section("00:15:00", false)} << qint64(1260);
        QTest::newRow("its time all gone") << QList<GetSectionListModel>{section("00:20:00", false, 0)} << qint64(1200);
        QTest::newRow("no running section's time") << QList<GetSectionListModel>{section("00:20:00", true), section("00:15:00", false)}
                                                    << qint64(-1);
        QTest::newRow("nothing sent") << QList<GetSectionListModel>{} << qint64(-1);
    }
    void timeUsed() {
        QFETCH(QList<GetSectionListModel>, sections);
        QFETCH(qint64, used);
        QCOMPARE(server_section_clock::timeUsed(sections).value_or(-1), used);
    }
};
REGISTER_TEST(ServerSectionClockTest);

#include "server_section_clock_test.moc"
