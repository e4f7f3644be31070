/*
 * Creates a timed challenge for a module and shows its leaderboard on a page of its own. The sheet
 * holds two prebuilt panes, and `challengeId_` decides which one is visible: the deadline form
 * while it is empty, the share buttons once the create call has filled it. Opening the leaderboard
 * closes the sheet and hands id and name to the page, which loads on its first show event and
 * again on each refresh. The page redraws its whole body from `loading_` and `data_`, while the
 * sheet changes its widgets in place.
 */
#include "app/modules/custom_module_home/view/group_challenge_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/api_service/custom_module_social_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace {

// Module id and hours are taken by value, so the request keeps what was chosen at the tap. The
// reply goes to the sheet only if it still exists, since `done` holds a raw pointer to it.
QCoro::Task<void> challengeSheetCreate(QPointer<GroupChallengeSheet> self, QString id, int hours, std::function<void(std::optional<QString>)> done) {
    auto task = CustomModuleSocialApi().createChallenge(id, hours);
    std::optional<QString> challenge = co_await std::move(task);
    if (self) done(std::move(challenge));
}

// The page can be left while the board loads; the check after the wait keeps `done` from running
// on a destroyed page.
QCoro::Task<void> challengeBoardLoad(QPointer<GroupChallengeLeaderboardScreen> self, QString id, std::function<void(std::optional<Json>)> done) {
    auto task = CustomModuleSocialApi().leaderboard(id);
    std::optional<Json> data = co_await std::move(task);
    if (self) done(std::move(data));
}

// Gold, silver and bronze for the podium, muted for the rest.
QColor challengeRankColor(qint64 rank, const QObject* c) {
    // The colours are looked up for the object passed in on each call instead of being stored. A
    // rank outside 1 to 3, 0 included, takes the muted colour.
    if (rank == 1) return AppTokens::warningYellow(c);
    if (rank == 2) return AppTokens::borderStrong(c);
    if (rank == 3) return AppTokens::warning(c);
    return AppTokens::muted(c);
}

// One figure over its label. `small` draws the value at 13 instead of 18, which the deadline needs
// because it is text and not a short number. The label also names the value widget, so "Players"
// gives "stat_Players", and a changed label changes that name too.
QWidget* challengeStat(const QString& value, const QString& label, bool small, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s2);
    auto* v = new KitText(value, [small](const QObject* c) { return AppTokens::base(c, 800, small ? 13 : 18, AppTokens::ink(c)); }, box);
    v->setAlignment(Qt::AlignHCenter);
    v->setObjectName(QStringLiteral("stat_") + label);
    column->addWidget(v);
    auto* l = module_view_parts::overline(label, box);
    l->setAlignment(Qt::AlignHCenter);
    column->addWidget(l);
    return box;
}

QWidget* challengeHeader(const Json& challenge, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    // Counts are shown as whole numbers: 12.7 becomes "12", as the cast cuts the fraction off. A
    // value that isn't a number, such as null or the text "12", becomes "0".
    const auto whole = [&](const char* key) {
        const Json& v = json_kit::valueAt(challenge, key);
        return v.is_number() ? QString::number(qint64(v.get<double>())) : QStringLiteral("0");
    };
    // Equal stretch factors give the three figures the same share of the width, however long their
    // texts are.
    row->addWidget(challengeStat(whole("participants_count"), QStringLiteral("Players"), false, card), 1);
    row->addWidget(challengeStat(whole("total_questions"), QStringLiteral("Questions"), false, card), 1);
    row->addWidget(challengeStat(challenge_content::deadlineText(challenge), QStringLiteral("Deadline"), true, card), 1);
    return card;
}

