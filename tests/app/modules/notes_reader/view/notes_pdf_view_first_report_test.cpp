#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/modules/notes_reader/notes_reader.h"
#include "app/widgets/kit_text.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/test_registry.h"

// A PDF already on disk (a note kept on the device, a stored chapter file) is opened by the
// viewer at once, and the host's viewer reports it loaded while it is being made: the screen
// that made the view must still hear that first report.
class NotesPdfViewFirstReportTest : public QObject {
    Q_OBJECT
private slots:
    void aFileOnDiskReportsAfterTheHostConnected() {
        QTemporaryDir dir;
        const QString file = dir.filePath("kept.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        engine::Messenger messenger;
        messenger.makeCurrent();
        NotesPdfView::setViewFactory([&messenger](const QVariantMap& p, QWidget* parent) -> QWidget* {
            messenger.eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))
                ->send(QVariantMap{{"viewId", p.value("viewId")}, {"event", "loaded"}, {"pageCount", 12}});
            return new QWidget(parent);
        });
        NotesPdfView pdf({file, 4, false, false, {}});
        QSignalSpy loaded(&pdf, &NotesPdfView::documentLoaded);
        QSignalSpy pages(&pdf, &NotesPdfView::pageChanged);
        QVERIFY(loaded.wait(1000) || loaded.count() == 1);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.first(), (QList<QVariant>{4, 12}));
        NotesPdfView::setViewFactory({});
    }

    // The viewer cannot open the document for want of space: the card says the storage is full,
    // not that the local cache will be cleared (which would not help); another failure keeps
    // the cache text.
    void aFullDiskIsToldAsSuch_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("detail");
        QTest::newRow("disk full") << "Write failed: No space left on device"
                                   << "This device's storage is full. Free up some space, then try again.";
        QTest::newRow("damaged file") << "The file is damaged" << "We'll clear the local cache and try again.";
    }
    void aFullDiskIsToldAsSuch() {
        QFETCH(QString, failure);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString file = dir.filePath("kept.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        engine::Messenger messenger;
        messenger.makeCurrent();
        NotesPdfView::setViewFactory([&messenger, failure](const QVariantMap& p, QWidget* parent) -> QWidget* {
            messenger.eventStream(QString::fromLatin1(engine::channels::kPdfViewEvents))
                ->send(QVariantMap{{"viewId", p.value("viewId")}, {"event", "error"}, {"message", failure}});
            return new QWidget(parent);
        });
        NotesPdfView pdf({file, 1, false, false, {}});
        auto* shown = pdf.findChild<KitText*>(QStringLiteral("pdfErrorDetail"));
        QVERIFY(shown);
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), detail, 2000);
        NotesPdfView::setViewFactory({});
    }
};

REGISTER_TEST(NotesPdfViewFirstReportTest);
#include "notes_pdf_view_first_report_test.moc"
