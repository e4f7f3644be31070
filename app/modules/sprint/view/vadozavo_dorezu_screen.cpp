#include "app/modules/sprint/view/vadozavo_dorezu_screen.h"

#include <QDate>
#include "app/modules/sprint/view/sprint_history_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/widgets/bottom_toast.h"
#include "app/core/app_scope.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

using sheet_parts::CtaButton;

KitText* sprintText(const QString& text, KitText::StyleFor style, QWidget* parent, const QString& name = {}, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setAlignment(align);
    t->setAccessibleName(text);
    if (!name.isEmpty()) t->setObjectName(name);
    return t;
}

TextStyle sprintBold(const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }
TextStyle sprintTitle(const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 700); }
TextStyle sprintMuted(const QObject* c) {
    TextStyle s = AppTokens::caption(c);
    s.color = AppTokens::muted(c);
    return s;
}

CtaButton* sprintButton(CtaButton::Kind kind, const QString& label, std::function<void()> onTap, QWidget* parent, const QString& name, double h = 44) {
    auto* b = new CtaButton(kind, label, QString(), std::move(onTap), h, parent);
    b->setObjectName(name);
    b->setAccessibleName(label);
    return b;
}

QWidget* sprintCard(QWidget* parent, QVBoxLayout** col, const QString& name) {
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 14, parent);
    box->setObjectName(name);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(8);
    *col = l;
    return box;
}

void sprintClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        if (QLayout* l = item->layout()) sprintClear(l);
        delete item;
    }
}

}  // namespace

VadozavoDorezuScreen::VadozavoDorezuScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VadozavoDorezuScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 12, 8);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 36, this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    bar->addWidget(sprintText(QStringLiteral("Vadozavo Dorezu"), &sprintTitle, this, QStringLiteral("screenTitle")), 1);
    col->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder_ = new QWidget;
    body_ = new QVBoxLayout(holder_);
    body_->setContentsMargins(16, 4, 16, 24);
    body_->setSpacing(10);
    scroll->setWidget(holder_);
    holder_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    nickname_ = service_.nickname();
    rebuild();
}

void VadozavoDorezuScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("sprint load"), load());
}

QCoro::Task<void> VadozavoDorezuScreen::load() {
    QPointer<VadozavoDorezuScreen> self(this);
    view_ = View::loading;
    rebuild();
    try {
        auto call = service_.todaysQuiz();
        auto counts = service_.stats();  // never fails: zeros
        SprintTodayResult today = co_await std::move(call);
        SprintStats stats = co_await std::move(counts);
        if (!self) co_return;
        today_ = std::move(today);
        stats_ = stats;
    } catch (const std::exception&) {
        if (!self) co_return;
        view_ = View::error;
        rebuild();
        co_return;
    }
    if (today_.alreadyAttempted) {
        auto call = service_.leaderboard();
        QList<SprintLeaderboardRow> rows = co_await std::move(call);
        if (!self) co_return;
        board_ = rows;
        view_ = View::played;
    } else {
        view_ = today_.questions.isEmpty() ? View::error : View::nickname;
    }
    rebuild();
}

void VadozavoDorezuScreen::start() {
    const QString name = nicknameField_ ? nicknameField_->text().trimmed() : nickname_;
    if (name.isEmpty()) return;
    nickname_ = name.left(24);
    service_.setNickname(nickname_);
    index_ = 0;
    picks_.clear();
    startedMs_ = Clock::monotonicMs();
    view_ = View::question;
    rebuild();
}

void VadozavoDorezuScreen::pick(const QString& value) {
    if (view_ != View::question || index_ >= today_.questions.size()) return;
    picks_.insert(today_.questions[index_].id, value);
    rebuild();
}

void VadozavoDorezuScreen::next() {
    if (view_ != View::question) return;
    if (index_ + 1 < today_.questions.size()) {
        ++index_;
        rebuild();
        return;
    }
    view_ = View::submitting;
    rebuild();
    startTask(QStringLiteral("sprint submit"), submit());
}

QCoro::Task<void> VadozavoDorezuScreen::submit() {
    QPointer<VadozavoDorezuScreen> self(this);
    QList<QPair<QString, QString>> answers;
    QStringList ids;
    for (const SprintQuestion& q : today_.questions) {
        answers.append({q.id, picks_.value(q.id)});
        ids << q.id;
    }
    // The time is the device's guess only: the server keeps its own from today's first load.
    const qint64 seconds = (Clock::monotonicMs() - startedMs_) / 1000;
    auto call = service_.submit(answers, nickname_, seconds);
    std::optional<SprintSubmitResult> result = co_await std::move(call);
    if (!self) co_return;
    if (!result) {
        view_ = View::question;  // the answers stay; the student may send again
        rebuild();
        startTask(QStringLiteral("sprint message"),
                  BottomToast::showSnackBar(this, QStringLiteral("Couldn't send your answers — try again."), AppTokens::danger(this), 4000));
        co_return;
    }
    result_ = result;
    auto sol = service_.solutions(today_.date, ids);
    QHash<QString, SprintSolution> solutions = co_await std::move(sol);
    if (!self) co_return;
    solutions_ = solutions;
    view_ = View::result;
    rebuild();
}

