/*
 * Reads loosely typed route arguments into ShowTestArgs, looking at how a value is stored before
 * trusting its meaning. Nothing is reported to the caller: an argument that is missing or of an
 * unaccepted type leaves its field at the default, and arguments that are not a map leave all of
 * them so.
 */
#include "app/modules/test_hub/store/show_test_args.h"

#include "app/core/route_args.h"

namespace show_test_args_detail {

// Checks the stored type because QVariant would also convert text and booleans to numbers.
bool isInteger(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isReal(const QVariant& value) {
    return value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float;
}

// Keeps "not given" apart from a given text; type and id drop that difference by falling back to
// an empty string.
std::optional<QString> optionalText(const QVariantMap& map, const QString& key) {
    const auto found = map.constFind(key);
    if (found == map.constEnd() || found->isNull()) return std::nullopt;
    return RouteArgs::asText(*found);
}

}  // namespace show_test_args_detail

using namespace show_test_args_detail;

ShowTestArgs ShowTestArgs::fromRoute(const QVariant& arguments) {
    ShowTestArgs args;
    if (!RouteArgs::isMap(arguments)) return args;
    const QVariantMap map = RouteArgs::toMap(arguments);

    const QVariant paper = map.value(QStringLiteral("testExamPaperListModel"));
    if (paper.metaType() == QMetaType::fromType<TestExamPaperListModel>()) args.paper = paper.value<TestExamPaperListModel>();
    args.type = optionalText(map, QStringLiteral("type")).value_or(QString());
    args.id = optionalText(map, QStringLiteral("id")).value_or(QString());
    args.brainVariant = optionalText(map, QStringLiteral("brainVariant"));
    args.brainTopicId = optionalText(map, QStringLiteral("brainTopicId"));

    const QVariant topics = map.value(QStringLiteral("interleaveTopicIds"));
    // Both list types are accepted. Order and duplicates are kept, and elements with empty text
    // are skipped.
    if (topics.metaType().id() == QMetaType::QVariantList || topics.metaType().id() == QMetaType::QStringList) {
        for (const QVariant& element : topics.toList()) {
            const QString text = RouteArgs::asText(element);
            if (!text.isEmpty()) args.interleaveTopicIds.append(text);
        }
    }

    // The cross-device handoff opens the hub through this route with "autoResume" set.
    const QVariant autoResume = map.value(QStringLiteral("autoResume"));
    // Only a real boolean counts; the text "true" or the number 1 leaves it off.
    args.autoResume = autoResume.metaType().id() == QMetaType::Bool && autoResume.toBool();

    const QVariant count = map.value(QStringLiteral("pretestCount"));
    // Fractions are cut toward zero, so 5.9 gives 5. Unlike the resume hint, a count sent as text
    // is ignored.
    if (isInteger(count) || isReal(count)) args.pretestCount = int(count.toDouble());

    const QVariant hint = map.value(QStringLiteral("resumeIndexHint"));
    if (isInteger(hint) || isReal(hint)) {
        args.resumeIndexHint = int(hint.toDouble());
    } else if (hint.metaType().id() == QMetaType::QString) {
        // " 12 " is read as 12, while "12.5" fails the parse and leaves the hint as it was.
        bool ok = false;
        const int parsed = hint.toString().trimmed().toInt(&ok, 10);
        if (ok) args.resumeIndexHint = parsed;
    }
    return args;
}
