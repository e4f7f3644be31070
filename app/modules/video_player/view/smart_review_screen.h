#pragma once
#include <QWidget>

#include "app/modules/video_player/store/smart_review_store.h"

class KitText;
namespace sheet_parts { class CtaButton; }

// The smart review player: the clip's picture, "Clip i of n" with its urgency and seconds left,
// the moment and lecture titles, previous / play / next, and the end screen with "Done".
class SmartReviewScreen : public QWidget {
    Q_OBJECT
public:
    using BackendFactory = std::function<VideoPlayerBackend*(QWidget* surface, QObject* owner)>;
    SmartReviewScreen(const VideoReviewDueSet& set, int clipSeconds, BackendFactory backend, QWidget* parent = nullptr);
    ~SmartReviewScreen() override;

    SmartReviewStore* store() const { return store_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    SmartReviewStore* store_ = nullptr;
    QWidget* surface_ = nullptr;
    QWidget* endBox_ = nullptr;
    KitText* header_ = nullptr;
    KitText* moment_ = nullptr;
    KitText* lecture_ = nullptr;
    KitText* endText_ = nullptr;
    sheet_parts::CtaButton* play_ = nullptr;
    bool started_ = false;
};
