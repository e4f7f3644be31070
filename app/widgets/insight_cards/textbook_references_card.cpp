/*
 * Shows the textbook passages for a question as rows that copy their citation when tapped. make()
 * removes the empty references, citation() turns each remaining one into a single string, and a
 * CitationRow keeps that string for display, for the clipboard and for its signal. The row splits
 * its drawing: a child text widget shows the wrapped citation, while paintEvent() draws the icons
 * into the margins that the row's layout leaves free.
 */
#include "app/widgets/insight_cards/textbook_references_card.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

namespace {
namespace textbook_references_card_detail {

// Both the layout margins and the painting depend on these: 16 for the icon and 8 for the gap keep
// the text 24 units away from either side.
constexpr int kIcon = 16;
constexpr int kGap = 8;

TextStyle citationStyle(const QObject* c) { return AppTokens::base(c, 600, 12, std::nullopt, 1.4).withColor(AppTokens::ink(c)); }

}  // namespace textbook_references_card_detail
}  // namespace

// Absent fields leave no gap or double separator: a book with only page 345 reads "Book · p.345".
// The prefixes are added to the fields as they come.
QString TextbookReferencesCard::citation(const question_insights::TextbookRef& r) {
    QStringList parts;
    if (!r.book.isEmpty()) parts << r.book;
    if (!r.edition.isEmpty()) parts << r.edition;
    if (!r.chapter.isEmpty()) parts << QStringLiteral("Ch.") + r.chapter;
    if (!r.page.isEmpty()) parts << QStringLiteral("p.") + r.page;
    return parts.join(QStringLiteral(" · "));
}

TextbookReferencesCard* TextbookReferencesCard::make(const QList<question_insights::TextbookRef>& refs, QWidget* parent) {
    QList<question_insights::TextbookRef> kept;
    // Filtering comes before the test for an empty list, so a list of nothing but empty references
    // gives no card, and the constructor's dividers never border an empty row.
    for (const auto& r : refs)
        if (!r.isEmpty()) kept.append(r);
    if (kept.isEmpty()) return nullptr;
    return new TextbookReferencesCard(kept, parent);
}

TextbookReferencesCard::TextbookReferencesCard(const QList<question_insights::TextbookRef>& refs, QWidget* parent) : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("TextbookReferencesCard"));
    addHeader(QStringLiteral("menu_book"), QStringLiteral("Textbook References"));
    body()->addSpacing(6);
    for (int i = 0; i < refs.size(); ++i) {
        if (i > 0) addDivider();
        body()->addWidget(new CitationRow(citation(refs[i]), body()->parentWidget()));
    }
}

// The parameter is empty once it has been moved, so the body must use the member citation_
// throughout.
CitationRow::CitationRow(QString citation, QWidget* parent) : Tappable(parent), citation_(std::move(citation)) {
    using namespace textbook_references_card_detail;
    setObjectName(QStringLiteral("CitationRow"));
    setAccessibleName(QStringLiteral("Copy citation: ") + citation_);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The flag is set on a local policy and takes effect only through setSizePolicy() below.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The kit's wrapped text between the two icons: its height follows the width it is given,
    // so a long chapter name is never cut off below its first lines.
    auto* row = new QHBoxLayout(this);
    // The side margins keep the text clear of the painted icons. A change here needs a matching
    // one in paintEvent(), which also uses the 4 units at the top.
    row->setContentsMargins(kIcon + kGap, 4, kIcon + kGap, 4);
    auto* text = new KitText(citation_, &citationStyle, this);
    text->setObjectName(QStringLiteral("CitationText"));
    // The text covers most of the row, so it must let mouse events through or taps on the words
    // would not reach the row itself.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text);
}

void CitationRow::tap() {
    QGuiApplication::clipboard()->setText(citation_);
    // The signal comes before the visibility test, so listeners hear of the copy even when the row
    // is hidden.
    emit copied(citation_);
    // The clipboard is written at once; the note goes only to a row still on screen.
    if (!isVisible()) return;
    startTask(QStringLiteral("citation copied"), BottomToast::showSnackBar(this, QStringLiteral("Citation copied: ") + citation_,
                                                                             AppTokens::ink(this), kSnackMs));
}

// 🔖 Textbook of Surgery · 5th · Ch.12 · p.345            ⧉
// (the citation itself is the row's wrapped text between the icons)
void CitationRow::paintEvent(QPaintEvent*) {
    using namespace textbook_references_card_detail;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4 units match the layout's top margin, so the icons start level with the text and stay
    // at its first line when it wraps.
    const QRectF box = QRectF(rect()).adjusted(0, 4, 0, -4);
    KitIcon::paint(p, QRectF(box.left(), box.top(), kIcon, kIcon), QStringLiteral("bookmark"), AppTokens::accent(this), kIcon);
    // The copy icon is 14 wide and ends at the right edge: in a row 300 wide it covers 286 to 300,
    // while the text ends at 276.
    KitIcon::paint(p, QRectF(box.right() - 14, box.top(), 14, kIcon), QStringLiteral("content_copy"), AppTokens::muted(this), 14);
    // The ring is drawn last, over the icons, and 1 unit inside the row so that its stroke is not
    // clipped at the edge.
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
}
