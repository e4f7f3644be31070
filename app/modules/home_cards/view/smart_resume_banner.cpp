/*
 * Reads the latest resume entry from the device's preferences and builds a tappable panel for it,
 * or hides the widget when there is none. load() fills entry_ and calls rebuild(), which throws
 * away the old panel and makes a new one. The panel and its button both call resume(), which turns
 * the entry into a route through targetOf() and opens it. The close icon calls dismiss(), which
 * clears the stored entry and rebuilds to a hidden banner. Label and tint come from one switch
 * over the kind and the route from another, so a new kind needs a case in both.
 */
#include "app/modules/home_cards/view/smart_resume_banner.h"

#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"
#include "app/widgets/tinted_pill.h"

namespace {

// The tint is a callable that gets a widget and returns a colour, so a theme colour such as danger
// is looked up when it is painted and not when the look is made.
struct ResumeKindLook {
    QString label;
    ColorRole tint;
};

ResumeKindLook resumeKindLook(ResumeKind kind) {
    switch (kind) {
    case ResumeKind::mockExam: return {QStringLiteral("MOCK"), kit_color::fixed(QColor(0xFFE85A1A))};
    case ResumeKind::customTest: return {QStringLiteral("CUSTOM"), kit_color::fixed(QColor(0xFF8E44AD))};
    case ResumeKind::video: return {QStringLiteral("VIDEO"), kit_color::fixed(QColor(0xFFE89B20))};
    case ResumeKind::note: return {QStringLiteral("NOTES"), kit_color::fixed(QColor(0xFF1E88E5))};
    case ResumeKind::liveClass: return {QStringLiteral("LIVE NOW"), &AppTokens::danger};
    }
    // Reached only by a value outside the listed kinds. With no default in the switch, a compiler
    // that warns about switches can point out a kind that lacks a case.
    return {QString(), &AppTokens::accent};
}

// Carries one JSON value over to the QVariant of the matching type. Null, an array or an object
// gives an invalid QVariant, which callers can tell from a real 0 or an empty string.
QVariant resumeExtra(const Json& extras, const char* key) {
    const Json& v = json_kit::valueAt(extras, key);
    if (v.is_null()) return QVariant();
    // Integers come first because is_number() is true for them too: tested the other way round,
    // question 12 would travel as the double 12.0.
    if (v.is_number_integer()) return QVariant(qint64(v.get<qint64>()));
    if (v.is_number()) return QVariant(v.get<double>());
    if (v.is_boolean()) return QVariant(v.get<bool>());
    if (v.is_string()) return QVariant(json_kit::toQString(v.get<std::string>()));
    return QVariant();
}

// For arguments that must be text: a number 7 becomes "7", and a value resumeExtra() can't carry
// becomes an empty string.
QString resumeExtraText(const Json& extras, const char* key) {
    const QVariant v = resumeExtra(extras, key);
    return v.isValid() ? v.toString() : QString();
}

// The rounded 5 px bar filled to the progress, in the tint on the tint at 14 %.
class SmartResumeProgress : public QWidget {
public:
    // barFill() runs once here, so paintEvent() can rely on a share from 0 to 1. A progress of 1.3
    // is held at 1, and NaN becomes 0; std::clamp alone would let NaN through, as its comparisons
    // with NaN are all false.
    SmartResumeProgress(double progress, ColorRole tint, QWidget* parent) : QWidget(parent), progress_(SmartResumeBanner::barFill(progress)), tint_(std::move(tint)) {
        setFixedHeight(5);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tint_(this), 0.14));
        p.drawRoundedRect(QRectF(rect()), 2.5, 2.5);
        if (progress_ <= 0) return;
        p.setBrush(tint_(this));
        // A share of 0.25 on a bar 200 px wide fills the first 50 px. The width is read at each
        // paint, so the fill follows a resize.
        p.drawRoundedRect(QRectF(0, 0, width() * progress_, height()), 2.5, 2.5);
    }

private:
    double progress_;
    ColorRole tint_;
};

