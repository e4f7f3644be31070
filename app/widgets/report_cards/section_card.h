#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QWidget>

class QVBoxLayout;

// The frame of every analysis card of the reports: a surface card with a thin border whose
// header is an accent icon badge, the title and an optional subtitle; the card's rows follow
// below, added by the caller to `body()`.
class APP_EXPORT SectionCard : public QWidget {
    Q_OBJECT
public:
    SectionCard(const QString& icon, const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    // A small upper-case label above the title ("PROJECTION"); empty: none.
    void setOverline(const QString& text);
    // A view at the end of the header row (a zone pill); the card takes it.
    void setTrailing(QWidget* view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* body_;
    class QHBoxLayout* header_;
    class KitText* overline_;
};
