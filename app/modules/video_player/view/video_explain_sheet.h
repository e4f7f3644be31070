#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/video_player/view/video_ai_sheet_frame.h"
#include "app/services/enrichment/video_ai_lookups.h"

class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// "Didn't get that?": the AI's plain-language take on the stretch of lecture around where the
// student paused, with a memory trick and quick takeaways. Asks once when first shown and again
// on "Refresh" (with the same position); a reply after the sheet closed is dropped.
class VideoExplainSheet : public VideoAiSheetFrame {
    Q_OBJECT
public:
    using Explain = std::function<QCoro::Task<std::optional<VideoExplainResult>>(QString contentId, QString contentUrl, qint64 seconds)>;
    VideoExplainSheet(QString contentId, QString contentUrl, qint64 positionSeconds, Explain explain, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    // The error shown, empty while none.
    QString errorText() const { return error_; }
    // Asks again (what "Refresh" does); ignored while a request runs.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void showState(const std::optional<VideoExplainResult>& result);

    QString contentId_, contentUrl_;
    qint64 position_ = 0;
    Explain explain_;
    QVBoxLayout* column_ = nullptr;
    sheet_parts::CtaButton* refresh_ = nullptr;
    QString error_;
    bool loading_ = true;  // from creation: the sheet opens on its waiting text
    bool started_ = false;
};
