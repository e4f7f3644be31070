/*
 * Lays out a card for one paused session in a single pass in the constructor, then paints its own
 * frame behind the child widgets. The pills, title and chips come from the resolved resume meta,
 * the count and bar from the answered line. The card keeps no copy of the session, so a changed
 * session needs a new card.
 */
#include "app/modules/attempt_engine/view/paused_session_resume_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/widgets/kit_text.h"

PausedSessionResumeCard::PausedSessionResumeCard(const McqSessionState& session, std::function<void()> onResume, QWidget* parent) : QWidget(parent) {
    const ResumeRowMeta meta = resume_meta::resolveResumeMeta(session);
    const ColorRole color = resumeColorRole(meta.color);
    setObjectName(QStringLiteral("pausedSessionCard"));
    setAccessibleName(QStringLiteral("Paused: ") + meta.title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new ResumeTypePill(meta.typeLabel, color, this));
    if (meta.isSectioned) head->addWidget(new ResumeModePill(QStringLiteral("SECTIONED"), color, this));
    head->addStretch(1);
    col->addLayout(head);
    auto* title = new KitText(meta.title, [](const QObject* c) { return AppTokens::titleSm(c); }, this);
    title->setSingleLine();
    col->addWidget(title);
    const AnsweredLine line = AnsweredLine::from(session);
    col->addWidget(new KitText(line.text, &AppTokens::caption, this));
    if (line.showsProgress) col->addWidget(new ResumeProgressBar(color, line.fraction, this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(14);
    // The position and the paused time are both optional, and each chip is built only when its
    // value is present. With neither, the row holds just the stretch.
    if (meta.positionLabel) chips->addWidget(new ResumeMetaChip(QStringLiteral("place"), *meta.positionLabel, this));
    if (meta.pausedTime)
        chips->addWidget(new ResumeMetaChip(QStringLiteral("schedule"), resume_meta::leftAtText(session, *meta.pausedTime), this));
    chips->addStretch(1);
    col->addLayout(chips);
    // The callback is moved into the button, so `onResume` must not be used after this line.
    resume_ = new ResumeButton(color, std::move(onResume), QStringLiteral("Resume"), QStringLiteral("play_arrow"), false, this);
    resume_->setAccessibleName(QStringLiteral("Resume ") + meta.title);
    col->addWidget(resume_);
}

void PausedSessionResumeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // The inset of half a unit keeps the 1-wide outline inside the widget: at a width of 300 the
    // path runs from 0.5 to 299.5 and the stroke covers 0 to 300. Without it the outer half of the
    // line would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}
