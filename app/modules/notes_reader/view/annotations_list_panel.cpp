/*
 * Gathers a PDF's annotations asynchronously and shows them as count chips, a scrolling list and a
 * note. Showing the panel calls start, which runs reload once; a sync that brought changes runs
 * reload again. Each reload takes a generation number, and only the newest one reaches showResult,
 * which rebuilds the body and hands the overlays to the PDF view. The header with the sync button
 * lies outside the body layout, so rebuilding leaves it in place.
 */
#include "app/modules/notes_reader/view/annotations_list_panel.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/notes_reader/view/annotation_count_chip.h"

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/border_line.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/tappable.h"

namespace {

const char* const kAnnotationsPanelReadOnly =
    "Rendered above on the PDF. Editing happens on the mobile app — desktop view is read-only for now.";
// The tallest the list box grows before it scrolls.
constexpr int kAnnotationsListMaxHeight = 320;

const char* const kAnnotationsPanelEmpty =
    "You haven't annotated this PDF yet. Highlights and notes you make on mobile will show here when you reopen on desktop.";

// Used by both the rows and the chips, so a family has the same icon in each. Unknown families
// fall back to the bookmark.
QString annotationsPanelIcon(const QString& family) {
    if (family == QLatin1String("highlight")) return QStringLiteral("format_paint");
    if (family == QLatin1String("note")) return QStringLiteral("sticky_note_2");
    if (family == QLatin1String("drawing")) return QStringLiteral("gesture");
    return QStringLiteral("bookmark");
}

QColor annotationsPanelColour(const QString& family, const QObject* c) {
    // A fixed amber, whereas the other families take their colours from the theme's tokens.
    if (family == QLatin1String("highlight")) return QColor::fromRgba(0xFFE89B20);
    if (family == QLatin1String("note")) return AppTokens::accent(c);
    if (family == QLatin1String("drawing")) return AppTokens::success(c);
    return AppTokens::muted(c);
}

// One annotation: "p<page>", the family's icon, the text (3 lines at most), an arrow.
class AnnotationsPanelRow : public Tappable {
public:
    AnnotationsPanelRow(AnnotationListItem row, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), row_(std::move(row)), onTap_(std::move(onTap)) {
        setAccessibleName(QStringLiteral("p%1 %2").arg(row_.pageIndex + 1).arg(row_.text.isEmpty() ? QStringLiteral("(no text)") : row_.text));
        setCursor(Qt::PointingHandCursor);
        // The painted columns below count on this height: the text box is 56 - 8 = 48 high.
        setFixedHeight(56);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered()) p.fillRect(rect(), AppTokens::surface2(this));
        const QRectF pill(8, (height() - 20) / 2.0, 34, 20);
        p.setPen(Qt::NoPen);
        QColor wash = AppTokens::accent(this);
        wash.setAlphaF(0.14);
        p.setBrush(wash);
        p.drawRoundedRect(pill, 10, 10);
        const TextStyle small = AppTokens::base(this, 700, 11, AppTokens::accent(this));
        p.setFont(small.font);
        p.setPen(small.color);
        p.drawText(pill, Qt::AlignCenter, QStringLiteral("p%1").arg(row_.pageIndex + 1));
        KitIcon::paint(p, QRectF(48, 0, 18, height()), annotationsPanelIcon(row_.family), annotationsPanelColour(row_.family, this), 16);
        TextStyle body = AppTokens::caption(this).withColor(AppTokens::ink(this));
        // Italics mark text that is not the student's own words to read: the placeholder, and
        // whatever a drawing carries.
        const bool slanted = row_.text.isEmpty() || row_.family == QLatin1String("drawing");
        body.font.setItalic(slanted);
        p.setFont(body.font);
        p.setPen(body.color);
        // In a row 300 wide the text runs from 72 to 272, and the arrow's box from 276 to 292.
        const QRectF box(72, 4, width() - 100, height() - 8);
        const QString text = row_.text.isEmpty() ? QStringLiteral("(no text)") : row_.text;
        // Elision works on one long line, so the three-line limit is approximated as three box
        // widths less 20 for space lost to wrapping: a box 200 wide allows 580. It is a budget of
        // width, not a count of lines.
        p.drawText(box, Qt::AlignVCenter | Qt::TextWordWrap,
                   QFontMetricsF(body.font).elidedText(text, Qt::ElideRight, box.width() * 3 - 20));
        KitIcon::paint(p, QRectF(width() - 24, 0, 16, height()), QStringLiteral("arrow_forward"), AppTokens::muted(this), 14);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 6);
    }

