/*
 * Two pages are built here from fixed literals: a scrolling column of six like cards, and a detail
 * with a summary, four tiles and a table. Each constructor first calls kvrPage(), which lays down
 * the title bar and scroll area, then fills the column it hands back with widgets from the other
 * helpers. The content is made once and not kept in members, so there is no state to bring up to
 * date later. Control leaves through kit_host alone, by the bar's back action or a tap on a card.
 */
#include "app/modules/report_lists/view/kvr_report_screens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/widgets/border_line.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/shadow_underlay.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace kvr_report_view {

// Read by the list cards and by the detail's summary, so the report that opens carries the same
// heading as the card that was tapped.
const QString kKvrTitle = QStringLiteral("Chemistry Chapter 01");
const QString kKvrDate = QStringLiteral("17/July/2023");

// These two are passed by address as KitText styles, so they must keep the form of a plain
// function from one object to a TextStyle.
TextStyle kvrAccentValue(const QObject* o) { return AppTokens::base(o, 800, 16, AppTokens::accent(o)); }
TextStyle kvrMuted(const QObject* o) { return AppTokens::caption(o).withColor(AppTokens::muted(o)); }

// value over label, centred.
QWidget* kvrHalf(const QString& value, const QString& label, QWidget* parent) {
    auto* half = new QWidget(parent);
    auto* col = new QVBoxLayout(half);
    col->setContentsMargins(0, Space::s8, 0, Space::s8);
    col->setSpacing(Space::s2);
    // A braced list is evaluated left to right, so the value is made and added first and ends up
    // above the label.
    for (auto* t : {new KitText(value, &kvrAccentValue, half), new KitText(label, &kvrMuted, half)}) {
        t->setAlignment(Qt::AlignCenter);
        col->addWidget(t);
    }
    return half;
}

