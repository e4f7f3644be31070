#pragma once
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// A page of the flashcard library: an app bar (Back, the title, actions) over a body column on
// the scaffold colour; Escape goes back.
class RecallPage : public QWidget {
    Q_OBJECT
public:
    RecallPage(const QString& title, QWidget* parent = nullptr);
    sheet_parts::CtaButton* addAction(const QString& icon, const QString& tip, std::function<void()> tap, const QString& name);
    QVBoxLayout* body() const { return body_; }
    // Puts a fresh, empty holder in the body in place of the last one (hidden at once and
    // deleted later, as a redraw may run from one of its own buttons); the holder's column.
    QVBoxLayout* freshContent(int spacing = 0);
    // Shows the content filled since freshContent now, not from the event loop: a control of it
    // given the keys then has them at once, so keys already on their way (a fast student's next
    // Tab and Enter) reach it rather than the page, where Tab walks to the way back.
    void showContentNow();
    // Held over a redraw: shows what it drew as it ends, whichever way the redraw returns, so
    // the window never paints the page between the old content's going and the new one's
    // showing (a blank page on a slow machine).
    class ContentShownOnExit {
    public:
        explicit ContentShownOnExit(RecallPage* page) : page_(page) {}
        ~ContentShownOnExit() { page_->showContentNow(); }
        ContentShownOnExit(const ContentShownOnExit&) = delete;
        ContentShownOnExit& operator=(const ContentShownOnExit&) = delete;

    private:
        RecallPage* page_;
    };
    void back();

protected:
    // A widget in the app bar in place of the title (a search field).
    void replaceTitle(QWidget* widget);
    void setTitle(const QString& title);
    // The body's inset at its left and right (20 unless the page sets its own).
    void setSideInsets(int inset);
    // A widget at the app bar's right end.
    void addBarWidget(QWidget* widget);
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* bar_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
};
