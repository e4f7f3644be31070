#pragma once
#include <QColor>
#include <functional>

#include "app/models/duzeri_models.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;

// One recent chat of the tutor home: its kind's icon on a square of its colour, the title on one
// line (with a pin when pinned), the message count and how long ago it was active, its topic and
// subtopic pills, and on the latest chat "Continue", tinted and outlined in the accent.
class DuzeriChatTile : public Tappable {
    Q_OBJECT
public:
    struct Kind {
        QString icon;
        QColor (*colour)(const QObject*);
    };
    static Kind kindOf(const QString& contextKind);

    DuzeriChatTile(const DuzeriChat& chat, bool latest, const QDateTime& now, std::function<void()> onTap, QWidget* parent = nullptr);
    bool latest() const { return latest_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* kindSquare(const QString& contextKind);
    QWidget* pills(const DuzeriChat& chat);
    bool latest_;
    std::function<void()> onTap_;
    QLayout* row_ = nullptr;
};