void VadozavoDorezuScreen::rebuild() {
    sprintClear(body_);
    nicknameField_ = nullptr;
    switch (view_) {
    case View::loading:
    case View::submitting: {
        auto* spin = new KitSpinner(32, 3, &AppTokens::accent, holder_);
        body_->addStretch(1);
        body_->addWidget(spin, 0, Qt::AlignHCenter);
        body_->addStretch(1);
        return;
    }
    case View::error:
        body_->addStretch(1);
        body_->addWidget(sprintText(today_.questions.isEmpty() && !today_.date.isEmpty() ? QStringLiteral("Today's sprint has no questions yet.")
                                                                                          : QStringLiteral("Couldn't load today's sprint."),
                                    &sprintBold, holder_, QStringLiteral("errorText"), Qt::AlignCenter));
        body_->addWidget(sprintButton(CtaButton::Kind::outline, QStringLiteral("Retry"), [this] { startTask(QStringLiteral("sprint load"), load()); }, holder_,
                                      QStringLiteral("retryButton")),
                         0, Qt::AlignHCenter);
        body_->addStretch(2);
        return;
    case View::nickname:
        body_->addWidget(sprintText(metaLine(today_.date, stats_), &sprintMuted, holder_, QStringLiteral("metaBar")));
        addNickname();
        break;
    case View::question: addQuestion(); break;
    case View::result: addResult(); break;
    case View::played: {
        body_->addWidget(sprintText(metaLine(today_.date, stats_), &sprintMuted, holder_, QStringLiteral("metaBar")));
        QVBoxLayout* c = nullptr;
        QWidget* card = sprintCard(holder_, &c, QStringLiteral("playedCard"));
        c->addWidget(sprintText(QStringLiteral("You've played today's sprint"), &sprintTitle, card));
        c->addWidget(sprintText(QStringLiteral("%1 of 5 right · %2 marks").arg(today_.previousScore).arg(today_.previousMarks), &sprintBold, card,
                                QStringLiteral("previousMarks")));
        c->addWidget(sprintText(QStringLiteral("A new sprint opens tomorrow."), &sprintMuted, card));
        body_->addWidget(card);
        addBoard(board_);
        break;
    }
    }
    body_->addStretch(1);
}

QString VadozavoDorezuScreen::metaLine(const QString& date, const SprintStats& stats) {
    const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
    const QString shown = day.isValid() ? day.toString(QStringLiteral("d MMM yyyy")) : date;
    return QStringLiteral("● %1   ·   %2 today   ·   %3 total").arg(shown).arg(stats.todayAttempts).arg(stats.totalAttempts);
}

void VadozavoDorezuScreen::addNickname() {
    QVBoxLayout* c = nullptr;
    QWidget* card = sprintCard(holder_, &c, QStringLiteral("nicknameCard"));
    c->addWidget(sprintText(QStringLiteral("Today's surgery sprint"), &sprintTitle, card));
    c->addWidget(sprintText(QStringLiteral("Five questions, one run a day. +4 for a right answer, −1 for a wrong one."), &sprintMuted, card));
    nicknameField_ = new KitTextField(QStringLiteral("Your nickname on the board"), card);
    nicknameField_->setObjectName(QStringLiteral("nicknameField"));
    nicknameField_->lineEdit()->setAccessibleName(QStringLiteral("Nickname"));
    nicknameField_->lineEdit()->setMaxLength(24);
    nicknameField_->lineEdit()->setText(nickname_);
    // Queued: the field's Return also reaches this screen, and must find the nickname step still
    // on, not the first question.
    connect(nicknameField_->lineEdit(), &QLineEdit::returnPressed, this, [this] { start(); }, Qt::QueuedConnection);
    c->addWidget(nicknameField_);
    c->addWidget(sprintButton(CtaButton::Kind::accent, QStringLiteral("Start the sprint"), [this] { start(); }, card, QStringLiteral("startSprintButton")));
    body_->addWidget(card);
    nicknameField_->lineEdit()->setFocus();
}

void VadozavoDorezuScreen::addQuestion() {
    const SprintQuestion& q = today_.questions[index_];
    body_->addWidget(sprintText(QStringLiteral("Question %1 of %2").arg(index_ + 1).arg(today_.questions.size()), &sprintMuted, holder_, QStringLiteral("position")));
    QVBoxLayout* c = nullptr;
    QWidget* card = sprintCard(holder_, &c, QStringLiteral("questionCard"));
    QString stem = q.text;
    stem.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    c->addWidget(sprintText(stem, [](const QObject* o) { return AppTokens::bodyLg(o); }, card, QStringLiteral("stem")));
    const QString picked = picks_.value(q.id);
    for (const SprintOption& o : q.options) {
        const QString v = o.value;
        auto* b = sprintButton(v == picked ? CtaButton::Kind::accent : CtaButton::Kind::outline, v + QStringLiteral(".  ") + o.title, [this, v] { pick(v); }, card,
                               QStringLiteral("option") + v, 44);
        c->addWidget(b);
    }
    body_->addWidget(card);
    const bool last = index_ + 1 >= today_.questions.size();
    body_->addWidget(sprintButton(CtaButton::Kind::primary, last ? QStringLiteral("Submit") : QStringLiteral("Next"), [this] { next(); }, holder_,
                                  QStringLiteral("nextButton")));
}

