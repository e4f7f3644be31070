/*
 * Shows one message at a time and numbers each one, so that a timer left over from an earlier
 * message can tell it is out of date.
 */
#include "app/modules/unified_bookmarks/view/hub_message_line.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

HubMessageLine::HubMessageLine(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s16, 0, Space::s16, 0);
    text_ = new KitText(QString(), &AppTokens::caption, this);
    text_->setObjectName(QStringLiteral("hubMessage"));
    text_->hide();
    row->addWidget(text_, 1);
    ok_ = new PillButton(QStringLiteral("OK"), &AppTokens::accent, this);
    ok_->setObjectName(QStringLiteral("hubMessageOk"));
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->hide();
    connect(ok_, &QAbstractButton::clicked, this, [this] {
        // Makes any timer still running stale, so it can't act on a later message.
        ++generation_;
        text_->hide();
        ok_->hide();
    });
    row->addWidget(ok_);
}

void HubMessageLine::showMessage(const QString& text, int ms) {
    text_->setText(text);
    text_->show();
    ok_->setVisible(ms <= 0);
    // Say a message for 3000 ms gets number 1 and another follows after 2000 ms with number 2:
    // when the first timer fires, 1 no longer equals 2 and the newer text stays.
    const quint64 generation = ++generation_;
    if (ms <= 0) return;  // stays until OK
    Clock::singleShot(ms, this, [this, generation] {
        if (generation == generation_) text_->hide();
    });
}

void HubMessageLine::hideText() { text_->hide(); }
