#include <QCoroTimer>
#include <QTest>

#include "app/modules/exam_report/view/annotation_editor_sheet.h"
#include "app/modules/exam_report/view/question_flag_sheet.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/test_registry.h"

namespace {

// A save or send that answers `result` a moment later, counting its calls.
struct SlowReply {
    int calls = 0;
    QStringList sent;
    bool result = true;
    QCoro::Task<bool> answer(QString what) {
        ++calls;
        sent << what;
        const bool r = result;
        co_await QCoro::sleepFor(std::chrono::milliseconds(40));
        co_return r;
    }
};

}  // namespace

// The report's two sheets on their own: one request at a time however often the button is
// pressed, and a note that was not saved never reaches the card.
class ReportSheetsTest : public QObject {
    Q_OBJECT
private slots:
    void noteEditor_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("saved") << true;
        QTest::newRow("refused") << false;
    }
    void noteEditor() {
        QFETCH(bool, accepted);
        SlowReply reply;
        reply.result = accepted;
        QStringList saved;
        AnnotationEditorSheet::Actions actions;
        actions.save = [&reply](QString note) { return reply.answer(note); };
        actions.onSaved = [&saved](QString note) { saved << note; };
        AnnotationEditorSheet sheet(actions, QStringLiteral("old"));
        sheet.show();
        QCOMPARE(sheet.field()->text(), QStringLiteral("old"));
        sheet.field()->setText(QStringLiteral("   "));
        QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
        QVERIFY(sheet.saveButton()->loading());
        QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
        QTest::keyClick(sheet.field()->editor(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([&] { return !sheet.saveButton()->loading() || !saved.isEmpty(); }, 2000));
        QCOMPARE(reply.calls, 1);
        QCOMPARE(reply.sent, QStringList{QString()});  // only spaces: sent as empty text
        QCOMPARE(saved, accepted ? QStringList{QString()} : QStringList{});
        if (!accepted) {
            QVERIFY(sheet.saveButton()->active());  // the student may try again, text kept
            QCOMPARE(sheet.field()->text(), QStringLiteral("   "));
        }
    }

    void flagSheet() {
        SlowReply reply;
        QuestionFlagSheet::Actions actions;
        actions.send = [&reply](QString comment, QString reason) { return reply.answer(reason + QLatin1Char('|') + comment); };
        QuestionFlagSheet sheet(actions);
        sheet.show();
        QCOMPARE(sheet.reasonRows().size(), 6);
        QCOMPARE(sheet.reason(), QStringLiteral("wrong_answer_key"));
        QTest::mouseClick(sheet.reasonRows().at(4), Qt::LeftButton);
        QCOMPARE(sheet.reason(), QStringLiteral("image_broken"));
        sheet.setReason(QString());  // a cleared choice keeps the reason
        QCOMPARE(sheet.reason(), QStringLiteral("image_broken"));
        sheet.commentField()->setText(QStringLiteral("  the ECG is blank \n"));
        QTest::mouseClick(sheet.submitButton(), Qt::LeftButton);
        QTest::mouseClick(sheet.submitButton(), Qt::LeftButton);
        QTest::qWait(150);
        QCOMPARE(reply.calls, 1);
        QCOMPARE(reply.sent, QStringList{QStringLiteral("image_broken|the ECG is blank")});
    }

    // A sheet closed while its request runs says and does nothing when the answer comes.
    void closedWhileSaving() {
        SlowReply reply;
        QStringList saved;
        AnnotationEditorSheet::Actions actions;
        actions.save = [&reply](QString note) { return reply.answer(note); };
        actions.onSaved = [&saved](QString note) { saved << note; };
        auto* sheet = new AnnotationEditorSheet(actions, QStringLiteral("n"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        delete sheet;
        QTest::qWait(100);
        QCOMPARE(reply.calls, 1);
        QVERIFY(saved.isEmpty());
    }
};

REGISTER_TEST(ReportSheetsTest);
#include "report_sheets_test.moc"
