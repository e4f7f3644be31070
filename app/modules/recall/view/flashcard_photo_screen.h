#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

class KitText;
class QCheckBox;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// Cards drawn from a photo of notes: pick a picture (the host's file picker), it is scaled to
// at most 1600 pixels wide and sent for extraction; tick the candidates to keep and save them.
class FlashcardPhotoScreen : public RecallPage {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1600;
    // The picked file's path, or "" when the student cancelled.
    using Picker = std::function<QCoro::Task<QString>(QWidget*)>;
    struct Candidate {
        QString front, back, type;
        QStringList tags;
        QString difficulty;
    };

    explicit FlashcardPhotoScreen(FlashcardsService* service, Picker picker = {}, QWidget* parent = nullptr);
    bool extracting() const { return extracting_; }
    const QString& error() const { return error_; }
    const QList<Candidate>& candidates() const { return candidates_; }
    void pick();
    void saveSelected();

    // The picture as sent: scaled to at most `kMaxWidth` wide, PNG for a ".png" path, else JPEG at
    // quality 85; none when the file is not a readable image.
    static std::optional<QPair<QByteArray, QString>> encode(const QString& path);
    static QString messageFor(const std::optional<QString>& error);

private:
    QCoro::Task<void> run();
    QCoro::Task<void> extract(QString path);
    QCoro::Task<void> save(QList<Candidate> chosen);
    void redraw();
    QPointer<FlashcardsService> service_;
    Picker picker_;
    bool extracting_ = false, saving_ = false;
    QString error_, rawText_, topic_;
    QList<Candidate> candidates_;
    QList<QCheckBox*> ticks_;
    QWidget* current_ = nullptr;
};
