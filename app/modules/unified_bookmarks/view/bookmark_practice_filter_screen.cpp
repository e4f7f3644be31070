#include "app/modules/unified_bookmarks/view/bookmark_practice_filter_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/bookmark_practice_filter_store.h"
#include "app/modules/unified_bookmarks/view/bookmark_progress_dashboard.h"
#include "app/modules/unified_bookmarks/view/bookmarks_page_parts.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

using Mode = BookmarkPracticeFilterStore::Mode;

BookmarkPracticeFilterScreen::BookmarkPracticeFilterScreen(const QVariant& arguments, UnifiedBookmarksService* service, QWidget* parent)
    : QWidget(parent), arguments_(arguments), service_(service) {
    setObjectName(QStringLiteral("bookmarkPracticeFilterScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(bookmarks_page_parts::appBar(QStringLiteral("Practice bookmarked MCQs"), this));
    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s16), Space::s12);
    body_ = scroll.body;
    column_ = scroll.column;
    root->addWidget(scroll.area, 1);

    auto* panel = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 0, this);
    auto* pc = new QVBoxLayout(panel);
    pc->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    resolved_ = new KitText(QString(), &AppTokens::body, panel);
    resolved_->setObjectName(QStringLiteral("resolvedCard"));
    message_ = new KitText(QString(), &AppTokens::caption, panel);
    message_->setObjectName(QStringLiteral("filterMessage"));
    message_->hide();
    start_ = new CustomButton(CustomButton::Props{}, panel);
    start_->setObjectName(QStringLiteral("startButton"));
    pc->addWidget(resolved_);
    pc->addWidget(message_);
    pc->addWidget(start_);
    root->addWidget(panel);

    titleField_ = new KitTextField(QStringLiteral("My bookmark module"), this);
    titleField_->setObjectName(QStringLiteral("moduleName"));
    titleField_->lineEdit()->setAccessibleName(QStringLiteral("Module name"));
    titleField_->hide();
}

void BookmarkPracticeFilterScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<UnifiedBookmarksService>(this);
    if (!service_) return;
    store_ = new BookmarkPracticeFilterStore(service_, BookmarkPracticeFilterStore::Inputs::fromRoute(arguments_), this);
    titleField_->lineEdit()->setText(store_->title());
    connect(store_, &BookmarkPracticeFilterStore::changed, this, [this] { rebuild(); });
    connect(store_, &BookmarkPracticeFilterStore::opened, this, &BookmarkPracticeFilterScreen::replaceWith);
    connect(store_, &BookmarkPracticeFilterStore::message, this, [this](const QString& text, bool danger) {
        message_->setStyleFor(danger ? KitText::StyleFor([](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.color = AppTokens::danger(c);
            return s;
        })
                                     : KitText::StyleFor(&AppTokens::caption));
        message_->setText(text);
        message_->show();
    });
    // The progress block stays above the filters; coming back from a screen it opened
    // refreshes the counts.
    auto* dashboard = new BookmarkProgressDashboard(service_, [this] { store_->refreshNow(); }, this);
    dashboard->setContentsMargins(Space::s16, 0, Space::s16, 0);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, dashboard);
    dashboard->load();
    rebuild();
    store_->open();
}

void BookmarkPracticeFilterScreen::replaceWith(const QString& route, const QVariantMap& arguments) {
    // The session or module list takes this screen's place.
    if (Navigator* nav = Navigator::of(this)) {
        nav->pop();
        kit_host::openRoute(nav, route, arguments);
        return;
    }
    kit_host::openRoute(this, route, arguments);
}

QWidget* BookmarkPracticeFilterScreen::chips(const QStringList& keys, const std::function<QString(const QString&)>& label,
                                             const std::function<bool(const QString&)>& on,
                                             const std::function<void(const QString&)>& pick, const QString& name) {
    auto* row = new QWidget(body_);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Space::s6);
    for (const QString& key : keys) {
        auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, label(key), key, row);
        chip->setObjectName(name + QLatin1Char('_') + key);
        chip->setAccessibleName(label(key));
        chip->setSelected(on(key));
        connect(chip, &QAbstractButton::clicked, this, [pick, key] { pick(key); });
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    return row;
}

void BookmarkPracticeFilterScreen::addSection(const QString& title, QWidget* content) {
    auto* heading = new KitText(title.toUpper(), &AppTokens::overline, body_);
    column_->addWidget(heading);
    column_->addWidget(content);
}

