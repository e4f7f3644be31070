/*
 * Holds the pictures and the voice note attached to a discussion post and uploads them as soon as
 * they are added or recorded. Pictures go from pickImages through addImages to one runUpload each,
 * while a voice note goes from startRecording through the one-second ticks and stopRecording to
 * runVoiceUpload. State changes are announced by changed(), and problems the user should read by
 * toast(). Work can finish after its object is closed or its item is gone, so results are matched
 * by picture id, tick run or voice generation before they are stored. The functions at the end
 * turn this state into display text.
 */
#include "app/modules/discussion/store/discussion_attachments.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace dr = discussion_records;

namespace {

engine::MethodChannel recorder() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kAudioRecorder)); }

// A channel error shows its message, or its code when the message is empty; other exceptions show
// what().
QString errorText(const std::exception& e) {
    if (const auto* c = dynamic_cast<const engine::ChannelError*>(&e)) return c->message().isEmpty() ? c->code() : c->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

DiscussionAttachments::DiscussionAttachments(Dependencies deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), api_(deps_.client) {}

DiscussionAttachments::~DiscussionAttachments() { close(); }

// Failed pictures don't count as pending, so this turns false once each upload has ended either
// way.
bool DiscussionAttachments::hasPendingUploads() const {
    for (const Image& i : images_)
        if (i.status == Status::pending || i.status == Status::uploading) return true;
    return false;
}

QStringList DiscussionAttachments::uploadedUrls() const {
    QStringList out;
    for (const Image& i : images_)
        if (!i.url.isEmpty()) out << i.url;
    return out;
}

QCoro::Task<HttpHeaders> DiscussionAttachments::headers() {
    // With no header source set, requests go out with empty headers.
    if (!deps_.headers) co_return HttpHeaders();
    auto task = deps_.headers();
    co_return co_await std::move(task);
}

// Ids stay fixed while indexes shift on removal, so anything that outlives a co_await keeps the id
// and looks the index up again here.
int DiscussionAttachments::indexOf(quint64 id) const {
    for (int i = 0; i < images_.size(); ++i)
        if (images_[i].id == id) return i;
    return -1;
}

void DiscussionAttachments::setStatus(quint64 id, Status status, const QString& url) {
    const int at = indexOf(id);
    if (at < 0) return;  // removed meanwhile: the result belongs to no picture
    images_[at].status = status;
    // The URL is kept only with the uploaded status. A retry therefore drops the old one, and
    // uploadedUrls() can go by a non-empty URL alone.
    images_[at].url = status == Status::uploaded ? url : QString();
    emit changed();
}

QCoro::Task<void> DiscussionAttachments::pickImages() {
    // The object may be destroyed while the picker is open. After a co_await, self has to be
    // tested before any member is touched.
    QPointer<DiscussionAttachments> self(this);
    if (!canAddImages()) {
        emit toast(Tone::warning, QStringLiteral("You can attach at most 3 images."));
        co_return;
    }
    const int room = kMaxImages - images_.size();
    QStringList picked;
    try {
        const engine::MethodChannel files(QString::fromLatin1(engine::channels::kFileSelector));
        const QVariantMap group{{QStringLiteral("label"), QStringLiteral("Images")},
                                {QStringLiteral("extensions"), QVariantList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                                            QStringLiteral("webp"), QStringLiteral("gif")}}};
        auto open = files.invoke(QStringLiteral("openFiles"), QVariantMap{{QStringLiteral("acceptedTypeGroups"), QVariantList{group}},
                                                                          {QStringLiteral("title"), QStringLiteral("Attach images (up to %1)").arg(room)}});
        const QVariant answer = co_await std::move(open);
        picked = answer.toStringList();
    } catch (const std::exception& e) {
        if (self) emit self->toast(Tone::danger, QStringLiteral("Could not open picker: ") + errorText(e));
        co_return;
    }
    // A cancelled picker that answers with no files gives an empty list, which addImages ignores.
    if (!self || closed_) co_return;
    addImages(picked);
}

