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
#include "app/helpers/theme_context.h"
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
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/markdown_chunker.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/table_grid.h"
#include "app/widgets/smart_content/table_scroller.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include "app/modules/tutor/view/duzeri_action_chip.h"
#include <QEvent>

namespace {

constexpr int kDuzeriBubbleRadius = 14;
constexpr int kDuzeriMarkSize = 22;
constexpr int kDuzeriFollowUpTextWidth = 260;
// The student's bubble is never wider than this share of the window.
constexpr double kDuzeriUserShare = 0.78;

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
    p.setBrush(duzeriCodeBackground(this));
    p.setPen(duzeriHairline(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

namespace {

// The diagrams of the last draw that the new one has no place for (the reply lost a fence).
void duzeriBubbleDropUnused(const QList<QPointer<DuzeriMermaidView>>& kept, const QList<QPointer<DuzeriMermaidView>>& inUse) {
    for (const QPointer<DuzeriMermaidView>& view : kept) {
        if (!view || inUse.contains(view)) continue;
        view->hide();
        view->deleteLater();
    }
}

}  // namespace

DuzeriBubble::DuzeriBubble(DuzeriMessage message, bool streaming, Actions actions, QWidget* parent)
    : QWidget(parent), message_(std::move(message)), streaming_(streaming), actions_(std::move(actions)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    column_->setSpacing(Space::s8);
    // Its height is the one its width gives (height for width). Its size hint is no floor: the
    // hint of a long reply is counted at whatever width its text was last laid out to, and as a
    // floor it would leave the conversation thousands of pixels taller than its bubbles, with
    // only empty space in view at its end.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    redraw_ = new QTimer(this);
    redraw_->setSingleShot(true);
    connect(redraw_, &QTimer::timeout, this, [this] {
        if (message_.content != shownText_) rebuild();
    });
    rebuild();
}

void DuzeriBubble::setMessage(const DuzeriMessage& message, bool streaming, Actions actions) {
    const auto offered = [](const Actions& a) {
        return QList<bool>{bool(a.saveSnippet), bool(a.makeFlashcards), bool(a.regenerate), bool(a.followUp)};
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
    // The diagrams drawn so far stay through the rebuild and are handed the new text in their
    // order: a diagram still streaming in keeps its web view and loads its page again as its
    // source grows, instead of starting a web view for every piece of the reply.
    QList<QPointer<DuzeriMermaidView>> diagrams;
    diagrams.swap(diagrams_);
    for (const QPointer<DuzeriMermaidView>& view : diagrams)
        if (view && reply_) reply_->removeWidget(view);
    clearLayout(column_);
    reply_ = nullptr;  // went with the column's items
    shownText_ = message_.content;
    if (streaming_) {
        drawClock_.start();
        measuringDraw_ = true;
        redraw_->start(redrawIntervalMs());
    }
    if (isUser()) {
        // Plain text the student can select and copy, as typed.
        SmartContent::Props props;
        props.text = message_.content;
        props.format = ContentFormat::plain;
        props.primaryInk = true;
        props.selectable = true;
        auto* t = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, this);
        t->setAccessibleName(QStringLiteral("Your message"));
        column_->addWidget(t);
        duzeriBubbleDropUnused(diagrams, diagrams_);
        updateGeometry();
        update();
        return;
    }
    addReplyHeader();
    // The reply's column is indented under the tutor's name.
    reply_ = new QVBoxLayout;
    reply_->setContentsMargins(kDuzeriMarkSize + Space::s8, 0, 0, 0);
    reply_->setSpacing(Space::s8);
    column_->addLayout(reply_);
    if (streaming_ && message_.content.isEmpty()) {
        reply_->addWidget(new DuzeriTypingDots(this));
    } else if (isEmptyReply()) {
        // A reply that ended without a word (an empty answer, a stream cut before it began, or
        // the server keeping the empty reply) would be a blank under the tutor's name for good.
        auto* none = new KitText(QString::fromLatin1(kEmptyReplyText),
                                 [](const QObject* c) { return AppTokens::base(c, 400, 14, AppTokens::ink2(c)); }, this);
        none->setObjectName(QStringLiteral("duzeriEmptyReply"));
        reply_->addWidget(none);
    } else {
        for (const DuzeriReplySegment& part : duzeri_reply_parts::segments(message_.content)) addSegment(part, diagrams);
        if (streaming_) reply_->addWidget(new DuzeriStreamCursor(this), 0, Qt::AlignRight);
    }
    duzeriBubbleDropUnused(diagrams, diagrams_);
    if (!message_.images.isEmpty() && !DuzeriReplyImages::shownUrls(message_.images).isEmpty())
        reply_->addWidget(new DuzeriReplyImages(message_.images, this));
    if (!streaming_) {
        const bool stored = !message_.id.isEmpty() && !message_.id.startsWith(QLatin1String("__tmp"));
        const bool failed = message_.error.has_value() && !message_.error->isEmpty();
        if (stored && !failed && !isEmptyReply()) addIconActions();
        else if (actions_.regenerate) addRetry();
        addChips();
        addFollowUps();
    }
    updateGeometry();
    update();
}

void DuzeriBubble::addReplyHeader() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    // The tutor's mark: a white sparkle on a small square washed from the accent to 70 % of it.
    auto* mark = new RoundedBox(&duzeriAccent, {}, 7, this);
    mark->setFillEnd([](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.70); });
    mark->setObjectName(QStringLiteral("duzeriReplyMark"));
    mark->setFixedSize(kDuzeriMarkSize, kDuzeriMarkSize);
    auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 14, nullptr, mark);
    sparkle->setFixedColor(Qt::white);
    auto* markLayout = new QVBoxLayout(mark);
    markLayout->setContentsMargins(0, 0, 0, 0);
    markLayout->addWidget(sparkle, 0, Qt::AlignCenter);
    row->addWidget(mark);
    row->addWidget(new KitText(QStringLiteral("Duzeri AI"), [](const QObject* c) { return AppTokens::base(c, 700, 13); }, this));
    const QString tier = duzeri_reply_parts::shortModel(message_.model);
    if (!tier.isEmpty() && tier != QLatin1String("Duzeri AI")) {
        auto* pill = new RoundedBox([](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.10); }, {}, 8, this);
        pill->setObjectName(QStringLiteral("duzeriTierPill"));
        auto* pillLayout = new QHBoxLayout(pill);
        pillLayout->setContentsMargins(Space::s6, 1, Space::s6, 1);
        auto* label = new KitText(tier, [](const QObject* c) { return AppTokens::base(c, 600, 11, duzeriAccent(c)); }, pill);
        label->setSingleLine();
        pillLayout->addWidget(label);
        row->addWidget(pill);
    }
    row->addStretch();
    column_->addLayout(row);
}

