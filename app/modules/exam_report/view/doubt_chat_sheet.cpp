/*
 * Lays out a chat over one question and redraws it from DoubtChatSession, which holds the
 * messages, the error and the loading and sending states. Each `changed` signal runs refresh(),
 * which rebuilds the bubbles, picks the page to show and updates the error strip and the Send
 * button. Input goes the other way: the composer's text passes through sendComposer() to the
 * session and comes back on screen by the next refresh(). The widgets keep no chat state of their
 * own, so a new kind of state belongs in the session.
 */
#include "app/modules/exam_report/view/doubt_chat_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/doubt_chat_session.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

using namespace sheet_parts;
using report_view_parts::textStyle;

namespace {

// Stands in for the thread while it is empty and not loading.
const QString kHint = QStringLiteral(
    "Ask anything about this question — what the correct answer means, why a distractor is wrong, the underlying concept.");

// One cited item: its icon and title in the type's colour on a light tint of it. It goes nowhere
// yet; a tap says what it would open.
class CitationChip : public Tappable {
public:
    CitationChip(DoubtCitation citation, QWidget* parent) : Tappable(parent), citation_(std::move(citation)) {
        // The look holds a colour role, not a colour; paintEvent() resolves it on each paint, so
        // the chip follows the theme.
        look_ = DoubtChatSheet::citationLook(citation_.type);
        setObjectName(QStringLiteral("citationChip"));
        setAccessibleName(citation_.title);
        setCursor(Qt::PointingHandCursor);
    }
    // The 18 is the 14 px icon and 4 px before the text; a title 100 px wide thus asks for 118 px
    // and the two side paddings. Beyond 200 px in all, the chip stops growing and paintEvent()
    // elides the title.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return QSize(qMin(200, Space::s8 * 2 + 18 + fm.horizontalAdvance(citation_.title)), 28);
    }

protected:
    // Hides QWidget::font() so that sizeHint() measures with the very font paintEvent() draws
    // with; if the two differed, titles would be cut or leave a gap.
    QFont font() const { return AppTokens::base(this, 600, 12).font; }
    void tap() override { report_view_parts::toast(this, DoubtChatSheet::citationMessage(citation_.type, citation_.title)); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = look_.color(this);
        // Half a pixel inwards, so the 1 px outline falls on whole pixels and is not clipped at
        // the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kit_color::at(c, 0.30), 1));
        p.setBrush(kit_color::at(c, 0.12));
        p.drawRoundedRect(box, 8, 8);
        KitIcon::paint(p, QRectF(Space::s8, (height() - 14) / 2.0, 14, 14), look_.icon, c, 14);
        p.setPen(c);
        p.setFont(font());
        // Takes off the same paddings and icon room that sizeHint() added; the two sums must
        // change together.
        const QRectF textBox(Space::s8 + 18, 0, width() - Space::s8 * 2 - 18, height());
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font()).elidedText(citation_.title, Qt::ElideRight, int(textBox.width())));
        paintFocusRing(p, box, 8);
    }

private:
    DoubtCitation citation_;
    DoubtChatSheet::CitationLook look_;
};

// A row that lays its children out left to right and wraps them onto new lines.
class WrapRow : public QWidget {
public:
    explicit WrapRow(QWidget* parent) : QWidget(parent) {}
    // The row becomes the parent and owner. The list keeps plain pointers in the order of adding,
    // so an item must not be deleted before the row.
    void add(QWidget* w) {
        w->setParent(this);
        items_ << w;
    }
    // Makes the enclosing layout ask heightForWidth(); otherwise it would keep the height
    // sizeHint() guesses for 240 px and wrapped lines could be cut off.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return QSize(240, place(240, false)); }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    // Measures and places with the same arithmetic, so the height promised to the layout is the
    // height used; only `apply` moves the items. Take a width of 240, a gap of 6 and items 120,
    // 100 and 90 wide, all 28 high: the first two end at 226, the third would end at 322 and wraps
    // to y = 34, and the result is 62. An empty row gives 0.
    int place(int width, bool apply) const {
        int x = 0, y = 0, line = 0;
        for (QWidget* w : items_) {
            const QSize s = w->sizeHint();
            // The x > 0 test keeps an item wider than the row on the line it starts; without it,
            // such a first item would leave an empty line above itself.
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += line + Space::s6;
                line = 0;
            }
            if (apply) w->setGeometry(x, y, s.width(), s.height());
            x += s.width() + Space::s6;
            line = qMax(line, s.height());
        }
        return y + line;
    }
    QList<QWidget*> items_;
};

}  // namespace

// Length counts UTF-16 units: a title of exactly 40 stays whole, one of 41 loses its last unit and
// gains the ellipsis.
QString DoubtChatSheet::citationMessage(const QString& type, const QString& title) {
    const QString shown = title.size() > 40 ? title.left(40) + QStringLiteral("…") : title;
    return QStringLiteral("Open ") + type + QStringLiteral(": ") + shown;
}

