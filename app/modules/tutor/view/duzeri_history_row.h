#pragma once
#include <QColor>
#include <QDateTime>
#include <functional>

#include "app/models/duzeri_models.h"
#include "app/widgets/tappable.h"

class QLayout;
class QTimer;

// One chat of the tutor's history: in selection mode a circle (filled and ticked when chosen),
// the kind's icon on a 32-px square of its colour, and a column with the title on one line (a pin
// before it when pinned) over "<n> msg · <when>". A click opens the chat or, while selecting,
// toggles it; holding the button down (or a right click, or the menu key) selects it.
class DuzeriHistoryRow : public Tappable {
    Q_OBJECT
public:
    struct Kind {
        QString icon;
        QColor colour;
    };
    // The icon and colour of a chat kind; the chat bubble in indigo for any kind not listed.
    static Kind kindOf(const QString& contextKind);
    // "12 msg · 3h ago".
    static QString metaLine(const DuzeriChat& chat, const QDateTime& now);

    struct Look {
        bool selecting = false;
        bool selected = false;
    };
    DuzeriHistoryRow(const DuzeriChat& chat, Look look, const QDateTime& now, std::function<void()> onTap,
                     std::function<void()> onLongPress, QWidget* parent = nullptr);

    bool selected() const { return look_.selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* kindSquare(const QString& contextKind);
    void longPress();

    Look look_;
    std::function<void()> onTap_;
    std::function<void()> onLongPress_;
    QTimer* hold_;
    bool held_ = false;
    QLayout* row_ = nullptr;
};
