/*
 * Checks the pure text functions of report_list_text: dates, row labels and targets, search
 * matching, marks and the declaration notice. QTest runs each slot once per row that the slot of
 * the same name ending in _data has added, and QFETCH reads that row's columns by name, so names
 * and column types in the two must agree. The two tests of time stamps go through one helper that
 * changes the time zone, a setting shared by the whole process, and puts it back before the next
 * row.
 */
#include <QTest>

#include "app/models/book_mark_category_model.h"
#include "app/models/report_list_model.h"
#include "app/modules/report_lists/store/report_list_text.h"
#include "tests/support/test_registry.h"

namespace {

// Runs `body` with the process time zone set to `zone`, restoring it after.
template <typename F>
void reportTextInZone(const QByteArray& zone, F body) {
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so both end
    // up unset afterwards.
    const QByteArray old = qgetenv("TZ");
    qputenv("TZ", zone);
    // The C library keeps the zone it has read; without tzset the new TZ might not be seen by
    // local-time conversions, here and again after the restore.
    tzset();
    // A QCOMPARE that fails inside body returns from the lambda alone, so the restore below still
    // runs and the next row starts in the old zone.
    body();
    if (old.isEmpty()) qunsetenv("TZ");
    else qputenv("TZ", old);
    tzset();
}

// Names come first, then ids, both from the broadest level to the narrowest. Passing QString()
// gives a value that is present but empty, while std::nullopt leaves the field absent; the rows
// below rely on that difference.
ReportListModel reportListRow(std::optional<QString> cat, std::optional<QString> sub, std::optional<QString> topic,
                              std::optional<QString> catId, std::optional<QString> subId, std::optional<QString> topicId) {
    ReportListModel r;
    r.categoryName = cat;
    r.subcategoryName = sub;
    r.topicName = topic;
    r.categoryId = catId;
    r.subcategoryId = subId;
    r.topicId = topicId;
    return r;
}

}  // namespace

