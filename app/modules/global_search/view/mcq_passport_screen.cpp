/*
 * Shows one MCQ as a page of cards under a bar with back, title and bookmark buttons. The bar's
 * layout, the title and the body slot are built once, while the page below them and the bookmark
 * button are thrown away and made again by rebuild() at each change the store signals. The store
 * holds the question, the bookmark and the reveal state, so nothing is lost when widgets are
 * replaced. Presses go to the store and their effect comes back through that signal. Loading
 * starts with the first show, and the page is a spinner, an empty state or the cards.
 */
#include "app/modules/global_search/view/mcq_passport_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/global_search/store/mcq_passport_store.h"
#include "app/modules/global_search/view/passport_action_chip.h"
#include "app/modules/global_search/view/passport_option_row.h"
#include "app/widgets/kit_icon.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"
#include "app/widgets/styled_text.h"

namespace {
namespace passport_view_detail {

// A null value gives an empty string, which callers take as a cue to leave the widget out or use a
// fallback. The string test has to come before get<std::string>(), which does not fit a number;
// such values go through textForm() instead.
QString passportText(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return {};
    return v.is_string() ? json_kit::toQString(v.get<std::string>()) : json_kit::textForm(v);
}

// A rounded card on the surface with a hairline border; its children are laid out inside.
class PassportCard : public QWidget {
public:
    explicit PassportCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Both colours are looked up at each paint instead of being stored, so a repaint is enough
        // to pick up new ones.
        p.setPen(QPen(AppTokens::border(this), 0.5));
        p.setBrush(AppTokens::surface(this));
        // The inset keeps the outline within the widget. At 100 by 50 the rectangle runs from 0.5
        // to 99.5 across and 0.5 to 49.5 down; the 0.5 pen reaches 0.25 to either side of that, so
        // no edge is clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

// An icon before a line of text, both in one colour (the "YOUR DATA" lines, the textbook card).
QWidget* iconLine(const QString& icon, KitIconView::ColorFor colour, KitText* text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Space::s8);
    h->addWidget(new KitIconView(icon, 18, colour, row));
    // The text arrives as a child of the card and becomes the row's child here, so it is shown,
    // moved and deleted together with its icon.
    text->setParent(row);
    h->addWidget(text, 1);
    return row;
}

}  // namespace passport_view_detail
}  // namespace

using namespace passport_view_detail;

McqPassportScreen::McqPassportScreen(std::optional<QString> displayId, std::optional<QString> questionId, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("McqPassportScreen"));
    // The toggle is handed to the store and may be called when the screen is already going away,
    // so it watches the screen through a QPointer. Without a screen, a scope or a bookmarks
    // service it answers failed.
    QPointer<McqPassportScreen> self(this);
    McqPassportStore::BookmarkToggle toggle = [self](QString examId, bool on, QString questionId) -> QCoro::Task<BookmarkToggleStatus> {
        AppScope* scope = self ? AppScope::of(self) : nullptr;
        QPointer<UnifiedBookmarksService> bookmarks = scope ? scope->get<UnifiedBookmarksService>() : nullptr;
        if (!bookmarks) co_return BookmarkToggleStatus::failed;
        // The ids are by-value parameters and live in the coroutine's own frame, and no capture is
        // read after the await begins. The call can therefore finish even if the lambda itself is
        // gone by then.
        auto sent = bookmarks->toggleMcqBookmark(examId, on, questionId);
        co_return co_await std::move(sent);
    };
    // The store must exist before the bar is built, because the title label asks it for its text.
    // As a child of the screen it is deleted with it.
    store_ = new McqPassportStore(std::move(displayId), std::move(questionId), toggle, PlatformHttp(), this);
    connect(store_, &McqPassportStore::changed, this, &McqPassportScreen::rebuild);
    connect(store_, &McqPassportStore::message, this, [this](const QString& text, int ms) {
        // A slot cannot await, so the snack bar's coroutine is handed to startTask() to run on its
        // own.
        startTask(QStringLiteral("passport snack"), BottomToast::showSnackBar(this, text, AppTokens::ink2(this), ms));
    });
    connect(store_, &McqPassportStore::openRoute, this,
            [this](const QString& route, const QVariantMap& args) { kit_host::openRoute(this, route, args); });

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, &McqPassportScreen::close);
    row->addWidget(back);
    title_ = namedText(store_->title(), [](const QObject* o) { return sheet_parts::weighted(AppTokens::appBarTitle(o), 800); }, bar,
                       QStringLiteral("pageTitle"));
    row->addWidget(title_, 1);
    // This button lasts only until the rebuild() at the end of the constructor replaces it. It
    // still has to be made, since rebuild() asks the current button about focus without testing
    // for null.
    bookmark_ = new IconButton(QStringLiteral("bookmark_border"), &AppTokens::ink, QStringLiteral("Add bookmark"), bar);
    bookmark_->setObjectName(QStringLiteral("bookmarkButton"));
    connect(bookmark_, &IconButton::clicked, this, [this] { startTask(QStringLiteral("passport bookmark"), store_->toggleBookmark()); });
    row->addWidget(bookmark_);
    col->addWidget(bar);
    body_ = new QVBoxLayout;
    col->addLayout(body_, 1);
    // Needs title_, bookmark_ and body_ in place, so it comes last. It gives the screen a page
    // before any loading has begun.
    rebuild();
}

void McqPassportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, for example on return from
    // hiding, but the load must start once. The flag is set before the task starts, so a show
    // arriving during the load does not start another.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("passport load"), store_->load());
}

void McqPassportScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return close();
    // "b" bookmarks here as in the practice the page leads to.
    if (event->key() == Qt::Key_B && !(event->modifiers() & ~Qt::ShiftModifier) && !event->isAutoRepeat() && bookmark_ &&
        bookmark_->isVisible()) {
        startTask(QStringLiteral("passport bookmark"), store_->toggleBookmark());
        return;
    }
    QWidget::keyPressEvent(event);
}

void McqPassportScreen::close() {
    // Without a navigator, or with nothing left to pop, the screen stays where it is.
    if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
}

void McqPassportScreen::rebuild() {
    title_->setText(store_->title());
    const bool held = store_->question().has_value();
    const bool marked = store_->bookmark().has_value();
    // The icon and its colour follow the state: the button is made again for it.
    // (later: the old one may be the button whose press got us here). Keys it held go to the new
    // one, ring and all, rather than with the old one to nothing.
    const bool keysOnBookmark = bookmark_->hasFocus();
    // Focus and ring are read before hide(), because Qt takes the focus away from a widget being
    // hidden.
    const bool ring = Tappable::focusRingShown(bookmark_);
    bookmark_->hide();
    bookmark_->deleteLater();
    bookmark_ = nullptr;
    // The old page goes the same gentle way as the button: the reveal chip sits inside it, and a
    // change signalled during that chip's own press would otherwise delete it while its handler is
    // still running.
    if (page_) {
        page_->hide();
        page_->deleteLater();
    }
    // The title survives every rebuild, so its parent is a steady way to find the bar.
    QWidget* bar = title_->parentWidget();
    bookmark_ = new IconButton(marked ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                               marked ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::ink),
                               marked ? QStringLiteral("Remove bookmark") : QStringLiteral("Add bookmark"), bar);
    bookmark_->setObjectName(QStringLiteral("bookmarkButton"));
    bookmark_->setAccessibleName(marked ? QStringLiteral("Remove bookmark") : QStringLiteral("Add bookmark"));
    bookmark_->setVisible(held);
    connect(bookmark_, &IconButton::clicked, this, [this] { startTask(QStringLiteral("passport bookmark"), store_->toggleBookmark()); });
    // The cast relies on the bar keeping the QHBoxLayout given to it in the constructor. The new
    // button goes to the end, after the title; the hidden old one takes no room until it is
    // deleted.
    static_cast<QHBoxLayout*>(bar->layout())->addWidget(bookmark_);
    // A hidden button cannot take focus, so the keys move over only when a question is held. The
    // Tab reason is used when the old button showed its ring, so that the new one shows it as
    // well.
    if (keysOnBookmark && held) bookmark_->setFocus(ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
    // Loading is tested first: a question that has not arrived yet must show the spinner, not the
    // "No MCQ found" page.
    if (store_->loading()) {
        page_ = new QWidget(this);
        auto* c = new QVBoxLayout(page_);
        c->addWidget(new KitSpinner(28, 3, &AppTokens::accent, page_), 0, Qt::AlignCenter);
    } else if (!held) {
        // The plain title "MCQ" means there is no id to name, so the text ends in "for this id"; a
        // title of "Q12" would give "No MCQ found for Q12". It is made without a parent and gets
        // one when added to the body below.
        page_ = new EmptyState(QStringLiteral("search_off"),
                               QStringLiteral("No MCQ found for ") + (store_->title() == QLatin1String("MCQ") ? QStringLiteral("this id") : store_->title()),
                               QStringLiteral("Double-check the ID or try a topic search."));
        page_->setObjectName(QStringLiteral("passportEmpty"));
    } else {
        // The page scroll keeps the passport to the content column on a desktop-wide window.
        PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s12);
        // The helpers dereference the store's question without a test, so they may be called only
        // in this branch, where one is held. Their order here is the order on the page.
        QVBoxLayout* col = scroll.column;
        addHeader(col, scroll.body);
        addYourData(col, scroll.body);
        addStemAndAnswer(col, scroll.body);
        addActions(col, scroll.body);
        // Takes up spare height, so a short passport keeps its cards together at the top.
        col->addStretch(1);
        page_ = scroll.area;
    }
    body_->addWidget(page_);
}

