#pragma once
#include <QWidget>

class KitText;
class QSlider;

// The "Jump to page" sheet: the chosen page and the page count in large figures, a slider with
// one step per page, "Cancel" and "Go". Closes its overlay with the chosen page on "Go", with
// nothing on "Cancel". Enter is "Go", Escape is "Cancel".
class PageJumpSheet : public QWidget {
    Q_OBJECT
public:
    PageJumpSheet(int currentPage, int pageCount, QWidget* parent = nullptr);
    int chosenPage() const { return page_; }
    QSlider* slider() const { return slider_; }
    void go();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setPage(int page);
    int page_;
    int count_;
    KitText* figure_;
    QSlider* slider_;
};
