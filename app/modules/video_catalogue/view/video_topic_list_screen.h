#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <QCoroTask>
#include <optional>

#include "app/core/route_args.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_model.h"
#include "app/modules/video_catalogue/store/topic_list_rules.h"

class QVBoxLayout;

// Every lecture of one subject ("videotopiclist"), grouped under its topics: five filter chips,
// folding topic blocks, one card per lecture, bulk downloads and a multi-select mode. It loads
// its own data and keeps it while open; a lecture opens the player ("videoplaydetail") and the
// list reloads fresh when the player closes.
class VideoTopicListScreen : public QWidget {
    Q_OBJECT
public:
    // How long a card's frame takes to change when it is selected or let go.
    static constexpr int kFrameChangeMs = 160;
    struct Args {
        QString subcategoryId;
        QString subcategoryName = QStringLiteral("Videos");
        QString categoryName;
        QString initialTab = QStringLiteral("all");
        // The route's map (absent or null keys keep the defaults; values turned into text).
        static Args from(const QVariantMap& map);
    };

    explicit VideoTopicListScreen(Args args, QWidget* parent = nullptr);

    topic_list_rules::VFilter filter() const { return filter_; }
    void setFilter(topic_list_rules::VFilter filter);
    bool isLoading() const { return loading_; }
    bool selectMode() const { return selectMode_; }
    const QSet<QString>& selectedKeys() const { return selected_; }
    // The lectures that pass the filter, block after block (folded blocks included).
    QList<VideoTopicModel> flatVisible() const;
    void toggleCategory(const QString& collapseKey);
    void enterSelectMode(const VideoTopicModel& v);
    void toggleSelect(const VideoTopicModel& v);
    void selectAll();
    void exitSelectMode();
    QCoro::Task<void> loadAll(bool forceRefresh = false);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> loadTopics(QString key, bool forceRefresh);
    QCoro::Task<void> maybeRunWalkthrough();
    void refreshDownloadedIds();
    void rebuildBar();
    void rebuildBody();
    void rebuildWithFrameFade();
    void buildList();
    void openTopic(const VideoTopicModel& v, const VideoTopicCategoryModel& c);
    void downloadAllVisible();
    void bulkDownloadSelected();
    void showDownloadManager();

    Args args_;
    bool started_ = false;
    topic_list_rules::VFilter filter_ = topic_list_rules::VFilter::all;
    QList<VideoTopicCategoryModel> categories_;
    QHash<QString, QList<VideoTopicModel>> topics_;
    bool loading_ = true;
    std::optional<QString> error_;
    QSet<QString> downloaded_;
    QSet<QString> collapsed_;
    bool selectMode_ = false;
    QSet<QString> selected_;
    quint64 loadTicket_ = 0;
    QWidget* bar_ = nullptr;
    QVBoxLayout* barColumn_ = nullptr;
    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
