#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_mermaid_view.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/image_loader.h"
#include "app/modules/tutor/view/duzeri_reply_images.h"
#include "app/modules/tutor/view/duzeri_stream_cursor.h"
#include "app/modules/tutor/view/duzeri_typing_dots.h"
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

DuzeriCodeCard::DuzeriCodeCard(QString language, QString source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s12);
    column->setSpacing(Space::s6);
    auto* strip = new QHBoxLayout;
    auto* label = new KitText(language.isEmpty() ? QStringLiteral("code") : language, [](const QObject* c) {
        TextStyle t = AppTokens::base(c, 500, 11, AppTokens::muted(c));
        t.font.setFamily(QStringLiteral("monospace"));
        t.font.setStyleHint(QFont::Monospace);
        return t;
    }, this);
    strip->addWidget(label, 1);
    copy_ = duzeriSmallButton(QStringLiteral("Copy"), QStringLiteral("content_copy"), [this] { copy(); }, this);
    strip->addWidget(copy_);
    column->addLayout(strip);
    QString shown = source_;
    while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
    auto* code = new KitText(shown, [](const QObject* c) {
        TextStyle t = AppTokens::base(c, 400, 13, AppTokens::ink(c));
        t.font.setFamily(QStringLiteral("monospace"));
        t.font.setStyleHint(QFont::Monospace);
        return t;
    }, this);
    code->setAccessibleName(QStringLiteral("Code"));
    column->addWidget(code);
}

void DuzeriCodeCard::copy() {
    QGuiApplication::clipboard()->setText(source_);
    setCopied(true);
    // Each copy starts its own timer; the first to end brings "Copy" back.
    QTimer::singleShot(1400, this, [this] { setCopied(false); });
}

void DuzeriCodeCard::setCopied(bool copied) {
    if (copied_ == copied) return;
    copied_ = copied;
    CustomButton::Props p = copy_->props();
    p.text = copied ? QStringLiteral("Copied") : QStringLiteral("Copy");
    p.icon = copied ? QStringLiteral("check") : QStringLiteral("content_copy");
    copy_->setProps(p);
    copy_->setAccessibleName(p.text);
}

// The code background with a hairline border.
void DuzeriCodeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTokens::isDark(this);
    p.setBrush(dark ? QColor(0xFF1E1F26) : QColor(0xFFF4F4F6));
    p.setPen(dark ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 15));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

DuzeriBubble::DuzeriBubble(DuzeriMessage message, bool streaming, Actions actions, QWidget* parent)
    : QWidget(parent), message_(std::move(message)), streaming_(streaming), actions_(std::move(actions)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    column_->setSpacing(Space::s8);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    redraw_ = new QTimer(this);
    redraw_->setSingleShot(true);
    connect(redraw_, &QTimer::timeout, this, [this] {
        if (message_.content != shownText_) rebuild();
    });
    rebuild();
}

void DuzeriBubble::setMessage(const DuzeriMessage& message, bool streaming, Actions actions) {
    const auto offered = [](const Actions& a) {
        return QList<bool>{bool(a.saveSnippet), bool(a.makeFlashcards), bool(a.regenerate), bool(a.followUp), bool(a.runAction)};
    };
    const bool sameShape = message.id == message_.id && streaming == streaming_ && message.savedSnippet == message_.savedSnippet &&
                           message.images == message_.images &&
                           message.actions.size() == message_.actions.size() &&
                           message.suggestedFollowups == message_.suggestedFollowups && offered(actions) == offered(actions_);
    message_ = message;
    streaming_ = streaming;
    actions_ = std::move(actions);
    if (sameShape && message.content == shownText_) return;
    // More streamed text soon after the last draw waits for the timer, which draws the newest.
    if (sameShape && streaming && redraw_->isActive()) return;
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
    if (streaming_) {
        drawClock_.start();
        measuringDraw_ = true;
        redraw_->start(redrawIntervalMs());
    }
    if (isUser()) {
        auto* t = new KitText(message_.content, [](const QObject* c) { return AppTokens::base(c, 500, 14, AppTokens::ink(c)); }, this);
        t->setAccessibleName(QStringLiteral("Your message"));
        column_->addWidget(t);
        updateGeometry();
        update();
        return;
    }
    addReplyHeader();
    if (streaming_ && message_.content.isEmpty()) {
        column_->addWidget(new DuzeriTypingDots(this));
    } else {
        for (const DuzeriReplySegment& part : duzeri_reply_parts::segments(message_.content)) addSegment(part);
        if (streaming_) column_->addWidget(new DuzeriStreamCursor(this), 0, Qt::AlignRight);
    }
    if (!message_.images.isEmpty() && !DuzeriReplyImages::shownUrls(message_.images).isEmpty())
        column_->addWidget(new DuzeriReplyImages(message_.images, this));
    if (!streaming_) {
        const bool stored = !message_.id.isEmpty() && !message_.id.startsWith(QLatin1String("__tmp"));
        const bool failed = message_.error.has_value() && !message_.error->isEmpty();
        if (stored && !failed) addIconActions();
        addChips();
        addFollowUps();
    }
    updateGeometry();
    update();
}

