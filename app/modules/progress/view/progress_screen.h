#pragma once
#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/modules/progress/store/progress_sources.h"

class ProgressStore;
class HomeStore;
class QVBoxLayout;
class QStackedWidget;
class ProgressTopicMasteryCard;
class ShareProgressCard;
class AppRefresh;

// The student's progress dashboard ("progressScreen"): one scrolling column of cards summing
// up readiness, recent activity, coverage of each content type, topic mastery, AI guidance and
// a share card. It loads on first show: the home store's progress counters (which decide when
// the skeleton gives way) and nine insight sections, each drawn as soon as it arrives. F5 or a
// pull past the top reloads everything.
class ProgressScreen : public QWidget {
    Q_OBJECT
public:
    // `sources` absent: the platform's services and the app's home store.
    explicit ProgressScreen(std::optional<ProgressSources> sources = std::nullopt, QWidget* parent = nullptr);
    ~ProgressScreen() override;

    ProgressStore* store() const { return store_; }
    // The cards of the column in order (tests): their object names.
    QStringList cardNames() const;

    static constexpr int kColumnWidth = 640;
    static inline const QString kTourId = QStringLiteral("progress");

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFrame();
    void render();
    void rebuildColumn();
    void fixTabOrder();
    HomeStore* home() const;
    QCoro::Task<void> offerTour();
    void runTourNow();
    void openLink(const QUrl& url);

    std::optional<ProgressSources> sources_;
    ProgressStore* store_ = nullptr;
    bool started_ = false;
    QStackedWidget* stack_ = nullptr;
    QWidget* skeleton_ = nullptr;
    QWidget* errorHolder_ = nullptr;
    QWidget* offline_ = nullptr;
    QVBoxLayout* errorColumn_ = nullptr;
    AppRefresh* refresh_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    ProgressTopicMasteryCard* mastery_ = nullptr;
    ShareProgressCard* share_ = nullptr;
    QList<QWidget*> cards_;
    struct ColumnInputs;
    std::unique_ptr<ColumnInputs> shown_;
};
