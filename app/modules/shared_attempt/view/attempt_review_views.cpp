#include "app/modules/shared_attempt/view/attempt_review_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/smart_question_content.h"

namespace {
namespace attempt_review_detail {

KitText::StyleFor reviewStyle(int weight, double size, QColor (*color)(const QObject*), double height = 1.35) {
    return [=](const QObject* c) { return AppTokens::base(c, weight, size, color(c), height); };
}

// One option row of the review: letter circle, text, share; painted in its verdict colours.
class ReviewOptionRow : public QWidget {
public:
    ReviewOptionRow(const AttemptOption& option, AttemptReviewOptions::Verdict verdict, bool showShare, ContentEnv env,
                    QWidget* parent)
        : QWidget(parent), key_(option.key), verdict_(verdict),
          share_(showShare ? option.selectionPercentage : std::nullopt) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14 + 28 + 12, 12, 14, 12);
        row->setSpacing(8);
        auto* col = new QVBoxLayout;
        col->setSpacing(6);
        col->addWidget(new KitText(option.text, reviewStyle(500, 15, &AppTokens::ink, 1.4), this));
        if (!option.image.isEmpty()) col->addWidget(new SmartImage(option.image, 200, QStringLiteral("Option image"), env, this));
        row->addLayout(col, 1);
        if (share_) {
            auto* pct = new KitText(QStringLiteral("%1%").arg(std::lround(*share_)), reviewStyle(700, 13, &AppTokens::muted), this);
            pct->setFixedWidth(44);
            pct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(pct);
        }
        QString name = QStringLiteral("Option %1: %2").arg(option.key, option.text);
        if (verdict == AttemptReviewOptions::Verdict::correct) name += QStringLiteral(", correct answer");
        if (verdict == AttemptReviewOptions::Verdict::wrongChoice) name += QStringLiteral(", your answer, wrong");
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tone = AppTokens::border(this);
        if (verdict_ == AttemptReviewOptions::Verdict::correct) tone = AppTokens::success(this);
        if (verdict_ == AttemptReviewOptions::Verdict::wrongChoice) tone = AppTokens::danger(this);
        const bool marked = verdict_ != AttemptReviewOptions::Verdict::none;
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(tone, marked ? 1.5 : 1));
        p.setBrush(marked ? kit_color::at(tone, 0.08) : AppTokens::surface(this));
        p.drawRoundedRect(box, 12, 12);
        if (share_ && *share_ > 0) {  // the share of students as a faint band from the left
            QRectF band = box.adjusted(1, 1, -1, -1);
            band.setWidth(band.width() * std::clamp(*share_, 0.0, 100.0) / 100.0);
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(marked ? tone : AppTokens::muted(this), 0.07));
            p.drawRoundedRect(band, 11, 11);
        }
        const QRectF circle(14, 12, 28, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(marked ? tone : AppTokens::surface2(this));
        p.drawEllipse(circle);
        if (marked) {
            KitIcon::paint(p, circle, verdict_ == AttemptReviewOptions::Verdict::correct ? QStringLiteral("check")
                                                                                           : QStringLiteral("close"),
                           Qt::white, 18);
        } else {
            p.setFont(AppTokens::base(this, 700, 13).font);
            p.setPen(AppTokens::ink(this));
            p.drawText(circle, Qt::AlignCenter, key_);
        }
    }

private:
    QString key_;
    AttemptReviewOptions::Verdict verdict_;
    std::optional<double> share_;
};

}  // namespace attempt_review_detail
}  // namespace

using namespace attempt_review_detail;

// ---- options ----

AttemptReviewOptions::Verdict AttemptReviewOptions::verdictOf(const AttemptQuestion& q, const AttemptOption& option) {
    if (q.correctOption && !q.correctOption->isEmpty() && option.key == *q.correctOption) return Verdict::correct;
    if (q.selectedOption && option.key == *q.selectedOption && q.isCorrect() == false) return Verdict::wrongChoice;
    return Verdict::none;
}

AttemptReviewOptions::AttemptReviewOptions(const AttemptQuestion& question, ContentEnv env, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AttemptReviewOptions"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // Shares that are all zero mean nobody's answers were counted yet: none are shown.
    const bool anyShare = std::any_of(question.options.begin(), question.options.end(),
                                      [](const AttemptOption& o) { return o.selectionPercentage.value_or(0) > 0; });
    for (const AttemptOption& option : question.options)
        col->addWidget(new ReviewOptionRow(option, verdictOf(question, option), anyShare, env, this));
}