void DuzeriBubble::addReplyHeader() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s6);
    row->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 16, [](const QObject* c) { return AppTokens::accent(c); }, this));
    row->addWidget(new KitText(QStringLiteral("Duzeri AI"), [](const QObject* c) { return AppTokens::base(c, 700, 13); }, this));
    const QString tier = duzeri_reply_parts::shortModel(message_.model);
    if (tier != QLatin1String("Duzeri AI"))
        row->addWidget(new KitText(tier, [](const QObject* c) { return AppTokens::base(c, 600, 11, AppTokens::accent(c)); }, this));
    row->addStretch();
    column_->addLayout(row);
}

void DuzeriBubble::addSegment(const DuzeriReplySegment& part) {
    if (part.kind == DuzeriReplySegment::Kind::markdown) {
        SmartContent::Props props;
        props.text = safeMarkdown(part.text);
        props.format = ContentFormat::markdown;
        props.primaryInk = true;
        props.selectable = !streaming_;
        auto* content = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, this);
        content->setAccessibleName(QStringLiteral("Duzeri's reply"));
        column_->addWidget(content);
        return;
    }
    if (part.kind == DuzeriReplySegment::Kind::mermaid && !streaming_) {
        column_->addWidget(new DuzeriMermaidView(part.text, 480, this));
        return;
    }
    // A diagram still streaming in shows its source until the reply ends.
    column_->addWidget(new DuzeriCodeCard(part.kind == DuzeriReplySegment::Kind::mermaid ? QStringLiteral("mermaid") : part.language, part.text, this));
}

void DuzeriBubble::addIconActions() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s4);
    const auto icon = [this, row](const QString& name, const QString& label, bool tinted, std::function<void()> act) {
        ColorRole colour = tinted ? ColorRole([](const QObject* c) { return AppTokens::accent(c); })
                                  : ColorRole([](const QObject* c) { return kit_color::at(AppTokens::ink(c), 0.55); });
        auto* b = new IconButton(name, colour, label, this);
        b->setAccessibleName(label);
        connect(b, &IconButton::clicked, this, [act] { act(); });
        row->addWidget(b);
    };
    const QString content = message_.content;
    icon(QStringLiteral("content_copy"), QStringLiteral("Copy"), false, [this, content] {
        QGuiApplication::clipboard()->setText(content);
        startTask(QStringLiteral("tutor copy message"), BottomToast::showSnackBar(this, QStringLiteral("Copied to clipboard"), AppTokens::ink2(this), 1000));
    });
    if (actions_.saveSnippet)
        icon(message_.savedSnippet ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
             message_.savedSnippet ? QStringLiteral("Saved") : QStringLiteral("Save snippet"), message_.savedSnippet, actions_.saveSnippet);
    if (actions_.makeFlashcards) icon(QStringLiteral("style"), QStringLiteral("Generate flashcards"), false, actions_.makeFlashcards);
    if (actions_.regenerate) icon(QStringLiteral("refresh"), QStringLiteral("Regenerate"), false, actions_.regenerate);
    row->addStretch();
    column_->addLayout(row);
}

void DuzeriBubble::addChips() {
    if (message_.actions.isEmpty()) return;
    auto* chips = new QHBoxLayout;
    chips->setSpacing(Space::s6);
    for (const Json& a : message_.actions) {
        if (!a.is_object()) continue;
        const QString label = json_kit::textForm(json_kit::valueAt(a, "display"));
        auto* chip = duzeriSmallButton(label, QString(), [this, a] {
            if (actions_.runAction) actions_.runAction(a);
        }, this);
        chip->setEnabled(json_kit::valueAt(a, "known") != Json(false) && bool(actions_.runAction));
        chips->addWidget(chip);
    }
    chips->addStretch();
    column_->addLayout(chips);
}

void DuzeriBubble::addFollowUps() {
    for (const QString& f : message_.suggestedFollowups) {
        auto* b = duzeriSmallButton(f, QStringLiteral("subdirectory_arrow_right"), [this, f] {
            if (actions_.followUp) actions_.followUp(f);
        }, this);
        b->setProperty("textMayBeCut", true);
        b->setMaximumWidth(320);
        column_->addWidget(b);
    }
}

// A rounded box behind the message: accent for the student's, the raised surface for the tutor's.
int DuzeriBubble::redrawIntervalMs() const { return int(std::clamp<qint64>(4 * lastDrawMs_, kStreamRedrawMs, 5000)); }

void DuzeriBubble::paintEvent(QPaintEvent*) {
    if (measuringDraw_) {
        // The first paint after a rebuild ends its layout: a long reply costs more to draw, so
        // the next draw waits longer and drawing keeps a small share of the window's time.
        measuringDraw_ = false;
        lastDrawMs_ = drawClock_.elapsed();
        if (streaming_ && redraw_->isActive()) redraw_->start(redrawIntervalMs());
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDuzeriBubbleRadius, kDuzeriBubbleRadius);
    const QColor userTint = AppTokens::isDark(this) ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 11);
    p.fillPath(path, isUser() ? userTint : AppTokens::surface2(this));
    if (!isUser()) {
        p.setPen(AppTokens::border(this));
        p.drawPath(path);
    }
}
