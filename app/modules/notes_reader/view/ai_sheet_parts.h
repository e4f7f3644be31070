#pragma once
#include <QLayout>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QVBoxLayout;

// A fully rounded pill: optional icon, then the text, on a fill with an optional outline. With
// an action it is a button (click, Enter, Space); without, it only shows.
class AiPill : public Tappable {
    Q_OBJECT
public:
    struct Look {
        ColorRole fill;
        ColorRole outline;  // empty: no outline
        ColorRole ink;
        QString icon;
    };
    AiPill(QString text, Look look, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setContent(const QString& text, Look look);
    void setOnTap(std::function<void()> onTap);
    // Off: no taps (a request in flight); the look stays.
    void setTapsEnabled(bool enabled);
    bool tappable() const override { return bool(onTap_) && tapsEnabled_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // A small ring in place of the icon (a request in flight).
    void setBusy(bool busy);
    bool busy() const { return busy_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Look look_;
    std::function<void()> onTap_;
    bool tapsEnabled_ = true;
    bool busy_ = false;
};

// One option of an AI question: a circled letter and the text, with a check or a cross at the
// end once marked; or, when `letter` is empty, a ring before the text that the mark replaces.
// Taps only until the question is answered. The quiz sheet's tiles sit on a surface2 card and
// fill with surface; the chapter panel's sit on a surface card and fill with `neutralFill`.
class AiOptionTile : public Tappable {
    Q_OBJECT
public:
    enum class Mark { neutral, correct, wrong };
    AiOptionTile(QString letter, QString text, std::function<void()> onTap, QWidget* parent = nullptr,
                 ColorRole neutralFill = {});
    void setMark(Mark mark, bool answered);
    Mark mark() const { return mark_; }
    // The fill and the mark's icon as painted now (the icon is empty while unmarked).
    QColor fillColor() const;
    QString markIcon() const;
    QString optionText() const { return text_; }
    bool tappable() const override { return !answered_ && bool(onTap_); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {80, 36}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textRect(int width) const;
    QString letter_, text_;
    std::function<void()> onTap_;
    ColorRole neutralFill_;
    Mark mark_ = Mark::neutral;
    bool answered_ = false;
};

// The frame of the AI sheets: the sheet's height is a share of the window's, between a smallest
// and a largest share; dragging the grab handle changes it.
class AiSheetFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 24;

    AiSheetFrame(double initial, double smallest, double largest, QWidget* parent = nullptr);
    double fraction() const { return fraction_; }
    // The handle was dragged by `dy` pixels (down shrinks the sheet).
    void dragBy(int dy);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int windowHeight() const;
    int targetHeight() const;
    double fraction_, smallest_, largest_;
    int dragY_ = -1;
    QWidget* handle_ = nullptr;
};

// The pieces every AI sheet and panel is built from.
namespace ai_parts {

// The grab handle: a 36 × 4 bar in the border colour, 8 above and below.
QWidget* grabHandle(QWidget* parent);
// The title row: a 36 × 36 accent tile with the icon, the title (titleMd, weight 800) and an
// optional trailing control. `titleOut` receives the title's text.
QWidget* sheetTitle(QWidget* parent, const QString& icon, const QString& title, QWidget* trailing = nullptr,
                    KitText** titleOut = nullptr);
// "Not generated yet" and the line that names what is being prepared.
QWidget* absentState(QWidget* parent, const QString& what);
// The high-yield box: flame and heading in the warning colour, one line per item.
QWidget* highYieldBlock(QWidget* parent, const QString& heading, const QStringList& items);
// The difficulty upper-cased on a pill in its tone; null for an empty difficulty.
QWidget* difficultyPill(QWidget* parent, const QString& difficulty);
// A row of chips that wraps.
QWidget* chipFlow(QWidget* parent, const QStringList& texts, const AiPill::Look& look, int gap = 6);
// A centred accent progress indicator.
QWidget* progress(QWidget* parent, int diameter = 28);
// A text in a style (wraps).
KitText* text(QWidget* parent, const QString& value, KitText::StyleFor style);
KitText::StyleFor styled(KitText::StyleFor base, int weight, QColor (*color)(const QObject*) = nullptr);
// A rounded box with a fill and optional outline, holding a vertical column.
QWidget* box(QWidget* parent, ColorRole fill, ColorRole outline, double radius, QVBoxLayout** columnOut, int padding = 12);
// A scrolling column for a sheet's body; `columnOut` receives the column to fill.
QWidget* scrollBody(QWidget* parent, QVBoxLayout** columnOut, int left = 16, int top = 8, int right = 16, int bottom = 24);

}  // namespace ai_parts
