#include "app/modules/challenges/view/celebration_overlay.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/challenges/store/adaptive_challenge.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/services/device/device_performance.h"

namespace {

bool celebrationMockRunning = false;

// A card in the middle of the window, over a faint veil; lets clicks through.
class CelebrationCard : public QWidget {
public:
    CelebrationCard(const QString& emoji, const QString& title, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("celebrationOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* col = new QVBoxLayout(this);
        col->addStretch(1);
        col->addWidget(challenge_view::text(emoji, [](const QObject* c) { TextStyle s = AppTokens::displayLg(c); s.font.setPointSizeF(56); return s; }, this,
                                            QStringLiteral("celebrationEmoji"), Qt::AlignCenter));
        col->addWidget(challenge_view::text(title, [](const QObject* c) { return challenge_view::bold(c, &AppTokens::titleLg); }, this,
                                            QStringLiteral("celebrationTitle"), Qt::AlignCenter));
        col->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card(width() / 2.0 - 150, height() / 2.0 - 100, 300, 200);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(card, 24, 24);
    }
};

}  // namespace

bool CelebrationOverlay::allowed() { return !AdaptiveChallenge::isLow() && DevicePerformance::enableAnimations() && !celebrationMockRunning; }

void CelebrationOverlay::setMockInProgress(bool running) { celebrationMockRunning = running; }

void CelebrationOverlay::show(QWidget* context, const QString& emoji, const QString& title) {
    if (!context || !allowed()) return;
    QWidget* host = context->window();
    auto* card = new CelebrationCard(emoji, title, host);
    card->setGeometry(host->rect());
    card->show();
    card->raise();
    QPointer<QWidget> guard(card);
    Clock::singleShot(kShownMs, card, [guard] {
        if (guard) guard->deleteLater();
    });
}
