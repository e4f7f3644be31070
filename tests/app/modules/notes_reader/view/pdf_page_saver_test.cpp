#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/view/pdf_page_saver.h"
#include "tests/support/test_registry.h"

// A PDF view outside the notes reader (the older video player's topic PDF) keeps its page the
// way the reader does: recents at once, one server save 1.5 s after a burst, one on close.
class PdfPageSaverTest : public QObject {
    Q_OBJECT
private slots:
    void savesThePageReached() {
        QTemporaryDir dir;
        const QString file = dir.filePath("topic.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        NotesPdfView::setViewFactory([](const QVariantMap&, QWidget* parent) -> QWidget* { return new QWidget(parent); });
        QList<QPair<QString, int>> saves, recents;
        QPointer<NotesPdfView> pdf = new NotesPdfView({file, 1, false, false, {}});
        auto* saver = new PdfPageSaver(pdf, "pdf-7", [&saves](QString id, int page) -> QCoro::Task<void> {
            saves << qMakePair(id, page);
            co_return;
        }, [&recents](QString id, int page) { recents << qMakePair(id, page); });
        QVERIFY(saver->parent() == pdf);
        emit pdf->pageChanged(2, 9);
        emit pdf->pageChanged(3, 9);
        QCOMPARE(recents, (QList<QPair<QString, int>>{{"pdf-7", 2}, {"pdf-7", 3}}));
        QVERIFY(saves.isEmpty());
        QTest::qWait(NotesPageProgress::kSaveDelayMs + 300);
        QCOMPARE(saves, (QList<QPair<QString, int>>{{"pdf-7", 3}}));
        delete pdf;
        QTest::qWait(20);
        QCOMPARE(saves.size(), 2);
        QCOMPARE(saves.last(), qMakePair(QString("pdf-7"), 3));
        NotesPdfView::setViewFactory({});
    }

    // The page closes with its whole window: the close-time save must not walk the half-destroyed
    // widget tree looking for the notes store.
    void closesWithItsWindow() {
        NotesPdfView::setViewFactory([](const QVariantMap&, QWidget* parent) -> QWidget* { return new QWidget(parent); });
        auto* window = new QWidget;
        auto* scope = new AppScope(nullptr, window);
        AppScope::attach(window, scope);
        auto* page = new QWidget(window);
        auto* pdf = new NotesPdfView({"/nonexistent/topic.pdf", 1, false, false, {}}, page);
        notes_reader::savePagesOf(pdf, "pdf-9");
        window->show();
        emit pdf->pageChanged(2, 5);
        delete window;
        QTest::qWait(20);
        NotesPdfView::setViewFactory({});
    }

    // Without the PDF's id nothing is kept.
    void withoutAnIdNothingIsKept() {
        QList<QPair<QString, int>> saves;
        auto* pdf = new NotesPdfView({"/nonexistent/topic.pdf", 1, false, false, {}});
        new PdfPageSaver(pdf, QString(), [&saves](QString id, int page) -> QCoro::Task<void> {
            saves << qMakePair(id, page);
            co_return;
        }, [](QString, int) {});
        emit pdf->pageChanged(4, 9);
        delete pdf;
        QTest::qWait(20);
        QVERIFY(saves.isEmpty());
    }
};

REGISTER_TEST(PdfPageSaverTest);
#include "pdf_page_saver_test.moc"
