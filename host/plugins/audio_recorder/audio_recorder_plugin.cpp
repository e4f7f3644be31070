/*
 * Records from a microphone into a file through one capture session that is built on the first
 * start and reused afterwards. The channel handlers steer the recorder, and its state changes and
 * errors go back to the app as events. start() sets the device, format and output file before it
 * records; stop() ends the recording and either answers the file's path or deletes the file. Until
 * the first start there is no recorder, so the other handlers test for a null pointer.
 */
#include "host/plugins/audio_recorder/audio_recorder_plugin.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

using engine::MethodCall;

// Picks container and codec together, since they must fit each other. "aacLc" has no branch of its
// own: it takes the last one, as does a name that is not known here, so "mp3" gives AAC in an
// MPEG-4 audio file and no error.
QMediaFormat formatFor(const QString& encoder) {
    QMediaFormat format;
    if (encoder == QLatin1String("wav")) {
        format.setFileFormat(QMediaFormat::Wave);
        format.setAudioCodec(QMediaFormat::AudioCodec::Wave);
    } else if (encoder == QLatin1String("opus")) {
        format.setFileFormat(QMediaFormat::Ogg);
        format.setAudioCodec(QMediaFormat::AudioCodec::Opus);
    } else if (encoder == QLatin1String("flac")) {
        format.setFileFormat(QMediaFormat::FLAC);
        format.setAudioCodec(QMediaFormat::AudioCodec::FLAC);
    } else {
        format.setFileFormat(QMediaFormat::Mpeg4Audio);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    }
    return format;
}

// The words differ from those of the audio player on purpose of the channel: "record", "pause" and
// "stop" are what this plug-in's state events carry.
QString stateName(QMediaRecorder::RecorderState state) {
    switch (state) {
    case QMediaRecorder::RecordingState: return QStringLiteral("record");
    case QMediaRecorder::PausedState: return QStringLiteral("pause");
    default: return QStringLiteral("stop");
    }
}

}  // namespace

AudioRecorderPlugin::AudioRecorderPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kAudioRecorderEvents))) {
    MethodTable(QString::fromLatin1(engine::channels::kAudioRecorder))
        .on(QStringLiteral("hasPermission"), [](const MethodCall&) { return QVariant(true); })
        .on(QStringLiteral("listInputDevices"), [](const MethodCall&) {
            QVariantList devices;
            // The device id is raw bytes and goes out as UTF-8 text. start() converts ids the same
            // way when it looks for the chosen device, so the two conversions must stay alike.
            for (const QAudioDevice& d : QMediaDevices::audioInputs())
                devices << QVariantMap{{QStringLiteral("id"), QString::fromUtf8(d.id())},
                                       {QStringLiteral("label"), d.description()}};
            return QVariant(devices);
        })
        .on(QStringLiteral("start"), [this](const MethodCall& call) { return start(CallArgs(call)); })
        .on(QStringLiteral("stop"), [this](const MethodCall&) { return stop(false); })
        .on(QStringLiteral("cancel"), [this](const MethodCall&) {
            // The result is dropped, so cancel answers null whether or not something was being
            // recorded.
            stop(true);
            return QVariant();
        })
        .on(QStringLiteral("pause"), [this](const MethodCall&) {
            if (recorder_) recorder_->pause();
            return QVariant();
        })
        .on(QStringLiteral("resume"), [this](const MethodCall&) {
            // record() both resumes and starts, so without the test for PausedState a resume on a
            // stopped recorder would begin a new recording.
            if (recorder_ && recorder_->recorderState() == QMediaRecorder::PausedState) recorder_->record();
            return QVariant();
        })
        .on(QStringLiteral("isRecording"), [this](const MethodCall&) {
            // Before the first start the null recorder makes this false.
            return QVariant(recorder_ && recorder_->recorderState() == QMediaRecorder::RecordingState);
        })
        .on(QStringLiteral("isPaused"), [this](const MethodCall&) {
            return QVariant(recorder_ && recorder_->recorderState() == QMediaRecorder::PausedState);
        })
        .install(registrar);
}

