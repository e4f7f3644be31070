#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QVariantMap>
#include <QWidget>

#include "app/api_service/api_service.h"
#include "app/models/notes_topic_category_model.h"
#include "app/modules/notes_library/store/topic_list_rules.h"

class QVBoxLayout;

// The notes of one subcategory ("notestopiclist"), grouped under their topic categories (all
// closed at first), filtered by reading status with five chips; a note opens in the reader and
// the list reloads when the reader closes. Everything comes from the API on each load; nothing
// is kept on the device.
class NotesTopicListScreen : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString subcategoryId;
        QString subcategoryName = QStringLiteral("Notes");
        QString categoryName;
        QString initialTab = QStringLiteral("all");
        static Args fromRoute(const QVariant& arguments);
    };
    explicit NotesTopicListScreen(Args args, QWidget* parent = nullptr);

    topic_list::Filter filter() const { return filter_; }
    void setFilter(topic_list::Filter filter);
    void toggleCategory(const QString& sid);
    bool isLoading() const { return loading_; }
    // Loads the categories and their notes again (pull-to-refresh, "Try again").
    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> loadAll();
    QCoro::Task<void> maybeRunTopicListWalkthrough();
    void markTourTargets();
    void redraw();
    QWidget* buildBody();
    QWidget* chips();
    QWidget* categoryHeader(const NotesTopicCategoryModel& category, int matching, QWidget* parent);
    QWidget* topicThumbnail(const NotesTopicModel& topic, bool completed, QWidget* parent);
    QWidget* topicCard(const NotesTopicModel& topic, const NotesTopicCategoryModel& category, QWidget* parent);
    void openTopic(const NotesTopicModel& topic, const NotesTopicCategoryModel& category);

    Args args_;
    ApiService api_;
    topic_list::Filter filter_;
    bool loading_ = true;
    bool started_ = false;
    quint64 loadGeneration_ = 0;
    QString error_;
    QList<NotesTopicCategoryModel> categories_;
    QHash<QString, QList<NotesTopicModel>> topics_;
    QSet<QString> expanded_;
    QVBoxLayout* root_ = nullptr;
    QWidget* chips_ = nullptr;
    QWidget* body_ = nullptr;
};
