#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>
#include <zlib.h>

#include "app/helpers/image_limits.h"
#include "tests/support/test_registry.h"

namespace {

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = type + data;
    out += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
    return out + crc;
}

// A PNG whose header claims `width` x `height` pixels of eight-bit RGBA, with `idat` as its data.
QByteArray pngClaiming(quint32 width, quint32 height, const QByteArray& idat = QByteArray()) {
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8;  // bit depth
    ihdr[9] = 6;  // RGBA
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
    if (!idat.isEmpty()) png += pngChunk("IDAT", idat);
    return png + pngChunk("IEND", {});
}

QImage readPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return reader.read();
}

}  // namespace

// Pictures from outside that mean harm: a header that claims a huge size is refused before any
// allocation, a cut or broken file gives no picture, and none of it crashes.
class HostileMediaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { image_limits::install(); }

    void theLimitIsSet() { QCOMPARE(QImageReader::allocationLimit(), image_limits::kAllocationLimitMb); }

    void hostilePicturesGiveNoPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("60000 x 60000 declared") << pngClaiming(60000, 60000);
        QTest::newRow("just over the limit") << pngClaiming(7300, 7300);
        QTest::newRow("largest dimensions") << pngClaiming(0x7fffffff, 0x7fffffff);
        QTest::newRow("zero dimensions") << pngClaiming(0, 0);
        QTest::newRow("a header cut short") << pngClaiming(64, 64).left(20);
        QTest::newRow("data that is no image") << pngClaiming(64, 64, QByteArray(200, '\x5a'));
        QTest::newRow("a bad signature") << QByteArray("\x89PNX\r\n\x1a\n", 8) + pngClaiming(64, 64).mid(8);
        QTest::newRow("a JPEG start and nothing more") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11);
    }
    void hostilePicturesGiveNoPicture() {
        QFETCH(QByteArray, bytes);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(readPicture(bytes).isNull());
        QVERIFY(clock.elapsed() < 2000);
    }

    // A cut picture gives at most the part that came; an ordinary one still decodes.
    void ordinaryAndTruncatedPictures() {
        QImage photo(1200, 900, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer out(&jpeg);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(photo.save(&out, "JPEG", 80));
        QCOMPARE(readPicture(jpeg).size(), photo.size());
        const QImage cut = readPicture(jpeg.left(jpeg.size() / 3));
        QVERIFY(cut.isNull() || cut.size() == photo.size());
    }
};

REGISTER_TEST(HostileMediaTest);
#include "hostile_media_test.moc"
