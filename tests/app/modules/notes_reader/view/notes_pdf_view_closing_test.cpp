#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/services/engagement/page_dwell_service.h"
#include "app/services/platform/platform_http.h"
#include "app/services/storage/preferences.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

namespace {

QWidget* notesClosingPlainView(const QVariantMap&, QWidget* parent) { return new QWidget(parent); }

}  // namespace

// What the PDF view does for every host, not only for the notes reader: the page times read are
// sent as it closes, and the download of a remote PDF is one GET that takes as long as the line
// needs, failing only when the transport says it failed.
class NotesPdfViewClosingTest : public QObject {
    Q_OBJECT
private slots:
    void closingSendsThePageTimesRead() {
        FakeTransport net;
        net.setFallback(FakeTransport::Answer::json(200, "{}"));
        const std::optional<QString> token = Preferences::instance().getString(QStringLiteral("token"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("t-closing"));
        NotesPdfView::setViewFactory(&notesClosingPlainView);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("topic.pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        {
            auto window = std::make_unique<QWidget>();
            auto* scope = new AppScope(nullptr, window.get());
            AppScope::attach(window.get(), scope);
            // Owned by the window, not by the scope.
            auto& dwell = *new PageDwellService(PlatformHttp(&net), window.get());
            scope->provideInstance<PageDwellService>(QStringLiteral("pageDwell"), &dwell);
            // As the older player's topic PDF sits: inside a page, with no reader around it.
            auto* page = new QWidget(window.get());
            auto* pdf = new NotesPdfView({file, 1, false, false, false, {}}, page);
            notes_reader::savePagesOf(pdf, QStringLiteral("pdf-3"));
            window->show();
            dwell.record(QStringLiteral("pdf-3"), 0, 4200);
            delete pdf;
            QTRY_VERIFY(dwell.buffer().isEmpty());
            int batches = 0;
            for (const HttpRequest& r : net.requests) batches += r.method == "POST" && r.url.path().endsWith(QStringLiteral("/notes/page-dwell/batch"));
            QCOMPARE(batches, 1);
        }
        NotesPdfView::setViewFactory({});
        if (token) Preferences::instance().setString(QStringLiteral("token"), *token);
        else Preferences::instance().remove(QStringLiteral("token"));
    }

    void theDownloadHasNoClockOfItsOwn_data() {
        QTest::addColumn<FakeTransport::Answer>("answer");
        QTest::addColumn<bool>("copied");
        const QByteArray pdf("%PDF-1.4\n% a large chapter on a slow line\n");
        QTest::newRow("ninety seconds to arrive") << FakeTransport::Answer::json(200, pdf).after(90'000) << true;
        QTest::newRow("the connection fails") << FakeTransport::Answer::fail(FakeTransport::Fault::Connection) << false;
        QTest::newRow("not found") << FakeTransport::Answer::json(404, "missing") << false;
    }
    void theDownloadHasNoClockOfItsOwn() {
        QFETCH(FakeTransport::Answer, answer);
        QFETCH(bool, copied);
        VirtualClock clock;
        Clock::setSource(&clock);
        FakeTransport net;
        const QString path = QStringLiteral("/media/pdf/%1.pdf").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        const QString source = QStringLiteral("http://127.0.0.1:9/") + path.mid(1);
        net.on("GET", path, answer);
        NotesPdfView::setViewFactory(&notesClosingPlainView);
        {
            NotesPdfView pdf({source, 1, false, false, false, {}});
            clock.advance(120'000);
            QCoreApplication::processEvents();
            QCOMPARE(pdf.localPdfPath().has_value(), copied);
            QCOMPARE(pdf.errorTitle().isEmpty(), copied);
            // One request, never a second by a retry of its own.
            QCOMPARE(net.count("GET", path), 1);
        }
        QFile::remove(notes_pdf_source::cacheFileFor(source));
        NotesPdfView::setViewFactory({});
        Clock::setSource(nullptr);
    }
};

REGISTER_TEST(NotesPdfViewClosingTest);
#include "notes_pdf_view_closing_test.moc"
