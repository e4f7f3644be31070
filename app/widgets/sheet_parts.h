#pragma once
#include "app/core/app_export.h"
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/field_frame.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class KitSpinner;

// The small pieces the kit's sheets and dialogs are built from: their family of action
// buttons, the icon badge at the top of a card, the grab handle and the multi-line note field.
class QPainter;
class QVariantAnimation;

namespace sheet_parts {

// The blue gradient of the sheets' main buttons (top left → bottom right).
APP_EXPORT QColor gradientStart();
APP_EXPORT QColor gradientEnd();
// Fills `area` with that gradient, from its top left to its bottom right.
APP_EXPORT void fillGradient(QPainter& painter, const QRect& area);

// One action button of the sheets. Every kind is a rounded box (radius 12; the pill fully
// rounded) with an optional icon and a bold label in the body style:
//   gradient  blue gradient, white label, shadow in the gradient's start colour
//   primary   blue gradient, white label, no shadow
//   ghost     surface2 fill, border outline, ink2 label
//   danger    danger fill, white label
//   outline   surface2 fill, accent outline, accent label
//   link      no box, accent label
//   dangerLink no box, danger label (a destructive text action: "Clear all")
//   accent    the theme's accent fill, white label (faded to 40 % while off)
// Click, Enter or Space runs the action; hover lays a veil over it and keyboard focus draws an
// accent ring. A button without an action, or switched off, is drawn faded and ignores input.
class APP_EXPORT CtaButton : public Tappable {
    Q_OBJECT
public:
    // `onColour`: a white button with an accent label, for a card filled with the accent.
    // `tonal`: a quiet action that still reads as the accent's: an accent-soft face, an accent
    // label, no outline.
    enum class Kind { gradient, primary, ghost, danger, outline, link, accent, dangerLink, onColour, tonal };

    CtaButton(Kind kind, QString label, QString icon, std::function<void()> onTap, double height = 48,
              QWidget* parent = nullptr);

