#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QBoxLayout;
class QVBoxLayout;

// The small pieces the module home's screens and sheets are built from.
namespace module_view_parts {

// A snack bar in the window of `context` for `ms` (started, not awaited).
void snack(QWidget* context, const QString& message, qint64 ms = 4000);
// An app bar: a leading back (or close) button that pops the page, the title, then `trailing`.
QWidget* appBar(QWidget* page, const QString& title, const QList<QWidget*>& trailing = {}, const QString& leadingIcon = QStringLiteral("arrow_back"));
// A sheet's top: the grab handle, then an icon in the accent colour and a one-line title.
void addSheetHeader(QVBoxLayout* column, QWidget* sheet, const QString& icon, const QString& title);
// A caption above a group of controls.
KitText* overline(const QString& value, QWidget* parent);
// A pill of text (and an optional icon) in `fg` over `bg`.
QWidget* pill(const QString& label, ColorRole fg, ColorRole bg, QWidget* parent, const QString& icon = {});
// A row of widgets laid out left to right that wraps.
QWidget* flow(const QList<QWidget*>& children, QWidget* parent, int spacing = 8);
// A sheet's content panel: 20 at the sides, 12 on top, 20 below, centred on wide windows.
QVBoxLayout* sheetColumn(QWidget* sheet);

// Keeps the keyboard focus across a redraw that replaces the controls of `root`: the control
// that had it is found again among the new ones by its object and accessible names.
class FocusKeeper {
public:
    explicit FocusKeeper(QWidget* root);
    ~FocusKeeper();

private:
    QWidget* root_;
    QPointer<QWidget> old_;
    QString object_, name_;
};

}  // namespace module_view_parts

// A choice chip of the sheets and the builder: selected, an accent outline (1.2) and text over
// the accent at 16 %; otherwise a thin border, ink text over surface2. An optional leading icon.
class ModuleChoiceChip : public Tappable {
    Q_OBJECT
public:
    ModuleChoiceChip(QString label, QString icon, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    // Selected, the chip is filled with the accent and its label is white (the builder's pickers).
    void setFilled(bool filled) { filled_ = filled; }
    // A filled chip made afresh by a redraw: its fill and border blend over 150 ms from how the
    // previous chip of its place looked (`wasSelected`) to its own state.
    static constexpr int kBlendMs = 150;
    void blendFrom(bool wasSelected);
    // How far the look is towards selected (0 … 1).
    double look() const { return look_; }
    QString label() const { return label_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override;
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    QString icon_;
    bool selected_;
    bool filled_ = false;
    double look_ = 0;
    std::function<void()> onTap_;
};

// A whole card that acts as one button; children are laid out by the caller.
class ModuleTapCard : public Tappable {
    Q_OBJECT
public:
    ModuleTapCard(QString accessibleName, std::function<void()> onTap, QWidget* parent = nullptr);
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
    bool tappable() const override { return bool(onTap_); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
};
