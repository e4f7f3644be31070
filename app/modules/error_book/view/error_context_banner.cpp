#include "app/modules/error_book/view/error_context_banner.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/record_change_follower.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace {
QColor errorBannerFill(const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.10); }
QColor errorBannerRim(const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.30); }
TextStyle errorBannerText(const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::warning(o)); }
}  // namespace

ErrorContextBanner::ErrorContextBanner(QString questionId, ErrorBookService* service, QWidget* parent, bool holdRoom)
    : QWidget(parent), service_(service), questionId_(std::move(questionId)), holdRoom_(holdRoom) {
    setObjectName(QStringLiteral("errorContextBanner"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    row_ = new QHBoxLayout;
    outer->addLayout(row_);
    reserve();
}

QString ErrorContextBanner::textFor(const ErrorContext& c) {
    if (c.isGraduated) return QStringLiteral("Previously graduated — refresh check");
    return error_type::lastTimeText(c.lastAnswer, c.errorType, c.lastAnswerCorrect);
}

void ErrorContextBanner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<ErrorBookService>(this);
    startTask(QStringLiteral("error context banner loads"), load());
    // Back from a retake of the question (or any answer to it): the banner reads it again, the
    // old line staying until the new one comes.
    new RecordChangeFollower(this, [this] { startTask(QStringLiteral("error context banner after the student's work"), load()); });
}

bool ErrorContextBanner::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "questionId")
        setQuestionId(property("questionId").toString());
    return QWidget::event(e);
}

void ErrorContextBanner::setQuestionId(const QString& questionId) {
    if (questionId == questionId_) return;
    questionId_ = questionId;
    context_.reset();
    loading_ = true;
    reserve();
    rebuild();
    if (started_) startTask(QStringLiteral("error context banner loads"), load());
}

QCoro::Task<void> ErrorContextBanner::load() {
    QPointer<ErrorContextBanner> self(this);
    const QString asked = questionId_;
    if (asked.isEmpty() || !service_ || service_->token().isEmpty()) {
        loading_ = false;
        setMinimumHeight(0);  // nothing will show: no room is held
        rebuild();
        co_return;
    }
    auto call = service_->checkBatch({asked});
    const QMap<QString, std::optional<ErrorContext>> answer = co_await std::move(call);
    // A reply for a question the banner no longer shows is dropped.
    if (!self || self->questionId_ != asked) co_return;
    context_ = answer.value(asked);
    loading_ = false;
    rebuild();
}

// The banner's one-line height is held from the start for a question that has an id, so that
// the question under the pointer does not move down when the check answers a moment later; the
// room stays empty for a question outside the book, as the reminder's place.
int ErrorContextBanner::reservedHeight() const {
    const int text = QFontMetrics(errorBannerText(this).font).height();
    return std::max(text, 16) + 2 * Space::s6;
}

void ErrorContextBanner::reserve() { setMinimumHeight(!holdRoom_ || questionId_.isEmpty() ? 0 : reservedHeight()); }

void ErrorContextBanner::rebuild() {
    clearLayout(row_, DroppedWidgets::hideThenDeleteLater);
    // An empty row takes no height; the banner stays shown so that it can load.
    if (loading_ || !context_) return;
    auto* box = new RoundedBox(&errorBannerFill, &errorBannerRim, 10, this);
    auto* inner = new QHBoxLayout(box);
    inner->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
    inner->setSpacing(Space::s8);
    inner->addWidget(new KitIconView(QStringLiteral("history"), 16, &AppTokens::warning, box));
    KitText* text = namedText(textFor(*context_), &errorBannerText, box, QStringLiteral("errorContextText"));
    text->setMaxLines(2);
    inner->addWidget(text, 1);
    inner->addWidget(error_book_parts::streakDotRow(context_->retryStreak, box));
    row_->addWidget(box, 1);
}
