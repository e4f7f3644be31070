#include "app/modules/notes_reader/view/ai_quick_recall_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"
#include "app/widgets/emoji_button.h"

namespace {

constexpr double kQuickRecallCornerRadius = 16;
constexpr int kQuickRecallVerticalPadding = 14;

// One confidence star (at least 30 × 30, an 18 high icon): filled amber up to the confidence,
// else outlined in the muted colour.
class QuickRecallStar : public Tappable {
public:
    QuickRecallStar(int value, AiQuickRecallSheet* sheet) : Tappable(sheet), value_(value), sheet_(sheet) {
        setFixedSize(30, 30);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Confidence %1 of 5").arg(value));
    }

protected:
    void tap() override { sheet_->setConfidence(value_); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = value_ <= sheet_->confidence();
        KitIcon::paint(p, rect(), on ? QStringLiteral("star") : QStringLiteral("star_border"),
                       on ? AppTokens::warningYellow(this) : AppTokens::muted(this), 18);
        paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
    }

private:
    int value_;
    AiQuickRecallSheet* sheet_;
};

}  // namespace

AiQuickRecallSheet::AiQuickRecallSheet(Send send, QWidget* parent) : QWidget(parent), send_(std::move(send)) {
    setObjectName(QStringLiteral("quickRecallSheet"));
    setMaximumWidth(560);
    // A little tighter at the top than the other sheets: it is a short form, not a panel.
    setProperty(kit_host::kSheetCornerRadiusProperty, kQuickRecallCornerRadius);
    auto* col = new QVBoxLayout(this);
    // 14 above and below the form. Where an on-screen keyboard rises, the bottom would grow by its
    // height; a desktop window has none, so the bottom stays 14.
    col->setContentsMargins(Space::s16, kQuickRecallVerticalPadding, Space::s16, kQuickRecallVerticalPadding);
    col->setSpacing(Space::s8);
    auto* title = new QHBoxLayout();
    // The brain emoji where a colour-emoji font is installed, else the icon of the same idea.
    if (EmojiButton::emojiFontAvailable())
        title->addWidget(sheet_parts::text(QStringLiteral("🧠 "), [](const QObject* c) { return AppTokens::base(c, 400, 20); }, this));
    else
        title->addWidget(new KitIconView(QStringLiteral("psychology"), 22, &AppTokens::accent, this));
    title->addWidget(sheet_parts::text(QStringLiteral("Quick recall"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::appBarTitle(c), 800); }, this), 1);
    col->addLayout(title);
    col->addWidget(new KitText(QStringLiteral("In one line: 3 things you remember from what you just read. (Retrieval doubles retention vs re-reading.)"),
                               &AppTokens::caption, this));
    field_ = new sheet_parts::NoteField(QStringLiteral("e.g. 1) X causes Y, 2) Z mechanism, 3) ..."), 2, 4, this);
    field_->setAccessibleName(QStringLiteral("What you remember"));
    col->addWidget(field_);
    auto* starRow = new QHBoxLayout();
    starRow->setSpacing(0);
    starRow->addWidget(new KitText(QStringLiteral("Confidence "), &AppTokens::body, this));
    for (int i = 1; i <= 5; ++i) {
        auto* star = new QuickRecallStar(i, this);
        stars_ << star;
        starRow->addWidget(star);
    }
    starRow->addStretch(1);
    col->addLayout(starRow);
    failure_ = new KitText(QString(), [](const QObject* c) {
        TextStyle s = AppTokens::caption(c);
        s.color = AppTokens::danger(c);
        return s;
    }, this);
    failure_->setObjectName(QStringLiteral("quickRecallFailure"));
    failure_->hide();
    col->addWidget(failure_);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    skip_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Skip"), QString(), [this] { skip(); }, 40, this);
    skip_->setAccessibleName(QStringLiteral("Skip"));
    save_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Save"), QString(), [this] { save(); }, 40, this);
    save_->setAccessibleName(QStringLiteral("Save"));
    buttons->addWidget(skip_);
    buttons->addWidget(save_);
    col->addLayout(buttons);
    sheet_parts::submitOnCtrlEnter(this, save_);
}

void AiQuickRecallSheet::setConfidence(int stars) {
    confidence_ = std::clamp(stars, 1, 5);
    for (QWidget* star : stars_) star->update();
}

QString AiQuickRecallSheet::failureText() const { return failure_->isVisible() ? failure_->text() : QString(); }

void AiQuickRecallSheet::skip() {
    if (sending_) return;
    Overlays::close(this);
}

void AiQuickRecallSheet::save() {
    if (sending_) return;
    const QString text = field_->text().trimmed();
    // An empty recall is nothing to keep: the sheet closes with nothing sent.
    if (text.isEmpty() || !send_) {
        Overlays::close(this);
        return;
    }
    startTask(QStringLiteral("NotesQuickRecall.send"), send(text, confidence_));
}

QCoro::Task<void> AiQuickRecallSheet::send(QString text, qint64 rating) {
    QPointer<AiQuickRecallSheet> self(this);
    sending_ = true;
    save_->setLoading(true);
    failure_->hide();
    auto call = send_(text, rating);
    const bool sent = co_await std::move(call);
    if (!self) co_return;
    sending_ = false;
    save_->setLoading(false);
    if (sent) {
        Overlays::close(this, text);
        co_return;
    }
    // The server did not take it: closing now would throw away what the student just recalled
    // without a word, so the sheet stays open with the text and says so; Save tries again and
    // Skip lets it go.
    failure_->setText(QStringLiteral("Not saved — your recall is still here. Check your connection and click Save again, or Skip."));
    failure_->show();
}
