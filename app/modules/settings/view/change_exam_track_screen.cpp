#include "app/modules/settings/view/change_exam_track_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/modules/auth/auth.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;
using exam_track_choice::Outcome;

namespace {
namespace exam_track_detail {

// (o) label — a whole-row radio choice; fill, border, label and dot follow the selection over
// 160 ms.
class RadioTile : public Tappable {
public:
    static constexpr int kFadeMs = 160;
    RadioTile(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
        setAccessibleName(label_);
        setCheckable(true);
        setChecked(selected);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        fade_ = new settings_parts::SelectionFade(this, kFadeMs, selected);
    }
    QString label() const { return label_; }
    QSize sizeHint() const override { return {320, 48}; }

protected:
    void tap() override { onTap_(); }
    // The page sets the selection; a tap alone does not turn it.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double t = fade_->value();
        const QRectF box = settings_parts::paintChoiceFrame(p, this, t, 12);
        const QRectF ring(Space::s16, (height() - 20) / 2.0, 20, 20);
        settings_parts::paintChoiceRing(p, this, ring, t);
        TextStyle text = sheet_parts::weighted(AppTokens::body(this), t >= 0.5 ? 700 : 500);
        text.color = settings_parts::mix(text.color, AppTokens::accent(this), t);
        p.setFont(text.font);
        p.setPen(text.color);
        p.drawText(QRectF(ring.right() + Space::s12, 0, width() - ring.right() - Space::s24, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
        if (focusRingShown(this)) paintFocusRing(p, box, 12);
    }

private:
    QString label_;
    std::function<void()> onTap_;
    settings_parts::SelectionFade* fade_ = nullptr;
};

// The tiles of `list` when they show exactly `labels`, in order; none otherwise.
QList<RadioTile*> tilesShowing(QVBoxLayout* list, const QStringList& labels) {
    QList<RadioTile*> tiles;
    for (int i = 0; i < list->count(); ++i) {
        auto* tile = dynamic_cast<RadioTile*>(list->itemAt(i)->widget());
        if (!tile) return {};
        tiles << tile;
    }
    if (tiles.size() != labels.size()) return {};
    for (int i = 0; i < tiles.size(); ++i)
        if (tiles[i]->label() != labels[i]) return {};
    return tiles;
}

// One tile per label in `list`, `chosen` selected. Tiles that already show the same labels are
// kept, so a new choice glides from the old one instead of the list being built again.
void showTiles(QVBoxLayout* list, const QStringList& labels, const std::optional<QString>& chosen, const QString& namePrefix,
               const std::function<void(const QString&)>& pick, QWidget* parent) {
    if (const QList<RadioTile*> kept = tilesShowing(list, labels); !kept.isEmpty()) {
        for (RadioTile* tile : kept) tile->setChecked(chosen && *chosen == tile->label());
        return;
    }
    clearLayout(list);
    for (const QString& text : labels) {
        auto* tile = new RadioTile(text, chosen && *chosen == text, [pick, text] { pick(text); }, parent);
        tile->setObjectName(namePrefix + text);
        list->addWidget(tile);
    }
}


// FROM   Post Graduation · NEET PG 2026      (the "To" row: on the soft accent, value in accent)
class DiffRow : public RoundedBox {
public:
    DiffRow(const QString& label, const QString& value, bool highlight, QWidget* parent)
        : RoundedBox(highlight ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface2), nullptr, 10, parent) {
        setObjectName(QStringLiteral("diff_") + label);
        setAccessibleName(label + QStringLiteral(": ") + value);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        line->setSpacing(Space::s12);
        auto* name = sheet_parts::text(label.toUpper(), &AppTokens::overline, this);
        name->setObjectName(QStringLiteral("diffLabel"));
        name->setFixedWidth(44);
        line->addWidget(name, 0, Qt::AlignVCenter);
        auto* text = sheet_parts::text(value, [highlight](const QObject* c) {
            TextStyle t = sheet_parts::weighted(AppTokens::body(c), highlight ? 700 : 500);
            if (highlight) t.color = AppTokens::accent(c);
            return t;
        }, this);
        text->setObjectName(QStringLiteral("diffValue"));
        line->addWidget(text, 1);
    }
};

// The two rows of the confirmation: where the student is and where the switch leads.
QWidget* diffRows(const exam_track_choice::Pair& from, const exam_track_choice::Pair& to) {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s8);
    col->addWidget(new DiffRow(QStringLiteral("From"), exam_track_choice::diffText(from), false, box));
    col->addWidget(new DiffRow(QStringLiteral("To"), exam_track_choice::diffText(to), true, box));
    return box;
}

}  // namespace exam_track_detail
}  // namespace

using namespace exam_track_detail;

