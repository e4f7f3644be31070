/*
 * Takes a concept doubt from the student, posts it and replaces the form with the new thread. The
 * text stays in the fields, label_ holds the chosen tag, and posting_ is true while a request is
 * on its way. The button and Ctrl+Enter lead to submit(), which checks the input, locks the form
 * through setPosting(true), waits for the headers and then the reply, and unlocks the form again
 * if the screen still exists. drawLabels() rebuilds the tag chips from label_ and posting_.
 */
#include "app/modules/discussion/view/discussion_concept_compose_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/api_service/discussion_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/discussion/store/discussion_failure_text.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/discussion.h"
#include "app/modules/discussion/store/discussion_concept_compose.h"
#include "app/modules/discussion/store/discussion_labels.h"
#include "app/modules/discussion/view/discussion_home_views.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace cc = discussion_concept_compose;
using sheet_parts::CtaButton;

namespace {

// A field's name in bold with a muted hint beside it.
QHBoxLayout* labelRow(const QString& name, const QString& hint, QWidget* parent) {
    // The texts belong to `parent`, but the layout itself has no owner until the caller adds it to
    // the column.
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(sheet_parts::text(name, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c).withColor(AppTokens::ink(c))); }, parent));
    auto* h = new KitText(hint, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, parent);
    h->setSingleLine();
    // The hint takes the rest of the width and sits at the bottom, level with the foot of the
    // larger name.
    row->addWidget(h, 1, Qt::AlignBottom);
    return row;
}

}  // namespace

DiscussionConceptComposeScreen::DiscussionConceptComposeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionConceptComposeScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(discussion_home_views::backBar(QStringLiteral("Ask a concept doubt"), this));
    const PageScroll body = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    page->addWidget(body.area, 1);
    // The form keeps the content width, centred at the top of a wider window.
    auto* centring = new QHBoxLayout;
    centring->setContentsMargins(0, 0, 0, 0);
    QWidget* host = new QWidget(body.area->widget());
    host->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const double maxWidth = ResponsiveHelper::contentMaxWidth(this);
    // An infinite width means no limit, and infinity can't be converted to int, so the cap is set
    // only for a finite value.
    if (std::isfinite(maxWidth)) host->setMaximumWidth(int(maxWidth));
    centring->addStretch(1);
    // The stretches of 1, 1000 and 1 give the form nearly all the width until it meets its cap;
    // what is left is then shared by the two sides. In 1002 px with a cap of 700, about 151 px
    // stay free on each side.
    centring->addWidget(host, 1000);
    centring->addStretch(1);
    body.column->addLayout(centring);
    body.column->addStretch(1);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);

    auto* info = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, [](const QObject* c) { return AppTokens::accentSoft(c); }, 12, host);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    infoRow->setSpacing(Space::s8);
    infoRow->addWidget(new KitIconView(QStringLiteral("psychology"), 20, [](const QObject* c) { return AppTokens::accent(c); }, info), 0, Qt::AlignTop);
    infoRow->addWidget(sheet_parts::text(QStringLiteral("Free-form concept doubts go to AI + the community. Other students can reply, faculty can verify."),
                                         [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink(c)); }, info), 1);
    column->addWidget(info);

    column->addLayout(labelRow(QStringLiteral("Doubt title"), QStringLiteral("e.g. \u201CClass III vs IV shock differentiator\u201D"), host));
    title_ = new KitTextField(QString(), host);
    // Holds for typed and pasted text alike, so the counter below can't pass the limit.
    title_->lineEdit()->setMaxLength(cc::kTitleMax);
    title_->lineEdit()->setAccessibleName(QStringLiteral("Doubt title"));
    column->addWidget(title_);
    auto* counter = new KitText(QStringLiteral("0/%1").arg(cc::kTitleMax), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, host);
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter->setObjectName(QStringLiteral("DiscussionConceptTitleCounter"));
    // size() counts UTF-16 units, so a character outside the basic plane, as many emoji are, adds
    // 2 to the counter.
    connect(title_->lineEdit(), &QLineEdit::textChanged, counter, [counter](const QString& t) { counter->setText(QStringLiteral("%1/%2").arg(t.size()).arg(cc::kTitleMax)); });
    column->addWidget(counter);

    column->addLayout(labelRow(QStringLiteral("Topic (optional)"), QStringLiteral("e.g. Shock, Burns, Pancreas"), host));
    topic_ = new KitTextField(QString(), host);
    topic_->lineEdit()->setMaxLength(cc::kTopicMax);
    topic_->lineEdit()->setAccessibleName(QStringLiteral("Topic"));
    column->addWidget(topic_);

    column->addLayout(labelRow(QStringLiteral("Your doubt"), QStringLiteral("Explain what you're confused about. Markdown supported."), host));
    body_ = new sheet_parts::NoteField(QString(), 5, 7, host);
    body_->editor()->setAccessibleName(QStringLiteral("Your doubt"));
    // QPlainTextEdit has no maximum length, so anything past kBodyMax is cut after the change. The
    // cut is made at the end of the text, wherever the new characters went in.
    connect(body_->editor(), &QPlainTextEdit::textChanged, body_, [e = body_->editor()] {
        if (e->toPlainText().size() <= cc::kBodyMax) return;
        // setPlainText() emits textChanged again; the blocker keeps this handler from being
        // entered a second time.
        const QSignalBlocker block(e);
        e->setPlainText(e->toPlainText().left(cc::kBodyMax));
        // setPlainText() puts the cursor at the start, and the student would go on typing there.
        e->moveCursor(QTextCursor::End);
    });
    column->addWidget(body_);

    column->addWidget(sheet_parts::text(QStringLiteral("Tag your doubt (optional)"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, host));
    labelBox_ = new QWidget(host);
    // drawLabels() fills this layout, so the box and its layout have to exist before the call
    // below.
    new ChipFlowLayout(labelBox_, Space::s6);
    column->addWidget(labelBox_);
    drawLabels();

    post_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Post doubt"), QStringLiteral("send"), [this] {
        // submit() doesn't test posting_ itself, so a second post is stopped here while the first
        // is on its way.
        if (!posting_) startTask(QStringLiteral("discussion concept post"), submit());
    }, 48, host);
    post_->setAccessibleName(QStringLiteral("Post doubt"));
    post_->setObjectName(QStringLiteral("DiscussionConceptPost"));
    column->addWidget(post_);
    sheet_parts::submitOnCtrlEnter(this, post_);
    // Waits until the event loop runs again, when the constructor has finished. The line edit is
    // the timer's context, so nothing is called if it has been destroyed by then.
    QTimer::singleShot(0, title_->lineEdit(), [e = title_->lineEdit()] { e->setFocus(); });
}

void DiscussionConceptComposeScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Clears the box and builds the chips anew, since a chip's kind, its accessible name and whether
// it can be pressed all depend on label_ and posting_.
void DiscussionConceptComposeScreen::drawLabels() {
    clearLayout(labelBox_->layout());
    for (const auto& l : discussion_labels::all()) {
        const bool on = l.key == label_;
        const QString key = l.key;
        auto* chip = new CtaButton(on ? CtaButton::Kind::accent : CtaButton::Kind::outline, l.text, l.icon, [this, key] {
            if (posting_) return;
            // A tap on the chosen tag drops it and a tap on another replaces it, so at most one is
            // held, and an empty label_ means none.
            label_ = label_ == key ? QString() : key;
            drawLabels();
        }, 32, labelBox_);
        // The choice is otherwise shown by the button's look alone, so it is also put into words
        // for screen readers.
        chip->setAccessibleName(QStringLiteral("Label: ") + l.text + (on ? QStringLiteral(", selected") : QString()));
        chip->setActive(!posting_);
        labelBox_->layout()->addWidget(chip);
    }
}

// The body becomes read-only instead of disabled, so its text can still be scrolled and selected.
// The chips are redrawn because they read posting_ when they are built, which is why it is set
// first.
void DiscussionConceptComposeScreen::setPosting(bool posting) {
    posting_ = posting;
    title_->setEnabled(!posting);
    topic_->setEnabled(!posting);
    body_->editor()->setReadOnly(posting);
    post_->setLoading(posting);
    post_->setLabel(posting ? QStringLiteral("Posting…") : QStringLiteral("Post doubt"));
    drawLabels();
}

QCoro::Task<void> DiscussionConceptComposeScreen::submit() {
    // The screen may be closed during either wait, so `self` is tested after each co_await before
    // a member is touched.
    QPointer<DiscussionConceptComposeScreen> self(this);
    // Read once before the first wait, so the text that passed the check is the text that is sent.
    // label_ is read later, but the chips ignore taps while posting_ is set.
    const QString title = title_->text(), topic = topic_->text(), body = body_->text();
    // Returns before setPosting(true), so the form stays open for editing while the toast gives
    // the reason.
    if (const auto refusal = cc::refusal(title, body)) {
        startTask(QStringLiteral("discussion concept toast"), BottomToast::showBottomToastOverlay(AppTokens::warning(this), this, *refusal));
        co_return;
    }
    setPosting(true);
    // Declared outside the try because a refused reply and an exception both end in the toast
    // below.
    QString failure;
    try {
        auto headers = ApiService().standardHeaders(ApiService::TokenMode::WhenPresent);
        const HttpHeaders h = co_await std::move(headers);
        if (!self) co_return;
        auto send = DiscussionApi().createConcept(cc::requestBody(title, topic, body, label_), h);
        const DiscussionReply reply = co_await std::move(send);
        if (!self) co_return;
        const cc::Outcome outcome = cc::read(reply);
        if (outcome.ok) {
            QVariantMap args;
            // A successful reply without a thread id still opens the route, only with no
            // arguments.
            if (!outcome.threadId.isEmpty()) args.insert(QStringLiteral("discussionId"), outcome.threadId);
            if (Navigator* nav = Navigator::of(this))
                startTask(QStringLiteral("discussion concept open"), [nav = QPointer<Navigator>(nav), args]() -> QCoro::Task<void> {
                    if (!nav) co_return;
                    auto open = nav->pushReplacementNamed(discussion::threadRoute(), args);
                    co_await std::move(open);
                });
            // The task started above may already have taken the screen away, hence another test.
            if (self) setPosting(false);
            co_return;
        }
        failure = outcome.error;
    } catch (const std::exception& e) {
        // A transport's own text ("Connection refused, uri=…") is for the log, not the student.
        failure = discussion_failure_text::forStudent(QString::fromUtf8(e.what()));
    }
    // An exception thrown by a wait skips the tests inside the try, so the screen is checked once
    // more here.
    if (!self) co_return;
    startTask(QStringLiteral("discussion concept toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, QStringLiteral("Could not post: ") + failure));
    // Unlocks the form with its text and tag untouched, so the student can try again.
    setPosting(false);
}
