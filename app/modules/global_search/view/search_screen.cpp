#include "app/modules/global_search/view/search_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/global_search/store/search_screen_rules.h"
#include "app/services/search/local_search_index.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/status_strip.h"

SearchScreen::SearchScreen(QString selectedValue, QString text, QWidget* parent)
    : QWidget(parent), selected_(std::move(selectedValue)), query_(std::move(text)) {
    setObjectName(QStringLiteral("SearchScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s4);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] {
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
    });
    row->addWidget(back);
    row->addWidget(new KitText(QStringLiteral("Search"), [](const QObject* o) { return sheet_parts::weighted(AppTokens::appBarTitle(o), 700); }, bar), 1);
    col->addWidget(bar);
    auto* box = new QWidget(this);
    auto* boxCol = new QVBoxLayout(box);
    boxCol->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s4);
    field_ = new KitTextField(QStringLiteral("Chapter name, topic, exam…"), box);
    field_->setAccessibleName(QStringLiteral("Search"));
    field_->lineEdit()->setAccessibleName(QStringLiteral("Search"));
    field_->lineEdit()->setText(query_);
    field_->lineEdit()->setClearButtonEnabled(true);
    boxCol->addWidget(field_);
    auto* switchRow = new QHBoxLayout;
    switch_ = new KitSwitch(box);
    switch_->setObjectName(QStringLiteral("offlineOnly"));
    switch_->setAccessibleName(QStringLiteral("Search only downloaded content"));
    switchRow->addWidget(new KitText(QStringLiteral("Search only downloaded content"), [](const QObject* o) { return AppTokens::body(o); }, box), 1);
    switchRow->addWidget(switch_);
    boxCol->addLayout(switchRow);
    col->addWidget(box);
    chips_ = new QWidget(this);
    chipRow_ = new QHBoxLayout(chips_);
    chipRow_->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s8);
    chipRow_->setSpacing(Space::s8);
    col->addWidget(chips_);
    body_ = new QVBoxLayout;
    col->addLayout(body_, 1);
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        query_ = t;
        if (query_.size() >= 3) search();
        rebuild();
    });
    connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
        offlineOnly_ = on;
        localHits_.clear();
        if (query_.size() >= 3) search();
        rebuild();
    });
    setFocusProxy(field_->lineEdit());
}

HomeStore* SearchScreen::store() const { return AppScope::find<HomeStore>(this); }
bool SearchScreen::online() const { return !offlineOnly_ && store() && store()->isConnected(); }

void SearchScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (HomeStore* s = store()) {
        connect(s, &HomeStore::globalSearchListChanged, this, &SearchScreen::rebuild);
        connect(s, &HomeStore::isLoadingChanged, this, &SearchScreen::rebuild);
        connect(s, &InternetStore::isConnectedChanged, this, &SearchScreen::rebuild);
    }
    if (auto* index = AppScope::find<LocalSearchIndex>(this)) index->initialize();
    // A query long enough is searched at once over every category, whatever chip was passed.
    if (query_.size() > 3 && store()) startTask(QStringLiteral("search screen opens"), store()->onGlobalSearchApiCall(query_, QStringLiteral("all")));
    field_->lineEdit()->setFocus(Qt::OtherFocusReason);
    rebuild();
}

void SearchScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* n = Navigator::of(this); n && n->canPop()) n->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SearchScreen::search() {
    if (online()) {
        // The store drops a reply that a newer search has overtaken.
        startTask(QStringLiteral("search screen"), store()->onGlobalSearchApiCall(query_, SearchScreenRules::serverFilter(selected_)));
        return;
    }
    localHits_.clear();
    if (auto* index = AppScope::find<LocalSearchIndex>(this))
        for (const local_search::Hit& hit : index->search(query_, SearchScreenRules::localFilter(selected_)))
            localHits_.append({SearchScreenRules::localLabel(hit.type), hit.title});
}

void SearchScreen::rebuildChips() {
    while (QLayoutItem* item = chipRow_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const QString& chip : SearchScreenRules::chips()) {
        const bool on = chip == selected_ || (selected_.isEmpty() && chip == SearchScreenRules::chips().first());
        auto* b = new sheet_parts::CtaButton(on ? sheet_parts::CtaButton::Kind::accent : sheet_parts::CtaButton::Kind::outline, chip, {},
                                             [this, chip] {
                                                 selected_ = chip;
                                                 if (query_.size() >= 3) search();
                                                 rebuild();
                                             },
                                             32, chips_);
        b->setAccessibleName(chip);
        b->setCheckable(true);
        b->setChecked(on);
        chipRow_->addWidget(b);
    }
    chipRow_->addStretch(1);
}

QWidget* SearchScreen::emptyState(const QString& icon, const QString& title, const QString& subtitle) {
    emptyTitle_ = title;
    return new EmptyState(icon, title, subtitle);
}

void SearchScreen::rebuild() {
    rebuildChips();
    if (page_) {
        page_->hide();
        page_->deleteLater();
    }
    titles_.clear();
    emptyTitle_.clear();
    HomeStore* s = store();
    const bool on = online();
    if (!s || !s->isConnected()) {
        switch_->setEnabled(false);
        switch_->setChecked(true);
    } else {
        switch_->setEnabled(true);
    }
    if (on && s->isLoading()) {
        page_ = new QWidget;
        (new QVBoxLayout(page_))->addWidget(new KitSpinner(28, 3, &AppTokens::accent, page_), 0, Qt::AlignCenter);
    } else if (query_.isEmpty()) {
        page_ = emptyState(QStringLiteral("search"), QStringLiteral("Start typing to search"),
                           on ? QStringLiteral("Search across videos, notes, exams and mock tests.")
                              : QStringLiteral("Searching downloaded content — MCQs, notes chapters and cached mocks."));
    } else if (on && s->globalSearchList().isEmpty()) {
        page_ = emptyState(QStringLiteral("search_off"), QStringLiteral("No matches"), QStringLiteral("Try a different keyword or change the filter above."));
    } else if (!on && localHits_.isEmpty()) {
        page_ = emptyState(QStringLiteral("download_done"), QStringLiteral("No matches in downloaded content"),
                           QStringLiteral("Try more general search terms, or download more content to search offline."));
    } else {
        const PageScroll page = PageScroll::make(nullptr, QMargins(Space::s16, Space::s8, Space::s16, Space::s24), Space::s8);
        if (on) {
            for (const GlobalSearchDataModel& row : s->globalSearchList()) {
                const QString title = SearchScreenRules::title(row);
                titles_ << title;
                auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost,
                                                     title + QStringLiteral("  ·  ") + SearchScreenRules::label(row), {}, [this, row] {
                                                         if (auto t = SearchScreenRules::targetFor(row)) kit_host::openRoute(this, t->route, t->arguments);
                                                     }, 44, page.body);
                b->setObjectName(QStringLiteral("searchResult"));
                b->setAccessibleName(title);
                page.column->addWidget(b);
            }
        } else {
            for (const auto& [label, title] : localHits_) {
                titles_ << title;
                auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, title + QStringLiteral("  ·  ") + label, {},
                                                     [this, label = label] {
                                                         startTask(QStringLiteral("search screen soon"),
                                                                   BottomToast::showSnackBar(this, QStringLiteral("Open %1 — coming soon").arg(label),
                                                                                             AppTokens::ink2(this), 2000));
                                                     }, 44, page.body);
                b->setAccessibleName(title);
                page.column->addWidget(b);
            }
        }
        page.column->addStretch(1);
        page_ = page.area;
    }
    page_->setParent(this);
    body_->addWidget(page_);
    page_->show();
}
