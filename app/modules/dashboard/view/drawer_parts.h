#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QWidget>
#include <functional>

#include "app/helpers/theme_manager.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

class KitText;
class QVBoxLayout;

// The small views the app drawer is built from.
namespace drawer_parts {

// A row of the drawer: an icon in a small tinted square, the label and a chevron.
class APP_EXPORT DrawerRow : public Tappable {
    Q_OBJECT
public:
    DrawerRow(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(240, 44); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, label_;
    std::function<void()> onTap_;
};

// A titled section whose rows fold away: collapsed when built; a tap on the title (chevron
// right when collapsed, down when open) flips it.
class APP_EXPORT DrawerSection : public QWidget {
    Q_OBJECT
public:
    DrawerSection(QString title, QList<QWidget*> rows, QWidget* parent = nullptr);
    bool expanded() const { return expanded_; }
    void toggle();
    QAbstractButton* header() const { return header_; }

private:
    QAbstractButton* header_;
    QWidget* body_;
    bool expanded_ = false;
};

// "System" / "Light" / "Dark": the preferred mode's segment is drawn raised; a tap on another
// one sets the mode (a tap on the selected one does nothing).
class APP_EXPORT ThemeSegments : public QWidget {
    Q_OBJECT
public:
    explicit ThemeSegments(std::function<void(ThemeMode)> onPick, QWidget* parent = nullptr);
    void refresh();
    QAbstractButton* segment(ThemeMode mode) const;

private:
    QList<QAbstractButton*> segments_;
};

// The identity row of the header: a rounded-square avatar with the initials, the name (two
// lines at most) and the phone, and an arrow.
class APP_EXPORT IdentityRow : public Tappable {
    Q_OBJECT
public:
    IdentityRow(QString initials, QString name, QString phone, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(280, 68); }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString initials_;
    std::function<void()> onTap_;
};

// A rounded chip with an icon and a text that acts as a button.
class APP_EXPORT Chip : public Tappable {
    Q_OBJECT
public:
    Chip(QString icon, QString text, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, text_;
    std::function<void()> onTap_;
};

// A small caption above a control group ("Theme", "Text size").
APP_EXPORT KitText* caption(const QString& text, QWidget* parent);

}  // namespace drawer_parts
