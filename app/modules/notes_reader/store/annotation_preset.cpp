/*
 * Holds the fixed table of highlight tags and looks entries up in it by id.
 */
#include "app/modules/notes_reader/store/annotation_preset.h"

const QList<AnnotationPreset>& AnnotationPreset::all() {
    // Built once, on the first call, and const from then on, so the pointers that forTag returns
    // into it stay valid while the program runs normally.
    static const QList<AnnotationPreset> presets{
        {QStringLiteral("high-yield"), QStringLiteral("High-yield"), QStringLiteral("⭐"), QColor::fromRgba(0xFFFFB300)},
        {QStringLiteral("neet-pg"), QStringLiteral("NEET-PG"), QStringLiteral("📘"), QColor::fromRgba(0xFF3949AB)},
        {QStringLiteral("inicet"), QStringLiteral("INI-CET"), QStringLiteral("📕"), QColor::fromRgba(0xFFB71C1C)},
        {QStringLiteral("confusion"), QStringLiteral("Confusion"), QStringLiteral("❓"), QColor::fromRgba(0xFFE53935)},
        {QStringLiteral("revise"), QStringLiteral("Revise later"), QStringLiteral("🔁"), QColor::fromRgba(0xFF6A1B9A)},
        {QStringLiteral("mnemonic"), QStringLiteral("Mnemonic"), QStringLiteral("🧠"), QColor::fromRgba(0xFF00897B)},
    };
    return presets;
}

const AnnotationPreset* AnnotationPreset::forTag(const QString& tag) {
    // The match is case-sensitive: "revise" finds its entry, "Revise" gives null.
    for (const AnnotationPreset& p : all())
        if (p.id == tag) return &p;
    return nullptr;
}
