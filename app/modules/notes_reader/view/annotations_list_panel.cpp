#include "app/modules/notes_reader/view/annotations_list_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/tappable.h"

namespace {

const char* const kAnnotationsPanelReadOnly =
    "Rendered above on the PDF. Editing happens on the mobile app — desktop view is read-only for now.";
const char* const kAnnotationsPanelEmpty =
    "You haven't annotated this PDF yet. Highlights and notes you make on mobile will show here when you reopen on desktop.";

QString annotationsPanelIcon(const QString& family) {
    if (family == QLatin1String("highlight")) return QStringLiteral("format_paint");
    if (family == QLatin1String("note")) return QStringLiteral("sticky_note_2");
    return QStringLiteral("gesture");
}

// One annotation: "p<page>", the family's icon, the text (3 lines at most), an arrow.
class AnnotationsPanelRow : public Tappable {
public:
    AnnotationsPanelRow(AnnotationsListPanel::Row row, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), row_(std::move(row)), onTap_(std::move(onTap)) {
        setAccessibleName(QStringLiteral("p%1 %2").arg(row_.pageIndex + 1).arg(row_.text.isEmpty() ? QStringLiteral("(no text)") : row_.text));
        setCursor(Qt::PointingHandCursor);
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
        KitIcon::paint(p, QRectF(48, 0, 18, height()), annotationsPanelIcon(row_.family), AppTokens::muted(this), 16);
        TextStyle body = AppTokens::caption(this).withColor(AppTokens::ink(this));
        const bool slanted = row_.text.isEmpty() || row_.family == QLatin1String("drawing");
        body.font.setItalic(slanted);
        p.setFont(body.font);
        p.setPen(body.color);
        const QRectF box(72, 4, width() - 100, height() - 8);
        const QString text = row_.text.isEmpty() ? QStringLiteral("(no text)") : row_.text;
        p.drawText(box, Qt::AlignVCenter | Qt::TextWordWrap,
                   QFontMetricsF(body.font).elidedText(text, Qt::ElideRight, box.width() * 3 - 20));
        KitIcon::paint(p, QRectF(width() - 24, 0, 16, height()), QStringLiteral("arrow_forward"), AppTokens::muted(this), 14);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 6);
    }

private:
    AnnotationsListPanel::Row row_;
    std::function<void()> onTap_;
};

}  // namespace

QString AnnotationsListPanel::familyOf(const QString& typeSimple) {
    const QString t = typeSimple.toLower();
    if (t.contains(QLatin1String("highlight")) || t == QLatin1String("underline") || t == QLatin1String("strikeout"))
        return QStringLiteral("highlight");
    if (t.contains(QLatin1String("note")) || t == QLatin1String("text")) return QStringLiteral("note");
    return QStringLiteral("drawing");
}

AnnotationsListPanel::AnnotationsListPanel(std::function<void(int)> onJumpToPage, QWidget* parent)
    : QWidget(parent), onJump_(std::move(onJumpToPage)) {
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
    col->addLayout(header);
    body_ = new QVBoxLayout();
    body_->setSpacing(6);
    col->addLayout(body_);
    setLoading();
}

void AnnotationsListPanel::clear() {
    clearLayout(body_);
    chipTexts_.clear();
    rowButtons_.clear();
}

void AnnotationsListPanel::setLoading() {
    clear();
    body_->addWidget(new KitSpinner(18, 2, &AppTokens::accent, this), 0, Qt::AlignLeft);
}

QString AnnotationsListPanel::noteText() const {
    for (KitText* t : findChildren<KitText*>(QStringLiteral("annotationsNote"))) return t->text();
    return {};
}

void AnnotationsListPanel::setRows(const QList<Row>& rows) {
    clear();
    auto note = [this](const char* text) {
        auto* t = new KitText(QString::fromUtf8(text), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
        t->setObjectName(QStringLiteral("annotationsNote"));
        body_->addWidget(t);
    };
    if (rows.isEmpty()) {
        note(kAnnotationsPanelEmpty);
        return;
    }
    int counts[3] = {0, 0, 0};
    for (const Row& r : rows) ++counts[r.family == QLatin1String("highlight") ? 0 : r.family == QLatin1String("note") ? 1 : 2];
    const char* words[3] = {" highlight", " note", " drawing"};
    auto* chips = new QHBoxLayout();
    for (int i = 0; i < 3; ++i) {
        if (counts[i] < 1) continue;
        const QString text = QString::number(counts[i]) + QString::fromLatin1(words[i]) + (counts[i] == 1 ? QString() : QStringLiteral("s"));
        chipTexts_ << text;
        auto* chip = new KitText(text, [i](const QObject* c) {
            const QColor colour = i == 0 ? QColor::fromRgba(0xFFE89B20) : i == 1 ? AppTokens::accent(c) : AppTokens::success(c);
            return AppTokens::base(c, 700, 12, colour);
        }, this);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    body_->addLayout(chips);
    for (const Row& r : rows) {
        auto* row = new AnnotationsPanelRow(r, [this, page = r.pageIndex + 1] { onJump_(page); }, this);
        rowButtons_ << row;
        body_->addWidget(row);
    }
    note(kAnnotationsPanelReadOnly);
}
