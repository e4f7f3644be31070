/*
 * Holds the label table, built on the first call to all() and kept until the program ends. find
 * searches that same list, so its pointer refers to a table entry and must not be deleted.
 */
#include "app/modules/discussion/store/discussion_labels.h"

namespace discussion_labels {

const QList<Label>& all() {
    static const QList<Label> labels{
        {QStringLiteral("concept_doubt"), QStringLiteral("Concept"), QStringLiteral("🧠")},
        {QStringLiteral("option_confusion"), QStringLiteral("Option"), QStringLiteral("🤔")},
        {QStringLiteral("exam_strategy"), QStringLiteral("Strategy"), QStringLiteral("🎯")},
        {QStringLiteral("mnemonic"), QStringLiteral("Mnemonic"), QStringLiteral("💡")},
        {QStringLiteral("case_discussion"), QStringLiteral("Case"), QStringLiteral("🩺")},
        {QStringLiteral("resource"), QStringLiteral("Resource"), QStringLiteral("📚")},
        {QStringLiteral("bug_report"), QStringLiteral("Bug"), QStringLiteral("🐛")},
    };
    return labels;
}

// Keys are compared exactly, case included; an empty or unknown key gives a null pointer.
const Label* find(const QString& key) {
    for (const Label& l : all())
        if (l.key == key) return &l;
    return nullptr;
}

}  // namespace discussion_labels