// The picture as sent: decoded and written again as a JPEG of quality 80 in the temporary
// folder (which also drops what the camera wrote into the file); the original when it does not
// decode, so the server judges it.
static QString prepared(const QString& path, const QString& folder, quint64 id) {
    QImageReader reader(path);
    // Turns the pixels as the file's orientation mark says. The rewritten JPEG doesn't carry that
    // mark, so without this a rotated photo would be sent sideways.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return path;
    // The id keeps names apart when several pictures are prepared within the same millisecond.
    const QString out = QDir(folder).filePath(QStringLiteral("discussion_image_%1_%2.jpg").arg(QDateTime::currentMSecsSinceEpoch()).arg(id));
    // JPEG has no transparency, hence the conversion to plain RGB. If saving fails, the original
    // path is sent.
    return image.convertToFormat(QImage::Format_RGB888).save(out, "JPEG", DiscussionAttachments::kImageQuality) ? out : path;
}

void DiscussionAttachments::addImages(const QStringList& paths) {
    // Counted anew, because pictures may have been added since pickImages worked out its own room.
    const int room = kMaxImages - images_.size();
    if (paths.isEmpty() || room <= 0) return;
    const QString folder = deps_.tempFolder.isEmpty() ? QDir::tempPath() : deps_.tempFolder;
    QList<quint64> added;
    // The cut comes before empty paths are skipped, so an empty one uses up a place: with room for
    // 2 and the paths "", a, b, only a is added.
    for (const QString& p : paths.mid(0, room)) {
        if (p.isEmpty()) continue;
        Image image;
        image.id = nextId_++;
        image.path = prepared(p, folder, image.id);
        images_ << image;
        added << image.id;
    }
    emit changed();
    // Started after the whole batch is in the list, so the first changed() shows all of it.
    // Looping over the ids rather than images_ keeps the loop valid if a listener removes a
    // picture meanwhile.
    for (quint64 id : added) startTask(QStringLiteral("discussion image upload"), runUpload(id));
}

// Runs the upload again for a picture already in the list, using the file prepared when it was
// added.
void DiscussionAttachments::uploadOne(int index) {
    if (index < 0 || index >= images_.size()) return;
    startTask(QStringLiteral("discussion image upload"), runUpload(images_[index].id));
}

void DiscussionAttachments::removeAt(int index) {
    if (index < 0 || index >= images_.size()) return;
    images_.removeAt(index);
    emit changed();
}

QCoro::Task<void> DiscussionAttachments::runUpload(quint64 id) {
    QPointer<DiscussionAttachments> self(this);
    const int at = indexOf(id);
    if (at < 0) co_return;
    // Copied before the first co_await, since the picture may be removed while the request runs.
    const QString path = images_[at].path;
    setStatus(id, Status::uploading);
    try {
        auto h = headers();
        const HttpHeaders hs = co_await std::move(h);
        if (!self || closed_) co_return;
        auto send = api_.uploadImage(path, hs);
        const DiscussionReply r = co_await std::move(send);
        if (!self || closed_) co_return;
        QString url;
        const Json data = r.data();
        // Takes the first non-empty text in "urls". A 200 reply without one ends as failed, just
        // like any other status.
        if (r.status == 200 && data.contains("urls") && data["urls"].is_array())
            for (const Json& u : data["urls"])
                if (u.is_string() && !u.get<std::string>().empty()) {
                    url = QString::fromStdString(u.get<std::string>());
                    break;
                }
        setStatus(id, url.isEmpty() ? Status::failed : Status::uploaded, url);
    } catch (const std::exception&) {
        if (self && !closed_) setStatus(id, Status::failed);
    }
}

QCoro::Task<void> DiscussionAttachments::startRecording() {
    // starting_ covers the wait for permission and for the recorder, when recording_ is still
    // false; without it a second press would start the recorder twice.
    if (recording_ || starting_ || closed_) co_return;
    starting_ = true;
    auto run = runStart();
    co_await std::move(run);
    starting_ = false;
}