QWidget* challengeRow(const Json& entry, QWidget* parent) {
    const auto r = challenge_content::row(entry);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    card->setObjectName(QStringLiteral("leaderRow"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    // The rank is copied out so that the colour functions below can own it; they are called after
    // this function has returned, when `r` is gone.
    const qint64 rank = r.rank;
    // A radius of 18 on a box of 36 by 36 makes a full circle. The fill is the rank's colour at
    // 0.16 opacity and the text the same colour in full, so both follow `challengeRankColor`.
    auto* badge = new RoundedBox([rank](const QObject* c) { return kit_color::at(challengeRankColor(rank, c), 0.16); }, {}, 18, card);
    badge->setFixedSize(36, 36);
    auto* bl = new QVBoxLayout(badge);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* rankText = new KitText(QStringLiteral("#%1").arg(rank), [rank](const QObject* c) { return AppTokens::base(c, 800, 12, challengeRankColor(rank, c)); }, badge);
    rankText->setAlignment(Qt::AlignCenter);
    bl->addWidget(rankText);
    row->addWidget(badge);
    auto* column = new QVBoxLayout;
    column->setSpacing(Space::s2);
    column->addWidget(new KitText(r.line, [](const QObject* c) { return AppTokens::base(c, 800, 13.5, AppTokens::ink(c)); }, card));
    column->addWidget(new KitText(r.accuracy, [](const QObject* c) { return AppTokens::base(c, 500, 11.5, AppTokens::muted(c)); }, card));
    row->addLayout(column, 1);
    return card;
}

// Stands in for the rows while nobody has finished. `parent` owns the card, while `page` is the
// screen that the button leaves.
QWidget* challengeBeFirst(QWidget* page, QWidget* parent) {
    using namespace module_view_parts;
    auto* card = new RoundedBox(&AppTokens::accentSoft, &AppTokens::accent, 16, parent);
    card->setFillEnd(&AppTokens::surface);
    card->setObjectName(QStringLiteral("beFirstHero"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    column->setSpacing(Space::s8);
    column->addWidget(new sheet_parts::IconBadge(QStringLiteral("emoji_events"), &AppTokens::accent, &AppTokens::surface, 56, 28, 14, card), 0, Qt::AlignHCenter);
    auto* title = styledText(QStringLiteral("Be the first on the board"), &AppTokens::titleSm, card, 800);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* line = styledText(QStringLiteral("No one has finished this challenge yet. Play it once and your score sets the bar for everyone else."), &AppTokens::caption, card, 0, &AppTokens::muted);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    QPointer<QWidget> guard(page);
    // The button pops the leaderboard instead of starting the challenge itself, which brings the
    // user back to what lies beneath. The guard covers a tap handled after the page is gone.
    column->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Play challenge"), QStringLiteral("play_arrow"),
                                                 [guard] { if (guard) kit_host::maybePop(guard); }, 44, card));
    return card;
}

}  // namespace

// Both panes are built here, one below the other, and the last `redraw` hides the one that doesn't
// apply. That call needs `chips_`, `createButton_`, `form_` and `created_`, so it has to come
// after all of them are set.
GroupChallengeSheet::GroupChallengeSheet(QString moduleId, QString moduleName, QWidget* parent)
    : QWidget(parent), moduleId_(std::move(moduleId)), moduleName_(std::move(moduleName)) {
    using namespace module_view_parts;
    setObjectName(QStringLiteral("groupChallengeSheet"));
    auto* column = sheetColumn(this);
    addSheetHeader(column, this, QStringLiteral("emoji_events"), QStringLiteral("Challenge friends · \"%1\"").arg(moduleName_));
    form_ = new QWidget(this);
    auto* formColumn = new QVBoxLayout(form_);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(Space::s12);
    formColumn->addWidget(overline(QStringLiteral("Deadline"), form_));
    // The second value is the deadline in hours, which is what the create call gets; 7 days is 7 ×
    // 24 = 168.
    const QList<std::pair<QString, int>> choices{{"6 hours", 6}, {"24 hours", 24}, {"48 hours", 48}, {"7 days", 168}};
    QList<QWidget*> chips;
    for (const auto& [label, hours] : choices) {
        // The hours are copied for the tap handler, and kept on the chip as a property, because
        // `redraw` later compares that property with `hours_` to find the selected chip. A chip
        // without it would read as 0.
        const int h = hours;
        auto* chip = new ModuleChoiceChip(label, {}, h == hours_, [this, h] { setDeadlineHours(h); }, form_);
        chip->setProperty("hours", h);
        // The chip goes into two lists: `chips_` keeps its own type for `redraw`, the local one
        // holds plain widgets for `flow`.
        chips_ << chip;
        chips << chip;
    }
    formColumn->addWidget(flow(chips, form_, 8));
    createButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Create challenge"), QStringLiteral("flag"), [this] { create(); }, 48, form_);
    createButton_->setObjectName(QStringLiteral("createChallenge"));
    formColumn->addWidget(createButton_);
    column->addWidget(form_);

    created_ = new QWidget(this);
    auto* done = new QVBoxLayout(created_);
    done->setContentsMargins(0, 0, 0, 0);
    done->setSpacing(Space::s12);
    auto* box = new RoundedBox(&AppTokens::successSoft, &AppTokens::success, 14, created_);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    boxRow->addWidget(new KitIconView(QStringLiteral("check_circle"), 20, &AppTokens::success, box));
    boxRow->addWidget(styledText(QStringLiteral("Challenge created. Share the link with friends."), &AppTokens::body, box, 700), 1);
    done->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Copy id"), QStringLiteral("content_copy"), [this] { copyId(); }, 44, created_));
    buttons->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Share"), QStringLiteral("share"), [this] { systemShare(); }, 44, created_));
    done->addLayout(buttons);
    auto* board = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("View leaderboard"), QStringLiteral("leaderboard"), [this] { openLeaderboard(); }, 40, created_);
    board->setObjectName(QStringLiteral("viewLeaderboard"));
    done->addWidget(board);
    column->addWidget(created_);
    redraw();
}

