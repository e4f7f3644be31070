#include "app/widgets/query_controls.h"

#include <QPainter>
#include <QEvent>
#include <QLayout>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace query_controls {

namespace {

QFont flagFont(const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 600).font; }

}  // namespace

FlagCheck::FlagCheck(QString label, QWidget* parent) : Tappable(parent), label_(std::move(label)) {
    setObjectName(QStringLiteral("FlagCheck"));
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label_);
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FlagCheck::sizeHint() const { return QSize(QFontMetrics(flagFont(this)).horizontalAdvance(label_) + 44, 36); }

// Sketch: [☑] Label — the box 20 × 20 (accent fill and white tick when on, border outline when
// off), the label after it; hover tints the row, the kit's ring runs inside the row's edge when
// the keys reach it.
void FlagCheck::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.06));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // The ring goes before the box: the box then keeps its whole edge beside the ring's inner line.
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    const QRectF box(6, (height() - 20) / 2.0, 20, 20);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(box, 5, 5);
        KitIcon::paint(p, box, QStringLiteral("check"), AppTokens::onAccent(this), 16);
    } else {
        p.setPen(QPen(AppTokens::borderStrong(this), 1.5));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
    }
    p.setFont(flagFont(this));
    p.setPen(AppTokens::ink2(this));
    p.drawText(QRectF(34, 0, width() - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
}

OutlinedActionRow::OutlinedActionRow(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("OutlinedActionRow"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label_);
    setFixedHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OutlinedActionRow::tap() {
    if (!onTap_) return;
    const auto action = onTap_;  // the action closes the view that holds the row
    action();
}

QSize OutlinedActionRow::sizeHint() const { return QSize(360, 64); }

// Sketch: ┌[■] Label                 ›┐ outlined box on surface2 (the kit's ring inside the outline when
// the keys reach it), the
// icon on an accent-soft square, the label semi-bold, a chevron at the right.
void OutlinedActionRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(underMouse() ? AppTokens::accentSoft(this) : AppTokens::surface2(this));
    p.drawRoundedRect(box, 14, 14);
    paintFocusRing(p, box, 14);
    const QRectF tile(14, (height() - 40) / 2.0, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::accentSoft(this));
    p.drawRoundedRect(tile, 10, 10);
    KitIcon::paint(p, tile, icon_, AppTokens::accent(this), 22);
    const TextStyle s = sheet_parts::weighted(AppTokens::body(this), 600).withColor(AppTokens::ink(this));
    p.setFont(s.font);
    p.setPen(s.color);
    p.drawText(QRectF(tile.right() + 14, 0, width() - tile.right() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    KitIcon::paint(p, QRectF(width() - 40, 0, 24, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 22);
}

std::function<TextStyle(const QObject*)> subtitleStyle(const QueryTexts& texts) {
    if (texts.mutedSubtitles) return [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); };
    return [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); };
}

namespace {

// Paints the scaffold panel behind the form it watches, before the form's children draw.
class ScaffoldPanel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* form = static_cast<QWidget*>(watched);
            QPainter p(form);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::scaffold(form));
            p.drawRoundedRect(QRectF(form->rect()), kRadius, kRadius);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr double kRadius = 20;
};

constexpr int kScaffoldDialogSideInset = 100;

}  // namespace

QVBoxLayout* scrollingFormColumn(QWidget* form, FormKind kind) {
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (kind == FormKind::sheet) {
        outer->addWidget(new sheet_parts::GrabHandle(44, form), 0, Qt::AlignHCenter);
        outer->addSpacing(14);
    }
    auto* scroll = new FitScrollColumn(form);
    outer->addWidget(scroll, 1);
    QVBoxLayout* col = scroll->column();
    col->setContentsMargins(Space::s4, 0, Space::s4, Space::s4);
    return col;
}

int fieldMaxLines(FormKind kind, const QueryTexts& texts) {
    const int own = kind == FormKind::window ? 10 : 8;
    return texts.fieldMaxLines > 0 ? std::min(own, texts.fieldMaxLines) : own;
}

int fieldMinLines(FormKind kind, const QueryTexts& texts) {
    return std::min(kind == FormKind::window ? 5 : 4, fieldMaxLines(kind, texts));
}

void frameAsScaffoldDialog(QWidget* form) {
    form->setProperty(kit_host::kOwnPanelDialogProperty, true);
    form->setProperty(kit_host::kDialogSideInsetProperty, kScaffoldDialogSideInset);
    form->installEventFilter(new ScaffoldPanel(form));
    // The host pads nothing now, so the column brings the room a dialog card would have given.
    if (QLayout* col = form->layout()) {
        const QMargins m = col->contentsMargins();
        col->setContentsMargins(m.left() + Space::s20, m.top() + Space::s20, m.right() + Space::s20, m.bottom() + Space::s20);
    }
    if (form->maximumWidth() < QWIDGETSIZE_MAX) form->setMaximumWidth(form->maximumWidth() + 2 * Space::s20);
}

QString letteredOptions(const QStringList& titles) {
    QStringList lines;
    for (int i = 0; i < 4; ++i) lines << QChar(u'a' + i) + QStringLiteral(") ") + titles.value(i);
    return lines.join(QLatin1Char('\n'));
}

QString facultyMessage(const QString& questionText, const QString& optionsText, const QString& doubt,
                       const QString& fullname) {
    return QStringLiteral("Question:") + questionText + QLatin1Char('\n') + optionsText + QStringLiteral("\n\n") + doubt +
           QStringLiteral("\n\n") + QStringLiteral("Query by:") + fullname;
}

QUrl facultyChatUrl(const QString& number, const QString& message) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("wa.me"));
    url.setPath(QStringLiteral("/91") + number);
    // Every reserved character of the message is encoded, so "&", "+" or "#" in a question
    // cannot end or split the text value; spaces go as "+", the form encoding of a query value
    // (a literal "+" is already "%2B", so the two cannot be confused).
    QString text = QString::fromLatin1(QUrl::toPercentEncoding(message));
    text.replace(QStringLiteral("%20"), QStringLiteral("+"));
    url.setQuery(QStringLiteral("text=") + text, QUrl::StrictMode);
    return url;
}

}  // namespace query_controls