// Chemistry Chapter 01                      [17/July/2023]
// [  200 Maximum Marks  |  200 Scored Marks  ]
QWidget* kvrCard(std::function<void()> onTap, QWidget* parent) {
    // The whole card is the tap area. The frame inside it is laid out with zero margins, so it
    // covers the card to its edges.
    auto* card = new HoverTapArea(std::move(onTap), 14, 0.03, parent);
    card->setObjectName(QStringLiteral("kvrCard"));
    card->setAccessibleName(kKvrTitle + QStringLiteral(", ") + kKvrDate);
    auto* frame = new report_list_parts::CardFrame(card);
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    // The stretch of 1 gives the title all the spare width and so pushes the date chip to the
    // right edge.
    head->addWidget(new KitText(kKvrTitle, &report_list_parts::bold, frame), 1);
    auto* chip = new TintBox(&AppTokens::accent, 0.12, 0.0, 8, frame);
    auto* chipLine = new QHBoxLayout(chip);
    chipLine->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    chipLine->addWidget(new KitText(kKvrDate, [](const QObject* o) { return AppTokens::base(o, 600, 12, AppTokens::accent(o)); }, chip));
    head->addWidget(chip, 0, Qt::AlignVCenter);
    col->addLayout(head);
    auto* strip = new TintBox(&AppTokens::accent, 0.06, 0.0, 10, frame);
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(Space::s8, 0, Space::s8, 0);
    line->addWidget(kvrHalf(QStringLiteral("200"), QStringLiteral("Maximum Marks"), strip), 1);
    auto* rule = new TintBox(&AppTokens::border, 1.0, 0.0, 0, strip);
    // A separator 1 wide and 36 high. The halves beside it have the same stretch, which keeps it
    // in the middle of the strip.
    rule->setFixedSize(1, 36);
    line->addWidget(rule, 0, Qt::AlignVCenter);
    line->addWidget(kvrHalf(QStringLiteral("200"), QStringLiteral("Scored Marks"), strip), 1);
    col->addWidget(strip);
    // A press on a text, the chip or the strip must reach the card, or only the bare parts of it
    // would react. findChildren() goes down through all levels but sees just the widgets that
    // exist now, so this loop has to stay after the last piece of content is added.
    for (QWidget* child : card->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A light lift off the page, cast into the gaps around the card so the card keeps its width.
    new ShadowUnderlay(card, 14, &AppTokens::shadow1);
    return card;
}

// [picture]  label
//            value
QWidget* kvrTile(const QString& asset, const QString& icon, const QString& label, const QString& value, QWidget* parent) {
    auto* tile = new TintBox(&AppTokens::border, 0.0, 1.0, 12, parent);
    tile->setObjectName(QStringLiteral("kvrTile"));
    // Joins the two texts into one phrase for screen readers, for example "My rank: 23".
    tile->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    auto* square = new TintBox(&AppTokens::accent, 0.12, 0.0, 8, tile);
    // The picture is 28 in size, and with the s6 margin on both sides it has to fit into this
    // fixed 40 by 40 square. Change the three sizes together.
    square->setFixedSize(40, 40);
    auto* squareLine = new QHBoxLayout(square);
    squareLine->setContentsMargins(Space::s6, Space::s6, Space::s6, Space::s6);
    squareLine->addWidget(report_list_parts::assetPicture(asset, icon, 28, square));
    line->addWidget(square);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(new KitText(label, &kvrMuted, tile));
    texts->addWidget(new KitText(value, &kvrAccentValue, tile));
    line->addLayout(texts, 1);
    return tile;
}

// One line of the subject table. Header and data rows use the same margins and give each cell the
// same stretch, and that alone lines the columns up, since every row is a layout of its own. Rows
// of one table therefore need the same number of cells.
QWidget* kvrTableRow(const QStringList& cells, bool header, QWidget* parent) {
    QWidget* row = header ? static_cast<QWidget*>(new TintBox(&AppTokens::accent, 0.10, 0.0, 8, parent)) : new QWidget(parent);
    row->setObjectName(header ? QStringLiteral("kvrTableHeader") : QStringLiteral("kvrTableRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    for (int i = 0; i < cells.size(); ++i) {
        // Mutes the third cell of a data row, such as the "-" under "Subject Rank". In a header
        // row this is false for every cell.
        const bool muted = !header && i == 2;
        // Both flags are captured by value, because the style function may be called after this
        // loop and its locals are gone.
        auto* t = new KitText(cells[i], [header, muted](const QObject* o) {
            if (header) return AppTokens::base(o, 700, 13);
            return muted ? AppTokens::body(o).withColor(AppTokens::muted(o)) : AppTokens::body(o);
        }, row);
        t->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        line->addWidget(t, 1);
    }
    return row;
}

// The summary on the accent gradient.
class KvrSummaryCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs between the corners of the current rect, so it follows the card when it is
    // resized. Without NoPen the painter would draw an outline round the shape. The area outside
    // the rounded corners is left unpainted and shows the page.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The kit's brand gradient: white text stays readable on it in both themes.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, sheet_parts::gradientStart());
        g.setColorAt(1, sheet_parts::gradientEnd());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 16, 16);
    }
};

// The texts take fixed white instead of theme colours. Their rank is set by opacity: the date has
// alpha 200 of 255, about 78%, and the label 220, about 86%.
QWidget* kvrSummary(QWidget* parent) {
    auto* card = new KvrSummaryCard(parent);
    card->setObjectName(QStringLiteral("kvrSummary"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s20);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitText(kKvrTitle, [](const QObject* o) { return AppTokens::base(o, 700, 15, QColor(Qt::white)); }, card), 1);
    head->addWidget(new KitText(kKvrDate, [](const QObject* o) { return AppTokens::base(o, 500, 12, QColor(255, 255, 255, 200)); }, card));
    col->addLayout(head);
    auto* score = new KitText(QStringLiteral("75/200"), [](const QObject* o) { return AppTokens::displayMd(o).withColor(Qt::white); }, card);
    score->setObjectName(QStringLiteral("kvrScore"));
    score->setAlignment(Qt::AlignCenter);
    col->addWidget(score);
    auto* label = new KitText(QStringLiteral("Scored marks"), [](const QObject* o) { return AppTokens::caption(o).withColor(QColor(255, 255, 255, 220)); }, card);
    label->setAlignment(Qt::AlignCenter);
    col->addWidget(label);
    return card;
}

