#pragma once
#include <QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "app/modules/video_player/view/video_ai_sheet_frame.h"
#include "app/services/enrichment/video_ai_lookups.h"

class QVBoxLayout;

// "Videos covering <concept>": the other lectures of the library that teach a concept, each
// opening the main player at the moment the concept comes up. Loads once when first shown; a
// reply that comes after the sheet closed is dropped.
class CrossVideoConceptSheet : public VideoAiSheetFrame {
    Q_OBJECT
public:
    using Find = std::function<QCoro::Task<QList<CrossVideoConceptHit>>(QString conceptName)>;
    // Opens the player with the hit's arguments (after the sheet closed itself).
    using Open = std::function<void(QVariantMap arguments)>;
    CrossVideoConceptSheet(QString conceptName, Find find, Open open, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    // The arguments of "videoplaydetail" that a hit opens with.
    static QVariantMap playerArguments(const CrossVideoConceptHit& hit);
    // This sheet's time: whole minutes, never split into hours (62:05).
    static QString formatSeconds(qint64 seconds);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void showHits(const QList<CrossVideoConceptHit>& hits);
    QWidget* hitCard(const CrossVideoConceptHit& hit);

    QString concept_;
    Find find_;
    Open open_;
    bool loading_ = true;
    bool started_ = false;
};
