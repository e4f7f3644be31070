/*
 * Builds two screens over the same kind of service: the list of past days, one page at a time, and
 * the revision of one day, which a tapped entry opens as its own page. Each widget keeps its state
 * in a few flags and an optional payload, and its rebuild() turns that state into widgets. Results
 * arrive in load(), which awaits the service, checks that the widget still exists, stores the
 * answer and rebuilds. The list loads on its first show and again after a verified phone, a page
 * change or reload(); the revision loads once.
 */
#include "app/modules/sprint/view/sprint_history_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/sprint/view/sprint_otp_dialog.h"
#include "app/modules/sprint/view/sprint_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

using sheet_parts::CtaButton;
using namespace sprint_parts;

namespace {

ColorRole historyRole(QColor (*token)(const QObject*)) { return [token](const QObject* c) { return token(c); }; }

// A centred large emoji over a muted line (the empty and sign-in states).
void historyNotice(QVBoxLayout* column, QWidget* parent, const QString& emoji, const QString& line, const QString& name) {
    column->addSpacing(24);
    column->addWidget(text(emoji, [](const QObject* c) { return AppTokens::base(c, 400, 44); }, parent, name + QStringLiteral("Emoji"), Qt::AlignCenter));
    column->addWidget(text(line, sized(13.5, 400, SprintTone::muted), parent, name, Qt::AlignCenter));
}

}  // namespace

SprintHistoryView::SprintHistoryView(VadozavoDorezuService service, QWidget* parent) : QWidget(parent), service_(std::move(service)) {
    setObjectName(QStringLiteral("SprintHistoryView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 4, 0, 0);
    column_->setSpacing(10);
    rebuild();
}

void SprintHistoryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Set once and not reset: showing the tab again keeps the list as it is, without a new
    // request.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("sprint history"), load());
}

// Derives the state from the flags, and the order of the tests matters. loading_ comes first
// because the payload of the previous load is kept while a new one runs. needsVerification_ comes
// before the payload test because a player who is not verified may have no payload either, which
// would read as a failure. After these, payload_ is known to be set, so the empty and list states
// may dereference it.
SprintHistoryView::Shows SprintHistoryView::shows() const {
    if (loading_) return Shows::loading;
    if (needsVerification_) return Shows::verification;
    if (!payload_) return Shows::failed;
    return payload_->history.isEmpty() ? Shows::empty : Shows::list;
}

QCoro::Task<void> SprintHistoryView::reload() {
    auto run = load();
    co_await std::move(run);
}

QCoro::Task<void> SprintHistoryView::load() {
    // The guarded pointer turns null if the view is destroyed during a request, so each await on
    // the service is followed by a test of it before a member is touched.
    QPointer<SprintHistoryView> self(this);
    loading_ = true;
    rebuild();
    auto check = service_.isLoggedIn();
    const bool in = co_await std::move(check);
    if (!self) co_return;
    if (!in) {
        // payload_ and page_ stay as they are; the flag holds until a load finds the player logged
        // in and clears it.
        needsVerification_ = true;
        loading_ = false;
        rebuild();
        co_return;
    }
    auto call = service_.history(page_);
    std::optional<SprintHistoryPayload> payload = co_await std::move(call);
    if (!self) co_return;
    // An empty result is stored as well: it replaces the old page and makes shows() answer failed.
    // The three members are set before rebuild(), which reads them through shows().
    payload_ = std::move(payload);
    needsVerification_ = false;
    loading_ = false;
    rebuild();
}

QCoro::Task<void> SprintHistoryView::verify() {
    QPointer<SprintHistoryView> self(this);
    auto flow = SprintOtpDialog::run(this, service_);
    const bool verified = co_await std::move(flow);
    // Without a verified phone nothing has changed, so the prompt is still there. After a success
    // load() checks the login again and only then asks for the history.
    if (!self || !verified) co_return;
    auto run = load();
    co_await std::move(run);
}

void SprintHistoryView::toPage(int page) {
    // Page 1 is the lower bound; there is no upper check here, since the pager offers Older only
    // below totalPages.
    page_ = std::max(1, page);
    startTask(QStringLiteral("sprint history page"), load());
}

void SprintHistoryView::rebuild() {
    clear(column_);
    switch (shows()) {
    case Shows::loading:
        column_->addSpacing(32);
        column_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        break;
    case Shows::verification: {
        historyNotice(column_, this, QStringLiteral("📱"), QStringLiteral("Verify your mobile to access past Vadozavo Dorezu attempts + revision."),
                      QStringLiteral("verifyLine"));
        // The notice has just added space, emoji and line. Inserting before the last item puts the
        // title between emoji and line: with three items count() - 1 is 2, the place of the line,
        // which moves down.
        column_->insertWidget(column_->count() - 1,
                              text(QStringLiteral("Sync history with your phone"), inkStyle(16, 800), this, QStringLiteral("verifyTitle"), Qt::AlignCenter));
        auto* go = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Verify with OTP"), QStringLiteral("sms"),
                                 [this] { startTask(QStringLiteral("sprint verify"), verify()); }, 44, this);
        go->setObjectName(QStringLiteral("verifyButton"));
        go->setAccessibleName(QStringLiteral("Verify with OTP"));
        column_->addWidget(go, 0, Qt::AlignHCenter);
        break;
    }
    case Shows::failed:
        column_->addSpacing(24);
        column_->addWidget(text(QStringLiteral("Could not load history. Pull to retry."), sized(13.5, 400, SprintTone::muted), this, QStringLiteral("historyFailed"),
                                Qt::AlignCenter));
        break;
    case Shows::empty:
        historyNotice(column_, this, QStringLiteral("💭"), QStringLiteral("No quiz attempts yet. Take today's quiz to see your history here."),
                      QStringLiteral("historyEmpty"));
        break;
    case Shows::list:
        addStats(*payload_);
        for (int i = 0; i < payload_->history.size(); ++i) addEntry(payload_->history[i], i);
        if (payload_->totalPages > 1) addPager(*payload_);
        break;
    }
}

