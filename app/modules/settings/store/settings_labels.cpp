#include "app/modules/settings/store/settings_labels.h"

#include "app/helpers/wording.h"

namespace settings_labels {

QString stemLevelValue(StemFormattingLevel level) {
    switch (level) {
    case StemFormattingLevel::full: return QStringLiteral("Full");
    case StemFormattingLevel::simplified: return QStringLiteral("Simple");
    case StemFormattingLevel::minimal: return QStringLiteral("Minimal");
    case StemFormattingLevel::off: return QStringLiteral("Off");
    }
    return QStringLiteral("Full");
}

QString trackLabel(const std::optional<GetUserDetailsModel>& profile) {
    const QString prep = profile ? profile->preparingFor.value_or(QString()) : QString();
    QString exam;
    if (profile && profile->exams && !profile->exams->isEmpty()) exam = profile->exams->first();
    if (prep.isEmpty() && exam.isEmpty()) return QStringLiteral("Set");
    if (exam.isEmpty()) return prep;
    return prep + QStringLiteral(" · ") + exam;
}

QString versionText(const QString& version, const QString& build) {
    if (build.isEmpty()) return version;
    return version + QStringLiteral(" (build ") + build + QLatin1Char(')');
}

QString versionRowValue(const QString& text) {
    return text.isEmpty() ? QStringLiteral("—") : QStringLiteral("v") + text;
}

QString avatarLetter(const QString& name) {
    // One letter, the name's own first: a title such as "Dr." is not part of the name.
    const QString letters = Wording::initials(name);
    return letters.isEmpty() ? QStringLiteral("U") : letters.left(1);
}

}  // namespace settings_labels

bool VersionTapCounter::tap(const QDateTime& now) {
    if (last_.secsTo(now) > 2) count_ = 0;
    ++count_;
    last_ = now;
    if (count_ < 5) return false;
    count_ = 0;
    return true;
}
