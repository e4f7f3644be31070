#pragma once
#include <QPointer>
#include <QWidget>

class DiscussionSearch;
class KitTextField;
class QVBoxLayout;
class QHBoxLayout;

// Finding threads by keyword, topic or display id: the field (debounced), the AI and Faculty
// filters, the sort, recent searches while the query is short, and the hits, each opening its
// thread. A display id with no thread offers to start one.
class DiscussionSearchScreen : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionSearchScreen(QWidget* parent = nullptr);
    DiscussionSearch* search() const { return search_; }
    KitTextField* field() const { return field_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void drawStrip();
    void drawRecent();
    void drawResults();
    void useRecent(const QString& text);

    DiscussionSearch* search_ = nullptr;
    KitTextField* field_ = nullptr;
    QHBoxLayout* strip_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool focused_ = false;
};
