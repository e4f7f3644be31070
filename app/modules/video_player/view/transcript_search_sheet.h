#pragma once
#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <functional>

#include "app/modules/video_player/view/video_ai_sheet_frame.h"
#include "app/services/enrichment/video_ai_lookups.h"

class KitTextField;
class QVBoxLayout;

// "Search transcript": every change of three characters or more (Enter: any length of two or
// more) searches the lecture's transcript; a hit jumps the player there and closes the sheet
// once the jump is done (or after `kSeekWaitMs`, for a player that never says it is).
// Searches overlap as the student types: only the newest one's reply is shown, so the hits
// and the quoted query always belong to the text last searched.
class TranscriptSearchSheet : public VideoAiSheetFrame {
    Q_OBJECT
public:
    using Search = std::function<QCoro::Task<QList<TranscriptHit>>(QString contentUrl, QString query)>;

    TranscriptSearchSheet(QString contentUrl, Search search, Seek seek, QWidget* parent = nullptr);

    // Runs one search as the field would (tests call it directly).
    void run(const QString& text);
    const QList<TranscriptHit>& hits() const { return hits_; }
    const QString& lastQuery() const { return lastQuery_; }
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> runSearch(QString text, int generation);
    void rebuild();

    QString contentUrl_;
    Search search_;
    Seek seek_;
    KitTextField* field_ = nullptr;
    QVBoxLayout* results_ = nullptr;
    QList<TranscriptHit> hits_;
    QString lastQuery_;
    bool loading_ = false;
    int generation_ = 0;
};