// Types match exactly, case included. The last line catches the rest, so a citation of an unknown
// type still gets a usable chip.
DoubtChatSheet::CitationLook DoubtChatSheet::citationLook(const QString& type) {
    if (type == QLatin1String("mcq")) return {QStringLiteral("quiz"), &AppTokens::warning};
    if (type == QLatin1String("notes")) return {QStringLiteral("menu_book"), &AppTokens::accent};
    if (type == QLatin1String("video")) return {QStringLiteral("play_circle"), &AppTokens::success};
    return {QStringLiteral("link"), &AppTokens::muted};
}

// The session is a child of the sheet and ends with it. All widgets must exist before the
// refresh() near the end, which writes to the list, the error strip and the Send button.
DoubtChatSheet::DoubtChatSheet(QString questionId, std::optional<QString> userExamId, ExamAnalyticsApi api, QWidget* parent)
    : QWidget(parent), session_(new DoubtChatSession(std::move(questionId), std::move(userExamId), api, this)) {
    setObjectName(QStringLiteral("doubtChatSheet"));
    setAccessibleName(QStringLiteral("Ask a follow-up"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, 0, Space::s4, Space::s4);
    col->setSpacing(Space::s8);
    col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);

    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    header->addWidget(new KitIconView(QStringLiteral("forum"), 22, &AppTokens::accent, this));
    header->addWidget(text(QStringLiteral("Ask a follow-up"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this), 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeChat"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, [this] { kit_host::close(this); });
    header->addWidget(close);
    col->addLayout(header);
    col->addWidget(new BorderLine(this));

    auto* bodyHost = new QWidget(this);
    // One of three pages shows at a time: spinner, hint or thread. refresh() does the choosing.
    body_ = new QStackedLayout(bodyHost);
    spinnerPage_ = new QWidget(bodyHost);
    auto* spinnerCol = new QVBoxLayout(spinnerPage_);
    spinnerCol->addWidget(new KitSpinner(28, 3, &AppTokens::accent, spinnerPage_), 0, Qt::AlignCenter);
    body_->addWidget(spinnerPage_);
    hintPage_ = new QWidget(bodyHost);
    auto* hintCol = new QVBoxLayout(hintPage_);
    hintCol->setContentsMargins(Space::s24, 0, Space::s24, 0);
    auto* hint = new KitText(kHint, textStyle(500, 13.5, &AppTokens::muted), hintPage_);
    hint->setObjectName(QStringLiteral("chatHint"));
    hint->setAlignment(Qt::AlignCenter);
    hintCol->addStretch(1);
    hintCol->addWidget(hint);
    hintCol->addStretch(1);
    body_->addWidget(hintPage_);
    auto scroll = PageScroll::make(bodyHost, QMargins(0, Space::s8, 0, Space::s8), Space::s12);
    list_ = scroll.area;
    list_->setObjectName(QStringLiteral("chatMessages"));
    listColumn_ = scroll.column;
    body_->addWidget(list_);
    col->addWidget(bodyHost, 1);

    errorStrip_ = new TintBox(&AppTokens::danger, 0.12, 0.0, 10, this);
    errorStrip_->setObjectName(QStringLiteral("chatError"));
    auto* errorRow = new QHBoxLayout(errorStrip_);
    errorRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    errorRow->setSpacing(Space::s8);
    errorRow->addWidget(new KitIconView(QStringLiteral("error_outline"), 18, &AppTokens::danger, errorStrip_));
    errorText_ = new KitText(QString(), textStyle(600, 12.5, &AppTokens::danger), errorStrip_);
    errorRow->addWidget(errorText_, 1);
    // Hidden, it takes no room in the column; refresh() shows it only while the session has an
    // error text.
    errorStrip_->hide();
    col->addWidget(errorStrip_);
    col->addWidget(new BorderLine(this));

    auto* composerRow = new QHBoxLayout;
    composerRow->setSpacing(Space::s8);
    composer_ = new NoteField(QStringLiteral("Type a question…"), 1, 4, this);
    composer_->setObjectName(QStringLiteral("chatComposer"));
    composer_->setAccessibleName(QStringLiteral("Type a question"));
    composerRow->addWidget(composer_, 1);
    send_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Send"), QStringLiteral("send"), [this] { sendComposer(); }, 44, this);
    send_->setObjectName(QStringLiteral("chatSend"));
    send_->setAccessibleName(QStringLiteral("Send"));
    composerRow->addWidget(send_, 0, Qt::AlignBottom);
    col->addLayout(composerRow);
    // Tab goes from Close straight to the composer and then to Send, although the thread's view
    // was made between them.
    setTabOrder(close, composer_);
    setTabOrder(composer_, send_);
    // Focus given to the sheet itself lands in the editor, ready for typing.
    setFocusProxy(composer_->editor());
    keepCentred(this, 720);
    submitOnCtrlEnter(this, send_);

    // Connected before open(), so a change signalled while the thread starts loading is drawn too.
    // The refresh() in between draws the session's state as it stands before that.
    connect(session_, &DoubtChatSession::changed, this, &DoubtChatSheet::refresh);
    refresh();
    session_->open();
}

void DoubtChatSheet::sendComposer() {
    // When the session refuses the text, it stays in the composer; only an accepted message clears
    // the field.
    if (!session_->send(composer_->text())) return;
    composer_->setText(QString());
}

void DoubtChatSheet::refresh() {
    const auto& messages = session_->messages();
    // The whole thread is rebuilt on each change, so no pointer to a bubble may be kept across a
    // refresh().
    clearLayout(listColumn_);
    for (const DoubtChatMessage& m : messages) listColumn_->addWidget(bubble(m, list_->widget()));
    // Added again after the bubbles each time; it takes the spare height, so a short thread sits
    // at the top.
    listColumn_->addStretch(1);
    // Messages win over the loading state: once the thread holds one, the list stays in view and
    // the spinner no longer replaces it.
    if (!messages.isEmpty()) body_->setCurrentWidget(list_);
    else body_->setCurrentWidget(session_->loading() ? spinnerPage_ : hintPage_);
    errorText_->setText(session_->errorText());
    // Independent of the page above: an error can stand under the thread as well as under the
    // hint.
    errorStrip_->setVisible(!session_->errorText().isEmpty());
    send_->setLoading(session_->sending());
    if (!messages.isEmpty()) scrollToEnd();
}

QWidget* DoubtChatSheet::bubble(const DoubtChatMessage& message, QWidget* parent) {
    // Any role other than "user" is drawn as the tutor's.
    const bool mine = message.role == QLatin1String("user");
    auto* row = new QWidget(parent);
    row->setObjectName(mine ? QStringLiteral("studentBubble") : QStringLiteral("tutorBubble"));
    row->setAccessibleName((mine ? QStringLiteral("You: ") : QStringLiteral("Tutor: ")) + message.text);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Space::s8);
    auto* box = new TintBox(mine ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::surface3), 1.0, 0.0, 14, row);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* body = new KitText(message.text, mine ? textStyle(500, 13.5, kit_color::fixed(Qt::white)) : textStyle(500, 13.5, &AppTokens::ink), box);
    body->setObjectName(QStringLiteral("bubbleText"));
    inner->addWidget(body);
    // The bubble gets three parts of the row and the blank side one, so in a row of 600 px it may
    // take about 450; from there on 560 is the limit, which keeps lines readable on wide windows.
    box->setMaximumWidth(560);
    if (mine) {
        h->addStretch(1);
        h->addWidget(box, 3);
        // The student's row ends here, without avatar or citations, even if the message carries
        // some.
        return row;
    }
    auto* avatar = new IconBadge(QStringLiteral("auto_awesome"), &AppTokens::accent,
                                 [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.15); }, 28, 16, 14, row);
    h->addWidget(avatar, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->setSpacing(Space::s6);
    side->addWidget(box);
    if (!message.citations.isEmpty()) {
        side->addWidget(report_view_parts::line(QStringLiteral("See also"), textStyle(700, 11.5, &AppTokens::muted), row));
        auto* chips = new WrapRow(row);
        // Each chip owns a copy of its citation, so it does not depend on the session keeping this
        // message.
        for (const DoubtCitation& c : message.citations) chips->add(new CitationChip(c, chips));
        side->addWidget(chips);
    }
    h->addLayout(side, 3);
    h->addStretch(1);
    return row;
}

