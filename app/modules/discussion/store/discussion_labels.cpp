#include "app/modules/discussion/store/discussion_labels.h"

namespace discussion_labels {

const QList<Label>& all() {
    static const QList<Label> labels{
        {QStringLiteral("concept_doubt"), QStringLiteral("Concept"), QStringLiteral("🧠"), QStringLiteral("psychology")},
        {QStringLiteral("option_confusion"), QStringLiteral("Option"), QStringLiteral("🤔"), QStringLiteral("help_outline")},
        {QStringLiteral("exam_strategy"), QStringLiteral("Strategy"), QStringLiteral("🎯"), QStringLiteral("track_changes")},
        {QStringLiteral("mnemonic"), QStringLiteral("Mnemonic"), QStringLiteral("💡"), QStringLiteral("lightbulb")},
        {QStringLiteral("case_discussion"), QStringLiteral("Case"), QStringLiteral("🩺"), QStringLiteral("medical_services")},
        {QStringLiteral("resource"), QStringLiteral("Resource"), QStringLiteral("📚"), QStringLiteral("menu_book")},
        {QStringLiteral("bug_report"), QStringLiteral("Bug"), QStringLiteral("🐛"), QStringLiteral("bug_report")},
    };
    return labels;
}

const Label* find(const QString& key) {
    for (const Label& l : all())
        if (l.key == key) return &l;
    return nullptr;
}

}  // namespace discussion_labels