void SprintHistoryView::addStats(const SprintHistoryPayload& p) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const QList<QPair<QString, QString>> tiles{{QString::number(p.totalQuizzes), QStringLiteral("Quizzes")},
                                               {QString::number(p.avgMarks, 'f', 1), QStringLiteral("Avg Marks")},
                                               {QString::number(p.bestMarks), QStringLiteral("Best Score")}};
    const QStringList names{QStringLiteral("statQuizzes"), QStringLiteral("statAvg"), QStringLiteral("statBest")};
    // tiles and names run in parallel: the name at i belongs to the tile at i, so an entry added
    // to one list needs its partner in the other.
    for (int i = 0; i < tiles.size(); ++i) {
        // card() returns the tile and hands back its inner layout through the pointer, which is
        // why c starts as null.
        QVBoxLayout* c = nullptr;
        QWidget* tile = card(this, &c, names[i], {}, {}, 12);
        c->setSpacing(2);
        c->addWidget(text(tiles[i].first, sized(20, 900, SprintTone::accent), tile, names[i] + QStringLiteral("Value"), Qt::AlignCenter));
        c->addWidget(text(tiles[i].second.toUpper(), sized(10.5, 700, SprintTone::muted), tile, names[i] + QStringLiteral("Label"), Qt::AlignCenter));
        row->addWidget(tile, 1);
    }
    column_->addLayout(row);
}

void SprintHistoryView::addEntry(const SprintHistoryEntry& e, int index) {
    // Copied for the handler, because e refers into payload_, which a later load replaces. The new
    // screen also takes service_ by value, so it does not depend on this view's member.
    const QString date = e.quizDate;
    auto* entry = new TapBox(historyRole(&AppTokens::surface), historyRole(&AppTokens::border), 1, 14,
                             // A plain page without a route name: it is reached only from here.
                             [this, date] { kit_host::openPage(this, new SprintRevisionScreen(service_, date), QString()); }, this);
    entry->setObjectName(QStringLiteral("entry%1").arg(index));
    entry->setAccessibleName(QStringLiteral("Daily Sprint ") + date);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 10, 14, 10);
    row->setSpacing(12);
    const auto [day, month] = SprintRules::dateBadge(e.quizDate);
    auto* badge = new RoundedBox(historyRole(&AppTokens::accentSoft), ColorRole(), 10, entry);
    badge->setFixedSize(48, 48);
    auto* bl = new QVBoxLayout(badge);
    bl->setContentsMargins(0, 4, 0, 4);
    bl->setSpacing(0);
    bl->addWidget(text(day, sized(16, 900, SprintTone::accent, 1.1), badge, entry->objectName() + QStringLiteral("Day"), Qt::AlignCenter));
    bl->addWidget(text(month, sized(10, 800, SprintTone::accent, 1.1), badge, entry->objectName() + QStringLiteral("Month"), Qt::AlignCenter));
    row->addWidget(badge);
    auto* mid = new QVBoxLayout;
    mid->setSpacing(2);
    mid->addWidget(text(QStringLiteral("Daily Sprint"), inkStyle(14, 800), entry));
    mid->addWidget(text(QStringLiteral("%1/%2 correct · %3").arg(e.score).arg(e.total).arg(SprintRules::fmtDuration(e.timeTaken)), sized(12, 500, SprintTone::muted),
                        entry, entry->objectName() + QStringLiteral("Line")));
    row->addLayout(mid, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(text(SprintRules::signedMarks(e.marks), sized(16, 900, SprintRules::marksTone(e.marks)), entry, entry->objectName() + QStringLiteral("Marks"),
                          Qt::AlignRight | Qt::AlignVCenter));
    // Counts four marks a question, so a day of 10 questions reads "of 40" under the marks won.
    right->addWidget(text(QStringLiteral("of %1").arg(e.total * 4), sized(11, 500, SprintTone::muted), entry, entry->objectName() + QStringLiteral("Of"),
                          Qt::AlignRight | Qt::AlignVCenter));
    row->addLayout(right);
    column_->addWidget(entry);
}

