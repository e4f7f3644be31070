#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/models/json_kit.h"
#include "app/modules/discussion/store/discussion_home_headers.h"

class QVBoxLayout;

// One thread list of the community home (trending, recent, the student's own): loaded when
// made, kept while the student switches tabs; a row opens its thread. The "My" list shows the
// student's contributor stats above it.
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

private:
    QCoro::Task<void> load(int generation);
    void rebuild();

    Mode mode_;
    DiscussionHomeHeaders headers_;
    int generation_ = 0;
    bool loading_ = false;
    QString error_;
    QList<Json> items_;
    QVBoxLayout* column_ = nullptr;
};