// "Resume" with a play icon on the tint, in white or, on a light tint, in dark ink; as wide as the panel.
class SmartResumeButton : public Tappable {
public:
    SmartResumeButton(ColorRole tint, std::function<void()> onTap, QWidget* parent) : Tappable(parent), tint_(std::move(tint)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("resumeButton"));
        setAccessibleName(QStringLiteral("Resume"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(tint_(this));
        p.drawRoundedRect(box, 12, 12);
        const QFont f = AppTokens::base(this, 700, 14).font;
        const double textW = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Resume"));
        // Icon and text are centred as one group: 20 px of icon and 4 px of gap make the 24. With
        // text 50 px wide on a button 200 px wide, the group is 74 px, the icon starts at 63 and
        // the text at 87.
        const double left = box.center().x() - (textW + 24) / 2;
        const QColor ink = inkOnFill(tint_(this));
        KitIcon::paint(p, QRectF(left, 0, 20, height()), QStringLiteral("play_arrow"), ink, 20);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(left + 24, 0, textW + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Resume"));
        paintFocusRing(p, box, 12);
    }

private:
    ColorRole tint_;
    std::function<void()> onTap_;
};

// The panel: a tap anywhere on it resumes, like its button.
class SmartResumePanel : public Tappable {
public:
    SmartResumePanel(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("resumePanel"));
        setFocusPolicy(Qt::NoFocus);  // its Resume button takes the keyboard
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        home_card_parts::paintPanel(p, QRectF(rect()), AppTokens::surface2(this), AppTokens::border(this), 16);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

SmartResumeBanner::SmartResumeBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SmartResumeBanner"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, 0, Space::s16, 0);
    // Hidden first; the load() below shows the banner again through rebuild() if it finds an
    // entry.
    hide();
    load();
    // After the first load, again on every theme switch.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop, once the code that created the banner has had its chance to
        // place it under a parent. Passing this as the timer's context drops the call if the
        // banner is destroyed before that. Where no scope is found, nothing is connected and the
        // constructor's load stays the only one.
        if (AppScope* scope = AppScope::of(this)) connect(scope, &AppScope::appearanceChanged, this, &SmartResumeBanner::load);
    });
}

// Reads storage afresh each time, so a theme change also picks up an entry recorded since the last
// load.
void SmartResumeBanner::load() {
    entry_ = SmartResumeService(Preferences::instance()).latest();
    loaded_ = true;
    rebuild();
}

void SmartResumeBanner::rebuild() {
    if (panel_) {
        // deleteLater() and not delete, because dismiss() gets here from the clicked signal of the
        // close button, a child of this panel, which must outlive its own signal. The panel is
        // hidden at once so that it doesn't stand beside the new one until the event loop deletes
        // it.
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
    setVisible(entry_.has_value());
    // Everything below reads entry_ without checking it again.
    if (!entry_) return;
    const ResumeKindLook look = resumeKindLook(entry_->kind);
    // Capturing this is sound because the panel is a child of the banner and is destroyed with it
    // at the latest.
    auto* panel = new SmartResumePanel([this] { resume(); }, this);
    panel_ = panel;
    panel->setAccessibleName(QStringLiteral("Resume ") + entry_->title);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    auto* top = new QHBoxLayout;
    TintedPill::Style kindStyle;
    kindStyle.padding = 12;
    kindStyle.minHeight = 22;
    auto* kind = new TintedPill(look.label, look.tint, kindStyle, panel);
    kind->setObjectName(QStringLiteral("resumeKindPill"));
    top->addWidget(kind);
    top->addStretch(1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Dismiss"), panel);
    close->setObjectName(QStringLiteral("resumeDismiss"));
    connect(close, &QAbstractButton::clicked, this, &SmartResumeBanner::dismiss);
    top->addWidget(close);
    col->addLayout(top);
    auto* title = sheet_parts::text(entry_->title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleSm(c), 800); }, panel);
    title->setSingleLine();
    title->setObjectName(QStringLiteral("resumeTitle"));
    col->addWidget(title);
    // An empty subtitle gets no label at all, as an empty label would still add the column's
    // spacing.
    if (!entry_->subtitle.isEmpty()) {
        auto* sub = sheet_parts::text(entry_->subtitle, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, panel);
        sub->setSingleLine();
        col->addWidget(sub);
    }
    col->addWidget(new SmartResumeProgress(entry_->progress, look.tint, panel));
    auto* meta = new QHBoxLayout;
    meta->setSpacing(Space::s4);
    meta->addWidget(new KitIconView(QStringLiteral("schedule"), 13, &AppTokens::muted, panel));
    auto* updated = sheet_parts::text(QStringLiteral("Updated ") + resume_meta::formatPausedAt(entry_->updatedAt.toDateTime()),
                                      [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, panel);
    updated->setObjectName(QStringLiteral("resumeUpdated"));
    meta->addWidget(updated, 1);
    col->addLayout(meta);
    col->addWidget(new SmartResumeButton(look.tint, [this] { resume(); }, panel));
    // layout() is the column made in the constructor; it stays for the banner's lifetime while
    // panels come and go.
    layout()->addWidget(panel);
}

QString SmartResumeBanner::pillLabel(ResumeKind kind) { return resumeKindLook(kind).label; }
QColor SmartResumeBanner::tintOf(ResumeKind kind, const QObject* context) { return resumeKindLook(kind).tint(context); }
// A progress that is not a number fills nothing.
double SmartResumeBanner::barFill(double progress) { return std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0); }

