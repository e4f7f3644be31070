#include "app/modules/timed_exam/view/exam_option_card.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/rounded_frame_painter.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "app/widgets/smart_content/content_format.h"

namespace {
namespace option_card_detail {
constexpr double kOptionRadius = 16;
}  // namespace option_card_detail
}  // namespace
using namespace option_card_detail;

ExamOptionCard::ExamOptionCard(const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, ContentEnv env,
                               QWidget* parent)
    : Tappable(parent), env_(env), value_(option.value.value_or(QString())), chosen_(chosen), onTap_(std::move(onTap)) {
    setFocusPolicy(Qt::StrongFocus);
    // Enter and Space choose this option only while its ring shows that the keys are on it:
    // after a click the card keeps the focus unseen, and Enter must not change the answer then.
    setPressKeysNeedRing(true);
    setCheckable(true);
    setChecked(chosen);
    const QString title = decodeHtmlEntities(option.answerTitle.value_or(QString()));
    setText(QStringLiteral("%1. %2").arg(value_, title));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(10);
    label_ = new KitText(text(), [](const QObject* c) { return AppTokens::base(c, 400, 15, AppTokens::ink(c)); }, this);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label_);
    setChosen(chosen);
    setPicture(option.answerImage.value_or(QString()));
}

void ExamOptionCard::setOption(const AnswerOptionWithShare& option, bool chosen) {
    value_ = option.value.value_or(QString());
    const QString shown = QStringLiteral("%1. %2").arg(value_, decodeHtmlEntities(option.answerTitle.value_or(QString())));
    setText(shown);
    label_->setText(shown);
    setPicture(option.answerImage.value_or(QString()));
    setChosen(chosen);
}

void ExamOptionCard::setPicture(const QString& url) {
    if (url == pictureUrl_ && (picture_ || url.isEmpty())) {
        if (picture_) picture_->setAccessibleName(QStringLiteral("Option %1 image").arg(value_));
        return;
    }
    if (picture_) {
        picture_->hide();
        picture_->deleteLater();
        picture_ = nullptr;
    }
    pictureUrl_ = url;
    if (url.isEmpty()) return;
    auto* picture = new ZoomableExamImage(url, questionLook_.optionImageHeight, heroTag_.isEmpty() ? url : heroTag_, env_.images, this);
    picture->setAccessibleName(QStringLiteral("Option %1 image").arg(value_));
    if (questionLook_.optionImageMaxFittedZoom > 0) picture->setMaxFittedZoom(questionLook_.optionImageMaxFittedZoom);
    static_cast<QVBoxLayout*>(layout())->addWidget(picture, 0, Qt::AlignHCenter);
    picture_ = picture;
    applyWidthShares();
}

void ExamOptionCard::setHeroTag(const QString& tag) {
    heroTag_ = tag;
    if (auto* picture = qobject_cast<ZoomableExamImage*>(picture_)) picture->setHeroTag(tag.isEmpty() ? pictureUrl_ : tag);
}

void ExamOptionCard::setQuestionLook(const QuestionLook& look) {
    const bool newHeight = look.optionImageHeight != questionLook_.optionImageHeight;
    questionLook_ = look;
    // The picture's box takes its height when it is made: a picture already shown is made again.
    if (newHeight && picture_) {
        const QString url = pictureUrl_;
        pictureUrl_.clear();
        setPicture(url);
    }
    if (auto* picture = qobject_cast<ZoomableExamImage*>(picture_); picture && look.optionImageMaxFittedZoom > 0)
        picture->setMaxFittedZoom(look.optionImageMaxFittedZoom);
    applyWidthShares();
}

void ExamOptionCard::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    applyWidthShares();
}

// The text and the picture take their shares of the window's width (never more than the card).
void ExamOptionCard::applyWidthShares() {
    const QWidget* w = window();
    const int windowWidth = w && w != this ? w->width() : width();
    if (questionLook_.optionTextWidthShare > 0)
        label_->setMaximumWidth(std::max(1, int(windowWidth * questionLook_.optionTextWidthShare)));
    if (picture_ && questionLook_.optionImageWidthShare > 0 && width() > 0) {
        const int inner = std::max(1, width() - 40);
        picture_->setFixedWidth(std::clamp(int(windowWidth * questionLook_.optionImageWidthShare), 1, inner));
    }
}

void ExamOptionCard::setChosen(bool chosen) {
    chosen_ = chosen;
    setChecked(chosen);
    const QString title = text().section(QStringLiteral(". "), 1);
    setAccessibleName(QStringLiteral("Option %1: %2%3").arg(value_, title, chosen ? QStringLiteral(", chosen") : QString()));
    const ColorRole chosenText = look_.text;
    label_->setStyleFor([chosen, chosenText](const QObject* c) {
        if (!chosen) return AppTokens::base(c, 400, 15, AppTokens::ink(c));
        return AppTokens::base(c, 700, 15, chosenText ? chosenText(c) : AppTokens::accent(c));
    });
    update();
}

void ExamOptionCard::setChosenLook(ChosenLook look) {
    look_ = std::move(look);
    setChosen(chosen_);
}

void ExamOptionCard::tap() {
    if (onTap_) onTap_();
}

void ExamOptionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double pen = chosen_ ? 1.5 : 0.84;
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    QColor fill = chosen_ ? (look_.fill ? look_.fill(this) : AppTokens::accentSoft(this)) : AppTokens::surface(this);
    if (hovered() && !chosen_) fill = AppTokens::surface2(this);
    const QColor edge = chosen_ ? (look_.border ? look_.border(this) : AppTokens::accent(this)) : AppTokens::border(this);
    RoundedFramePainter::paint(p, box, kOptionRadius, fill, edge, pen);
    // Inside the border, apart from it: on the card's edge the ring would pass for "chosen".
    paintInnerFocusRing(p, box, kOptionRadius, 4);
}

// Only Space and Enter belong to the card (while its ring shows); arrows, letters and digits are
// the exam's keys and go on to the screen wherever the focus is.
void ExamOptionCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: Tappable::keyPressEvent(event); return;
    default: event->ignore();
    }
}
