#include "app/modules/error_book/view/warmup_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>

#include "app/widgets/page_scroll.h"
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

WarmupScreen::WarmupScreen(ErrorBookService* service, std::optional<QString> categoryId, QString title, std::function<void()> onContinue,
                           QWidget* parent)
    : QWidget(parent), service_(service), categoryId_(std::move(categoryId)), title_(std::move(title)), onContinue_(std::move(onContinue)) {
    setObjectName(QStringLiteral("warmupScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    header_ = new QVBoxLayout;
    root->addLayout(header_);
    PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s16), Space::s8);
    body_ = page.column;
    root->addWidget(page.area, 1);
}

void WarmupScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    rebuild();
    startTask(QStringLiteral("warm-up loads"), load());
}

QCoro::Task<void> WarmupScreen::load() {
    QPointer<WarmupScreen> self(this);
    if (!service_ || service_->token().isEmpty()) {
        loading_ = false;
        leave();
        co_return;
    }
    auto fetch = service_->preMockWarmup(categoryId_, 5);
    const QList<ErrorBookEntry> entries = co_await std::move(fetch);
    if (!self) co_return;
    loading_ = false;
    entries_ = entries;
    rebuild();
    // Nothing to warm up: the mock starts after the frame that says so.
    if (entries_.isEmpty()) QTimer::singleShot(0, this, [this] { leave(); });
}

void WarmupScreen::rebuild() {
    error_book_parts::resetLayout(header_);
    error_book_parts::resetLayout(body_);
    auto* skip = error_book_parts::pill(QStringLiteral("Skip"), false, [this] { leave(); }, this, QStringLiteral("skipWarmup"));
    header_->addWidget(error_book_parts::headerBar(QStringLiteral("5-min Warmup"), title_, [this] { leave(); }, {skip}, this));
    if (loading_) {
        auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, this);
        spinner->setObjectName(QStringLiteral("loadingSpinner"));
        body_->addWidget(spinner, 1, Qt::AlignCenter);
        return;
    }
    if (entries_.isEmpty()) {
        body_->addWidget(error_book_parts::line(QStringLiteral("Nothing to warm up — you're fresh!"), error_book_parts::bold(&AppTokens::titleMd), this,
                                                QStringLiteral("warmupEmpty")));
        body_->addStretch(1);
        return;
    }
    const int n = int(entries_.size()), r = int(reviewed_.size());
    auto* counts = new QHBoxLayout;
    counts->addWidget(error_book_parts::line(QStringLiteral("Card %1 of %2").arg(index_ + 1).arg(n), error_book_parts::bold(&AppTokens::caption), this,
                                             QStringLiteral("cardCounter")));
    counts->addStretch(1);
    counts->addWidget(error_book_parts::line(QStringLiteral("%1/%2 reviewed").arg(r).arg(n), error_book_parts::muted(&AppTokens::caption), this,
                                             QStringLiteral("reviewedCounter")));
    body_->addLayout(counts);
    body_->addWidget(card(entries_.at(index_)));
    auto* actions = new QHBoxLayout;
    if (index_ > 0) {
        auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Back"), {}, [this] {
            --index_;
            rebuild();
        }, 44, this);
        back->setObjectName(QStringLiteral("warmupBack"));
        back->setAccessibleName(QStringLiteral("Previous card"));
        actions->addWidget(back, 2);
    }
    sheet_parts::CtaButton* main = nullptr;
    if (r >= n) {
        main = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Start Mock"), QStringLiteral("rocket_launch"),
                                          [this] { leave(); }, 48, this);
        main->setObjectName(QStringLiteral("startMock"));
    } else {
        main = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary,
                                          index_ < n - 1 ? QStringLiteral("Got it · Next") : QStringLiteral("Got it · Finish"), QStringLiteral("check"),
                                          [this] { confirmCurrent(); }, 44, this);
        main->setObjectName(QStringLiteral("gotIt"));
    }
    main->setAccessibleName(main->label());
    actions->addWidget(main, r >= n ? 6 : 5);
    body_->addLayout(actions);
    body_->addStretch(1);
}

QWidget* WarmupScreen::card(const ErrorBookEntry& e) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    box->setObjectName(QStringLiteral("warmupCard"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    QString head = error_type::label(e.errorType);
    if (!e.topicName.isEmpty()) head += QStringLiteral("  ·  ") + e.topicName;
    col->addWidget(error_book_parts::line(head, error_book_parts::muted(&AppTokens::caption), box, QStringLiteral("warmupType")));
    col->addWidget(error_book_parts::line(error_book_parts::plain(e.questionText), &AppTokens::bodyLg, box, QStringLiteral("warmupStem")));
    const int correct = e.correctPosition();
    for (int i = 0; i < e.questionOptions.size(); ++i) {
        const QString letter = ErrorBookEntry::letterAt(i);
        const bool isCorrect = i == correct, isTheirs = !isCorrect && letter == e.studentAnswer;
        auto* row = new RoundedBox(isCorrect ? ColorRole(&AppTokens::successSoft) : isTheirs ? ColorRole(&AppTokens::dangerSoft) : ColorRole(&AppTokens::surface2),
                                   isCorrect ? ColorRole(&AppTokens::success) : isTheirs ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::border), 10, box);
        auto* inner = new QHBoxLayout(row);
        inner->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        QString text = letter + QStringLiteral(".  ") + error_book_parts::plain(e.questionOptions.at(i));
        if (isTheirs) text += QStringLiteral("   (your answer)");
        inner->addWidget(error_book_parts::line(text, isCorrect ? error_book_parts::bold(&AppTokens::body) : error_book_parts::StyleFor(&AppTokens::body), row));
        col->addWidget(row);
    }
    if (correct >= 0)
        col->addWidget(error_book_parts::line(QStringLiteral("Correct answer: ") + ErrorBookEntry::letterAt(correct), error_book_parts::bold(&AppTokens::body), box,
                                              QStringLiteral("warmupAnswer")));
    if (!e.aiAnalysis.isEmpty()) col->addWidget(error_book_parts::line(e.aiAnalysis, &AppTokens::body, box, QStringLiteral("warmupAnalysis")));
    return box;
}

void WarmupScreen::confirmCurrent() {
    reviewed_.insert(index_);
    if (index_ < entries_.size() - 1) ++index_;
    rebuild();
}

// Closes the page first, then starts the mock: once, whichever way the student left.
void WarmupScreen::leave() {
    if (left_) return;
    left_ = true;
    std::function<void()> next = onContinue_;
    kit_host::maybePop(this);
    if (next) next();
}

void WarmupScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return leave();
    QWidget::keyPressEvent(event);
}