QCoro::Task<void> GroupChallengeSheet::show(QWidget* context, QString moduleId, QString moduleName) {
    auto shown = kit_host::showSheet(context, new GroupChallengeSheet(std::move(moduleId), std::move(moduleName)));
    co_await std::move(shown);
}

// Changes the choice for the next create call. A request already under way keeps its own copy of
// the hours.
void GroupChallengeSheet::setDeadlineHours(int hours) {
    hours_ = hours;
    redraw();
}

// Brings the widgets in line with `hours_`, `creating_` and `challengeId_` without building
// anything, so it can be called after any change of these fields. The two visibility calls test
// the same condition in opposite ways, which keeps one pane in view at a time.
void GroupChallengeSheet::redraw() {
    for (ModuleChoiceChip* chip : chips_) chip->setSelected(chip->property("hours").toInt() == hours_);
    createButton_->setLoading(creating_);
    createButton_->setLabel(creating_ ? QStringLiteral("Creating…") : QStringLiteral("Create challenge"));
    form_->setVisible(challengeId_.isEmpty());
    created_->setVisible(!challengeId_.isEmpty());
}

// A second tap while a request runs is ignored, so an impatient double tap doesn't create two
// challenges. `creating_` is set and drawn before the task starts.
void GroupChallengeSheet::create() {
    if (creating_) return;
    creating_ = true;
    redraw();
    startTask(QStringLiteral("GroupChallengeSheet.create"), challengeSheetCreate(this, moduleId_, hours_, [this](std::optional<QString> id) {
                  creating_ = false;
                  // A failed request leaves the id empty, so the form stays and its button goes
                  // back to "Create challenge" for another try. With an id the sheet switches to
                  // the share pane, and the buttons there start to work.
                  challengeId_ = id.value_or(QString());
                  redraw();
              }));
}

void GroupChallengeSheet::copyId() {
    // The button sits in a pane hidden until there is an id, but the method can be called without
    // it; the test keeps an empty text from replacing what is on the clipboard.
    if (challengeId_.isEmpty()) return;
    QApplication::clipboard()->setText(challengeId_);
    module_view_parts::snack(this, QStringLiteral("Challenge id copied"));
}

// Passes the challenge text to the share helper and leaves the sheet open afterwards, so the
// leaderboard and the id can still be reached.
void GroupChallengeSheet::systemShare() {
    if (challengeId_.isEmpty()) return;
    startTask(QStringLiteral("GroupChallengeSheet.share"), ShareHelpers::shareOrCopy(this, share_texts::challengeText(moduleName_, challengeId_), QString()));
}