// Lays out the frame shared by both pages. The returned column takes the content, and *body
// receives the widget that the content should have as parent. The pointer is written without a
// check, so it must not be null.
QVBoxLayout* kvrPage(QWidget* page, QWidget** body) {
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(report_list_parts::titleBar(QStringLiteral("KVR Reports"), [page] { kit_host::maybePop(page); }, page));
    auto scroll = PageScroll::make(page, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s12);
    // The bar has no stretch, so the scroll area gets all the height that is left below it.
    root->addWidget(scroll.area, 1);
    *body = scroll.body;
    return scroll.column;
}

}  // namespace kvr_report_view
}  // namespace

KVRReportsListScreen::KVRReportsListScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KVRReportsListScreen"));
    QWidget* body = nullptr;
    QVBoxLayout* col = kvr_report_view::kvrPage(this, &body);
    // The index is captured by value, since a tap comes long after the loop variable has gone.
    for (int i = 0; i < 6; ++i) col->addWidget(kvr_report_view::kvrCard([this, i] { openCard(i); }, body));
    // Takes up the spare height on a tall window, so the cards keep their natural height and stay
    // at the top.
    col->addStretch(1);
}

// The index is dropped and an empty QVariant goes with the route. A detail that depended on the
// tapped card would need its key passed here.
void KVRReportsListScreen::openCard(int) { kit_host::openRoute(this, QStringLiteral("kvrreportdetail"), QVariant()); }

void KVRReportsListScreen::paintEvent(QPaintEvent*) {
    // A plain QWidget subclass draws no background of its own. The colour is asked for at each
    // paint rather than stored.
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

KVRReportDetailScreen::KVRReportDetailScreen(QWidget* parent) : QWidget(parent) {
    using namespace kvr_report_view;
    setObjectName(QStringLiteral("KVRReportDetailScreen"));
    QWidget* body = nullptr;
    QVBoxLayout* col = kvrPage(this, &body);
    col->addWidget(kvrSummary(body));
    auto* tiles = new QGridLayout;
    tiles->setSpacing(Space::s12);
    // The last two numbers are row and column, so rank and appeared share the upper row, and
    // percentage and percentile the lower.
    tiles->addWidget(kvrTile(QStringLiteral("assets/image/trophy_icon.svg"), QStringLiteral("emoji_events"), QStringLiteral("My rank"), QStringLiteral("23"), body), 0, 0);
    tiles->addWidget(kvrTile(QStringLiteral("assets/image/person_icon.svg"), QStringLiteral("person"), QStringLiteral("Student appeared"), QStringLiteral("125"), body), 0, 1);
    tiles->addWidget(kvrTile(QStringLiteral("assets/image/percentage_icon.svg"), QStringLiteral("percent"), QStringLiteral("Percentage"), QStringLiteral("75%"), body), 1, 0);
    tiles->addWidget(kvrTile(QStringLiteral("assets/image/percentage_icon.svg"), QStringLiteral("percent"), QStringLiteral("Percentile"), QStringLiteral("80.05%"), body), 1, 1);
    col->addLayout(tiles);
    auto* table = new QVBoxLayout;
    table->setSpacing(0);
    table->addWidget(kvrTableRow({QStringLiteral("Subject"), QStringLiteral("Scored Marks"), QStringLiteral("Subject Rank")}, true, body));
    for (int n = 0; n < 10; ++n) {
        // Lines go between rows only: ten rows get nine lines, with none under the header or after
        // the last row. The table's zero spacing lets them touch the rows on both sides.
        if (n > 0) table->addWidget(new BorderLine(body));
        table->addWidget(kvrTableRow({QStringLiteral("Subject ") + QString::number(n), QStringLiteral("50/200"), QStringLiteral("-")}, false, body));
    }
    col->addLayout(table);
    col->addStretch(1);
}

void KVRReportDetailScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