// The extras are read by key for each kind. One that is null still puts its key in the map, with
// an invalid QVariant as the value.
SmartResumeBanner::Target SmartResumeBanner::targetOf(const ResumeEntry& e) {
    const Json& x = e.extras;
    switch (e.kind) {
    case ResumeKind::mockExam:
        return {QStringLiteral("featuredTestExams"),
                QVariantMap{{"userexamId", e.primaryId}, {"queNo", resumeExtra(x, "currentQuestion")}, {"fromPallete", true}}};
    case ResumeKind::customTest:
        return {QStringLiteral("PracticeCustomTestExamScreen"), QVariantMap{{"userexamId", e.primaryId}, {"queNo", resumeExtra(x, "currentQuestion")}}};
    case ResumeKind::video:
        return {QStringLiteral("videoplaydetail"), QVariantMap{{"topicId", e.primaryId}, {"positionSeconds", resumeExtra(x, "positionSeconds")}}};
    case ResumeKind::note:
        // The texts go through resumeExtraText(), so an absent topic name arrives as an empty
        // string, while pageNo may arrive invalid.
        return {QStringLiteral("notesreadview"),
                QVariantMap{{"titleId", e.primaryId},
                            {"title", e.title},
                            {"topic_name", resumeExtraText(x, "topicName")},
                            {"category_name", resumeExtraText(x, "subjectName")},
                            {"subcategory_name", QString()},
                            {"contentUrl", resumeExtraText(x, "contentUrl")},
                            {"isDownloaded", false},
                            {"isCompleted", false},
                            {"pageNo", resumeExtra(x, "currentPage")}}};
    // The live class route gets no arguments, not even the entry's id.
    case ResumeKind::liveClass: return {QStringLiteral("liveclassmainscreen"), QVariant()};
    }
    return {};
}

// Does nothing without an entry. The target is a local copy made before the signal goes out, so a
// slot that dismisses the banner doesn't change which route is opened.
void SmartResumeBanner::resume() {
    if (!entry_) return;
    Haptics::selection();
    const Target t = targetOf(*entry_);
    emit routeOpened(t.route, t.arguments);
    kit_host::openRoute(this, t.route, t.arguments);
}

void SmartResumeBanner::dismiss() {
    Haptics::medium();
    // Must come before the reset, which takes the kind away. Only this kind is cleared, and
    // rebuild() rather than load() follows, so an entry of another kind that storage may still
    // hold isn't shown until a later load().
    if (entry_) SmartResumeService(Preferences::instance()).clear(entry_->kind);
    entry_.reset();
    rebuild();
}