void DuzeriBubble::addSegment(const DuzeriReplySegment& part, const QList<QPointer<DuzeriMermaidView>>& kept) {
    if (part.kind == DuzeriReplySegment::Kind::markdown) {
        // The content renderer leaves pipe tables to table views: the text between tables goes
        // through it, each table becomes a grid of its own in its place.
        const QList<MarkdownChunk> chunks = MarkdownChunker::split(part.text);
        if (chunks.isEmpty()) return addMarkdown(part.text);
        for (const MarkdownChunk& chunk : chunks) {
            if (!chunk.isTable()) addMarkdown(chunk.text);
            else if (QWidget* table = replyTable(chunk.rows, this)) reply_->addWidget(table);
        }
        return;
    }
    if (part.kind == DuzeriReplySegment::Kind::mermaid) {
        const qsizetype next = diagrams_.size();
        DuzeriMermaidView* view = next < kept.size() && kept[next] ? kept[next].data() : nullptr;
        if (view) view->setSource(part.text);
        else view = new DuzeriMermaidView(part.text, 480, this);
        diagrams_.append(view);
        reply_->addWidget(view);
        return;
    }
    reply_->addWidget(new DuzeriCodeCard(part.language, part.text, this));
}

void DuzeriBubble::addMarkdown(const QString& text) {
    SmartContent::Props props;
    props.text = safeMarkdown(text);
    props.format = ContentFormat::markdown;
    props.primaryInk = true;
    // Selecting waits for the end of the stream: each new piece of text rebuilds the body and
    // would drop a selection under the student's pointer.
    props.selectable = !streaming_;
    props.fontSize = 14.5;
    // A reply's links are marked as links but lead nowhere: the tutor's answer is read here.
    props.followLinks = false;
    props.prose = replyProse();
    auto* content = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, this);
    content->setAccessibleName(QStringLiteral("Duzeri's reply"));
    reply_->addWidget(content);
}

