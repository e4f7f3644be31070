#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/models/zoom_live_model.h"

class QTimer;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// Everything known about one class: status, topic, time, tags, description, host, agenda,
// materials and, once it is over, its recording. It shows the class it was handed at once and
// replaces it with a fresh copy from the platform.
class LiveClassDetailScreen : public QWidget {
    Q_OBJECT
public:
    LiveClassDetailScreen(QString meetingId, std::optional<ZoomLiveModel> meeting, QWidget* parent = nullptr);

    const std::optional<ZoomLiveModel>& meeting() const { return meeting_; }
    bool loading() const { return loading_; }
    QCoro::Task<void> refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void addContent();
    void addSection(const QString& title);
    QCoro::Task<void> openOutside(QString link, QString failure);
    QCoro::Task<void> share();

    QString meetingId_;
    std::optional<ZoomLiveModel> meeting_;
    bool loading_ = true;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
    sheet_parts::CtaButton* share_ = nullptr;
    QTimer* ticker_ = nullptr;
};