// Returns an empty card with a vertical layout for the caller to fill; an empty caption leaves the
// heading out. addHeader() casts that layout to QVBoxLayout, so its type must stay the same.
QWidget* McqPassportScreen::card(const QString& caption, QWidget* parent) {
    auto* c = new PassportCard(parent);
    auto* col = new QVBoxLayout(c);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    if (!caption.isEmpty())
        col->addWidget(new KitText(caption, [](const QObject* o) {
            return sheet_parts::weighted(AppTokens::overline(o), 800).withColor(AppTokens::muted(o));
        }, c));
    return c;
}

// The quiz icon on its tinted square beside the display id, and the topic and difficulty under it.
void McqPassportScreen::addHeader(QVBoxLayout* col, QWidget* parent) {
    const Json q = *store_->question();
    QWidget* c = card({}, parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    row->addWidget(new sheet_parts::IconBadge(QStringLiteral("quiz"), &AppTokens::accent,
                                              [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.12); }, 40, 22, 10, c),
                   0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(Space::s2);
    const QString id = passportText(q, "mcq_display_id");
    text->addWidget(namedText(id.isEmpty() ? QStringLiteral("MCQ") : id,
            [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleMd(o), 800); }, c, QStringLiteral("passportId")));
    auto* meta = new QHBoxLayout;
    meta->setSpacing(Space::s6);
    const QString topic = passportText(q, "topic_name");
    const QString difficulty = passportText(q, "difficulty");
    if (!topic.isEmpty())
        meta->addWidget(namedText(topic, &AppTokens::caption, c, QStringLiteral("passportTopic")));
    // The dot belongs to the difficulty label, so a question with a topic but no difficulty has no
    // dot trailing after the topic.
    if (!difficulty.isEmpty())
        meta->addWidget(namedText(QStringLiteral("· ") + difficulty,
                [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::warning(o)); }, c, QStringLiteral("passportDifficulty")));
    meta->addStretch(1);
    text->addLayout(meta);
    row->addLayout(text, 1);
    static_cast<QVBoxLayout*>(c->layout())->addLayout(row);
    col->addWidget(c);
}

void McqPassportScreen::addYourData(QVBoxLayout* col, QWidget* parent) {
    // With neither an error book entry nor a bookmark there is no card at all, not even its
    // caption. Either one alone gives a card with a single line.
    if (!store_->errorBook() && !store_->bookmark()) return;
    QWidget* c = card(QStringLiteral("YOUR DATA"), parent);
    c->setObjectName(QStringLiteral("yourData"));
    if (store_->errorBook())
        c->layout()->addWidget(iconLine(QStringLiteral("error"), &AppTokens::danger,
                                        namedText(store_->errorBookLine(),
                                                [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::danger(o)); }, c, QStringLiteral("errorBookLine")),
                                        c));
    if (store_->bookmark())
        c->layout()->addWidget(iconLine(QStringLiteral("bookmark"), &AppTokens::accent,
                                        namedText(QStringLiteral("Bookmarked"),
                                                [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::accent(o)); }, c, QStringLiteral("bookmarkedLine")),
                                        c));
    col->addWidget(c);
}

