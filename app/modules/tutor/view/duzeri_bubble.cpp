#include "app/modules/tutor/view/duzeri_bubble.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {

constexpr int kDuzeriBubbleRadius = 14;

CustomButton* duzeriSmallButton(const QString& text, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = text;
    p.icon = icon;
    p.outlined = true;
    p.height = 30;
    p.radius = 15;
    p.fontSize = 12;
    p.textColor = [](const QObject* c) { return AppTokens::accent(c); };
    p.borderColor = [](const QObject* c) { return AppTokens::border(c); };
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(text);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return b;
}

}  // namespace

DuzeriBubble::DuzeriBubble(DuzeriMessage message, bool streaming, Actions actions, QWidget* parent)
    : QWidget(parent), message_(std::move(message)), streaming_(streaming), actions_(std::move(actions)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    column_->setSpacing(Space::s8);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    rebuild();
}

void DuzeriBubble::setMessage(const DuzeriMessage& message, bool streaming, Actions actions) {
    const auto offered = [](const Actions& a) {
        return QList<bool>{bool(a.saveSnippet), bool(a.makeFlashcards), bool(a.regenerate), bool(a.followUp), bool(a.runAction)};
    };
    const bool sameShape = message.id == message_.id && streaming == streaming_ && message.savedSnippet == message_.savedSnippet &&
                           message.actions.size() == message_.actions.size() &&
                           message.suggestedFollowups == message_.suggestedFollowups && offered(actions) == offered(actions_);
    message_ = message;
    streaming_ = streaming;
    actions_ = std::move(actions);
    if (sameShape && message.content == shownText_) return;
    rebuild();
}

QString DuzeriBubble::safeMarkdown(const QString& content) {
    // A reply may name an image by any URL; only web images are fetched, never a local file or
    // another scheme.
    static const QRegularExpression image(QStringLiteral(R"(!\[([^\]]*)\]\(\s*<?([^)\s>]*)>?[^)]*\))"));
    QString out;
    qsizetype last = 0;
    auto it = image.globalMatch(content);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString url = m.captured(2).trimmed().toLower();
        const bool web = url.startsWith(QLatin1String("https://")) || url.startsWith(QLatin1String("http://"));
        out += content.mid(last, m.capturedStart() - last);
        out += web ? m.captured(0) : m.captured(1);
        last = m.capturedEnd();
    }
    return out + content.mid(last);
}

void DuzeriBubble::rebuild() {
    clearLayout(column_);
    shownText_ = message_.content;
    const bool user = isUser();
    const QString text = message_.content.isEmpty() && streaming_ ? QStringLiteral("…") : message_.content;
    if (user) {
        auto* t = new KitText(text, [](const QObject* c) { return AppTokens::base(c, 500, 14, AppTokens::onAccent(c)); }, this);
        t->setAccessibleName(QStringLiteral("Your message"));
        column_->addWidget(t);
    } else {
        SmartContent::Props props;
        props.text = safeMarkdown(text);
        props.format = ContentFormat::markdown;
        props.primaryInk = true;
        props.selectable = !streaming_;
        auto* content = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, this);
        content->setAccessibleName(QStringLiteral("Duzeri's reply"));
        column_->addWidget(content);
    }
    if (!user && !streaming_) {
        if (!message_.suggestedFollowups.isEmpty() && actions_.followUp) {
            for (const QString& f : message_.suggestedFollowups)
                column_->addWidget(duzeriSmallButton(f, QStringLiteral("subdirectory_arrow_right"), [this, f] { actions_.followUp(f); }, this));
        }
        if (!message_.actions.isEmpty() && actions_.runAction) {
            auto* chips = new QHBoxLayout;
            chips->setSpacing(Space::s6);
            for (const Json& a : message_.actions) {
                if (!a.is_object()) continue;
                const QString label = json_kit::textForm(json_kit::valueAt(a, "display"));
                auto* chip = duzeriSmallButton(label, QString(), [this, a] { actions_.runAction(a); }, this);
                chip->setEnabled(json_kit::valueAt(a, "known") != Json(false));
                chips->addWidget(chip);
            }
            chips->addStretch();
            column_->addLayout(chips);
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s6);
        if (actions_.saveSnippet)
            row->addWidget(duzeriSmallButton(message_.savedSnippet ? QStringLiteral("Saved") : QStringLiteral("Save snippet"),
                                             message_.savedSnippet ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                                             actions_.saveSnippet, this));
        if (actions_.makeFlashcards) row->addWidget(duzeriSmallButton(QStringLiteral("Flashcards"), QStringLiteral("style"), actions_.makeFlashcards, this));
        if (actions_.regenerate) row->addWidget(duzeriSmallButton(QStringLiteral("Regenerate"), QStringLiteral("refresh"), actions_.regenerate, this));
        row->addStretch();
        column_->addLayout(row);
    }
    updateGeometry();
    update();
}

// A rounded box behind the message: accent for the student's, the raised surface for the tutor's.
void DuzeriBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDuzeriBubbleRadius, kDuzeriBubbleRadius);
    p.fillPath(path, isUser() ? AppTokens::accent(this) : AppTokens::surface2(this));
    if (!isUser()) {
        p.setPen(AppTokens::border(this));
        p.drawPath(path);
    }
}
