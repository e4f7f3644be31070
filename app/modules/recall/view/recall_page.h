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
    void back();

protected:
    // A widget in the app bar in place of the title (a search field).
    void replaceTitle(QWidget* widget);
    void setTitle(const QString& title);
    // A widget at the app bar's right end.
    void addBarWidget(QWidget* widget);
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* bar_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
};
