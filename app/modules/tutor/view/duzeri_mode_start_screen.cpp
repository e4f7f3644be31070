/*
 * Builds the page for one mode id and runs that mode through the service of the DuzeriStore found
 * in the app scope. The button and Ctrl+Enter both lead to start(), which marks the page busy,
 * clears the last answer and launches a coroutine. A mnemonic or diagram reply comes back to
 * showResult, while the other modes take a chat id from the reply and replace this route with the
 * chat. The page and the store may both go away during a request, so the coroutine holds them
 * through QPointers and tests these after waiting. The mode id decides the texts, the extra
 * choices and the service call.
 */
#include "app/modules/tutor/view/duzeri_mode_start_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_api_exception.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/modules/tutor/tutor.h"
#include "app/modules/tutor/view/duzeri_bubble.h"
#include "app/modules/tutor/view/duzeri_mermaid_view.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/tutor/view/duzeri_accent.h"
#include <QKeyEvent>
#include <QPlainTextEdit>
#include "app/widgets/page_scroll.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/status_strip.h"

namespace {
// A button label on one line: the button is sized to its whole text.
KitText* duzeriModeOneLine(KitText* text) {
    text->setSingleLine();
    return text;
}
}  // namespace

namespace {

// A segment keeps no selected state of its own: the look is fixed here, and a new choice shows
// because refreshChoices builds the segments anew. The selected one is filled with the accent
// under white text, the others have an 8% tint under accent text.
CustomButton* duzeriSegment(const QString& text, const QString& icon, bool selected, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props p;
    p.text = text;
    p.icon = icon;
    p.height = 36;
    if (selected) {
        p.backgroundColor = &duzeriAccent;
        p.textColor = [](const QObject*) { return QColor(Qt::white); };
    } else {
        p.backgroundColor = [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.08); };
        p.textColor = &duzeriAccent;
    }
    p.onTap = std::move(onTap);
    auto* b = new CustomButton(p, parent);
    b->setAccessibleName(text);
    return b;
}

// The id of the chat a mode start opened: "chat_id", else the "_id" of "chat".
QString duzeriStartedChatId(const Json& reply) {
    const Json& id = json_kit::valueAt(reply, "chat_id");
    // A null chat_id counts as absent and leads on to the nested id. A chat_id that is an empty
    // string does not: it is returned as it is, and the caller takes an empty id as no chat.
    if (!id.is_null()) return json_kit::textForm(id);
    const Json& chat = json_kit::valueAt(reply, "chat");
    const Json& inner = json_kit::valueAt(chat, "_id");
    return inner.is_null() ? QString() : json_kit::textForm(inner);
}

}  // namespace

// The ids tested here are the ones start() branches on, so a new mode needs an entry in both
// places. The button text is also read again by buttonLook, setBusy and showResult, where it
// serves as label, accessible name and heading of the answer.
DuzeriModeStartScreen::Mode DuzeriModeStartScreen::modeFor(const QString& id) {
    if (id == QLatin1String("mnemonic"))
        return {QStringLiteral("🧠 Generates a memorable mnemonic with expansion + clinical hook for any concept."),
                QStringLiteral("e.g., branches of the celiac trunk"), QStringLiteral("Generate mnemonic")};
    if (id == QLatin1String("diagram"))
        return {QStringLiteral("📊 Generates a Mermaid.js flowchart / graph for management algorithms or anatomy."),
                QStringLiteral("e.g., approach to surgical jaundice"), QStringLiteral("Generate diagram")};
    if (id == QLatin1String("roleplay"))
        return {QStringLiteral("🎭 Duzeri plays a patient (you take history) or an examiner (you answer viva questions). Say \"exit roleplay\" to debrief."),
                QStringLiteral("e.g., 60-year-old man with epigastric pain for 3 weeks"), QStringLiteral("Start roleplay")};
    if (id == QLatin1String("osce"))
        return {QStringLiteral("🩺 Structured 8-12 question OSCE viva on any topic. Duzeri grades you 10-point at the end."),
                QStringLiteral("e.g., obstructive jaundice management"), QStringLiteral("Start OSCE viva")};
    if (id == QLatin1String("deep_dive"))
        return {QStringLiteral("🔍 5-section guided walkthrough — Anatomy → Pathology → Clinical → Investigations → Management. Pause-and-resume between sections."),
                QStringLiteral("e.g., Acute pancreatitis"), QStringLiteral("Begin deep dive")};
    return {QString(), QString(), QStringLiteral("Start")};
}