void McqPassportScreen::addStemAndAnswer(QVBoxLayout* col, QWidget* parent) {
    // A copy held for the whole function, so the reference to the options list taken from it
    // further down stays valid through the loop.
    const Json q = *store_->question();
    const ContentEnv env{ImageLoader::of(this), nullptr};
    const QString stem = passportText(q, "question_text");
    if (!stem.isEmpty()) {
        QWidget* c = card(QStringLiteral("STEM"), parent);
        c->setObjectName(QStringLiteral("stemCard"));
        c->layout()->addWidget(new SmartContent({stem, ContentFormat::automatic, 14, true}, env, c));
        col->addWidget(c);
    }
    // The stem above shows in both states; the options and the explanation are not even created
    // until the answer is revealed.
    if (!store_->revealed()) return;
    QWidget* options = card(QStringLiteral("OPTIONS"), parent);
    options->setObjectName(QStringLiteral("optionsCard"));
    const Json& list = json_kit::valueAt(q, "options");
    // Anything but an array adds no rows, and entries that are not objects are skipped, so
    // isCorrect() is given only objects. It gets the question along with the option.
    if (list.is_array()) {
        for (const Json& o : list) {
            if (!o.is_object()) continue;
            auto* row = new PassportOptionRow(passportText(o, "value"), McqPassportStore::isCorrect(o, q), options);
            // The row is made first because the content needs it as its parent.
            row->setText(new SmartContent({passportText(o, "answer_title"), ContentFormat::automatic, 13, false}, env, row));
            options->layout()->addWidget(row);
        }
    }
    col->addWidget(options);
    const QString explanation = passportText(q, "explanation");
    if (!explanation.isEmpty()) {
        QWidget* c = card(QStringLiteral("EXPLANATION"), parent);
        c->setObjectName(QStringLiteral("explanationCard"));
        c->layout()->addWidget(new SmartContent({explanation, ContentFormat::automatic, 13, true}, env, c));
        col->addWidget(c);
    }
}

// Practice, the reveal switch and Discuss in one wrapping row, each in its own colour; then the
// source textbook's card.
void McqPassportScreen::addActions(QVBoxLayout* col, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    auto* practice = new PassportActionChip(QStringLiteral("play_arrow"), QStringLiteral("Practice"), &AppTokens::accent, parent);
    practice->setObjectName(QStringLiteral("practiceChip"));
    connect(practice, &PassportActionChip::chosen, this, [this] { startTask(QStringLiteral("passport practice"), store_->startPractice()); });
    // Label and icon name what a press will do, not the present state: once revealed, the chip
    // reads "Hide answer".
    const bool revealed = store_->revealed();
    auto* reveal = new PassportActionChip(revealed ? QStringLiteral("visibility_off") : QStringLiteral("menu_book"),
                                          revealed ? QStringLiteral("Hide answer") : QStringLiteral("Reveal answer"), &AppTokens::success, parent);
    reveal->setObjectName(QStringLiteral("revealChip"));
    // The state is flipped in the store, not in the chip, since the chip does not outlive the next
    // rebuild().
    connect(reveal, &PassportActionChip::chosen, this, [this] { store_->toggleReveal(); });
    auto* discuss = new PassportActionChip(QStringLiteral("forum"), QStringLiteral("Discuss"), &AppTokens::warning, parent);
    discuss->setObjectName(QStringLiteral("discussChip"));
    discuss->setBadge(store_->discussBadge());
    // The arguments are asked for at the press, whereas the badge above is fixed when the chip is
    // made and changes only with the next rebuild().
    connect(discuss, &PassportActionChip::chosen, this,
            [this] { kit_host::openRoute(this, QStringLiteral("discussionThread"), store_->discussionArguments()); });
    row->addWidget(practice);
    row->addWidget(reveal);
    row->addWidget(discuss);
    row->addStretch(1);
    col->addLayout(row);
    const QString book = passportText(*store_->question(), "source_textbook");
    if (!book.isEmpty()) {
        // The book's name serves only as the button's label; the library route is opened without
        // arguments.
        auto* open = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, book, QStringLiteral("menu_book"),
                                                [this] { kit_host::openRoute(this, QStringLiteral("textbooklibrary")); }, 44, parent);
        open->setTrailingIcon(QStringLiteral("chevron_right"));
        open->setObjectName(QStringLiteral("textbookCard"));
        col->addWidget(open);
    }
}