// A reply's table as a grid: a hairline around and between all cells, each column as wide as
// its content (the grid scrolls sideways when wider than the reply), the head row at weight
// 800 and the cells at 13 in the text colour.
QWidget* DuzeriBubble::replyTable(const QList<QStringList>& rows, QWidget* owner) {
    if (rows.isEmpty() || rows.first().isEmpty()) return nullptr;
    TableGrid::Look look;
    look.headerFont = [](const QObject* c) { return AppTokens::base(c, 800, 13).font; };
    look.bodyFont = [](const QObject* c) { return AppTokens::base(c, 400, 13).font; };
    look.headerText = [](const QObject* c) { return AppTokens::ink(c); };
    look.bodyText = [](const QObject* c) { return AppTokens::ink(c); };
    look.rowFill = [](const QObject*, int) { return QColor(Qt::transparent); };
    look.lines = &duzeriHairline;
    look.outline = &duzeriHairline;
    look.columnLines = true;
    look.radius = 0;
    auto* grid = new TableGrid(rows, look);
    grid->setObjectName(QStringLiteral("duzeriReplyTable"));
    return new TableScroller(grid, {}, owner);
}

// The reply's reading look: paragraphs at 1.55, bold and list bullets at 800, inline code at 13
// on the code background, headings 1 to 4 at 21, 18, 16 and 14.5 (weights 900, 800, 800, 700)
// at 1.3, quotes in italic beside a 3 px bar, and links and that bar in the tutor's accent. A
// code block the reply's parts leave in the Markdown (one line, no language) lies on the code
// background inside a hairline, as a code card does, with corners of 10. Inline code keeps the
// paragraph's line height: at 13 × 1.3 its own would be lower than the line it sits in.
ContentTheme::ProseLook DuzeriBubble::replyProse() const {
    const double scale = theme_context::textScale(this);
    ContentTheme::ProseLook prose;
    prose.lineHeight = 1.55;
    prose.strongWeight = 800;
    prose.codeSize = AppTokens::base(this, 400, 13).size();
    prose.headingSizes = {21 * scale, 18 * scale, 16 * scale, 14.5 * scale};
    prose.headingWeights = {900, 800, 800, 700};
    prose.headingLineHeight = 1.3;
    prose.quoteBarWidth = 3;
    prose.bulletWeight = 800;
    prose.codeFill = {kDuzeriCodeLight, kDuzeriCodeDark};
    prose.codeEdge = {kDuzeriHairlineLight, kDuzeriHairlineDark};
    prose.codeRadius = 10;
    prose.accent = {kDuzeriAccentLight, kDuzeriAccentDark};
    return prose;
}

void DuzeriBubble::addIconActions() {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s4);
    const auto icon = [this, row](const QString& name, const QString& label, bool tinted, std::function<void()> act) {
        ColorRole colour = tinted ? ColorRole(&duzeriAccent)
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
    reply_->addLayout(row);
}

