#include <QCoroTimer>
#include <QTest>

#include "app/modules/exam_report/view/annotation_editor_sheet.h"
#include "app/modules/exam_report/view/doubt_chat_sheet.h"
#include "app/modules/exam_report/view/why_wrong_drawer.h"
#include "app/modules/exam_report/view/question_flag_sheet.h"
#include "app/services/storage/composer_drafts.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using report_why_wrong::WhyWrongDrawer;
using report_why_wrong::WhyWrongSheet;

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

    // A note typed on a question and not saved (an ended sign-in closed the sheet) is there
    // again when the same student opens the note, never for another student; saved, it is no
    // draft any more.
    void anUnsavedNoteComesBackToItsStudent() {
        testing_support::TempStorage dirs;
        SlowReply reply;
        const auto actionsFor = [&reply](const QString& student) {
            Preferences::instance().setString(QStringLiteral("user_id"), student);
            AnnotationEditorSheet::Actions actions;
            actions.save = [&reply](QString note) { return reply.answer(note); };
            actions.draftKey = QStringLiteral("question_note/q-1");
            return actions;
        };
        {
            AnnotationEditorSheet sheet(actionsFor(QStringLiteral("u-a")), QStringLiteral("old"));
            sheet.field()->setText(QStringLiteral("old, and the ST depression is reciprocal"));
        }
        {
            AnnotationEditorSheet other(actionsFor(QStringLiteral("u-b")), QStringLiteral("old"));
            QCOMPARE(other.field()->text(), QStringLiteral("old"));
        }
        AnnotationEditorSheet again(actionsFor(QStringLiteral("u-a")), QStringLiteral("old"));
        again.show();
        QCOMPARE(again.field()->text(), QStringLiteral("old, and the ST depression is reciprocal"));
        QTest::mouseClick(again.saveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] {
            return reply.calls == 1 && composer_drafts::read(QStringLiteral("question_note/q-1"), QStringLiteral("u-a")).isEmpty();
        }, 2000));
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

    // A cited item says what it would open; long titles are cut after 40 characters.
    void citationMessage_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString forty(40, QLatin1Char('x'));
        QTest::newRow("short") << "mcq" << "Loop diuretics" << "Open mcq: Loop diuretics";
        QTest::newRow("exactly 40") << "notes" << forty << QStringLiteral("Open notes: ") + forty;
        QTest::newRow("41 cut") << "video" << forty + QLatin1Char('y') << QStringLiteral("Open video: ") + forty + QStringLiteral("…");
        QTest::newRow("empty title") << "" << "" << "Open : ";
    }
    void citationMessage() {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QCOMPARE(DoubtChatSheet::citationMessage(type, title), message);
    }

    // Only the exact types get their own icon; anything else is a plain link.
    void citationLook_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("mcq") << "mcq" << "quiz";
        QTest::newRow("notes") << "notes" << "menu_book";
        QTest::newRow("video") << "video" << "play_circle";
        QTest::newRow("upper case") << "VIDEO" << "link";
        QTest::newRow("unknown") << "pdf" << "link";
    }
    void citationLook() {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QCOMPARE(DoubtChatSheet::citationLook(type).icon, icon);
    }

    // A message without a role is the student's; only the exact "user" is. Citations that are
    // not objects are skipped.
    void chatMessageReading_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("student");
        QTest::addColumn<int>("citations");
        QTest::newRow("no role") << QByteArray(R"({"text":"hi"})") << true << 0;
        QTest::newRow("user") << QByteArray(R"({"role":"user","text":"hi"})") << true << 0;
        QTest::newRow("upper case") << QByteArray(R"({"role":"USER","text":"hi"})") << false << 0;
        QTest::newRow("assistant with cites") << QByteArray(R"({"role":"assistant","citations":[{"type":"mcq","title":"A"},"x",3,{"type":"video"}]})")
                                              << false << 2;
    }
    void chatMessageReading() {
        QFETCH(QByteArray, json);
        QFETCH(bool, student);
        QFETCH(int, citations);
        const DoubtChatMessage m = DoubtChatMessage::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(m.role == QLatin1String("user"), student);
        QCOMPARE(m.citations.size(), citations);
    }

    // The drawer's body: a non-empty explanation wins over an error; an error without text
    // gets its own line; neither gives an empty body.
    void whyWrongBody_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");  // "-": none
        QTest::addColumn<QString>("body");
        QTest::newRow("text only") << "Because B is a loop diuretic." << "-" << "Because B is a loop diuretic.";
        QTest::newRow("text and error") << "Because." << "quota" << "Because.";
        QTest::newRow("error only") << "" << "quota" << "Sorry — couldn't fetch an explanation: quota";
        QTest::newRow("neither") << "" << "-" << "";
        QTest::newRow("empty error") << "" << "" << "Sorry — couldn't fetch an explanation: ";
    }
    void whyWrongBody() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, body);
        WhyWrongResult r;
        r.text = text;
        if (error != QLatin1String("-")) r.error = error;
        QCOMPARE(WhyWrongDrawer::bodyText(r), body);
    }

    // The title carries "(cached)" only for an answer the platform served from its cache; the
    // follow-up button runs the callback.
    void whyWrongDrawer() {
        for (const bool cached : {true, false}) {
            WhyWrongResult r;
            r.text = QStringLiteral("x");
            r.cached = cached;
            int followed = 0;
            WhyWrongDrawer drawer(r, [&followed] { ++followed; });
            drawer.show();
            QCOMPARE(drawer.findChild<QWidget*>(QStringLiteral("cachedMark")) != nullptr, cached);
            QTest::mouseClick(drawer.findChild<QWidget*>(QStringLiteral("askFollowUp")), Qt::LeftButton);
            QCOMPARE(followed, 1);
        }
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