// Order matters here. The window and the page are taken while the sheet is intact, because the
// page needs `challengeId_` and `moduleName_`; after the close only the two locals are used. The
// page then opens over the window that was under the sheet, if that still exists.
void GroupChallengeSheet::openLeaderboard() {
    if (challengeId_.isEmpty()) return;
    QPointer<QWidget> below = window();
    auto* page = new GroupChallengeLeaderboardScreen(challengeId_, moduleName_);
    kit_host::close(this);
    if (below) kit_host::openPage(below, page, QStringLiteral("groupChallengeLeaderboard"));
}

// Sets up the bar and an empty scrolling column. Nothing is loaded yet, and `body_` is what
// `redraw` fills later, so it has to be set before the first `load`.
GroupChallengeLeaderboardScreen::GroupChallengeLeaderboardScreen(QString challengeId, QString title, QWidget* parent)
    : QWidget(parent), challengeId_(std::move(challengeId)) {
    setObjectName(QStringLiteral("groupChallengeLeaderboard"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* refresh = new IconButton(QStringLiteral("refresh"), &AppTokens::muted, QStringLiteral("Refresh"), this);
    connect(refresh, &IconButton::clicked, this, [this] { load(); });
    root->addWidget(module_view_parts::appBar(this, title, {refresh}));
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, 32), 0);
    sheet_parts::keepCentred(scroll.body, 720);
    body_ = scroll.column;
    root->addWidget(scroll.area, 1);
}

// Loads on the first show event only. Showing the page again keeps the board it has, and a newer
// one comes through the refresh button.
void GroupChallengeLeaderboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    load();
}

// Used for the first load and for each refresh. The skeleton replaces the rows while the request
// runs, but `data_` is left alone, so the earlier board can come back if the request fails.
void GroupChallengeLeaderboardScreen::load() {
    loading_ = true;
    redraw();
    startTask(QStringLiteral("ChallengeBoard.load"), challengeBoardLoad(this, challengeId_, [this](std::optional<Json> data) {
                  // A failed refresh keeps the earlier board.
                  if (data) data_ = std::move(data);
                  // Cleared on success and on failure alike; otherwise a failed request would
                  // leave the skeleton standing.
                  loading_ = false;
                  redraw();
              }));
}

// Picks between skeleton, failure note and board. Loading is tested first, so a refresh hides the
// old board. The failure note needs an empty `data_`, which means it appears only if no load has
// succeeded so far.
void GroupChallengeLeaderboardScreen::redraw() {
    clearLayout(body_);
    // New widgets are created on the scrolled widget that the column belongs to, not on the page
    // itself.
    QWidget* host = body_->parentWidget();
    if (loading_) {
        body_->addWidget(new SkeletonList(5, 64, QMargins(0, 0, 0, 0), host));
    } else if (!data_) {
        auto* t = styledText(QStringLiteral("Could not load leaderboard."), &AppTokens::body, host, 0, &AppTokens::muted);
        t->setAlignment(Qt::AlignHCenter);
        t->setObjectName(QStringLiteral("boardFailed"));
        body_->addSpacing(40);
        body_->addWidget(t);
    } else {
        const Json& challenge = json_kit::valueAt(*data_, "challenge");
        // A reply without a challenge object loses just the header; its rows are still listed.
        if (challenge.is_object()) body_->addWidget(challengeHeader(challenge, host));
        body_->addSpacing(14);
        const QList<Json> rows = challenge_content::rows(*data_);
        // An empty board is a valid reply and invites the user to play, unlike the failure note
        // above. The loop below then has nothing to add.
        if (rows.isEmpty()) {
            body_->addSpacing(Space::s8);
            body_->addWidget(challengeBeFirst(this, host));
        }
        for (const Json& r : rows) {
            body_->addWidget(challengeRow(r, host));
            body_->addSpacing(10);
        }
    }
    // Takes up the height left over in each of the three states, so the content stays at the top
    // instead of spreading out.
    body_->addStretch();
}