DuzeriModeStartScreen::DuzeriModeStartScreen(QString modeId, QString label, QWidget* parent) : QWidget(parent), modeId_(std::move(modeId)) {
    setObjectName(QStringLiteral("DuzeriModeStartScreen"));
    // Reads the member, because the modeId parameter has already been moved from.
    const Mode mode = modeFor(modeId_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), [](const QObject* c) { return AppTokens::ink(c); }, QStringLiteral("Back"), this);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this)) nav->pop();
    });
    bar->addWidget(back);
    bar->addWidget(new KitText(label, [](const QObject* c) { return AppTokens::titleMd(c); }, this), 1);
    outer->addLayout(bar);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), Space::s12);
    outer->addWidget(page.area, 1);
    // On a wide window the column keeps to 720 in the middle.
    page.area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    content_ = page.body;
    QVBoxLayout* column = page.column;
    // The mode's description in a lightly tinted box outlined in the accent.
    auto* about = new RoundedBox([](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.05); },
                                 [](const QObject* c) { return kit_color::at(duzeriAccent(c), 0.45); }, 12, content_);
    about->setObjectName(QStringLiteral("duzeriModeAbout"));
    auto* aboutLayout = new QVBoxLayout(about);
    aboutLayout->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    aboutLayout->addWidget(new KitText(mode.description, [](const QObject* c) { return AppTokens::body(c); }, about));
    column->addWidget(about);
    if (modeId_ == QLatin1String("roleplay")) {
        column->addWidget(new KitText(QStringLiteral("Duzeri plays:"), [](const QObject* c) { return AppTokens::caption(c); }, content_));
        // These two rows exist for the role-play alone and stay null in other modes.
        // refreshChoices clears them without a check, so it may be called only from here and from
        // the segments it makes.
        roles_ = new QHBoxLayout;
        column->addLayout(roles_);
        column->addWidget(new KitText(QStringLiteral("Difficulty:"), [](const QObject* c) { return AppTokens::caption(c); }, content_));
        difficulties_ = new QHBoxLayout;
        column->addLayout(difficulties_);
        refreshChoices();
    }
    input_ = new sheet_parts::NoteField(mode.hint, 2, 4, content_);
    input_->editor()->setAccessibleName(QStringLiteral("Concept or topic"));
    // Enter types a new line in the 2-4 line field; Ctrl+Enter starts, as in the app's forms.
    input_->editor()->installEventFilter(this);
    column->addWidget(input_);
    CustomButton::Props p;
    // The handler is set once on these props; buttonLook passes it through, and setBusy feeds the
    // button's current props back in, so it survives each change of look.
    p.onTap = [this] { start(); };
    button_ = new CustomButton(buttonLook(false, p), content_);
    button_->setObjectName(QStringLiteral("duzeriModeStart"));
    button_->setAccessibleName(mode.button);
    column->addWidget(button_);
    // An empty slot between the button and the stretch, which showResult fills and clears.
    result_ = new QVBoxLayout;
    column->addLayout(result_);
    column->addStretch();
}

// Rebuilds both rows from role_ and difficulty_, which makes these two fields the single record of
// the choice. Their values go to the service unchanged, while the labels are only for display.
void DuzeriModeStartScreen::refreshChoices() {
    clearLayout(roles_);
    clearLayout(difficulties_);
    // The value is copied into the tap handler because the list it comes from dies with the loop,
    // while the button lives on.
    for (const auto& [value, label, icon] : QList<std::tuple<QString, QString, QString>>{
             {QStringLiteral("patient"), QStringLiteral("Patient"), QStringLiteral("personal_injury")},
             {QStringLiteral("examiner"), QStringLiteral("Examiner"), QStringLiteral("school")}})
        roles_->addWidget(duzeriSegment(label, icon, role_ == value, [this, value = value] {
            role_ = value;
            // This runs inside the tapped segment's own handler, and that segment is among those
            // being cleared, so clearLayout has to leave it alive until the handler returns.
            refreshChoices();
        }, content_), 1);
    for (const auto& [value, label] : QList<QPair<QString, QString>>{
             {QStringLiteral("easy"), QStringLiteral("Easy")}, {QStringLiteral("standard"), QStringLiteral("Standard")}, {QStringLiteral("hard"), QStringLiteral("Hard")}})
        difficulties_->addWidget(duzeriSegment(label, QString(), difficulty_ == value, [this, value = value] {
            difficulty_ = value;
            refreshChoices();
        }, content_), 1);
}

void DuzeriModeStartScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing puts the cursor in the field, so the topic can be typed without a click.
    input_->editor()->setFocus();
}

bool DuzeriModeStartScreen::eventFilter(QObject* watched, QEvent* event) {
    if (input_ && watched == input_->editor() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad; both count.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            start();
            // Swallows the key, so the editor does not also act on it. The press is swallowed even
            // when start() declines, as with an empty field or during a request.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Changes only the look and leaves the rest of the given props alone. Every call builds a new
// content widget that has no parent and is handed over in p.child, so the result has to be given
// to a button and not dropped.
CustomButton::Props DuzeriModeStartScreen::buttonLook(bool busy, CustomButton::Props p) const {
    p.height = 48;
    p.radius = 14;
    // Text, icon and loading state are emptied so that the child is the button's whole content.
    p.text = QString();
    p.icon = QString();
    p.isLoading = false;
    p.backgroundColor = &duzeriAccent;
    auto* inside = new QWidget;
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    const auto white = [](const QObject* c) { return AppTokens::base(c, 700, 15, QColor(Qt::white)); };
    if (busy) {
        row->addWidget(new KitSpinner(16, 2, [](const QObject*) { return QColor(Qt::white); }, inside));
        row->addWidget(duzeriModeOneLine(new KitText(QStringLiteral("Working…"), white, inside)));
    } else {
        auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 18, nullptr, inside);
        sparkle->setFixedColor(Qt::white);
        row->addWidget(sparkle);
        row->addWidget(duzeriModeOneLine(new KitText(modeFor(modeId_).button, white, inside)));
    }
    p.child = inside;
    return p;
}

// Two locks work together: the disabled button stops clicks, and busy_ stops Ctrl+Enter, which
// reaches start() without the button.
void DuzeriModeStartScreen::setBusy(bool busy) {
    busy_ = busy;
    button_->setProps(buttonLook(busy, button_->props()));
    // The visible label sits in the child widget and the button's own text is empty, so the
    // accessible name has to be changed by hand.
    button_->setAccessibleName(busy ? QStringLiteral("Working…") : modeFor(modeId_).button);
    button_->setEnabled(!busy);
}

void DuzeriModeStartScreen::showResult(const QString& text, const QString& mermaid) {
    // The previous answer goes first, so at most one box is shown; start() passes two empty
    // strings to use just this step.
    clearLayout(result_);
    if (text.isEmpty()) return;
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, content_);
    box->setObjectName(QStringLiteral("duzeriModeResultBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(modeId_ == QLatin1String("diagram") ? QStringLiteral("account_tree") : QStringLiteral("psychology"), 20,
                                    &duzeriAccent, box));
    head->addWidget(new KitText(modeFor(modeId_).button, [](const QObject* c) { return AppTokens::titleSm(c); }, box), 1);
    column->addLayout(head);
    SmartContent::Props props;
    props.text = DuzeriBubble::safeMarkdown(text);
    props.format = ContentFormat::markdown;
    props.primaryInk = true;
    props.selectable = true;
    props.fontSize = 12;
    props.prose = {.lineHeight = 1.5, .strongWeight = 0, .codeSize = AppTokens::base(this, 400, 11).size()};
    auto* body = new SmartContent(props, ContentEnv{}, box);
    body->setObjectName(QStringLiteral("duzeriModeResult"));
    column->addWidget(body);
    // 480 is the height limit: a diagram reported as 900 high gets an area of 480, and one
    // reported as 60 gets the minimum of 120.
    if (!mermaid.isEmpty()) column->addWidget(new DuzeriMermaidView(mermaid, 480, box));
    result_->addWidget(box);
}

