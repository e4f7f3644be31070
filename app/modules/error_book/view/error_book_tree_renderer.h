#pragma once
#include <QSet>
#include <QWidget>
#include <functional>

#include "app/modules/error_book/store/error_book_models.h"

class QVBoxLayout;

// The book grouped by topic, as the tree view of the error-book screen shows it: one card per
// topic with its counts; an opened card lists a few of its entries and offers to practise the
// topic or show all of it in the list. Every card starts closed.
class ErrorBookTreeRenderer : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& topic, qint64 count)> onPracticeTopic;
        std::function<void(const QString& topic)> onShowAllTopic;
        std::function<void(const GroupedErrorPreview& preview)> onOpenEntry;
    };
    ErrorBookTreeRenderer(ErrorBookGroupedResult result, Actions actions, QWidget* parent = nullptr);

    bool isExpanded(const QString& topic) const { return expanded_.contains(QStringLiteral("topic:") + topic); }
    void toggle(const QString& topic);

private:
    void rebuild();
    ErrorBookGroupedResult result_;
    Actions actions_;
    QSet<QString> expanded_;
    QVBoxLayout* column_ = nullptr;
};