void VadozavoDorezuScreen::addResult() {
    const SprintSubmitResult& r = *result_;
    QVBoxLayout* c = nullptr;
    QWidget* card = sprintCard(holder_, &c, QStringLiteral("resultCard"));
    c->addWidget(sprintText(QStringLiteral("%1 / %2").arg(r.marks()).arg(r.total * 4),
                            [](const QObject* o) { TextStyle s = AppTokens::numeric(o, 40); s.font.setWeight(QFont::Bold); s.color = AppTokens::accent(o); return s; },
                            card, QStringLiteral("marks"), Qt::AlignCenter));
    c->addWidget(sprintText(QStringLiteral("MARKS"), &sprintMuted, card, QString(), Qt::AlignCenter));
    body_->addWidget(card);
    body_->addWidget(sprintText(QStringLiteral("Solutions"), &sprintBold, holder_));
    for (int i = 0; i < r.answers.size(); ++i) {
        const SprintAnswerOutcome& a = r.answers[i];
        QVBoxLayout* sc = nullptr;
        QWidget* sol = sprintCard(holder_, &sc, QStringLiteral("solution%1").arg(i));
        const SprintSolution s = solutions_.value(a.questionId);
        const QString verdict = a.selected.isEmpty() ? QStringLiteral("Skipped") : (a.correct ? QStringLiteral("✓ Right") : QStringLiteral("✗ Wrong"));
        sc->addWidget(sprintText(QStringLiteral("Q%1 · %2 · answer %3").arg(i + 1).arg(verdict, a.correctOption.value_or(s.correctOption.value_or(QStringLiteral("—")))),
                                 &sprintBold, sol, QStringLiteral("verdict%1").arg(i)));
        if (s.explanation && !s.explanation->isEmpty()) {
            SmartContent::Props props;
            props.text = *s.explanation;
            props.fontSize = 14;
            auto* t = new SmartContent(props, ContentEnv{ImageLoader::of(this), nullptr}, sol);
            t->setObjectName(QStringLiteral("explanation%1").arg(i));
            // The student may write over a solution; the ink is kept per question of the sprint.
            auto* ink = new InkAnnotationLayer(AppScope::find<solution_annotation::AnnotationService>(this),
                                               {QStringLiteral("daily_sprint"), a.questionId, QStringLiteral("explanation")}, t, false, sol);
            ink->setObjectName(QStringLiteral("solutionInk%1").arg(i));
            ink->setHideFloatingDock(false);
            sc->addWidget(ink);
            auto* pen = sprintButton(CtaButton::Kind::link, QStringLiteral("✏ Annotate"), [ink] { ink->setDrawingEnabled(!ink->drawingEnabled()); }, sol,
                                     QStringLiteral("annotate%1").arg(i), 30);
            sc->addWidget(pen, 0, Qt::AlignLeft);
        }
        body_->addWidget(sol);
    }
    addBoard(r.leaderboard);
}

void VadozavoDorezuScreen::addBoard(const QList<SprintLeaderboardRow>& rows) {
    body_->addWidget(sprintButton(CtaButton::Kind::outline, QStringLiteral("My sprint days"), [this] { kit_host::openPage(this, new SprintHistoryPage, QStringLiteral("sprintHistory")); },
                                  holder_, QStringLiteral("historyButton")));
    body_->addWidget(sprintText(QStringLiteral("Today's board"), &sprintBold, holder_, QStringLiteral("boardTitle")));
    if (rows.isEmpty()) body_->addWidget(sprintText(QStringLiteral("No one on the board yet."), &sprintMuted, holder_, QStringLiteral("boardEmpty")));
    for (int i = 0; i < rows.size() && i < 20; ++i) {
        const SprintLeaderboardRow& row = rows[i];
        auto* line = new QHBoxLayout;
        line->addWidget(sprintText(QStringLiteral("#%1").arg(i + 1), &sprintMuted, holder_));
        auto* who = sprintText(row.nickname, [](const QObject* o) { return AppTokens::body(o); }, holder_, QStringLiteral("boardName%1").arg(i));
        who->setSingleLine();
        line->addWidget(who, 1);
        line->addWidget(sprintText(QStringLiteral("%1 marks · %2s").arg(row.marks).arg(row.timeTaken), &sprintBold, holder_));
        body_->addLayout(line);
    }
}

void VadozavoDorezuScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void VadozavoDorezuScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return void(kit_host::maybePop(this));
    if (view_ == View::question && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) return next();
    if (view_ == View::question && index_ < today_.questions.size()) {
        const QString t = event->text().toUpper();
        for (const SprintOption& o : today_.questions[index_].options)
            if (!t.isEmpty() && o.value == t) return pick(o.value);
    }
    QWidget::keyPressEvent(event);
}
