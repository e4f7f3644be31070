/*
 * Turns platform names into labels, colours, icons and button words, sorts feed items into the
 * page's sections and shortens audience counts. The feed and the rail have separate look and count
 * functions with different wording and ranges, so a change to one does not reach the other.
 * Platform names are compared exactly, including case, and an unknown one gets a neutral look
 * instead of an error.
 */
#include "app/modules/reading_feed/store/social_feed_rules.h"

namespace social_feed_rules {

// Variant names share the look of their platform: "instagram_reel" and "instagram_post" give the
// same result as "instagram". "YouTube" with capitals matches nothing and ends at the last line.
PlatformLook feedLook(const QString& p) {
    // The top byte of the colour is its alpha, which fromRgba() keeps, so each value needs the
    // leading FF to be opaque.
    auto look = [](const char* label, QRgb argb, const char* icon, const char* action, const char* audience) {
        return PlatformLook{QString::fromUtf8(label), QColor::fromRgba(argb), QString::fromLatin1(icon), QString::fromLatin1(action),
                            QString::fromLatin1(audience)};
    };
    if (p == QLatin1String("youtube") || p == QLatin1String("youtube_shorts"))
        return look("YouTube", 0xFFE52A2A, "smart_display", "SUBSCRIBE", "subscribers");
    if (p == QLatin1String("instagram") || p == QLatin1String("instagram_reel") || p == QLatin1String("instagram_post"))
        return look("Instagram", 0xFFE1306C, "photo_camera", "FOLLOW", "followers");
    if (p == QLatin1String("twitter")) return look("X / Twitter", 0xFF1B1B1B, "alternate_email", "FOLLOW", "followers");
    if (p == QLatin1String("facebook")) return look("Facebook", 0xFF1877F2, "facebook", "FOLLOW", "followers");
    if (p == QLatin1String("tiktok")) return look("TikTok", 0xFF010101, "music_video", "FOLLOW", "followers");
    if (p == QLatin1String("linkedin")) return look("LinkedIn", 0xFF0A66C2, "work", "FOLLOW", "followers");
    if (p == QLatin1String("telegram")) return look("Telegram", 0xFF229ED9, "send", "JOIN", "members");
    if (p == QLatin1String("whatsapp")) return look("WhatsApp", 0xFF25D366, "chat", "JOIN", "members");
    return look("Social", 0xFF666666, "public", "FOLLOW", "followers");
}

// Knows only the plain platform names, so a variant such as "youtube_shorts" gets the grey default
// here. The action words also differ from the feed's: Facebook has "Like" where feedLook() has
// "FOLLOW".
RailLook railLook(const QString& p) {
    auto look = [](QRgb argb, const char* icon, const char* action) {
        return RailLook{QColor::fromRgba(argb), QString::fromLatin1(icon), QString::fromLatin1(action)};
    };
    if (p == QLatin1String("youtube")) return look(0xFFE52A2A, "smart_display", "Subscribe");
    if (p == QLatin1String("instagram")) return look(0xFFE1306C, "photo_camera", "Follow");
    if (p == QLatin1String("twitter")) return look(0xFF1B1B1B, "alternate_email", "Follow");
    if (p == QLatin1String("facebook")) return look(0xFF1877F2, "facebook", "Like");
    if (p == QLatin1String("telegram")) return look(0xFF229ED9, "send", "Join");
    if (p == QLatin1String("whatsapp")) return look(0xFF25D366, "chat", "Join");
    if (p == QLatin1String("tiktok")) return look(0xFF000000, "music_note", "Follow");
    if (p == QLatin1String("linkedin")) return look(0xFF0A66C2, "work", "Follow");
    return look(0xFF9E9E9E, "public", "Follow");
}

// Fills the lists in one pass, keeping the order of the input. The tests are independent, not
// exclusive: an Instagram item that is a short is copied into both `shorts` and `instagram`.
Sections sectionsOf(const QList<SocialContent>& content) {
    Sections s;
    std::optional<SocialContent> featured;
    for (const SocialContent& item : content) {
        const QString& p = item.platform;
        // The first featured item that is not a short wins, whatever its platform; later ones
        // leave it unchanged.
        if (!featured && item.featured && !item.isShort()) featured = item;
        if (item.isShort()) s.shorts.append(item);
        if (p == QLatin1String("youtube") && !item.isShort()) s.videos.append(item);
        if (p == QLatin1String("instagram") || p == QLatin1String("instagram_post") || p == QLatin1String("instagram_reel"))
            s.instagram.append(item);
        if (p == QLatin1String("twitter") || p == QLatin1String("facebook") || p == QLatin1String("tiktok") || p == QLatin1String("linkedin"))
            s.more.append(item);
    }
    // Without a featured item the first long YouTube video stands in, and without videos there is
    // no hero. The hero also stays in its own list. The explicit optional gives both branches of
    // the inner choice a common type.
    s.hero = featured ? featured : (s.videos.isEmpty() ? std::nullopt : std::optional<SocialContent>(s.videos.first()));
    return s;
}

// The limits are exclusive: 999 stays "999", 1000 becomes "1.0K", 2300000 becomes "2.3M" and
// 1000000000 becomes "1.0B".
QString feedCount(qint64 n) {
    if (n < 1000) return QString::number(n);
    if (n < 1000000) return QString::number(double(n) / 1e3, 'f', 1) + QLatin1Char('K');
    if (n < 1000000000) return QString::number(double(n) / 1e6, 'f', 1) + QLatin1Char('M');
    return QString::number(double(n) / 1e9, 'f', 1) + QLatin1Char('B');
}

// Millions are the largest unit here: 1200000000 reads "1200.0M", where feedCount() gives "1.2B".
QString railCount(qint64 n) {
    if (n < 1000) return QString::number(n);
    if (n < 1000000) return QString::number(double(n) / 1e3, 'f', 1) + QLatin1Char('K');
    return QString::number(double(n) / 1e6, 'f', 1) + QLatin1Char('M');
}

// A count of 12500 on "youtube" reads "12.5K subscribers"; with any other platform name it reads
// "12.5K followers".
QString railAudience(const SocialChannel& channel) {
    return railCount(channel.subscriberCount) +
           (channel.platform == QLatin1String("youtube") ? QStringLiteral(" subscribers") : QStringLiteral(" followers"));
}

}  // namespace social_feed_rules
