#include <QPlainTextEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/view/duzeri_ask_sheet.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using AskAnswer = FakeTransport::Answer;

namespace {

QString askPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// The Ask sheet in a window over a scripted server that starts chats (after `delayMs`, or refuses
// with `status`).
struct AskSheetWorld {
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    QWidget window;
    AppScope scope;
    DuzeriStore* store = new DuzeriStore(DuzeriService(), &scope);
    DuzeriAskSheet* sheet = nullptr;

    explicit AskSheetWorld(DuzeriScreenContext context, int status = 201, qint64 delayMs = 0) {
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        fake.on("POST", askPath("/duzeri/chat"), AskAnswer::json(status, R"({"data": {"chat": {"_id": "c1"}}})").after(delayMs));
        fake.on("GET", askPath("/duzeri/usage"), AskAnswer::json(200, R"({"data": {"used": 1, "cap": 100, "remaining": 99}})"));
        scope.provideInstance<DuzeriStore>(QStringLiteral("DuzeriStore"), store);
        AppScope::attach(&window, &scope);
        window.resize(720, 560);
        sheet = new DuzeriAskSheet(std::move(context), &window);
        sheet->setGeometry(window.rect());
        window.show();
    }
    QPlainTextEdit* field() const { return sheet->findChild<QPlainTextEdit*>(); }
    CustomButton* button(const QString& name) const {
        for (auto* b : sheet->findChildren<CustomButton*>())
            if (b->accessibleName() == name) return b;
        return nullptr;
    }
    int starts() const { return fake.count("POST", askPath("/duzeri/chat")); }
    QString sentBody() const {
        for (auto it = fake.requests.crbegin(); it != fake.requests.crend(); ++it)
            if (it->method == "POST") return QString::fromUtf8(it->body);
        return {};
    }
};

DuzeriScreenContext genericContext() { return {QStringLiteral("generic"), Json::object(), false, QString()}; }

}  // namespace

// The Ask sheet's start of a chat: the trimmed question (typed and sent with Enter or the main
// button, or a suggested prompt) with the screen's context, nothing for a blank one, one start at
// a time, and the question kept when the start fails.
class DuzeriAskSheetTest : public QObject {
    Q_OBJECT
private slots:
    void sends_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("body");
        const QString generic = QStringLiteral(R"("screen_context":{"screen":"generic"})");
        QTest::newRow("Enter sends the trimmed text") << "enter" << "  Why shock?  " << false
                                                      << QStringLiteral(R"({"context_kind":"general","first_message":"Why shock?",%1})").arg(generic);
        QTest::newRow("the main button") << "button" << "Why shock?" << false
                                         << QStringLiteral(R"({"context_kind":"general","first_message":"Why shock?",%1})").arg(generic);
        QTest::newRow("a prompt starts at once") << "chip" << "" << false
                                                 << QStringLiteral(R"({"context_kind":"general","first_message":"Quiz me on a topic",%1})").arg(generic);
        QTest::newRow("a running exam's context") << "chip" << "" << true
                                                  << QStringLiteral(R"({"context_kind":"general","first_message":"How much time do I have left?",)"
                                                                    R"("screen_context":{"screen":"mock_exam_active","restricted":true,"summary":"Mock in progress · Q 3 of 50","current_question_number":3}})");
        QTest::newRow("blanks with Enter") << "enter" << "   " << false << "";
        QTest::newRow("blanks with the button") << "button" << "   " << false << "";
    }
    void sends() {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(bool, restricted);
        QFETCH(QString, body);
        AskSheetWorld w(restricted ? DuzeriScreenContext{QStringLiteral("mock_exam_active"), Json{{"current_question_number", 3}}, true,
                                                         QStringLiteral("Mock in progress · Q 3 of 50")}
                                   : genericContext());
        // The sheet says where the tutor thinks the student is.
        QCOMPARE(w.sheet->findChild<KitText*>(QStringLiteral("duzeriAskWhere"))->text(),
                 restricted ? QStringLiteral("Mock in progress · Q 3 of 50") : QStringLiteral("Duzeri"));
        QCOMPARE(w.sheet->findChild<QWidget*>(QStringLiteral("duzeriAskRestrictedBox")) != nullptr, restricted);
        w.field()->setFocus();
        QTest::keyClicks(w.field(), typed);
        if (how == "enter") QTest::keyClick(w.field(), Qt::Key_Return);
        if (how == "button") QTest::mouseClick(w.button("Ask Duzeri"), Qt::LeftButton, {}, w.button("Ask Duzeri")->rect().center());
        if (how == "chip") {
            const QString prompt = restricted ? QStringLiteral("How much time do I have left?") : QStringLiteral("Quiz me on a topic");
            QTest::mouseClick(w.button(prompt), Qt::LeftButton, {}, w.button(prompt)->rect().center());
        }
        if (body.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(w.starts(), 0);
            return;
        }
        QTRY_COMPARE(w.starts(), 1);
        QCOMPARE(w.sentBody(), body);
        QTRY_VERIFY(w.store->activeChat().has_value());
    }

    // While a chat starts, the button reads "Starting…" and a second tap, Enter or prompt does
    // nothing; a refused start keeps the question and gives the button back.
    void oneStartAtATime_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("started") << 201;
        QTest::newRow("refused") << 500;
    }
    void oneStartAtATime() {
        QFETCH(int, status);
        AskSheetWorld w(genericContext(), status, 300);
        w.field()->setFocus();
        QTest::keyClicks(w.field(), QStringLiteral("Why shock?"));
        QTest::mouseClick(w.button("Ask Duzeri"), Qt::LeftButton, {}, w.button("Ask Duzeri")->rect().center());
        QVERIFY(w.button("Starting…"));
        QVERIFY(!w.button("Starting…")->isEnabled());
        QTest::keyClick(w.field(), Qt::Key_Return);
        QTest::mouseClick(w.button("Quiz me on a topic"), Qt::LeftButton, {}, w.button("Quiz me on a topic")->rect().center());
        QTRY_VERIFY(w.button("Ask Duzeri") != nullptr);
        QCOMPARE(w.starts(), 1);
        if (status != 201) {
            QCOMPARE(w.field()->toPlainText(), QStringLiteral("Why shock?"));
            QVERIFY(w.button("Ask Duzeri")->isEnabled());
            QVERIFY(!w.store->activeChat());
        }
    }
};
REGISTER_TEST(DuzeriAskSheetTest);
#include "duzeri_ask_sheet_test.moc"
