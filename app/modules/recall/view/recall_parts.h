#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/recall/store/vozaza_models.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

class QAbstractButton;
class QBoxLayout;
class QVBoxLayout;
class RoundedBox;
class SmartContent;
class KitTextField;
namespace sheet_parts {
class CtaButton;
}

// The small pieces every recall view is built from: texts in token styles, cards, pills, the
// tinted buttons of the rating bars, verdict boxes and result chips.
namespace recall_parts {

using Tone = QColor (*)(const QObject*);

TextStyle tone(TextStyle style, QColor color, int weight = 0, bool italic = false);
KitText* caption(const QString& text, QWidget* parent, bool italic = false);
KitText* overline(const QString& text, QWidget* parent);
// A surface card with a border (radius 14 unless a smaller piece such as a figure tile asks).
RoundedBox* card(QWidget* parent, const QString& name = {}, double radius = 14);
// A raised surface card (radius 14) whose content scrolls inside it once taller than the card:
// the card, and the column its content goes in.
struct ScrollCard {
    RoundedBox* card = nullptr;
    QVBoxLayout* column = nullptr;
};
ScrollCard scrollingCard(QWidget* parent, const QString& name, const QMargins& margins, int spacing);
// A pill on the accent-soft colour: an icon (12) and a bold accent label.
QWidget* pill(const QString& icon, const QString& label, QWidget* parent, const QString& name = {});
// Content (HTML or Markdown or plain) at `size`, in the secondary ink.
SmartContent* content(const QString& text, double size, QWidget* parent, bool selectable = false);
// Selectable content on a card that turns by a click: a drag selects its text, a plain click on
// it presses `card` as a click beside the text would.
SmartContent* cardContent(const QString& text, double size, QAbstractButton* card, QWidget* parent);
// The full-width accent button of the card modes.
sheet_parts::CtaButton* primary(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent,
                                const QString& name = {});
sheet_parts::CtaButton* textButton(const QString& label, std::function<void()> onTap, QWidget* parent, const QString& name = {});
// A one-line field in the kit's style.
KitTextField* field(const QString& hint, QWidget* parent, const QString& name = {});
// A marked answer's shade: `light` (the mode's own green, red or orange) in the light theme and
// the theme's matching token (`dark`) in the dark one, where a pale box would glare off the page
// and hold a dark ink the rest of the page does not use.
QColor markShade(const QObject* c, QColor light, Tone dark);
// The recall pages' purple, the colour of what the server's AI writes (the coach, the shrinking
// summary), the same in both themes; its deep shade for text, lighter on the dark theme so it
// reads on a dark card.
QColor purple(const QObject* c);
QColor purpleDeep(const QObject* c);
// A result chip: a check or cross icon and the text on pale green or pale red (the theme's soft
// success and danger colours in the dark theme), as the marked answers of the labelling modes.
QWidget* resultChip(bool passed, const QString& text, QWidget* parent, const QString& name = {});
// A verdict box: an icon, a bold title and a detail line, in success or danger tones.
QWidget* verdict(bool passed, const QString& title, const QString& detail, QWidget* parent);
// The mnemonic box of a card's back: a sparkle beside the heading "Mnemonic" over the text, on
// fixed lavender tones (the same in both themes, so a mnemonic always reads as one).
QWidget* mnemonicBox(const QString& mnemonic, QWidget* parent);
// How often an item comes up: a fire icon and the note in bold orange on a pale orange pill.
QWidget* frequencyChip(const QString& note, QWidget* parent);
// The timed verdict: as `verdict`, on the success or danger colour at 8 % with a border at 45 %.
QWidget* tintVerdict(bool passed, const QString& title, const QString& detail, QWidget* parent);
// A round accent badge with a number.
QWidget* numberBadge(int number, int side, QWidget* parent);

// A button of a rating bar: the icon over the label in its colour on that colour at 10 % with a
// border at 45 %, or (filled) a label on the solid colour that reads on it (`inkOnFill`).
class TintButton : public Tappable {
    Q_OBJECT
public:
    TintButton(QString label, QString icon, Tone color, bool filled, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The label's colour, and the box's colour under it (see-through when not filled).
    QColor inkColor() const;
    QColor boxColor() const;

protected:
    void tap() override { if (onTap_) onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_, icon_;
    Tone color_;
    bool filled_;
    std::function<void()> onTap_;
};

// Again / Hard / Good / Easy (the flashcard mode's bar).
QWidget* ratingBar(std::function<void(VozazaRating)> rate, QWidget* parent);
// Forgot / Hard / Got it / Easy on filled colours (hide and reveal).
QWidget* ratingBarFilled(std::function<void(VozazaRating)> rate, QWidget* parent);

}  // namespace recall_parts
