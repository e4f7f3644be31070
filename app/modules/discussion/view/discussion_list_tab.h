#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/models/json_kit.h"
#include "app/modules/discussion/store/discussion_home_headers.h"

class QVBoxLayout;

// One thread list of the community home (trending, recent, the student's own): loaded when
// made, kept while the student switches tabs, narrowed by topic and label; a card opens its
// thread. The "My" list shows the student's contributor stats above its cards.
class DiscussionListTab : public QWidget {
    Q_OBJECT
public:
    struct Mode {
        QString title, path, empty;
        bool sortByLastPost = false;
        bool withStats = false;
    };
    DiscussionListTab(Mode mode, DiscussionHomeHeaders headers, QWidget* parent = nullptr);

    void reload();
    // The same reload, done when the list is in (a pull waits for it).
    QCoro::Task<void> refresh();
    bool loading() const { return loading_; }
    const QList<Json>& items() const { return items_; }
    QString error() const { return error_; }
    QString topic() const { return topic_; }
    QString label() const { return label_; }
    void setTopic(const QString& topic);
    void setLabel(const QString& label);
    // The cards stand two to a row in a space wider than this.
    static constexpr int kGridWidth = 900;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> load(int generation);
    QCoro::Task<void> loadTopics();
    void rebuild();
    void addCards(QWidget* body);
    void addEmptyView(QWidget* body);
    bool wide() const;

    Mode mode_;
    DiscussionHomeHeaders headers_;
    int generation_ = 0;
    bool loading_ = false;
    bool grid_ = false;
    QString error_;
    QList<Json> items_;
    QList<Json> topics_;
    QString topic_, label_, currentUserId_;
    QVBoxLayout* column_ = nullptr;
    QWidget* stats_ = nullptr;
};
