#include "app/widgets/offline_status_chip.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"

ChipTone OfflineStatusChip::toneFor(ConnectionStatus status, int pending, const QObject* c) {
    switch (status) {
    case ConnectionStatus::offline:
        return {kit_color::at(AppTokens::danger(c), 0.15), AppTokens::danger(c), QStringLiteral("cloud_off"),
                pending > 0 ? QString::number(pending) + QStringLiteral(" pending") : QStringLiteral("Offline")};
    case ConnectionStatus::degraded:
        return {kit_color::at(AppTokens::warning(c), 0.18), AppTokens::warning(c), QStringLiteral("network_check"),
                QStringLiteral("Slow")};
    case ConnectionStatus::online:
        break;
    }
    return {kit_color::at(AppTokens::warning(c), 0.15), AppTokens::warning(c), QStringLiteral("cloud_upload"),
            QString::number(pending) + QStringLiteral(" syncing")};
}

OfflineStatusChip::OfflineStatusChip(ConnectivitySources sources, QWidget* parent)
    : Tappable(parent), sources_(std::move(sources)), status_(sources_.status()) {
    setObjectName(QStringLiteral("OfflineStatusChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    if (sources_.network) {
        connect(sources_.network, &NetworkService::connectionStatusChanged, this, [this](ConnectionStatus s) {
            status_ = s;
            refresh();
        });
        // The first measurement may confirm the judge's starting offline without a change.
        connect(sources_.network, &NetworkService::snapshotTaken, this, [this](NetworkSnapshot snapshot) {
            if (snapshot.status == status_) return;
            status_ = snapshot.status;
            refresh();
        });
    }
    if (sources_.queue) connect(sources_.queue, SIGNAL(pendingCountChanged(int)), this, SLOT(refresh()));
    refresh();
}

QString OfflineStatusChip::label() const {
    return showing_ ? toneFor(status_, sources_.pendingCount(), this).label : QString();
}

void OfflineStatusChip::refresh() {
    showing_ = !(status_ == ConnectionStatus::online && sources_.pendingCount() == 0);
    setToolTip(showing_ ? label() : QString());
    setAccessibleName(label());
    updateGeometry();
    setVisible(showing_);
    update();
}

QFont OfflineStatusChip::labelFont() const { return AppTokens::base(this, 800, 10).font; }

QSize OfflineStatusChip::sizeHint() const {
    if (!showing_) return QSize(0, 0);
    const QString text = label();
    const int textW = text.isEmpty() ? 0 : QFontMetrics(labelFont()).horizontalAdvance(text) + 4;
    return QSize(8 + 12 + textW + 8, 22);
}

// Sketch: a rounded pill (radius = half its height) in the tone's faint fill with a thin border
// in its colour; a 12-pixel icon and the label in very small extra-bold type.
void OfflineStatusChip::paintEvent(QPaintEvent*) {
    if (!showing_) return;
    const ChipTone tone = toneFor(status_, sources_.pendingCount(), this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(tone.foreground, 0.6), 0.8));
    p.setBrush(hovered() ? kit_color::at(tone.foreground, 0.25) : tone.background);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(8, 0, 12, height()), tone.icon, tone.foreground, 12);
    p.setFont(labelFont());
    p.setPen(tone.foreground);
    p.drawText(QRectF(24, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, tone.label);
    // The keyboard's focus: the kit's ring, as on the header's buttons beside the chip.
    paintFocusRing(p, box, box.height() / 2);
}

// With writes waiting, the chip opens the queue's own page, which lists them; without any, the
// offline settings.
void OfflineStatusChip::tap() {
    kit_host::openRoute(this, sources_.pendingCount() > 0 ? QStringLiteral("offlineQueueDebug") : QStringLiteral("offlinesettings"));
}