ChangeExamTrackScreen::ChangeExamTrackScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChangeExamTrackScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(QStringLiteral("Change exam track"), this));
    const PageScroll page = PageScroll::make(this, QMargins(Space::s20, Space::s16, Space::s20, Space::s24), Space::s12);
    col->addWidget(page.area, 1);

    auto* bannerCard = new settings_parts::Card(page.body, &AppTokens::accentSoft, &AppTokens::accentSoft, 0);
    auto* bannerRow = new QHBoxLayout(bannerCard);
    bannerRow->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    bannerRow->setSpacing(Space::s12);
    bannerRow->addWidget(new KitIconView(QStringLiteral("school"), 28, &AppTokens::accent, bannerCard));
    auto* bannerTexts = new QVBoxLayout;
    bannerTexts->addWidget(sheet_parts::text(QStringLiteral("Currently preparing for"),
                                             &AppTokens::overline, bannerCard));
    banner_ = boldBody(QString(), bannerCard);
    banner_->setObjectName(QStringLiteral("trackBanner"));
    bannerTexts->addWidget(banner_);
    bannerRow->addLayout(bannerTexts, 1);
    page.column->addWidget(bannerCard);

    page.column->addWidget(smallTitle(QStringLiteral("Choose your stream"), page.body));
    streams_ = new QVBoxLayout;
    streams_->setSpacing(Space::s8);
    page.column->addLayout(streams_);
    examBlock_ = new QWidget(page.body);
    auto* examCol = new QVBoxLayout(examBlock_);
    examCol->setContentsMargins(0, Space::s8, 0, 0);
    examCol->setSpacing(Space::s8);
    examCol->addWidget(smallTitle(QStringLiteral("Which exam?"), examBlock_));
    exams_ = new QVBoxLayout;
    exams_->setSpacing(Space::s8);
    examCol->addLayout(exams_);
    page.column->addWidget(examBlock_);

    save_ = new CtaButton(CtaButton::Kind::accent, QString(), {}, [this] { startTask(QStringLiteral("ChangeExamTrackScreen.save"), [](QCoro::Task<std::optional<Outcome>> t) -> QCoro::Task<void> { co_await std::move(t); }(save())); }, 52, page.body);
    save_->setObjectName(QStringLiteral("trackSave"));
    page.column->addWidget(save_);

    auto* notice = new settings_parts::Card(page.body, &AppTokens::surface2, &AppTokens::border, 0.5);
    auto* noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    noticeRow->addWidget(new KitIconView(QStringLiteral("info"), 18, &AppTokens::muted, notice), 0, Qt::AlignTop);
    noticeRow->addWidget(mutedCaption(QStringLiteral("Your bookmarks, error book, mock attempts and progress all stay attached to your "
                                                              "account. Only the catalog (MCQs / mocks / videos) reloads to match the new exam track."), notice), 1);
    page.column->addWidget(notice);
    page.column->addStretch(1);
}

void ChangeExamTrackScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    signup_ = AppScope::find<SignupStore>(this);
    home_ = AppScope::find<HomeStore>(this);
    if (signup_) {
        connect(signup_, &SignupStore::preparingexamsChanged, this, &ChangeExamTrackScreen::rebuild);
        connect(signup_, &SignupStore::standardListChanged, this, &ChangeExamTrackScreen::rebuild);
        connect(signup_, &SignupStore::isLoadingChanged, this, &ChangeExamTrackScreen::rebuild);
    }
    current_ = exam_track_choice::current(home_ ? home_->userDetails() : std::nullopt);
    rebuild();
    startTask(QStringLiteral("ChangeExamTrackScreen.start"), start());
}

QCoro::Task<void> ChangeExamTrackScreen::start() {
    QPointer<ChangeExamTrackScreen> self(this);
    if (!signup_) co_return;
    auto streams = signup_->onGetPreparingExams();
    co_await std::move(streams);
    if (!self || !signup_ || current_.stream.isEmpty()) co_return;
    for (const auto& s : signup_->preparingexams()) {
        if (s.preparingFor.value_or(QString()) != current_.stream) continue;
        const QString id = s.sId.value_or(QString());
        if (id.isEmpty()) co_return;
        stream_ = current_.stream;
        streamId_ = id;
        rebuild();
        auto exams = signup_->onGetStandardsByPreparingId(id);
        co_await std::move(exams);
        if (!self || !signup_ || current_.exam.isEmpty() || stream_ != current_.stream) co_return;
        for (const auto& e : signup_->standardList())
            if (e.standerdFor.value_or(QString()) == current_.exam) {
                exam_ = current_.exam;
                examId_ = e.sId;
                rebuild();
                break;
            }
        co_return;
    }
}

void ChangeExamTrackScreen::chooseStream(const QString& stream) {
    stream_ = stream;
    exam_.reset();
    examId_.reset();
    streamId_.reset();
    if (signup_)
        for (const auto& s : signup_->preparingexams())
            if (s.preparingFor.value_or(QString()) == stream) {
                const QString id = s.sId.value_or(QString());
                // A stream without an id has no exams to load and no id to send.
                if (!id.isEmpty()) {
                    streamId_ = id;
                    startTask(QStringLiteral("ChangeExamTrackScreen.exams"), [](QPointer<SignupStore> store, QString id) -> QCoro::Task<void> {
                        if (!store) co_return;
                        auto load = store->onGetStandardsByPreparingId(id);
                        co_await std::move(load);
                    }(signup_, id));
                }
                break;
            }
    rebuild();
}