void DoubtChatSheet::scrollToEnd() {
    // After the new bubbles are laid out, glide to the bottom.
    QPointer<QScrollArea> list(list_);
    // Waits for the next turn of the event loop, since the scroll bar's maximum does not count the
    // new bubbles yet. With the list as context, the call is dropped if the list is destroyed
    // first.
    QTimer::singleShot(0, list_, [list] {
        if (!list || !list->isVisible()) return;
        QScrollBar* bar = list->verticalScrollBar();
        // Runs from the present position to the maximum read now, then deletes itself. The bar is
        // the receiver of the connection, so no value is set on a destroyed bar.
        auto* glide = new QVariantAnimation(list);
        glide->setDuration(200);
        glide->setEasingCurve(QEasingCurve::OutCubic);
        glide->setStartValue(bar->value());
        glide->setEndValue(bar->maximum());
        QObject::connect(glide, &QVariantAnimation::valueChanged, bar, [bar](const QVariant& v) { bar->setValue(v.toInt()); });
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// The ids are taken by value, so they live in the coroutine and the caller need not keep them.
// `context` is used only before the wait. In a window 800 px high the sheet gets 600; without a
// context its height is not fixed.
QCoro::Task<void> DoubtChatSheet::open(QWidget* context, QString questionId, std::optional<QString> userExamId, ExamAnalyticsApi api) {
    auto* sheet = new DoubtChatSheet(std::move(questionId), std::move(userExamId), api);
    // Three quarters of the window: the thread has room however short it is.
    if (QWidget* w = context ? context->window() : nullptr) sheet->setFixedHeight(int(w->height() * 0.75));
    auto shown = kit_host::showSheet(context, sheet);
    co_await std::move(shown);
}
