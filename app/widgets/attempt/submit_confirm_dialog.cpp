#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/exam_palette_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using submit_rules::Severity;

namespace {

// A chip with a coloured dot and a count text on surface2.
class StatDotChip : public QWidget {
public:
    StatDotChip(QString text, std::function<QColor(const QObject*)> dot, QWidget* parent)
        : QWidget(parent), text_(std::move(text)), dot_(std::move(dot)) {
        setFixedHeight(36);
        setAccessibleName(text_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(dot_(this));
        p.drawEllipse(QRectF(12, height() / 2.0 - 4, 8, 8));
        const TextStyle s = AppTokens::base(this, 600, 13, AppTokens::ink(this));
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(QRectF(28, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    }

private:
    QString text_;
    std::function<QColor(const QObject*)> dot_;
};

// The banner under the title for warnings: glyph and text on the soft tone.
QWidget* banner(const QString& text, bool danger, QWidget* parent) {
    auto* box = new RoundedBox([danger](const QObject* c) { return danger ? AppTokens::dangerSoft(c) : AppTokens::warningSoft(c); }, {},
                               12, parent);
    box->setAccessibleName(text);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, 10, Space::s12, 10);
    row->setSpacing(10);
    auto* icon = new KitIconView(danger ? QStringLiteral("error_outline") : QStringLiteral("warning_amber"), 18,
                                 danger ? &AppTokens::danger : &AppTokens::warning, box);
    icon->setFixedSize(20, 20);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new KitText(text, [danger](const QObject* c) {
        return AppTokens::base(c, 600, 13, danger ? AppTokens::danger(c) : AppTokens::warning(c), 1.4);
    }, box);
    label->setObjectName(QStringLiteral("submitBanner"));
    row->addWidget(label, 1);
    return box;
}

}  // namespace

QCoro::Task<QVariant> SubmitConfirmDialog::show(QWidget* context, Options options) {
    auto shown = show(context, new SubmitConfirmDialog(options, nullptr));
    co_return co_await std::move(shown);
}

QCoro::Task<QVariant> SubmitConfirmDialog::show(QWidget* context, SubmitConfirmDialog* dialog) {
    QObject::connect(dialog, &SubmitConfirmDialog::decided, dialog, [dialog](bool submit) { kit_host::close(dialog, submit); });
    const bool dismissible = dialog->options_.barrierDismissible && !dialog->options_.timerExpired;
    auto shown = kit_host::showDialog(context, dialog, dismissible);
    co_return co_await std::move(shown);
}

void SubmitConfirmDialog::setRemainingSeconds(int seconds) {
    if (options_.remainingSeconds == seconds) return;
    options_.remainingSeconds = seconds;
    if (timeText_) timeText_->setText(timeLineText());
}

SubmitConfirmDialog::SubmitConfirmDialog(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setAccessibleName(titleText());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);  // the dialog card brings its own padding
    column->setSpacing(14);

    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    const QString glyph = options_.timerExpired ? QStringLiteral("timer_off") : QStringLiteral("assignment_turned_in");
    head->addWidget(new sheet_parts::IconBadge(glyph, [](const QObject* c) { return AppTokens::accent(c); },
                                               [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, 40, 22,
                                               12, this));
    auto* title = new KitText(titleText(), [](const QObject* c) { return AppTokens::titleMd(c); }, this);
    title->setObjectName(QStringLiteral("submitTitle"));
    head->addWidget(title, 1);
    if (!options_.timerExpired) {
        auto* close = new DismissButton(QStringLiteral("Dismiss"), this);
        close->setObjectName(QStringLiteral("submitClose"));
        connect(close, &QAbstractButton::clicked, this, [this] {
            Haptics::selection();
            emit decided(false);
        });
        head->addWidget(close, 0, Qt::AlignTop);
    }
    column->addLayout(head);

    const QString bannerText = this->bannerText();
    if (!bannerText.isEmpty()) column->addWidget(::banner(bannerText, severity() == Severity::danger, this));

    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    const int unanswered = submit_rules::unanswered(options_.answered, options_.total);
    // The answered dot in the answered palette cell's colour, as every count of the attempt.
    chips->addWidget(new StatDotChip(QStringLiteral("%1 answered").arg(options_.answered),
                                     [](const QObject* c) { return ExamPaletteColors::forCount(c, AnswerCountState::answered).fill; }, this), 1);
    chips->addWidget(new StatDotChip(QStringLiteral("%1 unanswered").arg(unanswered), [unanswered](const QObject* c) {
        return unanswered == 0 ? AppTokens::muted(c) : AppTokens::warning(c);
    }, this), 1);
    column->addLayout(chips);

    auto* time = new QHBoxLayout;
    time->setSpacing(Space::s6);
    auto* clock = new KitIconView(QStringLiteral("schedule"), 14, &AppTokens::muted, this);
    clock->setFixedSize(16, 16);
    time->addWidget(clock);
    auto* timeText = new KitText(timeLineText(), [](const QObject* c) { return AppTokens::caption(c); }, this);
    timeText->setObjectName(QStringLiteral("submitTime"));
    timeText_ = timeText;
    time->addWidget(timeText, 1);
    column->addLayout(time);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    sheet_parts::CtaButton* keep = nullptr;
    if (!options_.timerExpired) {
        keep = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Keep answering"), {}, [this] {
            Haptics::selection();
            emit decided(false);
        }, 48, this);
        buttons->addWidget(keep, 1);
    }
    const QString submitLabel = options_.mode == submit_rules::Mode::section ? QStringLiteral("Submit section") : QStringLiteral("Submit exam");
    auto* submit = new sheet_parts::CtaButton(severity() == Severity::danger ? sheet_parts::CtaButton::Kind::danger
                                                                              : sheet_parts::CtaButton::Kind::accent,
                                              submitLabel, {}, [this] {
                                                  Haptics::selection();
                                                  emit decided(true);
                                              }, 48, this);
    submit->setObjectName(QStringLiteral("submitButton"));
    buttons->addWidget(submit, 1);
    column->addLayout(buttons);
    // The keys start on the answer that loses nothing: an Enter pressed out of habit keeps the
    // student answering; the time-up notice has only its confirmation.
    setFocusProxy(keep ? static_cast<QWidget*>(keep) : submit);
}