class ReportListTextTest : public QObject {
    Q_OBJECT
private slots:
    // Dates are the timestamp's UTC date (or as written without a zone) in every time zone.
    void isoDate_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // The zones lie on both sides of UTC, from eight hours behind in March to fourteen ahead,
        // so a conversion to local time would move the date in at least one of them.
        const QList<QByteArray> zones{"UTC", "Asia/Kolkata", "America/Los_Angeles", "Pacific/Kiritimati"};
        for (const QByteArray& z : zones) {
            // 23:30 UTC is already 05:00 on 6 March in Kolkata and 13:30 on 6 March in Kiritimati,
            // yet 5 March is expected.
            QTest::newRow(z + " late Z") << z << QStringLiteral("2024-03-05T23:30:00.000Z") << QStringLiteral("dd MMM, yyyy")
                                         << QStringLiteral("05 Mar, 2024");
            QTest::newRow(z + " 18:30 Z") << z << QStringLiteral("2024-03-05T18:30:00Z") << QStringLiteral("dd MMM, yyyy")
                                          << QStringLiteral("05 Mar, 2024");
            // 02:00 at +05:30 is 20:30 UTC the day before, so the written 6 March must come out as
            // 5 March.
            QTest::newRow(z + " offset") << z << QStringLiteral("2024-03-06T02:00:00+05:30") << QStringLiteral("dd/MMMM/yyyy")
                                         << QStringLiteral("05/March/2024");
            // With no zone the written date stands: read as Los Angeles time and turned to UTC,
            // 23:59 would become 07:59 on 6 March.
            QTest::newRow(z + " no zone") << z << QStringLiteral("2024-03-05T23:59:00") << QStringLiteral("dd/MMMM/yyyy")
                                          << QStringLiteral("05/March/2024");
        }
        QTest::newRow("not a date") << QByteArray("UTC") << QStringLiteral("yesterday") << QStringLiteral("dd MMM, yyyy") << QString();
        QTest::newRow("empty") << QByteArray("UTC") << QString() << QStringLiteral("dd MMM, yyyy") << QString();
    }
    void isoDate() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, stamp);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        reportTextInZone(zone, [&] { QCOMPARE(report_list_text::isoDate(stamp, pattern), expected); });
    }

    // The flat list's labels and the level each row leads to.
    void allReports_data() {
        QTest::addColumn<ReportListModel>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        // An empty name is left out together with its separator, giving "Anatomy | Bones" and not
        // two separators in a row.
        QTest::newRow("topic, empty sub name") << reportListRow(QStringLiteral("Anatomy"), QString(), QStringLiteral("Bones"), QStringLiteral("c1"),
                                                                QStringLiteral("s1"), QStringLiteral("t1"))
                                               << QStringLiteral("Anatomy | Bones") << QStringLiteral("t1") << QStringLiteral("topic");
        // The label goes by names and the target by ids: the topic name is shown, but without a
        // topic id the row leads to s2, its subcategory.
        QTest::newRow("both names") << reportListRow(QStringLiteral("Medicine"), QStringLiteral("Cardiology"), QStringLiteral("Heart failure"),
                                                     QStringLiteral("c2"), QStringLiteral("s2"), std::nullopt)
                                    << QStringLiteral("Medicine | Cardiology | Heart failure") << QStringLiteral("s2") << QStringLiteral("subcategory");
        // Presence decides the level, not content: a subcategory id that is there but empty still
        // wins over c2, and the target's id is then the empty text.
        QTest::newRow("empty sub id present") << reportListRow(QStringLiteral("Medicine"), std::nullopt, std::nullopt, QStringLiteral("c2"),
                                                               QString(), std::nullopt)
                                              << QStringLiteral("Medicine") << QString() << QStringLiteral("subcategory");
        QTest::newRow("category only") << reportListRow(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt) << QString()
                                       << QString() << QStringLiteral("category");
    }
    void allReports() {
        QFETCH(ReportListModel, row);
        QFETCH(QString, label);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QCOMPARE(report_list_text::allReportsLabel(row), label);
        const QVariantMap target = report_list_text::allReportsTarget(row);
        QCOMPARE(target.value(QStringLiteral("id")).toString(), id);
        QCOMPARE(target.value(QStringLiteral("type")).toString(), type);
    }

    // A mock category opens its series with its own predictive flag (false when the server
    // leaves it out) and its name as the title, or no title when it has none.
    void mockCategoryTarget_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("predictive");
        QTest::addColumn<QVariant>("title");
        QTest::newRow("predictive") << QByteArray(R"({"category_id":"c1","category_name":"NEET SS","Neet_SS":true})") << true
                                    << QVariant(QStringLiteral("NEET SS"));
        QTest::newRow("not predictive") << QByteArray(R"({"category_id":"c2","category_name":"INI-SS","Neet_SS":false})") << false
                                        << QVariant(QStringLiteral("INI-SS"));
        QTest::newRow("flag absent") << QByteArray(R"({"category_id":"c3","category_name":"FMGE"})") << false << QVariant(QStringLiteral("FMGE"));
        QTest::newRow("name absent") << QByteArray(R"({"category_id":"c4","Neet_SS":true})") << true << QVariant();
    }
    void mockCategoryTarget() {
        QFETCH(QByteArray, json);
        QFETCH(bool, predictive);
        QFETCH(QVariant, title);
        // The row goes through fromJson, so the spelling of the server's keys is tested along with
        // the target.
        const QVariantMap target = report_list_text::mockCategoryTarget(BookMarkCategoryModel::fromJson(Json::parse(json.toStdString())));
        QCOMPARE(target.value(QStringLiteral("type")).toString(), QStringLiteral("topic"));
        QCOMPARE(target.value(QStringLiteral("showPredictive")).toBool(), predictive);
        // contains tells a missing title from an empty one, which value().toString() could not.
        QCOMPARE(target.contains(QStringLiteral("title")), title.isValid());
        if (title.isValid()) QCOMPARE(target.value(QStringLiteral("title")), title);
    }

    // The series' error book and retake take the title as given, "This series" when it is blank.
    void seriesName_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("absent") << QString() << QStringLiteral("This series");
        // Blankness ignores spaces, but a title with some text in it is handed on untrimmed, as
        // the last row shows.
        QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("This series");
        QTest::newRow("named") << QStringLiteral("NEET SS") << QStringLiteral("NEET SS");
        QTest::newRow("surrounding spaces kept") << QStringLiteral(" NEET SS ") << QStringLiteral(" NEET SS ");
    }
    void seriesName() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(report_list_text::seriesName(title), name);
    }

    // Search is a lower-cased containment of the query as typed.
    void matches_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("shown");
        QTest::newRow("upper query") << QStringLiteral("Cardiology") << QStringLiteral("CARD") << true;
        QTest::newRow("other row") << QStringLiteral("Medicine") << QStringLiteral("CARD") << false;
        QTest::newRow("leading blank") << QStringLiteral("Cardiology") << QStringLiteral(" CARD") << false;
        QTest::newRow("across separator") << QStringLiteral("Medicine | Cardiology") << QStringLiteral("cardio") << true;
        QTest::newRow("empty query") << QStringLiteral("Anything") << QString() << true;
    }
    void matches() {
        QFETCH(QString, field);
        QFETCH(QString, query);
        QFETCH(bool, shown);
        QCOMPARE(report_list_text::matches(field, query), shown);
    }

    // The overview's marks and percentage texts.
    void figures_data() {
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << QStringLiteral("45") << QStringLiteral("45.0");
        QTest::newRow("decimal") << QStringLiteral("33.33") << QStringLiteral("33.33");
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("0.0");
        // A negative figure becomes "0" without a decimal, unlike text that is no number, which
        // becomes "0.0".
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("0");
    }
    void figures() {
        QFETCH(QString, percentage);
        QFETCH(QString, expected);
        QCOMPARE(report_list_text::percentageText(percentage), expected);
        // From here on the checks do not use the row's columns; they simply run again with each
        // row.
        QCOMPARE(report_list_text::percentageText(std::nullopt), QStringLiteral("0.0"));
        QCOMPARE(report_list_text::marksText(Json(-3)), QStringLiteral("0"));
        QCOMPARE(report_list_text::marksText(Json(12.5)), QStringLiteral("12.5"));
        QCOMPARE(report_list_text::attemptSubtitle(2, QStringLiteral("2024-03-05T18:30:00Z")), QStringLiteral("Attempt 2 | 05 Mar, 2024"));
    }

    // The declaration time as written, or in UTC when it carries a zone, in every local zone.
    void declarationNotice_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("when");
        for (const QByteArray& zone : {QByteArray("UTC"), QByteArray("Asia/Kolkata"), QByteArray("America/New_York")}) {
            QTest::addRow("%s afternoon", zone.constData()) << zone << "2024-08-07T13:05:00" << "07-Aug-2024 at 01:05 PM";
            // Twelve-hour clock: hour 0 is written as 12 AM, and the milliseconds are accepted and
            // dropped.
            QTest::addRow("%s midnight", zone.constData()) << zone << "2024-08-07T00:10:00.000" << "07-Aug-2024 at 12:10 AM";
            QTest::addRow("%s utc", zone.constData()) << zone << "2024-08-07T04:30:00Z" << "07-Aug-2024 at 04:30 AM";
            QTest::addRow("%s offset", zone.constData()) << zone << "2024-08-07T10:00:00+05:30" << "07-Aug-2024 at 04:30 AM";
            QTest::addRow("%s not a time", zone.constData()) << zone << "soon" << "";
        }
    }
    void declarationNotice() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, stamp);
        QFETCH(QString, when);
        std::optional<QString> got;
        // Only the call needs the zone. The result is carried out of the lambda so that the checks
        // below can end the slot itself.
        reportTextInZone(zone, [&] { got = report_list_text::declarationNotice(stamp); });
        // The early return keeps *got from being read while it is empty.
        if (when.isEmpty()) {
            QVERIFY(!got);
            return;
        }
        QVERIFY(got);
        QCOMPARE(*got, QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on ") + when + QStringLiteral("."));
    }
};

// The .moc include that follows supplies the meta-object of a Q_OBJECT class defined in a .cpp;
// without it the link fails.
REGISTER_TEST(ReportListTextTest);
#include "report_list_text_test.moc"
