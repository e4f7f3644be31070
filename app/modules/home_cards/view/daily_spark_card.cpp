/*
 * Shows a quote with its author on a tinted card that takes no height until the first answer is
 * in. The first showEvent starts refresh and sets up its repeats; refresh waits for the streak
 * snapshot, stores its quote and calls rebuild. rebuild takes its text from shownQuote, which
 * falls back to a built-in quote, so the card has words to show even without a service or a
 * snapshot.
 */
#include "app/modules/home_cards/view/daily_spark_card.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/modules/home_cards/view/home_load_retry.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

DailySparkCard::DailySparkCard(DailyStreakService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("DailySparkCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 20, &AppTokens::accent, this), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s4);
    col->addWidget(sheet_parts::text(QStringLiteral("TODAY'S SPARK"), [](const QObject* c) {
        return sheet_parts::weighted(AppTokens::overline(c)).withColor(AppTokens::accent(c));
    }, this));
    text_ = sheet_parts::text(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::body(c).withColor(AppTokens::ink(c));
        s.font.setItalic(true);
        return s;
    }, this);
    text_->setObjectName(QStringLiteral("sparkQuote"));
    col->addWidget(text_);
    author_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, this);
    author_->setObjectName(QStringLiteral("sparkAuthor"));
    col->addWidget(author_);
    row->addLayout(col, 1);
    // Nothing until the first answer.
    setFixedHeight(0);
}

// A snapshot can carry a quote with empty text, which counts as no quote at all.
DailyQuote DailySparkCard::shownQuote() const {
    if (quote_ && !quote_->text.isEmpty()) return *quote_;
    return DailyQuote{QStringLiteral("Open one note. Attempt one MCQ. Streaks start small."), QString(), QStringLiteral("encouraging")};
}

void DailySparkCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Set ahead of the started_ check, so each show applies the current width limit and not just
    // the first.
    setMaximumWidth(home_card_parts::dailyCardMaxWidth(this));
    if (started_) return;
    started_ = true;
    // Back in the foreground, back on screen or back online: the server's quote replaces the
    // built-in one a failed read left.
    new HomeLoadRetry(this, [this] { startTask(QStringLiteral("DailySparkCard again"), refresh()); });
    startTask(QStringLiteral("DailySparkCard refresh"), refresh());
}

QCoro::Task<void> DailySparkCard::refresh() {
    QPointer<DailySparkCard> self(this);
    std::optional<DailyStreakSnapshot> snap;
    // Without a service there is nothing to wait for: snap stays empty and the built-in quote is
    // shown.
    if (service_) {
        auto get = service_->get(false);
        snap = co_await std::move(get);
    }
    if (!self) co_return;
    // Each answer replaces the last one. An empty snapshot clears quote_, so the built-in quote
    // then takes the place of a server quote shown earlier.
    quote_ = snap ? std::optional<DailyQuote>(snap->quote) : std::nullopt;
    // Set before rebuild opens the card up, since paintEvent draws no panel without it. It is not
    // reset, so the card stays open from then on.
    loaded_ = true;
    rebuild();
}

void DailySparkCard::rebuild() {
    const DailyQuote q = shownQuote();
    text_->setText(QStringLiteral("\"") + q.text + QStringLiteral("\""));
    // An author "A. Writer" is shown as "— A. Writer"; with no author the label is hidden, so no
    // lone dash or empty line remains.
    author_->setText(q.author.isEmpty() ? QString() : QStringLiteral("— ") + q.author);
    author_->setVisible(!q.author.isEmpty());
    setAccessibleName(QStringLiteral("Today's spark: ") + q.text);
    setMaximumWidth(home_card_parts::dailyCardMaxWidth(this));
    // Releases the fixed height of 0 set in the constructor. The maximum is the bound that kept
    // the card shut; updateGeometry then tells the parent layout to give it room.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    updateGeometry();
}

// Sketch: a card tinted with the soft accent, radius 16.
void DailySparkCard::paintEvent(QPaintEvent*) {
    if (!loaded_) return;
    QPainter p(this);
    home_card_parts::paintPanel(p, QRectF(rect()), AppTokens::accentSoft(this), kit_color::at(AppTokens::accent(this), 0.18), 16);
}
