#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/models/json_kit.h"

class KitText;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// The community home ("discussionHome", the dashboard's Community tab): thread lists by mode
// (trending, recent, the student's own); a row opens its thread. The newest answer of a tab wins,
// so a reply for a tab left meanwhile never fills the one now shown.
class DiscussionHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionHomeScreen(QWidget* parent = nullptr);

    int tab() const { return tab_; }
    void selectTab(int index);
    const QList<Json>& items() const { return items_; }
    bool loading() const { return loading_; }

    struct ListTab {
        QString title, path, empty;
        bool sortByLastPost = false;
    };
    static const QList<ListTab>& listTabs();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load(int generation);
    void rebuild();

    int tab_ = 0;
    int generation_ = 0;
    bool started_ = false;
    bool loading_ = false;
    QString error_;
    QList<Json> items_;
    QList<sheet_parts::CtaButton*> tabButtons_;
    QVBoxLayout* column_ = nullptr;
};