void SprintHistoryView::addPager(const SprintHistoryPayload& p) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    // Whether a button appears depends on page_, the page asked for, while the text shows the
    // numbers from the payload. Page 1 of 3 gives only Older, page 2 both, page 3 only Newer.
    if (page_ > 1) {
        auto* newer = new CtaButton(CtaButton::Kind::link, QStringLiteral("Newer"), QStringLiteral("arrow_back"), [this] { toPage(page_ - 1); }, 36, this);
        newer->setObjectName(QStringLiteral("newerButton"));
        newer->setAccessibleName(QStringLiteral("Newer"));
        row->addWidget(newer);
    }
    row->addWidget(text(QStringLiteral("Page %1 of %2").arg(p.page).arg(p.totalPages), sized(12, 500, SprintTone::muted), this, QStringLiteral("pageLine")));
    if (page_ < p.totalPages) {
        auto* older = new CtaButton(CtaButton::Kind::link, QStringLiteral("Older"), QString(), [this] { toPage(page_ + 1); }, 36, this);
        older->setTrailingIcon(QStringLiteral("arrow_forward"));
        older->setMinimumWidth(older->sizeHint().width() + 26);  // room for the trailing arrow
        older->setObjectName(QStringLiteral("olderButton"));
        older->setAccessibleName(QStringLiteral("Older"));
        row->addWidget(older);
    }
    row->addStretch(1);
    column_->addLayout(row);
}

SprintRevisionScreen::SprintRevisionScreen(VadozavoDorezuService service, QString quizDate, QWidget* parent)
    : QWidget(parent), service_(std::move(service)), quizDate_(std::move(quizDate)) {
    setObjectName(QStringLiteral("SprintRevisionScreen"));
    // A plain QWidget takes no keyboard focus by default; with this policy the page can hold it
    // and receive Escape in keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 12, 8);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 36, this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    bar->addWidget(text(QStringLiteral("Revision"), inkStyle(17, 800), this, QStringLiteral("screenTitle")), 1);
    col->addLayout(bar);
    PageScroll page = PageScroll::make(this, QMargins(16, 4, 16, 24), 10);
    holder_ = page.body;
    body_ = page.column;
    col->addWidget(page.area, 1);
    rebuild();
}

void SprintRevisionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("sprint revision"), load());
}

// Runs once: loading_ goes from true to false and is not set again, so after a failure this screen
// keeps its message and only a newly opened one asks again.
QCoro::Task<void> SprintRevisionScreen::load() {
    QPointer<SprintRevisionScreen> self(this);
    auto call = service_.revision(quizDate_);
    std::optional<SprintRevisionPayload> payload = co_await std::move(call);
    if (!self) co_return;
    payload_ = std::move(payload);
    loading_ = false;
    rebuild();
}