QCoro::Task<void> DiscussionAttachments::runStart() {
    QPointer<DiscussionAttachments> self(this);
    bool allowed = false;
    try {
        // A desktop asks no permission; a machine without a microphone is the same refusal.
        auto ask = recorder().invoke(QStringLiteral("hasPermission"));
        // Permission alone isn't enough: the device list must also have an entry. An exception
        // from either call counts as a refusal and gives the same toast.
        allowed = (co_await std::move(ask)).toBool();
        if (allowed) {
            auto list = recorder().invoke(QStringLiteral("listInputDevices"));
            allowed = !(co_await std::move(list)).toList().isEmpty();
        }
    } catch (const std::exception&) {
        allowed = false;
    }
    if (!self || closed_) co_return;
    if (!allowed) {
        emit toast(Tone::warning, QStringLiteral("Microphone permission needed to record"));
        co_return;
    }
    const QString folder = deps_.tempFolder.isEmpty() ? QDir::tempPath() : deps_.tempFolder;
    const QString path = QDir(folder).filePath(QStringLiteral("voice_%1.m4a").arg(QDateTime::currentMSecsSinceEpoch()));
    try {
        // A voice note is recorded raw: no automatic gain, echo cancellation or noise suppression.
        // Qt's capture (QAudioInput, QMediaRecorder) offers none of these and applies none, so the
        // recorder is asked only for the encoding, rate and channel; the platform's own capture
        // keeps them off unless asked.
        auto start = recorder().invoke(QStringLiteral("start"), QVariantMap{{QStringLiteral("path"), path},
                                                                            {QStringLiteral("encoder"), QStringLiteral("aacLc")},
                                                                            {QStringLiteral("bitRate"), 64000},
                                                                            {QStringLiteral("sampleRate"), 22050},
                                                                            {QStringLiteral("numChannels"), 1}});
        co_await std::move(start);
    } catch (const std::exception& e) {
        if (self && !closed_) emit self->toast(Tone::danger, QStringLiteral("Could not start recording: ") + errorText(e));
        co_return;
    }
    if (!self) co_return;
    // close() ran while the recorder was starting and saw recording_ still false, so it released
    // nothing. The recorder has started by now and must be stopped here.
    if (closed_) {
        releaseRecorder();
        co_return;
    }
    recording_ = true;
    recordSeconds_ = 0;
    voiceFilePath_ = path;
    // The new number retires earlier ticks. If this start makes it 5 and a stop makes it 6, a
    // leftover tick carrying 5 returns without counting.
    scheduleTick(++tickRun_);
    emit changed();
}

// One tick a second on the app clock; a tick of an earlier run (stopped, restarted) does nothing.
void DiscussionAttachments::scheduleTick(int run) {
    Clock::singleShot(1000, this, [this, run] {
        if (run != tickRun_ || !recording_ || closed_) return;
        ++recordSeconds_;
        emit changed();
        // The limit stops the recording just as the user would, so the note is still uploaded. No
        // further tick is scheduled.
        if (recordSeconds_ >= kMaxRecordSeconds) {
            startTask(QStringLiteral("discussion voice stop"), stopRecording());
            return;
        }
        scheduleTick(run);
    });
}

QCoro::Task<void> DiscussionAttachments::stopRecording() {
    QPointer<DiscussionAttachments> self(this);
    ++tickRun_;
    if (!recording_) co_return;
    // Cleared before the co_await, so a second stop during the wait returns above and the voice
    // note is uploaded once.
    recording_ = false;
    QString answered;
    try {
        auto stop = recorder().invoke(QStringLiteral("stop"));
        answered = (co_await std::move(stop)).toString();
    } catch (const std::exception&) {
    }
    if (!self || closed_) co_return;
    const int seconds = recordSeconds_;
    // Shows the counted length until runVoiceUpload puts the server's duration in its place.
    voiceDurationSeconds_ = seconds;
    const QString path = answered.isEmpty() ? voiceFilePath_ : answered;
    if (path.isEmpty()) {
        emit changed();
        co_return;
    }
    voiceUploading_ = true;
    emit changed();
    // Raising the generation here makes any earlier voice upload still running drop its result.
    auto upload = runVoiceUpload(path, seconds, ++voiceGeneration_);
    co_await std::move(upload);
}

QCoro::Task<void> DiscussionAttachments::runVoiceUpload(QString path, int seconds, int generation) {
    QPointer<DiscussionAttachments> self(this);
    QString url, transcript;
    int duration = seconds;
    try {
        auto h = headers();
        const HttpHeaders hs = co_await std::move(h);
        if (!self || closed_) co_return;
        auto send = api_.uploadAudio(path, seconds, hs);
        const DiscussionReply r = co_await std::move(send);
        if (!self || closed_) co_return;
        if (r.status == 200) {
            const Json data = r.data();
            url = dr::text(data, "url");
            transcript = dr::text(data, "transcript");
            // The server's duration wins over the counted seconds, with fractions cut off: 7.9
            // becomes 7.
            if (data.contains("duration_seconds") && data["duration_seconds"].is_number()) duration = int(data["duration_seconds"].get<double>());
        }
    } catch (const std::exception&) {
        if (!self || closed_) co_return;
        // An empty URL is the one sign of failure below, shared by exceptions, other statuses and
        // a 200 reply without a URL.
        url.clear();
    }
    // Discarded (or replaced by a newer recording) while it uploaded: the result is nobody's.
    if (generation != voiceGeneration_) co_return;
    voiceUploading_ = false;
    if (url.isEmpty()) {
        voiceUrl_.clear();
        voiceTranscript_.clear();
        voiceDurationSeconds_ = 0;
        emit toast(Tone::danger, QStringLiteral("Voice note upload failed"));
    } else {
        voiceUrl_ = url;
        voiceTranscript_ = transcript;
        voiceDurationSeconds_ = duration;
        if (!transcript.isEmpty()) emit transcribed(transcript);
    }
    emit changed();
}

