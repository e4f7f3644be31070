#pragma once
#include <QStringList>
#include <functional>
#include <optional>

#include "app/services/flashcards/flashcard.h"

class RecallTapCard;

// Draws one flashcard into a tap card by its type. Every face opens with a badge naming the
// card's kind in the face's tone, shows the front, offers a way to reveal the answer, and once
// revealed shows the answer and where the card came from.
namespace flashcard_face {

enum class Face { classic, trapBuster, versus, vignette, clinicalPearl, oneLiner, tableRecall, imageLabel };

// The face of a card type, compared exactly: any other value (another case too) is classic.
Face faceFor(const QString& cardType);
// The badge of a card type ("Trap buster", "Quick recall", …; "Classic" for a classic card).
QString badgeFor(const QString& cardType);
// Trap-buster and table cards reveal only through their own buttons; a tap on the others turns them.
bool tapTurns(const QString& cardType);
// How long a turn of the card cross-fades its face: the one-liner's reveal text and answer box
// cross over 250 ms; the other faces change at once (0).
int turnFadeMs(const QString& cardType);

// "A vs B" split on the first " vs " (any case) after the start; otherwise A is the whole front.
struct VersusSides {
    QString a, b;
};
VersusSides splitVersus(const QString& front);
// The table card's rows: list entries as they are, map entries as their label then their cells.
QList<QStringList> tableRows(const Flashcard& card);
// The headers, or "Col 1" … as many as the first row has cells.
QStringList tableColumns(const Flashcard& card, const QList<QStringList>& rows);
// The provenance chips' texts in order ("📋 id", "📖 p.12", "🎥 01:15"); empty for none.
QStringList provenance(const Flashcard& card);

// The property set on a control of the face that gives an answer (TRUE, FALSE): a host that
// hands the keys to a card skips such a control, so no key answers unseen.
inline constexpr char kAnswerControl[] = "flashcardAnswer";

// The trap-buster pick of the card shown: none, or whether the student said TRUE.
using TrapPick = std::optional<bool>;

// Fills `card` (cleared first). `toggle` inverts the host's revealed flag; `pick` is the host's
// trap-buster pick for this card (it resets it when another card comes).
void fill(RecallTapCard* card, const Flashcard& flashcard, bool revealed, std::function<void()> toggle, TrapPick* pick);

}  // namespace flashcard_face