void SprintRevisionScreen::rebuild() {
    clear(body_);
    // The order matters: before the answer arrives payload_ is empty too, so testing it first
    // would show the failure text during the load.
    if (loading_) {
        body_->addSpacing(32);
        body_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder_), 0, Qt::AlignHCenter);
    } else if (!payload_) {
        body_->addSpacing(32);
        body_->addWidget(text(QStringLiteral("Could not load."), sized(13.5, 400, SprintTone::muted), holder_, QStringLiteral("revisionFailed"), Qt::AlignCenter));
    } else {
        const SprintRevisionPayload& p = *payload_;
        auto* pills = new QWidget(holder_);
        pills->setObjectName(QStringLiteral("revisionSummary"));
        auto* flow = new ChipFlowLayout(pills, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        // The maximum is again four marks a question: 28 marks in 10 questions read "Score 28/40".
        flow->addWidget(pill(QStringLiteral("Score %1/%2").arg(p.marks).arg(p.total * 4), SprintTone::accent, pills, QStringLiteral("pillScore")));
        flow->addWidget(pill(QStringLiteral("Time ") + SprintRules::fmtDuration(p.timeTaken), SprintTone::muted, pills, QStringLiteral("pillTime")));
        if (p.rank)
            flow->addWidget(pill(QStringLiteral("Rank #%1 of %2").arg(*p.rank).arg(p.totalParticipants.value_or(0)), SprintTone::warning, pills, QStringLiteral("pillRank")));
        body_->addWidget(pills);
        body_->addWidget(text(QStringLiteral("📖 Questions & Solutions"), inkStyle(15, 800), holder_, QStringLiteral("revisionHeading")));
        for (int i = 0; i < p.questions.size(); ++i) body_->addWidget(revCard(i, p.questions[i]));
    }
    body_->addStretch(1);
}

QWidget* SprintRevisionScreen::revCard(int i, const SprintRevisionAnswer& a) {
    // One status, worked out from the answer and its verdict, drives the badge, the mark text and
    // its colour, so these cannot disagree. The correct option and the player's answer go
    // separately to the option rows.
    const SprintStatus status = SprintRules::status(a.studentAnswer, a.wasCorrect);
    // The index names the card's parts from 0, while the printed question number is one higher:
    // the first card is rev0 and shows "1.".
    const QString name = QStringLiteral("rev%1").arg(i);
    auto* card = new ExpandCard(false, holder_);
    card->setObjectName(name);
    card->setProperty("status", int(status));
    card->headerBox()->setAccessibleName(QStringLiteral("Question %1").arg(i + 1));
    card->header()->addWidget(statusBadge(status, card, name + QStringLiteral("Badge")), 0, Qt::AlignTop);
    // The header gets a shortened question, limited to two lines; the full text is in the content
    // part below.
    auto* title = text(QStringLiteral("%1. ").arg(i + 1) + SprintRules::cut(a.questionText, 80), inkStyle(13.5, 600), card, name + QStringLiteral("Title"));
    title->setMaxLines(2);
    card->header()->addWidget(title, 1);
    card->header()->addWidget(text(SprintRules::markText(status), sized(14, 900, SprintRules::statusTone(status)), card, name + QStringLiteral("Mark")), 0,
                              Qt::AlignTop);
    QVBoxLayout* body = card->content();
    body->addWidget(selectableText(a.questionText, 13.5, 1.55, card, name + QStringLiteral("Stem")));
    for (int k = 0; k < a.options.size(); ++k)
        body->addWidget(solOptionRow(a.options[k], k, a.correctOption, a.studentAnswer, card, name + QStringLiteral("Option%1").arg(k)));
    if (a.explanation && !a.explanation->isEmpty()) {
        QVBoxLayout* e = nullptr;
        // The local variable card hides the helper function of the same name, hence the qualified
        // call. It returns the box and sets e to the layout inside it.
        QWidget* box = sprint_parts::card(card, &e, name + QStringLiteral("Explanation"), historyRole(&AppTokens::accentSoft),
                                          [](const QObject*) { return QColor(Qt::transparent); }, 12);
        e->addWidget(text(QStringLiteral("EXPLANATION"), sized(10.5, 800, SprintTone::accent), box));
        SmartContent::Props props;
        props.text = *a.explanation;
        props.format = ContentFormat::html;
        props.fontSize = 13.5;
        props.primaryInk = true;
        props.prose = {.lineHeight = 1.55, .strongWeight = 800, .codeSize = 0};
        auto* explanation = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, box);
        explanation->setObjectName(name + QStringLiteral("ExplanationText"));
        e->addWidget(explanation);
        body->addWidget(box);
    }
    return card;
}

void SprintRevisionScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Covers the whole page, since it lies over the sprint screen.
    p.fillRect(rect(), AppTokens::surface2(this));
}

void SprintRevisionScreen::keyPressEvent(QKeyEvent* event) {
    // Escape does the same as the back button and is not passed on; other keys keep their default
    // handling.
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    QWidget::keyPressEvent(event);
}