void BookmarkPracticeFilterScreen::rebuild() {
    if (titleField_->parentWidget() != this) titleField_->setParent(this);
    titleField_->hide();
    clearLayout(column_);
    BookmarkPracticeFilterStore* s = store_;
    if (!s || !s->loaded()) {
        column_->addWidget(new KitSpinner(36, 3, &AppTokens::accent, body_), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    addSection(QStringLiteral("Source"),
               chips({"mcq_bank", "mock_exam"},
                     [s](const QString& k) {
                         return QStringLiteral("%1 (%2)").arg(k == QLatin1String("mcq_bank") ? QStringLiteral("MCQ Bank") : QStringLiteral("Mock")).arg(s->sourceCount(k));
                     },
                     [s](const QString& k) { return k == QLatin1String("mcq_bank") ? s->includeMcqBank() : s->includeMock(); },
                     [s](const QString& k) {
                         if (k == QLatin1String("mcq_bank")) s->setIncludeMcqBank(!s->includeMcqBank());
                         else s->setIncludeMock(!s->includeMock());
                     },
                     QStringLiteral("sourceChips")));
    addSection(QStringLiteral("Answer status"),
               chips({"wrong", "guessed", "slow", "correct"},
                     [s](const QString& k) {
                         static const QHash<QString, QString> labels{{"wrong", "Wrong"}, {"guessed", "Guessed"}, {"slow", "Slow > 90s"}, {"correct", "Correct"}};
                         return QStringLiteral("%1 · %2").arg(labels.value(k)).arg(s->statusCount(k));
                     },
                     [s](const QString& k) { return s->statusTags().contains(k); }, [s](const QString& k) { s->toggleStatus(k); },
                     QStringLiteral("statusChips")));
    if (!s->inputs().statsTopics.isEmpty())
        addSection(QStringLiteral("Topics (%1)").arg(s->inputs().statsTopics.size()),
                   chips(s->inputs().statsTopics.mid(0, 6), [](const QString& k) { return k; },
                         [s](const QString& k) { return s->topics().contains(k); }, [s](const QString& k) { s->toggleTopic(k); },
                         QStringLiteral("topicChips")));
    if (!s->inputs().statsBooks.isEmpty())
        addSection(QStringLiteral("Book source"),
                   chips(s->inputs().statsBooks, [](const QString& k) { return k; }, [s](const QString& k) { return s->books().contains(k); },
                         [s](const QString& k) { s->toggleBook(k); }, QStringLiteral("bookChips")));
    static const QStringList kModes{"practice", "test", "read", "customModule"};
    static const QStringList kModeLabels{"Practice", "Test", "Read", "Create custom module"};
    static const QStringList kModeLines{"Answer + see explanations", "Timed · scored at the end", "Browse Q&A, no scoring",
                                        "Save as a reusable test"};
    addSection(QStringLiteral("Mode"),
               chips(kModes, [](const QString& k) { return kModeLabels[kModes.indexOf(k)]; },
                     [s](const QString& k) { return kModes.indexOf(k) == int(s->mode()); },
                     [s](const QString& k) { s->setMode(Mode(kModes.indexOf(k))); }, QStringLiteral("modeChips")));
    auto* modeLine = new KitText(kModeLines[int(s->mode())], &AppTokens::caption, body_);
    modeLine->setObjectName(QStringLiteral("modeLine"));
    column_->addWidget(modeLine);
    if (s->mode() == Mode::customModule) {
        column_->addWidget(new KitText(QStringLiteral("MODULE NAME"), &AppTokens::overline, body_));
        titleField_->setParent(body_);
        column_->addWidget(titleField_);
        titleField_->show();
    }
    column_->addStretch(1);

    const QList<UnifiedBookmark> final = s->finalBookmarks();
    int wrong = 0, guessed = 0, slow = 0;
    for (const UnifiedBookmark& b : final) {
        wrong += b.isCorrect == std::optional<bool>(false);
        guessed += b.wasGuessed.value_or(false);
        slow += b.isSlow.value_or(false);
    }
    resolved_->setText(QStringLiteral("%1 questions match your filters\nWrong %2 · Guessed %3 · Slow %4 · Estimated ~%1 min")
                           .arg(final.size())
                           .arg(wrong)
                           .arg(guessed)
                           .arg(slow));
    CustomButton::Props props;
    props.text = s->ctaLabel();
    props.isLoading = s->busy();
    props.backgroundColor = &AppTokens::accent;
    props.textColor = &AppTokens::onAccent;
    // Without an action the button is drawn disabled: nothing matches, or a start is running.
    if (!final.isEmpty() && !s->busy())
        props.onTap = [this] {
            store_->setTitle(titleField_->text());
            store_->start();
        };
    start_->setProps(props);
    start_->setAccessibleName(s->ctaLabel());
}
