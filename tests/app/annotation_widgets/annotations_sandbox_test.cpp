/*
 * Runs the annotation widgets against a sandbox server and checks that what a student leaves
 * behind is there for a service object that never saw it made. The two tests share one sandbox,
 * started once and reset before each test, while the temporary storage is renewed each time. Edits
 * pass from a widget, or from a direct mutateAndSave() call, into an AnnotationService and leave
 * it in flushPending(). A restart is played by letting the first service go out of scope and
 * building another. Loading takes real time, so the widget test polls each widget before touching
 * it.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/http/http_transport.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/highlighted_smart_content.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

const QString kSandboxQuestion = QStringLiteral("q-card-001");
const QString kSandboxText = QStringLiteral("Right ventricular infarction complicates up to a third of inferior STEMIs.");

// Passed to HighlightedSmartContent as the function that builds its inner view from the rendered
// text. The text must be selectable, since highlights start from a selection.
QWidget* sandboxAnnotationView(const QString& rendered, double size, QWidget* parent) {
    SmartContent::Props props;
    props.text = rendered;
    props.fontSize = size;
    props.selectable = true;
    return new SmartContent(props, ContentEnv{}, parent);
}

// Polls up to 400 times with 10 ms pauses, so it gives up after roughly four seconds. The
// condition is asked once more at the end, so it must give the same answer when repeated.
template <typename Done>
bool sandboxAnnotationWait(Done done) {
    for (int i = 0; i < 400 && !done(); ++i) QTest::qWait(10);
    return done();
}

}  // namespace

// Against the sandbox: the student highlights an explanation, draws on the stem and keeps a
// sticky note; after a restart (a new service over the same account) all three come back.
class AnnotationsSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
    std::unique_ptr<testing_support::TempStorage> dirs_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    // A fake transport or clock source set by another test would keep this one from reaching the
    // sandbox, so both are cleared before the sign-in. Both tests write to the same question, and
    // their counts of 1 hold only because the sandbox is reset here.
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        HttpTransport::setCurrent(nullptr);
        Clock::setSource(nullptr);
        sandbox_->reset();
        QVERIFY(sandbox_->signInDemo());
    }
    void cleanup() { dirs_.reset(); }

    void highlightInkAndNoteComeBackAfterARestart() {
        {
            // Declared before the widgets that hold its address, so it is destroyed after them.
            solution_annotation::AnnotationService service;
            HighlightedSmartContent::Props props{kSandboxText, "question", kSandboxQuestion, "explanation", 15, std::nullopt, false};
            HighlightedSmartContent explanation(&service, props, &sandboxAnnotationView, nullptr);
            explanation.show();
            QVERIFY(sandboxAnnotationWait([&] { return explanation.loaded(); }));
            explanation.setSelection(QStringLiteral("inferior STEMIs"));
            explanation.chooseColor(QStringLiteral("green"));

            InkAnnotationLayer stem(&service, {"question", kSandboxQuestion, "question_stem"}, new QLabel(QStringLiteral("Stem")), true);
            stem.resize(300, 100);
            stem.show();
            QVERIFY(sandboxAnnotationWait([&] { return stem.loaded(); }));
            // One press, move and release of the same pointer make up one stroke, the one counted
            // after the restart.
            stem.pointerDown(0, QPointF(10, 10), InkAnnotationLayer::DeviceKind::mouse, 0);
            stem.pointerMove(0, QPointF(120, 60), 0);
            stem.pointerUp(0);

            StickyNotesSheet notes(&service, "question", kSandboxQuestion, false, {});
            notes.QWidget::show();
            QVERIFY(sandboxAnnotationWait([&] { return !notes.loading(); }));
            notes.startComposing();
            notes.setComposerText(QStringLiteral("RV: record V4R early"));
            QVERIFY(notes.addNote());
            // Must finish before the scope ends, because the next service can only read what has
            // reached the server.
            testing_support::awaitTask(service.flushPending());
        }
        // The app starts again: nothing in memory, everything from the server.
        solution_annotation::AnnotationService restarted;
        // The text has to match the one highlighted earlier: a view leaves out highlights whose
        // source hash belongs to another text.
        HighlightedSmartContent::Props props{kSandboxText, "question", kSandboxQuestion, "explanation", 15, std::nullopt, false};
        HighlightedSmartContent explanation(&restarted, props, &sandboxAnnotationView, nullptr);
        explanation.show();
        QVERIFY(sandboxAnnotationWait([&] { return explanation.loaded(); }));
        QCOMPARE(explanation.highlights().size(), 1);
        QCOMPARE(explanation.highlights().first().color, QStringLiteral("green"));
        // "inferior" begins at offset 58 of the sandbox text, so the highlight must start there
        // again.
        QCOMPARE(explanation.highlights().first().startOffset, kSandboxText.indexOf(QStringLiteral("inferior")));
        InkAnnotationLayer stem(&restarted, {"question", kSandboxQuestion, "question_stem"}, new QLabel(QStringLiteral("Stem")), false);
        stem.resize(300, 100);
        stem.show();
        QVERIFY(sandboxAnnotationWait([&] { return stem.loaded(); }));
        QCOMPARE(stem.strokeCount(), 1);
        StickyNotesSheet notes(&restarted, "question", kSandboxQuestion, false, {});
        notes.QWidget::show();
        QVERIFY(sandboxAnnotationWait([&] { return !notes.loading(); }));
        QCOMPARE(notes.notes().size(), 1);
        QCOMPARE(notes.notes().first().body, QStringLiteral("RV: record V4R early"));
    }

    // An edit made while the server cannot be reached waits on disk and goes out at the next start.
    void anEditOfflineGoesOutAtTheNextStart() {
        // Kept so that the real root can be put back for the second half of the test.
        const QByteArray root = qgetenv("PELSKORA_API_ROOT");
        {
            qputenv("PELSKORA_API_ROOT", "http://127.0.0.1:9/api/");
            ServiceRoots::reload();
            solution_annotation::AnnotationService service;
            // Replaces the whole note list with this single note, without any widget.
            service.mutateAndSave("question", [](solution_annotation::AnnotationBundle& b) {
                solution_annotation::StickyNote n;
                n.body = QStringLiteral("offline note");
                b.stickyNotes = {n};
            }, kSandboxQuestion, "explanation");
            testing_support::awaitTask(service.flushPending(), 30000);
        }
        // The root is restored and reloaded before the next service is built, so the waiting edit
        // goes to the sandbox.
        qputenv("PELSKORA_API_ROOT", root);
        ServiceRoots::reload();
        solution_annotation::AnnotationService restarted;
        restarted.resumePending();
        testing_support::awaitTask(restarted.flushPending(), 30000);
        // A third service reads the result. It neither made nor resumed the edit, so the note it
        // fetches has come from the server.
        solution_annotation::AnnotationService reader;
        const auto bundle = testing_support::awaitTask(reader.fetch("question", kSandboxQuestion, "explanation"));
        QCOMPARE(bundle->stickyNotes.size(), 1);
        QCOMPARE(bundle->stickyNotes.first().body, QStringLiteral("offline note"));
    }
};

REGISTER_TEST(AnnotationsSandboxTest);
#include "annotations_sandbox_test.moc"
