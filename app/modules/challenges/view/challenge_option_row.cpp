#include "app/modules/challenges/view/challenge_option_row.h"

#include "app/modules/challenges/store/challenge_log.h"
#include "app/modules/challenges/view/challenge_image.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {
constexpr int kOptionPad = 12;
constexpr int kOptionBadge = 30;
constexpr int kOptionTextMaxWidth = 480;  // the text's measure, however wide the card
}  // namespace

ChallengeOptionRow::Look ChallengeOptionRow::lookFor(const QString& label, const std::optional<QString>& selected, const QString& correctOption,
                                                     bool revealing) {
    const bool isSelected = selected && *selected == label;
    if (revealing) {
        if (label == correctOption) return Look::correct;
        if (isSelected) return Look::wrong;
        return Look::normal;
    }
    return isSelected ? Look::selected : Look::normal;
}

ChallengeOptionRow::ChallengeOptionRow(ChallengeOption option, Look look, bool answered, std::function<void(QString)> onPick, QWidget* parent,
                                       ImageLoader* loader, bool rich)
    : Tappable(parent), option_(std::move(option)), look_(look), answered_(answered), onPick_(std::move(onPick)) {
    setObjectName(QStringLiteral("option") + option_.label);
    setAccessibleName(QStringLiteral("Option ") + option_.label + QStringLiteral(": ") + option_.text);
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    if (rich) {
        SmartContent::Props props;
        props.text = option_.text;
        props.fontSize = 15;
        props.primaryInk = true;
        props.followLinks = false;
        content_ = new SmartContent(props, ContentEnv{loader, nullptr}, this);
        content_->setObjectName(QStringLiteral("optionContent"));
        // A click on the text is a click on the row.
        content_->setAttribute(Qt::WA_TransparentForMouseEvents);
        content_->setFocusPolicy(Qt::NoFocus);
    }
    if (!option_.imageUrl.isEmpty()) {
        qCInfo(lcChallenge).noquote() << "ChallengeQuestionCard.optionImage letter=" + option_.label + " url=" + option_.imageUrl;
        image_ = new ChallengeImage(ChallengeImage::Kind::option, option_.imageUrl, loader, this);
        // A click on the picture is a click on the row.
        image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void ChallengeOptionRow::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeParts();
}

// The row places its text and picture by hand, so no layout hears when they change their
// size: the text lays itself out again once it meets the window's text size (a card is built
// before it is placed), a picture arrives. The row then asks its column for its new height and
// places them again; a text scale or font change of its own plain text does the same.
bool ChallengeOptionRow::event(QEvent* event) {
    const bool handled = Tappable::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest:
        updateGeometry();
        placeParts();
        break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::ParentChange:
        updateGeometry();
        update();
        break;
    default: break;
    }
    return handled;
}

void ChallengeOptionRow::placeParts() {
    const int left = 2 * kOptionPad + kOptionBadge;
    const int text = textHeight(width());
    if (content_) {
        // Centred beside the badge when alone, at the top over a picture.
        const int top = image_ ? kOptionPad : std::max(kOptionPad, (height() - text) / 2);
        content_->setGeometry(left, top, textWidth(width()), text);
    }
    if (image_) image_->setGeometry(left, kOptionPad + text + 8, textWidth(width()), image_->height());
}

int ChallengeOptionRow::textHeight(int width) const {
    if (content_) return content_->heightForWidth(textWidth(width));
    const QFontMetrics fm(AppTokens::body(this).font);
    return fm.boundingRect(QRect(0, 0, textWidth(width), 10000), Qt::TextWordWrap, option_.text).height();
}

void ChallengeOptionRow::tap() {
    if (!answered_ && onPick_) onPick_(option_.label);
}

int ChallengeOptionRow::textWidth(int width) const {
    const int room = std::max(40, width - 3 * kOptionPad - kOptionBadge);
    return content_ ? std::min(room, kOptionTextMaxWidth) : room;
}

int ChallengeOptionRow::heightForWidth(int width) const {
    const int text = textHeight(width) + (image_ ? 8 + image_->height() : 0);
    return std::max(kOptionBadge, text) + 2 * kOptionPad;
}

QSize ChallengeOptionRow::sizeHint() const { return {420, heightForWidth(420)}; }

// A rounded box in the state's fill and border; the letter in a circle at the left, the text
// wrapped beside it.
void ChallengeOptionRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppTokens::surface(this), border = AppTokens::border(this), letter = AppTokens::ink(this);
    switch (look_) {
    case Look::selected: fill = AppTokens::accentSoft(this); border = AppTokens::accent(this); letter = AppTokens::accent(this); break;
    case Look::correct: fill = AppTokens::successSoft(this); border = AppTokens::success(this); letter = AppTokens::success(this); break;
    case Look::wrong: fill = AppTokens::dangerSoft(this); border = AppTokens::danger(this); letter = AppTokens::danger(this); break;
    case Look::normal: break;
    }
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(border, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(box, 12, 12);
    if (hovered() && tappable()) {
        QColor veil = AppTokens::ink(this);
        veil.setAlphaF(0.04);
        p.fillRect(box.adjusted(2, 2, -2, -2), veil);
    }
    paintFocusRing(p, box, 12);
    const QRectF badge(kOptionPad, (height() - kOptionBadge) / 2.0, kOptionBadge, kOptionBadge);
    p.setPen(QPen(border, 1.2));
    p.setBrush(AppTokens::scaffold(this));
    p.drawEllipse(badge);
    TextStyle key = AppTokens::caption(this);
    key.font.setWeight(QFont::Bold);
    p.setFont(key.font);
    p.setPen(letter);
    p.drawText(badge, Qt::AlignCenter, option_.label);
    if (content_) return;  // the text draws itself
    p.setFont(AppTokens::body(this).font);
    p.setPen(AppTokens::ink(this));
    // With a picture the text stands at the top and the picture under it.
    const QRect textBox(2 * kOptionPad + kOptionBadge, kOptionPad, textWidth(width()), image_ ? textHeight(width()) : height() - 2 * kOptionPad);
    p.drawText(textBox, (image_ ? Qt::AlignTop : Qt::AlignVCenter) | Qt::AlignLeft | Qt::TextWordWrap, option_.text);
}
