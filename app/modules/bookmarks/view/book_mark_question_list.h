#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/modules/bookmarks/store/bookmark_question_rows.h"

class QVBoxLayout;

// The bookmarked questions it is given ("bookmarkquestionlist") as numbered cards with a cleaned
// preview of each stem; a card opens the review pager at that question. It loads nothing; when the
// review removes a bookmark the shared rows change and the list follows.
class BookMarkQuestionList : public QWidget {
    Q_OBJECT
public:
    BookMarkQuestionList(std::shared_ptr<BookmarkQuestionRows> rows, std::optional<QString> examId, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    void open(int index);

    std::shared_ptr<BookmarkQuestionRows> rows_;
    std::optional<QString> examId_;
    QVBoxLayout* root_ = nullptr;
    QWidget* bar_ = nullptr;
    QWidget* body_ = nullptr;
};