    QString label() const { return label_; }
    void setLabel(const QString& label);
    // The label as drawn at the present width (elided when the box is too narrow for it).
    QString shownLabel() const;
    // Another look (a chip that shows whether it is the chosen one).
    void setKind(Kind kind);
    Kind kind() const { return kind_; }
    void setIcon(const QString& icon);
    // An icon after the label instead of before it (a forward arrow).
    void setTrailingIcon(const QString& icon);
    // A small white progress ring in place of the content; no input while it turns.
    void setLoading(bool loading);
    bool loading() const { return loading_; }
    // The leading icon's size (18 unless a screen gives its own: a bar's lone refresh icon).
    void setIconSize(double size);
    double iconSize() const { return iconSize_; }
    // The ring turns in the leading icon's place with the label beside it ("Thinking…"), instead
    // of alone in the middle of the box.
    void setRingBesideLabel(bool beside);
    // The ring's diameter (20 unless a screen gives its own).
    void setSpinnerSide(double side);
    double spinnerSide() const { return spinnerSide_; }
    // The box's corner radius (12 unless a screen gives its own).
    void setCornerRadius(double radius);
    double cornerRadius() const { return radius_; }
    // The label's weight (700 unless a screen gives its own: a quiet button's semibold 600, a
    // link's extra bold 800).
    void setLabelWeight(int weight);
    int labelWeight() const { return labelWeight_; }
    // The label's text style (the body unless a screen gives its own: a small pill's caption);
    // its weight stays the label weight.
    void setLabelStyle(TextStyle (*style)(AppTokens::Context));
    // The font the label is drawn in now.
    QFont labelFont() const;
    // Off: faded and deaf to clicks and keys (a save in flight).
    void setActive(bool active);
    // Drawn as off but still pressed: for an action that explains itself when it cannot run yet
    // ("Verify" with a short code answers with a message).
    void setFaded(bool faded);
    bool faded() const { return faded_; }
    bool active() const { return active_ && !loading_ && bool(onTap_); }
    bool tappable() const override { return active(); }
    void setOnTap(std::function<void()> onTap);
    // The accent kind in a colour of its own (another service's brand), its label white; the
    // danger kind in a red of its own; the outline kind on a tint of its own (an accent-soft
    // pill) instead of surface2, its label and outline unchanged.
    void setFill(ColorRole fill);
    // The outline and link kinds in a colour of their own instead of the accent (a state the
    // button shows: "Reminder set" in the success colour); empty returns to the accent.
    void setInk(ColorRole ink);
    // The ghost kind's face and label in colours of their own (a quiet button on the surface with
    // an ink label); its outline stays the border. Kept apart from the fill and ink above, which
    // chips that switch between ghost and another kind set for that other kind alone.
    void setGhostLook(ColorRole fill, ColorRole ink);
    // The label's colour now.
    QColor labelColour() const { return labelColor(); }
    // The colour the box is filled with now (invalid for a kind without a fill).
    QColor fillColour() const { return solidFill(); }
    // Fades only the fill, to `loading` while the ring turns and to `off` while inactive or
    // faded, instead of the kind's standard fade of the whole button; the icon and label stay
    // whole (a send button whose background fades behind its white icon). Each change of state
    // eases out into its opacity over `ms`. Set again to change the opacities of the states.
    void setFillFades(double loading, double off, int ms);
    // The whole button's opacity while off (the kind's own when none) and while its ring turns
    // (whole when none): a screen that gives its own.
    void setStateOpacities(std::optional<double> off, std::optional<double> loading);
    // The opacity the button is drawn at in its present state (the fill fades aside).
    double stateOpacity() const;
    // The opacity the fill is drawn at now, and the one it is heading to.
    double shownFillOpacity() const { return fillOpacity_; }
    double fillOpacityTarget() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Runs the action (the button's own click(), Enter and Space come here).
    void tap() override;
    bool event(QEvent* event) override;
    // Only the box is pressed, not the room for its shadow.
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpinner();
    double leadWidth() const;
    double contentLeft() const;
    QRectF boxRect() const;
    // The room the leading and trailing icons take beside the label.
    double iconsWidth() const;
    // The box's height: the given one, or more where the label's line needs it.
    double boxHeight() const;
    void fitHeight();
    QColor labelColor() const;
    // The colour the kind fills the box with (its label drawn on it; a gradient's first colour);
    // invalid for a kind that does not fill it.
    QColor solidFill() const;
    int shadowMargin() const;
    void refreshFocus();
    // Moves the fill's opacity towards the present state's (see `setFillFades`).
    void retargetFade();

    Kind kind_;
    QString label_;
    QString icon_;
    QString trailing_;
    std::function<void()> onTap_;
    double height_;
    double radius_ = 12;
    int labelWeight_ = 700;
    TextStyle (*labelStyle_)(AppTokens::Context) = &AppTokens::body;
    double spinnerSide_ = 20;
    double iconSize_ = 18;
    int fittedHeight_ = -1;  // the fixed height last set from the label (-1: none yet)
    ::KitSpinner* spinner_ = nullptr;
    bool loading_ = false;
    bool ringBesideLabel_ = false;
    bool active_ = true;
    bool faded_ = false;
    std::optional<double> offOpacity_;
    std::optional<double> loadingOpacity_;
    ColorRole fill_;
    ColorRole ink_;
    ColorRole ghostFill_;
    ColorRole ghostInk_;
    bool fillFades_ = false;
    double loadingFill_ = 1.0, offFill_ = 1.0;
    int fadeMs_ = 0;
    double fillOpacity_ = 1.0;
    QVariantAnimation* fade_ = nullptr;
};

// A square (or round) tile holding one icon: `fg` on `bg`.
class APP_EXPORT IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(QString icon, ColorRole fg, ColorRole bg, int side, double iconSize, double radius,
              QWidget* parent = nullptr);
    // A diagonal gradient from `bg` at the top left to `end` at the bottom right.
    void setGradientEnd(ColorRole end);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    ColorRole fg_, bg_, end_;
    double iconSize_, radius_;
};

// The small rounded bar at the top of a sheet.
class APP_EXPORT GrabHandle : public QWidget {
    Q_OBJECT
public:
    explicit GrabHandle(int width = 44, QWidget* parent = nullptr);
    // The bar's colour: the border colour unless a sheet asks for its own.
    void setColor(ColorRole color);
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole color_;
};

// A multi-line text field in the standard field decoration (surface fill, radius 12, border
// outline, 2-pixel accent outline while focused) with a hint while empty. It is `minLines` high
// and grows with its text up to `maxLines`, then scrolls. Tab moves the focus on (it never
// types a tab); Enter types a new line.
class APP_EXPORT NoteField : public FieldFrame {
    Q_OBJECT
public:
    NoteField(QString hint, int minLines, int maxLines, QWidget* parent = nullptr);
    QPlainTextEdit* editor() const { return edit_; }
    QString text() const { return edit_->toPlainText(); }
    void setText(const QString& text) { edit_->setPlainText(text); }
    // The hint shown while the field is empty, for a field whose state changes what it waits for.
    void setHintText(const QString& hint);
    // An outline of its own, resting and focused, in place of the decoration's (null: the
    // decoration's again).
    void setOutline(ColorRole colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    InputDecoration decoration() const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int heightForLines(int lines) const;
    void applyColors();
    void fitHeight();

    QPlainTextEdit* edit_;
    QString hint_;
    ColorRole outline_;
    int minLines_, maxLines_;
    bool dark_ = false;
    bool colored_ = false;
};

// Keeps the content of `sheet` at most `maxWidth` wide and centred, however wide the sheet is
// drawn (a bottom sheet spans the window): the side margins of its layout grow with the extra
// width, from the margins it was built with.
APP_EXPORT void keepCentred(QWidget* sheet, int maxWidth);

// Ctrl+Enter anywhere inside `form` clicks `button` (forms whose Enter types a new line).
APP_EXPORT void submitOnCtrlEnter(QWidget* form, CtaButton* button);

// Text in a token style (for the sheets' titles and lines).
APP_EXPORT KitText* text(const QString& value, std::function<TextStyle(const QObject*)> style, QWidget* parent,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// `style` in bold (700) or another weight.
APP_EXPORT TextStyle weighted(TextStyle style, int weight = 700);

}  // namespace sheet_parts