Severity SubmitConfirmDialog::severity() const {
    return submit_rules::severity(options_.answered, options_.total, options_.remainingSeconds, options_.totalSeconds, options_.timerExpired);
}

QString SubmitConfirmDialog::titleText() const {
    return submit_rules::title(options_.mode, options_.sectionLabel.value_or(QString()), options_.timerExpired);
}

QString SubmitConfirmDialog::bannerText() const { return submit_rules::banner(severity(), options_.answered, options_.total); }

QString SubmitConfirmDialog::timeLineText() const {
    return submit_rules::timeLine(options_.mode, options_.sectionLabel.value_or(QString()), options_.sectionLabel.has_value(),
                                  options_.remainingSeconds, options_.timerExpired);
}

QColor SubmitConfirmDialog::submitColor() const {
    return severity() == Severity::danger ? AppTokens::danger(this) : AppTokens::accent(this);
}

void SubmitConfirmDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is "Keep answering", except on the time-up notice, which can only be confirmed.
    if (event->key() == Qt::Key_Escape && !options_.timerExpired) {
        emit decided(false);
        return;
    }
    QWidget::keyPressEvent(event);
}


// The dialog card adds 20 of padding on each side: 400 of content makes it 440 wide at most.
QSize SubmitConfirmDialog::sizeHint() const {
    const int h = layout()->totalHeightForWidth(400);
    return {400, h > 0 ? h : layout()->sizeHint().height()};
}
