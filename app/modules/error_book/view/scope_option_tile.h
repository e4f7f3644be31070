#pragma once
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

// One choice of the scope picker: an icon box, the title over a muted subtitle (each one line,
// cut with an ellipsis) and a chevron. The highlighted choice sits on the soft accent with an
// accent edge and an accent icon; the other on the surface with the border colour and an ink
// icon. The whole tile answers a click, Enter or Space.
class ScopeOptionTile : public Tappable {
    Q_OBJECT
public:
    ScopeOptionTile(const QString& title, const QString& subtitle, const QString& icon, bool highlighted, std::function<void()> onTap,
                    QWidget* parent = nullptr);
    bool highlighted() const { return highlighted_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlighted_;
    std::function<void()> onTap_;
};
