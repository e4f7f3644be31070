#pragma once
#include <QColor>
#include <QMargins>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

class KitText;
class SrsDailyReminderService;
class SrsService;
class QBoxLayout;

// Small pieces the notes screens share: the app bar, pills, chips, empty and error states,
// and opening a route from a screen.
class QHBoxLayout;

namespace notes_view {

struct BarAction {
    QString icon;
    QString tooltip;
    std::function<void()> onTap;
};

// Back arrow, a title (with an optional muted line under it) and icon buttons at the right.
QWidget* appBar(QWidget* page, const QString& title, const QString& subtitle, const QList<BarAction>& actions);

// A text in a style, optionally recoloured by a token.
KitText* text(const QString& value, TextStyle (*style)(const QObject*), QColor (*color)(const QObject*) = nullptr,
              QWidget* parent = nullptr);

// A small rounded label tinted with `colour`: fill at 10 %, border at 30 %, text in full; an
// icon, when one is named, stands before the text in `iconColour` (the same tone as `colour`).
QWidget* pill(const QString& label, ColorRole colour, QWidget* parent, const QString& icon = {},
              KitIconView::ColorFor iconColour = nullptr);
// `label` in `colour` on a 10 % wash of it, without an outline (a subcategory's priority).
QWidget* washPill(const QString& label, ColorRole colour, QWidget* parent);
// A small fully rounded label in `ink` on the soft `ground` token (a `RoundedBox` without an
// outline): a count or state badge; an icon, when one is named, stands before the text in `ink`.
QWidget* softPill(const QString& label, KitIconView::ColorFor ink, ColorRole ground, QWidget* parent, const QString& icon = {});

// A large icon (muted unless told) over a title and a centred message, with an optional button
// (with an icon before its label when one is named).
QWidget* emptyState(const QString& icon, const QString& title, const QString& message, QWidget* parent,
                    const QString& buttonLabel = QString(), std::function<void()> onButton = {},
                    KitIconView::ColorFor iconColour = &AppTokens::muted, const QString& buttonIcon = QString());

// A row of chips that scrolls sideways when the page is narrower than the chips (a large text
// scale, a narrow window): the caller adds its chips to `row`, then calls `fitChipRow`.
struct ChipRow {
    QWidget* area;
    QHBoxLayout* row;
};
ChipRow chipRow(QWidget* parent, const QString& objectName, const QMargins& margins);
// Ends the row and sizes the strip to its chips' height.
void fitChipRow(const ChipRow& chips);

// A centred accent spinner.
QWidget* spinnerBox(QWidget* parent);

// Opens `route` above `from` without waiting for it.
void push(QWidget* from, const QString& route, const QVariant& arguments = {});

// A chip of a filter row: icon and label in its colour, filled with it when selected.
class FilterChip : public Tappable {
    Q_OBJECT
public:
    FilterChip(QString icon, QString label, ColorRole colour, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QString label_;
    ColorRole colour_;
    std::function<void()> onTap_;
    bool selected_ = false;
};

// A colour from the server's priority text, or the accent.
QColor priorityColour(const std::optional<QString>& text, const QObject* context);

// The spaced-review client of the screen's scope: one the scope provides itself (tests), else the
// attempt engine's; null when there is none.
SrsService* srsFor(const QWidget* screen);
SrsDailyReminderService* srsReminderFor(const QWidget* screen);

// Paints the page's background; screens call it from their paintEvent.
void paintScaffold(QWidget* page);

}  // namespace notes_view