void DiscussionAttachments::discardVoice() {
    // A running upload can't be called back, but the raised generation makes it return before it
    // stores a URL, emits transcribed() or shows a failure toast.
    ++voiceGeneration_;
    voiceUploading_ = false;
    voiceUrl_.clear();
    voiceTranscript_.clear();
    voiceFilePath_.clear();
    voiceDurationSeconds_ = 0;
    emit changed();
}

void DiscussionAttachments::clearAll() {
    // Uploads still running find no picture with their id and leave no trace.
    images_.clear();
    discardVoice();
}

void DiscussionAttachments::releaseRecorder() {
    // The host keeps one recorder; stopping it here leaves the file and uploads nothing.
    startTask(QStringLiteral("discussion recorder release"), [](engine::MethodChannel channel) -> QCoro::Task<void> {
        try {
            auto stop = channel.invoke(QStringLiteral("stop"));
            co_await std::move(stop);
        } catch (const std::exception&) {
        }
    }(recorder()));
}

void DiscussionAttachments::close() {
    // Makes a second call harmless, such as an explicit close() followed by the destructor, so the
    // recorder is stopped once.
    if (closed_) return;
    // Set first: pending coroutines and ticks check it when they resume and then stop without
    // emitting.
    closed_ = true;
    ++tickRun_;
    if (recording_) releaseRecorder();
    recording_ = false;
}

namespace discussion_attachments {

Line imagesLine(const QList<DiscussionAttachments::Image>& images) {
    using S = DiscussionAttachments::Status;
    int uploaded = 0;
    bool failed = false, busy = false;
    for (const auto& i : images) {
        uploaded += i.status == S::uploaded;
        failed = failed || i.status == S::failed;
        busy = busy || i.status == S::pending || i.status == S::uploading;
    }
    const int n = images.size();
    // Failure outranks progress: with one picture uploaded, one failed and one uploading, the line
    // reads "1 of 3 uploaded · upload failed".
    if (failed) return {QStringLiteral("%1 of %2 uploaded · upload failed").arg(uploaded).arg(n), LineTone::danger, false};
    if (busy) return {QStringLiteral("Uploading %1 of %2…").arg(uploaded).arg(n), LineTone::accent, true};
    return {QStringLiteral("%1 %2 attached").arg(n).arg(n == 1 ? QStringLiteral("image") : QStringLiteral("images")), LineTone::success, false};
}

QString statusLabel(DiscussionAttachments::Status status) {
    switch (status) {
    case DiscussionAttachments::Status::pending: return QStringLiteral("Pending");
    case DiscussionAttachments::Status::uploading: return QStringLiteral("Uploading");
    case DiscussionAttachments::Status::uploaded: return QStringLiteral("Uploaded");
    // The failed state is labelled with the action it offers, not with the state itself.
    case DiscussionAttachments::Status::failed: return QStringLiteral("Retry");
    }
    return {};
}

QString clock(int seconds) {
    // Negative input shows as 00:00. 75 gives 01:15, and minutes aren't folded into hours, so 3600
    // gives 60:00.
    seconds = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString voiceTitle(bool recording, bool uploading, int seconds) {
    // Recording is tested first, so a new recording hides an older note's upload.
    if (recording) return QStringLiteral("Recording · ") + clock(seconds);
    if (uploading) return QStringLiteral("Transcribing voice note…");
    return QStringLiteral("Voice note · ") + clock(seconds);
}

QString transcriptLine(const QString& transcript) {
    if (transcript.isEmpty()) return {};
    // Exactly 80 characters are shown whole; 81 become the first 80 and an ellipsis.
    const QString shown = transcript.size() > 80 ? transcript.left(80) + QStringLiteral("…") : transcript;
    return QStringLiteral("\u201C") + shown + QStringLiteral("\u201D");
}

}  // namespace discussion_attachments