private:
    AnnotationListItem row_;
    std::function<void()> onTap_;
};

}  // namespace

AnnotationsListPanel::AnnotationsListPanel(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("annotationsPanel"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 12, 4, 4);
    col->setSpacing(8);
    auto* header = new QHBoxLayout();
    header->addWidget(new KitIconView(QStringLiteral("bookmark_border"), 16, &AppTokens::muted, this));
    auto* title = new KitText(QStringLiteral("Your annotations"), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
        s.font.setWeight(QFont::Black);
        return s;
    }, this);
    header->addWidget(title, 1);
    sync_ = new AnnotationsSyncButton(inputs_.titleId, inputs_.sync, this);
    header->addWidget(sync_);
    col->addLayout(header);
    // Must exist before showLoading at the end of the constructor, which clears it and adds the
    // spinner to it.
    body_ = new QVBoxLayout();
    body_->setSpacing(6);
    col->addLayout(body_);
    // After a sync that pulled changes the list is gathered again, so it shows them.
    connect(sync_, &AnnotationsSyncButton::synced, this, [this] { startTask(QStringLiteral("AnnotationsListPanel.reload"), reload()); });
    showLoading();
}

void AnnotationsListPanel::showEvent(QShowEvent* event) {
    // Show events come each time the panel reappears; start ignores all but the first.
    QWidget::showEvent(event);
    start();
}

void AnnotationsListPanel::start() {
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("AnnotationsListPanel.probe"), reload());
}

QCoro::Task<void> AnnotationsListPanel::reload() {
    // Set here too, so that a reload called before the first show is not followed by a second,
    // automatic one.
    started_ = true;
    // With two reloads under way, numbered 1 and 2, the first finds generation_ at 2 when it
    // resumes and drops its result, whichever finishes first. The old list stays visible
    // meanwhile, as no spinner is shown here.
    const int generation = ++generation_;
    QPointer<AnnotationsListPanel> self(this);
    // Reads the payload when called, not now, so a copy set by setAnnotationData during the
    // gathering is still found. Once the panel is gone it yields nothing.
    const auto held = [self]() -> std::optional<QString> { return self ? self->inputs_.annotationData : std::nullopt; };
    auto run = AnnotationsProbe::run(inputs_.titleId, held, inputs_.sources);
    // The panel may be destroyed during this wait. Afterwards self has to be tested before any
    // member is read, generation_ included.
    const AnnotationsProbe::Result result = co_await std::move(run);
    // Closed meanwhile, or a newer gathering started: nothing changes.
    if (!self || generation != generation_) co_return;
    showResult(result);
}

void AnnotationsListPanel::clear() {
    clearLayout(body_);
    chipTexts_.clear();
    // Goes with the widgets, so no old row pointers are kept; listBox also needs it empty to leave
    // out the divider above the first row. items_ and counts_ keep their values until the next
    // result.
    rowButtons_.clear();
}

void AnnotationsListPanel::showLoading() {
    clear();
    loading_ = true;
    auto* spinner = new KitSpinner(18, 2, &AppTokens::accent, this);
    spinner->setObjectName(QStringLiteral("annotationsLoading"));
    body_->addWidget(spinner, 0, Qt::AlignLeft);
}