void ChangeExamTrackScreen::chooseExam(const QString& exam) {
    exam_ = exam;
    examId_.reset();
    if (signup_)
        for (const auto& e : signup_->standardList())
            if (e.standerdFor.value_or(QString()) == exam) {
                examId_ = e.sId;
                break;
            }
    rebuild();
}

void ChangeExamTrackScreen::rebuild() {
    banner_->setText(exam_track_choice::bannerText(current_));
    const bool loading = signup_ && signup_->isLoading();
    QStringList streams;
    if (signup_)
        for (const auto& st : signup_->preparingexams())
            if (const QString text = st.preparingFor.value_or(QString()); !text.isEmpty()) streams << text;
    showTiles(streams_, streams, stream_, QStringLiteral("stream_"), [this](const QString& text) { chooseStream(text); }, this);
    if (streams.isEmpty() && loading) streams_->addWidget(new KitSpinner(20, 2, &AppTokens::accent, this), 0, Qt::AlignHCenter);

    examBlock_->setVisible(stream_.has_value());
    QStringList exams;
    if (signup_ && stream_)
        for (const auto& e : signup_->standardList())
            if (const QString text = e.standerdFor.value_or(QString()); !text.isEmpty()) exams << text;
    showTiles(exams_, exams, exam_, QStringLiteral("exam_"), [this](const QString& text) { chooseExam(text); }, examBlock_);
    if (stream_ && exams.isEmpty()) {
        if (loading)
            exams_->addWidget(new KitSpinner(20, 2, &AppTokens::accent, examBlock_), 0, Qt::AlignHCenter);
        else
            exams_->addWidget(mutedCaption(QStringLiteral("No exams found for this stream."), examBlock_));
    }

    const bool changed = hasChanged();
    const QString label = changed ? QStringLiteral("Switch to ") + *stream_ + QStringLiteral(" · ") + *exam_ : QStringLiteral("Pick a new exam to enable");
    save_->setLabel(label);
    save_->setAccessibleName(label);
    save_->setLoading(saving_);
    save_->setActive(changed && !saving_);
}

QCoro::Task<std::optional<Outcome>> ChangeExamTrackScreen::save() {
    if (!hasChanged() || saving_ || !home_ || !home_->userDetails()) co_return std::nullopt;
    QPointer<ChangeExamTrackScreen> self(this);
    const GetUserDetailsModel profile = *home_->userDetails();
    const exam_track_choice::Pair chosen{*stream_, *exam_};
    auto ask = settings_parts::confirm(this, QStringLiteral("swap_horiz"), QStringLiteral("Switch exam track?"),
                                       QStringLiteral("Your saved progress, bookmarks, error book and mock attempts will stay. Only the "
                                                      "catalog of new MCQs and mocks reloads to match the new track."),
                                       QStringLiteral("Keep current"), QStringLiteral("Switch"), CtaButton::Kind::accent, diffRows(current_, chosen));
    const bool yes = co_await std::move(ask);
    if (!self || !yes) co_return std::nullopt;
    saving_ = true;
    rebuild();

    // The write goes through the API directly so that its outcome is known: a queued or
    // refused switch must not be reported as done, and an offline refresh would open the
    // downloads page instead of leaving this one.
    Outcome outcome = Outcome::applied;
    auto online = home_->checkConnectionStatus();
    co_await std::move(online);
    if (!self) co_return std::nullopt;
    if (home_ && !home_->isConnected()) {
        outcome = Outcome::offline;
    } else {
        ApiService::ProfileUpdate update;
        update.userId = profile.sId.value_or(QString());
        update.fullname = profile.fullname.value_or(QString());
        update.dateOfBirth = profile.dateOfBirth.value_or(QString());
        update.preparingFor = chosen.stream;
        update.standardFor = {chosen.exam};
        update.currentData = profile.currentData.value_or(QString());
        update.phone = profile.phone.value_or(QString());
        update.email = profile.email.value_or(QString());
        update.standardId = examId_.value_or(QString());
        update.preparingId = streamId_.value_or(QString());
        try {
            auto send = ApiService().updateUserProfile(update);
            const UpdateUserProfileModel reply = co_await std::move(send);
            if (reply.msg.value_or(QString()) == QLatin1String("queued")) outcome = Outcome::queued;
        } catch (const std::exception&) {
            outcome = Outcome::refused;
        }
        if (!self) co_return outcome;
        if (outcome == Outcome::applied && home_) {
            auto reload = home_->onGetUserDetailsCall(this);
            co_await std::move(reload);
            if (!self) co_return outcome;
        }
    }
    saving_ = false;
    const QString text = exam_track_choice::outcomeMessage(outcome, chosen);
    startTask(QStringLiteral("ChangeExamTrackScreen.toast"),
              BottomToast::showBottomToastOverlay(outcome == Outcome::applied ? AppTokens::accent(this) : AppTokens::danger(this), window(), text));
    if (outcome == Outcome::applied) {
        current_ = chosen;
        rebuild();
        kit_host::maybePop(this);
    } else {
        rebuild();
    }
    co_return outcome;
}
