/*
 * Writes each data row to a temporary file and drives the audio player over its method channel:
 * create, setSource, play, dispose, with the id from create naming the player in the later calls.
 * Events return on a separate channel and gather in a list, which the test polls for an outcome.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "host/plugins/audio_player/audio_player_plugin.h"
#include "plugin_harness.h"
#include "tests/support/test_registry.h"

namespace {

// A WAV header that claims `dataBytes` of sound and carries none.
QByteArray wavHeaderOnly(quint32 dataBytes) {
    // The explicit length keeps the embedded zero bytes, at which a plain C string would end.
    QByteArray h("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0", 44);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the sound. For 0xfffffff0
    // the 32-bit sum wraps to 20, while the data size stays near 4 GiB.
    qToLittleEndian<quint32>(dataBytes + 36, h.data() + 4);
    qToLittleEndian<quint32>(dataBytes, h.data() + 40);
    return h;
}

}  // namespace

// Voice notes that came broken or cut: playing one ends in an error or its end, never in a
// silent wait, and the player is disposed cleanly.
class HostileVoiceNoteTest : public QObject {
    Q_OBJECT
private slots:
    void brokenRecordingsEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("a WAV header claiming gigabytes") << wavHeaderOnly(0xfffffff0u) << ".wav";
        QTest::newRow("a WAV header cut short") << wavHeaderOnly(1000).left(20) << ".wav";
        // One whole 32-byte ftyp box with nothing after it. The literal is split after \x20
        // because the f of ftyp would otherwise be read as another hex digit.
        QTest::newRow("the first bytes of an m4a") << QByteArray("\0\0\0\x20" "ftypM4A \0\0\0\0M4A mp42isom\0\0\0\0", 32) << ".m4a";
        QTest::newRow("noise") << QByteArray(32 * 1024, '\x33') << ".m4a";
        QTest::newRow("empty") << QByteArray() << ".aac";
    }
    void brokenRecordingsEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("note") + suffix);
        {
            // The inner scope closes the file, so its bytes are flushed before the player opens
            // it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        PluginHarness h;
        host::plugins::AudioPlayerPlugin::registerWith(h.registrar);
        QStringList seen;
        // Listening starts before the player exists, so an early error is not missed.
        engine::EventChannel channel(QString::fromLatin1(engine::channels::kAudioPlayerEvents), nullptr, &h.messenger);
        connect(&channel, &engine::EventChannel::event, this, [&](const QVariant& v) { seen << v.toMap().value(QStringLiteral("event")).toString(); });
        const QString ch = QString::fromLatin1(engine::channels::kAudioPlayer);
        const int id = h.call(ch, QStringLiteral("create")).toInt();
        h.call(ch, QStringLiteral("setSource"), QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("url"), QUrl::fromLocalFile(path).toString()}});
        h.call(ch, QStringLiteral("play"), QVariantMap{{QStringLiteral("id"), id}});
        QTRY_VERIFY_WITH_TIMEOUT(seen.contains(QStringLiteral("error")) || seen.contains(QStringLiteral("completed")), 15000);
        h.call(ch, QStringLiteral("dispose"), QVariantMap{{QStringLiteral("id"), id}});
        // Turns the event loop once more while the harness is alive, so work queued by dispose can
        // run.
        QTest::qWait(50);
    }
};

REGISTER_TEST(HostileVoiceNoteTest);
#include "hostile_voice_note_test.moc"
