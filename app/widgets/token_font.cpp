#include "app/widgets/token_font.h"

#include <QEvent>
#include <QWidget>

namespace token_font {

namespace {

// Lives as the editor's child and hears the editor's events.
class Follower : public QObject {
public:
    Follower(QWidget* editor, Style style, std::function<void()> refit)
        : QObject(editor), editor_(editor), style_(std::move(style)), refit_(std::move(refit)) {
        editor->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Shown too: an editor polished inside a form before the form was placed in its window
        // (a layout measured it) hears no change of its own parent when the form is placed.
        if (watched == editor_ &&
            (type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::ParentChange || type == QEvent::Show))
            apply();
        return false;
    }

private:
    void apply() {
        // Measured at the editor's own place in the tree: its window's text size.
        const QFont font = style_(editor_).font;
        if (editor_->font() == font) return;
        editor_->setFont(font);
        if (refit_) refit_();
    }
    QWidget* editor_;
    Style style_;
    std::function<void()> refit_;
};

}  // namespace

void follow(QWidget* editor, Style style, std::function<void()> refit) {
    if (editor && style) new Follower(editor, std::move(style), std::move(refit));
}

}  // namespace token_font