void AudioRecorderPlugin::registerWith(const engine::PluginRegistrar& registrar) { new AudioRecorderPlugin(registrar); }

// Creates the session, recorder and input together, so a set session_ means that all three exist.
// Connecting the signals here, behind the early return, keeps a second start from connecting them
// again and sending each event twice.
void AudioRecorderPlugin::ensureSession() {
    if (session_) return;
    session_ = new QMediaCaptureSession(this);
    recorder_ = new QMediaRecorder(this);
    input_ = new QAudioInput(this);
    session_->setAudioInput(input_);
    session_->setRecorder(recorder_);
    connect(recorder_, &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState s) {
        events_->send(QVariantMap{{QStringLiteral("event"), QStringLiteral("state")}, {QStringLiteral("state"), stateName(s)}});
    });
    connect(recorder_, &QMediaRecorder::errorOccurred, this, [this](QMediaRecorder::Error, const QString& message) {
        events_->send(QVariantMap{{QStringLiteral("event"), QStringLiteral("error")}, {QStringLiteral("message"), message}});
    });
}

// The arguments and the presence of a microphone are checked before the session is touched, so a
// call refused there leaves a running recording alone.
QVariant AudioRecorderPlugin::start(const CallArgs& args) {
    const QString path = args.string(QStringLiteral("path"));
    if (!QDir::isAbsolutePath(path)) args.fail(QStringLiteral("\"path\" must be an absolute file path"));
    const QString encoder = args.optString(QStringLiteral("encoder")).value_or(QStringLiteral("aacLc"));
    const auto bitRate = args.optInteger(QStringLiteral("bitRate"));
    const auto sampleRate = args.optInteger(QStringLiteral("sampleRate"));
    const auto channels = args.optInteger(QStringLiteral("numChannels"));
    const auto deviceId = args.optString(QStringLiteral("deviceId"));
    if (QMediaDevices::audioInputs().isEmpty()) throw unavailable(QStringLiteral("no microphone on this machine"));

    ensureSession();
    // A start during a recording or a pause ends that one first; its file is not deleted here.
    if (recorder_->recorderState() != QMediaRecorder::StoppedState) recorder_->stop();
    // The default input stands unless a listed device has the requested id, so the id of a
    // microphone that has been unplugged falls back to the default without an error.
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (deviceId) {
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (QString::fromUtf8(d.id()) == *deviceId) device = d;
    }
    input_->setDevice(device);
    recorder_->setMediaFormat(formatFor(encoder));
    if (bitRate) recorder_->setAudioBitRate(static_cast<int>(*bitRate));
    if (sampleRate) recorder_->setAudioSampleRate(static_cast<int>(*sampleRate));
    if (channels) recorder_->setAudioChannelCount(static_cast<int>(*channels));
    // Creates the missing folders above the file: for /data/a/b/take.m4a that is /data/a/b.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Kept for stop(), which falls back on it when the recorder names no local file.
    path_ = path;
    recorder_->setOutputLocation(QUrl::fromLocalFile(path));
    recorder_->record();
    // record() returns nothing, so a recorder that cannot start shows up as an error event and not
    // in this answer.
    return {};
}

// Serves both stop and cancel: with discard the file is deleted and the answer is null, otherwise
// the answer is the path of the file.
QVariant AudioRecorderPlugin::stop(bool discard) {
    if (!recorder_ || recorder_->recorderState() == QMediaRecorder::StoppedState) {
        if (discard && !path_.isEmpty()) QFile::remove(path_);
        return {};
    }
    recorder_->stop();
    // The file written can differ from the requested one, for example when an extension was added
    // to a name without one, so the recorder's own location comes first.
    const QString actual = recorder_->actualLocation().isLocalFile() ? recorder_->actualLocation().toLocalFile() : path_;
    if (discard) {
        QFile::remove(actual);
        return {};
    }
    return actual;
}

}  // namespace host::plugins
