#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/zoom_live_model.h"
#include "app/widgets/shared_views/app_refresh.h"

class MeetingStore;
class QLineEdit;
class QVBoxLayout;
class QHBoxLayout;
class SidewaysRow;

// The classes running now, one join card each; placeholders while the first load runs and an
// empty state when nothing is live. The three list views pull to refresh only inside the main
// screen, which gives each its refresh; opened alone (`reload` empty) they just scroll.
class LiveClass : public QWidget {
    Q_OBJECT
public:
    explicit LiveClass(AppRefresh::Action reload = {}, QWidget* parent = nullptr);
    void rebuild();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<MeetingStore> store_;
    QVBoxLayout* column_ = nullptr;
    bool firstLoad_ = false;
};

// The scheduled classes with a search field and tag chips that narrow the list.
class LiveClassesUpcoming : public QWidget {
    Q_OBJECT
public:
    explicit LiveClassesUpcoming(AppRefresh::Action reload = {}, QWidget* parent = nullptr);
    void rebuild();
    // The chips: every tag trimmed, duplicates dropped, in code-unit order.
    static QStringList allTags(const QList<ZoomLiveModel>& classes);
    // Whether a class passes the selected tag and the query (two characters or more).
    static bool matches(const ZoomLiveModel& c, const QString& query, const std::optional<QString>& tag);
    void setQuery(const QString& query);
    void selectTag(const QString& tag);
    void clearFilters();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<MeetingStore> store_;
    QLineEdit* search_ = nullptr;
    SidewaysRow* chipRow_ = nullptr;
    QHBoxLayout* chips_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QString query_;
    std::optional<QString> tag_;
    bool firstLoad_ = false;
};

// The recordings of the classes the student attended, loaded from their attendance list.
class LiveClassesCompleted : public QWidget {
    Q_OBJECT
public:
    explicit LiveClassesCompleted(AppRefresh::Action reload = {}, QWidget* parent = nullptr);
    QCoro::Task<void> fetch();
    const QList<ZoomLiveModel>& items() const { return items_; }
    const std::optional<QString>& error() const { return error_; }
    // The recordings of an attendance reply: attended classes with a recording, first of each id.
    static QList<ZoomLiveModel> recordingsOf(const Json& body);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QCoro::Task<void> watch(ZoomLiveModel meeting);
    QVBoxLayout* column_ = nullptr;
    bool loading_ = true;
    bool started_ = false;
    std::optional<QString> error_;
    QList<ZoomLiveModel> items_;
};
