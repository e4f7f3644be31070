#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>

#include "app/modules/recall/view/extract_candidate_row.h"
#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

namespace sheet_parts {
class CtaButton;
}

// Flashcards drafted from a photo of notes: the student picks a picture, the server reads it and
// drafts candidate cards, the student ticks the ones to keep, sets their type, edits their texts,
// and the ticked ones are saved one by one as the student's own cards. The page closes with true
// once at least one card was saved.
class ScreenshotExtractScreen : public RecallPage {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1600;
    static constexpr int kJpegQuality = 85;
    enum class Source { camera, gallery };
    // The picked file's path, or "" when the student cancelled.
    using Picker = std::function<QCoro::Task<QString>(QWidget*, Source)>;
    using Candidate = ExtractCandidateRow::Draft;

    explicit ScreenshotExtractScreen(FlashcardsService* service, Picker picker = {}, QWidget* parent = nullptr);
    bool extracting() const { return extracting_; }
    bool saving() const { return saving_; }
    const QString& error() const { return error_; }
    const QString& suggestedTopic() const { return topic_; }
    // The last saved-cards message shown ("Saved 2 / 3 cards.").
    const QString& message() const { return message_; }
    const QList<Candidate>& candidates() const { return candidates_; }
    int tickedCount() const;
    void pickImage(Source source);
    void saveSelected();

    // The picture as sent: scaled to at most `kMaxWidth` wide, PNG for a ".png" path (any case),
    // else JPEG at `kJpegQuality`; none when the file is not a readable image.
    static std::optional<QPair<QByteArray, QString>> encode(const QString& path);
    static QString mimeTypeFor(const QString& path);
    static QString messageFor(const std::optional<QString>& error);
    static QList<Candidate> candidatesIn(const Json& data);

signals:
    // A save ended: "Saved 2 / 3 cards." is on its way to the screen.
    void savedMessage(const QString& message);

private:
    QCoro::Task<void> pickAndExtract(Source source);
    QCoro::Task<void> runExtract();
    QCoro::Task<void> save(QList<Candidate> chosen);
    void redraw();
    void showExtracting(QVBoxLayout* column, QWidget* holder);
    void showPicker(QVBoxLayout* column, QWidget* holder);
    void showCandidates(QVBoxLayout* column, QWidget* holder);
    void refreshSaveButton();

    QPointer<FlashcardsService> service_;
    Picker picker_;
    QString image_;
    bool extracting_ = false, saving_ = false;
    QString error_, rawText_, topic_, message_;
    QList<Candidate> candidates_;
    sheet_parts::CtaButton* saveButton_ = nullptr;
};