// A reply that failed, or that never reached the server's record, has nothing to copy or keep:
// it offers only to ask again.
void DuzeriBubble::addRetry() {
    auto* row = new QHBoxLayout;
    auto* b = new IconButton(QStringLiteral("refresh"), &duzeriAccent, QStringLiteral("Retry"), this);
    b->setAccessibleName(QStringLiteral("Retry"));
    connect(b, &IconButton::clicked, this, [act = actions_.regenerate] { act(); });
    row->addWidget(b);
    row->addStretch();
    reply_->addLayout(row);
}

void DuzeriBubble::addChips() {
    if (message_.actions.isEmpty()) return;
    auto* holder = new QWidget(this);
    auto* flow = new ChipFlowLayout(holder, Space::s6);
    for (const Json& a : message_.actions)
        if (a.is_object()) flow->addWidget(new DuzeriActionChip(DuzeriAction::fromJson(a), holder));
    reply_->addWidget(holder);
}

void DuzeriBubble::addFollowUps() {
    if (message_.suggestedFollowups.isEmpty()) return;
    auto* holder = new QWidget(this);
    auto* flow = new ChipFlowLayout(holder, Space::s6);
    for (const QString& f : message_.suggestedFollowups) {
        CustomButton::Props p;
        p.text = f;
        p.icon = QStringLiteral("subdirectory_arrow_right");
        p.outlined = true;
        p.height = 30;
        p.radius = 15;
        p.fontSize = 12;
        p.textColor = &duzeriAccent;
        p.backgroundColor = [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.05); };
        p.borderColor = [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.30); };
        p.onTap = [this, f] {
            // A copy runs: the follow-up sends, and the sent message gives this bubble new
            // actions while the old one would still be running.
            if (const auto followUp = actions_.followUp) followUp(f);
        };
        auto* b = new CustomButton(p, holder);
        b->setObjectName(QStringLiteral("duzeriFollowUp"));
        b->setAccessibleName(f);
        b->setProperty("textMayBeCut", true);
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // The question is cut with an ellipsis past 260 px; the arrow and padding come on top.
        b->setMaximumWidth(kDuzeriFollowUpTextWidth + 56);
        flow->addWidget(b);
    }
    reply_->addWidget(holder);
}

bool DuzeriBubble::isEmptyReply() const {
    return !isUser() && !streaming_ && message_.content.trimmed().isEmpty() && DuzeriReplyImages::shownUrls(message_.images).isEmpty();
}

int DuzeriBubble::redrawIntervalMs() const { return int(std::clamp<qint64>(4 * lastDrawMs_, kStreamRedrawMs, 5000)); }

// The student's bubble: a rounded tint of the ink (black at 4.5 % light, white at 7 % dark).
void DuzeriBubble::paintEvent(QPaintEvent*) {
    if (measuringDraw_) {
        // The first paint after a rebuild ends its layout: a long reply costs more to draw, so
        // the next draw waits longer and drawing keeps a small share of the window's time.
        measuringDraw_ = false;
        lastDrawMs_ = drawClock_.elapsed();
        if (streaming_ && redraw_->isActive()) redraw_->start(redrawIntervalMs());
    }
    if (!isUser()) return;  // a reply is drawn on the page itself
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDuzeriBubbleRadius, kDuzeriBubbleRadius);
    p.fillPath(path, AppTokens::isDark(this) ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 11));
}

void DuzeriBubble::fitToWindow() {
    if (!isUser() || !window()) return;
    const int most = int(window()->width() * kDuzeriUserShare);
    if (maximumWidth() != most) setMaximumWidth(most);
}

bool DuzeriBubble::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) fitToWindow();
    return QWidget::eventFilter(watched, event);
}

void DuzeriBubble::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isUser()) return;
    // The window may be resized at any time: the bubble follows its width.
    if (watchedWindow_ != window()) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    fitToWindow();
}
