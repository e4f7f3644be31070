#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

#include "app/api_service/discussion_api.h"
#include "app/modules/discussion/store/discussion_thread_store.h"

// What the compose area of a thread carries besides its text: up to three pictures, uploaded as
// soon as they are picked, and one voice note, recorded through the host's recorder and uploaded
// (with a transcript) when it stops. Only their addresses travel with the post.
//
// Every picture has an identity of its own: an upload's result goes to the picture it was sent
// for wherever that picture stands now, and to nothing when it was removed. A voice note that is
// discarded while it uploads stays discarded.
class DiscussionAttachments : public QObject {
    Q_OBJECT
public:
    enum class Status { pending, uploading, uploaded, failed };
    struct Image {
        quint64 id = 0;
        QString path;
        Status status = Status::pending;
        QString url;
    };
    struct Dependencies {
        HttpTransport* client = nullptr;                    // the app's when null
        std::function<QCoro::Task<HttpHeaders>()> headers;  // with the sign-in "Authorization"
        QString tempFolder;                                 // the system's when empty
    };
    using Tone = DiscussionThreadStore::Tone;

    explicit DiscussionAttachments(Dependencies deps, QObject* parent = nullptr);
    ~DiscussionAttachments() override;

    const QList<Image>& images() const { return images_; }
    bool canAddImages() const { return images_.size() < kMaxImages; }
    bool hasPendingUploads() const;
    QStringList uploadedUrls() const;

    bool recording() const { return recording_; }
    int recordSeconds() const { return recordSeconds_; }
    bool voiceUploading() const { return voiceUploading_; }
    QString voiceUrl() const { return voiceUrl_; }
    QString voiceTranscript() const { return voiceTranscript_; }
    int voiceDurationSeconds() const { return voiceDurationSeconds_; }
    QString voiceFilePath() const { return voiceFilePath_; }

    // Opens the host's picker for the pictures still allowed and uploads each one picked.
    QCoro::Task<void> pickImages();
    // Adds pictures already chosen (at most the ones still allowed) and uploads them.
    void addImages(const QStringList& paths);
    // Uploads the picture at `index` (again, after a failure).
    void uploadOne(int index);
    void removeAt(int index);

    QCoro::Task<void> startRecording();
    QCoro::Task<void> stopRecording();
    // Forgets the voice note (the file stays); an upload still on its way is ignored.
    void discardVoice();
    // After a post went out: no pictures, no voice note.
    void clearAll();
    // The screen closes: the ticker stops, the recorder is released, nothing more is applied.
    void close();

    static constexpr int kMaxImages = 3;
    static constexpr int kMaxRecordSeconds = 180;
    static constexpr int kImageQuality = 80;

signals:
    void changed();
    void toast(DiscussionAttachments::Tone tone, const QString& text);
    // The transcript of a voice note that just uploaded (the screen fills an empty field with it).
    void transcribed(const QString& transcript);

private:
    QCoro::Task<void> runUpload(quint64 id);
    QCoro::Task<void> runStart();
    QCoro::Task<void> runVoiceUpload(QString path, int seconds, int generation);
    QCoro::Task<HttpHeaders> headers();
    int indexOf(quint64 id) const;
    void setStatus(quint64 id, Status status, const QString& url = {});
    void scheduleTick(int run);
    void releaseRecorder();

    Dependencies deps_;
    DiscussionApi api_;
    QList<Image> images_;
    quint64 nextId_ = 1;
    bool recording_ = false;
    bool starting_ = false;
    int recordSeconds_ = 0;
    int tickRun_ = 0;
    bool voiceUploading_ = false;
    int voiceGeneration_ = 0;
    QString voiceFilePath_, voiceUrl_, voiceTranscript_;
    int voiceDurationSeconds_ = 0;
    bool closed_ = false;
};

// The texts of the two strips above the compose bar.
namespace discussion_attachments {

enum class LineTone { success, accent, danger };
struct Line {
    QString text;
    LineTone tone = LineTone::success;
    bool busy = false;
};
// "2 of 3 uploaded · upload failed", "Uploading 1 of 2…", "3 images attached".
Line imagesLine(const QList<DiscussionAttachments::Image>& images);
QString statusLabel(DiscussionAttachments::Status status);
// Minutes and seconds, both two digits at least: 75 → "01:15", 3600 → "60:00".
QString clock(int seconds);
// The strip's title: "Recording · 00:12", "Transcribing voice note…", "Voice note · 03:00".
QString voiceTitle(bool recording, bool uploading, int seconds);
// The transcript in quotation marks, cut to its first 80 characters and "…".
QString transcriptLine(const QString& transcript);

}  // namespace discussion_attachments
