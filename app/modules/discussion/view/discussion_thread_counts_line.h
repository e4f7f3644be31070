#pragma once
#include <QWidget>

// A thread card's counts ("💬 3 · 👍 16 · (eye) 2 views · 👤 4") as one line in muted bold caption
// type: where the card is too narrow for all of it, the line ends in an ellipsis rather than
// wrapping or cutting a count in half. The eye before the views is an icon drawn in the line.
class DiscussionThreadCountsLine : public QWidget {
    Q_OBJECT
public:
    struct Piece {
        QString text;  // empty for the eye
        bool eye = false;
    };

    DiscussionThreadCountsLine(QList<Piece> pieces, QWidget* parent = nullptr);

    // The whole line as text, the eye left out (also its accessible name).
    QString text() const;
    // Whether the line is cut short at its present width.
    bool elided() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont lineFont() const;
    int eyeRoom() const;
    int fullWidth() const;

    QList<Piece> pieces_;
};