void DuzeriModeStartScreen::start() {
    const QString text = input_->text().trimmed();
    // Input of spaces alone trims to nothing and starts nothing, and a second start during a
    // request ends here.
    if (text.isEmpty() || busy_) return;
    DuzeriStore* store = AppScope::find<DuzeriStore>(this);
    // Leaves before setBusy, so the button does not get stuck in its working state when there is
    // no store.
    if (!store) return;
    setBusy(true);
    showResult({}, {});
    QPointer<DuzeriModeStartScreen> self(this);
    QPointer<DuzeriStore> guard(store);
    // Copies taken now let the request go out with the choices as they were at the tap, without
    // reading the page from the coroutine.
    const QString mode = modeId_, role = role_, difficulty = difficulty_;
    // The lambda is handed over uncalled. Its captures live in the lambda object and not in the
    // coroutine's frame, so startTask has to keep that object until the task ends.
    startTask(QStringLiteral("tutor mode start"), [self, guard, text, mode, role, difficulty]() -> QCoro::Task<void> {
        if (!guard) co_return;
        // This reference is reached through the store, which may vanish during a wait, so it is
        // used only to create the call and not after a co_await.
        const DuzeriService& service = guard->service();
        try {
            std::optional<Json> reply;
            if (mode == QLatin1String("mnemonic") || mode == QLatin1String("diagram")) {
                auto call = mode == QLatin1String("mnemonic") ? service.mnemonic(text) : service.diagram(text);
                reply = co_await std::move(call);
                if (self) {
                    // Both are references into the reply, which outlives their use here. A null
                    // field becomes an empty string, so a reply without mermaid_source shows its
                    // text and no diagram.
                    const Json& t = json_kit::valueAt(*reply, "text");
                    const Json& m = json_kit::valueAt(*reply, "mermaid_source");
                    self->showResult(t.is_null() ? QString() : json_kit::textForm(t), m.is_null() ? QString() : json_kit::textForm(m));
                }
            } else if (mode == QLatin1String("roleplay") || mode == QLatin1String("osce") || mode == QLatin1String("deep_dive")) {
                // Difficulty comes before role. All three arguments are strings, so swapping them
                // would still compile. The last arm can only be deep_dive, because the enclosing
                // condition admits just three ids.
                auto call = mode == QLatin1String("roleplay") ? service.startRoleplay(difficulty, role, text)
                            : mode == QLatin1String("osce")   ? service.startOsceViva(text)
                                                              : service.startTopicDeepDive(text);
                reply = co_await std::move(call);
                const QString chatId = duzeriStartedChatId(*reply);
                // Without the page, a chat id or a navigator no chat is opened, and control falls
                // through to the usage refresh and the end of the busy state.
                if (self && !chatId.isEmpty()) {
                    if (Navigator* nav = Navigator::of(self)) {
                        // Started here because the co_return below skips the shared refresh
                        // further down.
                        if (guard) startTask(QStringLiteral("tutor mode usage"), guard->refreshUsage());
                        auto replace = nav->pushReplacementNamed(tutor::kChatRoute, QVariantMap{{QStringLiteral("chat_id"), chatId}});
                        co_await std::move(replace);
                        // The page has been replaced and may be gone, so nothing of it is touched
                        // after this wait, not even the busy state.
                        co_return;
                    }
                }
            }
            // Needs only the store, so usage is brought up to date even when the page was closed
            // during the request. An exception from the call skips it.
            if (guard) startTask(QStringLiteral("tutor mode usage"), guard->refreshUsage());
        } catch (const DuzeriApiException& e) {
            // C++ does not allow co_await inside a catch handler, so the message runs as a task of
            // its own and the busy state ends without waiting for it.
            if (self) startTask(QStringLiteral("tutor mode failed"), BottomToast::showSnackBar(self, QStringLiteral("Failed: ") + e.toString(), AppTokens::ink2(self), 4000));
        } catch (const std::exception& e) {
            if (self) startTask(QStringLiteral("tutor mode failed"), BottomToast::showSnackBar(self, QStringLiteral("Failed: ") + QString::fromUtf8(e.what()), AppTokens::ink2(self), 4000));
        }
        // Reached after an answer and after a caught failure alike, which makes a retry possible;
        // the typed topic is still in the field.
        if (self) self->setBusy(false);
    });
}

void DuzeriModeStartScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At a width of 760 the column is capped at 720, leaving 40 to share between the sides; at 759
    // the cap is lifted and the column may use the full width.
    content_->setMaximumWidth(width() >= 760 ? 720 : QWIDGETSIZE_MAX);
}

void DuzeriModeStartScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is looked up at each paint, so a changed theme shows with the next repaint.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