// ---- result strip ----

QString AttemptResultStrip::textFor(const AttemptQuestion& q) {
    const std::optional<bool> verdict = q.isCorrect();
    if (!verdict) return QStringLiteral("Answer saved");
    if (*verdict) return QStringLiteral("Correct");
    return QStringLiteral("Incorrect — the answer is %1").arg(q.correctOption.value_or(QString()));
}

AttemptResultStrip::AttemptResultStrip(const AttemptQuestion& question, QWidget* parent)
    : QWidget(parent), verdict_(question.isCorrect()) {
    setObjectName(QStringLiteral("AttemptResultStrip"));
    setFixedHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    auto color = !verdict_ ? &AppTokens::accent : *verdict_ ? &AppTokens::success : &AppTokens::danger;
    row->addWidget(new KitIconView(!verdict_ ? QStringLiteral("task_alt") : *verdict_ ? QStringLiteral("check_circle")
                                                                                     : QStringLiteral("cancel"),
                                   20, color, this));
    auto* text = new KitText(textFor(question), [color](const QObject* c) { return AppTokens::base(c, 700, 14, color(c)); }, this);
    row->addWidget(text, 1);
    setAccessibleName(textFor(question));
}

void AttemptResultStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = !verdict_ ? AppTokens::accent(this) : *verdict_ ? AppTokens::success(this) : AppTokens::danger(this);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(tone, 0.10));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// ---- distribution ----

AttemptDistributionCard::AttemptDistributionCard(const DistributionWording& wording, QWidget* parent)
    : QWidget(parent), wording_(wording) {
    setObjectName(QStringLiteral("AttemptDistributionCard"));
    new QVBoxLayout(this);
    rebuild();
}

void AttemptDistributionCard::setWording(const DistributionWording& wording) {
    if (wording == wording_) return;
    wording_ = wording;
    rebuild();
}

void AttemptDistributionCard::rebuild() {
    auto* col = static_cast<QVBoxLayout*>(layout());
    clearLayout(col);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(4);
    col->addWidget(new KitText(wording_.headline, reviewStyle(700, 14, &AppTokens::ink), this));
    col->addWidget(new KitText(wording_.body, reviewStyle(400, 13, &AppTokens::ink2), this));
    setAccessibleName(wording_.headline);
    update();
}

void AttemptDistributionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tone = AppTokens::accent(this);
    switch (wording_.tone) {
    case DistributionWording::Tone::success: tone = AppTokens::success(this); break;
    case DistributionWording::Tone::warning: tone = AppTokens::warning(this); break;
    case DistributionWording::Tone::danger: tone = AppTokens::danger(this); break;
    case DistributionWording::Tone::accent: break;
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(tone, 0.3), 1));
    p.setBrush(kit_color::at(tone, 0.06));
    p.drawRoundedRect(box, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(tone);
    p.drawRoundedRect(QRectF(0, 10, 3, height() - 20), 1.5, 1.5);
}

// ---- explanation ----

QWidget* buildExplanationCard(const AttemptQuestion& q, ContentEnv env, double fontSize, QWidget* parent) {
    if (q.explanation.trimmed().isEmpty() && q.conciseExplanation.trimmed().isEmpty() && q.explanationImages.isEmpty())
        return nullptr;
    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); },
                                [](const QObject* c) { return AppTokens::border(c); }, 12, parent);
    card->setObjectName(QStringLiteral("AttemptExplanationCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 16);
    col->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIconView(QStringLiteral("lightbulb"), 18, &AppTokens::accent, card));
    head->addWidget(new KitText(QStringLiteral("Explanation"), reviewStyle(700, 15, &AppTokens::ink), card), 1);
    col->addLayout(head);
    if (!q.conciseExplanation.trimmed().isEmpty()) {
        auto* concise = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, {}, 10, card);
        auto* inner = new QVBoxLayout(concise);
        inner->setContentsMargins(12, 10, 12, 10);
        inner->addWidget(new SmartQuestionContent(q.conciseExplanation, fontSize - 1, env, concise));
        col->addWidget(concise);
    }
    if (!q.explanation.trimmed().isEmpty()) col->addWidget(new SmartQuestionContent(q.explanation, fontSize, env, card));
    for (const QString& url : q.explanationImages) col->addWidget(new SmartImage(url, 320, QStringLiteral("Explanation image"), env, card));
    return card;
}