// The rows in a bordered box, a thin divider between each two. The box scrolls by itself past 320
// points, so a long list does not grow the rail.
QWidget* AnnotationsListPanel::listBox() {
    auto* box = new RoundedBox(ColorRole(), &AppTokens::border, 10, this);
    box->setObjectName(QStringLiteral("annotationsListBox"));
    auto* frame = new QVBoxLayout(box);
    // One point on each side keeps the scroll area off the box's border.
    frame->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(QStringLiteral("annotationsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    // List and viewport both leave their background unfilled, so the panel's own shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* listCol = new QVBoxLayout(list);
    listCol->setContentsMargins(0, 0, 0, 0);
    listCol->setSpacing(0);
    for (const AnnotationListItem& r : items_) {
        // rowButtons_ doubles as the "not the first row" test, so it must be filled inside this
        // loop, after the check.
        if (!rowButtons_.isEmpty()) {
            auto* divider = new BorderLine(list);
            divider->setObjectName(QStringLiteral("annotationsDivider"));
            listCol->addWidget(divider);
        }
        // The page is captured by value, as r is only a loop reference and the tap comes later.
        auto* row = new AnnotationsPanelRow(r, [this, page = r.pageIndex + 1] { if (inputs_.onJumpToPage) inputs_.onJumpToPage(page); }, list);
        rowButtons_ << row;
        listCol->addWidget(row);
    }
    scroll->setWidget(list);
    frame->addWidget(scroll);
    // The 2 is the frame's top and bottom margin. One row gives 56 + 2 = 58, so the scroll area's
    // minimum is 56 and the row shows whole. Ten rows exceed 320, so the minimum is 318, which
    // with the margins fills the box's maximum exactly.
    const int natural = list->sizeHint().height() + 2;
    box->setMaximumHeight(kAnnotationsListMaxHeight);
    scroll->setMinimumHeight(std::min(kAnnotationsListMaxHeight, natural) - 2);
    return box;
}

QString AnnotationsListPanel::noteText() const {
    // Returns at the first match; without a note the result is empty.
    for (KitText* t : findChildren<KitText*>(QStringLiteral("annotationsNote"))) return t->text();
    return {};
}

void AnnotationsListPanel::showResult(const AnnotationsProbe::Result& result) {
    clear();
    loading_ = false;
    // Not sorted again: the rows read from the file stand where the payload's would (a legacy
    // payload has none of its own), in page order, and the change records follow as they came.
    items_ = result.embedded + result.items;
    counts_ = result.counts;
    // A first result without data sends nothing. Once overlays have been sent, every later result
    // is sent too, even an empty one, so the receiver can drop marks that no longer exist.
    if (result.anyData || overlaysSent_) {
        // Handed over after the frame, as the view lays its pages out first.
        overlaysSent_ = true;
        QPointer<AnnotationsListPanel> self(this);
        // Built from result.items alone, without the embedded rows, and copied into the lambda
        // because result may be gone when the timer fires.
        const QList<AnnotationOverlayItem> overlays = annotation_list_items::overlays(result.items);
        // With the panel as context, the call is dropped if the panel is destroyed first.
        QTimer::singleShot(0, this, [self, overlays] {
            if (self && self->inputs_.onOverlayItems) self->inputs_.onOverlayItems(overlays);
        });
    }
    auto note = [this](const char* text) {
        // The texts hold a dash outside Latin-1, so they are decoded as UTF-8.
        auto* t = new KitText(QString::fromUtf8(text), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
        t->setObjectName(QStringLiteral("annotationsNote"));
        body_->addWidget(t);
    };
    // Leaves before the chips and the list, so the note stands alone in the body.
    if (!result.hasAnnotations()) {
        note(kAnnotationsPanelEmpty);
        return;
    }
    const struct {
        int count;
        const char* word;
        const char* family;
    } chipRows[] = {{counts_.highlights, " highlight", "highlight"}, {counts_.notes, " note", "note"}, {counts_.drawings, " drawing", "drawing"}};
    // The chips wrap onto a second line when the rail is too narrow for all three.
    auto* chipHolder = new QWidget(this);
    chipHolder->setObjectName(QStringLiteral("annotationsChips"));
    auto* chips = new ChipFlowLayout(chipHolder, Space::s6);
    chips->setContentsMargins(0, 0, 0, 0);
    for (const auto& row : chipRows) {
        if (row.count < 1) continue;
        // The words start with a space and are singular: 1 gives "1 highlight", 3 gives "3
        // highlights".
        const QString text = QString::number(row.count) + QString::fromLatin1(row.word) + (row.count == 1 ? QString() : QStringLiteral("s"));
        chipTexts_ << text;
        // An owned copy for the colour callback, which the chip calls on each measure and paint,
        // long after this function returned.
        const QString family = QString::fromLatin1(row.family);
        chips->addWidget(new AnnotationCountChip(annotationsPanelIcon(family), text,
                                                 [family](const QObject* c) { return annotationsPanelColour(family, c); }, chipHolder));
    }
    body_->addWidget(chipHolder);
    // Chips come from the counts and rows from items_, so an empty items_ leaves out the bordered
    // box even when chips are shown.
    if (!items_.isEmpty()) body_->addWidget(listBox());
    note(kAnnotationsPanelReadOnly);
}
