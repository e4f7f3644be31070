#include "app/widgets/insight_cards/textbook_references_card.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace textbook_references_card_detail {

constexpr int kIcon = 16;
constexpr int kGap = 8;

QFont citationFont(const QObject* c) { return AppTokens::base(c, 600, 12, std::nullopt, 1.4).font; }

}  // namespace textbook_references_card_detail
}  // namespace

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

CitationRow::CitationRow(QString citation, QWidget* parent) : Tappable(parent), citation_(std::move(citation)) {
    setObjectName(QStringLiteral("CitationRow"));
    setAccessibleName(QStringLiteral("Copy citation: ") + citation_);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize CitationRow::sizeHint() const {
    const QFontMetricsF fm(textbook_references_card_detail::citationFont(this));
    return QSize(int(std::ceil(fm.horizontalAdvance(citation_))) + 2 * (textbook_references_card_detail::kIcon + textbook_references_card_detail::kGap),
                 heightForWidth(320));
}

int CitationRow::heightForWidth(int width) const {
    using namespace textbook_references_card_detail;
    const QFontMetricsF fm(citationFont(this));
    const int textWidth = std::max(40, width - 2 * (kIcon + kGap));
    const QRectF r = fm.boundingRect(QRectF(0, 0, textWidth, 10000), Qt::TextWordWrap, citation_);
    return int(std::ceil(std::max<double>(r.height(), kIcon))) + 8;
}

void CitationRow::tap() {
    QGuiApplication::clipboard()->setText(citation_);
    emit copied(citation_);
    // The clipboard is written at once; the note goes only to a row still on screen.
    if (!isVisible()) return;
    startTask(QStringLiteral("citation copied"), BottomToast::showSnackBar(this, QStringLiteral("Citation copied: ") + citation_,
                                                                             AppTokens::ink(this), kSnackMs));
}

// 🔖 Textbook of Surgery · 5th · Ch.12 · p.345            ⧉
void CitationRow::paintEvent(QPaintEvent*) {
    using namespace textbook_references_card_detail;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0, 4, 0, -4);
    KitIcon::paint(p, QRectF(box.left(), box.top(), kIcon, kIcon), QStringLiteral("bookmark"), AppTokens::accent(this), kIcon);
    p.setFont(citationFont(this));
    p.setPen(AppTokens::ink(this));
    p.drawText(QRectF(box.left() + kIcon + kGap, box.top(), box.width() - 2 * (kIcon + kGap), box.height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               citation_);
    KitIcon::paint(p, QRectF(box.right() - 14, box.top(), 14, kIcon), QStringLiteral("content_copy"), AppTokens::muted(this), 14);
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
}
