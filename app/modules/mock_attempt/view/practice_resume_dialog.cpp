/*
 * Builds the prompt for a saved practice session from prepared content and hands the student's
 * choice back to a waiting coroutine. The static entry point turns the session into texts,
 * percentages and button entries, creates the dialog and suspends until the host closes it. A
 * button emits its choice as an int, which becomes the dialog's result; Escape closes it with an
 * empty result instead. The constructor lays everything out once from the stored content, and
 * nothing is refreshed afterwards.
 */
#include "app/modules/mock_attempt/view/practice_resume_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {

// The tick beside the correct count: the same deep green in both themes.
const QColor kResumeCorrectGreen = QColor::fromRgba(0xFF2E7D32);

// The answered share: a 6-high accent bar on the second surface, rounded ends.
class ShareBar : public QWidget {
public:
    ShareBar(double ratio, QWidget* parent) : QWidget(parent), ratio_(ratio) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(rect(), 3, 3);
        // Without a positive share only the track is drawn. Otherwise the fill takes that part of
        // the width: a ratio of 0.25 on a bar 380 wide fills 95. A ratio above 1 is not clamped
        // here, but painting is clipped to the widget, so the bar just looks full.
        if (ratio_ <= 0) return;
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(QRectF(0, 0, width() * ratio_, height()), 3, 3);
    }

private:
    double ratio_;
};

}  // namespace

QCoro::Task<std::optional<PracticeResumeChoice>> PracticeResumeDialog::show(QWidget* context, PracticeSession session) {
    auto* dialog = new PracticeResumeDialog(mock_dialog_content::resumeContent(session, Clock::now()));
    // Connected before the dialog is shown, so no click can be missed. The dialog is also the
    // connection's context, which ends the connection with it.
    QObject::connect(dialog, &PracticeResumeDialog::chosen, dialog, [dialog](int c) { kit_host::close(dialog, c); });
    auto shown = kit_host::showDialog(context, dialog, true);
    const QVariant result = co_await std::move(shown);
    // The type is tested rather than the value, so a choice numbered 0 still counts as a choice. A
    // result that is empty or not an int means nothing was chosen.
    if (!result.isValid() || result.typeId() != QMetaType::Int) co_return std::nullopt;
    co_return static_cast<PracticeResumeChoice>(result.toInt());
}

// The parameter is moved into the member first, so the body must read content_ and not the emptied
// argument.
PracticeResumeDialog::PracticeResumeDialog(mock_dialog_content::ResumeContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    setAccessibleName(content_.title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(new sheet_parts::IconBadge(content_.icon, [](const QObject* c) { return AppTokens::accent(c); },
                                               [](const QObject* c) { return AppTokens::accentSoft(c); }, 40, 22, 12, this));
    head->addWidget(new KitText(content_.title, [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    column->addLayout(head);
    if (!content_.name.isEmpty())
        column->addWidget(new KitText(content_.name, [](const QObject* c) { return AppTokens::base(c, 700, 15); }, this));
    column->addWidget(new KitText(content_.status, [](const QObject* c) { return AppTokens::caption(c); }, this));

    auto* strip = new QHBoxLayout;
    strip->setSpacing(Space::s6);
    strip->addWidget(new KitText(content_.answeredText, [](const QObject* c) { return AppTokens::base(c, 800, 16); }, this));
    strip->addWidget(new KitText(QStringLiteral("answered"), [](const QObject* c) { return AppTokens::caption(c); }, this));
    strip->addStretch(1);
    strip->addWidget(new KitText(QStringLiteral("%1%").arg(content_.percent), [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::accent(c)); }, this));
    column->addLayout(strip);
    column->addWidget(new ShareBar(content_.ratio, this));
    // The accuracy text decides the whole row: without it the correct and wrong counts stay hidden
    // too, even when they have text.
    if (!content_.accuracyText.isEmpty()) {
        auto* marks = new QHBoxLayout;
        marks->setSpacing(Space::s6);
        if (!content_.correctText.isEmpty()) {
            auto* tick = new KitIconView(QStringLiteral("check_circle"), 16, [](const QObject*) { return kResumeCorrectGreen; }, this);
            tick->setObjectName(QStringLiteral("resumeCorrectIcon"));
            marks->addWidget(tick);
            marks->addWidget(new KitText(content_.correctText, [](const QObject* c) { return AppTokens::caption(c); }, this));
        }
        if (!content_.wrongText.isEmpty()) {
            marks->addWidget(new KitIconView(QStringLiteral("cancel"), 16, [](const QObject* c) { return AppTokens::danger(c); }, this));
            marks->addWidget(new KitText(content_.wrongText, [](const QObject* c) { return AppTokens::caption(c); }, this));
        }
        marks->addStretch(1);
        marks->addWidget(new KitText(content_.accuracyText, [](const QObject* c) { return AppTokens::base(c, 700, 13); }, this));
        column->addLayout(marks);
    }
    column->addSpacing(Space::s4);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(Space::s8);
    QWidget* previous = nullptr;
    for (const auto& b : content_.buttons) {
        // Copied out as a plain int because the click handler outlives the loop's reference, and
        // the signal carries an int that show() casts back to the enum.
        const int choice = int(b.choice);
        auto* button = new sheet_parts::CtaButton(b.primary ? sheet_parts::CtaButton::Kind::gradient : sheet_parts::CtaButton::Kind::ghost,
                                                  b.label, b.icon, [this, choice] { emit chosen(choice); }, b.primary ? 48 : 44, this);
        // The other choices are quiet: outlined on the surface, icon and label in ink, semibold.
        if (!b.primary) {
            button->setGhostLook(&AppTokens::surface, &AppTokens::ink);
            button->setLabelWeight(600);
        }
        button->setAccessibleName(b.label);
        buttons->addWidget(button);
        // Chains each button to the one before it, so Tab follows the order of the content's list.
        if (previous) setTabOrder(previous, button);
        previous = button;
        buttons_ << button;
    }
    column->addLayout(buttons);
}

void PracticeResumeDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The invalid variant is what show() reports as no choice. Returning here keeps the key
        // from the base class, which would pass it on to the parent.
        kit_host::close(this, QVariant());
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize PracticeResumeDialog::sizeHint() const {
    // Wrapped text makes the height depend on the width, so it is measured at the fixed 380. A
    // layout with no height-for-width item gives -1, and the plain size hint is used instead.
    const int h = layout()->totalHeightForWidth(380);
    return {380, h > 0 ? h : layout()->sizeHint().height()};
}
