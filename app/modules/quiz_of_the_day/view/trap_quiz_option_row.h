#pragma once
#include <QColor>
#include <functional>

#include "app/modules/quiz_of_the_day/store/trap_quiz_content.h"
#include "app/widgets/tappable.h"

// One option of a trap question: its key in a badge and its text. Before the answer it is a
// button; after it, it wears the colours of what it was (chosen, trap, both, neither).
class TrapQuizOptionRow : public Tappable {
    Q_OBJECT
public:
    TrapQuizOptionRow(trap_quiz_content::Option option, std::optional<trap_quiz_content::RowLook> look, std::function<void()> onTap,
                      QWidget* parent = nullptr);

    std::optional<trap_quiz_content::RowLook> look() const { return look_; }
    // A row's border and fill: before the answer (no look) or after it, by what the row was.
    struct Colours {
        QColor border;
        QColor fill;
    };
    static Colours coloursOf(std::optional<trap_quiz_content::RowLook> look, const QObject* context);
    bool tappable() const override { return !look_ && onTap_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int textWidth(int width) const;

    trap_quiz_content::Option option_;
    std::optional<trap_quiz_content::RowLook> look_;
    std::function<void()> onTap_;
};
