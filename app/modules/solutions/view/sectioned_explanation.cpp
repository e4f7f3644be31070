/*
 * Splits an explanation into sections and stacks them in a column, most as tinted boxes with an
 * icon and a heading. Concept sections are the exception and appear as bare text. The classifier
 * decides the kinds, lookOf() gives each its colours and icon, and block() builds the widget. The
 * kinds are recorded in the same order as the widgets.
 */
#include "app/modules/solutions/view/sectioned_explanation.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {
namespace sectioned_explanation_detail {

// Colours are kept as functions of a widget, not as values, so they are resolved when drawn.
struct BlockLook {
    QString icon;
    QColor (*ink)(const QObject*) = &AppTokens::muted;
    ColorRole fill;
    ColorRole border;
};

// Captures the token and opacity by value, so the returned role stays valid after this call.
ColorRole faded(QColor (*token)(const QObject*), double opacity) {
    return [token, opacity](const QObject* c) { return kit_color::at(token(c), opacity); };
}

BlockLook lookOf(SectionKind kind) {
    switch (kind) {
    case SectionKind::example: return {"science", &AppTokens::warning, faded(&AppTokens::warningSoft, 0.55), faded(&AppTokens::warning, 0.4)};
    case SectionKind::pearl: return {"lightbulb", &AppTokens::accent, &AppTokens::accentSoft, faded(&AppTokens::accent, 0.4)};
    case SectionKind::warning: return {"warning_amber", &AppTokens::danger, &AppTokens::dangerSoft, faded(&AppTokens::danger, 0.4)};
    case SectionKind::mnemonic:
        // The fill is mixed into an opaque colour, one tenth accent and nine tenths surface,
        // instead of being made see-through. An accent channel of 100 over a surface channel of
        // 200 gives 10 + 180 = 190.
        return {"psychology", &AppTokens::accent,
                [](const QObject* c) {
                    const QColor a = AppTokens::accent(c), s = AppTokens::surface(c);
                    auto mix = [](int x, int y) { return int(x * 0.1 + y * 0.9); };
                    return QColor(mix(a.red(), s.red()), mix(a.green(), s.green()), mix(a.blue(), s.blue()));
                },
                faded(&AppTokens::accent, 0.3)};
    case SectionKind::source: return {"auto_stories", &AppTokens::muted, &AppTokens::surface2, &AppTokens::border};
    case SectionKind::highYield: return {"local_fire_department", &AppTokens::warning, &AppTokens::warningSoft, faded(&AppTokens::warning, 0.55)};
    case SectionKind::answer: return {"check_circle", &AppTokens::success, &AppTokens::successSoft, faded(&AppTokens::success, 0.45)};
    case SectionKind::incorrect: return {"cancel", &AppTokens::danger, faded(&AppTokens::dangerSoft, 0.6), faded(&AppTokens::danger, 0.45)};
    case SectionKind::keyLearning: return {"push_pin", &AppTokens::warning, &AppTokens::warningSoft, faded(&AppTokens::warning, 0.55)};
    // Concept text has no box. The empty look returned for it has unset fill and border roles, so
    // it must not be used to paint; block() handles that kind before asking for a look.
    case SectionKind::concept_: break;
    }
    return {};
}

SmartContent* plain(const QString& text, double fontSize, ContentEnv env, QWidget* parent) {
    SmartContent::Props props;
    props.text = text;
    props.fontSize = fontSize;
    props.primaryInk = true;
    return new SmartContent(props, env, parent);
}

// The caller's parent owns the returned widget. A boxed section takes its object name from its
// kind and its accessible name from the heading in normal case, while the visible title is in
// capitals.
QWidget* block(const ExplanationSection& section, double fontSize, ContentEnv env, QWidget* parent) {
    if (section.kind == SectionKind::concept_) return plain(section.body, fontSize, env, parent);
    const BlockLook look = lookOf(section.kind);
    auto* box = new RoundedBox(look.fill, look.border, 8, parent);
    box->setObjectName(explanation_sections::kindName(section.kind));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitIconView(look.icon, 14, look.ink, box));
    // A copy for the title's style function, which is called after this function has returned and
    // `look` is gone.
    const auto ink = look.ink;
    auto* title = new KitText(explanation_sections::heading(section.kind).toUpper(), [ink](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.font.setWeight(QFont::ExtraBold);
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        s.color = ink(c);
        return s;
    }, box);
    head->addWidget(title, 1);
    col->addLayout(head);
    col->addWidget(plain(section.body, fontSize, env, box));
    box->setAccessibleName(explanation_sections::heading(section.kind));
    return box;
}

}  // namespace sectioned_explanation_detail
}  // namespace

using namespace sectioned_explanation_detail;

SectionedExplanation::SectionedExplanation(const QString& text, double fontSize, ContentEnv env, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SectionedExplanation"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // The special case below needs both conditions: a lone section of another kind still gets its
    // box, and concept text among other sections is drawn from its own body.
    const QList<ExplanationSection> sections = explanation_sections::classify(text);
    if (sections.size() == 1 && sections.first().kind == SectionKind::concept_) {
        // Unmarked text is drawn whole, so its own Markdown headings stay headings.
        col->addWidget(plain(text, fontSize, env, this));
        kinds_ << SectionKind::concept_;
        return;
    }
    // Follows the classifier's order. An empty list would leave the widget with no children and no
    // kinds.
    for (const ExplanationSection& section : sections) {
        col->addWidget(block(section, fontSize, env, this));
        kinds_ << section.kind;
    }
}
